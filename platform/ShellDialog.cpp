#include "ShellDialog.h"

#include "DeviceScreen.h"
#include "platform/SystemWindows.h"

namespace platform {

namespace {

// The bottom of the system taskbar, in screen coordinates; 0 without one.
int TaskbarBottom() {
  HWND taskbar = FindSystemTaskbar();
  RECT r{};
  if (!taskbar || !GetWindowRect(taskbar, &r)) return 0;
  return r.bottom > 0 ? static_cast<int>(r.bottom) : 0;
}

}  // namespace

bool InitDialogForScreen(HWND dialog, DWORD flags) {
  if (!IsWindow(dialog)) return false;

  DWORD exStyle = static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE));
  if (flags & kDialogDoneButton)
    exStyle |= kExStyleOkButton;
  else
    exStyle &= ~kExStyleOkButton;

  UINT frameChange = 0;
  if (flags & (kDialogFillScreen | kDialogFillScreenNoSoftKeys)) {
    // The title shows in the system taskbar: no caption or frame of its own.
    LONG style = GetWindowLongW(dialog, GWL_STYLE);
    LONG bare = style & ~static_cast<LONG>(WS_CAPTION | WS_THICKFRAME | WS_BORDER | DS_MODALFRAME);
    if (bare != style) SetWindowLongW(dialog, GWL_STYLE, bare);
    exStyle &= ~static_cast<DWORD>(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE);
    frameChange = SWP_FRAMECHANGED;
  }
  SetWindowLongW(dialog, GWL_EXSTYLE, static_cast<LONG>(exStyle));

  if (frameChange) {
    SIZE screen = ScreenSize();
    int top = TaskbarBottom();
    if (top >= screen.cy) top = 0;
    SetWindowPos(dialog, nullptr, 0, top, screen.cx, screen.cy - top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  return true;
}

}  // namespace platform
