// The boundary of the bar's window procedures, on real windows of the bar in
// this process: an exception thrown while the popup or a bar item handles a
// message is reported in a box with its text, the process goes on and the
// window answers the next message; a LoadError ends the run with its text,
// also when the bar window's own reload raises it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bar/app/BarWindow.h"
#include "bar/core/AppState.h"
#include "bar/items/BarItem.h"
#include "bar/popup/PopupHost.h"
#include "common/BarMessages.h"
#include "common/lang/LangTable.h"
#include "common/settings/IniFile.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "support/DeviceHarness.h"

namespace {

using namespace std::chrono_literals;
using testing_device::BootedDevice;
using testing_device::WaitUntil;

using Raise = std::function<void()>;

// Answered by both windows below when they are still working.
constexpr LRESULT kAnswer = 1;

// A popup content whose handling of a stylus press raises.
class ThrowingContent : public orlo::PopupContent {
 public:
  void Attach(HWND, const RECT&) override {}
  void OnClosed() override {}
  void Paint(HDC) override {}
  LRESULT HandleMessage(HWND, UINT message, WPARAM, LPARAM) override {
    if (message == WM_LBUTTONDOWN && raise) raise();
    return 0;
  }
  SIZE GetPreferredSize() override { return {120, 80}; }
  LRESULT KeyDown(HWND, WPARAM, LPARAM) override { return kAnswer; }
  Raise raise;
};

// A bar item whose tap raises; its commands are answered as every item's.
class ThrowingItem : public orlo::BarItem {
 public:
  void DrawContent(HDC, const RECT&) override {}
  void Tap(HWND, int, int) override {
    if (raise) raise();
  }
  Raise raise;
};

// The texts of the first message box of this process that shows up, which
// it then closes; empty when none showed up.
std::vector<std::wstring> CloseNextBox() {
  std::vector<std::wstring> texts;
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    for (HWND w : testing_device::TopLevelWindowsOf(GetCurrentProcessId())) {
      if (testing_device::ClassOf(w) != L"#32770" || !IsWindowVisible(w)) continue;
      texts.push_back(testing_device::WindowText(w));
      EnumChildWindows(
          w,
          [](HWND child, LPARAM out) -> BOOL {
            reinterpret_cast<std::vector<std::wstring>*>(out)->push_back(testing_device::WindowText(child));
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&texts));
      PostMessageW(w, WM_COMMAND, IDOK, 0);
      return texts;
    }
    std::this_thread::sleep_for(20ms);
  }
  return texts;
}

bool Shows(const std::vector<std::wstring>& texts, const std::wstring& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Hands the window a stylus press through the system's dispatch, as the
// message loop does.
void DispatchPress(HWND window) {
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, window, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
  DispatchMessageW(&msg);
}

// Takes the quit message the boundary posted, if it did.
bool QuitPosted() {
  MSG msg;
  return PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

class ThrowingProcedure : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
    common::GetLangTable().instance = instance;
    orlo::App().instance = instance;
    orlo::RegisterBarWindowClass(instance);
  }

  void SetUp() override {
    ASSERT_TRUE(device.ok());
    bar = orlo::CreateBarWindow(GetModuleHandleW(nullptr));
    ASSERT_NE(bar, nullptr);
    orlo::App().barWindow = bar;
    orlo::App().pendingError.clear();
  }

  void TearDown() override {
    orlo::ForgetPopupContent(&content);
    orlo::DestroyPopupHost();
    item.reset();
    DestroyWindow(bar);
    orlo::App().barWindow = nullptr;
    orlo::App().pendingError.clear();
    QuitPosted();
  }

  HWND ShowContent() {
    if (!orlo::ShowPopup(orlo::GetPopupHost(), &content, 0, 40)) return nullptr;
    return orlo::CurrentPopupWindow();
  }

  HWND MakeItem() {
    item = std::make_unique<ThrowingItem>();
    RECT rect{0, 0, 40, 20};
    return item->Create(GetModuleHandleW(nullptr), true, rect) ? item->window() : nullptr;
  }

  BootedDevice device;
  HWND bar = nullptr;
  ThrowingContent content;
  std::unique_ptr<ThrowingItem> item;
};

TEST_F(ThrowingProcedure, IsReportedWithItsTextAndTheWindowAnswersTheNextMessage) {
  struct Case {
    const char* what;
    bool inPopup;  // else in a bar item
    Raise raise;
    std::wstring shown;
  } cases[] = {
      {"a runtime error in the popup", true, [] { throw std::runtime_error("the list is gone"); }, L"the list is gone"},
      {"an error out of the standard library in a bar item", false,
       [] { static_cast<void>(std::wstring(L"task").at(9)); }, L""},
      {"something that is no exception class in a bar item", false, [] { throw 7; }, L"Unknown error"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.shown.empty()) {  // the library's own text, whatever it says
      try {
        c.raise();
      } catch (const std::exception& error) {
        const std::string text = error.what();
        c.shown.assign(text.begin(), text.end());
      }
    }
    HWND window = nullptr;
    if (c.inPopup) {
      content.raise = c.raise;
      window = ShowContent();
    } else {
      window = MakeItem();
      item->raise = c.raise;
    }
    ASSERT_NE(window, nullptr);

    DispatchPress(window);
    // The window goes on: its next message is handled as usual.
    const UINT next = c.inPopup ? WM_KEYDOWN : WM_COMMAND;
    EXPECT_EQ(SendMessageW(window, next, c.inPopup ? VK_DOWN : 0, 0), kAnswer);
    EXPECT_FALSE(QuitPosted()) << "only a stored file's error ends the run";

    // The report, once the failed handling has been left.
    std::vector<std::wstring> box;
    std::atomic<bool> closed = false;
    std::thread closer([&] {
      box = CloseNextBox();
      closed = true;
    });
    WaitUntil([&] { return closed.load(); }, 15s);
    closer.join();
    EXPECT_TRUE(Shows(box, c.shown)) << "no box with the exception's text";
    orlo::ForgetPopupContent(&content);
    item.reset();
  }
}

TEST_F(ThrowingProcedure, ALoadErrorEndsTheRunWithItsText) {
  content.raise = [] { throw common::LoadError(L"C:\\Program Files\\ZovoDad\\settings\\gone.txt"); };
  HWND popup = ShowContent();
  ASSERT_NE(popup, nullptr);
  DispatchPress(popup);
  EXPECT_TRUE(QuitPosted()) << "the message loop goes on";
  EXPECT_EQ(orlo::App().pendingError, L"Invalid file: C:\\Program Files\\ZovoDad\\settings\\gone.txt");

  // While the run ends, a later one changes nothing: the first is shown.
  content.raise = [] { throw common::LoadError(L"C:\\other.txt"); };
  DispatchPress(popup);
  EXPECT_FALSE(QuitPosted());
  EXPECT_EQ(orlo::App().pendingError, L"Invalid file: C:\\Program Files\\ZovoDad\\settings\\gone.txt");
}

TEST_F(ThrowingProcedure, TheBarWindowsReloadOfAMissingLanguageEndsTheRunWithItsText) {
  const std::wstring folder = L"C:\\orlo guarded test\\";
  CreateDirectoryW(folder.c_str(), nullptr);
  CreateDirectoryW((folder + L"settings").c_str(), nullptr);
  common::SetProgramFolder(folder);
  // The settings in force name the built-in language; the file a missing one.
  common::DestroySettings();
  ASSERT_NE(common::GetSettings().GetLanguage(), L"missing.lang.txt");
  FILE* f = _wfopen(common::SettingsFilePath().c_str(), L"wb");
  ASSERT_NE(f, nullptr);
  const wchar_t text[] = L"\xFEFF[general]\r\nLanguage=missing.lang.txt\r\n";
  fwrite(text, sizeof(wchar_t), wcslen(text), f);
  fclose(f);

  SendMessageW(bar, WM_SETTINGCHANGE, RELOAD_SETTINGS, 0);
  EXPECT_TRUE(QuitPosted());
  EXPECT_EQ(orlo::App().pendingError, L"Invalid file: " + folder + L"missing.lang.txt");
  EXPECT_TRUE(IsWindow(bar));

  DeleteFileW(common::SettingsFilePath().c_str());
  RemoveDirectoryW((folder + L"settings").c_str());
  RemoveDirectoryW(folder.c_str());
  common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
  common::DestroySettings();
}

}  // namespace
