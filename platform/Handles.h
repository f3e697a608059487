// RAII owners for the Win32 handles the programs hold: kernel handles,
// registry keys, GDI objects, device contexts, windows, icons, find handles.
// The owners of USER and GDI objects keep the process's object counts
// (ObjectCounts.h): an object is counted from the owner that takes it in
// until the owner destroys it or releases it to a new holder.
#pragma once
#include <windows.h>

#include <utility>

#include "platform/ObjectCounts.h"

namespace platform {

// Traits of a counted kind name it as kKind.
template <typename Traits>
concept CountedTraits = requires { Traits::kKind; };

template <typename Traits>
class UniqueResource {
 public:
  using Type = typename Traits::Type;

  UniqueResource() noexcept : value_(Traits::Invalid()) {}
  explicit UniqueResource(Type value) noexcept : value_(value) { Taken(value); }
  UniqueResource(const UniqueResource&) = delete;
  UniqueResource& operator=(const UniqueResource&) = delete;
  // A move passes the object on without counting it again.
  UniqueResource(UniqueResource&& other) noexcept : value_(std::exchange(other.value_, Traits::Invalid())) {}
  UniqueResource& operator=(UniqueResource&& other) noexcept {
    if (this != &other) {
      reset();
      value_ = std::exchange(other.value_, Traits::Invalid());
    }
    return *this;
  }
  ~UniqueResource() { reset(); }

  Type get() const noexcept { return value_; }
  explicit operator bool() const noexcept { return value_ != Traits::Invalid(); }
  // Hands the object to a new holder (a menu that takes a submenu, a caller
  // that frees it itself): it leaves the counts here.
  Type release() noexcept {
    Type value = std::exchange(value_, Traits::Invalid());
    Given(value);
    return value;
  }
  void reset(Type value = Traits::Invalid()) noexcept {
    Type old = std::exchange(value_, value);
    Taken(value);
    if (old != Traits::Invalid()) {
      Traits::Close(old);
      Given(old);
    }
  }
  // For out-parameters: frees the current value and hands out its slot. Not
  // for counted kinds, whose owner would not see what is put there.
  Type* put() noexcept
    requires(!CountedTraits<Traits>)
  {
    reset();
    return &value_;
  }

 private:
  static void Taken(Type value) noexcept {
    if constexpr (CountedTraits<Traits>)
      if (value != Traits::Invalid()) CountObjectMade(Traits::kKind);
  }
  static void Given(Type value) noexcept {
    if constexpr (CountedTraits<Traits>)
      if (value != Traits::Invalid()) CountObjectGone(Traits::kKind);
  }

  Type value_;
};

struct KernelHandleTraits {
  using Type = HANDLE;
  static Type Invalid() { return nullptr; }
  static void Close(Type h) { CloseHandle(h); }
};
struct FileHandleTraits {
  using Type = HANDLE;
  static Type Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(Type h) { CloseHandle(h); }
};
struct FindHandleTraits {
  using Type = HANDLE;
  static Type Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(Type h) { FindClose(h); }
};
struct RegKeyTraits {
  using Type = HKEY;
  static Type Invalid() { return nullptr; }
  static void Close(Type h) { RegCloseKey(h); }
};
template <typename G, ObjectKind K>
struct GdiObjectTraits {
  using Type = G;
  static constexpr ObjectKind kKind = K;
  static Type Invalid() { return nullptr; }
  static void Close(Type h) { DeleteObject(h); }
};
struct MemoryDcTraits {
  using Type = HDC;
  static constexpr ObjectKind kKind = ObjectKind::kMemoryDc;
  static Type Invalid() { return nullptr; }
  static void Close(Type h) { DeleteDC(h); }
};
struct WindowTraits {
  using Type = HWND;
  static constexpr ObjectKind kKind = ObjectKind::kWindow;
  static Type Invalid() { return nullptr; }
  static void Close(Type h) { DestroyWindow(h); }
};
struct IconTraits {
  using Type = HICON;
  static constexpr ObjectKind kKind = ObjectKind::kIcon;
  static Type Invalid() { return nullptr; }
  static void Close(Type h) { DestroyIcon(h); }
};
struct MenuTraits {
  using Type = HMENU;
  static constexpr ObjectKind kKind = ObjectKind::kMenu;
  static Type Invalid() { return nullptr; }
  static void Close(Type h) { DestroyMenu(h); }
};
struct LibraryTraits {
  using Type = HMODULE;
  static Type Invalid() { return nullptr; }
  static void Close(Type h) { FreeLibrary(h); }
};

using UniqueHandle = UniqueResource<KernelHandleTraits>;
using UniqueFile = UniqueResource<FileHandleTraits>;
using UniqueFind = UniqueResource<FindHandleTraits>;
using UniqueKey = UniqueResource<RegKeyTraits>;
using UniqueBitmap = UniqueResource<GdiObjectTraits<HBITMAP, ObjectKind::kBitmap>>;
using UniqueBrush = UniqueResource<GdiObjectTraits<HBRUSH, ObjectKind::kBrush>>;
using UniqueFont = UniqueResource<GdiObjectTraits<HFONT, ObjectKind::kFont>>;
using UniquePen = UniqueResource<GdiObjectTraits<HPEN, ObjectKind::kPen>>;
using UniqueRegion = UniqueResource<GdiObjectTraits<HRGN, ObjectKind::kRegion>>;
using UniqueMemoryDc = UniqueResource<MemoryDcTraits>;
using UniqueWindow = UniqueResource<WindowTraits>;
using UniqueIcon = UniqueResource<IconTraits>;
using UniqueMenu = UniqueResource<MenuTraits>;
using UniqueLibrary = UniqueResource<LibraryTraits>;

// A device context from GetDC, released to its window.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// BeginPaint / EndPaint.
class PaintScope {
 public:
  explicit PaintScope(HWND window) : window_(window) { dc_ = BeginPaint(window, &ps_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  ~PaintScope() { EndPaint(window_, &ps_); }
  HDC dc() const { return dc_; }
  const RECT& area() const { return ps_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// Selects a GDI object into a DC for the scope and puts the old one back.
class SelectScope {
 public:
  SelectScope(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  SelectScope(const SelectScope&) = delete;
  SelectScope& operator=(const SelectScope&) = delete;
  ~SelectScope() {
    if (old_) SelectObject(dc_, old_);
  }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace platform
