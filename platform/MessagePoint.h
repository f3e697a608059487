// The point that a mouse or stylus message carries in its lParam: two signed
// 16-bit coordinates, so a point left of or above the window stays negative.
#pragma once
#include <windows.h>

namespace platform {

inline POINT PointOf(LPARAM lParam) {
  return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace platform
