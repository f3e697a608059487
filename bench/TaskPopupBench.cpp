// The task manager popup: the time from the task panel's tap (the bar's
// message 11024, as a launcher or a button posts it) until the popup's first
// picture is on the screen, with 5 tasks and with 100, in one run. The whole
// bar runs in this process on a booted device; the tasks are windows of
// helper programs (copies of this program, started with --helper, 5
// windows each: 1 helper, then 20). The tap refreshes the task list, reads
// every title again, fills the rows (each task's exception looked up) and
// shows the popup; the ratio of the medians shows what each further task
// costs, and the parts timed alone show where it goes.
// Exits 1 only when the setup fails; never on timing.
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bar/app/Lifecycle.h"
#include "bar/core/AppState.h"
#include "bar/items/BarItems.h"
#include "bar/items/TaskPanel.h"
#include "bar/popup/PopupHost.h"
#include "bar/taskpopup/TaskPopup.h"
#include "common/BarMessages.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "platform/Handles.h"
#include "support/DeviceHarness.h"

namespace {

constexpr int kWindowsPerHelper = 5;
constexpr int kRuns = 15;
constexpr wchar_t kBenchClass[] = L"OrloTaskPopupBenchWindow";

using Clock = std::chrono::steady_clock;

int RunHelper(int index) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kBenchClass;
  RegisterClassW(&wc);
  for (int k = 0; k < kWindowsPerHelper; ++k) {
    const std::wstring title = L"Bench program " + std::to_wstring(index) + L", window " + std::to_wstring(k);
    CreateWindowExW(0, kBenchClass, title.c_str(), WS_POPUP | WS_VISIBLE, 0, 30, 60, 60, nullptr, nullptr,
                    GetModuleHandleW(nullptr), nullptr);
  }
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}

// Copies of this program, each a program of its own to the task list.
class Helpers {
 public:
  ~Helpers() {
    for (auto& p : processes_) TerminateProcess(p.get(), 0);
    for (auto& p : processes_) WaitForSingleObject(p.get(), 5000);
    for (const auto& copy : copies_) DeleteFileW(copy.c_str());
    if (!folder_.empty()) RemoveDirectoryW(folder_.c_str());
  }
  bool StartUpTo(int count) {
    wchar_t self[MAX_PATH], temp[MAX_PATH];
    if (!GetModuleFileNameW(nullptr, self, MAX_PATH) || !GetTempPathW(MAX_PATH, temp)) return false;
    if (folder_.empty()) {
      folder_ = std::wstring(temp) + L"orlo-popup-bench-" + std::to_wstring(GetCurrentProcessId());
      if (!CreateDirectoryW(folder_.c_str(), nullptr)) return false;
    }
    for (int i = static_cast<int>(processes_.size()); i < count; ++i) {
      std::wstring program = folder_ + L"\\helper" + std::to_wstring(i) + L".exe";
      if (!CopyFileW(self, program.c_str(), TRUE)) return false;
      copies_.push_back(program);
      std::wstring line = L"\"" + program + L"\" --helper " + std::to_wstring(i);
      STARTUPINFOW si{sizeof(si)};
      PROCESS_INFORMATION pi{};
      if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
      CloseHandle(pi.hThread);
      processes_.emplace_back(pi.hProcess);
    }
    return testing_device::WaitUntil([&] { return CountWindows() >= count * kWindowsPerHelper; }, std::chrono::seconds(30));
  }
  static int CountWindows() {
    int count = 0;
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
          wchar_t name[64];
          if (GetClassNameW(w, name, 64) && wcscmp(name, kBenchClass) == 0 && IsWindowVisible(w))
            ++*reinterpret_cast<int*>(p);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
  }

 private:
  std::wstring folder_;
  std::vector<std::wstring> copies_;
  std::vector<platform::UniqueHandle> processes_;
};

// One opening: posts the message and serves this thread until the popup
// has painted; the popup is closed again after the clock stops.
double SecondsToFirstPaint(HWND bar) {
  const auto start = Clock::now();
  PostMessageW(bar, BARMSG_TASK_MANAGER, 0, 0);
  MSG msg;
  for (;;) {
    HWND popup = orlo::CurrentPopupWindow();
    if (popup && IsWindowVisible(popup) && !GetUpdateRect(popup, nullptr, FALSE)) break;
    if (Clock::now() - start > std::chrono::seconds(10)) return -1;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  orlo::CloseOpenPopup();
  testing_device::Drain();
  return seconds;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

bool Measure(HWND bar, int expectedTasks, double& median) {
  std::vector<double> runs;
  SecondsToFirstPaint(bar);  // the first opening registers the popup's window class
  for (int i = 0; i < kRuns; ++i) {
    const double s = SecondsToFirstPaint(bar);
    if (s < 0) return false;
    runs.push_back(s);
  }
  orlo::TaskPanel* panel = orlo::CurrentTaskPanel();
  const size_t listed = panel->Tasks().tasks().size();
  median = Median(runs);
  std::printf("%3zu tasks (%d expected): min %8.2f ms, median %8.2f ms, max %8.2f ms\n", listed, expectedTasks,
              *std::min_element(runs.begin(), runs.end()) * 1e3, median * 1e3,
              *std::max_element(runs.begin(), runs.end()) * 1e3);
  // The parts of a tap's work on their own, the same number of times: the
  // refresh, the content's making, and the popup shown and painted.
  {
    std::vector<double> refresh, build;
    for (int i = 0; i < kRuns; ++i) {
      auto a = Clock::now();
      orlo::RefreshTasks(panel->Tasks());
      auto b = Clock::now();
      orlo::TaskPopupParts parts;
      parts.panelWindow = panel->window();
      parts.skin = panel->skin();
      parts.commandButtons = &panel->CommandButtons();
      auto content = orlo::BuildTaskPopup(parts, orlo::AllTasks(panel->Tasks().tasks()));
      auto c = Clock::now();
      refresh.push_back(std::chrono::duration<double>(b - a).count());
      build.push_back(std::chrono::duration<double>(c - b).count());
    }
    std::vector<double> show;
    for (int i = 0; i < kRuns; ++i) {
      orlo::TaskPopupParts parts;
      parts.panelWindow = panel->window();
      parts.skin = panel->skin();
      parts.commandButtons = &panel->CommandButtons();
      auto content = orlo::BuildTaskPopup(parts, orlo::AllTasks(panel->Tasks().tasks()));
      auto a = Clock::now();
      orlo::ShowPopup(orlo::GetPopupHost(), content.get(), 240, 26);
      HWND popup = orlo::CurrentPopupWindow();
      MSG msg;
      const auto limit = a + std::chrono::seconds(10);
      while (popup && GetUpdateRect(popup, nullptr, FALSE) && Clock::now() < limit) {
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      }
      show.push_back(std::chrono::duration<double>(Clock::now() - a).count());
      orlo::ForgetPopupContent(content.get());
      testing_device::Drain();
    }
    std::printf("      the parts alone: the task list refresh %7.2f ms, the content (titles, rows, views) %7.2f ms,\n"
                "      the popup shown and painted %7.2f ms\n",
                Median(refresh) * 1e3, Median(build) * 1e3, Median(show) * 1e3);
  }
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc >= 3 && std::wstring(argv[1]) == L"--helper") return RunHelper(_wtoi(argv[2]));
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
  testing_device::BootedDevice device;
  if (!device.ok()) {
    std::printf("task_popup_bench: the device did not boot\n");
    return 1;
  }
  orlo::InitBar(GetModuleHandleW(nullptr));
  HWND bar = orlo::App().barWindow;
  if (!bar || !orlo::CurrentTaskPanel()) {
    std::printf("task_popup_bench: the bar did not start\n");
    return 1;
  }
  Helpers helpers;
  double few = 0, many = 0;
  if (!helpers.StartUpTo(1) || !Measure(bar, 1 * kWindowsPerHelper, few)) {
    std::printf("task_popup_bench: 5 tasks could not be measured\n");
    return 1;
  }
  if (!helpers.StartUpTo(20) || !Measure(bar, 20 * kWindowsPerHelper, many)) {
    std::printf("task_popup_bench: 100 tasks could not be measured\n");
    return 1;
  }
  std::printf("tap to first paint, 100 tasks against 5: %.2fx (aim: under 2x)\n", many / few);
  orlo::Shutdown();
  DestroyWindow(bar);
  return 0;
}
