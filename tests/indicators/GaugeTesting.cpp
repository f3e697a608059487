// Tests of the battery and memory gauges: the fixture and the readers of
// what the screen shows (see GaugeTesting.h).
#include "indicators/GaugeTesting.h"

#include "bar/popup/PopupHost.h"
#include "common/appearance/ColorScheme.h"
#include "common/lang/LangTable.h"
#include "common/settings/ProgramFolder.h"
#include "common/appearance/ZoneGradient.h"
#include "platform/Handles.h"
#include "state/Devctl.h"

namespace gauges {

namespace {

// A 32-bit top-down bitmap whose pixels can be read.
struct Canvas {
  Canvas(HDC like, int width, int height) : width(width), height(height), dc(CreateCompatibleDC(like)) {
    BITMAPINFO info{};
    // The negative height makes row 0 the top row, and 32-bit rows need no padding, so At can
    // index the bits as y * width + x.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    bitmap.reset(CreateDIBSection(like, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    old = SelectObject(dc.get(), bitmap.get());
  }
  // The bitmap is declared after the DC and is destroyed before it. GDI does not delete a bitmap
  // that is still selected, so the old one goes back in first.
  ~Canvas() { SelectObject(dc.get(), old); }
  COLORREF At(int x, int y) const {
    const DWORD pixel = static_cast<const DWORD*>(bits)[static_cast<size_t>(y) * width + x];
    // A 32-bit DIB pixel holds red in the high colour byte, a COLORREF in the low one. kRed is
    // 0x00DC0000 in the bitmap and leaves here as 0x000000DC.
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
  }

  int width, height;
  platform::UniqueMemoryDc dc;
  platform::UniqueBitmap bitmap;
  void* bits = nullptr;
  HGDIOBJ old = nullptr;
};

// Four equal colours make each gradient flat, so a pixel can be matched to its zone by exact
// comparison. The arrays follow the order of the set: red, yellow, green, empty.
void PaintFlat(common::GradientSet& set) {
  const COLORREF fills[] = {kRed, kYellow, kGreen, kEmpty};
  const COLORREF borders[] = {kRedBorder, kYellowBorder, kGreenBorder, kEmptyBorder};
  for (int zone = 0; zone < common::kZoneCount; ++zone) {
    common::ZoneGradient& g = *set[zone];
    g.Color1 = g.Color2 = g.Color3 = g.Color4 = fills[zone];
    g.Border = borders[zone];
    g.Reset();
  }
}

// A window procedure gets no object pointer, so it finds its tap here. That allows one MessageTap
// at a time.
MessageTap* g_tap = nullptr;

}  // namespace

// Copies from the screen and not from the window's own DC, so whatever covers the window is in the
// picture too.
Picture Capture(HWND window) {
  RECT placed{};
  GetWindowRect(window, &placed);
  Picture picture;
  picture.width = placed.right - placed.left;
  picture.height = placed.bottom - placed.top;
  platform::WindowDc screen(nullptr);
  Canvas canvas(screen.get(), picture.width, picture.height);
  BitBlt(canvas.dc.get(), 0, 0, picture.width, picture.height, screen.get(), placed.left, placed.top, SRCCOPY);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(canvas.At(x, y));
  return picture;
}

Picture PaintedBackground(common::Skin& skin, int width, int height) {
  platform::WindowDc screen(nullptr);
  Canvas canvas(screen.get(), width, height);
  skin.PaintBackground(canvas.dc.get(), RECT{0, 0, width, height});
  // GDI may batch drawing calls. The flush makes them land before the bitmap's memory is read
  // directly.
  GdiFlush();
  Picture picture{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.pixels.push_back(canvas.At(x, y));
  return picture;
}

// Only exact colours count: a pixel of text, or one blended with it, becomes a dot. Tests
// therefore read the bottom row when they measure the bar.
std::string ZoneRow(const Picture& picture, int y) {
  std::string row;
  for (int x = 0; x < picture.width; ++x) {
    const COLORREF c = picture.At(x, y);
    if (c == kRed) row += 'R';
    else if (c == kYellow) row += 'Y';
    else if (c == kGreen) row += 'G';
    else if (c == kEmpty) row += 'E';
    else if (c == kRedBorder || c == kYellowBorder || c == kGreenBorder || c == kEmptyBorder) row += '|';
    else row += '.';
  }
  return row;
}

// Spans are half-open and clipped to the row, and a later span overwrites an earlier one. Width 5
// with G from -2 to 3 gives "GGG..".
std::string Row(int width, const std::vector<Span>& spans) {
  std::string row(static_cast<size_t>(width), '.');
  for (const Span& s : spans)
    for (int x = std::max(s.from, 0); x < std::min(s.to, width); ++x) row[x] = s.zone;
  return row;
}

std::vector<bool> MaskOf(const Picture& picture, COLORREF color) {
  std::vector<bool> mask;
  for (COLORREF c : picture.pixels) mask.push_back(c == color);
  return mask;
}

std::vector<bool> TextMask(const std::wstring& text, int width, int height) {
  platform::WindowDc screen(nullptr);
  Canvas canvas(screen.get(), width, height);
  RECT box{0, 0, width, height};
  FillRect(canvas.dc.get(), &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  LOGFONTW face{};
  GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(face), &face);
  // A negative height asks for the character height without internal leading. The cast drops the
  // fraction: a box 22 high gives 20.9, so the font height is -20.
  face.lfHeight = -static_cast<int>(height - height * 0.05);
  face.lfWidth = 0;
  platform::UniqueFont font(CreateFontIndirectW(&face));
  platform::SelectScope selected(canvas.dc.get(), font.get());
  SetBkMode(canvas.dc.get(), TRANSPARENT);
  SetTextColor(canvas.dc.get(), RGB(0, 0, 0));
  DrawTextW(canvas.dc.get(), text.c_str(), -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  GdiFlush();
  std::vector<bool> mask;
  // Only pure black is kept, so smoothed edge pixels drop out here just as they do in MaskOf with
  // black, and the two masks can be compared for equality.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) mask.push_back(canvas.At(x, y) == RGB(0, 0, 0));
  return mask;
}

int CountOf(const std::vector<bool>& mask) {
  int n = 0;
  for (bool b : mask) n += b;
  return n;
}

// A failed ASSERT returns from this function only. The test is marked as failed, but its next
// statements still run.
void Devctl(const std::wstring& arguments) {
  auto result = testing_device::RunDevctl(arguments);
  ASSERT_EQ(result.exitCode, 0u) << "devctl failed: " << result.err;
}

// g_tap is set before the procedure is swapped, because Procedure uses it from the first message
// on.
MessageTap::MessageTap(HWND window) : window_(window) {
  g_tap = this;
  previous_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MessageTap::Procedure)));
}

// The window must still exist here, so a tap has to be declared after the gauge it watches. The
// old procedure returns before g_tap is cleared.
MessageTap::~MessageTap() {
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
  g_tap = nullptr;
}

int MessageTap::Count(UINT message) const {
  int n = 0;
  for (UINT m : received_) n += m == message;
  return n;
}

LRESULT CALLBACK MessageTap::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  g_tap->received_.push_back(message);
  return CallWindowProcW(g_tap->previous_, window, message, wParam, lParam);
}

// The order matters: the taskbar is measured once the device has booted, and the flat colours go
// into the scheme after the theme is loaded, before the backgrounds are built. A failed ASSERT
// leaves early, and TearDown still runs.
void GaugeTest::SetUp() {
  common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
  common::GetLangTable().instance = GetModuleHandleW(nullptr);
  device = std::make_unique<testing_device::BootedDevice>();
  ASSERT_TRUE(device->ok()) << "the device shell did not boot";
  GetClientRect(device->taskbar(), &bar);
  skin = &common::GetSkin();
  skin->LoadTheme(L"default.csm");
  ASSERT_NE(skin->Scheme(), nullptr);
  PaintFlat(skin->Scheme()->battery);
  PaintFlat(skin->Scheme()->memory);
  skin->ResetBackgrounds();
  skin->BuildBackgrounds();
  settings = std::make_unique<common::Settings>();
}

// Gauges are locals of the test body, so they are gone before the settings and the skin they were
// made from. The device is a member and outlives this call.
void GaugeTest::TearDown() {
  orlo::DestroyPopupHost();
  settings.reset();
  common::DestroySkin();
}

Picture GaugeTest::Shot(const orlo::BarItem& item, std::chrono::milliseconds settle) {
  // The condition is never true, so this waits for the full settle time.
  testing_device::WaitUntil([] { return false; }, settle);
  // UpdateWindow sends WM_PAINT at once if an area is due and does nothing otherwise, so an idle
  // gauge gets no extra paint from it.
  UpdateWindow(item.window());
  testing_device::Settle(device->taskbar());
  GdiFlush();
  return Capture(item.window());
}

// A taskbar 26 high with left at 8 gives {8, 2, 112, 24}, a gauge 104 wide and 22 high.
RECT GaugeTest::GaugeRect(int left) const { return {left, 2, left + bar.bottom * 4, bar.bottom - 2}; }

}  // namespace gauges
