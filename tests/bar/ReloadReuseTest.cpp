// What a reload of the settings builds again from files it has read before:
// a skin image replaced under the same name shows its new picture after the
// reload, one left as it was shows as before, and the tasks' icons come
// back to the same objects over many reloads, also after the icon size
// changed and changed back.
#include <gtest/gtest.h>

#include <vector>

#include "appearance/Fixtures.h"
#include "bar/BarDiagnostics.h"
#include "common/BarMessages.h"
#include "common/OptionBits.h"
#include "common/WindowNames.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "platform/Handles.h"
#include "platform/PostMessageAnywhere.h"
#include "support/DeviceHarness.h"
#include "support/OrloSettings.h"

namespace {

using namespace std::chrono_literals;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::kOrloProgram;
using testing_device::kOrloSettingsFile;
using testing_device::WaitUntil;

constexpr wchar_t kProgramFolder[] = L"C:\\Program Files\\ZovoDad\\";
constexpr wchar_t kProbeImage[] = L"reload_probe.png";
constexpr uint32_t kDefaultOptions = 0xE37DF762u;
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

// How many pixels of the screen rectangle are exactly the colour.
int PixelsOfColour(const RECT& screenRect, COLORREF colour) {
  const int width = screenRect.right - screenRect.left, height = screenRect.bottom - screenRect.top;
  if (width <= 0 || height <= 0) return 0;
  platform::WindowDc screen(nullptr);
  platform::UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
  void* bits = nullptr;
  platform::UniqueBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) return 0;
  platform::SelectScope select(dc.get(), bitmap.get());
  BitBlt(dc.get(), 0, 0, width, height, screen.get(), screenRect.left, screenRect.top, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const DWORD*>(bits);
  const DWORD wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
  int count = 0;
  for (int i = 0; i < width * height; ++i) count += (pixels[i] & 0xFFFFFF) == wanted;
  return count;
}

class ReloadReuse : public ::testing::Test {
 protected:
  void SetUp() override {
    common::SetProgramFolder(kProgramFolder);
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok());
  }
  void TearDown() override {
    if (orlo.running()) {
      PostMessageW(bar, WM_CLOSE, 0, 0);
      orlo.WaitForExit();
    }
    common::DestroySettings();
    DeleteFileW(kOrloSettingsFile);
    DeleteFileW(ProbePath().c_str());
  }

  static std::wstring ProbePath() { return std::wstring(kProgramFolder) + L"skins\\" + kProbeImage; }

  // The built-in settings with these options, and the start button showing
  // the probe image when asked.
  static void WriteSettings(uint32_t options, bool probeButton) {
    ASSERT_TRUE(testing_device::SaveBuiltInSettings([&](common::Settings& settings) {
      settings.barOptions->Options = options;
      if (probeButton) settings.barButtons.front()->imageName = kProbeImage;
    }));
  }

  void StartOrlo() {
    orlo = DeviceProcess::Start(kOrloProgram);
    ASSERT_TRUE(WaitUntil([&] { return (bar = FindWindowW(kBarWindowClass, nullptr)) != nullptr; }));
    ASSERT_TRUE(bar_diagnostics::WaitUntilQuiet(bar));
  }

  // The reload is sent: it is done when this returns.
  bool Reload() { return platform::PostMessageAnywhere(bar, WM_SETTINGCHANGE, RELOAD_SETTINGS, 0); }

  // The system taskbar on the screen, where the task panel lies.
  RECT TaskbarOnScreen() const {
    RECT rect{};
    GetWindowRect(device->taskbar(), &rect);
    return rect;
  }

  // Seen on the taskbar: the whole probe picture in `shown`, none of
  // `gone`, and still so a moment later.
  bool Shows(COLORREF shown, COLORREF gone, int pixels) const {
    auto seen = [&] {
      const RECT taskbar = TaskbarOnScreen();
      return PixelsOfColour(taskbar, shown) >= pixels && PixelsOfColour(taskbar, gone) == 0;
    };
    if (!WaitUntil(seen, 5s)) return false;
    WaitUntil([] { return false; }, 300ms);
    return seen();
  }

  std::unique_ptr<BootedDevice> device;
  DeviceProcess orlo;
  HWND bar = nullptr;
};

TEST_F(ReloadReuse, ASkinImageReplacedUnderTheSameNameIsShownAfterTheReload) {
  appearance_test::ComScope com;
  constexpr int kSide = 12;
  ASSERT_TRUE(appearance_test::WritePng(ProbePath(), kSide, kSide, appearance_test::Solid(kSide, kSide, 0xFFFF0000)));
  WriteSettings(kDefaultOptions, true);
  StartOrlo();
  ASSERT_TRUE(Shows(kRed, kBlue, kSide * kSide)) << "the start button's probe picture at start";

  // Each step changes the file or leaves it, then reloads.
  const struct {
    const char* what;
    bool rewrite;
    uint32_t argb;
    int side;
    COLORREF shown, gone;
  } steps[] = {
      {"replaced by a picture of the same size", true, 0xFF0000FF, kSide, kBlue, kRed},
      {"left as it was", false, 0, kSide, kBlue, kRed},
      {"left as it was, once more", false, 0, kSide, kBlue, kRed},
      {"replaced by a smaller picture", true, 0xFFFF0000, kSide - 2, kRed, kBlue},
  };
  int side = kSide;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.rewrite) {
      ASSERT_TRUE(appearance_test::WritePng(ProbePath(), step.side, step.side,
                                            appearance_test::Solid(step.side, step.side, step.argb)));
      side = step.side;
    }
    ASSERT_TRUE(Reload());
    EXPECT_TRUE(Shows(step.shown, step.gone, side * side)) << testing_device::DescribeWindows();
  }
  EXPECT_TRUE(testing_device::SaveScreenshot("reload-probe-image"));
}

TEST_F(ReloadReuse, TaskIconsComeBackToTheSameObjectsOverManyReloads) {
  DeviceProcess notes = device->StartSample(L"notes");
  ASSERT_TRUE(notes.WaitForWindow());
  WriteSettings(kDefaultOptions, false);
  StartOrlo();
  ASSERT_TRUE(bar_diagnostics::SettleForCounting(bar));
  const bar_diagnostics::ObjectCounts before = bar_diagnostics::CountObjects(bar);
  ASSERT_TRUE(before.answered);
  ASSERT_GT(before.held[static_cast<int>(platform::ObjectKind::kIcon)], 0) << bar_diagnostics::Describe(before);

  for (int i = 0; i < 20; ++i) ASSERT_TRUE(Reload()) << "reload " << i;
  EXPECT_EQ(bar_diagnostics::DifferencesOnceSettled(bar, before), "") << "after 20 reloads";

  // The icon size changes and changes back: the other size is fetched, and
  // what the first size held comes back.
  WriteSettings(kDefaultOptions & ~kOptionBigMenuIcons, false);
  ASSERT_TRUE(Reload());
  ASSERT_TRUE(bar_diagnostics::WaitUntilQuiet(bar));
  WriteSettings(kDefaultOptions, false);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(Reload());
  EXPECT_EQ(bar_diagnostics::DifferencesOnceSettled(bar, before), "") << "after the icon size changed and back";
  EXPECT_TRUE(orlo.running());
}

}  // namespace
