// Tests of the battery and memory gauges on a booted device: the fixture
// that boots the device shell and gives the gauges a skin whose zone
// colours are flat and distinct, the device's battery set through its
// remote control, and the gauges' painting read back from the screen.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bar/items/BarItem.h"
#include "common/settings/Settings.h"
#include "common/appearance/Skin.h"
#include "support/DeviceHarness.h"

namespace gauges {

// The zone colours the fixture gives both gauges: every zone one flat
// colour with a border colour of its own (grid lines show as the border).
inline constexpr COLORREF kRed = RGB(220, 0, 0);
inline constexpr COLORREF kYellow = RGB(230, 230, 0);
inline constexpr COLORREF kGreen = RGB(0, 200, 0);
inline constexpr COLORREF kEmpty = RGB(90, 90, 200);
inline constexpr COLORREF kRedBorder = RGB(120, 0, 0);
inline constexpr COLORREF kYellowBorder = RGB(120, 120, 0);
inline constexpr COLORREF kGreenBorder = RGB(0, 100, 0);
inline constexpr COLORREF kEmptyBorder = RGB(200, 200, 255);

// What a gauge showed on the screen, pixel by pixel.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;
  COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The window's area of the screen.
Picture Capture(HWND window);

// The skin's bar background as one piece, width x height.
Picture PaintedBackground(common::Skin& skin, int width, int height);

// One row of a picture as one letter per pixel: R, Y, G for the zone
// colours, E for the empty part, | for any zone's border (a grid line), .
// for anything else.
std::string ZoneRow(const Picture& picture, int y);

// Spans of zone letters, in order, making the expected row.
struct Span {
  char zone;
  int from;
  int to;
};
std::string Row(int width, const std::vector<Span>& spans);

// Pixels of exactly one colour, as a mask.
std::vector<bool> MaskOf(const Picture& picture, COLORREF color);
// The pixels that DrawTextW in black leaves of text centred in a white box
// of the given size, in the gauge's font: the system font's face at 95 % of
// the box's height.
std::vector<bool> TextMask(const std::wstring& text, int width, int height);
int CountOf(const std::vector<bool>& mask);

// Runs the device's remote control; fails the test when it fails.
void Devctl(const std::wstring& arguments);

// Messages a window of this process receives, recorded on their way to
// the window's own procedure.
class MessageTap {
 public:
  explicit MessageTap(HWND window);
  ~MessageTap();
  MessageTap(const MessageTap&) = delete;
  MessageTap& operator=(const MessageTap&) = delete;
  int Count(UINT message) const;
  void Clear() { received_.clear(); }

 private:
  static LRESULT CALLBACK Procedure(HWND, UINT, WPARAM, LPARAM);
  HWND window_;
  WNDPROC previous_;
  std::vector<UINT> received_;
};

class GaugeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Paints what is due and reads the item's window back from the screen.
  // A window new to the display may lose its first picture and get it
  // again shortly after (see platform/TaskbarItemWindow.h), so the messages
  // are pumped for settle first.
  Picture Shot(const orlo::BarItem& item, std::chrono::milliseconds settle = std::chrono::milliseconds(350));
  // A gauge rectangle in the taskbar: four times as wide as the taskbar is
  // high, two pixels in from its top and bottom.
  RECT GaugeRect(int left = 8) const;

  std::unique_ptr<testing_device::BootedDevice> device;
  RECT bar{};
  common::Skin* skin = nullptr;
  std::unique_ptr<common::Settings> settings;
};

}  // namespace gauges
