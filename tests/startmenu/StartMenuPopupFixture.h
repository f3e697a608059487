// Test support for the start menu's popup on a booted device: the bar
// window of this process with the built-in settings and a menu file of the
// test's own, opening the popup, the rows' points, taps and screenshots.
#pragma once
#include <gtest/gtest.h>
#include <objbase.h>
#include <atomic>
#include <climits>
#include <chrono>
#include <thread>
#include "startmenu/StartMenuTesting.h"
#include "bar/BarDiagnostics.h"
#include "bar/app/BarWindow.h"
#include "bar/app/Lifecycle.h"
#include "bar/core/AppState.h"
#include "bar/core/MenuFont.h"
#include "bar/items/BarItems.h"
#include "bar/popup/PopupHost.h"
#include "bar/startmenu/IconWorker.h"
#include "bar/startmenu/MenuFile.h"
#include "bar/startmenu/RecentPrograms.h"
#include "bar/startmenu/StartMenuStack.h"
#include "common/BarMessages.h"
#include "common/OptionBits.h"
#include "common/lang/LangTable.h"
#include "common/settings/ProgramFolder.h"
#include "common/appearance/Skin.h"
#include "platform/DeviceState.h"
#include "platform/FileChange.h"
#include "platform/Shortcut.h"
#include "platform/SpecialFolders.h"
#include "platform/ObjectCounts.h"
#include "platform/Registry.h"
#include "support/DeviceHarness.h"
#include "support/OrloSettings.h"

namespace startmenu_popup {


using namespace std::chrono_literals;
using orlo::MenuItem;
using startmenu_testing::Names;
using testing_device::BootedDevice;
using testing_device::WaitUntil;

constexpr wchar_t kSamples[] = L"C:\\Program Files\\Samples\\";
constexpr uint32_t kOptions = SMO_START_MENU_FOLDER | SMO_PROGRAMS | SMO_SETTINGS;

inline std::wstring Sample(const wchar_t* name) { return std::wstring(kSamples) + name + L".exe"; }

inline HWND ShownPopup() {
  HWND popup = FindWindowW(kPopupWindowClass, nullptr);
  return popup && IsWindowVisible(popup) ? popup : nullptr;
}

inline int WindowWidth(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r.right - r.left;
}

// A visible top-level window with the title, of any process.
inline HWND FindTitled(const std::wstring& title) {
  HWND found = nullptr;
  WaitUntil([&] {
    found = FindWindowW(nullptr, title.c_str());
    return found && IsWindowVisible(found);
  });
  return found && IsWindowVisible(found) ? found : nullptr;
}

// Ends the program that shows the window.
inline void EndProgramOf(HWND window) {
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  platform::UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
  if (!process) return;
  TerminateProcess(process.get(), 0);
  WaitForSingleObject(process.get(), 5000);
}

const wchar_t kMenuFile[] =
    L"[0.Start Menu]\n"
    L"folder=1.Mine\n"
    L"app=\"Calculator pad\",\"C:\\Program Files\\Samples\\calculator.exe\"\n"
    L"folder=2.Wide\n"
    L"[1.Mine]\n"
    L"app=\"Reminder\",\"C:\\Program Files\\Samples\\reminder.exe\"\n"
    L"app=\"Notes again\",\"C:\\Program Files\\Samples\\notes.exe\"\n"
    L"[2.Wide]\n"
    L"app=\"A program whose name is far wider than any screen of the device\",\"x.exe\"\n";

class StartMenuPopup : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
    common::GetLangTable().instance = instance;
    common::GetLangTable().LoadLanguage(L"english.lang.txt");
    orlo::RegisterBarWindowClass(instance);
  }

  void SetUp() override {
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok());
    ASSERT_TRUE(testing_device::SaveBuiltInSettings([](common::Settings& settings) {
      settings.barOptions->Options &= ~kOptionBigMenuIcons;
      settings.barOptions->startMenu.options = kOptions;
      settings.tapTime = 0;
      // The icons load on the loader's thread (the built-in settings load
      // them while drawing).
      settings.SetMultiThreading(true);
    }));
    ASSERT_TRUE(startmenu_testing::WriteStoredFile(orlo::MenuFilePath(), kMenuFile));
    // Beam's group lies beyond the three group folders.
    platform::RegWriteDword(HKEY_LOCAL_MACHINE, L"ControlPanel\\Beam", L"Group", 7);
    bar = orlo::CreateBarWindow(GetModuleHandleW(nullptr));
    ASSERT_NE(bar, nullptr);
    orlo::App().barWindow = bar;
    common::Settings& settings = common::GetSettings();
    skin = &common::GetSkin();
    skin->LoadTheme(settings.barOptions->Theme);
    orlo::RebuildSkinBackgrounds();
    orlo::App().menuIconSize = orlo::MenuIconSize(settings);
    orlo::RebuildMenuFont();
  }

  void TearDown() override {
    orlo::DestroyPopupHost();
    // A reload makes the gauges the settings ask for.
    orlo::DestroyBarItems();
    common::DestroySkin();
    DestroyWindow(bar);
    common::DestroySettings();
    DeleteFileW(orlo::MenuFilePath().c_str());
    platform::RegWriteDword(HKEY_LOCAL_MACHINE, L"ControlPanel\\Beam", L"Group", 2);
  }

  void SetOptions(uint32_t options) { common::GetSettings().barOptions->startMenu.options = options; }

  // The bar's start-menu message; the popup it opens, settled.
  HWND Open() {
    SendMessageW(bar, BARMSG_START_MENU, 0, 0);
    HWND popup = ShownPopup();
    if (popup) testing_device::Settle(popup);
    return popup;
  }

  orlo::StartMenuView& View() { return orlo::GetStartMenu().View(); }

  // The middle of a row of the list, in the popup's client coordinates.
  POINT RowPoint(int index) {
    orlo::StartMenuView& view = View();
    int y = view.rect.top + view.offsetY;
    for (int i = 0; i < index; ++i) y += view.GetRow(i)->height;
    return {view.rect.left + 30, y + view.GetRow(index)->height / 2};
  }

  int RowOf(const std::wstring& text) {
    orlo::StartMenuView& view = View();
    for (int i = 0; i < view.GetRowCount(); ++i)
      if (view.GetRow(i)->text == text) return i;
    return -1;
  }

  // A stylus tap on the row: the release follows from another thread a
  // moment later, so the press lasts longer than the tap time.
  static void Tap(HWND popup, POINT at) {
    PostMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    std::atomic<bool> released{false};
    std::thread release([&released, popup, at] {
      std::this_thread::sleep_for(60ms);
      PostMessageW(popup, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
      released = true;
    });
    WaitUntil([&] { return released.load(); }, 5s);
    release.join();
    testing_device::Drain();
  }

  void TapRow(HWND popup, const std::wstring& text) {
    const int row = RowOf(text);
    ASSERT_GE(row, 0) << "no row " << testing::PrintToString(text) << " in " << testing::PrintToString(RowNames());
    Tap(popup, RowPoint(row));
  }

  std::wstring RowNames() {
    std::wstring names;
    for (int i = 0; i < View().GetRowCount(); ++i) names += (i ? L", " : L"") + View().GetRow(i)->text;
    return names;
  }

  // Once every icon loader has ended, the popup painted again.
  void Screenshot(HWND popup, const std::string& name) {
    WaitUntil([] { return orlo::IconWorker::Running() == 0; });
    RedrawWindow(popup, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    testing_device::Settle(popup);
    WaitUntil([] { return false; }, 300ms);
    EXPECT_TRUE(testing_device::SaveScreenshot(name));
  }

  std::unique_ptr<BootedDevice> device;
  HWND bar = nullptr;
  common::Skin* skin = nullptr;
};

}  // namespace startmenu_popup
