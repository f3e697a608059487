// The language files as they are installed on the device, read by the real
// language table: every named text number has a text in each of them, they
// hold nothing but text numbers within range, the same numbers, formats with
// only their own arguments, and lines that fit the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "common/settings/IniFile.h"
#include "common/lang/LangTable.h"
#include "common/settings/ProgramFolder.h"
#include "common/TextIds.h"
#include "platform/Handles.h"

namespace {

using common::IniFile;
using common::LangTable;

constexpr wchar_t kInstalledFolder[] = L"C:\\Program Files\\ZovoDad\\";

struct Shipped {
  const wchar_t* file;
  const wchar_t* displayName;
  const wchar_t* startMenu;  // one text, to tell the languages apart
};
constexpr Shipped kShipped[] = {
    {L"english.lang.txt", L"English", L"Start menu"},
    {L"german.lang.txt", L"Deutsch", L"Startmenü"},
};

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

bool AllDigits(const std::wstring& key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

// The numbers a file gives texts for, read entry by entry; what is not a
// text number within 0..186 (or "lang") is reported as a failure.
std::set<int> NumbersIn(const std::wstring& file) {
  auto root = common::MakeRoot();
  IniFile::Load(*root, std::wstring(kInstalledFolder) + file);
  std::set<int> numbers;
  for (const auto& section : root->children()) {
    EXPECT_TRUE(section->name() == L"common" || section->name() == L"config")
        << Narrow(file) << ": section " << Narrow(section->name());
    for (const auto& entry : section->children()) {
      const std::wstring& key = entry->name();
      if (key == L"lang" && section->name() == L"common") continue;
      if (!AllDigits(key)) {
        ADD_FAILURE() << Narrow(file) << ": key " << Narrow(key) << " is not a text number";
        continue;
      }
      int number = common::ReadNumber(key);
      EXPECT_TRUE(key.size() <= 3 && number <= common::kHighestTextNumber)
          << Narrow(file) << ": text number " << Narrow(key) << " lies outside 0.." << common::kHighestTextNumber;
      numbers.insert(number);
    }
  }
  return numbers;
}

class ShippedLanguages : public ::testing::TestWithParam<Shipped> {
 protected:
  void SetUp() override {
    common::SetProgramFolder(kInstalledFolder);
    table.LoadLanguage(GetParam().file, common::kHighestTextNumber, true);
  }
  LangTable table;
};

TEST_P(ShippedLanguages, HoldATextForEveryNamedNumber) {
  EXPECT_EQ(table.GetText(common::kTextStartMenu), GetParam().startMenu) << "not the file asked for";
  EXPECT_EQ(table.GetText(common::kTextLanguageName), GetParam().displayName);
  for (int number : common::kAllTextIds) EXPECT_FALSE(table.GetText(number).empty()) << "no text " << number;
}

TEST_P(ShippedLanguages, HoldOnlyTextNumbersWithinRange) {
  std::set<int> numbers = NumbersIn(GetParam().file);
  // And nothing the code does not name: a text no one asks for is a typo
  // in its number.
  std::set<int> named(std::begin(common::kAllTextIds), std::end(common::kAllTextIds));
  for (int number : numbers) EXPECT_TRUE(named.count(number)) << "text " << number << " is named nowhere";
}

TEST_P(ShippedLanguages, UseFormatCharactersOnlyWhereTheCodeFillsThem) {
  // Texts 118 and 126 are used as formats with the file name; every other
  // text is shown, or passed as an argument, as it stands.
  for (int number = 0; number <= common::kHighestTextNumber; ++number) {
    const std::wstring& text = table.GetText(number);
    size_t percents = std::count(text.begin(), text.end(), L'%');
    if (number == common::kTextReplaceFile || number == common::kTextSchemeNotSaved) {
      EXPECT_EQ(percents, 1u) << number;
      EXPECT_NE(text.find(L"%s"), std::wstring::npos) << number;
    } else {
      EXPECT_EQ(percents, 0u) << "text " << number << ": " << Narrow(text);
    }
  }
}

TEST_P(ShippedLanguages, TextsFitTheScreenInThePlatformMenuFont) {
  // Menus, check boxes and labels show a text on one line beside a mark or
  // an icon: it must fit the screen's width with room for two small icons.
  // The question before replacing a file and the failed save of a colour
  // scheme (message boxes) and the new version's announcement (a static of
  // its dialog) wrap: two lines.
  auto lines = [](int number) {
    return number == common::kTextReplaceFile || number == common::kTextSchemeNotSaved ||
                   number == common::kTextNewVersionAvailable
               ? 2
               : 1;
  };
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
  platform::UniqueFont font(CreateFontIndirectW(&metrics.lfMenuFont));
  platform::WindowDc screen(nullptr);
  HGDIOBJ old = SelectObject(screen.get(), font.get());
  const int room = GetSystemMetrics(SM_CXSCREEN) - 2 * GetSystemMetrics(SM_CXSMICON);
  int widest = 0, widestNumber = -1;
  for (int number : common::kAllTextIds) {
    const std::wstring& text = table.GetText(number);
    SIZE size{};
    GetTextExtentPoint32W(screen.get(), text.c_str(), static_cast<int>(text.size()), &size);
    if (size.cx > widest) widest = size.cx, widestNumber = number;
    EXPECT_LE(size.cx, lines(number) * room)
        << "text " << number << " (" << Narrow(text) << ") is " << size.cx << " px wide";
  }
  SelectObject(screen.get(), old);
  std::printf("%ls: widest text %d px (text %d), room %d px\n", GetParam().file, widest, widestNumber, room);
}

INSTANTIATE_TEST_SUITE_P(Installed, ShippedLanguages, ::testing::ValuesIn(kShipped),
                         [](const auto& info) { return Narrow(info.param.displayName); });

TEST(ShippedLanguageSet, BothHoldTheSameNumbers) {
  EXPECT_EQ(NumbersIn(kShipped[0].file), NumbersIn(kShipped[1].file));
}

TEST(ShippedLanguageSet, AreListedByTheirOwnNames) {
  common::SetProgramFolder(kInstalledFolder);
  auto languages = common::ListLanguages();
  for (const auto& shipped : kShipped) {
    auto found = std::find_if(languages.begin(), languages.end(),
                              [&](const auto& l) { return _wcsicmp(l.fileName.c_str(), shipped.file) == 0; });
    ASSERT_NE(found, languages.end()) << Narrow(shipped.file);
    EXPECT_EQ(found->displayName, shipped.displayName);
  }
}

}  // namespace
