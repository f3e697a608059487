// orlocfg: the colour scheme editor.
#include "config/colors/ColorEditorDialog.h"

#include <commctrl.h>

#include <algorithm>

#include "common/TextIds.h"
#include "common/dialogs/DialogFrame.h"
#include "common/dialogs/DialogIds.h"
#include "config/colors/ColorPreview.h"
#include "config/colors/ColorsIds.h"
#include "config/colors/SaveAsPrompt.h"
#include "config/colors/SchemeFile.h"
#include "platform/DeviceScreen.h"
#include "platform/Handles.h"

namespace config {

namespace {

constexpr wchar_t kColumnTitle[] = L"Test";
// The group list is made this many rows high, and an element list with more rows than this is
// given room for a scroll bar.
constexpr int kGroupRows = 5;

// A slider with its label and the edit that shows its value.
struct Channel {
  // The first three are control ids and textId is the label's text. The shift is where the
  // channel's byte lies in a COLORREF: red lowest, then green at 8 and blue at 16.
  int slider, label, value, textId, shift;
};
constexpr Channel kChannels[] = {
    {IDC_COLORS_RED, IDC_COLORS_RED_LABEL, IDC_COLORS_RED_VALUE, common::kTextRed, 0},
    {IDC_COLORS_GREEN, IDC_COLORS_GREEN_LABEL, IDC_COLORS_GREEN_VALUE, common::kTextGreen, 8},
    {IDC_COLORS_BLUE, IDC_COLORS_BLUE_LABEL, IDC_COLORS_BLUE_VALUE, common::kTextBlue, 16}};

const Channel* ChannelOfSlider(int id) {
  for (const Channel& channel : kChannels)
    if (channel.slider == id) return &channel;
  // Null tells OnHScroll that the message came from some other control.
  return nullptr;
}

// Gives -1 when no row is selected, so callers check the range before they use it.
int SelectedRow(HWND list) { return ListView_GetNextItem(list, -1, LVNI_SELECTED); }

void SelectRow(HWND list, int row) {
  ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_EnsureVisible(list, row, FALSE);
}

void AddColumn(HWND list) {
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH | LVCF_TEXT;
  column.cx = 100;
  column.pszText = const_cast<wchar_t*>(kColumnTitle);
  ListView_InsertColumn(list, 0, &column);
}

int TextWidth(HWND window, HFONT font, const std::wstring& text) {
  platform::WindowDc dc(window);
  // The width depends on the font selected in the device context. A window without a font of its
  // own draws in the system font, so that one is measured then.
  platform::SelectScope selected(dc.get(), font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// A rectangle that is never turned inside out on a small screen.
RECT Rect(int left, int top, int right, int bottom) {
  return RECT{left, top, std::max(left, right), std::max(top, bottom)};
}

}  // namespace

// Selecting a group fills the element list, selecting an element puts its colour on the sliders,
// and moving a slider writes the colour straight into scheme_ and repaints the preview. The file
// is written only by OK and "Save as...". group_, element_ and color_ describe the current
// selection, and shownGroup_ the group painted last. Entry and scheme belong to the caller and
// must outlive the dialog.
ColorEditorDialog::ColorEditorDialog(ConfigApp& app, SchemeEntry& entry, common::ColorScheme& scheme)
    : ConfigDialog(app, IDD_COLORS, IDM_OK_CANCEL), entry_(entry), scheme_(scheme) {}

void ColorEditorDialog::OnSize(int, int) { LayOut(); }

BOOL ColorEditorDialog::OnInitDialog() {
  ConfigDialog::OnInitDialog();
  SetUpLists();
  SetUpSliders();
  SetDlgItemTextW(window(), IDC_COLORS_NAME, entry_.displayName.c_str());
  SetLabel(IDC_COLORS_SAVE_AS, common::kTextSaveAs);
  SetLabel(IDC_COLORS_APPLY_TO_ZONE, common::kTextApplyToZone);
  // Both start with the same group, so the first ShowElement asks for a repaint without erasing.
  group_ = shownGroup_ = kGroupMenu;
  ListGroups();
  ListElements();
  // Has to be called by hand, because the selections made while filling the lists are ignored by
  // OnNotify.
  ShowElement(kMenuText);
  ShowWindow(Item(IDC_COLORS_APPLY_TO_ZONE), SW_HIDE);
  // Comes after the lists are filled, since Measure takes the row height from the first group's
  // row.
  LayOut();
  SetFocus(Item(IDC_COLORS_GROUPS));
  return FALSE;  // the focus is placed
}

void ColorEditorDialog::SetUpLists() {
  AddColumn(Item(IDC_COLORS_GROUPS));
  AddColumn(Item(IDC_COLORS_ELEMENTS));
}

void ColorEditorDialog::SetUpSliders() {
  for (const Channel& channel : kChannels) {
    HWND slider = Item(channel.slider);
    SendMessageW(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 255));
    SendMessageW(slider, TBM_SETTICFREQ, 1, 0);
    SendMessageW(slider, TBM_SETPAGESIZE, 0, 1);
    SetLabel(channel.label, channel.textId);
  }
}

void ColorEditorDialog::ListGroups() {
  HWND list = Item(IDC_COLORS_GROUPS);
  // Adding, deleting and selecting rows sends the same notifications as a click. The flag makes
  // OnNotify ignore them until the list is complete.
  filling_ = true;
  ListView_DeleteAllItems(list);
  for (const SchemeGroup& group : SchemeGroups()) common::dialogs::AppendListRow(list, Text(group.textId));
  SelectRow(list, 0);
  filling_ = false;
}

void ColorEditorDialog::ListElements() {
  HWND list = Item(IDC_COLORS_ELEMENTS);
  filling_ = true;
  // Kept in the order of the rows, so a row number is also the index into elements_.
  elements_ = ElementsOf(app(), group_);
  ListView_DeleteAllItems(list);
  for (const SchemeElement& element : elements_) common::dialogs::AppendListRow(list, element.label);
  if (!elements_.empty()) SelectRow(list, 0);
  filling_ = false;
  // Another number of rows can bring or remove the scroll bar, which changes the width left for
  // the column.
  FitColumns();
}

INT_PTR ColorEditorDialog::OnNotify(const NMHDR& header) {
  if (header.code != LVN_ITEMCHANGED || filling_) return FALSE;
  const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
  // Passes only changes of the selected state. From 0 to selected and focused (3) the bits differ
  // in 3, which contains LVIS_SELECTED (2), so it counts. From selected (2) to 3 only the focus
  // bit differs, so it is skipped. Losing the selection counts as well.
  if (!(change.uChanged & LVIF_STATE) || !((change.uOldState ^ change.uNewState) & LVIS_SELECTED)) return FALSE;
  if (header.idFrom == IDC_COLORS_GROUPS) OnGroupSelected();
  if (header.idFrom == IDC_COLORS_ELEMENTS) OnElementSelected();
  return FALSE;
}

void ColorEditorDialog::OnGroupSelected() {
  const int row = SelectedRow(Item(IDC_COLORS_GROUPS));
  const std::vector<SchemeGroup>& groups = SchemeGroups();
  // A change of selection also reports the row that lost it, when there may be no selected row.
  // Returning for the group already shown keeps its element selected.
  if (row < 0 || row >= static_cast<int>(groups.size()) || groups[static_cast<size_t>(row)].number == group_) return;
  group_ = groups[static_cast<size_t>(row)].number;
  ListElements();
  // ListElements selected the first row silently, so its colour is shown from here.
  if (!elements_.empty()) ShowElement(elements_.front().number);
}

void ColorEditorDialog::OnElementSelected() {
  const int row = SelectedRow(Item(IDC_COLORS_ELEMENTS));
  if (row < 0 || row >= static_cast<int>(elements_.size())) {
    // With no element selected, a moved slider changes its number but no colour of the scheme.
    element_.reset();
    return;
  }
  ShowElement(elements_[static_cast<size_t>(row)].number);
}

void ColorEditorDialog::ShowElement(int element) {
  const COLORREF* color = ElementColor(scheme_, group_, element);
  // A group and element without a colour leave the previous selection and sliders as they are.
  if (!color) return;
  element_ = element;
  color_ = *color;
  ShowSliders(color_);
  // The button works on a gradient's zone, so groups without gradients hide it.
  ShowWindow(Item(IDC_COLORS_APPLY_TO_ZONE), IsGradientGroup(group_) ? SW_SHOW : SW_HIDE);
  // The background is erased only when another group was painted last; for the same group the new
  // preview goes over the old one, which avoids flicker.
  InvalidatePreview(group_ != shownGroup_);
}

void ColorEditorDialog::ShowSliders(COLORREF color) {
  for (const Channel& channel : kChannels) {
    // For 0x00FF8040 the shifts 0, 8 and 16 give red 64, green 128 and blue 255.
    const int value = static_cast<int>((color >> channel.shift) & 0xFF);
    // Setting the position by message sends no WM_HSCROLL, so OnHScroll does not run and write the
    // colour back.
    SendMessageW(Item(channel.slider), TBM_SETPOS, TRUE, value);
    SetDlgItemInt(window(), channel.value, static_cast<UINT>(value), FALSE);
  }
}

COLORREF ColorEditorDialog::SliderColor() const {
  COLORREF color = 0;
  for (const Channel& channel : kChannels) {
    const LRESULT value = SendMessageW(Item(channel.slider), TBM_GETPOS, 0, 0);
    // The reverse of ShowSliders: each position, held within 0 to 255, goes to its own byte, so no
    // channel can spill into the next.
    color |= static_cast<COLORREF>(std::clamp<LRESULT>(value, 0, 255)) << channel.shift;
  }
  return color;
}

void ColorEditorDialog::OnHScroll(WORD code, HWND control) {
  // Leaves out the code that ends a slider movement (TB_ENDTRACK, one above TB_BOTTOM); the
  // position was already handled by the messages before it.
  if (code > TB_BOTTOM) return;
  const Channel* channel = ChannelOfSlider(GetDlgCtrlID(control));
  if (!channel) return;
  const LRESULT value = SendMessageW(control, TBM_GETPOS, 0, 0);
  SetDlgItemInt(window(), channel->value, static_cast<UINT>(value), FALSE);
  // The number beside the slider is renewed before this test, so it follows the slider even when
  // there is no element to change.
  if (!element_) return;
  COLORREF* stored = ElementColor(scheme_, group_, *element_);
  if (!stored) return;
  // Read from all three sliders, since the message names just the one that moved.
  color_ = SliderColor();
  if (common::ZoneGradient* gradient = ElementGradient(scheme_, group_, *element_)) gradient->Reset();
  *stored = color_;
  scheme_.ResetObjects();
  InvalidatePreview(false);
}

bool ColorEditorDialog::OnCommand(WORD id, WORD code, HWND control) {
  if (id == IDC_COLORS_SAVE_AS && code == BN_CLICKED) {
    SaveAs();
    return true;
  }
  if (id == IDC_COLORS_APPLY_TO_ZONE && code == BN_CLICKED) {
    ApplyToZone();
    return true;
  }
  return ConfigDialog::OnCommand(id, code, control);
}

// Color1 to Color4 of the element's zone take its colour; the border keeps
// its own (or, when the element is the border, gives it to the others).
void ColorEditorDialog::ApplyToZone() {
  // Checked here as well as by hiding the button, because the zone exists only for an element of a
  // gradient group.
  if (!IsGradientGroup(group_) || !element_) return;
  common::ZoneGradient* gradient = ElementGradient(scheme_, group_, *element_);
  if (!gradient) return;
  gradient->Reset();
  // color_ is the selected element's colour: ShowElement and OnHScroll keep it equal to the stored
  // one.
  gradient->Color1 = gradient->Color2 = gradient->Color3 = gradient->Color4 = color_;
  InvalidatePreview(true);
}

bool ColorEditorDialog::OnOk() {
  // When the file cannot be written the dialog stays open, and the colours set so far are not
  // lost.
  if (!WriteToEntryFile()) return false;
  SetDlgItemTextW(window(), IDC_COLORS_NAME, entry_.displayName.c_str());
  return true;
}

void ColorEditorDialog::SaveAs() {
  SaveAsPrompt prompt(app(), entry_.fileName, entry_.displayName);
  if (!prompt.Run(window())) return;
  // entry_ refers to the caller's entry, so the old values are saved to undo the change if the
  // write fails. After a successful write the new name and file remain, even if the dialog is
  // cancelled later.
  const SchemeEntry before = entry_;
  const std::wstring nameBefore = scheme_.name;
  entry_.fileName = prompt.fileName();
  entry_.displayName = prompt.displayName();
  // Set before the write, which is given the scheme and should find the new name in it.
  scheme_.name = entry_.displayName;
  if (!WriteToEntryFile()) {
    // The entry keeps naming a file that holds a scheme.
    entry_ = before;
    scheme_.name = nameBefore;
    return;
  }
  SetDlgItemTextW(window(), IDC_COLORS_NAME, entry_.displayName.c_str());
}

bool ColorEditorDialog::WriteToEntryFile() {
  if (WriteSchemeFile(scheme_, entry_.fileName)) return true;
  ReportSchemeNotSaved(app(), window(), entry_.fileName);
  return false;
}

// Limited to the preview's rectangle, so that dragging a slider does not repaint the rest of the
// dialog.
void ColorEditorDialog::InvalidatePreview(bool erase) { InvalidateRect(window(), &preview_, erase ? TRUE : FALSE); }

bool ColorEditorDialog::OnPaint() {
  platform::PaintScope paint(window());
  HDC dc = paint.dc();
  {
    // The inner block ends the pen's selection before the preview is painted with the same device
    // context.
    platform::SelectScope pen(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, nameLine_.left, nameLine_.top, nullptr);
    LineTo(dc, nameLine_.right, nameLine_.top);
  }
  const auto font = reinterpret_cast<HFONT>(SendMessageW(window(), WM_GETFONT, 0, 0));
  PaintColorPreview(dc, preview_, group_, scheme_, font);
  // Noted when the preview is really painted, not when a repaint is requested, so ShowElement
  // compares with what is on the screen.
  shownGroup_ = group_;
  return true;
}

// The measures the layout works with, in pixels of this screen.
struct ColorEditorDialog::Measures {
  HFONT font;
  int line;             // a line of the dialog's font
  int gap;              // between controls
  int row;              // a slider, an edit or a button
  int groupListHeight;  // the five groups
  int groupWidth;       // the group list as wide as its longest label
  int listWidth;        // a list as wide as the longest group or element
  int elementsWidth;    // the element list as wide as its longest label,
                        // with a scroll bar beside a group's rows that scroll
  int labelWidth;       // the sliders' labels
  int valueWidth;       // the edits with the values
  int buttonWidth;      // the wider button
  int previewHeight;    // what the tallest preview needs
};

ColorEditorDialog::Measures ColorEditorDialog::Measure() const {
  // Starts with zeros, which the maximums below rely on.
  Measures m{};
  m.font = reinterpret_cast<HFONT>(SendMessageW(window(), WM_GETFONT, 0, 0));
  m.line = common::dialogs::TextLineHeight(window(), m.font);
  m.gap = platform::ScaleForDpi(4);
  // The row grows with the font but has a least height. Before scaling, a line of 16 gives 24,
  // while a line of 13 would give 21 and is raised to 22.
  m.row = std::max(m.line + platform::ScaleForDpi(8), platform::ScaleForDpi(22));
  RECT item{};
  // Asks the list for the true height of its first row. While the list has no row, or one without
  // height, the height is estimated from the font.
  const int listRow = ListView_GetItemRect(Item(IDC_COLORS_GROUPS), 0, &item, LVIR_BOUNDS) && item.bottom > item.top
                          ? item.bottom - item.top
                          : m.line + platform::ScaleForDpi(4);
  m.groupListHeight = kGroupRows * listRow + platform::ScaleForDpi(4);
  // A list's text lies inside its border (an edge on each side), a little
  // in from the row's start, and keeps a margin of an edge on each side.
  const int listPadding = 4 * GetSystemMetrics(SM_CXEDGE) + platform::ScaleForDpi(4);
  // Goes through the elements of all groups, not just the current one, so the lists keep their
  // widths when the user changes the group.
  for (const SchemeGroup& group : SchemeGroups()) {
    m.groupWidth = std::max(m.groupWidth, TextWidth(window(), m.font, Text(group.textId)) + listPadding);
    const std::vector<SchemeElement> elements = ElementsOf(app(), group.number);
    const int scrollBar = elements.size() > static_cast<size_t>(kGroupRows) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    for (const SchemeElement& element : elements) {
      const int width = TextWidth(window(), m.font, element.label) + listPadding;
      m.listWidth = std::max(m.listWidth, width);
      m.elementsWidth = std::max(m.elementsWidth, width + scrollBar);
    }
  }
  m.listWidth = std::max(m.listWidth, m.groupWidth);
  for (const Channel& channel : kChannels)
    m.labelWidth = std::max(m.labelWidth, TextWidth(window(), m.font, Text(channel.textId)) + m.gap);
  // Three digits are the longest value that an edit shows.
  m.valueWidth = TextWidth(window(), m.font, L"255") + platform::ScaleForDpi(12);
  m.buttonWidth = std::max(TextWidth(window(), m.font, Text(common::kTextSaveAs)),
                           TextWidth(window(), m.font, Text(common::kTextApplyToZone))) +
                  platform::ScaleForDpi(8);
  const int menuRow = std::max(GetSystemMetrics(SM_CYSMICON) + 2, m.line);
  // Room for two menu rows or for the gradient strip, whichever is higher.
  m.previewHeight = std::max(2 * menuRow, kGradientStripHeight) + m.gap;
  return m;
}

// Portrait: the name, the two lists side by side, the sliders, the buttons
// and the preview below each other; the lists take what the preview does
// not need. Landscape: the lists on the left, the rest on the right.
void ColorEditorDialog::LayOut() {
  HWND groups = Item(IDC_COLORS_GROUPS);
  HWND elements = Item(IDC_COLORS_ELEMENTS);
  if (!groups || !elements) return;
  const Measures m = Measure();
  const RECT area = common::dialogs::ContentArea(window());
  const int left = area.left + m.gap, right = area.right - m.gap;
  const int width = right - left;
  // A square area counts as portrait.
  const bool landscape = area.right - area.left > area.bottom - area.top;
  int column = left;  // where the name, the sliders and the buttons start
  int y = area.top + m.gap;
  if (landscape) {
    // The lists take the width of their longest label, but between 35 and 50 percent of the whole.
    // With a width of 300 the limits are 105 and 150: a need of 90 becomes 105, one of 200 becomes
    // 150.
    const int split = left + std::clamp(m.listWidth, width * 7 / 20, width / 2);
    common::dialogs::PlaceChild(groups, Rect(left, y, split, y + m.groupListHeight));
    common::dialogs::PlaceChild(elements, Rect(left, y + m.groupListHeight + m.gap, split, area.bottom - m.gap));
    column = split + m.gap;
  }
  common::dialogs::PlaceChild(Item(IDC_COLORS_NAME), Rect(column, y, right, y + m.line));
  y += m.line + m.gap;
  // A rectangle without height, half a gap above the next control; OnPaint draws the line under
  // the name along its top.
  nameLine_ = Rect(column, y - m.gap / 2, right, y - m.gap / 2);
  // Two buttons of 80 with a gap of 4 need 164 pixels; in a narrower column they go below each
  // other.
  const bool buttonsSideBySide = 2 * m.buttonWidth + m.gap <= right - column;
  if (!landscape) {
    // The height kept free under the lists: three slider rows, one or two button rows and the
    // preview. With a row of 24, a gap of 4 and the buttons side by side this is 80 + 26 + 4 = 110
    // plus the preview. It has to follow the steps of PlaceSliders and PlaceButtons.
    const int below = 3 * (m.row + m.gap / 2) + m.gap / 2 + (buttonsSideBySide ? 1 : 2) * (m.row + m.gap / 2) +
                      m.gap + m.previewHeight;
    // The lists get what remains, but never less than the group rows need; on a low screen the
    // preview shrinks instead.
    const int listHeight = std::max(m.groupListHeight, static_cast<int>(area.bottom) - m.gap - below - y - m.gap);
    // Each list as wide as its longest label needs, the element list taking
    // what is left over; on a screen too narrow for both with the margins
    // the lists run to its edges.
    const bool narrow = m.groupWidth + m.gap + m.elementsWidth > width;
    const int between = narrow ? GetSystemMetrics(SM_CXEDGE) : m.gap;
    const int listLeft = narrow ? static_cast<int>(area.left) : left;
    const int listRight = narrow ? static_cast<int>(area.right) : right;
    const int listsWidth = listRight - listLeft;
    // The group list aims at 30 to 50 percent, gives way to the element list's need, and keeps at
    // least its own width. From 4 to 236 with a gap of 4 and a group width of 60, the aim is 4 +
    // 69 = 73. Elements that need 120 allow 112, so the split is 73; elements that need 165 allow
    // 67, so it is 67.
    const int split = std::max(listLeft + m.groupWidth,
                               std::min(listLeft + std::clamp(m.groupWidth, listsWidth * 3 / 10, listsWidth / 2),
                                        listRight - between - m.elementsWidth));
    common::dialogs::PlaceChild(groups, Rect(listLeft, y, split, y + listHeight));
    common::dialogs::PlaceChild(elements, Rect(split + between, y, listRight, y + listHeight));
    y += listHeight + m.gap;
  }
  // Each step returns the top of the next one, so the order of these calls is the order on the
  // screen.
  y = PlaceSliders(m, column, right, y);
  y = PlaceButtons(m, column, right, y, buttonsSideBySide);
  // The preview takes the rest. Rect gives it no height, rather than a negative one, when nothing
  // is left.
  preview_ = Rect(column, y, right, area.bottom - m.gap);
  FitColumns();
  // The name's line and the preview are painted by the dialog itself, so their old places must be
  // erased after a move.
  InvalidateRect(window(), nullptr, TRUE);
}

int ColorEditorDialog::PlaceSliders(const Measures& m, int left, int right, int y) const {
  const int valueHeight = m.line + platform::ScaleForDpi(6);
  for (const Channel& channel : kChannels) {
    // Centres the text line in the row: with a row of 24 and a line of 16 the label runs from 4 to
    // 20.
    common::dialogs::PlaceChild(Item(channel.label), Rect(left, y + (m.row - m.line) / 2, left + m.labelWidth,
                                                          y + (m.row + m.line) / 2));
    common::dialogs::PlaceChild(Item(channel.slider),
                                Rect(left + m.labelWidth, y, right - m.valueWidth - m.gap, y + m.row));
    const int valueTop = y + (m.row - valueHeight) / 2;
    common::dialogs::PlaceChild(Item(channel.value),
                                Rect(right - m.valueWidth, valueTop, right, valueTop + valueHeight));
    y += m.row + m.gap / 2;
  }
  // Half a gap follows each row, and this second half makes a full gap before the buttons.
  return y + m.gap / 2;
}

int ColorEditorDialog::PlaceButtons(const Measures& m, int left, int right, int y, bool sideBySide) const {
  HWND saveAs = Item(IDC_COLORS_SAVE_AS);
  HWND apply = Item(IDC_COLORS_APPLY_TO_ZONE);
  if (sideBySide) {
    // Shares the width equally around the gap: from 4 to 236 with a gap of 4 the first button ends
    // at 118, the second starts at 122, and both are 114 wide.
    const int middle = left + (right - left - m.gap) / 2;
    common::dialogs::PlaceChild(saveAs, Rect(left, y, middle, y + m.row));
    common::dialogs::PlaceChild(apply, Rect(middle + m.gap, y, right, y + m.row));
  } else {
    common::dialogs::PlaceChild(saveAs, Rect(left, y, right, y + m.row));
    y += m.row + m.gap / 2;
    common::dialogs::PlaceChild(apply, Rect(left, y, right, y + m.row));
  }
  // y is the top of the last button row here, in both arrangements, so one formula serves both.
  return y + m.row + m.gap;
}

// The lists' one column fills their client area, which leaves out a
// scroll bar once the rows need one.
void ColorEditorDialog::FitColumns() const {
  for (int id : {IDC_COLORS_GROUPS, IDC_COLORS_ELEMENTS}) {
    HWND list = Item(id);
    RECT client{};
    GetClientRect(list, &client);
    // The lower limit of 20 keeps the column from vanishing while a list has no width yet.
    ListView_SetColumnWidth(list, 0, std::max<LONG>(client.right, 20));
  }
}

}  // namespace config
