// Test support for end-to-end tests on the simulated device: booting the
// device's shell in the test's own prefix, starting its programs, finding
// their windows and waiting for the device to reach a state.
#pragma once
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/Handles.h"

namespace testing_device {

// The screen profile the runner booted (ORLO_DEVICE_PROFILE) and its
// expected measures.
struct Profile {
  std::string name;
  int width = 240;
  int height = 320;
  int dpi = 96;
};
Profile CurrentProfile();

// Where the device holds orlo and its settings.
inline constexpr wchar_t kOrloProgram[] = L"C:\\Program Files\\ZovoDad\\orlo.exe";
inline constexpr wchar_t kOrloSettingsFolder[] = L"C:\\Program Files\\ZovoDad\\settings";
inline constexpr wchar_t kOrloSettingsFile[] = L"C:\\Program Files\\ZovoDad\\settings\\zovodad.ini";

// Pumps this thread's messages while waiting; true when the condition held
// before the timeout.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Waits until the window's thread has handled what was sent to it so far
// (an activation in particular), so the next step does not race it.
void Settle(HWND window);

// Handles every message waiting for this thread (a handler that waits,
// such as the tap-and-hold recogniser, returns first).
void Drain();

// The device's hold time for the tap-and-hold recogniser; 0 removes the
// setting, so the device default applies. False when it could not be set.
bool SetHoldTime(DWORD ms);

// Brings the window to the foreground and settles it. A program that has
// just started may still take the foreground for its own window after the
// request; the request is made again until the window is in front or the
// time is up. False when it never came forward.
bool BringForward(HWND window, std::chrono::milliseconds timeout = std::chrono::seconds(5));

// CreateProcessW (program may be null: the command line names it). Wine now
// and then refuses a start under a full load or while the display changes;
// the start is tried again, and a start that still fails is reported with
// its error on stderr.
bool StartDeviceProgram(const wchar_t* program, std::wstring commandLine, bool inheritHandles, DWORD flags,
                        STARTUPINFOW& startup, PROCESS_INFORMATION& started);

// A program started on the device; it is ended when the object goes.
class DeviceProcess {
 public:
  DeviceProcess() = default;
  DeviceProcess(DeviceProcess&&) = default;
  DeviceProcess& operator=(DeviceProcess&&) = default;
  ~DeviceProcess();

  static DeviceProcess Start(const std::wstring& program, const std::wstring& arguments = L"");
  bool running() const;
  DWORD id() const { return id_; }
  HANDLE handle() const { return process_.get(); }
  // The first visible top-level window of the process, waiting for it.
  HWND WaitForWindow(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  bool WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

 private:
  platform::UniqueHandle process_;
  DWORD id_ = 0;
};

// Boots devshell.exe and waits for its windows.
class BootedDevice {
 public:
  BootedDevice();
  bool ok() const { return taskbar_ && today_; }
  HWND taskbar() const { return taskbar_; }
  HWND today() const { return today_; }
  HWND sipButton() const { return sip_; }

  // A sample program of the device ("notes", "tasks", "calculator", "reminder").
  DeviceProcess StartSample(const std::wstring& name, const std::wstring& arguments = L"") const;
  // Starts the sample into process and waits for its window, settled;
  // with inFront, also until the window is in front (2 s at most).
  HWND StartSampleWindow(DeviceProcess& process, const std::wstring& name, const std::wstring& arguments = L"",
                         bool inFront = false) const;
  // Posts a stylus tap (down, then up) at a point of a window's client area.
  static void Tap(HWND window, POINT client);
  // What the taskbar shows as the title.
  std::wstring ShownTitle() const;

 private:
  DeviceProcess shell_;
  HWND taskbar_ = nullptr;
  HWND today_ = nullptr;
  HWND sip_ = nullptr;
};

// Saves the device's screen as NAME-PROFILE.png in the build's screenshot
// folder (ORLO_SCREENSHOT_DIR, set by the test runner), through the device's
// own remote control. False when it could not. Without pumping, this thread
// handles no message while it waits (its windows keep what they show, and a
// timer that is always due cannot hold the wait up).
bool SaveScreenshot(const std::string& name, bool pumping = true);

// The top-level windows in the order EnumWindows gives them.
std::vector<HWND> EnumerationOrder();
// The pixel size of an icon's picture.
SIZE IconSize(HICON icon);

std::wstring WindowText(HWND window);
std::wstring ClassOf(HWND window);
std::vector<HWND> TopLevelWindowsOf(DWORD processId);
// The visible top-level windows in z-order, one line each, for failure messages.
std::string DescribeWindows();

}  // namespace testing_device
