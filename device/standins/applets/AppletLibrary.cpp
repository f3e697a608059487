// A control-panel file of the device (sample.cpl, network.cpl): the standard
// CPlApplet entry over the applets its resources describe. Applet i has
//   icon 10 + i, string 100 + i its name, 200 + i its description and
//   300 + i its identifying name (the key of its settings group);
// the applets are numbered from 0 up to the first missing name. Starting one
// (CPL_DBLCLK) shows its window, a full-screen dialog titled with its name
// with an OK button in the title area, and returns when it closes.
#include <windows.h>

#include <cpl.h>

#include <string>
#include <vector>

#include "api/ControlPanelApplets.h"
#include "common/TaskWindow.h"
#include "platform/DeviceScreen.h"

namespace {

constexpr int kIconBase = 10;
constexpr int kNameBase = 100;
constexpr int kInfoBase = 200;
constexpr int kIdentifyingBase = 300;
constexpr int kMaxApplets = 32;

// The description in an applet's window, for scripts and tests.
constexpr int kInfoId = 1002;

HINSTANCE g_module = nullptr;

std::wstring Text(int id) {
  const wchar_t* text = nullptr;
  int length = LoadStringW(g_module, static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&text), 0);
  return length > 0 ? std::wstring(text, static_cast<size_t>(length)) : L"";
}

int AppletCount() {
  int count = 0;
  while (count < kMaxApplets && !Text(kNameBase + count).empty()) ++count;
  return count;
}

bool IsApplet(LPARAM index) { return index >= 0 && index < AppletCount(); }

HICON AppletIcon(int index, int size) {
  return static_cast<HICON>(
      LoadImageW(g_module, MAKEINTRESOURCEW(kIconBase + index), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

// Copies text into a fixed field, cut to fit, always terminated.
template <size_t N>
void CopyField(wchar_t (&field)[N], const std::wstring& text) {
  size_t length = text.size() < N ? text.size() : N - 1;
  text.copy(field, length);
  field[length] = L'\0';
}

struct AppletWindow {
  int index = 0;
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
};

void LayOut(HWND dialog, const AppletWindow& applet) {
  RECT r = standins::TaskWindowRect();
  SetWindowPos(dialog, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, 0);
  RECT client;
  GetClientRect(dialog, &client);
  const int unit = platform::ScaleForDpi(4);
  const int line = platform::ScaleForDpi(20);
  const int left = unit * 2, right = client.right - unit * 2;
  int y = standins::TaskHeaderHeight() + unit;
  standins::CreateChild(dialog, L"STATIC", Text(kInfoBase + applet.index), SS_LEFT | SS_NOPREFIX, kInfoId,
                        {left, y, right, y + line * 3});
  const int buttonWidth = line * 3;
  standins::CreateChild(dialog, L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK,
                        {right - buttonWidth, client.bottom - unit * 2 - line - unit, right, client.bottom - unit * 2});
}

INT_PTR CALLBACK AppletDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* applet = reinterpret_cast<AppletWindow*>(lParam);
      SetWindowTextW(dialog, Text(kNameBase + applet->index).c_str());
      SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(applet->bigIcon));
      SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(applet->smallIcon));
      SetWindowLongW(dialog, GWL_EXSTYLE,
                     static_cast<LONG>(static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE)) | cpl::kExStyleOkButton));
      LayOut(dialog, *applet);
      SetForegroundWindow(dialog);
      return TRUE;
    }
    case WM_ERASEBKGND:
      standins::PaintTaskHeader(reinterpret_cast<HDC>(wParam), dialog);
      SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
      return TRUE;
    case WM_CTLCOLORSTATIC:
      SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
      return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
      return TRUE;
  }
  return FALSE;
}

// A dialog template with no controls; the dialog makes them itself.
std::vector<WORD> EmptyDialogTemplate() {
  std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD) + 3, 0);  // + no menu, default class, no title
  auto* dialog = reinterpret_cast<DLGTEMPLATE*>(words.data());
  dialog->style = WS_POPUP | WS_CLIPCHILDREN;
  dialog->cx = 100;
  dialog->cy = 100;
  return words;
}

LONG ShowApplet(HWND owner, int index) {
  AppletWindow applet;
  applet.index = index;
  applet.bigIcon = AppletIcon(index, GetSystemMetrics(SM_CXICON));
  applet.smallIcon = AppletIcon(index, GetSystemMetrics(SM_CXSMICON));
  std::vector<WORD> dialog = EmptyDialogTemplate();
  INT_PTR result = DialogBoxIndirectParamW(g_module, reinterpret_cast<LPCDLGTEMPLATEW>(dialog.data()), owner,
                                           AppletDialogProc, reinterpret_cast<LPARAM>(&applet));
  if (applet.bigIcon) DestroyIcon(applet.bigIcon);
  if (applet.smallIcon) DestroyIcon(applet.smallIcon);
  return result == -1 ? 1 : 0;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_module = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

extern "C" __declspec(dllexport) LONG APIENTRY CPlApplet(HWND window, UINT message, LPARAM lParam1, LPARAM lParam2) {
  switch (message) {
    case CPL_INIT:
      return 1;
    case CPL_GETCOUNT:
      return AppletCount();
    case CPL_INQUIRE: {
      auto* info = reinterpret_cast<CPLINFO*>(lParam2);
      if (!info || !IsApplet(lParam1)) return 1;
      const int i = static_cast<int>(lParam1);
      info->idIcon = kIconBase + i;
      info->idName = kNameBase + i;
      info->idInfo = kInfoBase + i;
      info->lData = i;
      return 0;
    }
    case CPL_NEWINQUIRE: {
      auto* info = reinterpret_cast<NEWCPLINFOW*>(lParam2);
      if (!info || !IsApplet(lParam1)) return 1;
      const int i = static_cast<int>(lParam1);
      *info = NEWCPLINFOW{};
      info->dwSize = sizeof(NEWCPLINFOW);
      info->lData = i;
      // A shared icon of the system's icon size: it stays valid while the
      // file is loaded, and the caller copies it.
      info->hIcon = LoadIconW(g_module, MAKEINTRESOURCEW(kIconBase + i));
      CopyField(info->szName, Text(kNameBase + i));
      CopyField(info->szInfo, Text(kInfoBase + i));
      return 0;
    }
    case cpl::kIdentifyingName: {
      auto* buffer = reinterpret_cast<wchar_t*>(lParam2);
      std::wstring name = IsApplet(lParam1) ? Text(kIdentifyingBase + static_cast<int>(lParam1)) : L"";
      if (!buffer || name.empty()) return 1;
      size_t length = name.size() < cpl::kIdentifyingNameLength ? name.size() : cpl::kIdentifyingNameLength - 1;
      name.copy(buffer, length);
      buffer[length] = L'\0';
      return 0;
    }
    case CPL_DBLCLK:
      return IsApplet(lParam1) ? ShowApplet(window, static_cast<int>(lParam1)) : 1;
    case CPL_SELECT:
    case CPL_STOP:
    case CPL_EXIT:
      return 0;
  }
  return 0;
}
