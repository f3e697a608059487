// orlocfg: lays a page's or dialog's controls out from its client area, so
// the same template fits QVGA and VGA, portrait and landscape. Rows run
// from the top at the full width: labelled fields (a label with its combo
// or edit, and an optional button at the field's right), lines (a check
// box, a static text of some lines) and buttons. A labelled field puts its
// label above the field when the area is tall enough for every row that
// way, else beside it. Sizes are in dialog units of the window's font, so
// they scale with the screen's dpi. Hidden controls take no room.
#pragma once
#include <windows.h>

#include <vector>

namespace config {

class FormLayout {
 public:
  explicit FormLayout(HWND window);

  // A label and its field (combo box or edit), with a button after the
  // field when buttonId is not 0.
  FormLayout& Field(int labelId, int fieldId, int buttonId = 0);
  // A check box, or a static text of that many lines, across the width.
  FormLayout& Line(int controlId, int lines = 1);
  // A button at the width its text needs (at least 50 dialog units).
  FormLayout& Button(int controlId);
  // Two buttons side by side, each as Button.
  FormLayout& Buttons(int firstId, int secondId);

  // Places the rows inside the area (client coordinates; the whole client
  // area when none is given).
  void Apply() const;
  void Apply(const RECT& area) const;

 private:
  enum class Kind { Field, Line, Buttons };
  struct Row {
    Kind kind;
    int first;
    int second;
    int third;
    int lines;
  };

  int Height(const Row& row, bool labelsAbove) const;
  int TextWidth(int controlId) const;
  int Units(int x, int y, bool vertical) const;

  HWND window_;
  std::vector<Row> rows_;
};

}  // namespace config
