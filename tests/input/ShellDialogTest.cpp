// The dialog initialisation: a dialog from a template, prepared in its
// WM_INITDIALOG as the programs' dialogs are, below a stand-in system
// taskbar of the test process; and on the booted device, whose taskbar turns
// the Done button into IDOK.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "InputTestIds.h"
#include "platform/Handles.h"
#include "platform/ShellDialog.h"
#include "support/DeviceHarness.h"
#include "platform/SystemWindows.h"

namespace {

using namespace std::chrono_literals;
using testing_device::WaitUntil;

int DeviceTaskbarHeight() { return testing_device::CurrentProfile().dpi == 192 ? 52 : 26; }

// A window of class "HHTaskBar" at the top of the screen, as the device's.
platform::UniqueWindow StandInTaskbar(int height) {
  static const ATOM atom = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = platform::kSystemTaskbarClass;
    return RegisterClassW(&wc);
  }();
  EXPECT_NE(atom, 0);
  return platform::UniqueWindow(CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, platform::kSystemTaskbarClass, L"",
                                                WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                                                height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
}

// A modeless dialog from template IDD_PLAIN (with a caption and a modal
// frame) that runs the initialisation with the given flags and notes its
// commands.
class TestDialog {
 public:
  explicit TestDialog(DWORD flags) : flags_(flags) {
    window_.reset(CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_PLAIN), nullptr, Proc,
                                     reinterpret_cast<LPARAM>(this)));
  }
  HWND get() const { return window_.get(); }
  bool initialised() const { return initialised_; }
  std::optional<WORD> command() const { return command_; }

 private:
  static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
      auto* self = reinterpret_cast<TestDialog*>(lParam);
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      self->initialised_ = platform::InitDialogForScreen(dialog, self->flags_);
      return TRUE;
    }
    auto* self = reinterpret_cast<TestDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (message == WM_COMMAND && self) {
      self->command_ = LOWORD(wParam);
      return TRUE;
    }
    return FALSE;
  }

  DWORD flags_;
  platform::UniqueWindow window_;
  bool initialised_ = false;
  std::optional<WORD> command_;
};

bool HasOkBit(HWND window) {
  return (static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)) & platform::kExStyleOkButton) != 0;
}

struct DialogCase {
  const char* name;
  DWORD flags;
  int taskbarHeight;  // -1: the device's; 0: no taskbar
  bool moved;         // placed on the screen
  int expectedTop;    // -1: the taskbar's height
  bool okBit;
};

TEST(ShellDialog, FillsTheScreenBelowTheTaskbar) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  const DialogCase cases[] = {
      {"full screen with Done (5)", 5, -1, true, -1, true},
      {"full screen without soft-key room, with Done (17)", 17, -1, true, -1, true},
      {"full screen without Done", platform::kDialogFillScreen, -1, true, -1, false},
      {"a taskbar of another height", 5, 40, true, 40, true},
      {"no taskbar: from the top of the screen", 5, 0, true, 0, true},
      {"Done only: left where it is", platform::kDialogDoneButton, -1, false, 0, true},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int taskbarHeight = c.taskbarHeight < 0 ? DeviceTaskbarHeight() : c.taskbarHeight;
    platform::UniqueWindow taskbar;
    if (taskbarHeight > 0) taskbar = StandInTaskbar(taskbarHeight);
    RECT bar{};
    if (taskbar) GetWindowRect(taskbar.get(), &bar);
    ASSERT_EQ(bar.bottom, taskbarHeight);

    TestDialog dialog(c.flags);
    ASSERT_NE(dialog.get(), nullptr);
    ASSERT_TRUE(dialog.initialised());
    RECT r{};
    GetWindowRect(dialog.get(), &r);
    if (c.moved) {
      const int top = c.expectedTop < 0 ? taskbarHeight : c.expectedTop;
      EXPECT_EQ(r.left, 0);
      EXPECT_EQ(r.top, top);
      EXPECT_EQ(r.right, screenWidth);
      EXPECT_EQ(r.bottom, screenHeight);
      RECT client{};
      GetClientRect(dialog.get(), &client);
      EXPECT_EQ(client.right, r.right - r.left) << "the client area is the whole dialog: no frame";
      EXPECT_EQ(client.bottom, r.bottom - r.top) << "no caption: the title shows in the taskbar";
    } else {
      EXPECT_NE(r.bottom - r.top, screenHeight - taskbarHeight) << "not resized";
    }
    EXPECT_EQ(HasOkBit(dialog.get()), c.okBit);
  }
}

TEST(ShellDialog, WithoutDoneTheOkBitIsCleared) {
  TestDialog dialog(platform::kDialogFullScreenWithDone);
  ASSERT_TRUE(HasOkBit(dialog.get()));
  ASSERT_TRUE(platform::InitDialogForScreen(dialog.get(), platform::kDialogFillScreen));
  EXPECT_FALSE(HasOkBit(dialog.get()));
  EXPECT_FALSE(platform::InitDialogForScreen(nullptr, platform::kDialogFullScreenWithDone));
}

// On the booted device: the dialog sits below the real taskbar, and tapping
// the taskbar's "ok" sends the dialog IDOK.
TEST(ShellDialogOnDevice, TaskbarOkSendsIdOk) {
  testing_device::BootedDevice device;
  ASSERT_TRUE(device.ok()) << "the device shell did not boot";
  TestDialog dialog(platform::kDialogFullScreenWithDone);
  ASSERT_NE(dialog.get(), nullptr);
  ShowWindow(dialog.get(), SW_SHOW);
  ASSERT_TRUE(testing_device::BringForward(dialog.get()));
  testing_device::Settle(dialog.get());

  RECT bar{}, r{};
  GetWindowRect(device.taskbar(), &bar);
  GetWindowRect(dialog.get(), &r);
  EXPECT_EQ(r.top, bar.bottom);
  EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN));

  RECT client{};
  GetClientRect(device.taskbar(), &client);
  testing_device::BootedDevice::Tap(device.taskbar(), {client.right - client.bottom / 2, client.bottom / 2});
  EXPECT_TRUE(WaitUntil([&] { return dialog.command().has_value(); }, 5s)) << testing_device::DescribeWindows();
  EXPECT_EQ(dialog.command().value_or(0), IDOK);
}

}  // namespace
