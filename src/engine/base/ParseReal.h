#pragma once

#include <string_view>

// Reads the whole of `text` as a decimal real ("12", "-0.25", "1e-3"), whatever the
// locale, as std::from_chars would: no leading space or plus sign, nothing after the
// number. False, and `value` untouched, otherwise. Here because not every C++ library the
// game is built with has from_chars for reals.
bool parseReal(std::string_view text, double& value);
bool parseReal(std::string_view text, float& value);
