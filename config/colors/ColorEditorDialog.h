// orlocfg: the colour scheme editor ("Colors"): a list of colour groups,
// the elements of the current group, three sliders for the red, green and
// blue of the current element and a preview of the group. OK writes the
// scheme back to its file; "Save as..." writes it to a new file and makes
// the entry name that file. A write that fails is told to the user and
// keeps the old file; the editor then stays open.
#pragma once
#include <windows.h>

#include <optional>
#include <vector>

#include "common/appearance/ColorScheme.h"
#include "config/colors/SchemeElements.h"
#include "config/colors/SchemeList.h"
#include "config/frame/ConfigDialog.h"

namespace config {

class ColorEditorDialog : public ConfigDialog {
 public:
  // The scheme is the entry's file, already loaded.
  ColorEditorDialog(ConfigApp& app, SchemeEntry& entry, common::ColorScheme& scheme);

 protected:
  void OnSize(int width, int height) override;
  BOOL OnInitDialog() override;
  bool OnPaint() override;
  INT_PTR OnNotify(const NMHDR& header) override;
  bool OnCommand(WORD id, WORD code, HWND control) override;
  bool OnOk() override;
  void OnHScroll(WORD code, HWND control) override;

 private:
  void SetUpLists();
  void SetUpSliders();
  struct Measures;
  Measures Measure() const;
  void LayOut();
  // Each places its controls from y down and returns the y below them.
  int PlaceSliders(const Measures& m, int left, int right, int y) const;
  int PlaceButtons(const Measures& m, int left, int right, int y, bool sideBySide) const;
  void FitColumns() const;
  void ListGroups();
  void ListElements();
  // The selection of a list changed (a tap or a key).
  void OnGroupSelected();
  void OnElementSelected();
  // The element's colour on the sliders and edits, and its preview.
  void ShowElement(int element);
  void ShowSliders(COLORREF color);
  COLORREF SliderColor() const;
  void ApplyToZone();
  void SaveAs();
  // The scheme written under the entry's file name; false (and told) when
  // the write failed.
  bool WriteToEntryFile();
  void InvalidatePreview(bool erase);

  SchemeEntry& entry_;
  common::ColorScheme& scheme_;
  int group_ = kGroupMenu;
  // The group the last repaint showed.
  int shownGroup_ = kGroupMenu;
  // None while the element list has no selection.
  std::optional<int> element_;
  COLORREF color_ = 0;
  std::vector<SchemeElement> elements_;
  RECT preview_{};
  // The line below the name.
  RECT nameLine_{};
  // Set while the lists are filled, when their selection changes are the
  // dialog's own.
  bool filling_ = false;
};

}  // namespace config
