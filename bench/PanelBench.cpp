// The tabbed panel's cost per frame, on the profile's screen: a panel of the
// size of a popup under the system taskbar, its tab loaded from a panel file
// of level, lock and shortcut cells, painted into a back buffer as the popup
// paints.
//  - a full paint of a tab of 200 cells, against a BitBlt of the same
//    rectangle;
//  - paints of a tab of 20 cells and of one of 2,000 cells scrolled to the
//    middle, against each other: cells out of sight cost nothing, so the
//    two should cost about the same.
// Prints times (median of several runs) and ratios; never fails on timing.
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/BenchWindow.h"
#include "bar/panel/TabbedPanel.h"
#include "common/appearance/Skin.h"
#include "common/settings/AtomicFile.h"
#include "common/settings/ProgramFolder.h"
#include "platform/Handles.h"

namespace {

constexpr int kRuns = 9;
constexpr double kMinRunSeconds = 0.05;
constexpr int kColumns = 5;

// Median over kRuns of the time of one call, in microseconds.
double Measure(const std::function<void()>& work) { return bench::MedianMicros(work, kRuns, kMinRunSeconds); }

// A panel file of one tab of `cells` cells, five to a row: speaker, ringer
// and backlight levels, locks and a shortcut in turn.
bool WritePanelFile(int cells) {
  std::wstring text = L"\xFEFF[Menu]\r\nname=Bench\r\n";
  for (int i = 0; i < cells; ++i) {
    const std::wstring at = std::to_wstring(i % kColumns) + L"," + std::to_wstring(i / kColumns);
    switch (i % 5) {
      case 0: text += L"speaker=" + at + L",50\r\n"; break;
      case 1: text += L"phone=" + at + L",50\r\n"; break;
      case 2: text += L"backlight=" + at + L",50\r\n"; break;
      case 3: text += L"lock=" + at + L"\r\n"; break;
      default: text += L"app=" + at + L",\\windows\\notes.exe\r\n"; break;
    }
  }
  const std::string bytes(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
  return common::WriteFileAtomically(orlo::TabSetPath(orlo::kTabSetFolder, orlo::kTabSetFileName), bytes);
}

}  // namespace

int main() {
  SetProcessDPIAware();
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
  bench::PopupSizedWindow made = bench::MakePopupSizedWindow(L"PanelBench");
  if (!made.window) {
    std::fprintf(stderr, "no window\n");
    return 1;
  }
  const int screenW = made.screenW, screenH = made.screenH;
  const SIZE size = made.size;
  const RECT area = made.area;
  platform::UniqueWindow window = std::move(made.window);
  platform::WindowDc windowDc(window.get());
  platform::UniqueMemoryDc back(CreateCompatibleDC(windowDc.get()));
  platform::UniqueBitmap backBitmap(CreateCompatibleBitmap(windowDc.get(), size.cx, size.cy));
  platform::SelectScope selectBack(back.get(), backBitmap.get());
  common::Skin& skin = common::GetSkin();
  skin.LoadTheme(L"default.csm");
  platform::UniqueBrush background(CreateSolidBrush(RGB(185, 195, 212)));

  auto makePanel = [&](int cells) -> std::unique_ptr<orlo::TabbedPanel> {
    if (!WritePanelFile(cells)) return nullptr;
    auto panel = std::make_unique<orlo::TabbedPanel>();
    panel->appearance = &skin;
    panel->Attach(window.get(), area);
    return panel;
  };
  auto paint = [&](orlo::TabbedPanel& panel) {
    FillRect(back.get(), &area, background.get());
    panel.Paint(back.get());
  };
  auto panel200 = makePanel(200);
  auto panel20 = makePanel(20);
  auto panel2000 = makePanel(2000);
  if (!panel200 || !panel20 || !panel2000) {
    std::fprintf(stderr, "the panel files could not be written\n");
    return 1;
  }
  panel2000->offsetY = -(panel2000->contentHeight / 2);
  const double paint200 = Measure([&] { paint(*panel200); });
  const double blit = Measure([&] { BitBlt(windowDc.get(), 0, 0, size.cx, size.cy, back.get(), 0, 0, SRCCOPY); });
  const double paint20 = Measure([&] { paint(*panel20); });
  const double paint2000 = Measure([&] { paint(*panel2000); });
  DeleteFileW(orlo::TabSetPath(orlo::kTabSetFolder, orlo::kTabSetFileName).c_str());

  std::printf("screen %dx%d, cell %d px, %d cells in sight\n", screenW, screenH, panel200->CellSize(),
              static_cast<int>(kColumns * ((size.cy - panel200->StripHeight()) / panel200->CellSize() + 1)));
  std::printf("paint of a tab of 200 cells        %9.1f us\n", paint200);
  std::printf("BitBlt of the same area            %9.1f us   paint / BitBlt = %.2f\n", blit, paint200 / blit);
  std::printf("paint of a tab of 20 cells         %9.1f us\n", paint20);
  std::printf("paint of 2,000 cells, in the middle %8.1f us   2,000 / 20 = %.2f\n", paint2000, paint2000 / paint20);
  return 0;
}
