// orlocfg: what the colour editor edits: the colour groups of a scheme in
// the order the editor lists them, the elements of each group with their
// labels, and where an element's colour lives in a ColorScheme.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "common/appearance/ColorScheme.h"
#include "config/frame/ConfigApp.h"

namespace config {

// Group numbers: the menu colours, the three gradient sets and the task
// panel colours.
inline constexpr int kGroupMenu = 0, kGroupBattery = 1, kGroupMemory = 2, kGroupTaskPanel = 3, kGroupTools = 4;
// Menu elements.
inline constexpr int kMenuText = 1, kMenuBackground = 2, kMenuSelectText = 3, kMenuSelectBackground = 4,
                     kMenuSeparator = 5;
// Task panel elements.
inline constexpr int kTaskBackground = 0, kToolbarArrow = 1;
// Gradient elements are 5 * zone + n: n 1 to 4 for Color1 to Color4, 5 for
// the border.
inline constexpr int kGradientBorder = 5;
inline constexpr int GradientElement(int zone, int n) { return 5 * zone + n; }
inline constexpr int ZoneOfElement(int element) { return (element - 1) / 5; }

struct SchemeGroup {
  int number;
  int textId;
};
// The five groups, top to bottom.
const std::vector<SchemeGroup>& SchemeGroups();
bool IsGradientGroup(int group);

struct SchemeElement {
  int number;
  std::wstring label;
};
// The elements of the group, top to bottom, labelled from the text table.
std::vector<SchemeElement> ElementsOf(const ConfigApp& app, int group);

// The colour of the element, or null when the scheme has no such element.
COLORREF* ElementColor(common::ColorScheme& scheme, int group, int element);
// The gradient set of a gradient group (null for the others) and the zone
// gradient a gradient element belongs to (null when there is none).
common::GradientSet* GradientSetOf(common::ColorScheme& scheme, int group);
common::ZoneGradient* ElementGradient(common::ColorScheme& scheme, int group, int element);

}  // namespace config
