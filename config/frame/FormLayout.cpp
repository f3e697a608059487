// orlocfg: the row layout of pages and dialogs.
#include "config/frame/FormLayout.h"

#include <algorithm>
#include <string>

#include "common/dialogs/DialogFrame.h"
#include "platform/Handles.h"

namespace config {

namespace {

// Dialog units.
constexpr int kMargin = 4;
constexpr int kRowGap = 5;
constexpr int kLabelGap = 1;
constexpr int kTextLine = 9;
constexpr int kFieldHeight = 12;
constexpr int kCheckHeight = 10;
constexpr int kButtonHeight = 14;
constexpr int kButtonPadding = 12;
constexpr int kMinButtonWidth = 50;
// The height of a combo box with its list dropped down, not of the closed field.
constexpr int kDropHeight = 80;
// A label beside its field takes at most this share of the width.
constexpr int kMaxLabelPercent = 45;

// Reads the control's own style bit, since IsWindowVisible would also say no while the parent is
// still hidden, as during WM_INITDIALOG.
bool Shown(HWND control) {
  return control && (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0;
}

bool IsCombo(HWND control) {
  wchar_t name[16] = {};
  GetClassNameW(control, name, 16);
  return _wcsicmp(name, L"ComboBox") == 0;
}

void Place(HWND control, int x, int y, int width, int height) {
  if (!control) return;
  // A combo box takes its closed height itself; the rest is its list.
  const RECT at{x, y, x + std::max(width, 1), y + std::max(height, 1)};
  common::dialogs::PlaceChild(control, at);
}

}  // namespace

FormLayout::FormLayout(HWND window) : window_(window) {}

FormLayout& FormLayout::Field(int labelId, int fieldId, int buttonId) {
  rows_.push_back({Kind::Field, labelId, fieldId, buttonId, 1});
  return *this;
}

FormLayout& FormLayout::Line(int controlId, int lines) {
  rows_.push_back({Kind::Line, controlId, 0, 0, std::max(lines, 1)});
  return *this;
}

FormLayout& FormLayout::Button(int controlId) {
  rows_.push_back({Kind::Buttons, controlId, 0, 0, 1});
  return *this;
}

FormLayout& FormLayout::Buttons(int firstId, int secondId) {
  rows_.push_back({Kind::Buttons, firstId, secondId, 0, 1});
  return *this;
}

// Converts dialog units to pixels along one axis. MapDialogRect works from the dialog's font, so
// the window has to be a dialog box; the other coordinate is passed as 0 and ignored.
int FormLayout::Units(int x, int y, bool vertical) const {
  RECT r{0, 0, x, y};
  MapDialogRect(window_, &r);
  return vertical ? r.bottom : r.right;
}

int FormLayout::TextWidth(int controlId) const {
  HWND control = GetDlgItem(window_, controlId);
  if (!control) return 0;
  const int length = GetWindowTextLengthW(control);
  // One character more than the text, for the terminator GetWindowTextW writes; the resize below
  // drops it again.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(control, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  platform::WindowDc dc(control);
  // A new device context does not have the control's font selected, so the text would be measured
  // in the wrong one. A control that reports no font is measured in the default GUI font.
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  platform::SelectScope selected(dc.get(), font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), text.c_str(), length, &size);
  return size.cx;
}

// The row's height in pixels, or 0 when it has nothing to show; Apply then skips the row together
// with its gap. A field row depends on the field alone: its label only decides between 9 + 1 + 12
// = 22 units with the label above and 12 without.
int FormLayout::Height(const Row& row, bool labelsAbove) const {
  switch (row.kind) {
    case Kind::Field: {
      if (!Shown(GetDlgItem(window_, row.second))) return 0;
      const bool label = Shown(GetDlgItem(window_, row.first));
      return Units(0, label && labelsAbove ? kTextLine + kLabelGap + kFieldHeight : kFieldHeight, true);
    }
    case Kind::Line: {
      HWND control = GetDlgItem(window_, row.first);
      if (!Shown(control)) return 0;
      const bool check = (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX;
      // Only a single-line check box gets the 10 units; a text of three lines gets 3 * 9 = 27.
      return Units(0, row.lines == 1 && check ? kCheckHeight : kTextLine * row.lines, true);
    }
    case Kind::Buttons:
      if (!Shown(GetDlgItem(window_, row.first)) && !(row.second && Shown(GetDlgItem(window_, row.second)))) return 0;
      return Units(0, kButtonHeight, true);
  }
  return 0;
}

void FormLayout::Apply() const {
  RECT area{};
  GetClientRect(window_, &area);
  Apply(area);
}

void FormLayout::Apply(const RECT& area) const {
  const int margin = Units(kMargin, 0, false);
  const int gap = Units(0, kRowGap, true);
  const int left = area.left + margin;
  const int width = std::max<int>(area.right - area.left - 2 * margin, 1);

  // Labels above their fields when every row fits that way.
  int tall = Units(0, kMargin, true);
  // Adds up the rows as if the labels stood above. Three labelled fields need 4 + 3 * (22 + 5) =
  // 85 units, against 4 + 3 * (12 + 5) = 55 with the labels beside them. The gap after the last
  // row counts too and serves as the bottom margin.
  for (const Row& row : rows_)
    if (int h = Height(row, true)) tall += h + gap;
  const bool labelsAbove = tall <= area.bottom - area.top;

  int labelWidth = 0;
  if (!labelsAbove) {
    // The widest shown label sets one column for all rows, so the fields start at the same left
    // edge. The margin added below separates the two, and the cap keeps room for the fields: of
    // 200 pixels the column takes at most 90.
    for (const Row& row : rows_)
      if (row.kind == Kind::Field && Shown(GetDlgItem(window_, row.first)))
        labelWidth = std::max(labelWidth, TextWidth(row.first));
    labelWidth = std::min(labelWidth + margin, width * kMaxLabelPercent / 100);
  }

  const int textLine = Units(0, kTextLine, true);
  const int field = Units(0, kFieldHeight, true);
  const int drop = Units(0, kDropHeight, true);
  const int buttonGap = Units(kMargin, 0, false);
  auto buttonWidth = [&](int id) {
    // Text as wide as 30 units needs 42 with the padding and gets the minimum of 50; text as wide
    // as 60 gets 72. The row's width is the upper limit.
    return std::min(std::max(TextWidth(id) + Units(kButtonPadding, 0, false), Units(kMinButtonWidth, 0, false)),
                    width);
  };

  int y = area.top + Units(0, kMargin, true);
  for (const Row& row : rows_) {
    // Must use the same labelsAbove as the placing below, or the rows would overlap or drift
    // apart.
    const int height = Height(row, labelsAbove);
    if (!height) continue;
    switch (row.kind) {
      case Kind::Field: {
        HWND label = GetDlgItem(window_, row.first);
        HWND fieldWindow = GetDlgItem(window_, row.second);
        HWND button = row.third ? GetDlgItem(window_, row.third) : nullptr;
        const bool labelled = Shown(label);
        const bool above = labelled && labelsAbove;
        const int fieldLeft = labelled && !labelsAbove ? left + labelWidth : left;
        // With the label above, the field takes the bottom of the row: 22 - 12 leaves 10 units,
        // the label's 9 and the gap of 1.
        const int fieldTop = above ? y + height - field : y;
        int fieldRight = left + width;
        const int buttonW = Shown(button) ? buttonWidth(row.third) : 0;
        // The button stands at the right edge, and the field gives up its width and a gap for it.
        if (buttonW) fieldRight -= buttonW + buttonGap;
        Place(fieldWindow, fieldLeft, fieldTop, fieldRight - fieldLeft, IsCombo(fieldWindow) ? drop : field);
        // A combo box chose its own closed height: the label and the button
        // line up with what it shows.
        RECT shown{};
        // Has to come after the field is placed, as only then does the window have its final
        // height.
        GetWindowRect(fieldWindow, &shown);
        const int fieldHeight = shown.bottom > shown.top ? static_cast<int>(shown.bottom - shown.top) : field;
        // A label beside the field is centred on it: with a field of 24 pixels and a text line of
        // 18 it starts 3 pixels lower.
        if (above)
          Place(label, left, y, width, textLine);
        else if (labelled)
          Place(label, left, fieldTop + (fieldHeight - textLine) / 2, labelWidth, textLine);
        if (buttonW) Place(button, left + width - buttonW, fieldTop, buttonW, fieldHeight);
        break;
      }
      case Kind::Line:
        Place(GetDlgItem(window_, row.first), left, y, width, height);
        break;
      case Kind::Buttons: {
        int x = left;
        for (int id : {row.first, row.second}) {
          HWND button = id ? GetDlgItem(window_, id) : nullptr;
          if (!Shown(button)) continue;
          // The second button gets at most what the first one left: of 200 pixels, a first button
          // of 120 and a gap of 8 leave 72.
          const int w = std::min(buttonWidth(id), left + width - x);
          Place(button, x, y, w, height);
          x += w + buttonGap;
        }
        break;
      }
    }
    y += height + gap;
  }
  // What the controls left behind where they stood is painted over.
  InvalidateRect(window_, nullptr, TRUE);
}

}  // namespace config
