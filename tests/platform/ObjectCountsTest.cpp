// The owners of Handles.h count the USER and GDI objects they hold: one
// more for an object taken in, one less when it is destroyed or released
// to a new holder, nothing for a move; the objects really are destroyed.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <utility>

#include "platform/Handles.h"
#include "platform/ObjectCounts.h"

namespace {

using platform::ObjectKind;
using platform::ObjectsHeld;

// Splits the kinds over the two totals: window, menu and icon belong to USER, and whatever else is
// passed falls to GDI. A new USER kind has to be added here, or ExpectCounted looks for it in the
// wrong total.
bool IsUserKind(ObjectKind kind) {
  return kind == ObjectKind::kWindow || kind == ObjectKind::kMenu || kind == ObjectKind::kIcon;
}

// Takes one owner type through its whole life and checks the counts after each step. Owner cannot
// be deduced from the function parameters, so each call names it. make runs three times and must
// give a new object each time, because the earlier ones are destroyed along the way.
template <typename Owner>
void ExpectCounted(ObjectKind kind, const std::function<typename Owner::Type()>& make,
                   const std::function<bool(typename Owner::Type)>& alive,
                   const std::function<void(typename Owner::Type)>& destroy) {
  SCOPED_TRACE(platform::ObjectKindName(kind));
  // Counts are compared with what was held at the start, not with zero, so objects held elsewhere
  // in the process do not disturb the result.
  const long before = ObjectsHeld(kind);
  const long user = platform::UserObjectsHeld(), gdi = platform::GdiObjectsHeld();

  Owner owner(make());
  ASSERT_TRUE(owner);
  EXPECT_EQ(ObjectsHeld(kind), before + 1) << "taken in";
  EXPECT_EQ(platform::UserObjectsHeld(), user + (IsUserKind(kind) ? 1 : 0));
  EXPECT_EQ(platform::GdiObjectsHeld(), gdi + (IsUserKind(kind) ? 0 : 1));

  // One object passes through a move construction and a move assignment. Counting at either move
  // would give before + 2, and uncounting the emptied source would give before.
  Owner moved(std::move(owner));
  Owner assigned;
  assigned = std::move(moved);
  EXPECT_EQ(ObjectsHeld(kind), before + 1) << "moved, not counted again";

  // The raw handle is kept because the owner no longer gives it after the reset. make() runs
  // before reset() is entered, so old and new object exist together and alive(first) cannot be
  // answering for a reused handle.
  const auto first = assigned.get();
  assigned.reset(make());
  EXPECT_FALSE(alive(first)) << "replaced and destroyed";
  EXPECT_EQ(ObjectsHeld(kind), before + 1) << "one gone, one taken in";

  // From here the test itself holds the object, so it must destroy it by hand once it has shown
  // that the object survived the release.
  const auto handed = assigned.release();
  EXPECT_EQ(ObjectsHeld(kind), before) << "released to a new holder";
  EXPECT_TRUE(alive(handed)) << "a release does not destroy";
  destroy(handed);

  {
    Owner scoped(make());
    const auto object = scoped.get();
    scoped.reset();
    EXPECT_FALSE(alive(object));
  }
  EXPECT_EQ(ObjectsHeld(kind), before) << "destroyed";
  Owner none(nullptr);
  EXPECT_EQ(ObjectsHeld(kind), before) << "an empty owner counts nothing";
}

bool GdiAlive(HGDIOBJ object) { return GetObjectType(object) != 0; }
void GdiDelete(HGDIOBJ object) { DeleteObject(object); }


TEST(ObjectCounts, EveryOwnerOfAUserOrGdiObjectCountsWhatItHolds) {
  // The bitmap and memory DC makers capture this screen DC by reference, so it is released after
  // the last ExpectCounted call.
  HDC screen = GetDC(nullptr);
  ExpectCounted<platform::UniqueWindow>(
      ObjectKind::kWindow,
      [] { return CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr); },
      [](HWND w) { return IsWindow(w) != FALSE; }, [](HWND w) { DestroyWindow(w); });
  ExpectCounted<platform::UniqueMenu>(
      ObjectKind::kMenu, [] { return CreatePopupMenu(); }, [](HMENU m) { return IsMenu(m) != FALSE; },
      [](HMENU m) { DestroyMenu(m); });
  // The stock icon is shared and must not be destroyed, so the owner gets a copy of its own.
  ExpectCounted<platform::UniqueIcon>(
      ObjectKind::kIcon, [] { return CopyIcon(LoadIconW(nullptr, IDI_APPLICATION)); }, platform::IconAlive,
      [](HICON i) { DestroyIcon(i); });
  ExpectCounted<platform::UniqueBitmap>(
      ObjectKind::kBitmap, [&] { return CreateCompatibleBitmap(screen, 8, 8); }, GdiAlive, GdiDelete);
  ExpectCounted<platform::UniqueBrush>(
      ObjectKind::kBrush, [] { return CreateSolidBrush(RGB(1, 2, 3)); }, GdiAlive, GdiDelete);
  ExpectCounted<platform::UniqueFont>(
      ObjectKind::kFont, [] { return CreateFontW(12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma"); }, GdiAlive,
      GdiDelete);
  ExpectCounted<platform::UniquePen>(
      ObjectKind::kPen, [] { return CreatePen(PS_SOLID, 1, RGB(1, 2, 3)); }, GdiAlive, GdiDelete);
  ExpectCounted<platform::UniqueRegion>(
      ObjectKind::kRegion, [] { return CreateRectRgn(0, 0, 4, 4); }, GdiAlive, GdiDelete);
  ExpectCounted<platform::UniqueMemoryDc>(
      ObjectKind::kMemoryDc, [&] { return CreateCompatibleDC(screen); }, GdiAlive,
      [](HDC dc) { DeleteDC(dc); });
  ReleaseDC(nullptr, screen);
}

}  // namespace
