// The load error orlo shows at its start, for a language file or a colour
// scheme that is missing, fits the device's screen: the box lies inside the
// screen and its text control holds the whole text, wrapped (a word longer
// than a line broken), as the device's own boxes show it.
#include <gtest/gtest.h>

#include <string>

#include "bar/BarDiagnostics.h"
#include "common/BarMessages.h"
#include "platform/Handles.h"
#include "platform/MessageBox.h"
#include "support/DeviceHarness.h"
#include "support/OrloSettings.h"

namespace {

using namespace std::chrono_literals;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;

HWND BoxOf(const DeviceProcess& process) {
  for (HWND w : testing_device::TopLevelWindowsOf(process.id()))
    if (testing_device::ClassOf(w) == L"#32770" && IsWindowVisible(w)) return w;
  return nullptr;
}

std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The room the text needs in the control's width, in the boxes' font (8 pt
// Tahoma; the font handle of another process cannot be used here), drawn as
// a static control of this kind draws it.
SIZE NeededRoom(HWND control, const std::wstring& text) {
  RECT client{};
  GetClientRect(control, &client);
  platform::WindowDc dc(control);
  platform::UniqueFont boxFont(CreateFontW(-MulDiv(8, GetDeviceCaps(dc.get(), LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL,
                                           FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
  platform::SelectScope font(dc.get(), boxFont.get());
  RECT need{0, 0, client.right, 0};
  DrawTextW(dc.get(), text.c_str(), -1, &need, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
  return {need.right, need.bottom};
}

struct Case {
  const char* name;
  const wchar_t* language;
  const wchar_t* theme;
  std::wstring expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ErrorBox : public ::testing::TestWithParam<Case> {};

TEST_P(ErrorBox, FitsTheScreenWithItsWholeText) {
  const Case& c = GetParam();
  ASSERT_TRUE(testing_device::SaveBuiltInSettings([&](common::Settings& s) {
    if (c.language) s.SetLanguage(c.language);
    if (c.theme) s.barOptions->Theme = c.theme;
  }));
  BootedDevice device;
  ASSERT_TRUE(device.ok());
  DeviceProcess orlo = DeviceProcess::Start(testing_device::kOrloProgram);
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (box = BoxOf(orlo)) != nullptr; }, 15s)) << testing_device::DescribeWindows();
  testing_device::Settle(box);

  const testing_device::Profile profile = testing_device::CurrentProfile();
  const RECT screen{0, 0, profile.width, profile.height};
  RECT window{};
  GetWindowRect(box, &window);
  EXPECT_TRUE(Inside(window, screen)) << "the box lies at " << Describe(window);

  HWND text = GetDlgItem(box, platform::kMessageBoxTextId);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(testing_device::WindowText(text), c.expected);
  RECT control{};
  GetWindowRect(text, &control);
  RECT client{};
  GetClientRect(box, &client);
  MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&client), 2);
  EXPECT_TRUE(Inside(control, client)) << "the text at " << Describe(control) << " in " << Describe(client);
  const SIZE need = NeededRoom(text, c.expected);
  EXPECT_LE(need.cx, control.right - control.left);
  EXPECT_LE(need.cy, control.bottom - control.top) << "the text is cut at the bottom";

  testing_device::SaveScreenshot(std::string("error-box-") + c.name);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(orlo.WaitForExit());
  EXPECT_EQ(bar_diagnostics::HowItEnded(orlo.handle()), "exit code 0");
  DeleteFileW(testing_device::kOrloSettingsFile);
}

const wchar_t kLongScheme[] = L"a-colour-scheme-whose-name-is-much-longer-than-a-line.csm";

INSTANTIATE_TEST_SUITE_P(
    MissingFiles, ErrorBox,
    ::testing::Values(Case{"language", L"klingon.lang.txt", nullptr,
                           L"Invalid file: C:\\Program Files\\ZovoDad\\klingon.lang.txt"},
                      Case{"scheme", nullptr, kLongScheme,
                           std::wstring(L"Invalid file: C:\\Program Files\\ZovoDad\\settings\\") + kLongScheme}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
