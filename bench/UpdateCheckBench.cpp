// The bar's answer to a message while its update check waits on a server
// that never answers, against the same with no check running, in one run on
// a booted device: orlo with checkUpdate 1 and its update server a server
// on the loopback address that takes the request and never answers. Timed
// is the round trip of a sent diagnostic message (SendMessageTimeoutW),
// many times each way; printed are the median, the 99th percentile and the
// largest, and the ratios of the runs with the check to those without. Aim:
// the ratio of the medians near 1 (the check never blocks the bar's
// thread). Exits 1 only when the setup fails; never on the figures.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bar/BarDiagnostics.h"
#include "common/BarMessages.h"
#include "common/update/UpdateAddress.h"
#include "platform/Registry.h"
#include "support/DeviceHarness.h"
#include "support/LoopbackServer.h"
#include "support/OrloSettings.h"
#include "update/RunningCheck.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kRoundTrips = 3000;

struct Figures {
  double median = 0, p99 = 0, max = 0;  // microseconds
  int unanswered = 0;
};

Figures RoundTrips(HWND bar) {
  std::vector<double> times;
  Figures figures;
  for (int i = 0; i < kRoundTrips; ++i) {
    const auto start = Clock::now();
    if (!bar_diagnostics::Ask(bar, DIAG_BUSY)) ++figures.unanswered;
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  figures.median = times[times.size() / 2];
  figures.p99 = times[times.size() * 99 / 100];
  figures.max = times.back();
  return figures;
}

void Print(const char* what, const Figures& f) {
  std::printf("%-40s median %8.1f us, 99th %8.1f us, max %9.1f us, unanswered %d\n", what, f.median, f.p99, f.max,
              f.unanswered);
}

int Run() {
  testing_device::LoopbackServer server("", testing_device::LoopbackServer::Mode::Silent);
  if (!server.ok()) {
    std::printf("update_bench: no server on the loopback address\n");
    return 1;
  }
  testing_device::BootedDevice device;
  if (!device.ok()) {
    std::printf("update_bench: the device did not boot\n");
    return 1;
  }
  platform::RegWriteString(HKEY_LOCAL_MACHINE, common::kProgramKey, common::kUpdateServerValue, server.Server());
  testing_device::SaveBuiltInSettings([](common::Settings& settings) {
    settings.checkUpdate = 1;
    settings.dayUpdate = 0;
  });
  testing_device::DeviceProcess orlo = testing_device::DeviceProcess::Start(testing_device::kOrloProgram);
  HWND bar = nullptr, panel = nullptr;
  if (!testing_device::WaitUntil([&] { return (bar = FindWindowW(kBarWindowClass, nullptr)) != nullptr; }) ||
      !testing_device::WaitUntil(
          [&] { return (panel = update_test::OrloTaskPanel(device.taskbar(), orlo.id())) != nullptr; }) ||
      !bar_diagnostics::WaitUntilQuiet(bar)) {
    std::printf("update_bench: orlo did not start\n");
    return 1;
  }

  RoundTrips(bar);  // warm up
  const Figures idle = RoundTrips(bar);
  if (!update_test::TickToCheck(panel) ||
      !testing_device::WaitUntil([&] { return server.requests() == 1; }, 20s) || !bar_diagnostics::WaitUntilQuiet(bar)) {
    std::printf("update_bench: the check never reached the server\n");
    return 1;
  }
  const Figures waiting = RoundTrips(bar);
  const bool stillWaiting = server.requests() == 1 && orlo.running();

  std::printf("%d round trips of a sent message to the bar each way:\n", kRoundTrips);
  Print("no check running", idle);
  Print("a check waiting on a silent server", waiting);
  std::printf("ratio with/without check: median %.2f, 99th %.2f, max %.2f%s\n", waiting.median / idle.median,
              waiting.p99 / idle.p99, waiting.max / idle.max, stillWaiting ? "" : " (the check was no longer waiting)");

  const auto start = Clock::now();
  PostMessageW(bar, WM_CLOSE, 0, 0);
  const bool ended = orlo.WaitForExit(10s);
  std::printf("orlo ended %s %.0f ms after WM_CLOSE with the check still waiting\n", ended ? "" : "NOT",
              std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  DeleteFileW(testing_device::kOrloSettingsFile);
  return 0;
}

}  // namespace

int main() { return Run(); }
