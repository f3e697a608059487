// Command lines of the stand-in programs: the program's own name is found
// whether or not the caller put it first, and ctlpnl.exe reads the file and
// applet number in the forms its callers write them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/CommandLine.h"
#include "ctlpnl/AppletCommand.h"

namespace {

using standins::ArgumentText;

// Feeds tables of command lines through two layers and compares the results. ArgumentText strips a
// leading program name, QuoteArgument and SplitArguments must undo each other, and
// ParseAppletCommand turns the remaining arguments into a file, a number, the quiet flag, the
// control-panel flag or an error text. The tests are pure string work with no shared state. In
// this first one a leading .exe path is dropped even where it differs from the name passed in,
// while a leading .cpl file is kept as an argument.
TEST(StandinCommandLine, ArgumentsWithAndWithoutTheProgramName) {
  struct Case {
    const wchar_t* commandLine;
    const wchar_t* arguments;
  } cases[] = {
      {L"\"C:\\windows\\tmail.exe\" -service \"SMS\"", L"-service \"SMS\""},
      {L"C:\\windows\\tmail.exe -service \"SMS\"", L"-service \"SMS\""},
      {L"tmail -service SMS", L"-service SMS"},
      {L"\"C:\\windows\\tmail.exe\"", L""},
      // CreateProcessW with a separate program name passes the arguments alone.
      {L"sample.cpl, 2", L"sample.cpl, 2"},
      {L"-service \"SMS\"", L"-service \"SMS\""},
      {L"\"\\Program Files\\x.cpl\",1", L"\"\\Program Files\\x.cpl\",1"},
      {L"  \\Windows\\ctlpnl.exe   cplmain.cpl  ", L"cplmain.cpl"},
      {L"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(ArgumentText(c.commandLine, L"tmail.exe"), c.arguments) << c.commandLine;
  EXPECT_EQ(ArgumentText(L"CTLPNL sample.cpl,1", L"ctlpnl.exe"), L"sample.cpl,1");
}

TEST(StandinCommandLine, QuotedWordsSplitBackUnchanged) {
  // The awkward words are those with inner quotes, a backslash right before the closing quote,
  // leading double backslashes, and no characters at all. The empty word must come back as a word,
  // although a line of blanks yields none.
  const std::vector<std::wstring> words = {L"+1 555 0100", L"plain", L"say \"hi\"", L"C:\\a b\\", L"\\\\server\\x", L""};
  std::wstring line;
  for (const auto& w : words) line += standins::QuoteArgument(w) + L" ";
  EXPECT_EQ(standins::SplitArguments(line), words) << line;
  EXPECT_TRUE(standins::SplitArguments(L"   ").empty());
}

TEST(AppletCommandLine, FileAndIndexAsCallersWriteThem) {
  struct Case {
    const wchar_t* arguments;
    const wchar_t* file;
    int index;
    bool quiet;
  } cases[] = {
      {L"sample.cpl, 2", L"sample.cpl", 2, false},  // the bar's "%s, %i"
      {L"sample.cpl,2", L"sample.cpl", 2, false},
      {L"  sample.cpl ,  12 ", L"sample.cpl", 12, false},
      {L"\\windows\\sample.cpl,1", L"\\windows\\sample.cpl", 1, false},
      {L"\"C:\\Program Files\\My, Applets\\x.cpl\", 3", L"C:\\Program Files\\My, Applets\\x.cpl", 3, false},
      {L"C:\\Program Files\\x.cpl,3", L"C:\\Program Files\\x.cpl", 3, false},
      {L"\"sample.cpl, 2\"", L"sample.cpl", 2, false},
      {L"\"C:\\My, Files\\x.cpl\"", L"C:\\My, Files\\x.cpl", 0, false},
      {L"network.cpl", L"network.cpl", 0, false},
      {L"sample.cpl, -1", L"sample.cpl", -1, false},
      {L"--quiet sample.cpl, 2", L"sample.cpl", 2, true},
  };
  // A comma splits off a number only where one follows it: "sample.cpl, 2" gives 2 even when
  // quoted as a whole, but "C:\My, Files\x.cpl" stays one path with number 0. The parser accepts
  // -1, since the range is known only once the file has been asked for its count.
  for (const Case& c : cases) {
    ctlpnl::AppletCommand command = ctlpnl::ParseAppletCommand(c.arguments);
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.arguments)));
    EXPECT_EQ(command.error, L"");
    EXPECT_EQ(command.file, c.file);
    EXPECT_EQ(command.index, c.index);
    EXPECT_EQ(command.quiet, c.quiet);
    EXPECT_FALSE(command.controlPanel);
  }
}

TEST(AppletCommandLine, TheSystemControlPanel) {
  // The file name counts whatever its case or folder, and a number after it is accepted. No file
  // at all, with or without --quiet, also means the control panel.
  for (const wchar_t* arguments : {L"cplmain.cpl", L"CPLMAIN.CPL, 2", L"\\windows\\cplmain.cpl,4", L"", L"--quiet"}) {
    ctlpnl::AppletCommand command = ctlpnl::ParseAppletCommand(arguments);
    EXPECT_TRUE(command.controlPanel) << testing::PrintToString(std::wstring(arguments));
    EXPECT_EQ(command.error, L"");
  }
}

TEST(AppletCommandLine, MalformedOnesAreRefused) {
  // The refused forms are a number that is missing, not numeric, followed by letters, too large
  // for an int or just a sign, and a file that is missing, has an unclosed quote or is followed by
  // a number without a comma.
  for (const wchar_t* arguments : {L"sample.cpl, two", L"sample.cpl,", L"sample.cpl, 2x", L", 2", L"\"sample.cpl, 2",
                                   L"\"sample.cpl\" 2", L"sample.cpl, 99999999999", L"--quiet sample.cpl, +"}) {
    ctlpnl::AppletCommand command = ctlpnl::ParseAppletCommand(arguments);
    EXPECT_NE(command.error, L"") << testing::PrintToString(std::wstring(arguments));
  }
}

}  // namespace
