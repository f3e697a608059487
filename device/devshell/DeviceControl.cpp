#include "DeviceControl.h"

#include <shellapi.h>

#include <algorithm>
#include <set>
#include <string>

#include "ShellWindows.h"
#include "platform/DeviceScreen.h"
#include "platform/DisplayOrientation.h"
#include "platform/NotificationLed.h"
#include "platform/PowerStatus.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"

namespace devshell {

namespace {

using namespace platform::state;

std::wstring ProcessImage(DWORD pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!process) return L"";
  wchar_t path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  if (!QueryFullProcessImageNameW(process, 0, path, &size)) path[0] = 0;
  CloseHandle(process);
  return path;
}

bool StartsWith(const std::wstring& text, const std::wstring& head) {
  return text.size() >= head.size() && _wcsnicmp(text.c_str(), head.c_str(), head.size()) == 0;
}

// A program of the device: installed under C:\Program Files or directly in
// the Windows folder (not Wine's own programs in its subfolders, not a
// program started from outside the device, such as a test).
bool IsWineProgram(const std::wstring& image) {
  std::wstring windows = platform::SpecialFolderPath(platform::kFolderWindows);
  return !windows.empty() && StartsWith(image, windows + L"\\") &&
         image.find(L'\\', windows.size() + 1) != std::wstring::npos;
}

bool IsDeviceProgram(const std::wstring& image) {
  std::wstring windows = platform::SpecialFolderPath(platform::kFolderWindows);
  if (StartsWith(image, L"C:\\Program Files\\")) return true;
  if (windows.empty() || !StartsWith(image, windows + L"\\")) return false;
  return image.find(L'\\', windows.size() + 1) == std::wstring::npos;
}

std::set<DWORD> WindowOwners() {
  std::set<DWORD> owners;
  EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        reinterpret_cast<std::set<DWORD>*>(p)->insert(pid);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&owners));
  return owners;
}

void RunStartupFolder() {
  std::wstring folder = platform::SpecialFolderPath(platform::kFolderStartup);
  if (folder.empty()) return;
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN)) continue;
    std::wstring path = folder + L"\\" + found.cFileName;
    SHELLEXECUTEINFOW info{sizeof(info)};
    info.lpFile = path.c_str();
    info.nShow = SW_SHOWNORMAL;
    ShellExecuteExW(&info);
  } while (FindNextFileW(find, &found));
  FindClose(find);
}

void InitialiseDword(HKEY root, const wchar_t* key, const wchar_t* value, DWORD data) {
  if (!platform::RegReadDword(root, key, value)) platform::RegWriteDword(root, key, value, data);
}

}  // namespace

void InitialiseDeviceState() {
  platform::PowerStatus power;
  platform::QueryPowerStatus(&power, true);
  platform::StorePowerStatus(power);  // fills in what is missing; "Main" follows
  InitialiseDword(HKEY_CURRENT_USER, kSmsUnread, kUnreadCount, 0);
  InitialiseDword(HKEY_CURRENT_USER, kEmailUnread, kUnreadCount, 0);
  InitialiseDword(HKEY_LOCAL_MACHINE, kPhone, kPhoneStatus, 0);
  if (!platform::RegReadDword(HKEY_LOCAL_MACHINE, kDeviceLed, kLedCount))
    platform::StoreLedEntries(platform::LedEntries());
  InitialiseDword(HKEY_LOCAL_MACHINE, kDevicePower, kResets, 0);
}

bool DeviceControl::RegisterWindowClass(HINSTANCE instance) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.lpszClassName = kDeviceControlClass;
  return RegisterClassW(&wc) != 0 && SleepScreen::RegisterWindowClass(instance) &&
         BacklightScreen::RegisterWindowClass(instance) && LockScreen::RegisterWindowClass(instance);
}

bool DeviceControl::Create(HINSTANCE instance) {
  InitialiseDeviceState();
  // The control window comes last: tests and scripts take it as the sign
  // that the boot is complete, the backlight's change event included (a
  // change signalled before the shell holds the event would be lost).
  if (!sleep_.Create(instance) || !backlight_.Create(instance)) return false;
  window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kDeviceControlClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                            instance, this);
  return window_ != nullptr && lock_.Create(instance, window_);
}

LRESULT CALLBACK DeviceControl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<DeviceControl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_ = window;
  }
  auto* self = reinterpret_cast<DeviceControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return self ? self->Handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT DeviceControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kMsgSleep:
      sleep_.Sleep();
      return 0;
    case kMsgWake:
      sleep_.Wake();
      return 0;
    case kMsgLock:
      lock_.Lock();
      return 0;
    case kMsgUnlock:
      lock_.Unlock();
      return 0;
    case kMsgReset:
      SoftReset(static_cast<DWORD>(wParam));
      return 0;
    case kMsgStall:
      Sleep(static_cast<DWORD>(std::min<WPARAM>(wParam, 60000)));
      return 0;
    case kMsgDisplayRotated:
      FollowRotation({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void DeviceControl::SoftReset(DWORD requester) {
  const DWORD self = GetCurrentProcessId();
  for (DWORD pid : WindowOwners()) {
    if (pid == self || pid == requester || !IsDeviceProgram(ProcessImage(pid))) continue;
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
    if (!process) continue;
    TerminateProcess(process, 0);
    WaitForSingleObject(process, 5000);
    CloseHandle(process);
  }
  sleep_.Wake();
  DWORD resets = platform::RegReadDword(HKEY_LOCAL_MACHINE, kDevicePower, kResets).value_or(0);
  platform::RegWriteDword(HKEY_LOCAL_MACHINE, kDevicePower, kResets, resets + 1);
  if (HWND today = FindWindowW(kTodayClass, nullptr)) SetForegroundWindow(today);
  RunStartupFolder();
}

// The shell's own windows follow WM_DISPLAYCHANGE. Windows of the programs
// that reached the right and bottom edges of the old screen from its top
// left (full screen, the area below the taskbar, maximised) are stretched
// to the new screen, which gives them WM_SIZE. A hidden captioned window
// (made with the default size, never shown) is not moved but told the new
// work area's size with WM_SIZE, as the device's window manager does.
// Every window is told of the change with WM_SETTINGCHANGE.
void DeviceControl::FollowRotation(SIZE before) {
  // Wine delivers this message across processes only when sent and waited
  // for; a hung window is skipped.
  SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, platform::kSettingChangeReset, 0, SMTO_ABORTIFHUNG, 2000,
                      nullptr);
  SIZE after = platform::ScreenSize();
  if (before.cx == after.cx && before.cy == after.cy) return;
  const int taskbar = platform::SystemTaskbarHeight();
  struct Context {
    DWORD self;
    SIZE before, after;
    int taskbar;
  } context{GetCurrentProcessId(), before, after, taskbar};
  EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        auto* c = reinterpret_cast<Context*>(p);
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid == c->self || IsWineProgram(ProcessImage(pid))) return TRUE;
        RECT r{};
        GetWindowRect(w, &r);
        LONG style = GetWindowLongW(w, GWL_STYLE);
        bool filled = r.left <= 0 && r.top <= c->taskbar && r.right >= c->before.cx && r.bottom >= c->before.cy;
        if (filled) {
          SetWindowPos(w, nullptr, 0, 0, r.right - r.left + c->after.cx - c->before.cx,
                       r.bottom - r.top + c->after.cy - c->before.cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
        } else if (!IsWindowVisible(w) && (style & WS_CAPTION) == WS_CAPTION) {
          PostMessageW(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c->after.cx, c->after.cy - c->taskbar));
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&context));
}

}  // namespace devshell
