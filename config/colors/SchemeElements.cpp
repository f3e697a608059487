// orlocfg: the colour groups and elements the colour editor edits.
#include "config/colors/SchemeElements.h"

#include <cwchar>

#include "common/TextIds.h"

namespace config {

namespace {

// The zones of a gradient set, in their order, with their labels.
constexpr int kZoneTextIds[common::kZoneCount] = {common::kTextRed, common::kTextYellow, common::kTextGreen,
                                                  common::kTextGray};

// Pairs an element number with the id of its label, so the tables can be constants while Labelled
// fetches the text at run time.
struct FixedElement {
  int number;
  int textId;
};
// The order here is the order of the returned list; ElementColor finds colours by number, so rows
// can move without changing which colour they edit.
constexpr FixedElement kMenuElements[] = {{kMenuText, common::kTextMenuTextColor},
                                          {kMenuBackground, common::kTextMenuBackgroundColor},
                                          {kMenuSelectText, common::kTextSelectedTextColor},
                                          {kMenuSelectBackground, common::kTextSelectedBackgroundColor},
                                          {kMenuSeparator, common::kTextSeparatorColor}};
// The task background shares its label text with the menu's selected background; the group and
// number tell them apart, not the label.
constexpr FixedElement kTaskPanelElements[] = {{kToolbarArrow, common::kTextArrowColor},
                                               {kTaskBackground, common::kTextSelectedBackgroundColor}};

std::wstring ColorLabel(const std::wstring& zone, const std::wstring& color, int n) {
  // The 16 spare characters cover the hyphen, the space, an int of up to 11 characters and the
  // terminator. "Red", "Colour" and 2 become "Red-Colour 2".
  std::vector<wchar_t> text(zone.size() + color.size() + 16);
  std::swprintf(text.data(), text.size(), L"%ls-%ls %d", zone.c_str(), color.c_str(), n);
  return text.data();
}

// N is deduced from the table, so a table can grow without a separate count.
template <size_t N>
std::vector<SchemeElement> Labelled(const ConfigApp& app, const FixedElement (&elements)[N]) {
  std::vector<SchemeElement> labelled;
  for (const FixedElement& element : elements) labelled.push_back({element.number, app.Text(element.textId)});
  return labelled;
}

std::vector<SchemeElement> GradientElements(const ConfigApp& app) {
  std::vector<SchemeElement> elements;
  for (int zone = 0; zone < common::kZoneCount; ++zone) {
    const std::wstring& zoneLabel = app.Text(kZoneTextIds[zone]);
    // Stops before kGradientBorder, the last number of a zone, which is added after the loop with
    // a label that has no number.
    for (int n = 1; n < kGradientBorder; ++n)
      elements.push_back({GradientElement(zone, n), ColorLabel(zoneLabel, app.Text(common::kTextGradientColor), n)});
    elements.push_back(
        {GradientElement(zone, kGradientBorder), zoneLabel + L"-" + app.Text(common::kTextGradientBorder)});
  }
  return elements;
}

}  // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const std::vector<SchemeGroup>& SchemeGroups() {
  static const std::vector<SchemeGroup> groups = {{kGroupMenu, common::kTextMenuPage},
                                                  {kGroupBattery, common::kTextBatteryPage},
                                                  {kGroupMemory, common::kTextMemoryPage},
                                                  {kGroupTools, common::kTextLevelIndicatorColors},
                                                  {kGroupTaskPanel, common::kTextTaskPanelColors}};
  return groups;
}

// Has to name the same groups as GradientSetOf: this test decides which elements are listed, the
// other where their colours are found.
bool IsGradientGroup(int group) { return group == kGroupBattery || group == kGroupMemory || group == kGroupTools; }

std::vector<SchemeElement> ElementsOf(const ConfigApp& app, int group) {
  if (group == kGroupMenu) return Labelled(app, kMenuElements);
  if (group == kGroupTaskPanel) return Labelled(app, kTaskPanelElements);
  if (IsGradientGroup(group)) return GradientElements(app);
  return {};
}

// Points into the scheme itself, so the result is valid only as long as the scheme. Null means the
// group has no gradients, which both the preview and ElementGradient rely on.
common::GradientSet* GradientSetOf(common::ColorScheme& scheme, int group) {
  switch (group) {
    case kGroupBattery: return &scheme.battery;
    case kGroupMemory: return &scheme.memory;
    case kGroupTools: return &scheme.toolsIndicators;
    default: return nullptr;
  }
}

common::ZoneGradient* ElementGradient(common::ColorScheme& scheme, int group, int element) {
  common::GradientSet* set = GradientSetOf(scheme, group);
  // Numbers run from 1 to the border of the last zone; testing them first keeps a bad number out
  // of the zone calculation.
  if (!set || element < 1 || element > GradientElement(common::kZoneCount - 1, kGradientBorder)) return nullptr;
  const size_t zone = static_cast<size_t>(ZoneOfElement(element));
  // The set may hold fewer zones than expected or an empty slot; both give null.
  return zone < set->size() ? (*set)[zone].get() : nullptr;
}

// Gives direct access to the stored colour, so a write through the pointer changes the scheme.
// Null means the group has no such element or its gradient is absent, and callers must check for
// it.
COLORREF* ElementColor(common::ColorScheme& scheme, int group, int element) {
  if (group == kGroupMenu) {
    switch (element) {
      case kMenuText: return &scheme.menuText;
      case kMenuBackground: return &scheme.menuBackground;
      case kMenuSelectText: return &scheme.menuSelectText;
      case kMenuSelectBackground: return &scheme.menuSelectBackground;
      case kMenuSeparator: return &scheme.menuSeparator;
    }
    return nullptr;
  }
  if (group == kGroupTaskPanel) {
    if (element == kTaskBackground) return &scheme.taskBackground;
    if (element == kToolbarArrow) return &scheme.toolbarArrow;
    return nullptr;
  }
  common::ZoneGradient* gradient = ElementGradient(scheme, group, element);
  if (!gradient) return nullptr;
  // Numbers count from 1, five to a zone with the border last. Element 7 gives 6 % 5 + 1 = 2, so
  // Color2 of the second zone; element 10 gives 5, that zone's border.
  switch ((element - 1) % 5 + 1) {
    case 1: return &gradient->Color1;
    case 2: return &gradient->Color2;
    case 3: return &gradient->Color3;
    case 4: return &gradient->Color4;
    default: return &gradient->Border;
  }
}

}  // namespace config
