// orlo's start-up and shutdown: what InitBar builds, in its order, and what
// ReleaseSystemHooks and the shutdown give back, so the system taskbar is
// left as it was found.
#pragma once
#include <windows.h>

namespace common {
class Settings;
}

namespace orlo {

// The icon cell height of menus: option 0x400 asks for big icons.
int MenuIconSize(const common::Settings& settings);

// The skin's backgrounds made again (the colours, the wallpaper or the
// screen changed), when there is a skin.
void RebuildSkinBackgrounds();

// Work that a burst of changes needs only once. Asked for any number of
// times, it runs once, when the bar window's queue reaches the first
// request (kRunBarUpdatesMessage); without a bar window to queue it in, at
// once. The bar items paint only when no posted message waits, so none
// paints what is out of date in between.
enum BarUpdate : unsigned {
  kPlaceBarItems = 1,       // the items' rectangles follow the screen
  kRebuildBackgrounds = 2,  // the skin's backgrounds made again, after any placement
};
void RequestBarUpdate(unsigned updates);
// What was asked for; nothing when nothing is pending.
void RunRequestedBarUpdates();
bool BarUpdatesPending();

// The start-up routine, once, from the entry point.
void InitBar(HINSTANCE instance);
// Restores the taskbar's procedure, ends the file-change registration and
// closes the wallpaper watch. Safe to call more than once.
void ReleaseSystemHooks();
// After the message loop: everything else, in order.
void Shutdown();

}  // namespace orlo
