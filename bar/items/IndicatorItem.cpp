// orlo: the level gauges' common item (see IndicatorItem.h).
#include "bar/items/IndicatorItem.h"

#include "common/appearance/Skin.h"
#include "platform/OtherWindow.h"
#include "platform/TaskbarItemWindow.h"
#include "platform/MessagePoint.h"

namespace orlo {

namespace {

RECT SizeOf(const RECT& rect) { return {0, 0, rect.right - rect.left, rect.bottom - rect.top}; }

LPARAM ParamOf(POINT point) { return MAKELPARAM(static_cast<short>(point.x), static_cast<short>(point.y)); }

bool ClientHolds(HWND window, POINT screen) {
  RECT client{};
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return PtInRect(&client, screen) != FALSE;
}

// The first visible item of the same taskbar after the gauge in z-order
// whose client area holds the point; the system taskbar (the gauge's
// parent) when none does. Items over a taskbar of another process are owned
// popups rather than children, so the walk passes other top-level windows,
// which are not the bar's.
HWND WindowBeneath(HWND gauge, POINT screen) {
  HWND taskbar = GetParent(gauge);
  for (HWND w = GetWindow(gauge, GW_HWNDNEXT); w && w != gauge; w = GetWindow(w, GW_HWNDNEXT))
    if (GetParent(w) == taskbar && IsWindowVisible(w) && ClientHolds(w, screen)) return w;
  return taskbar;
}

void PostAt(HWND target, UINT message, POINT screen) {
  POINT client = screen;
  ScreenToClient(target, &client);
  platform::PostMessageAnywhere(target, message, 0, ParamOf(client));
}

}  // namespace

IndicatorItem::IndicatorItem(std::unique_ptr<IndicatorModel> model) : model_(std::move(model)) {}

IndicatorItem::~IndicatorItem() = default;

bool IndicatorItem::Create(HINSTANCE instance, bool show, const RECT& rect) {
  if (!BarItem::Create(instance, show, rect)) return false;
  platform::PlaceTaskbarItemWindow(window(), rect, true);
  Resize();
  return true;
}

void IndicatorItem::Resize() {
  model_->SetRect(SizeOf(rect_));
  model_->DropFont();
  model_->Update(false);
}

void IndicatorItem::Refresh(bool tick) {
  if (model_->Update(tick) && window_) InvalidateRect(window(), nullptr, FALSE);
}

void IndicatorItem::DrawContent(HDC dc, const RECT& rect) {
  if (!skin_) return;
  model_->Update(false);
  if (model_->parameters().options & kIndicatorNumbersOnly) {
    const COLORREF previous = SetTextColor(dc, skin_->MenuTextColor());
    model_->DrawValueText(dc, rect);
    SetTextColor(dc, previous);
    return;
  }
  const common::GradientSet* painters = Painters();
  if (!painters || painters->size() < common::kZoneCount) return;
  model_->DrawBar(dc, *painters);
  model_->DrawValueText(dc, rect);
}

void IndicatorItem::Tap(HWND, int, int) {}

void IndicatorItem::Timer(HWND, UINT_PTR, LPARAM) { Refresh(true); }

void IndicatorItem::StylusDown(HWND window, WPARAM, LPARAM lParam) {
  POINT screen = platform::PointOf(lParam);
  ClientToScreen(window, &screen);
  pressTarget_ = WindowBeneath(window, screen);
  if (pressTarget_) PostAt(pressTarget_, WM_LBUTTONDOWN, screen);
}

void IndicatorItem::StylusUp(HWND window, WPARAM, LPARAM lParam) {
  HWND target = pressTarget_;
  pressTarget_ = nullptr;
  if (!target || !IsWindow(target)) return;
  POINT screen = platform::PointOf(lParam);
  ClientToScreen(window, &screen);
  PostAt(target, WM_LBUTTONUP, screen);
}

// The base has asked for the repaint; it comes once the model has resized.
void IndicatorItem::Move(const RECT& rect, bool show) {
  BarItem::Move(rect, show);
  Resize();
}

}  // namespace orlo
