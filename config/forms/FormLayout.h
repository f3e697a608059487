// orlocfg: lays the controls of a page or a dialog out from the area it has
// on the screen, whatever the screen: line by line from the top, each
// control as high as its kind needs in the dialog's font, and in two
// columns side by side when the lines do not fit in height but the area is
// wide enough (a landscape screen). Controls that are missing or hidden
// take no room. Labels stand beside their fields, or above them where the
// form asks for that and the whole form fits in height that way.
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
  kCompact, // a push button at its text with a narrow margin ("...")
  kWrap,    // push buttons in rows: as many per row as fit with their
            // texts, the buttons of a row sharing its width (a line with
            // kWrap cells wraps as a whole)
};

struct FormCell {
  int id = 0;  // 0: an empty space of the fit's width (kLabel: under the labels)
  FormFit fit = FormFit::kRest;
  int upDown = 0;  // the up-down of a number field, put back beside it
  int lines = 0;   // the least height in lines of text, for a text that
                   // changes while it shows
  bool keepsRoom = false;  // takes its place while hidden too (the form
                           // shows and hides it without laying out again)
};

using FormLine = std::vector<FormCell>;

// Lines that stay together in one column, inside the group box when one
// is named.
struct FormBlock {
  std::vector<FormLine> lines;
  int groupBox = 0;
  // The block's last line grows down to what the area leaves below the
  // form (in one column), its controls taking the line's whole height: a
  // tree or a preview above the buttons that follow it.
  bool fillsRest = false;
};

// Where a kLabel cell that opens a line stands.
enum class FormLabels {
  kBeside,         // at the left of what follows it
  kAboveWhenFits,  // across the width above the rest of its line, when
                   // the whole form fits in height that way; else beside.
                   // The lines are spaced apart where the height allows.
};

// Places the controls inside the area (client coordinates of the dialog);
// returns the y below the lowest of them.
int LayOutForm(HWND dialog, const RECT& area, const std::vector<FormBlock>& blocks,
               FormLabels labels = FormLabels::kBeside);

// The space the form keeps between its controls and around it.
int FormGap(HWND dialog);

// The part of a property sheet page that shows: its client area less what
// lies beyond the screen or under the sheet's soft-key bar (client
// coordinates of the page).
RECT VisiblePageArea(HWND page);

}  // namespace config
