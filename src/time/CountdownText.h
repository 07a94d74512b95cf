#pragma once

#include <string>

#include "engine/clock/TimeSpan.h"

// How the game shows a wait that is still running: "{0}:{1}:{2}", whole hours (days
// counted in), minutes and seconds, without leading zeros. A fraction of a second left
// is not shown, so 7:59:59.6 reads "7:59:59".
std::string countdownText(TimeSpan remaining);

// What a countdown shows once its wait has ended.
inline constexpr const char* kCountdownEnded = "00:00:00";
