// The Skin on older systems: the test runs itself again as a program that
// Wine presents as Windows 2000 (5.0), XP (5.1), Server 2003 (5.2) and NT 4
// (4.0), and checks there the system generation, the theme colour rules of
// each version (colour table entries, the override values "34" and "8", the
// darkening by 25 or 60) and, in generation 5, the bar background with its
// split gradient and bottom band.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "common/settings/ProgramFolder.h"
#include "common/appearance/Skin.h"
#include "platform/DeviceState.h"
#include "platform/Handles.h"
#include "platform/Registry.h"
#include "support/DeviceHarness.h"

namespace {

using namespace appearance_test;

constexpr char kCaseVariable[] = "ORLO_SYSTEM_CASE";
constexpr wchar_t kAppDefaults[] = L"Software\\Wine\\AppDefaults\\";

struct SystemCase {
  const char* wineVersion;
  DWORD major, minor;
  int generation;
  // Theme colours 0, 1 and 2 with the registry of WriteTheme().
  int color0, color1, color2;
};

// Table 5 = 0x505050, 7 = 0x070707, 12 = 0x808080, 47 = 0x90A0B0; value
// "34" = 0x343434, "8" = 0x080808; the Today skin's command bar colour 0
// and base hue 100, so systems from 5.0 on darken colours 0 and 1.
constexpr SystemCase kCases[] = {
    {"win2k", 5, 0, 5, 0x676767, 0x373737, 0xFFFFFF},
    {"winxp", 5, 1, 5, 0x676767, 0x373737, 0xFFFFFF},
    {"win2003", 5, 2, 6, 0x444444, 0x000000, 0x070707},
    {"nt40", 4, 0, 4, 0x808080, 0x080808, 0xFFFFFF},
};

const SystemCase* CaseNamed(const std::string& name) {
  for (const SystemCase& c : kCases)
    if (name == c.wineVersion) return &c;
  return nullptr;
}

std::wstring ProgramName() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring full(path);
  return full.substr(full.rfind(L'\\') + 1);
}

const std::wstring kFlatKey = std::wstring(platform::state::kToday) + L"\\Plain";

void WriteTheme(bool commandBarZero) {
  std::vector<DWORD> table(48, 0);
  table[5] = 0x505050;
  table[7] = 0x070707;
  table[12] = 0x808080;
  table[47] = 0x90A0B0;
  platform::UniqueKey key;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, platform::state::kColor, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            key.put(), nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(key.get(), platform::state::kShColor, 0, REG_BINARY, reinterpret_cast<const BYTE*>(table.data()),
                 static_cast<DWORD>(table.size() * sizeof(DWORD)));
  platform::RegWriteDword(HKEY_LOCAL_MACHINE, platform::state::kColor, L"34", 0x343434);
  platform::RegWriteDword(HKEY_LOCAL_MACHINE, platform::state::kColor, L"8", 0x080808);
  platform::RegWriteDword(HKEY_LOCAL_MACHINE, platform::state::kColor, L"BaseHue", 100);
  platform::RegWriteString(HKEY_CURRENT_USER, platform::state::kToday, platform::state::kTodaySkin, L"Plain");
  RegDeleteTreeW(HKEY_CURRENT_USER, kFlatKey.c_str());
  if (commandBarZero) platform::RegWriteDword(HKEY_CURRENT_USER, kFlatKey.c_str(), L"Color_CommandBar", 0);
}

// ---- run in the child, as the older system ----

TEST(DISABLED_OnThisSystem, GenerationColoursAndBar) {
  const char* name = std::getenv(kCaseVariable);
  ASSERT_NE(name, nullptr);
  const SystemCase* expected = CaseNamed(name);
  ASSERT_NE(expected, nullptr) << name;
  OSVERSIONINFOW version{sizeof(version)};
  GetVersionExW(&version);
  ASSERT_EQ(version.dwMajorVersion, expected->major);
  ASSERT_EQ(version.dwMinorVersion, expected->minor);

  ComScope com;
  TempFolder folder;  // a program folder without a mask
  common::SetProgramFolder(folder.path());
  common::Skin skin;
  EXPECT_EQ(skin.SystemGeneration(), expected->generation);
  WriteTheme(true);
  skin.ResetBackgrounds();
  EXPECT_EQ(skin.ThemeColor(0), expected->color0) << std::hex << skin.ThemeColor(0);
  EXPECT_EQ(skin.ThemeColor(1), expected->color1) << std::hex << skin.ThemeColor(1);
  EXPECT_EQ(skin.ThemeColor(2), expected->color2) << std::hex << skin.ThemeColor(2);
  if (expected->generation != 5) return;

  // Generation 5, undarkened: A = 0x505050 (colour 1), B = 0x808080, band
  // colour white. The split lies 13 pixels right of the middle, the first
  // gradient starts at x = 0, the band is 2 (or 4) pixels high; no lines.
  WriteTheme(false);
  skin.ResetBackgrounds();
  const COLORREF a = 0x505050, b = 0x808080, band = 0xFFFFFF;
  const int bandHeight = GetSystemMetrics(SM_CXICON) > 32 ? 4 : 2;
  Canvas canvas(260, 26, RGB(255, 0, 255));
  skin.PaintBackground(canvas.dc(), RECT{10, 0, 250, 26});
  const int split = 10 + 120 + 13;
  EXPECT_TRUE(Near(canvas.Pixel(0, 5), a, 2)) << Hex(canvas.Pixel(0, 5));
  EXPECT_TRUE(Near(canvas.Pixel(split - 1, 5), b, 2)) << Hex(canvas.Pixel(split - 1, 5));
  EXPECT_TRUE(Near(canvas.Pixel(split, 5), b, 2)) << Hex(canvas.Pixel(split, 5));
  EXPECT_TRUE(Near(canvas.Pixel(249, 5), a, 2)) << Hex(canvas.Pixel(249, 5));
  EXPECT_EQ(canvas.Pixel(250, 5), RGB(255, 0, 255));
  const int bandRow = 25;
  EXPECT_TRUE(Near(canvas.Pixel(10, bandRow), a, 2)) << Hex(canvas.Pixel(10, bandRow));
  EXPECT_TRUE(Near(canvas.Pixel(split - 1, bandRow), band, 4)) << Hex(canvas.Pixel(split - 1, bandRow));
  EXPECT_TRUE(Near(canvas.Pixel(split, bandRow), band, 2)) << Hex(canvas.Pixel(split, bandRow));
  EXPECT_TRUE(Near(canvas.Pixel(249, bandRow), a, 4)) << Hex(canvas.Pixel(249, bandRow));
  EXPECT_TRUE(Near(canvas.Pixel(split, 26 - bandHeight - 1), b, 2)) << "above the band";

  // The Today skin's flat title colour: the gradient is one colour, the
  // band still fades to white in the middle.
  platform::RegWriteDword(HKEY_CURRENT_USER, kFlatKey.c_str(), L"Color_TitleFlatCenter", 0x204060);
  skin.ResetBackgrounds();
  canvas.Fill(RGB(255, 0, 255));
  skin.PaintBackground(canvas.dc(), RECT{10, 0, 250, 26});
  for (int x : {0, 60, split, 249}) EXPECT_EQ(canvas.Pixel(x, 5), 0x204060u) << x;
  EXPECT_TRUE(Near(canvas.Pixel(split, bandRow), band, 2));
  EXPECT_EQ(canvas.Pixel(10, bandRow), 0x204060u);
  common::SetProgramFolder(L"");
}

// ---- run in the test itself ----

class SystemVersions : public ::testing::TestWithParam<SystemCase> {};

TEST_P(SystemVersions, TheSkinFollowsTheSystemVersion) {
  const SystemCase& c = GetParam();
  const std::wstring appKey = kAppDefaults + ProgramName();
  const std::wstring version(c.wineVersion, c.wineVersion + strlen(c.wineVersion));
  ASSERT_TRUE(platform::RegWriteString(HKEY_CURRENT_USER, appKey.c_str(), L"Version", version));
  SetEnvironmentVariableA(kCaseVariable, c.wineVersion);
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(self) +
                         L"\" --gtest_also_run_disabled_tests --gtest_filter=DISABLED_OnThisSystem.* --gtest_color=no";
  STARTUPINFOW startup{sizeof(startup)};
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(testing_device::StartDeviceProgram(nullptr, command, false, 0, startup, process));
  platform::UniqueHandle child(process.hProcess), thread(process.hThread);
  ASSERT_EQ(WaitForSingleObject(child.get(), 60000), WAIT_OBJECT_0);
  DWORD code = 1;
  GetExitCodeProcess(child.get(), &code);
  RegDeleteTreeW(HKEY_CURRENT_USER, appKey.c_str());
  EXPECT_EQ(code, 0u) << "the checks as " << c.wineVersion << " failed (their output is above)";
}

INSTANTIATE_TEST_SUITE_P(Wine, SystemVersions, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SystemCase>& info) { return std::string(info.param.wineVersion); });

}  // namespace
