// Helpers of the stand-in tests: programs started with a raw command line,
// windows found by class, their controls read across processes, and the
// properties that make a window a task.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/Handles.h"
#include "support/DeviceHarness.h"

namespace standin_testing {

using namespace std::chrono_literals;

inline constexpr wchar_t kWindows[] = L"C:\\windows\\";

// A process started with CreateProcessW(program, commandLine) as given,
// ended when the object goes if it still runs.
class RawProcess {
 public:
  RawProcess() = default;
  RawProcess(RawProcess&&) = default;
  RawProcess& operator=(RawProcess&&) = default;
  ~RawProcess() {
    if (running()) {
      TerminateProcess(process_.get(), 99);
      WaitForSingleObject(process_.get(), 5000);
    }
  }
  static RawProcess Start(const std::wstring& program, std::wstring commandLine, DWORD flags = 0) {
    RawProcess p;
    STARTUPINFOW si{sizeof(si)};
    PROCESS_INFORMATION pi{};
    if (testing_device::StartDeviceProgram(program.c_str(), commandLine, false, flags, si, pi)) {
      CloseHandle(pi.hThread);
      p.process_.reset(pi.hProcess);
      p.id_ = pi.dwProcessId;
    }
    return p;
  }
  // The program in the Windows folder, started with its name first.
  static RawProcess StartProgram(const std::wstring& name, const std::wstring& arguments) {
    std::wstring path = std::wstring(kWindows) + name;
    return Start(path, L"\"" + path + L"\" " + arguments);
  }
  bool started() const { return static_cast<bool>(process_); }
  bool running() const { return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }
  DWORD id() const { return id_; }
  // The exit code, once the process ended within the timeout.
  std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout = 15s) const {
    if (!process_) return std::nullopt;
    if (!testing_device::WaitUntil([&] { return !running(); }, timeout)) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    return code;
  }
  // The first visible top-level window of the process.
  HWND WaitForWindow(std::chrono::milliseconds timeout = 15s) const {
    HWND found = nullptr;
    testing_device::WaitUntil(
        [&] {
          for (HWND w : testing_device::TopLevelWindowsOf(id_))
            if (IsWindowVisible(w)) return (found = w) != nullptr;
          return false;
        },
        timeout);
    return found;
  }

 private:
  platform::UniqueHandle process_;
  DWORD id_ = 0;
};

// On the device there is one drive: paths such as "\Windows\ctlpnl.exe"
// are on C:. A test starts in its build folder on another drive.
class OnTheDeviceDrive : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\")); }
};
inline ::testing::Environment* const kOnTheDeviceDrive = ::testing::AddGlobalTestEnvironment(new OnTheDeviceDrive);

inline std::wstring TextOf(HWND window) {
  wchar_t text[512] = {};
  DWORD_PTR length = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 3000, &length);
  return text;
}

inline std::wstring ControlText(HWND window, int id) {
  HWND control = GetDlgItem(window, id);
  return control ? TextOf(control) : L"<no control " + std::to_wstring(id) + L">";
}

// The visible top-level windows of a class (and title, when given).
inline std::vector<HWND> WindowsOfClass(const wchar_t* className, const wchar_t* title = nullptr) {
  std::vector<HWND> found;
  for (HWND w = FindWindowExW(nullptr, nullptr, className, title); w; w = FindWindowExW(nullptr, w, className, title))
    if (IsWindowVisible(w)) found.push_back(w);
  return found;
}

inline HWND WaitForWindowOfClass(const wchar_t* className, const wchar_t* title, std::chrono::milliseconds timeout = 15s) {
  HWND found = nullptr;
  testing_device::WaitUntil(
      [&] {
        auto windows = WindowsOfClass(className, title);
        found = windows.empty() ? nullptr : windows.front();
        return found != nullptr;
      },
      timeout);
  return found;
}

inline DWORD ProcessOf(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid;
}

// Ends the processes whose top-level windows have that class (programs a
// test started indirectly, such as the phone program behind phone.dll).
inline void EndProgramsOfClass(const wchar_t* className) {
  for (HWND w = FindWindowW(className, nullptr); w; w = FindWindowW(className, nullptr)) {
    platform::UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, ProcessOf(w)));
    if (!process) break;
    TerminateProcess(process.get(), 99);
    WaitForSingleObject(process.get(), 5000);
    testing_device::WaitUntil([&] { return !IsWindow(w); }, 5s);
  }
}

inline std::wstring ProgramPathOf(HWND window) {
  platform::UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, ProcessOf(window)));
  wchar_t path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  if (!process || !QueryFullProcessImageNameW(process.get(), 0, path, &size)) return L"";
  return path;
}

// What the bar asks of a task: visible, no parent, no owner, a title, and an
// icon for the program's file.
inline void ExpectTask(HWND window, const std::wstring& title) {
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(GetParent(window), nullptr);
  EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
  EXPECT_EQ(TextOf(window), title);
  // The bar takes a task's icon from its program's file.
  std::wstring program = ProgramPathOf(window);
  EXPECT_GT(ExtractIconExW(program.c_str(), -1, nullptr, nullptr, 0), 0u)
      << "no icon in " << testing::PrintToString(program);
}

}  // namespace standin_testing
