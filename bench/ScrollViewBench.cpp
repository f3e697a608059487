// The list view's cost per frame, on the profile's screen: a view of the
// size of a popup under the system taskbar, rows measured in the menu font
// with icons, painted into a back buffer as the popup paints.
//  - a full paint of a 1,000-row view, against a BitBlt of the same
//    rectangle (back buffer to window, and back buffer to back buffer);
//  - one motion step of a running flick (the step alone, against the
//    InvalidateRect it ends with, and the step with its paint and BitBlt:
//    a whole frame);
//  - the rate at which the message loop delivers the motion timer;
//  - paints of 100 and 10,000 rows, at the top and in the middle, against
//    the 1,000-row paint: only the rows in sight are measured and drawn.
// Prints times (median of several runs) and ratios; never fails on timing.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/BenchWindow.h"
#include "bar/core/AppState.h"
#include "bar/popup/KineticScroller.h"
#include "bar/popup/MenuEntry.h"
#include "bar/core/MenuFont.h"
#include "bar/popup/ScrollView.h"
#include "common/appearance/Skin.h"
#include "platform/Handles.h"

namespace {

constexpr int kRuns = 9;
constexpr double kMinRunSeconds = 0.05;

// A row whose icon is one shared icon: the list's rows all draw it.
class SharedIconEntry : public orlo::MenuEntry {
 public:
  SharedIconEntry(HICON shared, std::wstring text) : MenuEntry(nullptr, std::move(text)), shared_(shared) {}
  HICON GetDrawingIcon() override { return shared_; }

 private:
  HICON shared_;
};

class BenchList : public orlo::ScrollView {
 public:
  BenchList(int rows, HICON icon, common::Skin* skin) : ScrollView(skin) {
    for (int i = 0; i < rows; ++i) {
      std::wstring text = L"Program " + std::to_wstring(i + 1);
      auto entry = i % 3 == 2 ? std::make_unique<orlo::MenuEntry>(nullptr, text)
                              : std::make_unique<SharedIconEntry>(icon, text);
      orlo::MeasureRow(*entry);
      contentHeight += entry->height;
      rows_.push_back(std::move(entry));
    }
  }
  int GetRowCount() override { return static_cast<int>(rows_.size()); }
  orlo::MenuEntry* GetRow(int index) override { return rows_[index].get(); }
  void Activate() override {}

 private:
  std::vector<std::unique_ptr<orlo::MenuEntry>> rows_;
};

// Median over kRuns of the time of one call, in microseconds.
double Measure(const std::function<void()>& work) { return bench::MedianMicros(work, kRuns, kMinRunSeconds); }

DWORD g_clock = 0;
DWORD BenchClock() { return g_clock; }

}  // namespace

int main() {
  SetProcessDPIAware();
  orlo::App().menuIconSize = GetSystemMetrics(SM_CYSMICON) + 2;
  orlo::RebuildMenuFont();
  orlo::SetMotionClock(&BenchClock);

  bench::PopupSizedWindow made = bench::MakePopupSizedWindow(L"ScrollViewBench");
  if (!made.window) {
    std::fprintf(stderr, "no window\n");
    return 1;
  }
  const int dpi = made.dpi;
  const SIZE size = made.size;
  const RECT area = made.area;
  platform::UniqueWindow window = std::move(made.window);

  platform::WindowDc windowDc(window.get());
  platform::UniqueMemoryDc back(CreateCompatibleDC(windowDc.get()));
  platform::UniqueBitmap backBitmap(CreateCompatibleBitmap(windowDc.get(), size.cx, size.cy));
  platform::UniqueMemoryDc other(CreateCompatibleDC(windowDc.get()));
  platform::UniqueBitmap otherBitmap(CreateCompatibleBitmap(windowDc.get(), size.cx, size.cy));
  platform::SelectScope selectBack(back.get(), backBitmap.get());
  platform::SelectScope selectOther(other.get(), otherBitmap.get());

  common::Skin skin;
  platform::UniqueBrush background(CreateSolidBrush(RGB(185, 195, 212)));
  const int iconSize = GetSystemMetrics(SM_CXSMICON);
  platform::UniqueIcon icon(
      static_cast<HICON>(CopyImage(LoadIconW(nullptr, IDI_APPLICATION), IMAGE_ICON, iconSize, iconSize, 0)));

  auto makeList = [&](int rows) {
    auto list = std::make_unique<BenchList>(rows, icon.get(), &skin);
    list->Attach(window.get(), area);
    list->selection = 3;
    return list;
  };
  // A frame's paint as the popup does it: the background, then the view.
  auto paint = [&](orlo::ScrollView& view) {
    FillRect(back.get(), &area, background.get());
    view.Paint(back.get());
  };

  auto list1000 = makeList(1000);
  const double paint1000 = Measure([&] { paint(*list1000); });
  const double blitWindow =
      Measure([&] { BitBlt(windowDc.get(), 0, 0, size.cx, size.cy, back.get(), 0, 0, SRCCOPY); });
  const double blitMemory = Measure([&] { BitBlt(other.get(), 0, 0, size.cx, size.cy, back.get(), 0, 0, SRCCOPY); });

  // A flick that runs through the measurement: each step moves the list by
  // 3 pixels, and it is put back now and then before it reaches the end.
  auto& view = *list1000;
  const int middle = -(view.contentHeight - size.cy) / 2;
  auto restartFlick = [&] {
    view.offsetY = middle;
    view.scroller.StopTimer(window.get());
    view.scroller.springing = false;
    view.scroller.velocityY = -0.3;
    view.scroller.lastTick = g_clock;
    view.scroller.StartTimer(window.get());
  };
  // No decay: the flick keeps its speed, so restarts are rare.
  view.scroller.decay = 0;
  restartFlick();
  auto step = [&] {
    g_clock += 10;
    if (view.offsetY < middle - 3000 || !view.scroller.Running()) restartFlick();
    view.OnTimer(static_cast<UINT_PTR>(view.scroller.timerId));
  };
  const double motionStep = Measure(step);
  // What a step spends asking for its repaint, for comparison.
  const double invalidate = Measure([&] { InvalidateRect(window.get(), &area, FALSE); });
  const double frame = Measure([&] {
    step();
    paint(view);
    BitBlt(windowDc.get(), 0, 0, size.cx, size.cy, back.get(), 0, 0, SRCCOPY);
  });
  view.StopScrolling();
  view.scroller.decay = 0.03;
  // Drop the invalidations the steps queued.
  ValidateRect(window.get(), nullptr);

  // How often the message loop delivers the motion timer here: the decay
  // is per step, so this sets how far a flick goes.
  orlo::SetMotionClock(nullptr);
  view.scroller.decay = 0;
  view.offsetY = middle;
  view.scroller.StopTimer(window.get());
  view.scroller.springing = false;
  view.scroller.velocityY = -0.05;
  view.scroller.lastTick = GetTickCount();
  view.scroller.StartTimer(window.get());
  int timerSteps = 0;
  const double timerStart = bench::Seconds();
  while (bench::Seconds() - timerStart < 1.0) {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
      continue;
    }
    if (msg.message == WM_TIMER && msg.hwnd == window.get()) ++timerSteps;
    DispatchMessageW(&msg);
    if (!view.scroller.Running()) view.scroller.StartTimer(window.get());
  }
  const double timerInterval = (bench::Seconds() - timerStart) * 1000.0 / std::max(timerSteps, 1);
  view.StopScrolling();
  view.scroller.decay = 0.03;
  orlo::SetMotionClock(&BenchClock);

  auto list100 = makeList(100);
  auto list10000 = makeList(10000);
  const double paint100 = Measure([&] { paint(*list100); });
  const double paint10000 = Measure([&] { paint(*list10000); });
  list10000->offsetY = -(list10000->contentHeight - size.cy) / 2;
  const double paint10000Middle = Measure([&] { paint(*list10000); });
  // The rows above the view are walked (their heights added up), not
  // measured or drawn; a hit test at the view's bottom walks them too.
  volatile int hit = 0;
  const double walk10000Middle = Measure([&] { hit = list10000->HitTest(10, size.cy - 1); });
  list100->offsetY = -(list100->contentHeight - size.cy) / 2;
  const double paint100Middle = Measure([&] { paint(*list100); });

  std::printf("list view, %ldx%ld at %d dpi, rows %d px high, medians of %d runs\n", size.cx, size.cy, dpi,
              view.GetRow(0)->height, kRuns);
  std::printf("  paint of 1,000 rows into the back buffer   %9.1f us\n", paint1000);
  std::printf("  BitBlt back buffer -> window               %9.1f us   paint / BitBlt   %6.2f\n", blitWindow,
              paint1000 / blitWindow);
  std::printf("  BitBlt back buffer -> back buffer          %9.1f us   paint / BitBlt   %6.2f\n", blitMemory,
              paint1000 / blitMemory);
  std::printf("  one motion step (no paint)                 %9.2f us   step / BitBlt    %6.3f\n", motionStep,
              motionStep / blitWindow);
  std::printf("  of which InvalidateRect of the view         %9.2f us   step / it        %6.2f\n", invalidate,
              motionStep / invalidate);
  std::printf("  one frame: step + paint + BitBlt           %9.1f us   frame / BitBlt   %6.2f   frame / 16.7 ms %6.3f\n",
              frame, frame / blitWindow, frame / 16667.0);
 std::printf("  motion timer with interval 0: %d steps in 1 s, one per %.1f ms\n", timerSteps, timerInterval);
  std::printf("  paint of 100 rows, at the top              %9.1f us   / 1,000 rows     %6.2f\n", paint100,
              paint100 / paint1000);
  std::printf("  paint of 10,000 rows, at the top           %9.1f us   / 1,000 rows     %6.2f\n", paint10000,
              paint10000 / paint1000);
  std::printf("  paint of 100 rows, in the middle           %9.1f us   / 1,000 rows     %6.2f\n", paint100Middle,
              paint100Middle / paint1000);
  std::printf("  paint of 10,000 rows, in the middle        %9.1f us   / 1,000 rows     %6.2f\n", paint10000Middle,
              paint10000Middle / paint1000);
  std::printf("  hit test in the middle of 10,000 rows       %9.1f us   / paint          %6.2f\n", walk10000Middle,
              walk10000Middle / paint10000Middle);
  std::printf("  10,000 rows / 100 rows: at the top %.2f, in the middle %.2f\n", paint10000 / paint100,
              paint10000Middle / paint100Middle);
  orlo::SetMotionClock(nullptr);
  return 0;
}
