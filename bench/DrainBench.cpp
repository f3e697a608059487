// How fast orlo works through a burst of messages, on a booted device with
// orlo and one sample program running. A burst is posted as fast as orlo's
// queue takes it; timed is the span from the last post until orlo reports
// that nothing waits any more (BARMSG_DIAGNOSTIC, DIAG_BUSY: no posted
// message, no paint, no background rebuild), against a baseline measured in
// the same run: one background rebuild (one wallpaper notification) on an
// idle bar, the median of several.
//  (a) 1,700 rebuild requests (wallpaper, screen size and colour changes in
//      turn), as many as a soak of 10,000 messages holds: a burst must cost
//      about one rebuild;
//  (b) the soak's 10,000 random messages (tests/bar/BarMessagesTest.cpp);
//  (c) for information, 200 of each kind of message alone, per message;
//      then the reload sent on its own, one at a time on a quiet bar: the
//      time the send takes (min, median, max).
// Aim: (a) and (b) drain in under 1 s. Exits 1 only when the setup fails;
// never on the figures.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "bar/BarDiagnostics.h"
#include "support/DeviceHarness.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using bar_diagnostics::WaitUntilQuiet;

constexpr wchar_t kOrlo[] = L"C:\\Program Files\\ZovoDad\\orlo.exe";
constexpr int kBaselineRuns = 9;
constexpr int kRebuildBurst = 1700;
constexpr int kSoakMessages = 10000;
constexpr int kPerKind = 200;
constexpr int kTimedReloads = 60;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Drain {
  double afterLastPost = -1;  // s; negative when orlo never got quiet
  double total = 0;           // s, from the first post
};

// Posts what post() posts, then waits for quiet.
template <typename Post>
Drain TimeBurst(HWND bar, Post&& post) {
  const auto start = Clock::now();
  post();
  const auto lastPost = Clock::now();
  Drain drain;
  if (WaitUntilQuiet(bar, 120s)) drain.afterLastPost = Seconds(Clock::now() - lastPost);
  drain.total = Seconds(Clock::now() - start);
  return drain;
}

bool PostWaiting(HWND bar, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  for (int tries = 0; tries < 10000; ++tries) {
    if (platform::PostMessageAnywhere(bar, message, wParam, lParam)) return true;
    Sleep(1);  // a full queue: let it drain
  }
  return false;
}

// The reload sent on a quiet bar, one at a time: the send returns once the
// reload is done. Min, median and max in ms; empty when a send failed.
std::vector<double> TimeSentReloads(HWND bar) {
  std::vector<double> times;
  for (int i = 0; i < kTimedReloads; ++i) {
    if (!WaitUntilQuiet(bar)) return {};
    DWORD_PTR result = 0;
    const auto start = Clock::now();
    if (!SendMessageTimeoutW(bar, WM_SETTINGCHANGE, RELOAD_SETTINGS, 0, SMTO_NORMAL, 10000, &result)) return {};
    times.push_back(Seconds(Clock::now() - start) * 1e3);
  }
  std::sort(times.begin(), times.end());
  return times;
}

void Report(const char* what, const Drain& drain, double baseline) {
  if (drain.afterLastPost < 0) {
    std::printf("%-52s orlo did not get quiet within 120 s\n", what);
    return;
  }
  std::printf("%-52s %8.1f ms after the last post (%6.1f x one rebuild), %8.1f ms in all\n", what,
              drain.afterLastPost * 1e3, drain.afterLastPost / baseline, drain.total * 1e3);
}

int Run() {
  testing_device::BootedDevice device;
  if (!device.ok()) {
    std::printf("drain_bench: the device did not boot\n");
    return 1;
  }
  testing_device::DeviceProcess notes = device.StartSample(L"notes");
  if (!notes.WaitForWindow()) {
    std::printf("drain_bench: the sample program showed no window\n");
    return 1;
  }
  testing_device::DeviceProcess orlo = testing_device::DeviceProcess::Start(kOrlo);
  HWND bar = nullptr;
  if (!testing_device::WaitUntil([&] { return (bar = FindWindowW(kBarWindowClass, nullptr)) != nullptr; }) ||
      !WaitUntilQuiet(bar)) {
    std::printf("drain_bench: orlo did not start\n");
    return 1;
  }

  std::vector<double> single;
  for (int run = 0; run < kBaselineRuns; ++run)
    single.push_back(TimeBurst(bar, [&] { PostWaiting(bar, BARMSG_WALLPAPER_CHANGED); }).total);
  const double baseline = Median(single);
  std::printf("one background rebuild on an idle bar (median of %d): %.1f ms\n", kBaselineRuns, baseline * 1e3);

  const UINT rebuilds[] = {BARMSG_WALLPAPER_CHANGED, WM_SIZE, WM_SYSCOLORCHANGE};
  Report("(a) 1,700 rebuild requests", TimeBurst(bar, [&] {
           for (int i = 0; i < kRebuildBurst; ++i) PostWaiting(bar, rebuilds[i % 3]);
         }), baseline);

  std::mt19937_64 random(20261218);
  Report("(b) the soak's 10,000 random messages", TimeBurst(bar, [&] {
           bar_diagnostics::PostSoak(bar, orlo.handle(), random, 0, kSoakMessages);
         }), baseline);
  if (!orlo.running()) {
    std::printf("drain_bench: orlo ended during the soak\n");
    return 1;
  }

  std::printf("(c) %d of one kind, per message:\n", kPerKind);
  struct Kind {
    const char* name;
    UINT message;
    WPARAM wParam;
  } kinds[] = {
      {"wallpaper notification", BARMSG_WALLPAPER_CHANGED, 0},
      {"WM_SIZE", WM_SIZE, 0},
      {"WM_SYSCOLORCHANGE", WM_SYSCOLORCHANGE, 0},
      {"reload (WM_SETTINGCHANGE 2)", WM_SETTINGCHANGE, RELOAD_SETTINGS},
      {"task refresh", BARMSG_REFRESH_TASKS, 0},
      {"task manager", BARMSG_TASK_MANAGER, 0},
      {"next task", BARMSG_NEXT_TASK, 0},
      {"Today screen", BARMSG_GO_TODAY, 0},
      {"start menu", BARMSG_START_MENU, 0},
      {"tabbed panel", BARMSG_TABBED_PANEL, 0},
      {"a number the bar does not handle", 11030, 0},
  };
  for (const Kind& kind : kinds) {
    const Drain drain = TimeBurst(bar, [&] {
      for (int i = 0; i < kPerKind; ++i) PostWaiting(bar, kind.message, kind.wParam);
    });
    std::printf("    %-32s %8.2f ms\n", kind.name, drain.total * 1e3 / kPerKind);
  }
  const std::vector<double> reloads = TimeSentReloads(bar);
  if (reloads.empty())
    std::printf("    reload sent alone: a send failed\n");
  else
    std::printf("    reload sent alone (%d): min %.2f ms, median %.2f ms, max %.2f ms\n", kTimedReloads,
                reloads.front(), Median(reloads), reloads.back());

  PostMessageW(bar, WM_COMMAND, CMD_EXIT, 0);
  orlo.WaitForExit();
  return 0;
}

}  // namespace

int main() { return Run(); }
