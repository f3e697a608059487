// The sectioned text file: its bytes on disk, the parse of every kind of
// line, lookups, the limits of names, keys and values, load errors and the
// readers of comma-separated numbers.
#include "common/settings/IniFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "settings/TestFiles.h"

namespace {

using common::IniFile;
using common::IniNode;
using settings_test::Printable;
using settings_test::ReadBytes;
using settings_test::Utf16;
using settings_test::Utf16File;
using settings_test::WriteBytes;

// Makes wide text printable so that expected trees can be plain ASCII literals. TAB, CR and LF
// become visible tags and each unit from 0x80 up becomes "?", so the result is lossy: ç and å look
// the same here, and a test that cares which one it got has to compare the wide strings too.
std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) {
    if (c == L'\t') out += "<TAB>";
    else if (c == L'\r') out += "<CR>";
    else if (c == L'\n') out += "<LF>";
    else if (c < 0x80) out += static_cast<char>(c);
    else out += "?";
  }
  return out;
}

// The tree as one line: [name]{key=value}... per section.
std::string Dump(const IniNode& root) {
  std::string out;
  for (const auto& section : root.children()) {
    out += "[" + Narrow(section->name()) + "]";
    // Only a section's direct children are shown. An entry without a value prints as <null>, which
    // keeps it apart from an entry with an empty one, {k=}.
    for (const auto& entry : section->children())
      out += "{" + Narrow(entry->name()) + "=" + (entry->value() ? Narrow(*entry->value()) : "<null>") + "}";
  }
  return out;
}

// Parses into a new root each time, because parsing adds to whatever sections a root already holds
// and one case would otherwise leak into the next.
std::string ParseDump(std::wstring_view text) {
  auto root = common::MakeRoot();
  IniFile::Parse(*root, text);
  return Dump(*root);
}

class IniFileTest : public ::testing::Test {
 protected:
  // File names are joined to folder with no separator in between, so the path has to end in one.
  void SetUp() override { folder = settings_test::MakeTempFolder(); }
  std::wstring folder;
};

// What the writer produces, byte for byte, and that reading it back and
// writing again gives the same bytes.
TEST_F(IniFileTest, WrittenFileHasMarkAndCrLfAndRoundTripsByteForByte) {
  auto root = common::MakeRoot();
  IniNode* general = root->AppendSection(L"general");
  general->AppendEntry(L"Language", L"english.lang.txt");
  // The top bit is set, so as a signed 32-bit number this is -478283934, and the file must hold
  // that decimal form rather than the unsigned or hexadecimal one.
  general->AppendEntry(L"Options", static_cast<int>(0xE37DF762u));
  // '=', '[' , ']' and the trailing space go out as they are, with no quoting. That still reads
  // back because the parser splits at the first '=' and takes the rest of the line as text.
  general->AppendEntry(L"Command", L"\\Windows\\app.exe -x=1 [y] ");
  general->AppendEntry(L"Tabbed", L"a\tb");
  // A TAB in a key survives reading, but a space would not: the parser removes spaces from keys,
  // so a key holding one could not round trip.
  general->AppendEntry(L"Tab\tKey", L" lead and trail ");
  IniNode* battery = root->AppendSection(L"Battery");
  battery->AppendEntry(L"Button", L"1,2,3,One");
  battery->AppendEntry(L"Button", L"0,2,3,Two");
  // A second section of the same name is a new node. Neither the writer nor the parser merges it
  // with the first, so [Battery] is expected twice and in this order.
  root->AppendSection(L"Battery")->AppendEntry(L"Options", 23);
  root->AppendSection(L"empty");

  const std::string expected = Utf16File(
      L"[general]\r\nLanguage=english.lang.txt\r\nOptions=-478283934\r\n"
      L"Command=\\Windows\\app.exe -x=1 [y] \r\nTabbed=a\tb\r\nTab\tKey= lead and trail \r\n"
      L"[Battery]\r\nButton=1,2,3,One\r\nButton=0,2,3,Two\r\n[Battery]\r\nOptions=23\r\n[empty]\r\n");
  std::wstring path = folder + L"written.ini";
  ASSERT_TRUE(IniFile::Save(*root, path));
  EXPECT_EQ(ReadBytes(path), expected) << Printable(ReadBytes(path));

  auto reread = common::MakeRoot();
  IniFile::Load(*reread, path);
  // Comparing the trees before the second save shows whether a byte mismatch further down comes
  // from reading or from writing.
  EXPECT_EQ(Dump(*reread), Dump(*root));
  std::wstring again = folder + L"again.ini";
  ASSERT_TRUE(IniFile::Save(*reread, again));
  EXPECT_EQ(ReadBytes(again), expected) << Printable(ReadBytes(again));
}

TEST_F(IniFileTest, SaveWritesNoValueAsKeyAndEqualsWhichReadsBackAsNoEntry) {
  auto root = common::MakeRoot();
  IniNode* section = root->AppendSection(L"s");
  // Built by hand, since the parser gives no entry for an empty value. On disk it becomes
  // "Nothing=", the same shape as the empty string below it, so both are gone after a reload and
  // only Kept remains.
  section->Append(std::make_unique<IniNode>(L"Nothing", IniNode::Kind::Entry));
  section->AppendEntry(L"Empty", L"");
  section->AppendEntry(L"Kept", L"1");
  section->AppendSection(L"inner")->AppendEntry(L"Hidden", L"1");
  std::wstring path = folder + L"null.ini";
  ASSERT_TRUE(IniFile::Save(*root, path));
  EXPECT_EQ(ReadBytes(path), Utf16File(L"[s]\r\nNothing=\r\nEmpty=\r\nKept=1\r\n"))
      << "sections inside sections are not written";
  auto reread = common::MakeRoot();
  IniFile::Load(*reread, path);
  EXPECT_EQ(Dump(*reread), "[s]{Kept=1}");
}

TEST_F(IniFileTest, SaveReplacesAnExistingFileAndReportsAFailedWrite) {
  std::wstring path = folder + L"replace.ini";
  // The old content is longer than the new, so a save that overwrote the start without dropping
  // the rest would leave a visible tail.
  ASSERT_TRUE(WriteBytes(path, Utf16File(L"[old]\r\nlonger=content than the new file has\r\n")));
  auto root = common::MakeRoot();
  root->AppendSection(L"new")->AppendEntry(L"a", L"1");
  ASSERT_TRUE(IniFile::Save(*root, path));
  EXPECT_EQ(ReadBytes(path), Utf16File(L"[new]\r\na=1\r\n"));

  // The parent folder does not exist. Save must report this through its return value and must not
  // create the file.
  std::wstring nowhere = folder + L"no such folder\\file.ini";
  EXPECT_FALSE(IniFile::Save(*root, nowhere));
  EXPECT_FALSE(settings_test::FileExists(nowhere));
}

// tree is the expected result in the form Dump gives, and what names the case when it fails.
struct ParseCase {
  const char* what;
  std::wstring text;
  std::string tree;
};

// The cases fix how the parser moves between header, key and value. A '[' met while reading a key
// drops that key and opens a header: "abc[b]x=1" loses abc, starts section b and then reads x=1 as
// its entry. A header runs to the next ']' even across line ends, so one that is never closed
// swallows the rest of the text. Within a value only the line end matters, which is why "k==v="
// gives key k and value "=v=".
TEST(IniParse, LinesOfEveryKind) {
  const ParseCase cases[] = {
      {"plain entries", L"[general]\r\nLanguage=english.lang.txt\r\ntapTime=0\r\n",
       "[general]{Language=english.lang.txt}{tapTime=0}"},
      {"spaces anywhere in a key are removed; the value keeps its own", L"[s]\r\n  tap  Time  = 5 x \r\n",
       "[s]{tapTime= 5 x }"},
      {"TAB stays in key and value", L"[s]\r\n\tkey\t=\tv\t\r\n", "[s]{<TAB>key<TAB>=<TAB>v<TAB>}"},
      {"empty value, empty key and no '=' yield nothing", L"[s]\r\nempty=\r\n=value\r\n   =x\r\nno equals\r\nok=1\r\n",
       "[s]{ok=1}"},
      {"'=', '[' and ']' inside a value are text", L"[s]\r\nurl=http://h/q?a=1&b=[2]\r\n",
       "[s]{url=http://h/q?a=1&b=[2]}"},
      {"'[' in a key starts a header and drops the line", L"[a]\r\nabc[b]x=1\r\n", "[a][b]{x=1}"},
      {"lines before the first header are ignored", L"k=v\r\n=\r\n]stray\r\n[s]\r\na=1", "[s]{a=1}"},
      {"CR and LF inside brackets belong to the name", L"[a\r\nb]\r\nk=v", "[a<CR><LF>b]{k=v}"},
      {"entry-shaped lines before the first header are ignored", L"Language=x\r\n[s]\r\nk=v\r\n", "[s]{k=v}"},
      {"header taken verbatim, spaces inside kept", L"[ general ]\r\n[GENERAL]\r\n", "[ general ][GENERAL]"},
      {"last line without LF still counts", L"[s]\r\na=1\r\nb=2", "[s]{a=1}{b=2}"},
      {"LF alone ends a line; CR dropped anywhere in a body", L"[s]\na=1\nb\r=\r2\r\r\n", "[s]{a=1}{b=2}"},
      {"no comment syntax", L"[s]\r\n;c=1\r\n#d=2\r\n; not an entry\r\n", "[s]{;c=1}{#d=2}"},
      {"duplicates kept in order", L"[s]\r\nButton=1\r\nButton=2\r\n[s]\r\nButton=3\r\n",
       "[s]{Button=1}{Button=2}[s]{Button=3}"},
      {"text after ']' on the header line is an entry line", L"[s]a=1\r\nb=2\r\n", "[s]{a=1}{b=2}"},
      {"an unclosed header at the end yields no section", L"[s]\r\na=1\r\n[unclosed", "[s]{a=1}"},
      {"a value may hold a second '='", L"[s]\r\nk==v=\r\n", "[s]{k==v=}"},
      {"empty text", L"", ""},
  };
  // The checks do not stop at the first mismatch, so one run names each broken rule.
  for (const auto& c : cases) EXPECT_EQ(ParseDump(c.text), c.tree) << c.what;
}

TEST_F(IniFileTest, MarkIsOptionalAndAnOddLastByteIsIgnored) {
  const std::wstring text = L"[general]\r\nLanguage=english.lang.txt\r\nb=12";
  std::wstring withMark = folder + L"mark.ini", noMark = folder + L"nomark.ini", odd = folder + L"odd.ini";
  ASSERT_TRUE(WriteBytes(withMark, Utf16File(text)));
  ASSERT_TRUE(WriteBytes(noMark, Utf16(text)));
  // The extra byte is half a UTF-16 unit. It must be dropped rather than read as part of the
  // value, so b stays 12.
  ASSERT_TRUE(WriteBytes(odd, Utf16File(text) + "x"));
  for (const std::wstring& path : {withMark, noMark, odd}) {
    auto root = common::MakeRoot();
    IniFile::Load(*root, path);
    EXPECT_EQ(Dump(*root), "[general]{Language=english.lang.txt}{b=12}");
  }
  // An odd byte count loses the half unit at the end, nothing else.
  std::string bytes = Utf16File(text);
  // The last unit is '2', two bytes long. Without its second byte the first one is ignored as
  // well, and 12 becomes 1.
  bytes.pop_back();
  ASSERT_TRUE(WriteBytes(odd, bytes));
  auto root = common::MakeRoot();
  IniFile::Load(*root, odd);
  EXPECT_EQ(Dump(*root), "[general]{Language=english.lang.txt}{b=1}");
}

// A file that a text editor saved as UTF-8 reads as the same text; every
// other file, marked UTF-16 or unmarked UTF-16, reads as UTF-16.
TEST_F(IniFileTest, AFileSavedAsUtf8ReadsAsUtf8) {
  // "Language=français", "Theme=blå.csm" in UTF-8.
  const std::string utf8 = "[general]\r\nLanguage=fran\xC3\xA7" "ais\r\nTheme=bl\xC3\xA5.csm\r\n";
  const std::string tree = "[general]{Language=fran?ais}{Theme=bl?.csm}";
  // With its mark a file is UTF-8 even if a sequence in it is broken; the bad byte turns into a
  // substitute character and the rest of the line is kept. The last case gives its length
  // explicitly because the literal contains NUL bytes, where a plain conversion to std::string
  // would stop.
  const struct {
    const char* what;
    std::string bytes;
    std::string tree;
  } cases[] = {
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8, tree},
      {"UTF-8 without a mark", utf8, tree},
      {"plain ASCII", "[Battery]\nOptions=15\n", "[Battery]{Options=15}"},
      {"UTF-8 with its mark and a broken sequence", "\xEF\xBB\xBF[s]\r\nk=a\xC3(\r\n", "[s]{k=a?(}"},
      {"UTF-16 with its mark", Utf16File(L"[general]\r\nLanguage=fran\u00E7ais\r\n"), "[general]{Language=fran?ais}"},
      {"UTF-16 without a mark", Utf16(L"[general]\r\nLanguage=fran\u00E7ais\r\n"), "[general]{Language=fran?ais}"},
      // Not valid as UTF-8 and without a mark: read as UTF-16, as before.
      {"neither", std::string("\x5B\x00\x73\x00\x5D\x00\xE7\x4E", 8), "[s]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring path = folder + L"utf8.ini";
    ASSERT_TRUE(WriteBytes(path, c.bytes));
    auto root = common::MakeRoot();
    IniFile::Load(*root, path);
    EXPECT_EQ(Dump(*root), c.tree);
    // Dump cannot tell one non-ASCII letter from another, so the two cases that share this tree
    // also have their real characters compared.
    if (c.tree == tree) {
      const IniNode* general = IniFile::FindSection(*root, L"general");
      ASSERT_NE(general, nullptr);
      EXPECT_EQ(*IniFile::GetValue(*general, L"Language"), L"fran\u00E7ais");
      EXPECT_EQ(*IniFile::GetValue(*general, L"Theme"), L"bl\u00E5.csm");
    }
  }
  // What the writer writes stays UTF-16 with its mark.
  auto root = common::MakeRoot();
  // The loop reuses one file name, so the file still holds the bytes of the last case, which have
  // no mark. The mark in the output therefore comes from the writer and is not carried over from
  // the input.
  IniFile::Load(*root, folder + L"utf8.ini");
  root->AppendSection(L"s")->AppendEntry(L"k", L"\u00E7");
  EXPECT_EQ(IniFile::Serialize(*root).substr(0, 2), "\xFF\xFE");
}

TEST_F(IniFileTest, LoadAppendsAfterTheSectionsTheRootHolds) {
  std::wstring path = folder + L"append.ini";
  ASSERT_TRUE(WriteBytes(path, Utf16File(L"[b]\r\nk=2\r\n")));
  auto root = common::MakeRoot();
  root->AppendSection(L"a")->AppendEntry(L"k", L"1");
  // Loading the same file twice gives its section twice: Load neither clears the root nor merges
  // by name. A caller that wants only the file's content needs a new root.
  IniFile::Load(*root, path);
  IniFile::Load(*root, path);
  EXPECT_EQ(Dump(*root), "[a]{k=1}[b]{k=2}[b]{k=2}");
  EXPECT_EQ(root->name(), L"Root");
}

TEST_F(IniFileTest, MissingFileRaisesLoadErrorWithThePath) {
  std::wstring path = folder + L"missing.ini";
  auto root = common::MakeRoot();
  try {
    IniFile::Load(*root, path);
    // FAIL also returns from the test, so the checks after the try block run only when the error
    // was raised.
    FAIL() << "no LoadError";
  } catch (const common::LoadError& error) {
    EXPECT_EQ(error.text(), L"Invalid file: " + path);
    EXPECT_EQ(std::string(error.what()), "Invalid file: " + Narrow(path));
  }
  // A failed load must leave the root as it was, here without children.
  EXPECT_EQ(root->ChildCount(), 0u);
  EXPECT_THROW(IniFile::Load(*root, folder), common::LoadError) << "a folder is no file";
}

TEST_F(IniFileTest, EmptyFileLoadsAsNothing) {
  std::wstring path = folder + L"empty.ini";
  ASSERT_TRUE(WriteBytes(path, ""));
  auto root = common::MakeRoot();
  // An empty file is valid and simply holds no sections, unlike a missing one, which raises
  // LoadError.
  EXPECT_NO_THROW(IniFile::Load(*root, path));
  EXPECT_EQ(root->ChildCount(), 0u);
}

TEST(IniLookup, SectionsAndKeysIgnoreCaseAndTheFirstWins) {
  auto root = common::MakeRoot();
  EXPECT_EQ(IniFile::FindSection(*root, L"general"), nullptr) << "a root without children";
  // Three headers differ only in case or in spaces inside the brackets. Case is ignored and spaces
  // count, so "general" skips the first, finds [GENERAL] and never reaches [General].
  IniFile::Parse(*root,
                 L"[ general ]\r\nSpaced=1\r\n[GENERAL]\r\nbutton=first\r\nButton=second\r\nTap Time=5\r\n"
                 L"[General]\r\nOnlyInSecond=1\r\nbutton=third\r\n");
  const IniNode* general = IniFile::FindSection(*root, L"general");
  ASSERT_NE(general, nullptr);
  EXPECT_EQ(general->name(), L"GENERAL") << "the header with spaces inside the brackets is another name";
  ASSERT_NE(IniFile::GetValue(*general, L"BUTTON"), nullptr);
  EXPECT_EQ(*IniFile::GetValue(*general, L"BUTTON"), L"first");
  // The parser stored "Tap Time" as TapTime, so the key has to be looked up without the space.
  EXPECT_EQ(*IniFile::GetValue(*general, L"taptime"), L"5");
  EXPECT_EQ(IniFile::GetValue(*general, L"OnlyInSecond"), nullptr) << "the second section is not looked at";
  EXPECT_EQ(IniFile::GetValue(*general, L"Missing"), nullptr);
  EXPECT_EQ(IniFile::GetValue(*general, L"butto"), nullptr) << "whole keys only";
  EXPECT_EQ(root->ChildCount(), 3u) << "the second section stays in the tree";
  EXPECT_EQ(root->Child(2).ChildCount(), 2u);
  EXPECT_NE(IniFile::FindSection(*root, L" General "), nullptr);

  IniNode built(L"s", IniNode::Kind::Section);
  built.Append(std::make_unique<IniNode>(L"NoValue", IniNode::Kind::Entry));
  // The pointer tells whether the key exists and the string tells what it holds: null means there
  // is no such entry, while an entry without a value still gives a pointer to an empty string.
  const std::wstring* empty = IniFile::GetValue(built, L"novalue");
  ASSERT_NE(empty, nullptr) << "an entry without a value reads as the empty string";
  EXPECT_EQ(*empty, L"");
  EXPECT_EQ(built.Append(nullptr), nullptr);
  IniNode entry(L"e", L"v");
  EXPECT_EQ(entry.Append(std::make_unique<IniNode>(L"x", L"y")), nullptr) << "entries hold no children";
  EXPECT_EQ(entry.ChildCount(), 0u);
}

// Names, keys and values longer than the format's 599 units are cut there;
// the parse stays in step with the lines that follow.
TEST_F(IniFileTest, OverLongTokensAreCutAtTheLimit) {
  const std::wstring longName(5000, L'N'), longKey(5000, L'K'), longValue(5000, L'V');
  // Each over-long token is followed by something short that comes out wrong if the parser loses
  // its place. In the second section the cut-off part of the value ends in "=[x]", which has to be
  // skipped with the rest of the line.
  const std::wstring text = L"[" + longName + L"]\r\n" + longKey + L"=1\r\nk=" + longValue + L"\r\nnext=2\r\n[s]\r\nv=" +
                            longValue + L"=[x]\r\nafter=3";
  std::wstring path = folder + L"long.ini";
  ASSERT_TRUE(WriteBytes(path, Utf16File(text)));
  auto root = common::MakeRoot();
  IniFile::Load(*root, path);
  // A third section here would mean that the "[x]" in the discarded tail was taken for a header.
  ASSERT_EQ(root->ChildCount(), 2u);
  const IniNode& first = root->Child(0);
  EXPECT_EQ(first.name(), longName.substr(0, 599));
  ASSERT_EQ(first.ChildCount(), 3u);
  EXPECT_EQ(first.Child(0).name(), longKey.substr(0, 599));
  EXPECT_EQ(*first.Child(0).value(), L"1");
  EXPECT_EQ(*first.Child(1).value(), longValue.substr(0, 599));
  EXPECT_EQ(*first.Child(2).value(), L"2");
  const IniNode& second = root->Child(1);
  EXPECT_EQ(second.name(), L"s");
  ASSERT_EQ(second.ChildCount(), 2u);
  EXPECT_EQ(second.Child(0).value()->size(), 599u);
  EXPECT_EQ(*second.Child(1).value(), L"3");

  // Exactly 599 units is within the limit and survives a round trip; the
  // writer cuts longer tokens the same way, so what it writes reads back.
  auto built = common::MakeRoot();
  // The name is cut by the writer from 700 units to 599, while the key and value below are exactly
  // at the limit and must come out whole.
  IniNode* s = built->AppendSection(std::wstring(700, L'S'));
  s->AppendEntry(std::wstring(599, L'k'), std::wstring(599, L'v'));
  s->AppendEntry(L"long", longValue);
  std::wstring out = folder + L"long-out.ini";
  ASSERT_TRUE(IniFile::Save(*built, out));
  EXPECT_EQ(ReadBytes(out), Utf16File(L"[" + std::wstring(599, L'S') + L"]\r\n" + std::wstring(599, L'k') + L"=" +
                                      std::wstring(599, L'v') + L"\r\nlong=" + longValue.substr(0, 599) + L"\r\n"));
  auto reread = common::MakeRoot();
  IniFile::Load(*reread, out);
  ASSERT_EQ(reread->ChildCount(), 1u);
  ASSERT_EQ(reread->Child(0).ChildCount(), 2u);
  EXPECT_EQ(*reread->Child(0).Child(0).value(), std::wstring(599, L'v'));
}

struct ListCase {
  const wchar_t* value;  // null: the key is absent
  int a, b, c, d;        // what the four-number reader gives from targets preset to 7
};

// This reader sets its targets to 0 first, so the preset 7 must never remain. A run of commas is
// one separator, so "1,,2" fills a and b, not a and c. Fields are decimal and an unreadable one
// still takes its place as 0. Large numbers wrap modulo 2^32: 99999999999 minus 23 times
// 4294967296 is 1215752191, and 2147483648 becomes INT_MIN.
TEST(ParseIntList, FourNumbersZeroFirst) {
  const ListCase cases[] = {
      {nullptr, 0, 0, 0, 0},
      {L"", 0, 0, 0, 0},
      {L"1,2,3,4", 1, 2, 3, 4},
      {L"1,,2", 1, 2, 0, 0},
      {L",,5,", 5, 0, 0, 0},
      {L" 10 , -20,+30,  4x", 10, -20, 30, 4},
      {L"0x10,abc,-,9", 0, 0, 0, 9},
      {L"1,2,3,4,5,6", 1, 2, 3, 4},
      {L"-478283934,4294967295,2147483648,99999999999", -478283934, -1, INT_MIN, 1215752191},
  };
  for (const auto& c : cases) {
    int a = 7, b = 7, cc = 7, d = 7;
    std::wstring value = c.value ? c.value : L"";
    // An absent key is passed as a null pointer, the way GetValue reports one; the empty string
    // made for it above serves only the failure messages.
    common::ParseIntList(c.value ? &value : nullptr, a, b, cc, d);
    EXPECT_EQ(a, c.a) << Narrow(value);
    EXPECT_EQ(b, c.b) << Narrow(value);
    EXPECT_EQ(cc, c.c) << Narrow(value);
    EXPECT_EQ(d, c.d) << Narrow(value);
  }
}

// Each value goes through three readers. For "5,,-6" the two-number one gives 5,-6, the
// three-number one 5,-6,0 and the keeping one 5,-6,7: only the last leaves a target alone when its
// field is missing, so a caller can put its defaults there beforehand.
TEST(ParseIntList, TwoAndThreeNumbersZeroFirstKeepingVariantsDoNot) {
  struct Case {
    const wchar_t* value;
    int two[2];
    int three[3];
    int keep[3];  // from targets preset to 7
  };
  const Case cases[] = {
      {nullptr, {0, 0}, {0, 0, 0}, {7, 7, 7}},
      {L"", {0, 0}, {0, 0, 0}, {7, 7, 7}},
      {L",,,", {0, 0}, {0, 0, 0}, {7, 7, 7}},
      {L"5", {5, 0}, {5, 0, 0}, {5, 7, 7}},
      {L"5,,-6", {5, -6}, {5, -6, 0}, {5, -6, 7}},
      {L"1,2,3,4", {1, 2}, {1, 2, 3}, {1, 2, 3}},
      {L" 26 ,  240 , 320 ", {26, 240}, {26, 240, 320}, {26, 240, 320}},
  };
  for (const auto& c : cases) {
    std::wstring value = c.value ? c.value : L"";
    const std::wstring* v = c.value ? &value : nullptr;
    int a = 7, b = 7, cc = 7;
    common::ParseIntList(v, a, b);
    EXPECT_EQ(a, c.two[0]) << Narrow(value);
    EXPECT_EQ(b, c.two[1]) << Narrow(value);
    // The readers share these variables, so they are reset before each call; otherwise a target
    // left untouched would show the previous reader's result instead of 7.
    a = b = cc = 7;
    common::ParseIntList(v, a, b, cc);
    EXPECT_EQ(a, c.three[0]) << Narrow(value);
    EXPECT_EQ(b, c.three[1]) << Narrow(value);
    EXPECT_EQ(cc, c.three[2]) << Narrow(value);
    a = b = cc = 7;
    common::ParseIntListKeep(v, a, b, cc);
    EXPECT_EQ(a, c.keep[0]) << Narrow(value);
    EXPECT_EQ(b, c.keep[1]) << Narrow(value);
    EXPECT_EQ(cc, c.keep[2]) << Narrow(value);
  }
}

// Only the third field honours a prefix: 0xFF is 255 and 010 is octal 8. The first two stay
// decimal, so "0x10,010,10" gives 0 (reading stops at the x), 10 and 10. The full unsigned range
// fits, and missing fields keep their preset 7.
TEST(ParseIntList, ThirdUnsignedFollowsItsPrefix) {
  struct Case {
    const wchar_t* value;
    int a, b;
    unsigned c;
  };
  const Case cases[] = {
      {nullptr, 7, 7, 7},        {L"1,2,0xFF", 1, 2, 255},          {L"1,2,010", 1, 2, 8},
      {L"1,2,4294967295", 1, 2, 0xFFFFFFFFu}, {L"1,2,0x00FF00FF", 1, 2, 0x00FF00FFu}, {L"1,2", 1, 2, 7},
      {L"0x10,010,10", 0, 10, 10},
  };
  for (const auto& c : cases) {
    std::wstring value = c.value ? c.value : L"";
    int a = 7, b = 7;
    unsigned cc = 7;
    common::ParseIntListKeepUnsigned(c.value ? &value : nullptr, a, b, cc);
    EXPECT_EQ(a, c.a) << Narrow(value);
    EXPECT_EQ(b, c.b) << Narrow(value);
    EXPECT_EQ(cc, c.c) << Narrow(value);
  }
}

TEST(ParseIntList, OnlyTheFirst199UnitsAreRead) {
  // The first number ends exactly at unit 199; what follows is not read.
  std::wstring value = std::wstring(198, L' ') + L"5,7,8,9";
  // The 198 spaces and the 5 make 199 units, so the comma and 7,8,9 lie beyond the limit. b must
  // then be 0, from the zeroing, and neither 7 nor its preset 1.
  int a = 1, b = 1, c = 1, d = 1;
  common::ParseIntList(&value, a, b, c, d);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 0);
  std::wstring huge(5000, L',');
  huge += L"3";
  // The 3 is unit 5001, far past the limit. a still holds 5 from the call above, so 0 also proves
  // that the targets are cleared when no field is found.
  common::ParseIntList(&huge, a, b, c, d);
  EXPECT_EQ(a, 0) << "nothing but commas within the limit";
}

// wtol is the decimal reading and anyBase the one that follows a prefix: "010" is 10 or 8, "0x10"
// is 0 or 16. A sign must touch its digits, so "- 5" is 0 in both. The prefix reader clamps
// 0xFFFFFFFF to INT_MAX, whereas the list readers above wrap or keep it unsigned.
TEST(ReadNumber, SingleNumbers) {
  struct Case {
    const wchar_t* text;
    int wtol, anyBase;
  };
  const Case cases[] = {
      {L"", 0, 0},          {L"12", 12, 12},    {L"  -3", -3, -3},   {L"+4", 4, 4},
      {L"0x10", 0, 16},     {L"010", 10, 8},    {L"0x3", 0, 3},      {L"7 apples", 7, 7},
      {L"abc", 0, 0},       {L"- 5", 0, 0},     {L"-478283934", -478283934, -478283934},
      {L"\t9", 9, 9},       {L"0xFFFFFFFF", 0, INT_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(common::ReadNumber(std::wstring_view(c.text)), c.wtol) << Narrow(c.text);
    EXPECT_EQ(common::ReadNumberAnyBase(c.text), c.anyBase) << Narrow(c.text);
  }
  // The pointer overload takes what GetValue returns, so an absent key reads as 0 without a check
  // by the caller.
  EXPECT_EQ(common::ReadNumber(static_cast<const std::wstring*>(nullptr)), 0);
}

// Leading, doubled and trailing commas yield no empty fields, so a field's index counts the
// non-empty ones before it and not the commas. Spaces inside a field are kept.
TEST(SplitFields, RunsOfCommasCountAsOne) {
  auto fields = common::SplitFields(L",a,,b c,,,");
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0], L"a");
  EXPECT_EQ(fields[1], L"b c");
  EXPECT_TRUE(common::SplitFields(L"").empty());
  EXPECT_TRUE(common::SplitFields(L",,").empty());
}

}  // namespace
