// Reading devctl's command-line words: whole numbers only (decimal, or
// hexadecimal with 0x), in a range; anything else is bad input.
#pragma once
#include <optional>
#include <string>

namespace devctl {

std::optional<long long> ParseNumber(const std::wstring& text, long long min, long long max);

// "on"/"off" and "1"/"0".
std::optional<bool> ParseSwitch(const std::wstring& text);

}  // namespace devctl
