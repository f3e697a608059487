// How many USER and GDI objects of each kind the process holds through the
// owners of Handles.h: an owner counts an object when it takes it in and
// uncounts it when it destroys it or hands it over (release). The counts are
// process-wide and may be read from any thread. GetGuiResources answers 0
// under Wine, so these are what a leak check compares; an object never put
// into an owner is not counted.
#pragma once
#include <windows.h>

namespace platform {

// The kinds, in the order their numbers are reported in (the bar's
// diagnostic message answers a kind by its number).
enum class ObjectKind : int {
  kWindow,
  kMenu,
  kIcon,
  kBitmap,
  kBrush,
  kFont,
  kPen,
  kRegion,
  kMemoryDc,
};
inline constexpr int kObjectKindCount = static_cast<int>(ObjectKind::kMemoryDc) + 1;

void CountObjectMade(ObjectKind kind) noexcept;
void CountObjectGone(ObjectKind kind) noexcept;

long ObjectsHeld(ObjectKind kind) noexcept;
// Windows, menus and icons.
long UserObjectsHeld() noexcept;
// Bitmaps, brushes, fonts, pens, regions and memory device contexts.
long GdiObjectsHeld() noexcept;

// "window", "menu", "icon", ...: for reports.
const char* ObjectKindName(ObjectKind kind) noexcept;

// Whether the handle still names an icon that has not been destroyed: for
// checks that a released icon really went.
bool IconAlive(HICON icon) noexcept;

}  // namespace platform
