// Platform layer: the second first picture (see FirstPicture.h).
#include "platform/FirstPicture.h"

namespace platform {

namespace {

constexpr UINT_PTR kFirstPictureTimer = 0x7E51;
constexpr UINT kFirstPictureDelayMs = 250;

void CALLBACK RepaintOnce(HWND window, UINT, UINT_PTR id, DWORD) {
  KillTimer(window, id);
  InvalidateRect(window, nullptr, FALSE);
}

}  // namespace

void PaintAgainShortly(HWND window) { SetTimer(window, kFirstPictureTimer, kFirstPictureDelayMs, RepaintOnce); }

void ShowNewWindow(HWND window) {
  ShowWindow(window, SW_SHOW);
  PaintAgainShortly(window);
}

}  // namespace platform
