/*
 * Shows the installed applets in an owner-drawn list and starts the chosen one in a new process of
 * this same program. RunControlPanel creates the window, FillList loads the applets into g_applets
 * and adds their rows, and the message loop then drives ListProc for input and WindowProc for
 * measuring and drawing. A row carries its applet's position in g_applets as item data, so the
 * vector must stay unchanged while the list is in use.
 */
#include "ControlPanelWindow.h"

#include <string>
#include <vector>

#include "AppletFile.h"
#include "common/CommandLine.h"
#include "common/TaskWindow.h"
#include "platform/DeviceScreen.h"

namespace ctlpnl {

namespace {

constexpr wchar_t kClassName[] = L"OrloControlPanel";
constexpr wchar_t kInstanceName[] = L"OrloControlPanel.Running";
constexpr wchar_t kTitle[] = L"Settings";

std::vector<ListedApplet> g_applets;
WNDPROC g_listProc = nullptr;
int g_pressedItem = -1;

void StartApplet(size_t which) {
  if (which >= g_applets.size()) return;
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const ListedApplet& applet = g_applets[which];
  // Built as program, blank, FILE,INDEX, so applet 2 of a file ends in ",2". CreateProcessW may
  // write into the command line, which is why it is a modifiable string.
  std::wstring commandLine = standins::QuoteArgument(self) + L" " + standins::QuoteArgument(applet.path) + L"," +
                             std::to_wstring(applet.index);
  STARTUPINFOW startup{sizeof(startup)};
  PROCESS_INFORMATION process{};
  if (CreateProcessW(self, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    // Lets the new process bring its window to the front; the handles are closed at once because
    // nothing here waits for it.
    AllowSetForegroundWindow(process.dwProcessId);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

void StartItem(HWND list, int item) {
  if (item < 0) return;
  LRESULT data = SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(item), 0);
  if (data != LB_ERR) StartApplet(static_cast<size_t>(data));
}

int ItemAt(HWND list, LPARAM point) {
  LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, point);
  if (HIWORD(hit) != 0) return -1;  // outside every item
  return static_cast<int>(LOWORD(hit));
}

// A tap is a press and a release on the same item; a double tap does not
// start the applet twice.
LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      g_pressedItem = ItemAt(list, lParam);
      break;
    // The second press of a double tap arrives as this message instead of WM_LBUTTONDOWN; with -1
    // stored, the release that follows starts nothing.
    case WM_LBUTTONDBLCLK:
      g_pressedItem = -1;
      break;
    case WM_LBUTTONUP: {
      // The list box handles the release first, so its own selection and mouse capture are settled
      // before a process is started.
      LRESULT result = CallWindowProcW(g_listProc, list, message, wParam, lParam);
      int item = ItemAt(list, lParam);
      if (item >= 0 && item == g_pressedItem) StartItem(list, item);
      g_pressedItem = -1;
      return result;
    }
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        // With no selection LB_GETCURSEL gives LB_ERR, which is -1, and StartItem ignores it.
        StartItem(list, static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)));
        return 0;
      }
      break;
    case WM_GETDLGCODE:
      // Claims all keys, so that dialog-style keyboard handling leaves Enter to WM_KEYDOWN above.
      return DLGC_WANTALLKEYS | CallWindowProcW(g_listProc, list, message, wParam, lParam);
  }
  return CallWindowProcW(g_listProc, list, message, wParam, lParam);
}

void FillList(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  const int top = standins::TaskHeaderHeight();
  HWND list = standins::CreateChild(
      window, L"LISTBOX", L"",
      LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
      kAppletListId, {0, top, client.right, client.bottom});
  g_listProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListProc)));
  g_applets = ListDeviceApplets(window);
  for (size_t i = 0; i < g_applets.size(); ++i) {
    LRESULT item = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g_applets[i].info.name.c_str()));
    if (item >= 0) SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(item), static_cast<LPARAM>(i));
  }
  SetFocus(list);
}

void DrawItem(const DRAWITEMSTRUCT& item) {
  // An empty list box can ask for drawing with item -1; there is no row to paint then.
  if (item.itemID == static_cast<UINT>(-1)) return;
  const bool selected = item.itemState & ODS_SELECTED;
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const ListedApplet* applet = item.itemData < g_applets.size() ? &g_applets[item.itemData] : nullptr;
  if (!applet) return;
  // With a unit of 4 and 32-pixel icons a row is 40 high: the icon sits 8 from the left and 4 from
  // the top, and the text starts at 48.
  const int unit = platform::ScaleForDpi(4);
  const int iconSize = GetSystemMetrics(SM_CXICON);
  const int height = item.rcItem.bottom - item.rcItem.top;
  if (applet->info.icon)
    DrawIconEx(item.hDC, item.rcItem.left + unit * 2, item.rcItem.top + (height - iconSize) / 2,
               applet->info.icon.get(), iconSize, iconSize, 0, nullptr, DI_NORMAL);
  RECT text = item.rcItem;
  text.left += unit * 4 + iconSize;
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  // Applet names are shown as they are: an ampersand is a character here.
  DrawTextW(item.hDC, applet->info.name.c_str(), -1, &text,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (standins::HandleTaskWindowMessage(window, message, wParam, lParam, nullptr, &result)) return result;
  switch (message) {
    // A list with fixed row height asks once, while it is being created, so this answer sets the
    // height of every row.
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      measure->itemHeight = static_cast<UINT>(GetSystemMetrics(SM_CYICON) + platform::ScaleForDpi(8));
      return TRUE;
    }
    case WM_DRAWITEM:
      DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) DestroyWindow(window);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int RunControlPanel(HINSTANCE instance) {
  standins::SingleInstance single(kInstanceName, kClassName);
  // A second start hands an empty command line to the running copy and ends without loading any
  // applet.
  if (!single.first()) return single.ForwardToRunning(L"") ? 0 : 1;
  HWND window = standins::CreateTaskWindow(instance, kClassName, WindowProc, kTitle);
  if (!window) return 1;
  FillList(window);
  standins::ShowTaskWindow(window);
  int result = standins::RunMessageLoop();
  g_applets.clear();
  return result;
}

}  // namespace ctlpnl
