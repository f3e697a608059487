/*
 * Finds layout faults in a form as it really stands on the screen: controls outside the allowed
 * area or without size, texts and list rows that are cut, and controls that overlap. The caller
 * gets the area from the page or dialog in screen coordinates and passes it to the check, which
 * measures the form's visible direct children in the same coordinates. Each fault becomes one
 * readable line naming the control, and an empty list means that none was found. The form has to
 * be visible, since the children of a hidden window count as hidden and would go unchecked.
 */
#include "FormChecks.h"

#include <commctrl.h>

#include <algorithm>

#include "../dialogs/DialogTesting.h"
#include "common/dialogs/DialogFrame.h"
#include "config/forms/FormLayout.h"
#include "platform/SoftKeyBar.h"
#include "support/DeviceHarness.h"

namespace config_test {

namespace {

RECT ToScreen(HWND window, RECT rect) {
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

RECT ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// Each UTF-16 unit outside ASCII becomes one '?', so the fault texts stay plain whatever the
// language.
std::string Narrow(const std::wstring& text) {
  std::string narrow;
  for (wchar_t c : text) narrow += c < 128 ? static_cast<char>(c) : '?';
  return narrow;
}

std::string Name(HWND control) {
  return Narrow(testing_device::ClassOf(control)) + " " + std::to_string(GetDlgCtrlID(control)) + " \"" +
         Narrow(dialogs_test::TextOf(control)) + "\"";
}

std::string Describe(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

// Button types are numbers, not separate flags, so the masked value is compared whole: BS_GROUPBOX
// (7) contains the bits of BS_AUTOCHECKBOX (3).
bool IsButtonStyle(HWND control, LONG type) {
  return testing_device::ClassOf(control) == L"Button" && (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == type;
}

bool IsCheckBox(HWND control) {
  return IsButtonStyle(control, BS_AUTOCHECKBOX) || IsButtonStyle(control, BS_CHECKBOX);
}

// A group box encloses other controls and an up-down sits against its edit field, so touching
// others is normal for both.
bool TakesPartInOverlaps(HWND control) {
  return !IsButtonStyle(control, BS_GROUPBOX) && testing_device::ClassOf(control) != UPDOWN_CLASSW;
}

// Whether the text of a label, a check box or a button fits: on one line,
// or broken into lines where the control does that.
bool TextFits(HWND control) {
  const std::wstring cls = testing_device::ClassOf(control);
  const LONG style = GetWindowLongW(control, GWL_STYLE);
  const bool label = cls == L"Static";
  const bool check = IsCheckBox(control);
  const bool push = IsButtonStyle(control, BS_PUSHBUTTON) || IsButtonStyle(control, BS_DEFPUSHBUTTON);
  if (!label && !check && !push) return true;
  // SS_LEFT is type 0, so it has to be compared after masking. Push buttons are always measured on
  // one line.
  const bool wraps = label ? (style & SS_TYPEMASK) == SS_LEFT : check && (style & BS_MULTILINE);
  const std::wstring text = dialogs_test::TextOf(control);
  if (text.empty()) return true;
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  HDC dc = GetDC(control);
  // WM_GETFONT gives null for a control that draws in the system font. The font must be selected
  // before the metrics are read.
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  RECT client{};
  GetClientRect(control, &client);
  // The box of a check box: as wide as a line is high.
  const int room = client.right - (check ? metrics.tmHeight + 2 : push ? 4 : 0);
  RECT bounds{0, 0, room, 0};
  // DT_CALCRECT draws nothing and resizes the bounds. Wrapped text grows downwards, and sideways
  // only for a word wider than the room; a single line grows to its full width. Either one shows
  // up in the comparison below, which allows one pixel in height.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds,
            DT_CALCRECT | DT_NOPREFIX | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
  // The control's font has to leave the DC before the DC is released.
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return bounds.right <= room && bounds.bottom <= client.bottom + 1;
}

// The rows of a list view whose label is wider than what shows of its
// column (the list cuts it with an ellipsis), by their text.
std::vector<std::wstring> CutListRows(HWND list) {
  std::vector<std::wstring> cut;
  if (testing_device::ClassOf(list) != WC_LISTVIEWW) return cut;
  RECT client{};
  GetClientRect(list, &client);
  // The list keeps a small margin on both sides of a label.
  const int margins = 2 * GetSystemMetrics(SM_CXEDGE) + 1;
  const int rows = ListView_GetItemCount(list);
  for (int row = 0; row < rows; ++row) {
    wchar_t text[256] = {};
    ListView_GetItemText(list, row, 0, text, 255);
    RECT label{};
    // LVM_GETITEMRECT reads from the left field which part of the item is wanted, then overwrites
    // the whole rectangle.
    label.left = LVIR_LABEL;
    if (!SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&label))) continue;
    // The column may reach past the window, so the nearer edge counts. A label from 0 to 120 in a
    // client 100 wide, with margins of 5, has room for 95, and a text of 96 is reported.
    const int room = std::min(label.right, client.right) - label.left - margins;
    if (ListView_GetStringWidth(list, text) > room) cut.emplace_back(text);
  }
  return cut;
}

}  // namespace

RECT ShownPageArea(HWND page) { return ToScreen(page, config::VisiblePageArea(page)); }

RECT ShownDialogArea(HWND dialog) { return ToScreen(dialog, common::dialogs::ContentArea(dialog)); }

std::vector<std::string> LayoutFaults(HWND form, const RECT& area) {
  std::vector<HWND> controls;
  // Nested dialogs and bars with soft keys are left out; children of a nested dialog are not
  // visited either.
  for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsWindowVisible(child) && testing_device::ClassOf(child) != L"#32770" && platform::SoftKeyCount(child) <= 0)
      controls.push_back(child);
  std::vector<std::string> faults;
  for (HWND control : controls) {
    const RECT r = ScreenRect(control);
    // Right and bottom edges are exclusive, so a control may end exactly on the area's edge.
    if (r.left < area.left || r.top < area.top || r.right > area.right || r.bottom > area.bottom || r.right <= r.left ||
        r.bottom <= r.top)
      faults.push_back(Name(control) + " at " + Describe(r) + " outside " + Describe(area));
    if (!TextFits(control)) faults.push_back(Name(control) + " cuts its text");
    for (const std::wstring& row : CutListRows(control))
      faults.push_back(Name(control) + " cuts its row \"" + Narrow(row) + "\"");
  }
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j) {
      if (!TakesPartInOverlaps(controls[i]) || !TakesPartInOverlaps(controls[j])) continue;
      RECT a = ScreenRect(controls[i]);
      RECT b = ScreenRect(controls[j]);
      RECT both{};
      // Rectangles that merely touch do not intersect: 10 to 50 beside 50 to 90 is no fault,
      // beside 49 to 90 it is.
      if (IntersectRect(&both, &a, &b)) faults.push_back(Name(controls[i]) + " overlaps " + Name(controls[j]));
    }
  return faults;
}

// One fault per line, and "" when there are none.
std::string Describe(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  return text;
}

}  // namespace config_test
