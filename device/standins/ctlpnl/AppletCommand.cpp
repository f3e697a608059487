/*
 * Parses the argument text into an AppletCommand: leading quiet switches come off first, then the
 * file name, quoted or bare, and an optional applet number after a comma. Empty text asks for the
 * control panel itself. A parse failure returns early with a message in error, so callers must
 * look at error before using the other fields.
 */
#include "AppletCommand.h"

#include <cwctype>

#include "api/ControlPanelApplets.h"
#include "common/CommandLine.h"

namespace ctlpnl {

namespace {

constexpr wchar_t kQuiet[] = L"--quiet";

// The word must end at a blank or at the end of the text, so "--quietly" does not match "--quiet".
bool StartsWithWord(const std::wstring& text, const std::wstring& word) {
  return text.size() >= word.size() && standins::EqualsNoCase(text.substr(0, word.size()), word) &&
         (text.size() == word.size() || std::iswspace(text[word.size()]));
}

// A whole decimal number, with an optional sign, that fits an int.
bool ParseIndex(const std::wstring& text, int& index) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
  if (i == text.size()) return false;
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < L'0' || text[i] > L'9') return false;
    value = value * 10 + (text[i] - L'0');
    // Checked after each digit, so value can't overflow however long the text is. The sign is
    // applied later, which makes the range -2147483647 to 2147483647.
    if (value > 0x7FFFFFFFLL) return false;
  }
  index = static_cast<int>(negative ? -value : value);
  return true;
}

}  // namespace

AppletCommand ParseAppletCommand(const std::wstring& arguments) {
  AppletCommand command;
  std::wstring text = standins::Trim(arguments);
  while (StartsWithWord(text, kQuiet)) {
    command.quiet = true;
    text = standins::Trim(text.substr(std::wstring(kQuiet).size()));
  }
  if (text.empty()) {
    command.controlPanel = true;
    return command;
  }

  std::wstring rest;
  bool hasIndex = false;
  if (text[0] == L'"') {
    size_t close = text.find(L'"', 1);
    if (close == std::wstring::npos) {
      command.error = L"The file name has no closing quote.";
      return command;
    }
    command.file = text.substr(1, close - 1);
    rest = standins::Trim(text.substr(close + 1));
    // The whole "file, index" in one pair of quotes, as a shell passes one
    // argument.
    size_t comma = command.file.find_last_of(L',');
    int index = 0;
    if (rest.empty() && comma != std::wstring::npos &&
        ParseIndex(standins::Trim(command.file.substr(comma + 1)), index)) {
      // The comma stays in rest to pass the check below. "sample.cpl, 2" in quotes gives rest ",
      // 2" and file sample.cpl, then index 2. If no number follows the last comma, the comma
      // remains part of the file name.
      rest = command.file.substr(comma);
      command.file = standins::Trim(command.file.substr(0, comma));
    }
    if (!rest.empty()) {
      if (rest[0] != L',') {
        command.error = L"A comma must follow the file name.";
        return command;
      }
      hasIndex = true;
      rest = standins::Trim(rest.substr(1));
    }
  } else {
    // The last comma separates the number, so a,b.cpl,1 gives file a,b.cpl and index 1.
    size_t comma = text.find_last_of(L',');
    hasIndex = comma != std::wstring::npos;
    command.file = standins::Trim(text.substr(0, comma));
    if (hasIndex) rest = standins::Trim(text.substr(comma + 1));
  }

  if (command.file.empty()) {
    command.error = L"No control-panel file is given.";
    return command;
  }
  // Without a comma the index keeps its default; a comma with nothing after it is an error.
  if (hasIndex && !ParseIndex(rest, command.index)) {
    command.error = L"\"" + rest + L"\" is not an applet number.";
    return command;
  }
  command.controlPanel = standins::EqualsNoCase(standins::FileNameOf(command.file), cpl::kSystemControlPanel);
  return command;
}

}  // namespace ctlpnl
