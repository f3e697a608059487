// Both gauges in the device shell's taskbar: placed at the rectangles the
// settings give for the screen in use, joined without a seam in the bar
// background, passing a tap to what lies beneath them, and as a person sees
// them (screenshots).
#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

#include "bar/items/BatteryIndicator.h"
#include "bar/items/MemoryIndicator.h"
#include "indicators/GaugeTesting.h"
#include "platform/WindowSubclass.h"

namespace gauges {
namespace {

using namespace std::chrono_literals;
using testing_device::WaitUntil;

struct Stylus {
  UINT message;
  POINT at;
};

POINT PointOf(LPARAM lParam) { return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }

bool IsStylus(UINT message) { return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP; }

// The stylus messages that reach the system taskbar, seen through the
// device shell's relay on their way to the taskbar's own handling.
class TaskbarStylus {
 public:
  explicit TaskbarStylus(HWND taskbar) : taskbar_(taskbar) {
    self_ = this;
    previous_ = platform::SetWindowProcedure(taskbar, Procedure);
  }
  ~TaskbarStylus() {
    if (previous_) platform::SetWindowProcedure(taskbar_, previous_);
    self_ = nullptr;
  }
  bool ok() const { return previous_ != nullptr; }
  std::vector<Stylus> got;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsStylus(message)) self_->got.push_back({message, PointOf(lParam)});
    return CallWindowProcW(self_->previous_, window, message, wParam, lParam);
  }
  static inline TaskbarStylus* self_ = nullptr;
  HWND taskbar_;
  WNDPROC previous_ = nullptr;
};

// Another item of the bar, lying beneath a gauge; it records the stylus.
class ItemBeneath : public orlo::BarItem {
 public:
  void DrawContent(HDC, const RECT&) override {}
  void Tap(HWND, int x, int y) override { got.push_back({WM_LBUTTONDOWN, {x, y}}); }
  void StylusUp(HWND, WPARAM, LPARAM lParam) override { got.push_back({WM_LBUTTONUP, PointOf(lParam)}); }
  std::vector<Stylus> got;
};

HWND OpenMenu() {
  HWND menu = FindWindowW(L"#32768", nullptr);
  return menu && IsWindowVisible(menu) ? menu : nullptr;
}

class GaugesOnTheBar : public GaugeTest {
 protected:
  std::unique_ptr<orlo::BatteryIndicator> Battery(const RECT& rect, uint32_t options) {
    settings->barOptions->battery.options = options;
    auto gauge = std::make_unique<orlo::BatteryIndicator>(*settings, skin);
    EXPECT_TRUE(gauge->Create(GetModuleHandleW(nullptr), true, rect));
    return gauge;
  }
  std::unique_ptr<orlo::MemoryIndicator> Memory(const RECT& rect, uint32_t options,
                                                orlo::MemoryReader reader = orlo::ReadPlatformMemory) {
    settings->barOptions->memory.options = options;
    auto gauge = std::make_unique<orlo::MemoryIndicator>(*settings, skin, std::move(reader));
    EXPECT_TRUE(gauge->Create(GetModuleHandleW(nullptr), true, rect));
    return gauge;
  }
  // Taps the middle of a gauge through the device's stylus; returns the
  // point in the taskbar's client coordinates.
  POINT TapMiddleOf(const orlo::BarItem& gauge) {
    const RECT& r = gauge.rect();
    POINT point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    POINT screen = point;
    ClientToScreen(device->taskbar(), &screen);
    EXPECT_EQ(WindowFromPoint(screen), gauge.window()) << "the stylus lands on the gauge";
    Devctl(L"tap " + std::to_wstring(screen.x) + L" " + std::to_wstring(screen.y));
    return point;
  }
  // The original look of the default scheme, for pictures a person sees.
  void UseDefaultColours() { skin->LoadTheme(L"default.csm"); }
  static RECT Placed(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
};

TEST_F(GaugesOnTheBar, ATapOnAGaugeReachesTheSystemTaskbarBeneath) {
  TaskbarStylus taskbar(device->taskbar());
  ASSERT_TRUE(taskbar.ok()) << "the taskbar's relay refused";
  auto gauge = Battery(GaugeRect(bar.bottom + 4), 0x17);  // over the taskbar's title area
  const POINT point = TapMiddleOf(*gauge);
  ASSERT_TRUE(WaitUntil([&] { return taskbar.got.size() >= 2; }, 5s)) << "the tap never reached the taskbar";
  ASSERT_EQ(taskbar.got.size(), 2u);
  EXPECT_EQ(taskbar.got[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(taskbar.got[1].message, static_cast<UINT>(WM_LBUTTONUP));
  for (const Stylus& s : taskbar.got) {
    EXPECT_EQ(s.at.x, point.x);
    EXPECT_EQ(s.at.y, point.y);
  }
  // The taskbar took it as a tap on its title: the platform's start menu.
  HWND menu = nullptr;
  EXPECT_TRUE(WaitUntil([&] { return (menu = OpenMenu()) != nullptr; }, 5s)) << "the start menu did not open";
  if (menu) {
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    WaitUntil([] { return OpenMenu() == nullptr; }, 3s);
  }
}

TEST_F(GaugesOnTheBar, ATapOnAGaugeReachesAnotherItemBeneathItInstead) {
  TaskbarStylus taskbar(device->taskbar());
  ASSERT_TRUE(taskbar.ok());
  const RECT rect = GaugeRect(bar.bottom + 4);
  const RECT under{rect.left - 4, 0, rect.right + 4, bar.bottom};
  ItemBeneath sibling;
  sibling.AttachSkin(skin);
  ASSERT_TRUE(sibling.Create(GetModuleHandleW(nullptr), true, under));
  auto gauge = Memory(rect, 0x17);  // made later, it lies over the item
  const POINT point = TapMiddleOf(*gauge);
  ASSERT_TRUE(WaitUntil([&] { return sibling.got.size() >= 2; }, 5s)) << "the item beneath got no tap";
  EXPECT_EQ(sibling.got[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(sibling.got[1].message, static_cast<UINT>(WM_LBUTTONUP));
  // In the item's own client coordinates.
  for (const Stylus& s : sibling.got) {
    EXPECT_EQ(s.at.x, point.x - under.left);
    EXPECT_EQ(s.at.y, point.y);
  }
  WaitUntil([] { return false; }, 300ms);
  EXPECT_TRUE(taskbar.got.empty()) << "the taskbar itself is not tapped";
}

TEST_F(GaugesOnTheBar, NeighbouringGaugesShowOneContinuousBackground) {
  // Only numbers without the text bit: each gauge shows its slice of the bar.
  const int split = bar.right / 2;
  auto battery = Battery({0, 0, split, bar.bottom}, 0x80);
  auto memory = Memory({split, 0, bar.right, bar.bottom}, 0x80);
  const Picture left = Shot(*battery), right = Shot(*memory);
  const Picture whole = PaintedBackground(*skin, bar.right, bar.bottom);
  int differing = 0;
  for (int y = 0; y < bar.bottom; ++y)
    for (int x = 0; x < bar.right; ++x)
      differing += (x < split ? left.At(x, y) : right.At(x - split, y)) != whole.At(x, y);
  EXPECT_EQ(differing, 0) << "the two gauges do not continue one bar background";
}

TEST_F(GaugesOnTheBar, TheBuiltInConfigurationPlacesBothGaugesForTheScreen) {
  settings->ApplyDefaults();
  UseDefaultColours();
  Devctl(L"battery 64 1");
  auto battery = std::make_unique<orlo::BatteryIndicator>(*settings, skin);
  auto memory = std::make_unique<orlo::MemoryIndicator>(*settings, skin);
  ASSERT_TRUE(battery->Create(GetModuleHandleW(nullptr), true, settings->barOptions->battery.rect));
  ASSERT_TRUE(memory->Create(GetModuleHandleW(nullptr), true, settings->barOptions->memory.rect));
  const RECT b = Placed(battery->window()), m = Placed(memory->window());
  EXPECT_TRUE(EqualRect(&b, &settings->barOptions->battery.rect));
  EXPECT_TRUE(EqualRect(&m, &settings->barOptions->memory.rect));
  // The battery strip spans the bar on every screen; the memory strip keeps
  // its width and its distance from the right edge.
  const int k = bar.bottom < 27 ? 1 : 2;
  EXPECT_EQ(b.left, 0);
  EXPECT_EQ(b.right, bar.right);
  EXPECT_EQ(m.right - m.left, 59 * k);
  EXPECT_EQ(bar.right - m.right, 25 * k);
  const Picture shot = Shot(*battery);
  EXPECT_EQ(shot.width, bar.right);
  Shot(*memory);
  EXPECT_TRUE(testing_device::SaveScreenshot("gauges-default"));
}

TEST_F(GaugesOnTheBar, Screenshot) {
  UseDefaultColours();
  Devctl(L"battery 64 1");
  const int h = bar.bottom, clock = bar.right - 3 * h, width = h * 5 / 2;
  settings->barOptions->battery.gridPercent = 10;
  // The host's gigabytes do not fit the gauge; a device has a few dozen
  // megabytes.
  const auto deviceMemory = [] { return orlo::MemoryReading{64ull << 20, 23ull << 20}; };
  auto battery = Battery({clock - 2 * width - 6, 3, clock - width - 6, h - 3}, 0x0D);  // all zones, text, grid
  auto memory = Memory({clock - width - 3, 3, clock - 3, h - 3}, 0x05, deviceMemory);  // all zones, text
  Shot(*battery);
  Shot(*memory);
  EXPECT_TRUE(testing_device::SaveScreenshot("gauges"));
}

}  // namespace
}  // namespace gauges
