// orlo itself on a booted device, its update server a server on the
// loopback address that takes the request and never answers: the bar keeps
// answering while the check waits, and a bar told to end meanwhile ends at
// once, cleanly (exit code 0, no crash report).
#include <gtest/gtest.h>

#include <chrono>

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
using testing_device::DeviceProcess;
using testing_device::LoopbackServer;
using testing_device::WaitUntil;

TEST(BarDuringCheck, EndsPromptlyWhileTheServerNeverAnswers) {
  testing_device::BootedDevice device;
  ASSERT_TRUE(device.ok());
  LoopbackServer server("", LoopbackServer::Mode::Silent);
  ASSERT_TRUE(server.ok());
  ASSERT_TRUE(platform::RegWriteString(HKEY_LOCAL_MACHINE, common::kProgramKey, common::kUpdateServerValue,
                                       server.Server()));
  ASSERT_TRUE(testing_device::SaveBuiltInSettings([](common::Settings& settings) {
    settings.checkUpdate = 1;
    settings.dayUpdate = 0;
  }));
  DeviceProcess orlo = DeviceProcess::Start(testing_device::kOrloProgram);
  HWND bar = nullptr, panel = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (bar = FindWindowW(kBarWindowClass, nullptr)) != nullptr; }));
  ASSERT_TRUE(WaitUntil([&] { return (panel = update_test::OrloTaskPanel(device.taskbar(), orlo.id())) != nullptr; }));
  ASSERT_TRUE(update_test::TickToCheck(panel));
  ASSERT_TRUE(WaitUntil([&] { return server.requests() == 1; }, 20s)) << "the check never reached the server";

  // The check waits on the server; the bar answers as ever.
  for (int i = 0; i < 20; ++i) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(bar_diagnostics::Ask(bar, DIAG_BUSY).has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  }
  EXPECT_EQ(server.requests(), 1);

  const auto start = std::chrono::steady_clock::now();
  PostMessageW(bar, WM_CLOSE, 0, 0);
  ASSERT_TRUE(orlo.WaitForExit(5s)) << "orlo did not end while its check waited";
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  DWORD code = 0xFFFFFFFF;
  GetExitCodeProcess(orlo.handle(), &code);
  EXPECT_EQ(code, 0u);
  DeleteFileW(testing_device::kOrloSettingsFile);
}

}  // namespace
