// The soak's object check catches a leak. The bar soaked here is this
// program started again as a helper (--bar-that-leaks): orlo's own start-up,
// message handling and shutdown, with one window procedure in front of the
// bar window's that leaks a brush when the test asks it to. That procedure
// is the seam; orlo itself has none. The same soak and the same check that
// leave orlo's counts unchanged (BarMessagesTest.cpp) must then see exactly
// that one brush.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <random>
#include <string>
#include <vector>

#include "bar/BarDiagnostics.h"
#include "bar/app/Lifecycle.h"
#include "bar/core/AppState.h"
#include "common/settings/ProgramFolder.h"
#include "platform/Handles.h"
#include "support/DeviceHarness.h"

namespace {

using namespace std::chrono_literals;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::WaitUntil;

constexpr char kHelperSwitch[] = "--bar-that-leaks";
constexpr wchar_t kProgramFolder[] = L"C:\\Program Files\\ZovoDad\\";
// Posted to the helper's bar window: keep one more brush, never given back.
constexpr UINT kLeakOneBrushOnPurpose = WM_APP + 0x7E;

// ---- the helper: a bar with the seam ----

WNDPROC g_barProcedure = nullptr;
std::vector<platform::UniqueBrush> g_leakedOnPurpose;

LRESULT CALLBACK BarProcedureWithSeam(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kLeakOneBrushOnPurpose) {
    g_leakedOnPurpose.emplace_back(CreateSolidBrush(RGB(255, 0, 255)));
    return 0;
  }
  return CallWindowProcW(g_barProcedure, window, message, wParam, lParam);
}

int RunBarThatLeaks() {
  InitCommonControls();
  common::SetProgramFolder(kProgramFolder);
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  orlo::InitBar(GetModuleHandleW(nullptr));
  const HWND bar = orlo::App().barWindow;
  g_barProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BarProcedureWithSeam)));
  // The bar window's own procedure ends the loop on CMD_EXIT and WM_CLOSE.
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  orlo::Shutdown();
  g_leakedOnPurpose.clear();
  CoUninitialize();
  return 0;
}

// ---- the test ----

std::wstring ThisProgram() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return path;
}

TEST(ObjectLeakCheck, TheSoakSeesOneBrushLeakedOnPurpose) {
  using namespace bar_diagnostics;
  BootedDevice device;
  ASSERT_TRUE(device.ok());
  DeviceProcess notes = device.StartSample(L"notes");
  ASSERT_NE(notes.WaitForWindow(), nullptr);
  DeviceProcess leaky = DeviceProcess::Start(ThisProgram(), std::wstring(kHelperSwitch, kHelperSwitch + sizeof(kHelperSwitch) - 1));
  HWND bar = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (bar = FindWindowW(kBarWindowClass, nullptr)) != nullptr; }))
      << "the helper made no bar window";

  std::mt19937_64 random(20261218);
  const int warmUp = 500, count = 2000;
  ASSERT_EQ(PostSoak(bar, leaky.handle(), random, 0, warmUp), warmUp);
  ASSERT_TRUE(SettleForCounting(bar));
  const ObjectCounts before = CountObjects(bar);
  ASSERT_TRUE(before.answered);
  const long brushes = before.held[static_cast<int>(platform::ObjectKind::kBrush)];

  ASSERT_EQ(PostSoak(bar, leaky.handle(), random, warmUp, count, [&](int i) {
              return i != warmUp + count / 2 || PostMessageW(bar, kLeakOneBrushOnPurpose, 0, 0);
            }),
            count);
  ASSERT_TRUE(WaitUntilQuiet(bar, 60s));
  EXPECT_EQ(DifferencesOnceSettled(bar, before),
            "brush: " + std::to_string(brushes) + " before, " + std::to_string(brushes + 1) + " after\n");
  EXPECT_EQ(CountObjects(bar).gdi(), before.gdi() + 1);

  PostMessageW(bar, WM_COMMAND, CMD_EXIT, 0);
  ASSERT_TRUE(leaky.WaitForExit());
  EXPECT_EQ(HowItEnded(leaky.handle()), "exit code 0");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == kHelperSwitch) return RunBarThatLeaks();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
