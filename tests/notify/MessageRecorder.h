// Test windows that record the notification messages they receive, and a
// runner for commands in another process.
#pragma once
#include <windows.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "platform/FileChange.h"
#include "support/DeviceHarness.h"

namespace notify_test {

struct Received {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  // For file-change messages: what the record held.
  std::wstring path;
  uint32_t recordSize = 0;
  uint32_t recordEvent = 0;
};

// A hidden top-level window of this thread; every message from WM_APP up
// (and the file-change message) is recorded. A file-change record is read
// the way the bar reads it, the path pointer at byte offset 16, and then
// handed back unless freeRecords is cleared.
class MessageRecorder {
 public:
  MessageRecorder() {
    static const wchar_t* kClass = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = Proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"OrloNotifyTestRecorder";
      RegisterClassW(&wc);
      return L"OrloNotifyTestRecorder";
    }();
    window_ = CreateWindowExW(0, kClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleW(nullptr), this);
  }
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;
  ~MessageRecorder() { Destroy(); }

  HWND window() const { return window_; }
  void Destroy() {
    if (window_) DestroyWindow(window_);
    window_ = nullptr;
  }

  std::vector<Received> received;
  bool freeRecords = true;

  size_t Count(UINT message) const {
    size_t n = 0;
    for (const Received& r : received) n += r.message == message;
    return n;
  }
  const Received* Find(UINT message, WPARAM event, const std::wstring& path) const {
    for (const Received& r : received)
      if (r.message == message && r.wParam == event && _wcsicmp(r.path.c_str(), path.c_str()) == 0)
        return &r;
    return nullptr;
  }
  // A message for the window is waiting in this thread's queue.
  bool Queued(UINT message) const {
    MSG msg;
    return PeekMessageW(&msg, window_, message, message, PM_NOREMOVE) != FALSE;
  }

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_NCCREATE)
      SetWindowLongPtrW(w, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
    auto* self = reinterpret_cast<MessageRecorder*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    if (self && m >= WM_APP) {
      Received r{m, wp, lp};
      if (m == platform::kFileChangeMessage && lp) {
        const BYTE* record = reinterpret_cast<const BYTE*>(lp);
        const wchar_t* path = nullptr;
        memcpy(&path, record + 16, sizeof(path));
        if (path) r.path = path;
        memcpy(&r.recordSize, record, sizeof(uint32_t));
        memcpy(&r.recordEvent, record + 4, sizeof(uint32_t));
        if (self->freeRecords) platform::FileChangeFreeRecord(lp);
      }
      self->received.push_back(r);
      return 0;
    }
    if (m == WM_NCDESTROY && self) SetWindowLongPtrW(w, GWLP_USERDATA, 0);
    return DefWindowProcW(w, m, wp, lp);
  }

  HWND window_ = nullptr;
};

// Runs a command line in another process and waits for it; its exit code,
// or -1 when it did not start or end.
inline int RunProcess(const std::wstring& commandLine) {
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION pi{};
  if (!testing_device::StartDeviceProgram(nullptr, commandLine, false, CREATE_NO_WINDOW, si, pi)) return -1;
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(pi.hProcess, 30000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return static_cast<int>(code);
}

}  // namespace notify_test
