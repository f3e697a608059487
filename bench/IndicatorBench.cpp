// The idle cost of the battery and memory gauges on a booted device: both
// gauges in the device shell's taskbar, the battery steady, 60 seconds of
// messages. Counted: the paints of each gauge and their timer ticks, and
// the process's CPU time (GetProcessTimes), against two baselines measured
// in the same run:
//  (a) the same process idling 20 s with no gauges, per second, and
//  (b) what a repaint at every battery tick would cost (the CPU of 200
//      forced repaints, scaled to 60).
// Then one change of the charge, which must bring exactly one paint.
// Exits 1 only when the setup fails; never on the figures.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "bar/items/BatteryIndicator.h"
#include "bar/items/MemoryIndicator.h"
#include "common/lang/LangTable.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "common/appearance/Skin.h"
#include "platform/PowerStatus.h"
#include "support/DeviceHarness.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kIdle = 60s;
constexpr auto kBaselineIdle = 20s;
constexpr int kForcedPaints = 200;

// A gauge that counts its paints and timer ticks.
template <typename Gauge>
class Counted : public Gauge {
 public:
  using Gauge::Gauge;
  void Paint(HDC dc, const RECT& client) override {
    ++paints;
    Gauge::Paint(dc, client);
  }
  void Timer(HWND window, UINT_PTR id, LPARAM lParam) override {
    ++ticks;
    Gauge::Timer(window, id, lParam);
  }
  int paints = 0;
  int ticks = 0;
};

double CpuMs() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto ms = [](const FILETIME& t) {
    return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
  };
  return ms(kernel) + ms(user);
}

// Serves messages as orlo's loop would until the time is up.
void Serve(std::chrono::milliseconds span) {
  const auto end = Clock::now() + span;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left), QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

void SetCharge(int percent) {
  platform::PowerStatus status;
  platform::QueryPowerStatus(&status, true);
  status.ACLineStatus = platform::kAcLineOffline;
  status.BatteryFlag = platform::kBatteryFlagHigh;
  status.BatteryLifePercent = static_cast<BYTE>(percent);
  platform::StorePowerStatus(status);
}

}  // namespace

int wmain() {
  common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
  common::GetLangTable().instance = GetModuleHandleW(nullptr);
  testing_device::BootedDevice device;
  if (!device.ok()) {
    std::fprintf(stderr, "indicators_bench: the device shell did not boot\n");
    return 1;
  }
  common::Skin& skin = common::GetSkin();
  skin.LoadTheme(L"default.csm");
  skin.ResetBackgrounds();
  skin.BuildBackgrounds();
  common::Settings settings;  // options 0x17: all zones, text, the charging run
  settings.barOptions->battery.options |= kIndicatorGrid;
  settings.barOptions->memory.options |= kIndicatorGrid;
  SetCharge(64);

  RECT bar{};
  GetClientRect(device.taskbar(), &bar);
  const int h = bar.bottom, width = h * 4;
  auto battery = std::make_unique<Counted<orlo::BatteryIndicator>>(settings, &skin);
  auto memory = std::make_unique<Counted<orlo::MemoryIndicator>>(settings, &skin);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!battery->Create(instance, true, {h + 4, 2, h + 4 + width, h - 2}) ||
      !memory->Create(instance, true, {h + 8 + width, 2, h + 8 + 2 * width, h - 2})) {
    std::fprintf(stderr, "indicators_bench: the gauges got no windows\n");
    return 1;
  }
  Serve(1500ms);  // first pictures, the display's second one included

  battery->paints = memory->paints = battery->ticks = memory->ticks = 0;
  const double idleStart = CpuMs();
  Serve(kIdle);
  const double idleCpu = CpuMs() - idleStart;
  const int batteryPaints = battery->paints, memoryPaints = memory->paints;
  const int batteryTicks = battery->ticks, memoryTicks = memory->ticks;

  const double forcedStart = CpuMs();
  for (int i = 0; i < kForcedPaints; ++i) {
    InvalidateRect(battery->window(), nullptr, FALSE);
    UpdateWindow(battery->window());
  }
  const double perPaint = (CpuMs() - forcedStart) / kForcedPaints;

  battery->paints = 0;
  SetCharge(63);
  Serve(2000ms);
  const int paintsAfterChange = battery->paints;

  battery.reset();
  memory.reset();
  Serve(500ms);
  const double baselineStart = CpuMs();
  Serve(kBaselineIdle);
  const double baselinePerSecond = (CpuMs() - baselineStart) / std::chrono::duration<double>(kBaselineIdle).count();
  common::DestroySkin();

  const double idleSeconds = std::chrono::duration<double>(kIdle).count();
  const double idlePerSecond = idleCpu / idleSeconds;
  const double everyTick = perPaint * batteryTicks;
  std::printf("indicators_bench (%s): both gauges idle for %.0f s, the battery steady at 64 %%\n",
              testing_device::CurrentProfile().name.c_str(), idleSeconds);
  std::printf("  battery gauge: %d paints, %d timer ticks (1000 ms)\n", batteryPaints, batteryTicks);
  std::printf("  memory gauge:  %d paints, %d timer ticks (30000 ms)\n", memoryPaints, memoryTicks);
  // The process clock counts in steps of about 10 ms, so an idle baseline
  // may read 0.
  std::printf("  process CPU: %.1f ms in %.0f s = %.3f ms/s; baseline without gauges %.3f ms/s", idleCpu, idleSeconds,
              idlePerSecond, baselinePerSecond);
  if (baselinePerSecond > 0) std::printf(" (ratio %.2f)\n", idlePerSecond / baselinePerSecond);
  else std::printf(" (below the clock's resolution)\n");
  std::printf("  one battery paint: %.3f ms CPU; a paint at every tick would cost %.1f ms; idle cost / that = %.2f\n",
              perPaint, everyTick, everyTick > 0 ? idleCpu / everyTick : 0.0);
  std::printf("  a change of the charge: %d paint(s) within 2 s\n", paintsAfterChange);
  return 0;
}
