// Test support for the task tests (see TaskTesting.h).
#include "TaskTesting.h"

#include <map>

#include "bar/tasks/ExceptionList.h"
#include "common/settings/ProgramFolder.h"
#include "platform/ProcessImage.h"
#include "settings/TestFiles.h"

namespace tasks_test {

namespace {

// Messages are recorded per window in one map, which the window procedure fills and TestWindow
// reads and clears. Map entries stay in place when other windows are added, so a reference from
// received() holds until its own window is destroyed.
std::map<HWND, std::vector<UINT>>& Records() {
  static std::map<HWND, std::vector<UINT>> records;
  return records;
}

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Returning 0 here keeps WM_CLOSE from DefWindowProcW, which would destroy the window.
  if (message == WM_CLOSE || message == WM_QUIT || (message == WM_COMMAND && LOWORD(wParam) == IDOK)) {
    Records()[window].push_back(message);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterOnce(const std::wstring& className) {
  WNDCLASSW existing{};
  // Classes stay registered, so a second window of the same class ends here.
  if (GetClassInfoW(GetModuleHandleW(nullptr), className.c_str(), &existing)) return;
  WNDCLASSW wc{};
  wc.lpfnWndProc = RecordingProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = className.c_str();
  RegisterClassW(&wc);
}

}  // namespace

TestWindow::TestWindow(const Options& options) {
  RegisterOnce(options.className);
  window_ = CreateWindowExW(options.exStyle, options.className.c_str(), options.title.c_str(), options.style, 0, 30,
                            100, 100, options.owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  // The top bit is set again on the finished window, so it is there even if creation did not keep
  // it.
  if (options.exStyle & 0x80000000UL)
    SetWindowLongW(window_, GWL_EXSTYLE, static_cast<LONG>(GetWindowLongW(window_, GWL_EXSTYLE) | 0x80000000UL));
  Records()[window_];
}

TestWindow::~TestWindow() { Destroy(); }

// After Destroy the key is null, so the list is empty.
const std::vector<UINT>& TestWindow::received() const { return Records()[window_]; }

void TestWindow::Destroy() {
  if (!window_) return;
  // The record goes after the window, since destruction still sends messages to the procedure; a
  // later window given the same handle value then starts with an empty list.
  DestroyWindow(window_);
  Records().erase(window_);
  window_ = nullptr;
}

std::wstring OwnProgramPath() { return platform::ProcessImagePath(GetCurrentProcessId()); }

std::wstring UseFreshProgramFolder() {
  std::wstring folder = settings_test::MakeTempFolder();
  CreateDirectoryW((folder + L"settings").c_str(), nullptr);
  common::SetProgramFolder(folder);
  // Dropped after the folder is switched, so a list loaded from the previous folder is not used
  // again.
  orlo::DropExceptionList();
  return folder;
}

std::wstring IgnoreFilePath() { return common::ProgramFolder() + L"settings\\ignore.txt"; }

void WriteIgnoreFile(const std::vector<std::wstring>& appValues) {
  std::wstring text = L"[ignore]\r\n";
  // One value a.exe gives "[ignore]", then "app=a.exe"; an empty vector leaves just the header.
  for (const auto& value : appValues) text += L"app=" + value + L"\r\n";
  settings_test::WriteBytes(IgnoreFilePath(), settings_test::Utf16File(text));
  orlo::DropExceptionList();
}

}  // namespace tasks_test
