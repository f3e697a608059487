// The window classes and titles by which the programs find each other and
// the system's windows: orlo's own, which orlocfg and the tools look for,
// and the device shell's.
#pragma once
#include "platform/SystemWindows.h"

// orlo's hidden bar window, the receiver of every bar message.
inline constexpr wchar_t kBarWindowClass[] = L"Orlo2";
// orlocfg's frame: the same class, found by its title.
inline constexpr wchar_t kConfigWindowTitle[] = L"ZovoDad options";
// The bar items laid into the system taskbar.
inline constexpr wchar_t kBarItemWindowClass[] = L"OrloWinClass";
// The one drop-down popup of the bar.
inline constexpr wchar_t kPopupWindowClass[] = L"BrevPopup";
// The full-screen gesture grid.
inline constexpr wchar_t kGestureGridClass[] = L"tanspBrev";
