// The shell's soft-key bar: a row of soft keys along the bottom of a window,
// built from a menu resource, one key per top-level item of the menu. A key
// of a plain item posts WM_COMMAND (the item's id, code 0, lParam 0) to the
// owner when tapped, as a menu command does; a key of an item with a popup
// submenu opens that popup above the key, owned by the owner (which gets
// WM_INITMENUPOPUP, and WM_COMMAND for the chosen item). Separators and empty
// items get no key; a greyed item's key shows greyed and does nothing.
//
// The bar is a child window of the owner across the bottom of its client
// area, full width, 26 pixels high at 96 dpi (scaled with the dpi), above its
// siblings; it follows the owner's size. What the owner puts in the rest of
// its client area, and whether it leaves room for the bar, is its own affair.
// The bar owns the menu it loaded and goes with its owner.
//
// A key is tapped by a stylus press and release on it (real or posted
// WM_LBUTTONDOWN / WM_LBUTTONUP to the bar's window); a release elsewhere
// does nothing.
//
// Relabelling: SetSoftKeyText below, or the toolbar way, TB_SETBUTTONINFOW
// with TBIF_TEXT sent to the bar (wParam = the command, or the key's index
// with TBIF_BYINDEX); both repaint the key.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

namespace platform {

struct SoftKeyBarRequest {
  DWORD size;          // sizeof(SoftKeyBarRequest)
  HWND owner;          // the window the commands go to
  DWORD flags;         // kSoftKeyBarFromMenu
  UINT menuId;         // the menu resource
  HINSTANCE instance;  // the module that holds it
};

// The id names a menu resource. Without it nothing is created.
inline constexpr DWORD kSoftKeyBarFromMenu = 0x10;

// The bar's window, or nullptr when the owner is no window or the menu
// cannot be loaded or has no usable item.
HWND CreateSoftKeyBar(const SoftKeyBarRequest& request);

// Relabels the key of a plain item; false when the bar has no such key.
bool SetSoftKeyText(HWND bar, UINT command, const std::wstring& text);

struct SoftKeyInfo {
  UINT command = 0;  // 0 for a key that opens a popup
  std::wstring text;
  RECT rect{};  // in the bar's client coordinates
  bool opensPopup = false;
  bool enabled = true;
};

int SoftKeyCount(HWND bar);
std::optional<SoftKeyInfo> SoftKeyAt(HWND bar, int index);

// The height of a soft-key bar on this screen.
int SoftKeyBarHeight();

}  // namespace platform
