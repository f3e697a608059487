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

// The start-up routine, once, from the entry point.
void InitBar(HINSTANCE instance);
// Restores the taskbar's procedure, ends the file-change registration and
// closes the wallpaper watch. Safe to call more than once.
void ReleaseSystemHooks();
// After the message loop: everything else, in order.
void Shutdown();

}  // namespace orlo
