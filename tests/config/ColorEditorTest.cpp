// orlocfg's colour scheme editor on a booted device, run as the General
// page runs it and driven from a script thread by taps on its lists, posted
// slider moves and its soft keys: what a slider stores and the preview then
// draws, "Apply to zone", OK writing the file the scheme loader reads back
// as edited, Cancel writing nothing, "Save as..." asking before it replaces
// a file, a failed write told to the user with the old file kept, and the
// layout of every group and of the prompt in English and German.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>

#include "ConfigTesting.h"
#include "FormChecks.h"
#include "common/appearance/ColorScheme.h"
#include "common/settings/AtomicFile.h"
#include "common/settings/IniFile.h"
#include "config/colors/ColorEditor.h"
#include "config/colors/ColorsIds.h"
#include "platform/MessageBox.h"
#include "support/DeviceHarness.h"

namespace {

using namespace config_test;
using namespace dialogs_test;

// The layout test waits for this title in the German run too, so it is the same in both languages.
// The prompt's title is not, and comes from the Language parameter there.
constexpr wchar_t kEditorTitle[] = L"Colors";
constexpr wchar_t kPromptTitle[] = L"Save as...";
// The working copy that the tests edit. SetUp makes it anew from the shipped scheme and TearDown
// deletes it, so no test sees the edits of another.
constexpr wchar_t kSchemeFile[] = L"colortest.csm";
constexpr wchar_t kShippedScheme[] = L"C:\\Program Files\\ZovoDad\\settings\\default.csm";
// Files the tests make besides kSchemeFile.
constexpr const wchar_t* kOtherFiles[] = {L"other.csm", L"fresh.csm"};

// Group rows, top to bottom.
constexpr int kMenuRow = 0, kBatteryRow = 1, kMemoryRow = 2, kToolsRow = 3, kTaskPanelRow = 4;

std::wstring SettingsPath(const std::wstring& fileName) {
  return std::wstring(testing_device::kOrloSettingsFolder) + L"\\" + fileName;
}

// Reads through the program's own loader, so a check made with it covers the file format as well.
// Each call returns a separate object, which a test may change to build its expected scheme.
std::unique_ptr<common::ColorScheme> LoadScheme(const std::wstring& fileName) {
  auto scheme = std::make_unique<common::ColorScheme>();
  scheme->Load(SettingsPath(fileName));
  return scheme;
}

// The bytes the editor writes for the scheme.
std::string Written(const common::ColorScheme& scheme) {
  std::unique_ptr<common::IniNode> root = common::MakeRoot();
  scheme.Save(*root);
  return common::IniFile::Serialize(*root);
}

// A slider moved as a drag of its thumb ends: the position, then the
// notification, both posted; waits until the dialog has handled them.
void MoveSlider(HWND editor, int id, int value) {
  // Setting the position by message does not make a slider notify its parent, as a user's drag
  // would, so the WM_HSCROLL is posted by hand. The position goes first so that it is in place
  // when the dialog handles the notification. The value travels in the high word of wParam, where
  // 0 to 255 fits easily.
  HWND slider = GetDlgItem(editor, id);
  PostMessageW(slider, TBM_SETPOS, TRUE, value);
  PostMessageW(editor, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, value), reinterpret_cast<LPARAM>(slider));
  WaitUntilHandled(editor);
}

// The channels move one after the other, so the editor passes through mixed colours. From 24,36,58
// to pure red it sees 255,36,58, then 255,0,58, then 255,0,0. Checks belong after the last move.
void SetColor(HWND editor, int red, int green, int blue) {
  MoveSlider(editor, IDC_COLORS_RED, red);
  MoveSlider(editor, IDC_COLORS_GREEN, green);
  MoveSlider(editor, IDC_COLORS_BLUE, blue);
}

HWND Groups(HWND editor) { return GetDlgItem(editor, IDC_COLORS_GROUPS); }
HWND Elements(HWND editor) { return GetDlgItem(editor, IDC_COLORS_ELEMENTS); }

// Waits until the editor has handled the tap, so callers can read the element list of the new
// group straight away.
void ChooseGroup(HWND editor, int row) {
  TapRow(Groups(editor), row);
  WaitUntilHandled(editor);
}
// The row counts within the group shown at the moment, so ChooseGroup has to come first when the
// group changes.
void ChooseElement(HWND editor, int row) {
  TapRow(Elements(editor), row);
  WaitUntilHandled(editor);
}

int SliderValue(HWND editor, int id) {
  return static_cast<int>(SendMessageW(GetDlgItem(editor, id), TBM_GETPOS, 0, 0));
}

bool ApplyShown(HWND editor) { return IsWindowVisible(GetDlgItem(editor, IDC_COLORS_APPLY_TO_ZONE)) != FALSE; }

// The message box in front, its text (the box photographed when a name is
// given), and the answer.
std::wstring Answer(int button, const char* screenshot = nullptr) {
  // Message boxes have an empty title, so the text control is checked as well before the window is
  // taken for one. A missing box comes back as "(no box)", which then shows up in the caller's
  // failed comparison.
  HWND box = WaitForDialog(L"");
  if (!box || !GetDlgItem(box, platform::kMessageBoxTextId)) return L"(no box)";
  // The text is copied before the button is pressed, because the control is destroyed together
  // with the box.
  const std::wstring text = TextOf(GetDlgItem(box, platform::kMessageBoxTextId));
  EXPECT_TRUE(LiesInside(GetDlgItem(box, platform::kMessageBoxTextId), box));
  if (screenshot) {
    EXPECT_TRUE(testing_device::SaveScreenshot(screenshot));
  }
  PressButton(box, button);
  // Waits for the window to be gone, so that a second call right after this one cannot pick up the
  // same box again.
  EXPECT_TRUE(testing_device::WaitUntil([&] { return !IsWindow(box); }));
  return text;
}

// The dialog's client area as it shows on the screen, one 0x00RRGGBB value
// per pixel, rows top down.
struct Pixels {
  int width = 0, height = 0;
  std::vector<DWORD> values;
  // Rows follow one another without padding, so in a capture 240 wide the pixel (5, 2) is value
  // 485. The coordinates are not checked and must lie inside the capture.
  DWORD At(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }
};

Pixels Capture(HWND window) {
  Pixels pixels;
  RECT client{};
  GetClientRect(window, &client);
  pixels.width = client.right;
  pixels.height = client.bottom;
  // Filled with zeros first, so a failed bitmap yields a black picture of the right size and At
  // still works on it.
  pixels.values.assign(static_cast<size_t>(pixels.width) * pixels.height, 0);
  platform::WindowDc dc(window);
  platform::UniqueMemoryDc memory(CreateCompatibleDC(dc.get()));
  BITMAPINFO info{};
  // The negative height asks for rows from the top down, matching Pixels. At 32 bits per pixel the
  // rows need no padding, so the whole block can be copied in one go.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), pixels.width, -pixels.height, 1, 32, BI_RGB};
  void* bits = nullptr;
  platform::UniqueBitmap bitmap(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) return pixels;
  {
    // GDI may batch its drawing, so it is flushed before the bits are read directly. The block
    // also takes the bitmap out of the memory DC first.
    platform::SelectScope selected(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, pixels.width, pixels.height, dc.get(), 0, 0, SRCCOPY);
    GdiFlush();
  }
  // The bits belong to the bitmap and vanish with it at the end of this function, hence the copy.
  const auto* source = static_cast<const DWORD*>(bits);
  std::copy(source, source + pixels.values.size(), pixels.values.begin());
  // The top byte of a 32-bit pixel carries no colour and has no defined value. Clearing it lets
  // pixels be compared with plain 0x00RRGGBB numbers.
  for (DWORD& value : pixels.values) value &= 0x00FFFFFF;
  return pixels;
}

// The bounding box of the pixels of one colour (0x00RRGGBB); empty when
// there is none.
struct Found {
  int count = 0;
  RECT box{};
};
Found FindColor(const Pixels& pixels, DWORD rgb) {
  Found found;
  // The box starts inside out, so the first match sets all four sides. Right and bottom are
  // exclusive: a single pixel at (5, 7) gives 5, 7, 6, 8. Without a match the box stays inside
  // out, so check the count before using it.
  found.box = {pixels.width, pixels.height, 0, 0};
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x) {
      if (pixels.At(x, y) != rgb) continue;
      ++found.count;
      found.box = {std::min<LONG>(found.box.left, x), std::min<LONG>(found.box.top, y),
                   std::max<LONG>(found.box.right, x + 1), std::max<LONG>(found.box.bottom, y + 1)};
    }
  return found;
}

// A COLORREF keeps red in its low byte, while captured pixels keep it in the third. RGB(255, 0, 0)
// is 0x0000FF as a COLORREF and becomes 0xFF0000 here.
DWORD Rgb(COLORREF color) { return GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color); }

// The dialog's client area above its soft-key bar, in screen coordinates.
RECT ContentOnScreen(HWND dialog) {
  RECT area{};
  GetClientRect(dialog, &area);
  // The rectangle is passed as two points, so both corners move to screen coordinates. The bar's
  // rectangle is in screen coordinates already, which makes the two comparable. A dialog without a
  // bar keeps its full client area.
  MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&area), 2);
  if (HWND keys = SoftKeyBarOf(dialog)) {
    RECT bar{};
    GetWindowRect(keys, &bar);
    area.bottom = std::min(area.bottom, bar.top);
  }
  return area;
}

// Every visible control of the dialog (the soft-key bar aside) lies inside
// its content area and on the screen, and none overlaps another.
std::string LayoutFaults(HWND dialog) {
  std::string faults;
  const RECT area = ContentOnScreen(dialog);
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  std::vector<std::pair<int, RECT>> placed;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child) || child == SoftKeyBarOf(dialog)) continue;
    RECT r{};
    GetWindowRect(child, &r);
    const int id = GetDlgCtrlID(child);
    // A control lies fully inside an area exactly when its intersection with that area equals the
    // control's own rectangle. Controls of no width or height are tested for separately and
    // reported too.
    RECT inArea{}, onScreen{};
    IntersectRect(&inArea, &r, &area);
    IntersectRect(&onScreen, &r, &screen);
    if (r.right <= r.left || r.bottom <= r.top || !EqualRect(&inArea, &r) || !EqualRect(&onScreen, &r))
      faults += "control " + std::to_string(id) + " is not inside the content area; ";
    // Compares only with controls placed earlier, so a pair is reported once. Touching edges are
    // no overlap: one control ending at x 10 and another starting at x 10 have an empty
    // intersection.
    for (const auto& [otherId, other] : placed) {
      RECT both{};
      if (IntersectRect(&both, &r, &other))
        faults += "controls " + std::to_string(id) + " and " + std::to_string(otherId) + " overlap; ";
    }
    placed.emplace_back(id, r);
  }
  return faults;
}

class ColorEditor : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    // FALSE lets the copy replace a file left by an aborted run. If the copy fails, the assertion
    // keeps the test body from running.
    ASSERT_TRUE(CopyFileW(kShippedScheme, SettingsPath(kSchemeFile).c_str(), FALSE));
    // The result is ignored because these files normally do not exist. They have to be gone, since
    // "Save as..." behaves differently for a file that is already there.
    for (const wchar_t* file : kOtherFiles) DeleteFileW(SettingsPath(file).c_str());
    entry = {L"Test colors", kSchemeFile};
  }
  void TearDown() override {
    // The injected failure outlasts the test that sets it. A script that stops at a failed
    // assertion never reaches its own reset, so it is cleared here before the next test writes
    // anything.
    common::testing::FailAtomicWriteAt(common::testing::AtomicWriteStep::None);
    DeleteFileW(SettingsPath(kSchemeFile).c_str());
    for (const wchar_t* file : kOtherFiles) DeleteFileW(SettingsPath(file).c_str());
    ConfigTest::TearDown();
  }

  // Runs the editor on the entry with the script driving it; true when it
  // ended with OK.
  bool Edit(std::function<void(HWND)> script) {
    // The script runs on its own thread while EditColorScheme holds the test thread. It must close
    // the editor itself, or the call below does not return. If the editor never appears, the
    // assertion ends the thread before the script is called.
    DialogScript driving([script = std::move(script)] {
      HWND editor = WaitForDialog(kEditorTitle);
      ASSERT_NE(editor, nullptr) << testing_device::DescribeWindows();
      script(editor);
    });
    return config::EditColorScheme(App(), nullptr, entry);
  }

  // Handed to the editor, which changes it when "Save as..." succeeds. Tests read it after Edit
  // returns to see which file and name the scheme ended up with.
  config::SchemeEntry entry;
};

TEST_F(ColorEditor, OpensOnTheMenuGroupWithTheFirstElementShown) {
  const auto scheme = LoadScheme(kSchemeFile);
  EXPECT_FALSE(Edit([&](HWND editor) {
    EXPECT_EQ(Rows(Groups(editor)),
              (std::vector<std::wstring>{L"Menu", L"Battery", L"Memory", L"Level indicators", L"Task panel"}));
    EXPECT_EQ(SelectedRow(Groups(editor)), 0);
    GUITHREADINFO thread{};
    thread.cbSize = sizeof(thread);
    // GetFocus reports only the calling thread's focus, and the script runs on another thread than
    // the editor. This call asks for the editor's thread by id, and needs cbSize filled in
    // beforehand.
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(editor, nullptr), &thread));
    EXPECT_EQ(thread.hwndFocus, Groups(editor)) << "the focus is on the group list";
    EXPECT_EQ(Rows(Elements(editor)), (std::vector<std::wstring>{L"Text", L"Background", L"Selected text",
                                                                 L"Selected background", L"Separator"}));
    EXPECT_EQ(SelectedRow(Elements(editor)), 0);
    EXPECT_EQ(TextOf(editor, IDC_COLORS_NAME), L"Test colors");
    EXPECT_EQ(TextOf(editor, IDC_COLORS_RED_LABEL), L"Red");
    EXPECT_EQ(TextOf(editor, IDC_COLORS_SAVE_AS), L"Save as...");
    EXPECT_EQ(SoftKeyText(editor, IDOK), L"OK");
    EXPECT_EQ(SoftKeyText(editor, IDCANCEL), L"Cancel");
    // MenuText of the shipped scheme, 24,36,58.
    EXPECT_EQ(SliderValue(editor, IDC_COLORS_RED), GetRValue(scheme->menuText));
    EXPECT_EQ(SliderValue(editor, IDC_COLORS_GREEN), GetGValue(scheme->menuText));
    EXPECT_EQ(SliderValue(editor, IDC_COLORS_BLUE), GetBValue(scheme->menuText));
    EXPECT_EQ(TextOf(editor, IDC_COLORS_BLUE_VALUE), std::to_wstring(GetBValue(scheme->menuText)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(editor, IDC_COLORS_RED_VALUE)));
    EXPECT_FALSE(ApplyShown(editor));
    TapSoftKey(editor, IDCANCEL);
  }));
}

TEST_F(ColorEditor, RedSliderOnMenuTextStoresPureRedAndThePreviewDrawsTheItemInRed) {
  EXPECT_TRUE(Edit([&](HWND editor) {
    // Establishes that pure red occurs nowhere in the dialog at first, so whatever red is found
    // later comes from the edit.
    const Found before = FindColor(Capture(editor), 0xFF0000);
    EXPECT_EQ(before.count, 0) << "nothing red before";
    SetColor(editor, 255, 0, 0);
    EXPECT_EQ(TextOf(editor, IDC_COLORS_RED_VALUE), L"255");
    EXPECT_EQ(TextOf(editor, IDC_COLORS_GREEN_VALUE), L"0");
    Found red;
    // The sliders have been handled by now, but painting may still lag behind, so the capture is
    // repeated until the red text shows up.
    EXPECT_TRUE(testing_device::WaitUntil([&] {
      red = FindColor(Capture(editor), 0xFF0000);
      return red.count > 10;
    })) << "the preview shows no red";
    // Only the text of the first row is red: one line high, on the menu
    // background, above the selected row.
    const int rowHeight = GetSystemMetrics(SM_CYSMICON) + 2;
    EXPECT_LT(red.box.bottom - red.box.top, rowHeight);
    const Pixels shown = Capture(editor);
    const auto scheme = LoadScheme(kSchemeFile);
    // (Text is smoothed: its edge pixels blend with the background.)
    EXPECT_EQ(shown.At(red.box.left - 4, (red.box.top + red.box.bottom) / 2), Rgb(scheme->menuBackground));
    const Found selected = FindColor(shown, Rgb(scheme->menuSelectBackground));
    EXPECT_GT(selected.count, 0);
    EXPECT_GE(selected.box.top, red.box.bottom - 1) << "the selected row lies below";
    EXPECT_TRUE(Screenshot("colors-menu-red", editor));
    TapSoftKey(editor, IDOK);
  }));
  // Red alone, written as a COLORREF: the low byte is the red one.
  EXPECT_EQ(LoadScheme(kSchemeFile)->menuText, 0x0000FFu);
  // The file holds UTF-16 text, so the line is searched for as raw bytes. The line breaks at both
  // ends make it a whole-line match: a longer key ending in MenuText or a longer value would not
  // be found.
  const std::wstring line = L"\r\nMenuText=255,0,0\r\n";
  const std::string bytes(reinterpret_cast<const char*>(line.data()), line.size() * sizeof(wchar_t));
  EXPECT_NE(FileBytes(SettingsPath(kSchemeFile)).find(bytes), std::string::npos) << "MenuText=255,0,0";
}

TEST_F(ColorEditor, ApplyToZoneOnTheGreenBorderOfTheMemoryGroup) {
  auto expected = LoadScheme(kSchemeFile);
  EXPECT_TRUE(Edit([&](HWND editor) {
    ChooseGroup(editor, kMemoryRow);
    // Four zones of five rows each: Color 1 to Color 4, then Border.
    ASSERT_EQ(Rows(Elements(editor)).size(), 20u);
    const int greenBorder = RowOf(Elements(editor), L"Green-Border");
    // Green is the third zone, so its border is at 2 * 5 + 4 = 14.
    ASSERT_EQ(greenBorder, 14);
    ChooseElement(editor, greenBorder);
    const COLORREF border = expected->memory[common::kZoneGreen]->Border;
    EXPECT_EQ(SliderValue(editor, IDC_COLORS_RED), GetRValue(border));
    EXPECT_EQ(SliderValue(editor, IDC_COLORS_BLUE), GetBValue(border));
    ASSERT_TRUE(ApplyShown(editor));
    PressButton(editor, IDC_COLORS_APPLY_TO_ZONE);
    WaitUntilHandled(editor);
    // The preview's green zone (x 25 to 35 of the strip) is the border
    // colour through and through.
    EXPECT_TRUE(testing_device::WaitUntil([&] { return FindColor(Capture(editor), Rgb(border)).count >= 10 * 15; }));
    TapSoftKey(editor, IDOK);
  }));
  // Repeats on the expected scheme what the button should have done. Comparing whole files
  // afterwards also catches a change to another zone or another group.
  common::ZoneGradient& green = *expected->memory[common::kZoneGreen];
  green.Color1 = green.Color2 = green.Color3 = green.Color4 = green.Border;
  EXPECT_EQ(FileBytes(SettingsPath(kSchemeFile)), Written(*expected)) << "only the memory set's green zone changed";
}

TEST_F(ColorEditor, EditsInEveryGroupReadBackWithTheSchemeLoader) {
  auto expected = LoadScheme(kSchemeFile);
  struct Step {
    int groupRow, elementRow, red, green, blue;
    // Returns a reference, so one step can describe both the taps and the place in the expected
    // scheme that they should change. The lambdas spell out their return type because they would
    // return a copy otherwise.
    std::function<COLORREF&(common::ColorScheme&)> color;
  };
  // In gradient groups the row splits into zone and colour: row 7 is zone 7 / 5 = 1 and colour 7 %
  // 5 = 2, Color3, and row 19 is zone 3 with its Border. The values include black, white and both
  // ends of single channels.
  const std::vector<Step> steps = {
      {kMenuRow, 1, 1, 2, 3, [](common::ColorScheme& s) -> COLORREF& { return s.menuBackground; }},
      {kMenuRow, 4, 250, 0, 128, [](common::ColorScheme& s) -> COLORREF& { return s.menuSeparator; }},
      {kBatteryRow, 0, 10, 20, 30, [](common::ColorScheme& s) -> COLORREF& { return s.battery[0]->Color1; }},
      {kBatteryRow, 7, 0, 255, 0, [](common::ColorScheme& s) -> COLORREF& { return s.battery[1]->Color3; }},
      {kToolsRow, 19, 255, 255, 255, [](common::ColorScheme& s) -> COLORREF& { return s.toolsIndicators[3]->Border; }},
      {kMemoryRow, 11, 7, 8, 9, [](common::ColorScheme& s) -> COLORREF& { return s.memory[2]->Color2; }},
      {kTaskPanelRow, 0, 100, 0, 200, [](common::ColorScheme& s) -> COLORREF& { return s.toolbarArrow; }},
      {kTaskPanelRow, 1, 0, 0, 0, [](common::ColorScheme& s) -> COLORREF& { return s.taskBackground; }},
  };
  EXPECT_TRUE(Edit([&](HWND editor) {
    // All edits are made in one session with a change of group in between, so an edit has to
    // survive its group being left.
    for (const Step& step : steps) {
      ChooseGroup(editor, step.groupRow);
      ChooseElement(editor, step.elementRow);
      SetColor(editor, step.red, step.green, step.blue);
    }
    TapSoftKey(editor, IDOK);
  }));
  for (const Step& step : steps) step.color(*expected) = RGB(step.red, step.green, step.blue);
  const auto read = LoadScheme(kSchemeFile);
  // Both schemes are written out and compared as bytes, which covers the untouched colours as well
  // as the edited ones.
  EXPECT_EQ(Written(*read), Written(*expected));
  EXPECT_EQ(read->toolbarArrow, RGB(100, 0, 200));
  EXPECT_EQ(read->memory[2]->Color2, RGB(7, 8, 9));
  // The name stored in the file differs from the entry's "Test colors". OK must not write the
  // entry's name over it.
  EXPECT_EQ(read->name, L"Default") << "OK keeps the scheme's name";
  EXPECT_EQ(entry.fileName, kSchemeFile);
}

TEST_F(ColorEditor, CancelAfterSliderMovesLeavesTheFileByteForByte) {
  const std::string before = FileBytes(SettingsPath(kSchemeFile));
  EXPECT_FALSE(Edit([&](HWND editor) {
    SetColor(editor, 255, 0, 0);
    ChooseGroup(editor, kBatteryRow);
    // Row 3 is Color 4 of the red zone, so the button below spreads blue over that zone. Cancel
    // then has edits from two groups and a zone-wide change to discard.
    ChooseElement(editor, 3);
    SetColor(editor, 0, 0, 255);
    PressButton(editor, IDC_COLORS_APPLY_TO_ZONE);
    TapSoftKey(editor, IDCANCEL);
  }));
  EXPECT_EQ(FileBytes(SettingsPath(kSchemeFile)), before);
  EXPECT_EQ(entry.fileName, kSchemeFile);
  EXPECT_EQ(entry.displayName, L"Test colors");
}

TEST_F(ColorEditor, OnlyGradientGroupsShowApplyToZone) {
  struct Case {
    int row;
    bool apply;
    std::vector<std::wstring> firstElements;
  };
  // Groups with and without the button alternate, so it has to appear and disappear on every
  // change of group and cannot pass by simply keeping its state.
  const std::vector<Case> cases = {
      {kBatteryRow, true, {L"Red-Color 1", L"Red-Color 2", L"Red-Color 3", L"Red-Color 4", L"Red-Border"}},
      {kTaskPanelRow, false, {L"Arrow", L"Selected background"}},
      {kToolsRow, true, {L"Red-Color 1", L"Red-Color 2", L"Red-Color 3", L"Red-Color 4", L"Red-Border"}},
      {kMenuRow, false, {L"Text", L"Background", L"Selected text", L"Selected background", L"Separator"}},
      {kMemoryRow, true, {L"Red-Color 1", L"Red-Color 2", L"Red-Color 3", L"Red-Color 4", L"Red-Border"}},
  };
  const auto scheme = LoadScheme(kSchemeFile);
  EXPECT_FALSE(Edit([&](HWND editor) {
    for (const Case& c : cases) {
      ChooseGroup(editor, c.row);
      EXPECT_EQ(ApplyShown(editor), c.apply) << "group row " << c.row;
      std::vector<std::wstring> rows = Rows(Elements(editor));
      EXPECT_EQ(SelectedRow(Elements(editor)), 0) << "group row " << c.row;
      // Cuts the list down to the rows being compared. Taking the smaller size keeps resize from
      // padding a short list with empty strings.
      rows.resize(std::min(rows.size(), c.firstElements.size()));
      EXPECT_EQ(rows, c.firstElements) << "group row " << c.row;
    }
    // The gradient rows run through the four zones.
    ChooseGroup(editor, kBatteryRow);
    const std::vector<std::wstring> rows = Rows(Elements(editor));
    // Rows count as zone * 5 + colour, so row 13 is 2 * 5 + 3, the fourth colour of the green
    // zone.
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows[5], L"Yellow-Color 1");
    EXPECT_EQ(rows[13], L"Green-Color 4");
    EXPECT_EQ(rows[19], L"Gray-Border");
    // The task panel group shows its arrow colour first.
    ChooseGroup(editor, kTaskPanelRow);
    EXPECT_EQ(SliderValue(editor, IDC_COLORS_GREEN), GetGValue(scheme->toolbarArrow));
    TapSoftKey(editor, IDCANCEL);
  }));
}

TEST_F(ColorEditor, NoElementSelectedSliderMovesChangeNothing) {
  const auto scheme = LoadScheme(kSchemeFile);
  EXPECT_TRUE(Edit([&](HWND editor) {
    HWND elements = Elements(editor);
    // Index -1 applies the change to all items, and a state of 0 under this mask clears their
    // selection.
    ListView_SetItemState(elements, -1, 0, LVIS_SELECTED);
    WaitUntilHandled(editor);
    ASSERT_EQ(SelectedRow(elements), -1);
    SetColor(editor, 255, 255, 255);
    TapSoftKey(editor, IDOK);
  }));
  // OK still writes the file. It is compared with what the editor writes for the scheme loaded
  // before the edit, so the white from the sliders must not have gone anywhere.
  EXPECT_EQ(FileBytes(SettingsPath(kSchemeFile)), Written(*scheme));
}

TEST_F(ColorEditor, SaveAsOntoAnExistingFileAsksAndNoKeepsThePrompt) {
  // Puts the target in place beforehand, so that saving under this name has to ask.
  ASSERT_TRUE(CopyFileW(kShippedScheme, SettingsPath(L"other.csm").c_str(), FALSE));
  const std::string original = FileBytes(SettingsPath(kSchemeFile));
  std::wstring question;
  EXPECT_FALSE(Edit([&](HWND editor) {
    SetColor(editor, 255, 0, 0);
    PressButton(editor, IDC_COLORS_SAVE_AS);
    HWND prompt = WaitForDialog(kPromptTitle);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(TextOf(prompt, IDC_SAVE_AS_FILE), kSchemeFile);
    EXPECT_EQ(TextOf(prompt, IDC_SAVE_AS_NAME), L"Test colors");
    SetText(prompt, IDC_SAVE_AS_FILE, L"other.csm");
    SetText(prompt, IDC_SAVE_AS_NAME, L"Other colors");
    TapSoftKey(prompt, IDOK);
    question = Answer(IDNO, "colors-replace");
    EXPECT_TRUE(IsWindow(prompt) && IsWindowVisible(prompt)) << "No keeps the prompt open";
    EXPECT_EQ(WaitForDialog(kPromptTitle), prompt);
    EXPECT_EQ(TextOf(prompt, IDC_SAVE_AS_FILE), L"other.csm");
    // The name was not typed again, so this attempt also shows that No kept the entered text and
    // that the question comes up anew.
    TapSoftKey(prompt, IDOK);
    EXPECT_EQ(Answer(IDYES), question);
    EXPECT_TRUE(WaitForDialogGone(kPromptTitle));
    EXPECT_EQ(WaitForDialog(kEditorTitle), editor) << "the editor stays open";
    EXPECT_TRUE(WaitForText(GetDlgItem(editor, IDC_COLORS_NAME), L"Other colors"));
    // Cancel makes Edit return false, yet the save has already happened. The entry and other.csm
    // keep the new state, including the red set before "Save as...".
    TapSoftKey(editor, IDCANCEL);
  }));
  EXPECT_EQ(question, L"other.csm already exists. Replace it?");
  EXPECT_EQ(entry.fileName, L"other.csm");
  EXPECT_EQ(entry.displayName, L"Other colors");
  const auto saved = LoadScheme(L"other.csm");
  EXPECT_EQ(saved->name, L"Other colors");
  EXPECT_EQ(saved->menuText, 0x0000FFu);
  EXPECT_EQ(FileBytes(SettingsPath(kSchemeFile)), original) << "the old file is left alone";
}

TEST_F(ColorEditor, SaveAsANewFileWritesItAtOnceAndOkThenWritesThatFile) {
  const std::string original = FileBytes(SettingsPath(kSchemeFile));
  EXPECT_TRUE(Edit([&](HWND editor) {
    PressButton(editor, IDC_COLORS_SAVE_AS);
    HWND prompt = WaitForDialog(kPromptTitle);
    ASSERT_NE(prompt, nullptr);
    SetText(prompt, IDC_SAVE_AS_FILE, L"fresh.csm");
    SetText(prompt, IDC_SAVE_AS_NAME, L"Fresh");
    TapSoftKey(prompt, IDOK);
    EXPECT_TRUE(WaitForDialogGone(kPromptTitle)) << "no question for a new file";
    // The name label shows the new name once the file is written.
    ASSERT_TRUE(WaitForText(GetDlgItem(editor, IDC_COLORS_NAME), L"Fresh"));
    // No slider has moved yet, so both files must hold the same menu colour. This is read before
    // OK, which proves that the prompt itself wrote the file.
    EXPECT_EQ(LoadScheme(L"fresh.csm")->menuText, LoadScheme(kSchemeFile)->menuText) << "written at once";
    // This edit comes after "Save as...", so it shows which file OK writes to: fresh.csm gets the
    // green while the first file keeps its bytes.
    SetColor(editor, 0, 255, 0);
    TapSoftKey(editor, IDOK);
  }));
  EXPECT_EQ(entry.fileName, L"fresh.csm");
  const auto fresh = LoadScheme(L"fresh.csm");
  EXPECT_EQ(fresh->name, L"Fresh");
  EXPECT_EQ(fresh->menuText, RGB(0, 255, 0)) << "OK wrote the new file";
  EXPECT_EQ(FileBytes(SettingsPath(kSchemeFile)), original) << "the old file is left alone";
}

TEST_F(ColorEditor, AFailedWriteIsToldAndKeepsTheOldFileAndTheEntry) {
  const std::string original = FileBytes(SettingsPath(kSchemeFile));
  std::wstring onOk, onSaveAs;
  EXPECT_FALSE(Edit([&](HWND editor) {
    SetColor(editor, 255, 0, 0);
    // Armed only after the edit and left armed for both attempts, so OK and "Save as..." each run
    // into the failure.
    common::testing::FailAtomicWriteAt(common::testing::AtomicWriteStep::BeforeReplace);
    TapSoftKey(editor, IDOK);
    onOk = Answer(IDOK, "colors-not-saved");
    EXPECT_EQ(WaitForDialog(kEditorTitle), editor) << "the editor stays open";
    PressButton(editor, IDC_COLORS_SAVE_AS);
    HWND prompt = WaitForDialog(kPromptTitle);
    ASSERT_NE(prompt, nullptr);
    SetText(prompt, IDC_SAVE_AS_FILE, L"fresh.csm");
    TapSoftKey(prompt, IDOK);
    onSaveAs = Answer(IDOK);
    // The label changes only after a successful save, so it must still show the old name here.
    EXPECT_TRUE(WaitForText(GetDlgItem(editor, IDC_COLORS_NAME), L"Test colors"));
    common::testing::FailAtomicWriteAt(common::testing::AtomicWriteStep::None);
    TapSoftKey(editor, IDCANCEL);
  }));
  EXPECT_EQ(onOk, L"The color scheme could not be saved as colortest.csm.");
  EXPECT_EQ(onSaveAs, L"The color scheme could not be saved as fresh.csm.");
  EXPECT_EQ(FileBytes(SettingsPath(kSchemeFile)), original);
  // This value means that no such file exists: the failed save must not leave an empty or partial
  // fresh.csm behind.
  EXPECT_EQ(GetFileAttributesW(SettingsPath(L"fresh.csm").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(entry.fileName, kSchemeFile) << "the entry names the file that holds the scheme";
  EXPECT_EQ(entry.displayName, L"Test colors");
}

// One run of the layout test. The name becomes part of the test's name, where only letters, digits
// and underscores are allowed, and of the screenshot names. The other strings are the texts
// expected on the screen.
struct Language {
  const char* name;
  const wchar_t* file;
  const wchar_t* red;
  const wchar_t* applyToZone;
  const wchar_t* saveAsTitle;
};

class ColorEditorLayout : public ColorEditor, public ::testing::WithParamInterface<Language> {};

// Every group and the prompt fit the screen: each control inside the
// content area, none over another; the screenshots are looked at.
TEST_P(ColorEditorLayout, EveryGroupAndThePromptFit) {
  const Language& language = GetParam();
  // Loaded before the editor opens, so that the dialog is built with the texts of this language.
  App().LoadLanguage(language.file);
  // Indexed by group row, so the order must follow kMenuRow to kTaskPanelRow.
  const char* groupNames[] = {"menu", "battery", "memory", "tools", "taskpanel"};
  EXPECT_FALSE(Edit([&](HWND editor) {
    EXPECT_EQ(TextOf(editor, IDC_COLORS_RED_LABEL), language.red);
    EXPECT_TRUE(testing_device::WaitUntil([&] { return Device().ShownTitle() == kEditorTitle; }));
    EXPECT_EQ(TextOf(editor, IDC_COLORS_APPLY_TO_ZONE), language.applyToZone);
    for (int row = 0; row < 5; ++row) {
      ChooseGroup(editor, row);
      // Row 19 is the last of the twenty gradient rows, so one picture shows the list at its end.
      if (row == kBatteryRow) ChooseElement(editor, 19);
      EXPECT_EQ(LayoutFaults(editor), "") << groupNames[row];
      // The qualified function is a second check from the shared helpers. It returns a list of
      // faults, unlike the string of the function in this file.
      const auto faults = config_test::LayoutFaults(editor, config_test::ShownDialogArea(editor));
      EXPECT_TRUE(faults.empty()) << groupNames[row] << ":\n" << config_test::Describe(faults);
      EXPECT_TRUE(Screenshot(std::string("colors-") + language.name + "-" + groupNames[row], editor));
    }
    PressButton(editor, IDC_COLORS_SAVE_AS);
    HWND prompt = WaitForDialog(language.saveAsTitle);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(LayoutFaults(prompt), "");
    EXPECT_TRUE(testing_device::WaitUntil([&] { return Device().ShownTitle() == language.saveAsTitle; }));
    EXPECT_TRUE(Screenshot(std::string("colors-") + language.name + "-saveas", prompt));
    TapSoftKey(prompt, IDCANCEL);
    EXPECT_TRUE(WaitForDialogGone(language.saveAsTitle));
    TapSoftKey(editor, IDCANCEL);
  }));
}

// The last argument names the runs after their language instead of by number, so the names must
// differ from one another.
INSTANTIATE_TEST_SUITE_P(Languages, ColorEditorLayout,
                         ::testing::Values(Language{"english", L"english.lang.txt", L"Red", L"Apply to zone", kPromptTitle},
                                           Language{"german", L"german.lang.txt", L"Rot", L"Auf Zone anwenden",
                                                    L"Speichern unter..."}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

}  // namespace
