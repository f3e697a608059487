// Platform layer: the second first picture (see FirstPicture.h).
#include "platform/FirstPicture.h"

namespace platform {

namespace {

// A quarter of a second is enough on an idle machine; a loaded one can map
// the window seconds later, so the request comes back twice more.
constexpr UINT_PTR kFirstPictureTimer = 0x7E51;
constexpr UINT kFirstPictureDelaysMs[] = {250, 1000, 3000};

void CALLBACK RepaintOnce(HWND window, UINT, UINT_PTR id, DWORD) {
  KillTimer(window, id);
  InvalidateRect(window, nullptr, FALSE);
}

}  // namespace

void PaintAgainShortly(HWND window) {
  UINT_PTR id = kFirstPictureTimer;
  for (UINT delay : kFirstPictureDelaysMs) SetTimer(window, id++, delay, RepaintOnce);
}

}  // namespace platform
