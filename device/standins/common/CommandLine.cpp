/*
 * Turns command-line text into arguments and back. ArgumentText trims the line and drops its first
 * word when that word names the program, and SplitArguments breaks what remains into words.
 * QuoteArgument works the other way, so that a word it wrote comes out of SplitArguments as it
 * went in. Apart from ArgumentTextOfThisProgram, which asks the system for this process's path and
 * command line, the results depend on the parameters alone.
 */
#include "CommandLine.h"

#include <windows.h>
#include <shellapi.h>

namespace standins {

bool EqualsNoCase(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

std::wstring Trim(const std::wstring& text) {
  const wchar_t* blanks = L" \t\r\n";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::wstring::npos) return L"";
  size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

std::wstring FileNameOf(const std::wstring& path) {
  size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

namespace {

// The size test comes first because the subtraction is unsigned and would wrap for a text shorter
// than the tail.
bool EndsWithNoCase(const std::wstring& text, const std::wstring& tail) {
  return text.size() >= tail.size() && EqualsNoCase(text.substr(text.size() - tail.size()), tail);
}

std::wstring WithoutExtension(const std::wstring& name) {
  size_t dot = name.find_last_of(L'.');
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}

}  // namespace

std::wstring ArgumentText(const std::wstring& commandLine, const std::wstring& programName) {
  std::wstring line = Trim(commandLine);
  if (line.empty()) return line;
  // The first word, by the rules for a program name: quoted as a whole, or
  // up to the first blank.
  std::wstring first;
  size_t rest = 0;
  if (line[0] == L'"') {
    size_t close = line.find(L'"', 1);
    // Without a closing quote the word runs to the end of the line and no arguments are left.
    first = line.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1);
    rest = close == std::wstring::npos ? line.size() : close + 1;
  } else {
    size_t blank = line.find_first_of(L" \t");
    first = line.substr(0, blank);
    rest = blank == std::wstring::npos ? line.size() : blank;
  }
  std::wstring name = FileNameOf(first);
  // With programName "ctlpnl.exe", both "ctlpnl sample.cpl" and "ctlpnl.exe sample.cpl" give
  // "sample.cpl". In "sample.cpl, 2" the first word is "sample.cpl,", which matches nothing, so
  // the whole line is kept.
  bool isProgram = EndsWithNoCase(name, L".exe") ||
                   (!programName.empty() && (EqualsNoCase(name, programName) ||
                                             EqualsNoCase(name, WithoutExtension(programName))));
  return isProgram ? Trim(line.substr(rest)) : line;
}

std::wstring ArgumentTextOfThisProgram() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return ArgumentText(GetCommandLineW(), FileNameOf(path));
}

std::vector<std::wstring> SplitArguments(const std::wstring& text) {
  std::vector<std::wstring> words;
  if (Trim(text).empty()) return words;
  // CommandLineToArgvW reads its first word as a program name, without the
  // backslash rules; a placeholder takes that place.
  std::wstring line = L"x " + text;
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(line.c_str(), &count);
  // Starts at 1 to leave out the placeholder; if the split failed, argv is null and the result is
  // empty.
  for (int i = 1; argv && i < count; ++i) words.emplace_back(argv[i]);
  LocalFree(argv);
  return words;
}

std::wstring QuoteArgument(const std::wstring& word) {
  // An empty word needs quotes too, or it would vanish from the line.
  if (!word.empty() && word.find_first_of(L" \t\"") == std::wstring::npos) return word;
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are literal unless they precede a quote.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  quoted += L'"';
  return quoted;
}

}  // namespace standins
