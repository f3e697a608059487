/*
 * Moves the point to screen coordinates, which TrackPopupMenuEx needs, and gets the choice as its
 * return value.
 */
#include "bar/panel/CellMenu.h"

#include "bar/core/ModalLoop.h"

namespace orlo {

UINT TrackCellMenu(HMENU menu, HWND window, int x, int y) {
  POINT at{x, y};
  if (window) ClientToScreen(window, &at);
  const ModalLoopScope menuLoop;
  return static_cast<UINT>(TrackPopupMenuEx(menu, TPM_RETURNCMD, at.x, at.y, window, nullptr));
}

}  // namespace orlo
