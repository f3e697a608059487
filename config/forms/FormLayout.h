// orlocfg: lays the controls of a page or a dialog out from the area it has
// on the screen, whatever the screen: line by line from the top, each
// control as high as its kind needs in the dialog's font, and in two
// columns side by side when the lines do not fit in height but the area is
// wide enough (a landscape screen). Controls that are missing or hidden
// take no room.
#pragma once
#include <windows.h>

#include <vector>

namespace config {

// How a control's width is found in its line.
enum class FormFit {
  kLabel,   // the widest label of the form, so that what follows lines up
  kText,    // its own text (and a check box's box, a button's margins)
  kNumber,  // a number field of four digits with its up-down
  kRest,    // an equal share of what the other cells leave
};

struct FormCell {
  int id = 0;
  FormFit fit = FormFit::kRest;
  int upDown = 0;  // the up-down of a number field, put back beside it
};

using FormLine = std::vector<FormCell>;

// Lines that stay together in one column, inside the group box when one
// is named.
struct FormBlock {
  std::vector<FormLine> lines;
  int groupBox = 0;
};

// Places the controls inside the area (client coordinates of the dialog);
// returns the y below the lowest of them.
int LayOutForm(HWND dialog, const RECT& area, const std::vector<FormBlock>& blocks);

// The space the form keeps between its controls and around it.
int FormGap(HWND dialog);

// The part of a property sheet page that shows: its client area less what
// lies beyond the screen or under the sheet's soft-key bar (client
// coordinates of the page).
RECT VisiblePageArea(HWND page);

}  // namespace config
