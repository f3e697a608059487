// The start menu's costs, on the profile's screen:
//  - BuildRoot over a Start Menu folder of 50 folders with 40 shortcuts
//    each (it lists the root and searches each folder for content), and
//    BuildRoot with every one of those folders listed as the user opens
//    them, against a bare FindFirstFileW walk of the same 51 folders in the
//    same run;
//  - with multithreading on, how many icons the user-interface thread
//    loads while it builds and paints (none: the loader thread does it);
//  - the time from the bar's opening to the popup's first paint, with 20
//    and with 2,000 entries in the root: only the rows in sight are drawn.
// Prints times (median of several runs) and ratios; never fails on timing.
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "bar/core/AppState.h"
#include "bar/core/MenuFont.h"
#include "bar/popup/PopupHost.h"
#include "bar/startmenu/FolderListing.h"
#include "bar/startmenu/IconWorker.h"
#include "bar/startmenu/MenuFile.h"
#include "bar/startmenu/MenuTree.h"
#include "bar/startmenu/StartMenuStack.h"
#include "common/OptionBits.h"
#include "common/appearance/Skin.h"
#include "common/lang/LangTable.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "platform/Handles.h"
#include "platform/ObjectCounts.h"

namespace {

constexpr int kRuns = 9;
constexpr int kFolders = 50;
constexpr int kShortcutsPerFolder = 40;

// Median over kRuns of one call, in milliseconds.
double Measure(const std::function<void()>& work) {
  std::vector<double> runs;
  for (int r = 0; r < kRuns; ++r) {
    const double start = bench::Seconds();
    work();
    runs.push_back((bench::Seconds() - start) * 1e3);
  }
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  platform::UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  DWORD written = 0;
  if (file) WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::string Utf16File(const std::wstring& text) {
  std::string bytes("\xFF\xFE");
  bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * 2);
  return bytes;
}

// The bare walk: every entry of the folder and of its sub-folders, one
// level down, counted.
int BareWalk(const std::wstring& path, bool down) {
  int count = 0;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((path + L"\\*.*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return 0;
  do {
    if (data.cFileName[0] == L'.') continue;
    ++count;
    if (down && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      count += BareWalk(path + L"\\" + data.cFileName, false);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return count;
}

// The root with each of its folders listed, as opening them all does.
int BuildAndListAll(const orlo::MenuSources& sources) {
  auto root = orlo::BuildRoot(sources);
  int count = static_cast<int>(root->ChildCount());
  for (auto& child : root->children) {
    if (!child->IsFolder() || !child->command) continue;
    orlo::ListFolder(*child, *child->command);
    count += static_cast<int>(child->ChildCount());
  }
  return count;
}

// The bar's opening: the content told, the popup made and painted.
double FirstPaint(orlo::StartMenuStack& menu) {
  const double start = bench::Seconds();
  menu.OpenStartMenu(common::FindSkin());
  orlo::ShowPopup(orlo::GetPopupHost(), &menu, 0, 26);
  HWND popup = orlo::CurrentPopupWindow();
  if (popup) UpdateWindow(popup);
  GdiFlush();
  const double elapsed = (bench::Seconds() - start) * 1e3;
  orlo::CloseOpenPopup();
  return elapsed;
}

}  // namespace

int main() {
  SetProcessDPIAware();
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring base = std::wstring(temp) + L"startmenu-bench";
  CreateDirectoryW(base.c_str(), nullptr);
  CreateDirectoryW((base + L"\\settings").c_str(), nullptr);
  common::SetProgramFolder(base);
  common::GetLangTable().instance = GetModuleHandleW(nullptr);
  common::Settings& settings = common::GetSettings();
  settings.SetMultiThreading(true);
  settings.barOptions->Options &= ~kOptionBigMenuIcons;
  orlo::App().menuIconSize = GetSystemMetrics(SM_CYSMICON) + 2;
  orlo::RebuildMenuFont();

  // The tree: 50 folders of 40 shortcuts to one program.
  const std::wstring startMenu = base + L"\\Start Menu";
  const std::wstring programs = startMenu + L"\\Programs";
  CreateDirectoryW(startMenu.c_str(), nullptr);
  CreateDirectoryW(programs.c_str(), nullptr);
  WriteBytes(programs + L"\\Keep.lnk", "x");
  for (int f = 0; f < kFolders; ++f) {
    const std::wstring folder = startMenu + L"\\Folder " + std::to_wstring(f);
    CreateDirectoryW(folder.c_str(), nullptr);
    for (int s = 0; s < kShortcutsPerFolder; ++s)
      WriteBytes(folder + L"\\Program " + std::to_wstring(s) + L".lnk", "x");
  }
  orlo::MenuSources sources;
  sources.options = SMO_START_MENU_FOLDER;
  sources.menuFile = base + L"\\none.txt";
  sources.startMenuFolder = startMenu;
  sources.programsFolder = programs;

  volatile int sink = 0;
  const double bareRoot = Measure([&] { sink = BareWalk(startMenu, false); });
  const double buildRoot = Measure([&] { sink = static_cast<int>(orlo::BuildRoot(sources)->ChildCount()); });
  const double bareAll = Measure([&] { sink = BareWalk(startMenu, true); });
  const double buildAll = Measure([&] { sink = BuildAndListAll(sources); });

  // The view over the same tree with multithreading on: what the user
  // interface thread loads itself while building and painting.
  settings.barOptions->startMenu.options = SMO_START_MENU_FOLDER;
  WriteBytes(orlo::MenuFilePath(), Utf16File(L""));
  long iconsOnUiThread = 0;
  {
    orlo::StartMenuStack menu;
    menu.View().Rebuild(sources);
    menu.View().StopIconWorkers();  // nothing loads behind the measurement
    const long before = platform::ObjectsHeld(platform::ObjectKind::kIcon);
    FirstPaint(menu);
    orlo::MenuItem* folder = menu.View().root->Child(0);
    orlo::ListFolder(*folder, *folder->command);
    menu.View().StopIconWorkers();
    iconsOnUiThread = platform::ObjectsHeld(platform::ObjectKind::kIcon) - before;
  }

  // The first paint with 20 and with 2,000 entries in the root.
  auto menuFile = [](int entries) {
    std::wstring text = L"[0.Start Menu]\r\n";
    for (int i = 0; i < entries; ++i)
      text += L"app=\"Program " + std::to_wstring(i) + L"\",\"\\Windows\\ctlpnl.exe\"\r\n";
    return text;
  };
  settings.barOptions->startMenu.options = 0;
  auto paintWith = [&](int entries, double& first) {
    WriteBytes(orlo::MenuFilePath(), Utf16File(menuFile(entries)));
    orlo::StartMenuStack& menu = orlo::GetStartMenu();
    menu.Rebuild();
    first = FirstPaint(menu);
    const double again = Measure([&] { FirstPaint(menu); });
    menu.View().StopIconWorkers();
    return again;
  };
  double first20 = 0, first2000 = 0;
  const double paint20 = paintWith(20, first20);
  const double paint2000 = paintWith(2000, first2000);
  orlo::DestroyPopupHost();

  std::printf("start menu, %dx%d, medians of %d runs\n", GetSystemMetrics(SM_CXSCREEN),
              GetSystemMetrics(SM_CYSCREEN), kRuns);
  std::printf("  bare FindFirstFileW walk of the Start Menu folder only %8.2f ms\n", bareRoot);
  std::printf("  bare walk of it and its 50 folders (2,000 shortcuts)   %8.2f ms\n", bareAll);
  std::printf("  BuildRoot (the root listed, its 50 folders searched)   %8.2f ms   / walk %6.2f   (aim <= 1.3)\n",
              buildRoot, buildRoot / bareAll);
  std::printf("  BuildRoot and then every folder listed as opened       %8.2f ms   / walk %6.2f\n", buildAll,
              buildAll / bareAll);
  std::printf("  icons loaded on the UI thread, multithreading on       %8ld      (aim 0)\n", iconsOnUiThread);
  std::printf("  first paint after a rebuild, 20 root entries          %8.2f ms\n", first20);
  std::printf("  first paint after a rebuild, 2,000 root entries       %8.2f ms   / 20 %6.2f\n", first2000,
              first2000 / first20);
  std::printf("  opening to first paint, 20 root entries                %8.2f ms\n", paint20);
  std::printf("  opening to first paint, 2,000 root entries             %8.2f ms   / 20 %6.2f   (aim: flat)\n",
              paint2000, paint2000 / paint20);
  return 0;
}
