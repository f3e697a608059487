// The update check against a real HTTP server on the loopback address,
// started by the test with a fixed answer per case: the section for the
// language, the build number as the download button reads it, the agent
// and path the server sees, answers longer than the wide buffer the
// conversion once had, answers cut at the limit, no server at all; the day
// number and which download addresses may be opened.
#include <gtest/gtest.h>

#include <string>

#include "common/update/DayNumber.h"
#include "common/update/UpdateAddress.h"
#include "common/update/UpdateCheck.h"
#include "platform/Registry.h"
#include "support/LoopbackServer.h"

namespace {

using testing_device::LoopbackServer;

constexpr LANGID kEnglish = 0x0409;

// The path brings its own leading slash, so the server's address has to end without one; otherwise
// the path the server records would start with two.
std::wstring Address(const LoopbackServer& server) { return server.Server() + common::kUpdatePath; }

struct Checked {
  // Starts at -1, which is neither the 1 of an answer that was read nor the 0 of none, so a value
  // never filled in fails a comparison with either.
  int answer = -1;
  common::UpdateResult result;
};

// Runs one check against a server of its own that lives until the return, so calls share no state.
// The conditions use EXPECT because ASSERT works only in functions that return void. Exactly one
// request means that the check neither repeats its question nor skips the server.
Checked Check(const std::string& body, LANGID language = kEnglish) {
  LoopbackServer server(body);
  EXPECT_TRUE(server.ok());
  Checked checked;
  checked.answer = common::CheckForUpdate(checked.result, Address(server), L"", L"", language);
  EXPECT_EQ(server.requests(), 1);
  return checked;
}

// One answer of the server with the build that must be read from it. The build is signed, as a
// negative number in the answer is kept as it is.
struct BuildCase {
  const char* body;
  int32_t build;
  bool offered;  // the download button would show
};

class UpdateBuilds : public ::testing::TestWithParam<BuildCase> {};

// The answer is 1 and found is true in every case, even when the language has no section or the
// section no build. They tell that an answer came, not that it offers anything; that follows from
// the build.
TEST_P(UpdateBuilds, TheBuildOfTheLanguagesSectionDecidesWhetherANewerBuildIsOffered) {
  const Checked checked = Check(GetParam().body);
  EXPECT_EQ(checked.answer, 1);
  EXPECT_TRUE(checked.result.found);
  EXPECT_FALSE(checked.result.dialogShown);
  EXPECT_EQ(checked.result.build, GetParam().build);
  EXPECT_EQ(common::OffersNewerBuild(checked.result), GetParam().offered);
}

// The first two cases fix the boundary: 757 is not newer, 758 is. 4294968053 is 2^32 + 757, so a
// conversion that dropped the high bits would give 757 instead of the expected 0. With 758abc the
// digits count up to the first letter.
INSTANTIATE_TEST_SUITE_P(
    Answers, UpdateBuilds,
    ::testing::Values(BuildCase{"[en]\r\nversion=ZovoDad 4.0.11\r\nbuild=757\r\nurl=http://x.example/a.cab\r\n", 757, false},
                      BuildCase{"[en]\r\nversion=ZovoDad 4.0.12\r\nbuild=758\r\nurl=http://x.example/a.cab\r\n", 758, true},
                      BuildCase{"[en]\nbuild=2000\n", 2000, true},
                      // Beyond 32 bits: no build at all, never the largest one.
                      BuildCase{"[en]\r\nbuild=99999999999\r\n", 0, false},
                      BuildCase{"[en]\r\nbuild=4294968053\r\n", 0, false},
                      BuildCase{"[en]\r\nbuild=-758\r\n", -758, false},
                      BuildCase{"[en]\r\nbuild=758abc\r\n", 758, true},
                      // Another language's section only: the build stays 0.
                      BuildCase{"[ru]\r\nbuild=900\r\n", 0, false},
                      BuildCase{"[en]\r\nversion=x\r\n", 0, false}));

// Leaves out the language, as neither the path nor the agent is expected to depend on the section
// read. The server keeps what it saw of the request, so both are compared after the check has
// returned.
TEST(UpdateCheck, TheServerSeesTheAgentAndThePathOfTheUpdateFile) {
  LoopbackServer server("[en]\r\nbuild=758\r\n");
  ASSERT_TRUE(server.ok());
  common::UpdateResult result;
  ASSERT_EQ(common::CheckForUpdate(result, Address(server), L"", L""), 1);
  EXPECT_EQ(server.lastPath(), "/update/zovodad.txt");
  EXPECT_EQ(server.lastAgent(), "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)");
}

TEST(UpdateCheck, RussianReadsTheRuSectionEvenWhenEnComesFirst) {
  // The Russian version is given as UTF-8 bytes and expected below as UTF-16, so the case covers
  // the conversion as well as the choice of section. Each section has its own build, version and
  // address, which shows up a value taken from the wrong one.
  const std::string body =
      "[en]\r\nversion=English\r\nbuild=758\r\nurl=http://x.example/en.cab\r\n"
      "[ru]\r\nversion=\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9\r\nbuild=759\r\nurl=http://x.example/ru.cab\r\n";
  const Checked russian = Check(body, common::kRussianLanguage);
  EXPECT_EQ(russian.result.build, 759);
  EXPECT_EQ(russian.result.version.value_or(L""), L"\u0420\u0443\u0441\u0441\u043A\u0438\u0439");
  EXPECT_EQ(russian.result.url.value_or(L""), L"http://x.example/ru.cab");
  // A language that is neither English nor Russian reads the en section.
  const Checked other = Check(body, 0x0407);
  EXPECT_EQ(other.result.build, 758);
  EXPECT_EQ(other.result.version.value_or(L""), L"English");
}

// 0x0422 is Ukrainian: a language close to Russian still gets en, so only Russian itself selects
// ru.
TEST(UpdateCheck, ChoosesTheSectionByLanguage) {
  EXPECT_STREQ(common::UpdateSection(0x0419), L"ru");
  EXPECT_STREQ(common::UpdateSection(0x0409), L"en");
  EXPECT_STREQ(common::UpdateSection(0x0422), L"en");
}

// An answer of more characters than half the byte limit: every one is
// converted and read, up to the section at the very end.
TEST(UpdateCheck, AnAnswerOfMoreThan2048CharactersIsReadWhole) {
  // Each filler line is 64 bytes, so 63 of them after the 10 bytes of the heading give 4042, which
  // the resize cuts to 4000 in the middle of a line.
  std::string body = "[filler]\r\n";
  while (body.size() < 4000) body += "k=" + std::string(60, 'x') + "\r\n";
  body.resize(4000);
  // The leading line break ends the filler line that was cut; without it [en] would be the tail of
  // that line's value and no section heading. The whole comes to 4033 bytes, and as many
  // characters, since all of it is ASCII.
  body += "\r\n[en]\r\nversion=Long\r\nbuild=758\r\n";
  ASSERT_LE(body.size(), common::kUpdateAnswerLimit);
  ASSERT_GT(body.size(), 2048u);
  const Checked checked = Check(body);
  EXPECT_EQ(checked.answer, 1);
  EXPECT_EQ(checked.result.build, 758);
  EXPECT_EQ(checked.result.version.value_or(L""), L"Long");
}

// Cyrillic text takes two bytes a character: far fewer characters than
// bytes, and the section at the end is still reached.
TEST(UpdateCheck, AFullAnswerOfTwoByteCharactersIsReadWhole) {
  std::string body = "[filler]\r\n";
  // A line has 204 bytes but 104 characters. The loop stops after 19 lines at 3886 bytes, and the
  // section added below makes it 3915 bytes with only 2014 characters.
  while (body.size() < 3800) {
    body += "k=";
    for (int i = 0; i < 100; ++i) body += "\xD0\x96";
    body += "\r\n";
  }
  body += "[ru]\r\nversion=\xD0\x96\r\nbuild=758\r\n";
  ASSERT_LE(body.size(), common::kUpdateAnswerLimit);
  const Checked checked = Check(body, common::kRussianLanguage);
  EXPECT_EQ(checked.result.build, 758);
  EXPECT_EQ(checked.result.version.value_or(L""), L"\u0416");
}

TEST(UpdateCheck, AnAnswerBeyondTheLimitIsCutThere) {
  // The build stands before the version on purpose: the version's value alone is as long as the
  // limit, so the cut falls inside it. What precedes the cut is still read, while [ru] starts
  // beyond it.
  std::string body = "[en]\r\nbuild=758\r\nversion=";
  body += std::string(common::kUpdateAnswerLimit, 'v');
  body += "\r\n[ru]\r\nbuild=900\r\n";
  const Checked checked = Check(body);
  EXPECT_EQ(checked.result.build, 758);
  const Checked russian = Check(body, common::kRussianLanguage);
  EXPECT_EQ(russian.result.build, 0) << "the ru section lies beyond the limit";
}

TEST(UpdateCheck, AnEmptyAnswerIsNoAnswer) {
  common::UpdateResult result;
  // A build set beforehand shows that a check without an answer leaves the caller's value alone
  // instead of resetting it to 0.
  result.build = 12;
  LoopbackServer server("");
  ASSERT_TRUE(server.ok());
  EXPECT_EQ(common::CheckForUpdate(result, Address(server), L"", L""), 0);
  EXPECT_EQ(result.build, 12);
}

TEST(UpdateCheck, WithoutAServerNothingIsFound) {
  common::UpdateResult result;
  // Nothing listens on this port, so the connection itself fails, unlike the empty answer above,
  // where a server was reached. Both give 0.
  const std::wstring address =
      L"http://127.0.0.1:" + std::to_wstring(testing_device::UnusedLoopbackPort()) + common::kUpdatePath;
  EXPECT_EQ(common::CheckForUpdate(result, address, L"", L""), 0);
  EXPECT_FALSE(result.found);
  EXPECT_FALSE(common::OffersNewerBuild(result));
}

TEST(UpdateCheck, TheStatusWindowShowsTheProgressAndIsClearedAtTheEnd) {
  // The text is not empty at the start, so the empty text at the end must come from the check. The
  // window is never made visible; its text can be set and read all the same.
  HWND status = CreateWindowExW(0, L"STATIC", L"before", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(status, nullptr);
  LoopbackServer server("[en]\r\nbuild=758\r\n");
  common::UpdateResult result;
  result.statusWindow = status;
  EXPECT_EQ(common::CheckForUpdate(result, Address(server), L"Connecting...", L"Reading..."), 1);
  wchar_t text[32] = {};
  GetWindowTextW(status, text, 32);
  EXPECT_STREQ(text, L"");
  DestroyWindow(status);
}

TEST(UpdateAddress, IsTheUpdatePathOnTheServerTheRegistryNames) {
  // Removes a value that an earlier run may have left, since the first expectation is for the
  // built-in server. The removal at the end keeps the loopback address from reaching later tests.
  platform::RegDeleteValueOf(HKEY_LOCAL_MACHINE, common::kProgramKey, common::kUpdateServerValue);
  EXPECT_EQ(common::UpdateAddress(), L"http://update.zovodad.example/update/zovodad.txt");
  // The server's name ends with a slash and the path starts with one; the address must have a
  // single slash between them.
  ASSERT_TRUE(platform::RegWriteString(HKEY_LOCAL_MACHINE, common::kProgramKey, common::kUpdateServerValue,
                                       L"http://127.0.0.1:8080/"));
  EXPECT_EQ(common::UpdateAddress(), L"http://127.0.0.1:8080/update/zovodad.txt");
  platform::RegDeleteValueOf(HKEY_LOCAL_MACHINE, common::kProgramKey, common::kUpdateServerValue);
}

struct AddressCase {
  const wchar_t* address;
  bool web;
};

class DownloadAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(DownloadAddresses, OnlyWebAddressesMayBeOpened) {
  EXPECT_EQ(common::IsWebAddress(GetParam().address), GetParam().web);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, DownloadAddresses,
    ::testing::Values(AddressCase{L"http://update.zovodad.example/zovodad.cab", true},
                      AddressCase{L"HTTPS://update.zovodad.example/a?b=c", true},
                      AddressCase{L"", false}, AddressCase{L"\\windows\\cprog.exe", false},
                      AddressCase{L"C:\\windows\\tmail.exe", false}, AddressCase{L"cprog.exe", false},
                      AddressCase{L"file:///C:/windows/cprog.exe", false},
                      AddressCase{L"\\\\server\\share\\setup.exe", false},
                      AddressCase{L"ftp://x.example/a", false}, AddressCase{L"http:cprog.exe", false},
                      AddressCase{L"http:///cprog.exe", false}, AddressCase{L"http://\\\\server\\x", false},
                      AddressCase{L"http://x.example/a b", false}, AddressCase{L"http://x.example/a\r\nb", false},
                      AddressCase{L"http://x.example/\x7F", false}, AddressCase{L"javascript:alert(1)", false}));

TEST(DayNumber, CountsDaysFromTheLocalDate) {
  EXPECT_EQ(common::DayNumber(2008, 3, 1), 733545);
  // The steps of one day cross the places where a count can slip: the end of February in a leap
  // year, the turn of the year, and the end of February in a common year.
  EXPECT_EQ(common::DayNumber(2008, 3, 1) - common::DayNumber(2008, 2, 29), 1);
  EXPECT_EQ(common::DayNumber(2009, 1, 1) - common::DayNumber(2008, 12, 31), 1);
  EXPECT_EQ(common::DayNumber(2009, 3, 1) - common::DayNumber(2009, 2, 28), 1);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  EXPECT_EQ(common::TodayDayNumber(), common::DayNumber(now));
}

}  // namespace
