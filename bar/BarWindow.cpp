#include "BarWindow.h"

#include "Lifecycle.h"
#include "common/BarMessages.h"
#include "platform/FileChange.h"

namespace orlo {

bool RegisterBarWindowClass(HINSTANCE instance) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = BarWindowProc;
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
  switch (message) {
    case WM_CLOSE:
      ReleaseSystemHooks();
      PostQuitMessage(0);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == CMD_EXIT) {
        ReleaseSystemHooks();
        PostQuitMessage(0);
      }
      return 0;
    case WM_SETTINGCHANGE:
      return 0;  // a reload comes with wParam RELOAD_SETTINGS; broadcasts are ignored
    case BARMSG_FILE_CHANGED:
      // The record belongs to us whatever is done with it.
      if (lParam) platform::FileChangeFreeRecord(lParam);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace orlo
