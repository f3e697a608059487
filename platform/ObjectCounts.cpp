// Platform layer: the process-wide object counts (see ObjectCounts.h).
#include "platform/ObjectCounts.h"

#include <atomic>

namespace platform {

namespace {

// Static storage starts at zero before any constructor runs, so even a global owner can count.
std::atomic<long> g_held[kObjectKindCount];

std::atomic<long>& Slot(ObjectKind kind) { return g_held[static_cast<int>(kind)]; }

// Relies on the enum's order: kinds 0 to 2 are the USER objects, 3 to 8 the GDI ones. The counts
// are read one by one, so the total is no snapshot while other threads make objects.
long Sum(ObjectKind first, ObjectKind last) {
  long total = 0;
  for (int k = static_cast<int>(first); k <= static_cast<int>(last); ++k) total += ObjectsHeld(static_cast<ObjectKind>(k));
  return total;
}

}  // namespace

void CountObjectMade(ObjectKind kind) noexcept { Slot(kind).fetch_add(1, std::memory_order_relaxed); }

void CountObjectGone(ObjectKind kind) noexcept { Slot(kind).fetch_sub(1, std::memory_order_relaxed); }

long ObjectsHeld(ObjectKind kind) noexcept { return Slot(kind).load(std::memory_order_relaxed); }

long UserObjectsHeld() noexcept { return Sum(ObjectKind::kWindow, ObjectKind::kIcon); }

long GdiObjectsHeld() noexcept { return Sum(ObjectKind::kBitmap, ObjectKind::kMemoryDc); }

const char* ObjectKindName(ObjectKind kind) noexcept {
  static const char* const kNames[kObjectKindCount] = {"window", "menu",   "icon",   "bitmap",   "brush",
                                                       "font",   "pen",    "region", "memory DC"};
  const int index = static_cast<int>(kind);
  // The check lets a number from outside be cast to a kind and still get a name.
  return index >= 0 && index < kObjectKindCount ? kNames[index] : "unknown";
}

bool IconAlive(HICON icon) noexcept {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return false;
  // GetIconInfo hands out new bitmaps that the caller must delete; otherwise each check would leak
  // GDI objects.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return true;
}

}  // namespace platform
