/*
 * Starts programs on a simulated device, finds their windows by process id or class name, and
 * waits for them to reach a state. Most waits go through WaitUntil, which polls a condition while
 * dispatching the calling thread's messages, so a handler can run in the middle of a wait.
 * BootedDevice starts the shell through DeviceProcess and keeps the window handles it found, which
 * ok() judges. A DeviceProcess ends its program when destroyed, so window handles are useful only
 * while it lives.
 */
#include "DeviceHarness.h"
#include "platform/DeviceState.h"
#include "platform/Registry.h"
#include "platform/SystemWindows.h"
#include "platform/TapAndHold.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace testing_device {

using namespace std::chrono_literals;

Profile CurrentProfile() {
  const char* env = std::getenv("ORLO_DEVICE_PROFILE");
  std::string name = env && *env ? env : "qvga";
  // A name with no match below keeps the defaults of 240 by 320 at 96 dpi; plain "qvga" relies on
  // this.
  Profile p{name};
  if (name == "qvga-landscape") p = {name, 320, 240, 96};
  else if (name == "vga") p = {name, 480, 640, 192};
  else if (name == "vga-landscape") p = {name, 640, 480, 192};
  else if (name == "wvga") p = {name, 480, 800, 192};
  else if (name == "wvga-landscape") p = {name, 800, 480, 192};
  else if (name == "square") p = {name, 240, 240, 96};
  else if (name == "square-vga") p = {name, 480, 480, 192};
  return p;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // Tested before the deadline, so the condition runs at least once, even with a zero timeout.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
}

void Settle(HWND window) {
  DWORD_PTR result = 0;
  // WM_NULL does nothing at the receiver, but the send returns only once that thread has taken it.
  // A thread that does not answer costs 2 seconds at most.
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &result);
  HWND taskbar = FindWindowW(platform::kSystemTaskbarClass, nullptr);
  if (taskbar) SendMessageTimeoutW(taskbar, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &result);
}

void Drain() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

bool SetHoldTime(DWORD ms) {
  // Zero means delete, so a hold time of 0 ms cannot be stored through this function.
  if (ms == 0)
    return platform::RegDeleteValueOf(HKEY_LOCAL_MACHINE, platform::state::kDevice, platform::kTapAndHoldTimeValue);
  return platform::RegWriteDword(HKEY_LOCAL_MACHINE, platform::state::kDevice, platform::kTapAndHoldTimeValue, ms);
}

bool BringForward(HWND window, std::chrono::milliseconds timeout) {
  const bool inFront = WaitUntil(
      [&] {
        // Checking before asking means a window already in front gets no request; the effect of a
        // request is judged on the next pass.
        if (GetForegroundWindow() == window) return true;
        SetForegroundWindow(window);
        return false;
      },
      timeout);
  if (inFront) Settle(window);
  return inFront;
}

bool SaveScreenshot(const std::string& name, bool pumping) {
  const char* folder = std::getenv("ORLO_SCREENSHOT_DIR");
  if (!folder || !*folder) return false;
  // The folder is a host path; Wine shows the host's root as drive Z:.
  auto widen = [](const std::string& text) {
    std::wstring wide;
    // Each byte becomes one wide character, which suits ASCII: "/tmp/shots" becomes "\tmp\shots",
    // and "Z:\tmp\shots" with the drive.
    for (char c : text) wide += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    return wide;
  };
  const std::wstring dir = L"Z:" + widen(folder);
  // Fails when the folder is already there, so the result is not checked. Only the last level is
  // created; its parent must exist.
  CreateDirectoryW(dir.c_str(), nullptr);
  const std::wstring file = dir + L"\\" + widen(name + "-" + CurrentProfile().name + ".png");
  DeviceProcess devctl = DeviceProcess::Start(L"C:\\windows\\devctl.exe", L"screenshot \"" + file + L"\"");
  DWORD code = 1;
  // Both ways wait up to 10 seconds; only WaitForExit dispatches messages meanwhile.
  const bool ended = pumping ? devctl.WaitForExit() : WaitForSingleObject(devctl.handle(), 10000) == WAIT_OBJECT_0;
  // The exit code counts only after the end: for a running process the call succeeds too, giving
  // STILL_ACTIVE (259).
  return ended && GetExitCodeProcess(devctl.handle(), &code) && code == 0;
}

HWND BootedDevice::StartSampleWindow(DeviceProcess& process, const std::wstring& name, const std::wstring& arguments,
                                     bool inFront) const {
  // The caller's object owns the program and must outlive the use of the returned window.
  process = StartSample(name, arguments);
  HWND window = process.WaitForWindow();
  if (!window) return nullptr;
  Settle(window);
  // The outcome is not reported: the window is returned even if it never came to the front.
  if (inFront) WaitUntil([&] { return GetForegroundWindow() == window; }, std::chrono::seconds(2));
  return window;
}

std::vector<HWND> EnumerationOrder() {
  std::vector<HWND> order;
  EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&order));
  return order;
}

SIZE IconSize(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return {0, 0};
  BITMAP bm{};
  GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
  // An icon without a colour bitmap stacks its two masks in one bitmap, so a 32 by 64 mask means a
  // 32 by 32 icon.
  SIZE size{bm.bmWidth, info.hbmColor ? bm.bmHeight : bm.bmHeight / 2};
  // GetIconInfo creates these bitmaps for the caller; without the deletes each call would leak GDI
  // objects.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return size;
}

std::wstring WindowText(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

// Hidden windows are included; WaitForWindow filters for visible ones itself.
std::vector<HWND> TopLevelWindowsOf(DWORD processId) {
  struct Search {
    DWORD pid;
    std::vector<HWND> found;
  } search{processId, {}};
  EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid == s->pid) s->found.push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string DescribeWindows() {
  std::string out;
  HWND foreground = GetForegroundWindow();
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (!IsWindowVisible(w)) continue;
    char line[600];
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    snprintf(line, sizeof(line), "%s%p %ls \"%ls\" pid %lu\n", w == foreground ? "* " : "  ", (void*)w,
             ClassOf(w).c_str(), WindowText(w).c_str(), pid);
    out += line;
  }
  return out;
}

DeviceProcess::~DeviceProcess() {
  if (running()) {
    TerminateProcess(process_.get(), 0);
    // TerminateProcess only begins the end; the wait gives the process up to 5 seconds to be gone.
    WaitForSingleObject(process_.get(), 5000);
  }
}

// On success the caller owns both handles in started: Start keeps the process handle and closes
// the thread handle.
bool StartDeviceProgram(const wchar_t* program, std::wstring commandLine, bool inheritHandles, DWORD flags,
                        STARTUPINFOW& startup, PROCESS_INFORMATION& started) {
  DWORD error = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    // The pause comes only before the second and third attempts, so a start that fails throughout
    // sleeps 600 ms in all.
    if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::wstring line = commandLine;  // CreateProcessW may write into it
    if (CreateProcessW(program, line.data(), nullptr, nullptr, inheritHandles, flags, nullptr, nullptr, &startup,
                       &started))
      return true;
    error = GetLastError();
    std::fprintf(stderr, "start of %ls refused (error %lu), attempt %d\n", program ? program : commandLine.c_str(),
                 error, attempt + 1);
  }
  return false;
}

DeviceProcess DeviceProcess::Start(const std::wstring& program, const std::wstring& arguments) {
  DeviceProcess p;
  // The quotes keep a path with spaces, such as one under "C:\Program Files", together as the
  // first argument.
  std::wstring commandLine = L"\"" + program + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW si{sizeof(si)};
  PROCESS_INFORMATION pi{};
  // A failed start returns an object without a process and with id 0, for which running() is
  // false.
  if (!StartDeviceProgram(program.c_str(), commandLine, false, 0, si, pi)) return p;
  CloseHandle(pi.hThread);
  p.process_.reset(pi.hProcess);
  p.id_ = pi.dwProcessId;
  return p;
}

bool DeviceProcess::running() const {
  // A zero timeout makes this a poll: WAIT_TIMEOUT means the process has not ended.
  return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

HWND DeviceProcess::WaitForWindow(std::chrono::milliseconds timeout) const {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        for (HWND w : TopLevelWindowsOf(id_))
          if (IsWindowVisible(w)) {
            found = w;
            return true;
          }
        return false;
      },
      timeout);
  return found;
}

bool DeviceProcess::WaitForExit(std::chrono::milliseconds timeout) const {
  // Also true at once for an object that never started a program, so this alone does not prove a
  // run.
  return WaitUntil([&] { return !running(); }, timeout);
}

BootedDevice::BootedDevice() {
  // The shell of an earlier test may still be going away; a new shell that
  // still found its taskbar would end at once, taking it for its own.
  WaitUntil([] { return FindWindowW(platform::kSystemTaskbarClass, nullptr) == nullptr; }, 10s);
  // A second attempt is made only if the first left the taskbar or today window missing.
  for (int attempt = 0; attempt < 2 && !ok(); ++attempt) {
    shell_ = DeviceProcess::Start(L"C:\\windows\\devshell.exe");
    WaitUntil([&] {
      taskbar_ = FindWindowW(platform::kSystemTaskbarClass, nullptr);
      today_ = FindWindowW(platform::kTodayWindowClass, nullptr);
      sip_ = FindWindowW(platform::kInputPanelButtonClass, nullptr);
      // The control window is the shell's last: with it the boot is complete.
      bool booted = taskbar_ && today_ && sip_ && IsWindowVisible(today_) && IsWindowVisible(taskbar_) &&
                    IsWindowVisible(sip_) && FindWindowW(L"OrloDeviceControl", nullptr);
      // A shell that ended stops the wait early instead of using up the 20 seconds.
      return booted || !shell_.running();
    }, 20s);
    // Its windows made, the shell may still be busy before it first asks
    // for messages; until then a send that gives up on a hung program gives
    // up on it. The boot is complete once it answers.
    if (ok())
      WaitUntil([&] {
        DWORD_PTR answer = 0;
        // Zero means the send failed or got no answer within a second; it is then repeated.
        return SendMessageTimeoutW(taskbar_, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &answer) != 0 || !shell_.running();
      }, 20s);
    if (!shell_.running()) {
      // Clearing the handles makes ok() false, which allows the next attempt and keeps dead
      // windows from callers.
      taskbar_ = today_ = sip_ = nullptr;
      DWORD code = 0;
      GetExitCodeProcess(shell_.handle(), &code);
      fprintf(stderr, "[device] the device shell ended at its start with exit code %lu (attempt %d)\n",
              static_cast<unsigned long>(code), attempt + 1);
    }
  }
}

DeviceProcess BootedDevice::StartSample(const std::wstring& name, const std::wstring& arguments) const {
  return DeviceProcess::Start(L"C:\\Program Files\\Samples\\" + name + L".exe", arguments);
}

void BootedDevice::Tap(HWND window, POINT p) {
  // Posted messages are handled after sent ones, so Settle can return before the tap is processed;
  // wait for the tap's effect instead. The point is packed into two 16-bit halves: (10, 20)
  // becomes 0x0014000A.
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

std::wstring BootedDevice::ShownTitle() const {
  wchar_t text[256] = {};
  // WM_GETTEXT makes the taskbar's own window procedure answer, while GetWindowTextW would read
  // only the stored caption of another process's window. Without an answer the zeroed buffer gives
  // an empty title.
  SendMessageTimeoutW(taskbar_, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, nullptr);
  return text;
}

}  // namespace testing_device
