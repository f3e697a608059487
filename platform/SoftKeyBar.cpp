/*
 * Shows a row of equally wide keys, made from a menu resource, as a child window at the bottom of
 * its owner, and turns taps into WM_COMMAND messages or popup menus. CreateSoftKeyBar fills a Bar
 * and hands it to the window, whose user data points to it until WM_NCDESTROY deletes it. A
 * subclass on the owner moves the bar when the owner is resized. The public functions reach the
 * Bar through BarOf, which turns away windows of other classes. After creation only the text of a
 * key changes, not its command or enabled state.
 */
#include "SoftKeyBar.h"

#include <commctrl.h>
#include <windowsx.h>

#include <memory>
#include <vector>

#include "DeviceScreen.h"
#include "Handles.h"

namespace platform {

namespace {

constexpr wchar_t kBarClass[] = L"OrloSoftKeyBar";

// A key has either a popup or a command; with a popup, command stays 0.
struct SoftKey {
  UINT command = 0;
  HMENU popup = nullptr;  // part of the bar's menu
  std::wstring text;
  bool enabled = true;
};

// The popups in keys belong to menu, so menu must live as long as keys. pressed and open are
// indexes into keys, with -1 for none.
struct Bar {
  HWND window = nullptr;
  HWND owner = nullptr;
  UniqueMenu menu;
  std::vector<SoftKey> keys;
  UniqueFont font;
  int pressed = -1;     // the key under a press in progress
  bool inside = false;  // the stylus is still on the pressed key
  int open = -1;        // the key whose popup is showing
};

HINSTANCE ThisModule() { return GetModuleHandleW(nullptr); }

// Declared early because BarOf needs the atom, while the definition needs BarProc further down.
ATOM BarClass();

Bar* BarOf(HWND window) {
  // The class check comes first, so that user data of a foreign window is not taken for a Bar
  // pointer.
  if (!window || GetClassLongPtrW(window, GCW_ATOM) != BarClass()) return nullptr;
  return reinterpret_cast<Bar*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

RECT KeyRect(HWND window, size_t count, size_t index) {
  RECT client{};
  GetClientRect(window, &client);
  const int width = client.right;
  // Each edge is computed from the full width, so rounding leaves no gap: 100 pixels and 3 keys
  // give 0-33, 33-66 and 66-100. count must not be 0.
  return {static_cast<LONG>(width * index / count), 0, static_cast<LONG>(width * (index + 1) / count), client.bottom};
}

int KeyAt(const Bar& bar, POINT p) {
  for (size_t i = 0; i < bar.keys.size(); ++i) {
    RECT r = KeyRect(bar.window, bar.keys.size(), i);
    // PtInRect leaves out the right edge, so a point on a shared border belongs to the right-hand
    // key only.
    if (PtInRect(&r, p)) return static_cast<int>(i);
  }
  return -1;
}

void PlaceInOwner(const Bar& bar) {
  RECT client{};
  GetClientRect(bar.owner, &client);
  const int height = SoftKeyBarHeight();
  // HWND_TOP puts the bar above the owner's other child windows.
  SetWindowPos(bar.window, HWND_TOP, 0, client.bottom - height, client.right, height, SWP_NOACTIVATE);
}

// Keeps the bar at the bottom of its owner as the owner changes size.
LRESULT CALLBACK WatchOwner(HWND owner, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
  if (message == WM_SIZE) {
    // data carries the window handle, not the Bar, so BarOf can check it before use.
    if (Bar* bar = BarOf(reinterpret_cast<HWND>(data))) PlaceInOwner(*bar);
  } else if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(owner, WatchOwner, id);
  }
  return DefSubclassProc(owner, message, wParam, lParam);
}

UniqueFont MakeKeyFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  LOGFONTW font{};
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) font = metrics.lfMenuFont;
  // 9 points in pixels: 12 at 96 dpi. The minus sign asks for character height rather than cell
  // height.
  font.lfHeight = -MulDiv(9, ScreenDpi(), 72);
  font.lfWidth = 0;
  font.lfWeight = FW_BOLD;
  return UniqueFont(CreateFontIndirectW(&font));
}

void Paint(const Bar& bar, HDC dc) {
  RECT client{};
  GetClientRect(bar.window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  RECT edge{0, 0, client.right, 1};
  FillRect(dc, &edge, GetSysColorBrush(COLOR_BTNSHADOW));

  SelectScope font(dc, bar.font ? static_cast<HGDIOBJ>(bar.font.get()) : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  for (size_t i = 0; i < bar.keys.size(); ++i) {
    const SoftKey& key = bar.keys[i];
    RECT r = KeyRect(bar.window, bar.keys.size(), i);
    // A pressed key goes dark when the stylus slides off it; a key with an open popup stays lit
    // until the menu closes.
    const bool lit = (static_cast<int>(i) == bar.pressed && bar.inside) || static_cast<int>(i) == bar.open;
    if (lit) {
      // Starts one pixel down to keep the edge line drawn above.
      RECT fill{r.left, r.top + 1, r.right, r.bottom};
      FillRect(dc, &fill, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    if (i > 0) {
      RECT separator{r.left, r.top + 3, r.left + 1, r.bottom - 3};
      FillRect(dc, &separator, GetSysColorBrush(COLOR_BTNSHADOW));
    }
    SetTextColor(dc, GetSysColor(!key.enabled ? COLOR_GRAYTEXT : lit ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    RECT text = r;
    InflateRect(&text, -2, 0);
    DrawTextW(dc, key.text.c_str(), static_cast<int>(key.text.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
}

void OpenPopup(Bar& bar, int index) {
  const SoftKey& key = bar.keys[index];
  RECT r = KeyRect(bar.window, bar.keys.size(), index);
  // Popup menus are placed in screen coordinates; the 2 maps both corners of the rectangle.
  MapWindowPoints(bar.window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  // Keys on the right half open their popup leftwards, so it stays on screen.
  const bool rightHalf = index * 2 + 1 > static_cast<int>(bar.keys.size());
  // With three keys the middle one gives 3 > 3, so it still opens rightwards, and only the last
  // one opens leftwards.
  UINT flags = TPM_BOTTOMALIGN | TPM_LEFTBUTTON | TPM_VERTICAL | (rightHalf ? TPM_RIGHTALIGN : TPM_LEFTALIGN);
  RECT barRect{};
  GetWindowRect(bar.window, &barRect);
  // The bar's rectangle is the area the menu should not cover.
  TPMPARAMS params{sizeof(params), barRect};
  bar.open = index;
  InvalidateRect(bar.window, nullptr, FALSE);
  // Paints the lit key now, before the menu starts its own message loop.
  UpdateWindow(bar.window);
  // The menu's loop can run code that destroys the bar, so bar and key must not be touched after
  // it. The handle is kept in a local and looked up again.
  HWND window = bar.window;
  TrackPopupMenuEx(key.popup, flags, rightHalf ? r.right : r.left, r.top, bar.owner, &params);
  if (Bar* still = BarOf(window)) {
    still->open = -1;
    InvalidateRect(window, nullptr, FALSE);
  }
}

void Tap(Bar& bar, int index) {
  const SoftKey& key = bar.keys[index];
  if (!key.enabled) return;
  if (key.popup) {
    OpenPopup(bar, index);
  } else {
    // Posted, as a menu command is: the owner may end itself on it.
    PostMessageW(bar.owner, WM_COMMAND, MAKEWPARAM(key.command, 0), 0);
  }
}

bool Relabel(Bar& bar, int index, const std::wstring& text) {
  // Needed for the -1 of IndexOfCommand and for indexes that come straight from a
  // TB_SETBUTTONINFOW sender.
  if (index < 0 || index >= static_cast<int>(bar.keys.size())) return false;
  bar.keys[index].text = text;
  RECT r = KeyRect(bar.window, bar.keys.size(), index);
  InvalidateRect(bar.window, &r, FALSE);
  return true;
}

// Popup keys are skipped, as their command of 0 would otherwise match a search for 0.
int IndexOfCommand(const Bar& bar, UINT command) {
  for (size_t i = 0; i < bar.keys.size(); ++i)
    if (!bar.keys[i].popup && bar.keys[i].command == command) return static_cast<int>(i);
  return -1;
}

LRESULT CALLBACK BarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* bar = static_cast<Bar*>(create->lpCreateParams);
    bar->window = window;
    // From here on messages find the Bar, including those sent while the window is still being
    // created.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(bar));
    return DefWindowProcW(window, message, wParam, lParam);
  }
  Bar* bar = reinterpret_cast<Bar*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!bar) return DefWindowProcW(window, message, wParam, lParam);

  switch (message) {
    case WM_PAINT: {
      PaintScope paint(window);
      Paint(*bar, paint.dc());
      return 0;
    }
    case WM_ERASEBKGND:
      // Claims the background is erased; Paint fills the whole client area itself, which avoids
      // flicker.
      return 1;
    case WM_MOUSEACTIVATE:
      // A tap on the bar does not activate its window.
      return MA_NOACTIVATE;
    case WM_LBUTTONDOWN: {
      int key = KeyAt(*bar, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (key < 0 || !bar->keys[key].enabled) return 0;
      bar->pressed = key;
      bar->inside = true;
      // With the capture, moves and the release reach the bar even when the stylus leaves it.
      SetCapture(window);
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (bar->pressed >= 0) {
        bool inside = KeyAt(*bar, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) == bar->pressed;
        if (inside != bar->inside) {
          bar->inside = inside;
          InvalidateRect(window, nullptr, FALSE);
        }
      }
      return 0;
    case WM_LBUTTONUP: {
      int pressed = bar->pressed;
      // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that handler then
      // finds no press to cancel.
      bar->pressed = -1;
      if (GetCapture() == window) ReleaseCapture();
      InvalidateRect(window, nullptr, FALSE);
      // Tap comes last because its popup may end with the bar destroyed. A release on a different
      // key does nothing.
      if (pressed >= 0 && KeyAt(*bar, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) == pressed) Tap(*bar, pressed);
      return 0;
    }
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
      // For WM_CAPTURECHANGED lParam is the window gaining the capture, so the bar's own
      // SetCapture does not cancel the press.
      if (bar->pressed >= 0 && (message == WM_CANCELMODE || reinterpret_cast<HWND>(lParam) != window)) {
        bar->pressed = -1;
        if (message == WM_CANCELMODE && GetCapture() == window) ReleaseCapture();
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    // Answers the toolbar message for changing a button, but only its text. wParam is a command,
    // or a position with TBIF_BYINDEX.
    case TB_SETBUTTONINFOW: {
      const auto* info = reinterpret_cast<const TBBUTTONINFOW*>(lParam);
      if (!info || info->cbSize < sizeof(TBBUTTONINFOW) || !(info->dwMask & TBIF_TEXT) || !info->pszText) return 0;
      int index = (info->dwMask & TBIF_BYINDEX) ? static_cast<int>(wParam)
                                               : IndexOfCommand(*bar, static_cast<UINT>(wParam));
      return Relabel(*bar, index, info->pszText) ? TRUE : FALSE;
    }
    case WM_NCDESTROY: {
      // The id must be the one CreateSoftKeyBar used, the bar's window handle, so other bars of
      // the same owner keep their watch.
      RemoveWindowSubclass(bar->owner, WatchOwner, reinterpret_cast<UINT_PTR>(window));
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      delete bar;
      return DefWindowProcW(window, message, wParam, lParam);
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

ATOM BarClass() {
  // Registered once, on first use; a failure is kept as 0, and CreateSoftKeyBar then returns null.
  static const ATOM atom = [] {
    WNDCLASSW wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = BarProc;
    wc.hInstance = ThisModule();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kBarClass;
    return RegisterClassW(&wc);
  }();
  return atom;
}

std::vector<SoftKey> KeysOf(HMENU menu) {
  std::vector<SoftKey> keys;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
    if (!GetMenuItemInfoW(menu, i, TRUE, &item) || (item.fType & MFT_SEPARATOR)) continue;
    // The first query gives the length without the terminator, the second needs room for it:
    // "Menu" reports 4 and gets 5 units.
    std::vector<wchar_t> buffer(item.cch + 1, L'\0');
    item.dwTypeData = buffer.data();
    item.cch = static_cast<UINT>(buffer.size());
    if (!GetMenuItemInfoW(menu, i, TRUE, &item)) continue;
    std::wstring text(buffer.data());
    // A submenu without text is kept as a blank key, since it can still open.
    if (text.empty() && !item.hSubMenu) continue;
    SoftKey key;
    key.popup = item.hSubMenu;
    key.command = item.hSubMenu ? 0 : item.wID;
    key.text = std::move(text);
    key.enabled = !(item.fState & MFS_DISABLED);
    keys.push_back(std::move(key));
  }
  return keys;
}

}  // namespace

int SoftKeyBarHeight() { return ScaleForDpi(26); }

HWND CreateSoftKeyBar(const SoftKeyBarRequest& request) {
  if (request.size != sizeof(SoftKeyBarRequest) || !(request.flags & kSoftKeyBarFromMenu) ||
      !IsWindow(request.owner) || !BarClass())
    return nullptr;
  auto bar = std::make_unique<Bar>();
  bar->owner = request.owner;
  bar->menu.reset(LoadMenuW(request.instance, MAKEINTRESOURCEW(request.menuId)));
  if (!bar->menu) return nullptr;
  bar->keys = KeysOf(bar->menu.get());
  // KeyRect divides by the number of keys, so a bar without any is refused.
  if (bar->keys.empty()) return nullptr;
  bar->font = MakeKeyFont();

  Bar* raw = bar.get();
  // Created with no size; PlaceInOwner gives it its place below.
  HWND window = CreateWindowExW(0, kBarClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                                request.owner, nullptr, ThisModule(), raw);
  if (raw->window) bar.release();  // the window took it; its WM_NCDESTROY frees it
  if (!window) return nullptr;
  PlaceInOwner(*raw);
  // One watch per bar, keyed by the bar, so an owner may carry several.
  SetWindowSubclass(request.owner, WatchOwner, reinterpret_cast<UINT_PTR>(window), reinterpret_cast<DWORD_PTR>(window));
  return window;
}

bool SetSoftKeyText(HWND bar, UINT command, const std::wstring& text) {
  Bar* b = BarOf(bar);
  // Popup keys cannot be reached here, as they have no command to look up.
  return b && Relabel(*b, IndexOfCommand(*b, command), text);
}

int SoftKeyCount(HWND bar) {
  Bar* b = BarOf(bar);
  return b ? static_cast<int>(b->keys.size()) : 0;
}

std::optional<SoftKeyInfo> SoftKeyAt(HWND bar, int index) {
  Bar* b = BarOf(bar);
  if (!b || index < 0 || index >= static_cast<int>(b->keys.size())) return std::nullopt;
  const SoftKey& key = b->keys[index];
  // The rectangle is in the bar's client coordinates and holds only until the bar is resized.
  return SoftKeyInfo{key.command, key.text, KeyRect(bar, b->keys.size(), index), key.popup != nullptr, key.enabled};
}

}  // namespace platform
