#include "bar/app/BarWindow.h"

#include <cstring>

#include "bar/commands/ActionExecutor.h"
#include "bar/core/AppState.h"
#include "bar/core/GuardedProc.h"
#include "bar/core/ModalLoop.h"
#include "bar/items/BarItems.h"
#include "bar/app/Lifecycle.h"
#include "bar/core/MenuFont.h"
#include "bar/popup/PopupHost.h"
#include "bar/startmenu/IconWorker.h"
#include "bar/startmenu/MenuTree.h"
#include "bar/startmenu/StartMenuStack.h"
#include "bar/tasks/TaskList.h"
#include "bar/tasks/TaskMessages.h"
#include "bar/items/TaskPanel.h"
#include "bar/panel/TabbedPanel.h"
#include "common/BarMessages.h"
#include "common/lang/LangTable.h"
#include "common/settings/Settings.h"
#include "common/appearance/Skin.h"
#include "platform/FileChange.h"
#include "platform/ObjectCounts.h"
#include "platform/SpecialFolders.h"

namespace orlo {

namespace {

constexpr size_t kRecordPathOffset = 16;
// Posted to the bar window itself: a reload that waited for a modal loop.
constexpr UINT kDeferredReload = WM_APP + 1;

// How many messages the bar window has handled: a diagnostic that tells a
// bar working through a long queue from one that is stuck.
long g_messagesHandled = 0;

void Quit() {
  ReleaseSystemHooks();
  PostQuitMessage(0);
}

// The changed item's path from a file-change record: the pointer at byte
// offset 16, copied byte by byte since the record may be unaligned.
const wchar_t* RecordPath(LPARAM record) {
  const wchar_t* path = nullptr;
  std::memcpy(&path, reinterpret_cast<const unsigned char*>(record) + kRecordPathOffset, sizeof(path));
  return path;
}

bool InStartMenuFolder(const wchar_t* path) {
  std::wstring folder = platform::SpecialFolderPath(platform::kFolderStartMenu);
  return !folder.empty() && wcsncmp(path, folder.c_str(), folder.size()) == 0;
}

// The task panel's list of tasks; without a panel every task message takes
// its path for a missing panel.
TaskTracker* PanelTasks() {
  TaskPanel* panel = CurrentTaskPanel();
  return panel ? &panel->Tasks() : nullptr;
}

// The same message opens a popup when none is shown and closes any shown
// popup: true when it closed one.
bool TogglePopup() {
  GetPopupHost();
  return CloseOpenPopup();
}

// The start menu is made on its first opening (unless the host was given
// another content).
LRESULT OnStartMenu() {
  if (TogglePopup()) return 1;
  PopupHost& host = GetPopupHost();
  if (!host.StartMenuContent()) GetStartMenu();
  if (StartMenuStack* menu = FindStartMenu()) menu->OpenStartMenu(common::FindSkin());
  ShowPopup(host, host.StartMenuContent(), 0, TaskPanelRect().bottom);
  return 0;
}

LRESULT OnTabbedPanel() {
  if (TogglePopup()) return 1;
  PopupHost& host = GetPopupHost();
  if (!host.TabbedPanelContent()) host.SetTabbedPanelContent(std::make_unique<TabbedPanel>());
  if (auto* tabbed = dynamic_cast<TabbedPanel*>(host.TabbedPanelContent())) tabbed->appearance = &common::GetSkin();
  const RECT panel = TaskPanelRect();
  ShowPopup(host, host.TabbedPanelContent(), panel.left, panel.bottom);
  return 0;
}

// The task manager opens from the task panel's tap.
LRESULT OnTaskManager() {
  if (TogglePopup()) return 1;
  if (TaskPanel* panel = CurrentTaskPanel()) panel->Tap(panel->window(), 1, 1);
  return 0;
}

// The start menu shows what is under the Start Menu folder: whatever it has
// built from it is out of date.
void RefreshStartMenu() {
  GetPopupHost();
  CloseOpenPopup();
  if (StartMenuStack* menu = FindStartMenu()) {
    menu->MarkRecentStale(true);
    menu->Rebuild();
  }
}

void OnFileChanged(LPARAM lParam) {
  // Only records this process was handed are read: the same number posted
  // by another process carries an lParam that points nowhere of ours.
  if (!platform::FileChangeIsRecord(lParam)) return;
  const wchar_t* path = RecordPath(lParam);
  if (path && InStartMenuFolder(path)) RefreshStartMenu();
  platform::FileChangeFreeRecord(lParam);
}

// The whole configuration again, from the settings file, and everything
// that copied values from it: menus, tasks, language, scheme, font, bar
// items, backgrounds, the start menu's tree.
void ReloadSettings() {
  const std::wstring language = common::GetSettings().GetLanguage();
  {
    // The old settings go once the new ones are loaded: until then their
    // buttons hold the pictures of the skin files, which an unchanged file
    // then lends the new buttons instead of being decoded again.
    const std::unique_ptr<common::Settings> old = common::TakeSettings();
    App().menuIconSize = MenuIconSize(common::GetSettings());
  }
  GetPopupHost();
  if (TaskTracker* tasks = PanelTasks()) ResetTasks(*tasks);
  const std::wstring& now = common::GetSettings().GetLanguage();
  if (_wcsicmp(now.c_str(), language.c_str()) != 0)
    common::GetLangTable().LoadLanguage(now, common::kHighestTextNumber, true);
  if (common::Skin* skin = common::FindSkin()) skin->LoadTheme(common::GetSettings().barOptions->Theme);
  RebuildMenuFont();
  if (StartMenuStack* menu = FindStartMenu()) {
    // The recent buttons' icons follow the icon size, which may have changed.
    menu->Rebuild();
    menu->MarkRecentStale(true);
  }
  ReloadBarItems(App().instance);
  RequestBarUpdate(kRebuildBackgrounds);
  if (App().systemTaskbar) InvalidateRect(App().systemTaskbar, nullptr, TRUE);
  RepaintBarItems();
}

// Work is waiting while the queue holds posted messages or windows to
// paint, an update of the bar is pending or the start menu's icons load.
bool Busy() {
  const DWORD queued = HIWORD(GetQueueStatus(QS_POSTMESSAGE | QS_PAINT));
  return BarUpdatesPending() || IconWorker::Running() > 0 || (queued & (QS_POSTMESSAGE | QS_PAINT)) != 0;
}

// What BARMSG_DIAGNOSTIC asks (see common/BarMessages.h).
LRESULT AnswerDiagnostic(WPARAM question) {
  switch (question) {
    case DIAG_USER_OBJECTS:
      return platform::UserObjectsHeld();
    case DIAG_GDI_OBJECTS:
      return platform::GdiObjectsHeld();
    case DIAG_BUSY:
      return Busy() ? 1 : 0;
    case DIAG_START_MENU_ITEMS:
      return MenuItemsAlive();
    case DIAG_ICON_WORKERS:
      return IconWorker::Running();
    case DIAG_MESSAGES_HANDLED:
      return g_messagesHandled;
  }
  if (question >= DIAG_OBJECTS_OF_KIND && question < DIAG_OBJECTS_OF_KIND + platform::kObjectKindCount)
    return platform::ObjectsHeld(static_cast<platform::ObjectKind>(question - DIAG_OBJECTS_OF_KIND));
  return -1;
}

// The reload frees the settings and what was built from them, which the
// code around a modal loop of the bar may still be using: inside one it
// runs after the outermost loop has ended, once however many arrived.
void RequestReload(HWND window) {
  if (!PostAfterModalLoops(window, kDeferredReload)) ReloadSettings();
}

LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != BARMSG_DIAGNOSTIC && message != WM_TIMER) g_messagesHandled = (g_messagesHandled + 1) & 0x7FFFFFFF;
  switch (message) {
    case WM_CLOSE:
      Quit();
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == CMD_EXIT) Quit();
      return 0;
    case WM_SETTINGCHANGE:
      // Only orlocfg's reload; the platform's broadcasts change nothing.
      if (wParam == RELOAD_SETTINGS) RequestReload(window);
      return 0;
    case kDeferredReload:
      RequestReload(window);
      return 0;
    case BARMSG_TASK_MANAGER:
      return OnTaskManager();
    case BARMSG_START_MENU:
      return OnStartMenu();
    case BARMSG_TABBED_PANEL:
      return OnTabbedPanel();
    case BARMSG_CLOSE_FOREGROUND:
      CloseForegroundTask(PanelTasks());
      return 0;
    case BARMSG_NEXT_TASK:
      SwitchToNextTask(PanelTasks());
      return 0;
    case BARMSG_CLOSE_ALL:
      CloseAllTasks(PanelTasks());
      return 0;
    case BARMSG_REFRESH_TASKS:
      RefreshPanelTasks(PanelTasks());
      return 0;
    case BARMSG_GO_TODAY:
      BringTodayForward();
      return 0;
    case BARMSG_FILE_CHANGED:
      OnFileChanged(lParam);
      return 0;
    // A burst of these places the items and makes the backgrounds once.
    case BARMSG_WALLPAPER_CHANGED:
      RequestBarUpdate(kRebuildBackgrounds);
      return 0;
    case WM_SIZE:
      // The screen turned or changed: the zones follow its width, and the
      // backgrounds are cut to it.
      RequestBarUpdate(kPlaceBarItems | kRebuildBackgrounds);
      return 0;
    case WM_SYSCOLORCHANGE:
      RequestBarUpdate(kRebuildBackgrounds);
      RepaintBarItems();
      return 0;
    case kRunBarUpdatesMessage:
      RunRequestedBarUpdates();
      return 0;
    case BARMSG_DIAGNOSTIC:
      return AnswerDiagnostic(wParam);
    case BARMSG_TASKSWITCH_CHANGED:
      // The start menu's recent programs are read again at its next opening.
      if (StartMenuStack* menu = FindStartMenu(); menu && (StartMenuOptions() & SMO_RECENT)) menu->MarkRecentStale();
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

bool RegisterBarWindowClass(HINSTANCE instance) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = GuardedProc<BarWindowProc>;
  wc.hInstance = instance;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  wc.lpszClassName = kBarWindowClass;
  return RegisterClassW(&wc) != 0;
}

HWND CreateBarWindow(HINSTANCE instance) {
  // Never shown, moved or sized: an address, not something to look at.
  return CreateWindowExW(0, kBarWindowClass, nullptr, WS_CAPTION, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
}

LRESULT CALLBACK BarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Handle(window, message, wParam, lParam);
}

}  // namespace orlo
