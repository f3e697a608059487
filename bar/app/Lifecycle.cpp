/*
 * Builds the bar in a fixed order, tears it down again and merges repeated update requests.
 * InitBar creates the bar window early, because the notifications registered at its end are
 * addressed to it. ReleaseSystemHooks can run on its own when the bar is told to quit, and
 * Shutdown calls it if that has not happened yet. Both ends work on the state from App(), while
 * requested updates collect as bits in g_pendingUpdates until the bar window's message runs them.
 */
#include "bar/app/Lifecycle.h"

#include <utility>

#include "bar/core/AppState.h"
#include "bar/items/BarItems.h"
#include "bar/app/BarWindow.h"
#include "bar/core/MenuFont.h"
#include "bar/notify/NotifyButtons.h"
#include "bar/popup/PopupHost.h"
#include "bar/taskbar/TaskbarHook.h"
#include "common/BarMessages.h"
#include "common/image/ImageLoader.h"
#include "common/lang/LangTable.h"
#include "common/appearance/Skin.h"
#include "common/settings/Settings.h"
#include "platform/FileChange.h"
#include "platform/Handles.h"
#include "platform/RegistryNotify.h"
#include "platform/SystemWindows.h"

namespace orlo {

namespace {

// The bar window, made at start and destroyed last at shutdown.
platform::UniqueWindow& BarWindowOwner() {
  static platform::UniqueWindow window;
  return window;
}

// The BarUpdate bits asked for and not run yet.
unsigned g_pendingUpdates = 0;

constexpr wchar_t kTaskSwitchKey[] = L"Software\\Microsoft\\Shell\\TaskSwitch";
constexpr wchar_t kTodayKey[] = L"Software\\Microsoft\\Today\\";

platform::UniqueRegistryNotify WatchValue(HKEY root, const wchar_t* key, const wchar_t* value, UINT message) {
  platform::RegistryNotifyHandle handle = nullptr;
  if (!platform::RegistryNotifyWindow(root, key, value, App().barWindow, message, nullptr, &handle))
    handle = nullptr;  // a failed registration leaves the handle empty
  return platform::UniqueRegistryNotify(handle);
}

// Needs app.barWindow to be set, since all three registrations pass it as the window to notify.
void RegisterNotifications() {
  AppState& app = App();
  app.taskSwitchNotify = WatchValue(HKEY_CURRENT_USER, kTaskSwitchKey, L"0", BARMSG_TASKSWITCH_CHANGED);
  app.fileChangesRegistered = platform::FileChangeRegister(app.barWindow, BARMSG_FILE_CHANGED,
                                                           platform::kFileChangeAllEvents, true);
  app.wallpaperNotify = WatchValue(HKEY_CURRENT_USER, kTodayKey, L"Wall", BARMSG_WALLPAPER_CHANGED);
}

}  // namespace

int MenuIconSize(const common::Settings& settings) {
  // With a system icon height of 32 the big size is 36; with a small icon height of 16 the other
  // size is 18.
  return (settings.barOptions->Options & kOptionBigMenuIcons) ? GetSystemMetrics(SM_CYICON) + 4
                                                               : GetSystemMetrics(SM_CYSMICON) + 2;
}

void RebuildSkinBackgrounds() {
  common::Skin* skin = common::FindSkin();
  if (!skin) return;
  skin->SetCustomColors(common::GetSettings().GetCustomColorsInMenu());
  skin->ResetBackgrounds();
  skin->BuildBackgrounds();
}

void RequestBarUpdate(unsigned updates) {
  // Bits already pending mean a message is already in the queue, so a further request only adds
  // its bits. Asking for kRebuildBackgrounds (2) and then kPlaceBarItems (1) leaves 3 pending and
  // one message posted.
  const bool queued = g_pendingUpdates != 0;
  g_pendingUpdates |= updates;
  if (queued) return;
  HWND bar = App().barWindow;
  if (bar && PostMessageW(bar, kRunBarUpdatesMessage, 0, 0)) return;
  RunRequestedBarUpdates();  // a full queue or no window: a change is never left undone
}

void RunRequestedBarUpdates() {
  // The bits are cleared before the work starts, so a request made during the work finds none
  // pending and posts a new message instead of being lost.
  const unsigned updates = std::exchange(g_pendingUpdates, 0u);
  if (updates & kPlaceBarItems) PlaceBarItems();
  if (updates & kRebuildBackgrounds) RebuildSkinBackgrounds();
}

bool BarUpdatesPending() { return g_pendingUpdates != 0; }

void InitBar(HINSTANCE instance) {
  AppState& app = App();
  app.instance = instance;
  app.systemTaskbar = platform::FindSystemTaskbar();
  common::GetSkin();
  RegisterBarWindowClass(instance);
  BarWindowOwner().reset(CreateBarWindow(instance));
  app.barWindow = BarWindowOwner().get();
  common::GetLangTable().instance = instance;
  InstallNotifyButtons();
  const common::Settings& settings = common::GetSettings();
  app.menuIconSize = MenuIconSize(settings);
  // A language file that cannot be opened ends the start here (LoadError).
  common::GetLangTable().LoadLanguage(settings.GetLanguage(), common::kHighestTextNumber, true);
  common::GetSkin().LoadTheme(settings.barOptions->Theme);
  RebuildMenuFont();
  CreateBarItems(instance);
  RebuildSkinBackgrounds();
  InstallTaskbarHook();
  RegisterNotifications();
  app.hooksReleased = false;
}

void ReleaseSystemHooks() {
  AppState& app = App();
  RemoveTaskbarHook();
  if (app.fileChangesRegistered) platform::FileChangeDeregister(app.barWindow);
  // Clearing the flag makes a second call skip the deregistration. The task switch watch is not
  // closed here but in Shutdown.
  app.fileChangesRegistered = false;
  app.wallpaperNotify.reset();
  app.hooksReleased = true;
}

void Shutdown() {
  AppState& app = App();
  // Quitting through a message has released the hooks already. This must come before the window is
  // destroyed, because the file-change registration is ended by its handle.
  if (!app.hooksReleased) ReleaseSystemHooks();
  app.taskSwitchNotify.reset();
  DestroyPopupHost();
  common::DestroyLangTable();
  common::DestroySettings();
  DestroyBarItems();
  common::DestroySkin();
  InvalidateRect(platform::FindSystemTaskbar(), nullptr, TRUE);
  common::DestroyImageLoader();
  common::DestroyBacklightController();
  DestroyMenuFont();
  BarWindowOwner().reset();
  app.barWindow = nullptr;
  // Bits left over from a message that never ran would make a later RequestBarUpdate believe one
  // is still queued, and it would post nothing.
  g_pendingUpdates = 0;
}

}  // namespace orlo
