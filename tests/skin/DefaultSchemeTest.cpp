// Skin test on the device: the default colour scheme as installed reads
// through the scheme loader with every colour given, its text colours read
// on their backgrounds, and writing it back gives the installed file byte
// for byte (so the options program saves it unchanged).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "common/appearance/ColorScheme.h"
#include "common/settings/IniFile.h"
#include "common/appearance/ZoneGradient.h"

namespace {

// Checks one installed file at three depths: as a tree of sections and keys, as the typed fields
// of a loaded ColorScheme, and as raw bytes. Each test loads the file afresh and shares no state
// with the others, so their order does not matter. The middle test leans on Luminance and
// Contrast, which reduce two colours to one ratio to hold against a minimum.
constexpr wchar_t kScheme[] = L"C:\\Program Files\\ZovoDad\\settings\\default.csm";

double Luminance(COLORREF colour) {
  // Undoes the sRGB encoding of one channel before the weights apply. The weights add up to 1, so
  // black gives 0 and white gives 1.
  auto channel = [](BYTE value) {
    double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(GetRValue(colour)) + 0.7152 * channel(GetGValue(colour)) + 0.0722 * channel(GetBValue(colour));
}

// The lighter colour goes on top, so argument order does not matter. White and black give 1.05 /
// 0.05 = 21; two equal colours give 1.
double Contrast(COLORREF a, COLORREF b) {
  double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(DefaultScheme, EveryColourIsGivenAsThreeNumbers) {
  auto root = common::MakeRoot();
  ASSERT_NO_THROW(common::IniFile::Load(*root, kScheme));
  std::vector<std::pair<std::wstring, std::wstring>> keys;
  for (const wchar_t* key : {L"MenuBackground", L"MenuText", L"MenuSelectBackground", L"MenuSelectText", L"MenuSepator",
                             L"TaskBackground", L"ToolbarArrow"})
    keys.emplace_back(L"Common", key);
  for (const wchar_t* section : {L"Battery", L"Memory", L"ToolsIndicators"})
    for (const wchar_t* zone : {L"Red", L"Yellow", L"Green", L"Gray"})
      for (const wchar_t* colour : {L"Color1", L"Color2", L"Color3", L"Color4", L"Border"})
        keys.emplace_back(section, std::wstring(zone) + colour);
  // The list holds 7 common keys and 3 * 4 * 5 = 60 zone keys such as RedColor1. The trace names
  // the key because a missing one ends the test here.
  for (const auto& [section, key] : keys) {
    SCOPED_TRACE(std::string(section.begin(), section.end()) + " " + std::string(key.begin(), key.end()));
    const common::IniNode* node = common::IniFile::FindSection(*root, section);
    ASSERT_NE(node, nullptr);
    const std::wstring* value = common::IniFile::GetValue(*node, key);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(common::SplitFields(*value).size(), 3u) << std::string(value->begin(), value->end());
  }
  const common::IniNode* section = common::IniFile::FindSection(*root, L"Common");
  ASSERT_NE(section, nullptr);
  const std::wstring* name = common::IniFile::GetValue(*section, L"Name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(*name, L"Default");
}

TEST(DefaultScheme, TextReadsOnItsBackgroundsAndTheZonesDiffer) {
  common::ColorScheme scheme;
  ASSERT_NO_THROW(scheme.Load(kScheme));
  EXPECT_GE(Contrast(scheme.menuText, scheme.menuBackground), 7.0);
  EXPECT_GE(Contrast(scheme.menuText, scheme.taskBackground), 7.0);
  EXPECT_GE(Contrast(scheme.menuSelectText, scheme.menuSelectBackground), 4.5);
  EXPECT_GE(Contrast(scheme.toolbarArrow, scheme.menuBackground), 3.0);
  for (const common::GradientSet* set : {&scheme.battery, &scheme.memory, &scheme.toolsIndicators}) {
    // The size must hold before the loops index the set. The inner loop starts at a + 1, so each
    // pair is compared once.
    ASSERT_EQ(set->size(), 4u);
    for (int a = 0; a < common::kZoneCount; ++a)
      for (int b = a + 1; b < common::kZoneCount; ++b)
        EXPECT_NE((*set)[a]->Color1, (*set)[b]->Color1) << "zones " << a << " and " << b;
  }
}

TEST(DefaultScheme, SavingItUnchangedWritesTheSameBytes) {
  common::ColorScheme scheme;
  ASSERT_NO_THROW(scheme.Load(kScheme));
  auto root = common::MakeRoot();
  scheme.Save(*root);
  // Binary mode keeps CR LF pairs as they are on disk; text mode would turn them into LF and break
  // the byte comparison.
  std::ifstream file(kScheme, std::ios::binary);
  std::string installed((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(common::IniFile::Serialize(*root), installed);
}

}  // namespace
