// orlocfg's Menu page and its Font dialog on a booted device, inside the
// property sheet and driven from a script thread: the page filled from the
// settings and written back on the sheet's OK (big icons, the background
// image as the inverse of custom menu colours, the delay, the two widths
// stored as typed); the Font dialog's faces, size, options and preview
// font, its system-font fallback and OK and Cancel; the layouts and
// screenshots in English and German.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <set>

#include "ConfigTesting.h"
#include "FormChecks.h"
#include "common/OptionBits.h"
#include "config/menu/FontDialog.h"
#include "config/menu/MenuIds.h"
#include "support/DeviceHarness.h"

namespace {

using namespace config_test;
using testing_device::WaitUntil;

// The page's position in the sheet, counted from 0; it must follow the sheet's page order.
constexpr int kMenuPage = 1;
// The Font dialog's English title, by which it is found on the screen.
constexpr wchar_t kFont[] = L"Font";

// The vertical dots per inch, from which font sizes in points are turned into pixels. The screen's
// context is borrowed from the system and has to be given back.
int ScreenDpiY() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// Reads the font the preview control was given. The handle stays the dialog's own, so it is
// described here and not deleted. If the control has no font set, the zeroed structure is
// returned, with height 0 and an empty face.
LOGFONTW PreviewFont(HWND dialog) {
  LOGFONTW font{};
  HFONT held = reinterpret_cast<HFONT>(SendDlgItemMessageW(dialog, IDC_FONT_PREVIEW, WM_GETFONT, 0, 0));
  if (held) GetObjectW(held, sizeof(font), &font);
  return font;
}

// Called by the system once for each font found; the last parameter carries the caller's list.
// Returning 0 would end the enumeration after the first face.
int CALLBACK KeepFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM faces) {
  reinterpret_cast<std::vector<std::wstring>*>(faces)->emplace_back(font->lfFaceName);
  return 1;
}

// The faces of the screen's fonts, in the order the system gives them.
std::vector<std::wstring> InstalledFaces() {
  std::vector<std::wstring> faces;
  HDC screen = GetDC(nullptr);
  // With no face name given, the system reports one font for each face, not all the sizes and
  // styles of one face.
  EnumFontsW(screen, nullptr, KeepFace, reinterpret_cast<LPARAM>(&faces));
  ReleaseDC(nullptr, screen);
  return faces;
}

// An installed face with letters in it whose case can be changed.
std::wstring AnInstalledFace() {
  // Names beginning with "@" are the variants for vertical text and are passed over. A lower-case
  // letter is needed because one test turns the name into capitals and relies on it being
  // different afterwards, as "Tahoma" becomes "TAHOMA". The result is empty if no face fits.
  for (const std::wstring& face : InstalledFaces())
    if (face[0] != L'@' && std::any_of(face.begin(), face.end(), [](wchar_t c) { return iswlower(c); })) return face;
  return L"";
}

LOGFONTW SystemFont() {
  LOGFONTW font{};
  // A stock object belongs to the system, so there is nothing to delete afterwards.
  GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(font), &font);
  return font;
}

// The up-down's arrow pressed by its key in the field.
void PressUp(HWND dialog, int edit) {
  // The keys go to the edit field, where the up-down attached to it picks them up. SendMessage
  // returns when the key has been handled, so the caller can read the new text straight away.
  HWND field = GetDlgItem(dialog, edit);
  SendMessageW(field, WM_KEYDOWN, VK_UP, 0);
  SendMessageW(field, WM_KEYUP, VK_UP, 0);
}

class MenuPage : public ConfigTest {
 protected:
  // The sheet run with the script; on OK the settings are saved, as
  // orlocfg does.
  bool RunSheetSaving(std::function<void()> script) {
    const bool confirmed = RunSheet(std::move(script));
    if (confirmed) common::GetSettings().SaveSettings();
    return confirmed;
  }

  // The Menu page of the sheet, waiting for the sheet.
  static HWND OpenMenuPage(HWND& sheet) {
    sheet = WaitForSheet();
    return sheet ? ShowPage(sheet, kMenuPage) : nullptr;
  }

  // The title is a parameter because it changes with the language: the layout test looks for the
  // German dialog under "Schrift". Null comes back if the dialog does not appear.
  static HWND OpenFontDialog(HWND page, const wchar_t* title = kFont) {
    dialogs_test::PressButton(page, IDC_MENU_FONT);
    return dialogs_test::WaitForDialog(title);
  }
};

TEST_F(MenuPage, ShowsTheSettings) {
  SaveSettings([](common::Settings& s) {
    s.barOptions->Options |= kOptionBigMenuIcons;
    // Custom colours and the background image exclude each other, so switching the colours on must
    // show the image box clear.
    s.SetCustomColorsInMenu(true);
    s.tapTime = 35;
    s.maxWidthStartMenu = 180;
    s.maxWidthTaskMenu = 4000;
  });
  EXPECT_FALSE(RunSheet([] {
    HWND sheet = nullptr;
    HWND page = OpenMenuPage(sheet);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(IsChecked(page, IDC_MENU_BIG_ICONS));
    EXPECT_FALSE(IsChecked(page, IDC_MENU_BACKGROUND_IMAGE));
    HWND delay = GetDlgItem(page, IDC_MENU_DELAY);
    // The delay is the slider's position without any conversion: 35 stored is 35 on a scale from 0
    // to 100.
    EXPECT_EQ(SendMessageW(delay, TBM_GETPOS, 0, 0), 35);
    EXPECT_EQ(SendMessageW(delay, TBM_GETRANGEMIN, 0, 0), 0);
    EXPECT_EQ(SendMessageW(delay, TBM_GETRANGEMAX, 0, 0), 100);
    EXPECT_EQ(SendMessageW(delay, TBM_GETPAGESIZE, 0, 0), 1);
    EXPECT_EQ(TextOf(page, IDC_MENU_START_WIDTH), L"180");
    // Beyond the arrows' range, shown as it is.
    EXPECT_EQ(TextOf(page, IDC_MENU_TASK_WIDTH), L"4000");
    EXPECT_EQ(TextOf(page, IDC_MENU_BIG_ICONS), L"Big icons");
    EXPECT_EQ(TextOf(page, IDC_MENU_BACKGROUND_IMAGE), L"Use background image");
    EXPECT_EQ(TextOf(page, IDC_MENU_DELAY_LABEL), L"Delay when selecting menu items");
    EXPECT_EQ(TextOf(page, IDC_MENU_WIDTH_GROUP), L"Maximum width");
    EXPECT_EQ(TextOf(page, IDC_MENU_START_WIDTH_LABEL), L"Start menu");
    EXPECT_EQ(TextOf(page, IDC_MENU_TASK_WIDTH_LABEL), L"Task menu");
    EXPECT_EQ(TextOf(page, IDC_MENU_FONT), L"Font");
    CancelSheet(sheet);
  }));
}

TEST_F(MenuPage, OkWritesThePageIntoTheSettingsFile) {
  SaveSettings([](common::Settings& s) {
    // The battery bit has nothing to do with this page. It is set so that the saved file can show
    // whether OK rewrites just its own bit among the options.
    s.barOptions->Options |= kOptionBigMenuIcons | kOptionBatteryIndicator;
    s.SetCustomColorsInMenu(false);
    s.tapTime = 10;
  });
  EXPECT_TRUE(RunSheetSaving([] {
    HWND sheet = nullptr;
    HWND page = OpenMenuPage(sheet);
    ASSERT_NE(page, nullptr);
    // The box must be ticked at first, because the colours are off; otherwise clearing it below
    // would change nothing and prove nothing.
    ASSERT_TRUE(IsChecked(page, IDC_MENU_BACKGROUND_IMAGE));
    SetChecked(page, IDC_MENU_BIG_ICONS, false);
    SetChecked(page, IDC_MENU_BACKGROUND_IMAGE, false);
    // Setting the position by message sends the page no notification, so 72 reaches the file only
    // if the page asks the slider for its position.
    SendDlgItemMessageW(page, IDC_MENU_DELAY, TBM_SETPOS, TRUE, 72);
    // 5000 lies beyond what the arrows reach and 0 is the lowest width; both must be saved as
    // typed.
    SetText(page, IDC_MENU_START_WIDTH, L"5000");
    SetText(page, IDC_MENU_TASK_WIDTH, L"0");
    ConfirmSheet(sheet);
  }));
  const auto saved = ReadSettingsFile();
  EXPECT_EQ(saved->barOptions->Options & kOptionBigMenuIcons, 0u);
  EXPECT_NE(saved->barOptions->Options & kOptionBatteryIndicator, 0u) << "other bits stay";
  EXPECT_TRUE(saved->GetCustomColorsInMenu());
  EXPECT_EQ(saved->tapTime, 72);
  EXPECT_EQ(saved->maxWidthStartMenu, 5000);
  EXPECT_EQ(saved->maxWidthTaskMenu, 0);
}

TEST_F(MenuPage, TheWidthArrowsStopAtAThousand) {
  EXPECT_FALSE(RunSheet([] {
    HWND sheet = nullptr;
    HWND page = OpenMenuPage(sheet);
    ASSERT_NE(page, nullptr);
    // One press takes 999 to 1000 and the next must leave it there. The limit binds the arrows
    // alone: the test before types 5000 and finds it saved.
    SetText(page, IDC_MENU_START_WIDTH, L"999");
    PressUp(page, IDC_MENU_START_WIDTH);
    EXPECT_EQ(TextOf(page, IDC_MENU_START_WIDTH), L"1000");
    PressUp(page, IDC_MENU_START_WIDTH);
    EXPECT_EQ(TextOf(page, IDC_MENU_START_WIDTH), L"1000");
    CancelSheet(sheet);
  }));
}

TEST_F(MenuPage, CancelOnTheSheetKeepsTheFile) {
  const std::string before = FileBytes(testing_device::kOrloSettingsFile);
  EXPECT_FALSE(RunSheetSaving([] {
    HWND sheet = nullptr;
    HWND page = OpenMenuPage(sheet);
    ASSERT_NE(page, nullptr);
    // Turned round whatever it was, so that there is a change for Cancel to drop.
    SetChecked(page, IDC_MENU_BIG_ICONS, !IsChecked(page, IDC_MENU_BIG_ICONS));
    SetText(page, IDC_MENU_START_WIDTH, L"77");
    CancelSheet(sheet);
  }));
  EXPECT_EQ(FileBytes(testing_device::kOrloSettingsFile), before);
}

TEST_F(MenuPage, FontDialogShowsTheFacesAndTheChoice) {
  const std::wstring face = AnInstalledFace();
  ASSERT_FALSE(face.empty());
  SaveSettings([&](common::Settings& s) {
    s.barOptions->MenuFont = face;
    s.barOptions->MenuFontSize = 10;
    s.barOptions->Options |= kOptionItalicMenuFont;
    // Italic is on and the other two are off, so a dialog that mixed up the three bits would show
    // it in its boxes and in the preview.
    s.barOptions->Options &= ~(kOptionBoldMenuFont | kOptionClearTypeMenuFont);
  });
  EXPECT_FALSE(RunSheet([&] {
    HWND sheet = nullptr;
    HWND page = OpenMenuPage(sheet);
    ASSERT_NE(page, nullptr);
    HWND dialog = OpenFontDialog(page);
    ASSERT_NE(dialog, nullptr);
    const auto faces = ComboEntries(dialog, IDC_FONT_FACE);
    ASSERT_FALSE(faces.empty());
    // A set keeps each name once, so equal sizes mean that the list has no duplicates.
    EXPECT_EQ(std::set<std::wstring>(faces.begin(), faces.end()).size(), faces.size()) << "one entry per face";
    const int selected = ComboSelection(dialog, IDC_FONT_FACE);
    // The selection is -1 when nothing is chosen, and the cast below would turn that into a huge
    // index.
    ASSERT_GE(selected, 0);
    EXPECT_EQ(faces[static_cast<size_t>(selected)], face);
    EXPECT_EQ(TextOf(dialog, IDC_FONT_SIZE), L"10");
    EXPECT_FALSE(IsChecked(dialog, IDC_FONT_BOLD));
    EXPECT_TRUE(IsChecked(dialog, IDC_FONT_ITALIC));
    EXPECT_FALSE(IsChecked(dialog, IDC_FONT_CLEARTYPE));
    EXPECT_EQ(TextOf(dialog, IDC_FONT_PREVIEW), L"Sample text AaBbCc 123");
    EXPECT_EQ(TextOf(dialog, IDC_FONT_FACE_LABEL), L"Font");
    EXPECT_EQ(TextOf(dialog, IDC_FONT_SIZE_LABEL), L"Size");
    EXPECT_EQ(TextOf(dialog, IDC_FONT_BOLD), L"Bold");
    EXPECT_EQ(TextOf(dialog, IDC_FONT_ITALIC), L"Italic");
    EXPECT_EQ(TextOf(dialog, IDC_FONT_CLEARTYPE), L"ClearType");
    int low = 0, high = 0;
    // The message returns both limits through pointers, which works because the script thread
    // shares its memory with the dialog.
    SendDlgItemMessageW(dialog, IDC_FONT_SIZE_SPIN, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                        reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 64);
    // The preview: a cell height of the size on this screen.
    const LOGFONTW preview = PreviewFont(dialog);
    EXPECT_EQ(preview.lfHeight, config::PreviewFontHeight(ScreenDpiY(), 10));
    // The size is in points, 72 to the inch: 10 points are 10 * 96 / 72 = 13.3 pixels at 96 dots
    // per inch, rounded to 13, and 26.7 at 192, rounded to 27. The fixed numbers check
    // PreviewFontHeight itself, which the line above merely compares with the dialog.
    if (ScreenDpiY() == 96) EXPECT_EQ(preview.lfHeight, 13);
    if (ScreenDpiY() == 192) EXPECT_EQ(preview.lfHeight, 27);
    EXPECT_EQ(std::wstring(preview.lfFaceName), face);
    EXPECT_EQ(preview.lfWeight, FW_NORMAL);
    EXPECT_EQ(preview.lfItalic, 1);
    EXPECT_EQ(preview.lfQuality, 0);
    dialogs_test::TapSoftKey(dialog, IDCANCEL);
    EXPECT_TRUE(dialogs_test::WaitForDialogGone(kFont));
    CancelSheet(sheet);
  }));
}

TEST_F(MenuPage, ThePreviewFollowsEveryChange) {
  EXPECT_FALSE(RunSheet([] {
    HWND sheet = nullptr;
    HWND page = OpenMenuPage(sheet);
    ASSERT_NE(page, nullptr);
    HWND dialog = OpenFontDialog(page);
    ASSERT_NE(dialog, nullptr);
    const auto faces = ComboEntries(dialog, IDC_FONT_FACE);
    // Entry 1 is chosen below, so the list needs at least two faces.
    ASSERT_GE(faces.size(), 2u);
    ChooseComboEntry(dialog, IDC_FONT_FACE, 1);
    EXPECT_EQ(std::wstring(PreviewFont(dialog).lfFaceName), faces[1]);
    SetText(dialog, IDC_FONT_SIZE, L"20");
    // The size is changed in two ways, by typing and then by the arrow, and the preview has to
    // follow both without the dialog being confirmed.
    EXPECT_EQ(PreviewFont(dialog).lfHeight, config::PreviewFontHeight(ScreenDpiY(), 20));
    PressUp(dialog, IDC_FONT_SIZE);
    EXPECT_EQ(TextOf(dialog, IDC_FONT_SIZE), L"21");
    EXPECT_EQ(PreviewFont(dialog).lfHeight, config::PreviewFontHeight(ScreenDpiY(), 21));
    SetChecked(dialog, IDC_FONT_BOLD, true);
    EXPECT_EQ(PreviewFont(dialog).lfWeight, FW_BOLD);
    SetChecked(dialog, IDC_FONT_CLEARTYPE, true);
    // The box is expected to show in the font's quality, which is 5 when ticked and was 0 with the
    // box clear in the test before.
    EXPECT_EQ(PreviewFont(dialog).lfQuality, 5);
    SetChecked(dialog, IDC_FONT_ITALIC, true);
    EXPECT_EQ(PreviewFont(dialog).lfItalic, 1);
    // Italic is set and then cleared, so the preview is seen to follow in both directions whatever
    // the settings held at first.
    SetChecked(dialog, IDC_FONT_ITALIC, false);
    EXPECT_EQ(PreviewFont(dialog).lfItalic, 0);
    // The size arrows stop at 64.
    SetText(dialog, IDC_FONT_SIZE, L"64");
    PressUp(dialog, IDC_FONT_SIZE);
    EXPECT_EQ(TextOf(dialog, IDC_FONT_SIZE), L"64");
    dialogs_test::TapSoftKey(dialog, IDCANCEL);
    EXPECT_TRUE(dialogs_test::WaitForDialogGone(kFont));
    CancelSheet(sheet);
  }));
}

TEST_F(MenuPage, FontOkIsSavedWithTheSheetsOk) {
  const std::wstring face = AnInstalledFace();
  SaveSettings([&](common::Settings& s) {
    s.barOptions->MenuFont = face;
    // All three style bits start cleared, so those found set in the file come from this dialog,
    // and italic, which is not touched, must still be off.
    s.barOptions->Options &= ~(kOptionBoldMenuFont | kOptionItalicMenuFont | kOptionClearTypeMenuFont);
  });
  std::wstring chosen;
  EXPECT_TRUE(RunSheetSaving([&] {
    HWND sheet = nullptr;
    HWND page = OpenMenuPage(sheet);
    ASSERT_NE(page, nullptr);
    HWND dialog = OpenFontDialog(page);
    ASSERT_NE(dialog, nullptr);
    const auto faces = ComboEntries(dialog, IDC_FONT_FACE);
    // Looks for a face other than the stored one: choosing the same again would not show whether
    // the dialog's choice was saved.
    const auto other = std::find_if(faces.begin(), faces.end(), [&](const std::wstring& f) { return f != face; });
    ASSERT_NE(other, faces.end());
    chosen = *other;
    ChooseComboEntry(dialog, IDC_FONT_FACE, static_cast<int>(other - faces.begin()));
    SetText(dialog, IDC_FONT_SIZE, L"12");
    SetChecked(dialog, IDC_FONT_BOLD, true);
    SetChecked(dialog, IDC_FONT_CLEARTYPE, true);
    // The choice passes through two steps: the dialog's OK puts it into the loaded settings, and
    // the sheet's OK has them written to the file.
    dialogs_test::TapSoftKey(dialog, IDOK);
    EXPECT_TRUE(dialogs_test::WaitForDialogGone(kFont));
    ConfirmSheet(sheet);
  }));
  const auto saved = ReadSettingsFile();
  EXPECT_EQ(saved->barOptions->MenuFont, chosen);
  EXPECT_EQ(saved->barOptions->MenuFontSize, 12);
  EXPECT_NE(saved->barOptions->Options & kOptionBoldMenuFont, 0u);
  EXPECT_EQ(saved->barOptions->Options & kOptionItalicMenuFont, 0u);
  EXPECT_NE(saved->barOptions->Options & kOptionClearTypeMenuFont, 0u);
}

TEST_F(MenuPage, FontOkThenSheetCancelSavesNothing) {
  const std::string before = FileBytes(testing_device::kOrloSettingsFile);
  EXPECT_FALSE(RunSheetSaving([] {
    HWND sheet = nullptr;
    HWND page = OpenMenuPage(sheet);
    ASSERT_NE(page, nullptr);
    HWND dialog = OpenFontDialog(page);
    ASSERT_NE(dialog, nullptr);
    SetText(dialog, IDC_FONT_SIZE, L"30");
    dialogs_test::TapSoftKey(dialog, IDOK);
    EXPECT_TRUE(dialogs_test::WaitForDialogGone(kFont));
    // The size of 30 was confirmed in the dialog, yet the sheet has the last word: without its OK
    // the settings are not written and the file must stay the same to the byte.
    CancelSheet(sheet);
  }));
  EXPECT_EQ(FileBytes(testing_device::kOrloSettingsFile), before);
}

TEST_F(MenuPage, FontCancelChangesNothing) {
  SaveSettings([](common::Settings& s) {
    s.barOptions->MenuFont = L"Tahoma";
    s.barOptions->MenuFontSize = 9;
  });
  EXPECT_TRUE(RunSheetSaving([] {
    HWND sheet = nullptr;
    HWND page = OpenMenuPage(sheet);
    ASSERT_NE(page, nullptr);
    HWND dialog = OpenFontDialog(page);
    ASSERT_NE(dialog, nullptr);
    ChooseComboEntry(dialog, IDC_FONT_FACE, 0);
    SetText(dialog, IDC_FONT_SIZE, L"30");
    SetChecked(dialog, IDC_FONT_BOLD, !IsChecked(dialog, IDC_FONT_BOLD));
    dialogs_test::TapSoftKey(dialog, IDCANCEL);
    EXPECT_TRUE(dialogs_test::WaitForDialogGone(kFont));
    // The sheet is confirmed on purpose. The file is written, so a value that slipped through the
    // dialog's Cancel would be found in it.
    ConfirmSheet(sheet);
  }));
  const auto saved = ReadSettingsFile();
  const common::Settings& loaded = common::GetSettings();
  EXPECT_EQ(saved->barOptions->MenuFont, L"Tahoma");
  EXPECT_EQ(saved->barOptions->MenuFontSize, 9);
  EXPECT_EQ(saved->barOptions->Options, loaded.barOptions->Options);
}

TEST_F(MenuPage, AnEmptyFaceBecomesTheSystemFontEvenOnCancel) {
  SaveSettings([](common::Settings& s) {
    // An empty name makes the dialog fall back on the system font. The size of 10 is stored too,
    // so the test shows that the fallback replaces it along with the face.
    s.barOptions->MenuFont.clear();
    s.barOptions->MenuFontSize = 10;
  });
  const LOGFONTW system = SystemFont();
  // With an empty system face the comparison below would hold even if the dialog had left the
  // setting empty.
  ASSERT_NE(system.lfFaceName[0], L'\0');
  EXPECT_TRUE(RunSheetSaving([] {
    HWND sheet = nullptr;
    HWND page = OpenMenuPage(sheet);
    ASSERT_NE(page, nullptr);
    HWND dialog = OpenFontDialog(page);
    ASSERT_NE(dialog, nullptr);
    // Nothing is chosen and the dialog is cancelled, so what the file holds afterwards comes from
    // the fallback itself and not from a choice.
    dialogs_test::TapSoftKey(dialog, IDCANCEL);
    EXPECT_TRUE(dialogs_test::WaitForDialogGone(kFont));
    ConfirmSheet(sheet);
  }));
  const auto saved = ReadSettingsFile();
  EXPECT_EQ(saved->barOptions->MenuFont, system.lfFaceName);
  // Windows gives a font's height as negative when it means the characters and not the whole cell.
  // The size is that height without its sign, taken over as it is and not turned into points.
  EXPECT_EQ(saved->barOptions->MenuFontSize, std::abs(system.lfHeight));
  EXPECT_GT(saved->barOptions->MenuFontSize, 0);
}

// The face of the font the bar makes for its menus from the stored name
// and size: the name's own face or the system's stand-in for it.
std::wstring FaceTheBarGets(const std::wstring& name, int points) {
  LOGFONTW asked{};
  // Copies at most 31 characters and the closing zero, which is all the structure has room for.
  lstrcpynW(asked.lfFaceName, name.c_str(), LF_FACESIZE);
  // Points to pixels, rounded to the nearest: 11 points at 96 dots per inch are 14.67 and become
  // 15. The height is positive, so it means the cell, as in the preview.
  asked.lfHeight = static_cast<LONG>(points * ScreenDpiY() / 72.0 + 0.5);
  HFONT font = CreateFontIndirectW(&asked);
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  wchar_t face[LF_FACESIZE] = {};
  // The system settles on a real font once the handle is selected into a context. The name read
  // here is therefore that of the font in use, which may differ from the one asked for.
  GetTextFaceW(screen, LF_FACESIZE, face);
  // The old font goes back first: a font must not be deleted while a context still holds it, and
  // the borrowed context should be returned as it came.
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  return face;
}

// One run of the Font dialog with a stored name that is not in the list as written; the text names
// the case in failure messages.
struct StoredFaceCase {
  const char* what;
  std::wstring stored;
  bool pickShownFace;  // the shown entry chosen again from the list
};

TEST_F(MenuPage, AStoredFaceNotInstalledShowsTheFaceTheBarGetsAndOkKeepsItUnlessAFaceIsPicked) {
  std::wstring shouted = AnInstalledFace();
  ASSERT_FALSE(shouted.empty());
  // Font names are matched without regard to case, so the capitals still lead to the installed
  // font, while the stored text differs from the entry in the list.
  for (wchar_t& c : shouted) c = static_cast<wchar_t>(towupper(c));
  const StoredFaceCase cases[] = {
      {"a face that is not installed", L"No Such Face", false},
      {"an installed face in other case", shouted, false},
      {"the stand-in picked", L"No Such Face", true},
  };
  // Each case saves its own settings and opens the sheet anew, so nothing is carried over from the
  // one before.
  for (const StoredFaceCase& c : cases) {
    SaveSettings([&](common::Settings& s) {
      s.barOptions->MenuFont = c.stored;
      s.barOptions->MenuFontSize = 11;
    });
    const std::wstring standIn = FaceTheBarGets(c.stored, 11);
    ASSERT_FALSE(standIn.empty()) << c.what;
    // If the two names were equal, the last check could not tell a kept name from one replaced by
    // the shown face.
    ASSERT_NE(standIn, c.stored) << c.what << ": the name must not be an installed face as written";
    std::wstring shown, previewFace;
    EXPECT_TRUE(RunSheetSaving([&] {
      HWND sheet = nullptr;
      HWND page = OpenMenuPage(sheet);
      ASSERT_NE(page, nullptr);
      HWND dialog = OpenFontDialog(page);
      ASSERT_NE(dialog, nullptr);
      const auto faces = ComboEntries(dialog, IDC_FONT_FACE);
      const int selected = ComboSelection(dialog, IDC_FONT_FACE);
      if (selected >= 0) shown = faces.at(static_cast<size_t>(selected));
      previewFace = PreviewFont(dialog).lfFaceName;
      // Picks the entry that is already selected. The selection does not move, yet it has to count
      // as a choice: this is all that sets the third case apart from the first.
      if (c.pickShownFace) ChooseComboEntry(dialog, IDC_FONT_FACE, selected);
      // The size is changed in all the cases, so OK is seen to save it even where the stored name
      // must stay.
      SetText(dialog, IDC_FONT_SIZE, L"14");
      dialogs_test::TapSoftKey(dialog, IDOK);
      EXPECT_TRUE(dialogs_test::WaitForDialogGone(kFont));
      ConfirmSheet(sheet);
    }));
    EXPECT_EQ(shown, standIn) << c.what;
    EXPECT_EQ(previewFace, standIn) << c.what;
    const auto saved = ReadSettingsFile();
    // A name the device lacks is kept, although another face is shown, until the user picks a
    // face; then the shown one is stored in its place.
    EXPECT_EQ(saved->barOptions->MenuFont, c.pickShownFace ? standIn : c.stored) << c.what;
    EXPECT_EQ(saved->barOptions->MenuFontSize, 14) << c.what;
  }
}

TEST_F(MenuPage, FitsTheScreenInEnglishAndGerman) {
  for (const wchar_t* language : {L"english.lang.txt", L"german.lang.txt"}) {
    App().LoadLanguage(language);
    const std::string suffix = language[0] == L'e' ? "en" : "de";
    // The dialog is found by its title, so the title has to change along with the language.
    const wchar_t* fontTitle = language[0] == L'e' ? kFont : L"Schrift";
    EXPECT_FALSE(RunSheet([&] {
      HWND sheet = nullptr;
      HWND page = OpenMenuPage(sheet);
      ASSERT_NE(page, nullptr);
      auto faults = LayoutFaults(page, ShownPageArea(page));
      EXPECT_TRUE(faults.empty()) << "menu page " << suffix << ":\n" << Describe(faults);
      EXPECT_TRUE(Screenshot("config-menu-" + suffix, sheet));
      HWND dialog = OpenFontDialog(page, fontTitle);
      ASSERT_NE(dialog, nullptr);
      // The dialog fills the screen down to its soft keys, so it is measured against another area
      // than the page in the sheet.
      faults = LayoutFaults(dialog, ShownDialogArea(dialog));
      EXPECT_TRUE(faults.empty()) << "font dialog " << suffix << ":\n" << Describe(faults);
      EXPECT_TRUE(Screenshot("config-font-" + suffix, dialog));
      dialogs_test::TapSoftKey(dialog, IDCANCEL);
      // The dialog has to be gone before the sheet under it is cancelled.
      EXPECT_TRUE(dialogs_test::WaitForDialogGone(fontTitle));
      CancelSheet(sheet);
    }));
  }
}

}  // namespace
