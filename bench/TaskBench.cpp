// The task list refresh against a bare pass over the same windows: 100
// top-level windows of 20 helper programs (20 copies of this program, in a
// folder of their own, each started with --helper and showing 5 windows:
// 20 program paths, so 20 icons of each size to fetch), then
//  (a) a bare loop of EnumWindows + GetWindowTextW + GetWindowThreadProcessId
//      per window, the least any enumeration of tasks can do, and
//  (b) RefreshTasks on a list that already holds every window (nothing new),
//      and
//  (c) EnumerateTasks into an empty list (every program and icon fetched;
//      the windows of one program share its icons, fetched once),
// each timed over several runs, interleaved; prints the minimum, median and
// maximum of each and the medians' ratios against the bare loop.
// Then 1,000 refreshes with windows of this process coming and going, and
// what the process holds afterwards. Wine answers 0 to GetGuiResources, so
// the objects are counted here: by the owners' own counts (the USER and GDI
// objects of platform/ObjectCounts.h, which the bar reports in the same
// way), by checking every icon handle any entry ever held for still being
// valid (GetIconInfo) against the icons the list holds now, and by the
// kernel handle count of the process before and after.
// The settings are the built-in defaults, which ask for big icons: each
// entry holds a big and a small icon.
// Exits 1 only when the setup fails; never on timing.
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "bar/tasks/TaskIconCache.h"
#include "bar/tasks/TaskList.h"
#include "platform/Handles.h"
#include "platform/ObjectCounts.h"

namespace {

constexpr int kHelpers = 20;
constexpr int kWindowsPerHelper = 5;
constexpr int kRuns = 9;
constexpr int kPassesPerRun = 20;
// Each pass of a fill fetches the icons again (the list before it let them
// go), so fewer passes make a run.
constexpr int kFillsPerRun = 5;
constexpr int kChurnRefreshes = 1000;
constexpr int kChurnWindows = 10;
constexpr wchar_t kBenchClass[] = L"OrloTaskBenchWindow";

using Clock = std::chrono::steady_clock;

ATOM RegisterBenchClass() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kBenchClass;
  return RegisterClassW(&wc);
}

HWND MakeWindow(const std::wstring& title) {
  return CreateWindowExW(0, kBenchClass, title.c_str(), WS_POPUP | WS_VISIBLE, 0, 30, 60, 60, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

// A helper process: its windows, then messages until it is ended.
int RunHelper(int index) {
  RegisterBenchClass();
  for (int k = 0; k < kWindowsPerHelper; ++k) MakeWindow(L"Bench " + std::to_wstring(index) + L"." + std::to_wstring(k));
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}

// The helper programs: copies of this program, each a program of its own
// to the task list, started and ended together; the copies are deleted at
// the end.
class Helpers {
 public:
  bool Start() {
    wchar_t self[MAX_PATH], temp[MAX_PATH];
    if (!GetModuleFileNameW(nullptr, self, MAX_PATH) || !GetTempPathW(MAX_PATH, temp)) return false;
    folder_ = std::wstring(temp) + L"orlo-task-bench-" + std::to_wstring(GetCurrentProcessId());
    if (!CreateDirectoryW(folder_.c_str(), nullptr)) return false;
    for (int i = 0; i < kHelpers; ++i) {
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
    return true;
  }
  ~Helpers() {
    for (auto& p : processes_) TerminateProcess(p.get(), 0);
    for (auto& p : processes_) WaitForSingleObject(p.get(), 5000);
    for (const auto& copy : copies_) DeleteFileW(copy.c_str());
    if (!folder_.empty()) RemoveDirectoryW(folder_.c_str());
  }

 private:
  std::wstring folder_;
  std::vector<std::wstring> copies_;
  std::vector<platform::UniqueHandle> processes_;
};

int CountBenchWindows() {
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

// What any task enumeration must do at the least.
size_t BareLoop() {
  size_t sink = 0;
  EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        wchar_t title[64];
        int length = GetWindowTextW(w, title, 64);
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        *reinterpret_cast<size_t*>(p) += static_cast<size_t>(length) + pid;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&sink));
  return sink;
}

template <typename F>
double SecondsPerPass(F&& pass) {
  auto start = Clock::now();
  for (int i = 0; i < kPassesPerRun; ++i) pass();
  return std::chrono::duration<double>(Clock::now() - start).count() / kPassesPerRun;
}

struct Spread {
  double min, median, max;
};

Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values.front(), values[values.size() / 2], values.back()};
}

void PrintSpread(const char* what, const Spread& s) {
  std::printf("%-62s min %9.1f us, median %9.1f us, max %9.1f us\n", what, s.min * 1e6, s.median * 1e6, s.max * 1e6);
}

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}


void CollectIcons(const orlo::TaskList& list, std::set<HICON>& icons) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].icon) icons.insert(list[i].icon.get());
    if (list[i].smallIcon) icons.insert(list[i].smallIcon.get());
  }
}

size_t CountAlive(const std::set<HICON>& icons) {
  return static_cast<size_t>(std::count_if(icons.begin(), icons.end(), platform::IconAlive));
}

DWORD HandleCount() {
  DWORD count = 0;
  GetProcessHandleCount(GetCurrentProcess(), &count);
  return count;
}

int RunBench() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  RegisterBenchClass();
  Helpers helpers;
  if (!helpers.Start()) {
    std::printf("task_bench: cannot copy and start the helper programs (error %lu)\n", GetLastError());
    return 1;
  }
  auto deadline = Clock::now() + std::chrono::seconds(60);
  while (CountBenchWindows() < kHelpers * kWindowsPerHelper && Clock::now() < deadline) Sleep(50);
  int windows = CountBenchWindows();
  if (windows < kHelpers * kWindowsPerHelper) {
    std::printf("task_bench: only %d of the helpers' windows appeared\n", windows);
    return 1;
  }

  // Every fill starts with no icon held: the tracker, which would keep the
  // icons, is made after the fills.
  std::vector<double> bare, fill;
  size_t sink = 0, filled = 0;
  const long iconsBeforeFill = platform::ObjectsHeld(platform::ObjectKind::kIcon);
  long iconsPerFill = 0;
  for (int run = 0; run < kRuns; ++run) {
    bare.push_back(SecondsPerPass([&] { sink += BareLoop(); }));
    // Only the enumeration is timed, not letting the list go.
    double seconds = 0;
    for (int i = 0; i < kFillsPerRun; ++i) {
      auto start = Clock::now();
      orlo::TaskList list = orlo::EnumerateTasks();
      seconds += std::chrono::duration<double>(Clock::now() - start).count();
      filled = list.size();
      iconsPerFill = platform::ObjectsHeld(platform::ObjectKind::kIcon) - iconsBeforeFill;
    }
    fill.push_back(seconds / kFillsPerRun);
  }

  orlo::TaskTracker tracker;
  size_t listed = tracker.tasks().size();
  std::vector<double> bareAgain, refresh;
  for (int run = 0; run < kRuns; ++run) {
    bareAgain.push_back(SecondsPerPass([&] { sink += BareLoop(); }));
    refresh.push_back(SecondsPerPass([&] { orlo::RefreshTasks(tracker); }));
  }
  Spread bareFill = SpreadOf(bare), fills = SpreadOf(fill), bareRefresh = SpreadOf(bareAgain),
         refreshes = SpreadOf(refresh);
  std::printf("%d windows of %d helper programs; the list holds %zu tasks; %d runs, interleaved with the bare loop\n",
              windows, kHelpers, listed, kRuns);
  std::printf("first enumeration (%d passes a run):\n", kFillsPerRun);
  PrintSpread("  bare EnumWindows + GetWindowTextW + GetWindowThreadProcessId:", bareFill);
  PrintSpread("  EnumerateTasks into an empty list:", fills);
  std::printf("  ratio EnumerateTasks / bare loop: %.2f (aim: at most 20); %zu tasks holding %ld icons\n",
              fills.median / bareFill.median, filled, iconsPerFill);
  std::printf("refresh that finds nothing new (%d passes a run):\n", kPassesPerRun);
  PrintSpread("  bare EnumWindows + GetWindowTextW + GetWindowThreadProcessId:", bareRefresh);
  PrintSpread("  RefreshTasks, nothing new:", refreshes);
  std::printf("  ratio RefreshTasks / bare loop: %.2f (aim: below 2)\n", refreshes.median / bareRefresh.median);

  // Windows coming and going: every refresh sees one window of this
  // process go and another come.
  std::set<HICON> everHeld;
  CollectIcons(tracker.tasks(), everHeld);
  std::vector<platform::UniqueWindow> churn;
  for (int i = 0; i < kChurnWindows; ++i) churn.emplace_back(MakeWindow(L"Churn " + std::to_wstring(i)));
  orlo::RefreshTasks(tracker);
  CollectIcons(tracker.tasks(), everHeld);
  DWORD handlesBefore = HandleCount();
  size_t aliveBefore = CountAlive(everHeld);
  const long iconsBefore = platform::ObjectsHeld(platform::ObjectKind::kIcon);
  const long userBefore = platform::UserObjectsHeld(), gdiBefore = platform::GdiObjectsHeld();
  auto churnStart = Clock::now();
  for (int i = 0; i < kChurnRefreshes; ++i) {
    churn[static_cast<size_t>(i % kChurnWindows)].reset(MakeWindow(L"Churn " + std::to_wstring(kChurnWindows + i)));
    Pump();
    orlo::RefreshTasks(tracker);
    CollectIcons(tracker.tasks(), everHeld);
  }
  double churnSeconds = std::chrono::duration<double>(Clock::now() - churnStart).count();
  std::set<HICON> heldNow;
  CollectIcons(tracker.tasks(), heldNow);
  size_t aliveAfter = CountAlive(everHeld);
  DWORD handlesAfter = HandleCount();
  std::printf("%d refreshes with a window going and one coming each time: %.1f us per refresh\n", kChurnRefreshes,
              churnSeconds * 1e6 / kChurnRefreshes);
  std::printf("GetGuiResources (0 under Wine): USER %lu, GDI %lu\n",
              GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
  const long iconsAfter = platform::ObjectsHeld(platform::ObjectKind::kIcon);
  std::printf("counted by the owners: USER objects %ld before the churn, %ld after; GDI objects %ld, %ld\n",
              userBefore, platform::UserObjectsHeld(), gdiBefore, platform::GdiObjectsHeld());
  std::printf("icons the owners hold: %ld before the churn, %ld after (growth %ld; 0: none); the list holds %zu\n",
              iconsBefore, iconsAfter, iconsAfter - iconsBefore, heldNow.size());
  std::printf("icons the task icon cache holds for the tasks: %zu\n", orlo::TaskIcons().HeldCount());
  std::printf("icon handles any entry held: %zu distinct; alive before the churn %zu, after %zu; the list holds %zu\n",
              everHeld.size(), aliveBefore, aliveAfter, heldNow.size());
  std::printf("icons alive beyond those the list holds: %zd (0: no growth)\n",
              static_cast<ptrdiff_t>(aliveAfter) - static_cast<ptrdiff_t>(heldNow.size()));
  if (handlesBefore == 0 && handlesAfter == 0)
    std::printf("kernel handles of the process: not counted here (GetProcessHandleCount answers 0)\n");
  else
    std::printf("kernel handles of the process: before the churn %lu, after %lu (growth %ld)\n", handlesBefore,
                handlesAfter, static_cast<long>(handlesAfter) - static_cast<long>(handlesBefore));
  std::printf("(checksum %zu)\n", sink);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc >= 3 && std::wstring(argv[1]) == L"--helper") return RunHelper(_wtoi(argv[2]));
  return RunBench();
}
