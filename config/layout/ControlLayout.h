// orlocfg: lays a dialog's controls out from top to bottom inside an area
// of its client rectangle, in sizes taken from the dialog's font, so that
// the same dialog fits a small portrait screen and a large landscape one:
// rows of a label with its control beside it, controls across the whole
// width, and push buttons in rows that wrap when their texts do not fit.
#pragma once
#include <windows.h>

#include <initializer_list>
#include <vector>

namespace config {

class ControlLayout {
 public:
  // area: in the dialog's client coordinates; the margin is kept inside it.
  ControlLayout(HWND dialog, const RECT& area);

  // The height of a line of the dialog's text, of an edit or button row,
  // and the space between rows.
  int line() const { return line_; }
  int rowHeight() const { return rowHeight_; }
  int gap() const { return gap_; }
  // The next row's top, and the area's inner left and right edges.
  int top() const { return top_; }
  int left() const { return left_; }
  int right() const { return right_; }
  void Skip(int height) { top_ += height; }

  // The width of the control's text in the dialog's font (0 for none).
  int TextWidth(int id) const;
  // The widest text of the controls.
  int WidestText(std::initializer_list<int> ids) const;

  // The control across the whole width; height 0: one row. A combo box's
  // height includes its drop-down list, which is given room for some lines.
  void FullRow(int id, int height = 0);
  // The label at the left, labelWidth wide, the control filling the rest.
  void LabelledRow(int labelId, int controlId, int labelWidth);
  // A check box across the whole width, as many lines high as its text
  // needs (the box must have BS_MULTILINE to wrap).
  void CheckRow(int id);
  // The push buttons side by side, as many per row as fit with their texts;
  // the buttons of a row share its width.
  void ButtonRows(const std::vector<int>& ids);
  // The controls placed at the bottom of the area instead, as ButtonRows
  // places them; the area left above them shrinks. Returns their top.
  int ButtonRowsAtBottom(const std::vector<int>& ids);
  // The control from the next row's top down to the bottom of the area.
  void FillRest(int id);

  // Places a control (client coordinates), combo boxes with their list.
  void Place(int id, int x, int y, int width, int height) const;

 private:
  // The rows the buttons make, each a list of ids.
  std::vector<std::vector<int>> WrapButtons(const std::vector<int>& ids) const;
  int PlaceButtonRows(const std::vector<std::vector<int>>& rows, int top) const;
  int ButtonWidth(int id) const;

  HWND dialog_;
  HFONT font_;
  int line_ = 0;
  int rowHeight_ = 0;
  int gap_ = 0;
  int left_ = 0;
  int right_ = 0;
  int top_ = 0;
  int bottom_ = 0;
};

}  // namespace config
