/*
 * Both parsers return nullopt for a bad word and print nothing, so the callers word the messages.
 */
#include "Arguments.h"

#include <cerrno>
#include <cwchar>
#include <cwctype>

namespace devctl {

std::optional<long long> ParseNumber(const std::wstring& text, long long min, long long max) {
  if (text.empty() || std::iswspace(text[0])) return std::nullopt;
  const wchar_t* begin = text.c_str();
  wchar_t* end = nullptr;
  errno = 0;
  // A bare "0x" is too short to count as hexadecimal; the decimal parse stops at the x and fails.
  bool hex = text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X');
  long long value = std::wcstoll(hex ? begin + 2 : begin, &end, hex ? 16 : 10);
  if (errno == ERANGE || end == (hex ? begin + 2 : begin) || *end != L'\0') return std::nullopt;
  // wcstoll accepts a sign or space here, so "0x-5" would otherwise read as -5.
  if (hex && (text[2] == L'-' || text[2] == L'+' || std::iswspace(text[2]))) return std::nullopt;
  if (value < min || value > max) return std::nullopt;
  return value;
}

std::optional<bool> ParseSwitch(const std::wstring& text) {
  if (text == L"on" || text == L"1") return true;
  if (text == L"off" || text == L"0") return false;
  return std::nullopt;
}

}  // namespace devctl
