// The span-scanning parser of the sectioned text file against a plain
// unit-by-unit reading of the format (the state machine of header, key part
// and value part, gathering each token unit by unit up to the limit): both
// must give the same tree for a table of edge inputs and for seeded random
// texts over the units the format gives a meaning to. Also the lookups'
// case-insensitive comparison against the system's ordinal comparison, and
// that a parsed tree keeps its texts without the caller's input.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/settings/IniFile.h"

namespace {

using common::IniFile;
using common::IniNode;
using common::kMaxTokenUnits;

// The format read one unit at a time.
void ReferenceParse(IniNode& root, std::wstring_view text) {
  enum class State { BeforeFirstSection, Header, Key, Value };
  State state = State::BeforeFirstSection;
  IniNode* section = nullptr;
  std::wstring name, key, value;
  auto add = [](std::wstring& token, wchar_t unit) {
    if (token.size() < kMaxTokenUnits) token.push_back(unit);
  };
  auto endLine = [&] {
    if (state == State::Value && !key.empty() && !value.empty() && section) section->AppendEntry(key, value);
    key.clear();
    value.clear();
    state = State::Key;
  };
  for (wchar_t c : text) {
    switch (state) {
      case State::BeforeFirstSection:
        if (c == L'[') name.clear(), state = State::Header;
        break;
      case State::Header:
        if (c == L']') {
          section = root.AppendSection(name);
          key.clear();
          value.clear();
          state = State::Key;
        } else {
          add(name, c);
        }
        break;
      case State::Key:
        if (c == L'\n') endLine();
        else if (c == L'[') key.clear(), name.clear(), state = State::Header;
        else if (c == L'=') value.clear(), state = State::Value;
        else if (c != L'\r' && c != L' ') add(key, c);
        break;
      case State::Value:
        if (c == L'\n') endLine();
        else if (c != L'\r') add(value, c);
        break;
    }
  }
  if (state == State::Key || state == State::Value) endLine();
}

std::wstring Escaped(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (c == L'\r') out += L"<CR>";
    else if (c == L'\n') out += L"<LF>";
    else if (c == L'\0') out += L"<NUL>";
    else out += c;
  }
  return out;
}

// Sections in brackets, entries in braces; a null value shows as <null>.
std::wstring Dump(const IniNode& root) {
  std::wstring out;
  for (const auto& section : root.children()) {
    out += L"[" + Escaped(section->name()) + L"]";
    for (const auto& entry : section->children())
      out += L"{" + Escaped(entry->name()) + L"=" + (entry->value() ? Escaped(*entry->value()) : L"<null>") + L"}";
  }
  return out;
}

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

void ExpectSameTree(const std::wstring& text) {
  auto expected = common::MakeRoot();
  ReferenceParse(*expected, text);
  auto parsed = common::MakeRoot();
  IniFile::Parse(*parsed, text);
  ASSERT_EQ(Narrow(Dump(*parsed)), Narrow(Dump(*expected))) << "input: " << Narrow(Escaped(text));
  // Also appended after what the root already holds.
  auto grown = common::MakeRoot();
  grown->AppendSection(L"before")->AppendEntry(L"k", L"v");
  IniFile::Parse(*grown, text);
  ASSERT_EQ(grown->ChildCount(), expected->ChildCount() + 1);
}

TEST(IniParseReferenceTest, EdgeInputsGiveTheTreeOfTheUnitByUnitReading) {
  const std::wstring longToken(kMaxTokenUnits + 40, L'x');
  const std::wstring spacedLong = std::wstring(kMaxTokenUnits - 1, L'k') + L" \r k2";
  const std::wstring inputs[] = {
      L"",
      L"no header=1\r\n",
      L"\xFEFF[general]\r\nLanguage=english.lang.txt\r\ntapTime=0\r\n[Battery]\r\nOptions=23\r\n",
      L"[s]\nlast=line without LF",
      L"[s]\r\nk=\r\n=v\r\nnoequals\r\n k = v \r\n",
      L"[s]\r\na b\tc = x=y[z]w \r\n",
      L"[s]\r\nk=a\rb\r\r\n",
      L"[s]\r\n\r\r\r\nk\r=\r1\r",
      L"[ general ]\r\n[GENERAL]k=v\r\n",
      L"[a\r\nb]\r\nk=v",
      L"[s]\r\nkey[t]k=v\r\n",
      L"[s]\r\nk=v\r\n[unclosed\r\nk=v\r\n",
      L"[s]k=v",
      L"[s]]k=v\r\n",
      L"[[s]\r\n[]\r\n[]k=\r\n",
      L"[s]\r\n=\r\n==\r\nk==\r\n",
      L"[s]\r\n" + longToken + L"=v\r\nk=" + longToken + L"\r\n[" + longToken + L"]\r\n",
      L"[s]\r\n" + spacedLong + L"=" + std::wstring(kMaxTokenUnits, L'v') + L"\r\r\nk=" +
          std::wstring(kMaxTokenUnits - 1, L'v') + L"\r\r\r\rtail\r\n",
      L"[s]\r\nk=v" + std::wstring(1, L'\0') + L"w\r\n" + std::wstring(1, L'\0') + L"=x\r\n",
      L"[dup]\r\nButton=1\r\nButton=2\r\n[dup]\r\nButton=3\r\n",
  };
  for (const std::wstring& input : inputs) ExpectSameTree(input);
}

TEST(IniParseReferenceTest, RandomTextsGiveTheTreeOfTheUnitByUnitReading) {
  // Units with a meaning in the format, weighted towards short tokens, and
  // now and then a run long enough to pass the limit.
  const wchar_t alphabet[] = L"[]= \r\n\tabAB\xE9\x131";
  uint64_t state = 0x5EC7;
  auto next = [&] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<unsigned>(state >> 33);
  };
  for (int input = 0; input < 3000; ++input) {
    std::wstring text;
    size_t length = next() % 200;
    while (text.size() < length) {
      wchar_t unit = alphabet[next() % (std::size(alphabet) - 1)];
      if (next() % 150 == 0) text.append(kMaxTokenUnits - 5 + next() % 10, unit);
      else text += unit;
    }
    ExpectSameTree(text);
    if (testing::Test::HasFatalFailure()) return;
  }
}

// The tree refers to its texts in a copy it keeps: the caller's text may be
// changed or freed once Parse returns, and the tree reads and writes the same.
TEST(IniParseReferenceTest, TreeKeepsItsTextsWhenTheInputIsGone) {
  const std::wstring original = L"[general]\r\nLan guage = english.lang.txt\r\nk=a\rb\r\n[Battery]\r\nOptions=23";
  auto expected = common::MakeRoot();
  ReferenceParse(*expected, original);
  auto parsed = common::MakeRoot();
  {
    auto input = std::make_unique<std::wstring>(original);
    IniFile::Parse(*parsed, *input);
    input->assign(input->size(), L'#');
  }
  EXPECT_EQ(IniFile::Serialize(*parsed), IniFile::Serialize(*expected));
  const IniNode* general = IniFile::FindSection(*parsed, L"GENERAL");
  ASSERT_NE(general, nullptr);
  ASSERT_NE(IniFile::GetValue(*general, L"language"), nullptr);
  EXPECT_EQ(*IniFile::GetValue(*general, L"language"), L" english.lang.txt");
  EXPECT_EQ(Narrow(Dump(*parsed)), Narrow(Dump(*expected)));
}

TEST(IniParseReferenceTest, LookupComparisonMatchesTheSystemOrdinalComparison) {
  const std::wstring_view words[] = {
      L"",        L"a",       L"A",      L"button",  L"BUTTON", L"Button ",  L"butto",   L"b\x00E9",   L"B\x00C9",
      L"\x0131",  L"I",       L"i",      L"\x017F",  L"S",      L"s",        L"\x212A",  L"k",         L"K",
      L"\x00DF",  L"SS",      L"\x03C3", L"\x03A3",  L"\x03C2", L"a\x0430",  L"A\x0410", L"[",         L"{",
      L"@",       L"`",       L"_",      L"\xD801\xDC28", L"\xD801\xDC00", L"\x00FF", L"\x0178", L"z\x00E9Z", L"Z\x00C9z",
  };
  for (std::wstring_view a : words) {
    for (std::wstring_view b : words) {
      bool system = a.size() == b.size() &&
                    (a.empty() || CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                                       static_cast<int>(b.size()), TRUE) == CSTR_EQUAL);
      EXPECT_EQ(common::EqualsNoCase(a, b), system) << Narrow(std::wstring(a)) << " / " << Narrow(std::wstring(b));
    }
  }
}

// FindSection answers the first section whose name the system's ordinal
// comparison takes as equal, in a parsed tree and in one the caller built:
// names that differ in case, names of one size that differ in one unit, and
// units beyond ASCII that the system's case table matches to ASCII ones.
TEST(IniParseReferenceTest, SectionLookupMatchesTheSystemOrdinalComparison) {
  const std::wstring_view names[] = {
      L"Section12", L"Section22", L"SECTION12", L"section2",  L"general", L"GENERAL", L"General ", L"",
      L"a",         L"A",         L"\x0131tem", L"ITEM",      L"item",    L"\x017Fet", L"SET",      L"b\x00E9",
      L"B\x00C9",   L"\x212A",    L"k",         L"K",         L"\x03C3",  L"\x03A3",  L"[",        L"{",
  };
  auto systemEquals = [](std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && (a.empty() || CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                                                      static_cast<int>(b.size()), TRUE) == CSTR_EQUAL);
  };
  std::wstring text;
  auto built = common::MakeRoot();
  for (std::wstring_view name : names) {
    text += L"[" + std::wstring(name) + L"]\r\nk=v\r\n";
    built->AppendSection(name);
  }
  auto parsed = common::MakeRoot();
  IniFile::Parse(*parsed, text);
  ASSERT_EQ(parsed->ChildCount(), std::size(names));
  for (const IniNode* root : {parsed.get(), built.get()}) {
    for (std::wstring_view wanted : names) {
      const IniNode* expected = nullptr;
      for (size_t i = 0; i < std::size(names) && !expected; ++i)
        if (systemEquals(names[i], wanted)) expected = &root->Child(i);
      EXPECT_EQ(IniFile::FindSection(*root, wanted), expected) << Narrow(std::wstring(wanted));
    }
  }
}

}  // namespace
