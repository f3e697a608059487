// The gesture grid's opening on the profile's screen, as the task panel
// opens it on a drag: the picture of the screen, the layout, the window and
// its first paint of the default cells (the frame of a selected cell
// included), then closing it; against one full-screen BitBlt from the
// screen. The first opening, which also decodes the cells' pictures, is
// printed on its own, and so are two parts of an opening: what the window
// system takes to make, show and destroy a bare window of the same kind
// (most of it, under Wine) and a full paint of the open grid. Prints
// min / median / max and the ratios of the medians; never fails on timing.
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/BenchClock.h"
#include "bar/gesture/GestureActions.h"
#include "bar/gesture/GestureGrid.h"
#include "common/appearance/Skin.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "platform/Handles.h"

namespace {

constexpr int kRuns = 41;

struct Spread {
  double min = 0, median = 0, max = 0;
};

// Each call timed on its own, in microseconds.
Spread Time(const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    const double start = bench::Seconds();
    work();
    GdiFlush();
    times.push_back((bench::Seconds() - start) * 1e6);
  }
  std::sort(times.begin(), times.end());
  return {times.front(), times[times.size() / 2], times.back()};
}

void Print(const char* what, const Spread& s) {
  std::printf("%-44s min %9.1f  median %9.1f  max %9.1f us\n", what, s.min, s.median, s.max);
}

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

}  // namespace

int main() {
  SetProcessDPIAware();
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
  common::Skin& skin = common::GetSkin();
  skin.LoadTheme(L"default.csm");
  common::GestureMap& map = common::GetSettings().gestures;
  common::GetSettings().vibrationMode = -1;  // no pulse sleeps in the figures
  orlo::GestureActions actions;
  orlo::GestureGrid grid;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);

  auto open = [&] {
    grid.Open(instance, skin.GestureImages(), &map, &actions, map.rows, false);
    if (!grid.IsOpen()) return;
    const RECT first = map.cells[0].rect;
    grid.Track((first.left + first.right) / 2, (first.top + first.bottom) / 2);
    UpdateWindow(grid.Window());
  };
  const double firstStart = bench::Seconds();
  open();
  const double firstOpen = (bench::Seconds() - firstStart) * 1e6;
  if (!grid.IsOpen()) {
    std::fprintf(stderr, "the grid did not open\n");
    return 1;
  }
  grid.Close();
  Pump();

  const Spread opening = Time([&] {
    open();
    grid.Close();
    Pump();
  });
  const Spread window = Time([&] {
    HWND w = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"tanspBrev", nullptr, WS_POPUP | WS_VISIBLE, 0, 0,
                             GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, instance, nullptr);
    DestroyWindow(w);
    Pump();
  });
  grid.Open(instance, skin.GestureImages(), &map, &actions, map.rows, false);
  const Spread paint = Time([&] {
    InvalidateRect(grid.Window(), nullptr, FALSE);
    UpdateWindow(grid.Window());
  });
  grid.Close();
  HWND desktop = GetDesktopWindow();
  platform::WindowDc screen(desktop);
  platform::UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
  platform::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
  platform::SelectScope selected(memory.get(), bitmap.get());
  const Spread blit = Time([&] { BitBlt(memory.get(), 0, 0, width, height, screen.get(), 0, 0, SRCCOPY); });

  std::printf("screen %dx%d, %d rows, cells %dx%d\n", width, height, map.rows, grid.Layout().cellWidth,
              grid.Layout().cellHeight);
  std::printf("%-44s %9.1f us\n", "first opening (decodes the pictures)", firstOpen);
  Print("open: snapshot, layout, window, first paint", opening);
  Print("  of it: a bare window of the kind, made+gone", window);
  Print("  of it: a full paint of the open grid", paint);
  Print("full-screen BitBlt from the screen", blit);
  std::printf("open / BitBlt (medians) = %.2f; without the bare window's cost = %.2f\n", opening.median / blit.median,
              (opening.median - window.median) / blit.median);
  return 0;
}
