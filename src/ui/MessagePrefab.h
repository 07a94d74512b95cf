#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Object.h"

// A floating-message template. Objects cannot be copied, so a template builds a fresh,
// detached and hidden message each time it is called.
using MessagePrefab = std::function<std::unique_ptr<Object>()>;
