/*
 * Owns the task panel and the two gauges in one function-local static and carries start, screen
 * change, reload, repaint and shutdown to them. The rectangles live in the bar options of the
 * settings: PlaceBarItems works them out from the zones and stores them, while CreateBarItems and
 * ReloadBarItems take them as stored. An empty slot stands for an item that does not exist, so
 * slots are tested before they are used.
 */
#include "bar/items/BarItems.h"

#include "bar/core/AppState.h"
#include "bar/items/BatteryIndicator.h"
#include "bar/items/MemoryIndicator.h"
#include "bar/items/TaskPanel.h"
#include "common/settings/Settings.h"
#include "common/appearance/Skin.h"
#include "platform/TaskbarItemWindow.h"

namespace orlo {

namespace {

template <typename Indicator>
void MakeIndicator(std::unique_ptr<Indicator>& slot, HINSTANCE instance, const RECT& rect) {
  // The assignment destroys a gauge already in the slot, and its window with it, before the new
  // window is made. The skin is handed over at construction, ahead of the window.
  slot = std::make_unique<Indicator>(common::GetSettings(), common::FindSkin());
  slot->Create(instance, true, rect);
}

// A gauge follows its option bit: kept and updated, removed, or made.
template <typename Indicator>
void ReloadIndicator(std::unique_ptr<Indicator>& slot, bool wanted, HINSTANCE instance, const RECT& rect) {
  if (slot && wanted) {
    // The parameters go in before Move, because Move has the model recompute its value and that
    // must use the new ones.
    slot->ApplySettings(common::GetSettings());
    slot->Move(rect, true);
  } else if (slot) {
    slot.reset();
  } else if (wanted) {
    MakeIndicator(slot, instance, rect);
  }
}

// The bar items of the process; the gauges only while their option bits
// are set.
struct OwnedItems {
  std::unique_ptr<TaskPanel> taskPanel;
  std::unique_ptr<BatteryIndicator> batteryIndicator;
  std::unique_ptr<MemoryIndicator> memoryIndicator;
};

OwnedItems& Items() {
  // Made on first use. DestroyBarItems empties it ahead of static destruction, so the windows go
  // at a chosen moment.
  static OwnedItems items;
  return items;
}

// Needs barOptions to be set. With Options 0x2001 and bit 0x2000 the mask leaves 0x2000, so the
// answer is true.
bool OptionSet(unsigned bit) { return (common::GetSettings().barOptions->Options & bit) != 0; }

void Repaint(const BarItem* item) {
  if (item && item->window()) InvalidateRect(item->window(), nullptr, FALSE);
}

}  // namespace

void CreateBarItems(HINSTANCE instance) {
  OwnedItems& app = Items();
  const common::BarOptions& bar = *common::GetSettings().barOptions;
  app.taskPanel = std::make_unique<TaskPanel>();
  app.taskPanel->Create(instance, true, bar.taskPanel.rect);
  app.taskPanel->AttachSkin(common::FindSkin());
  if (OptionSet(kOptionBatteryIndicator)) MakeIndicator(app.batteryIndicator, instance, bar.battery.rect);
  if (OptionSet(kOptionMemoryIndicator)) MakeIndicator(app.memoryIndicator, instance, bar.memory.rect);
}

void KeepBarItemsWithTaskbar() {
  OwnedItems& app = Items();
  // In the order they were made: each one that comes back comes to the top,
  // so the last made lies on top again, as it was made.
  const BarItem* items[] = {app.taskPanel.get(), app.batteryIndicator.get(), app.memoryIndicator.get()};
  for (const BarItem* item : items)
    if (item && item->window()) platform::KeepWithTaskbar(item->window());
}

void PlaceBarItems() {
  OwnedItems& app = Items();
  common::Settings& settings = common::GetSettings();
  common::BarOptions& bar = *settings.barOptions;
  // All three rectangles are stored, also for a gauge that is switched off, so that later readers
  // such as TaskPanelRect find the current place.
  bar.taskPanel.rect = common::ZoneRect(settings.taskPanelGeometry);
  bar.battery.rect = common::ZoneRect(settings.batteryGeometry);
  bar.memory.rect = common::ZoneRect(settings.memoryGeometry);
  if (app.taskPanel) app.taskPanel->Move(bar.taskPanel.rect, true);
  if (app.batteryIndicator) app.batteryIndicator->Move(bar.battery.rect, true);
  if (app.memoryIndicator) app.memoryIndicator->Move(bar.memory.rect, true);
}

void ReloadBarItems(HINSTANCE instance) {
  OwnedItems& app = Items();
  const common::BarOptions& bar = *common::GetSettings().barOptions;
  // A missing task panel is not made here, unlike a gauge. The panel moves first so that it is
  // laid out at its new place.
  if (app.taskPanel) {
    app.taskPanel->Move(bar.taskPanel.rect, true);
    app.taskPanel->LayOut();
  }
  ReloadIndicator(app.batteryIndicator, OptionSet(kOptionBatteryIndicator), instance, bar.battery.rect);
  ReloadIndicator(app.memoryIndicator, OptionSet(kOptionMemoryIndicator), instance, bar.memory.rect);
}

void RepaintBarItems() {
  OwnedItems& app = Items();
  Repaint(app.taskPanel.get());
  Repaint(app.batteryIndicator.get());
  Repaint(app.memoryIndicator.get());
}

void DestroyBarItems() {
  OwnedItems& app = Items();
  app.taskPanel.reset();
  app.batteryIndicator.reset();
  app.memoryIndicator.reset();
}

TaskPanel* CurrentTaskPanel() { return Items().taskPanel.get(); }

RECT TaskPanelRect() {
  if (TaskPanel* panel = CurrentTaskPanel()) return panel->rect();
  // The same rectangle that CreateBarItems gives the panel.
  return common::GetSettings().barOptions->taskPanel.rect;
}

}  // namespace orlo
