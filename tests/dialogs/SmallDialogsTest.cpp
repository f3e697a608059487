// The small dialogs on a booted device, driven by stylus taps from a script
// thread: the file browser's rows (the way up, folders, files, hidden ones
// left out), navigation by taps, folder mode, OK and Cancel; the name
// prompt's texts, pre-fill and length cut; the skin image chooser's rows by
// image height. Screenshots in English and German.
#include <gtest/gtest.h>

#include <objbase.h>
#include <shellapi.h>

#include <chrono>
#include <string>

#include "DialogTesting.h"
#include "appearance/Fixtures.h"
#include "common/dialogs/DialogIds.h"
#include "common/dialogs/FileBrowserDialog.h"
#include "common/dialogs/SmallDialogs.h"
#include "common/lang/LangTable.h"
#include "common/settings/ProgramFolder.h"
#include "platform/SystemWindows.h"
#include "startmenu/StartMenuTesting.h"
#include "support/DeviceHarness.h"

namespace {

using namespace dialogs_test;
using startmenu_testing::ScratchFolder;
using testing_device::BootedDevice;
using testing_device::SaveScreenshot;

// The tests wait for these titles under the German table too, and the skin image chooser is found
// by the same title as the file browser.
constexpr wchar_t kBrowse[] = L"Browse";
constexpr wchar_t kEdit[] = L"Edit";
// Ends in a backslash, because paths are made by appending to it directly.
constexpr wchar_t kDeviceProgramFolder[] = L"C:\\Program Files\\ZovoDad\\";

// The shell's name of a file, as the browser shows it.
std::wstring Shown(const std::wstring& path) { return common::ShellDisplayName(path); }

// The device is booted once for a suite and shared by its tests, while the scratch folder is new
// for each test. The derived fixtures inherit the suite setup, so each of their suites boots a
// device again after the previous one was deleted.
class SmallDialogs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    device = new BootedDevice();
  }
  static void TearDownTestSuite() {
    delete device;
    device = nullptr;
  }

  // The entries are made in another order than the one expected in the list, with one hidden file
  // and one hidden folder that must not appear there.
  void SetUp() override {
    ASSERT_TRUE(device->ok());
    UseLanguage(L"english.lang.txt");
    folder.Make(L"beta\\");
    folder.Make(L"Alpha\\inner.txt", "x");
    folder.Make(L"zeta.txt", "z");
    folder.Make(L"Apple.txt", "a");
    SetFileAttributesW(folder.Make(L"secret.txt", "s").c_str(), FILE_ATTRIBUTE_HIDDEN);
    folder.Make(L"Hidden folder\\");
    ASSERT_TRUE(SetFileAttributesW(In(L"Hidden folder").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY));
  }

  // The program folder is set each time, because the skin image tests point it at a scratch
  // folder. Assigning a new table first keeps texts of the previous language from surviving where
  // the new file lacks them.
  static void UseLanguage(const wchar_t* file) {
    common::SetProgramFolder(kDeviceProgramFolder);
    common::GetLangTable() = common::LangTable();
    common::GetLangTable().instance = GetModuleHandleW(nullptr);
    common::GetLangTable().LoadLanguage(file);
  }

  std::wstring In(const std::wstring& name) const { return folder.path() + L"\\" + name; }

 public:
  // Public so that the free function Screenshot can reach the device, which is otherwise
  // protected.
  static BootedDevice& Device() { return *device; }

 protected:

  static BootedDevice* device;
  ScratchFolder folder{L"orlo-browse"};
};
BootedDevice* SmallDialogs::device = nullptr;

std::wstring Listed(HWND list) { return Join(Rows(list)); }

// Once the taskbar shows the dialog's title.
bool Screenshot(const std::string& name, const wchar_t* title) {
  // A missing title is recorded as a failure, but the screenshot is still taken and shows what was
  // there instead.
  const bool shown =
      testing_device::WaitUntil([&] { return SmallDialogs::Device().ShownTitle() == title; }, std::chrono::seconds(5));
  EXPECT_TRUE(shown) << "the taskbar shows " << testing::PrintToString(SmallDialogs::Device().ShownTitle())
                     << ", foreground " << testing::PrintToString(testing_device::WindowText(GetForegroundWindow()));
  return SaveScreenshot(name);
}

// The dialog runs on the test's thread while the script taps. The rows are 0 for the way up, 1
// Alpha, 2 beta, 3 Apple and 4 zeta; the script enters Alpha, comes back, and picks zeta.
TEST_F(SmallDialogs, TheFileBrowserListsUpFoldersAndFilesAndNavigatesByTaps) {
  std::wstring start = folder.path(), result = L"untouched";
  DialogScript script([&] {
    HWND dialog = WaitForDialog(kBrowse);
    ASSERT_NE(dialog, nullptr);
    HWND list = ListOf(dialog);
    HWND path = GetDlgItem(dialog, IDC_BROWSE_PATH);
    EXPECT_EQ(TextOf(path), folder.path());
    EXPECT_EQ(Listed(list), L".., Alpha, beta, " + Shown(In(L"Apple.txt")) + L", " + Shown(In(L"zeta.txt")))
        << "the way up, the folders, the files; hidden ones left out";
    EXPECT_TRUE(LiesInside(list, dialog));
    EXPECT_TRUE(LiesInside(path, dialog));
    EXPECT_EQ(SoftKeyText(dialog, IDOK), L"OK");
    EXPECT_EQ(SoftKeyText(dialog, IDCANCEL), L"Cancel");
    EXPECT_TRUE(Screenshot("browse-files", kBrowse));

    // TapRow waits only for a selection, so the path field is what tells that the browser has
    // changed folder. The rows are read after that.
    TapRow(list, RowOf(list, L"Alpha"));
    EXPECT_TRUE(WaitForText(path, In(L"Alpha")));
    EXPECT_EQ(Listed(list), L".., " + Shown(In(L"Alpha\\inner.txt")));
    TapRow(list, 0);
    EXPECT_TRUE(WaitForText(path, folder.path())) << "the way up";
    EXPECT_EQ(RowOf(list, L"Alpha"), 1);

    // Looked up again, because the list was filled anew on the way back.
    const int zeta = RowOf(list, Shown(In(L"zeta.txt")));
    TapRow(list, zeta);
    EXPECT_EQ(SelectedRow(list), zeta) << "a tap on a file selects it";
    EXPECT_EQ(TextOf(path), folder.path());
    TapSoftKey(dialog, IDOK);
  });
  // Blocks in the dialog's modal loop until the script's OK is handled. The checks below therefore
  // see the final values.
  EXPECT_TRUE(common::BrowseForFile(nullptr, start, result));
  EXPECT_EQ(result, In(L"zeta.txt"));
  EXPECT_EQ(start, folder.path());
}

TEST_F(SmallDialogs, OkInFileModeWithoutAFileDoesNothingAndCancelPicksNothing) {
  std::wstring start = folder.path(), result = L"untouched";
  DialogScript script([&] {
    HWND dialog = WaitForDialog(kBrowse);
    ASSERT_NE(dialog, nullptr);
    // The taps are posted and handled in order. If this OK closed the dialog, the rest of the
    // script would find no list and the call would not end by Cancel.
    TapSoftKey(dialog, IDOK);  // nothing selected
    HWND list = ListOf(dialog);
    TapRow(list, RowOf(list, L"beta"));
    EXPECT_TRUE(WaitForText(GetDlgItem(dialog, IDC_BROWSE_PATH), In(L"beta")));
    TapSoftKey(dialog, IDOK);  // an empty folder: still nothing selected
    TapSoftKey(dialog, IDCANCEL);
  });
  EXPECT_FALSE(common::BrowseForFile(nullptr, start, result)) << "OK without a file was ignored, Cancel ended it";
  // The script had moved into beta, so an unchanged start shows that Cancel does not hand back the
  // folder last shown.
  EXPECT_EQ(start, folder.path());
  EXPECT_EQ(result, L"untouched");
}

// The path is both the folder to start in and the result. OK needs no selected row here: after the
// tap on beta its list has no folder to choose, and beta itself is returned.
TEST_F(SmallDialogs, FolderModeListsOnlyFoldersAndPicksTheShownFolder) {
  UseLanguage(L"german.lang.txt");
  std::wstring path = folder.path();
  DialogScript script([&] {
    HWND dialog = WaitForDialog(kBrowse);
    ASSERT_NE(dialog, nullptr);
    HWND list = ListOf(dialog);
    EXPECT_EQ(Listed(list), L".., Alpha, beta");
    EXPECT_EQ(SoftKeyText(dialog, IDCANCEL), L"Abbrechen");
    EXPECT_TRUE(Screenshot("browse-folders-german", kBrowse));
    TapRow(list, RowOf(list, L"Alpha"));
    EXPECT_TRUE(WaitForText(GetDlgItem(dialog, IDC_BROWSE_PATH), In(L"Alpha")));
    // Alpha does hold inner.txt, so the single row shows that files are left out and not that the
    // folder is empty.
    EXPECT_EQ(Listed(list), L"..") << "no files in folder mode";
    TapRow(list, 0);  // the way up, selected
    EXPECT_TRUE(WaitForText(GetDlgItem(dialog, IDC_BROWSE_PATH), folder.path()));
    TapRow(list, RowOf(list, L"beta"));
    EXPECT_TRUE(WaitForText(GetDlgItem(dialog, IDC_BROWSE_PATH), In(L"beta")));
    TapSoftKey(dialog, IDOK);
  });
  EXPECT_TRUE(common::BrowseForFolder(nullptr, path));
  EXPECT_EQ(path, In(L"beta"));
}

// An empty path stands for the root, both when the dialog starts and when it returns. The script
// goes one folder down and up again, so the root is also reached by a tap.
TEST_F(SmallDialogs, AtTheRootOfTheFileSystemThereIsNoWayUp) {
  std::wstring path;
  std::wstring rootRows, belowRoot;
  DialogScript script([&] {
    HWND dialog = WaitForDialog(kBrowse);
    ASSERT_NE(dialog, nullptr);
    HWND list = ListOf(dialog);
    HWND edit = GetDlgItem(dialog, IDC_BROWSE_PATH);
    rootRows = Listed(list);
    EXPECT_EQ(TextOf(edit), L"");
    // The tap below needs a row, and which folders the root holds is up to the device.
    ASSERT_GT(Rows(list).size(), 0u);
    TapRow(list, 0);
    // The name of the first folder is not known beforehand, so the wait is for any text at all in
    // the field.
    EXPECT_TRUE(testing_device::WaitUntil([&] { return !TextOf(edit).empty(); }));
    belowRoot = TextOf(edit);
    EXPECT_EQ(Rows(list).front(), L"..");
    TapRow(list, 0);
    EXPECT_TRUE(WaitForText(edit, L""));
    TapSoftKey(dialog, IDOK);
  });
  EXPECT_TRUE(common::BrowseForFolder(nullptr, path));
  // With a start position of 0, rfind looks for the text at the very beginning only. npos here
  // means that the rows do not begin with "..", and 0 in the next check means that the path does
  // begin with a backslash.
  EXPECT_EQ(rootRows.rfind(L"..", 0), std::wstring::npos) << testing::PrintToString(rootRows);
  EXPECT_EQ(belowRoot.rfind(L"\\", 0), 0u) << "a folder of the root: " << testing::PrintToString(belowRoot);
  EXPECT_EQ(path, L"") << "OK in folder mode picks the root shown";
}

// The name becomes part of the test's name and of the screenshot's, so it has to keep to letters,
// digits and underscores as GoogleTest demands.
struct NameCase {
  const char* name;
  const wchar_t* language;
  const wchar_t* label;
  const wchar_t* cancel;
};

class NamePrompt : public SmallDialogs, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NamePrompt, ShowsItsTextsAndTheNameAndGivesBackTheField) {
  // Replaces the English table that SetUp loaded.
  UseLanguage(GetParam().language);
  std::wstring text = L"Notes";
  DialogScript script([&] {
    HWND dialog = WaitForDialog(kEdit);
    ASSERT_NE(dialog, nullptr);
    HWND field = GetDlgItem(dialog, IDC_NAME_FIELD);
    EXPECT_EQ(TextOf(field), L"Notes");
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_NAME_LABEL)), GetParam().label);
    EXPECT_EQ(SoftKeyText(dialog, IDCANCEL), GetParam().cancel);
    EXPECT_TRUE(LiesInside(field, dialog));
    EXPECT_TRUE(LiesInside(GetDlgItem(dialog, IDC_NAME_LABEL), dialog));
    EXPECT_TRUE(Screenshot(std::string("name-prompt-") + GetParam().name, kEdit));
    // Setting the text is a sent message and is finished when the call returns, so the OK posted
    // next finds the new name in the field.
    SetWindowTextW(field, L"Notes renamed");
    TapSoftKey(dialog, IDOK);
  });
  EXPECT_TRUE(common::AskName(nullptr, text));
  EXPECT_EQ(text, L"Notes renamed");
}

// The label reads the same in both languages; the text of the cancel key is what shows that the
// right table was used.
INSTANTIATE_TEST_SUITE_P(Languages, NamePrompt,
                         ::testing::Values(NameCase{"english", L"english.lang.txt", L"Name", L"Cancel"},
                                           NameCase{"german", L"german.lang.txt", L"Name", L"Abbrechen"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallDialogs, TheNamePromptGivesBackAtMost200CharactersAndCancelKeepsTheText) {
  // With 250 characters the field must show all of them, and the result must lose the last 50. The
  // cut thus happens when the text is given back, not when it is filled in.
  std::wstring text(250, L'n');
  {
    // The inner block joins this script before the second one starts, because the end of a script
    // closes any dialog of the process that is still open.
    DialogScript first([&] {
      HWND dialog = WaitForDialog(kEdit);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_NAME_FIELD)).size(), 250u) << "pre-filled in full";
      TapSoftKey(dialog, IDOK);
    });
    EXPECT_TRUE(common::AskName(nullptr, text));
  }
  EXPECT_EQ(text, std::wstring(200, L'n'));

  std::wstring kept = L"Kept";
  {
    DialogScript second([&] {
      HWND dialog = WaitForDialog(kEdit);
      ASSERT_NE(dialog, nullptr);
      SetWindowTextW(GetDlgItem(dialog, IDC_NAME_FIELD), L"Changed");
      TapSoftKey(dialog, IDCANCEL);
    });
    // The field was changed before Cancel, so the unchanged text shows that its content is
    // dropped.
    EXPECT_FALSE(common::AskName(nullptr, kept));
  }
  EXPECT_EQ(kept, L"Kept");
}

// The skin image chooser over a program folder of the test's own.
class SkinImageChooser : public SmallDialogs {
 protected:
  // The base setup has to run first: it points the program folder at the device's in order to load
  // the language, and the last line here then moves it to the scratch folder. In the other order
  // the chooser would list the device's skins.
  void SetUp() override {
    SmallDialogs::SetUp();
    using appearance_test::Solid;
    using appearance_test::WritePng;
    const std::wstring skins = program.path() + L"\\skins\\";
    // CreateDirectoryW makes one level at a time, so each parent comes before its child.
    CreateDirectoryW(skins.c_str(), nullptr);
    CreateDirectoryW((skins + L"sub").c_str(), nullptr);
    CreateDirectoryW((skins + L"sub\\deep").c_str(), nullptr);
    // The heights 12, 13, 18, 24 and 25 lie on and around the limits the tests use, spread over
    // three folder levels. The widths differ from most of the heights, so mixing up the two would
    // change the list.
    ASSERT_TRUE(WritePng(skins + L"at12.png", 30, 12, Solid(30, 12, 0xFFFF0000)));   // not above 12
    ASSERT_TRUE(WritePng(skins + L"at13.png", 13, 13, Solid(13, 13, 0xFF00FF00)));   // just above
    ASSERT_TRUE(WritePng(skins + L"tall.png", 20, 25, Solid(20, 25, 0xFF0000FF)));   // above 24
    ASSERT_TRUE(WritePng(skins + L"sub\\at24.png", 48, 24, Solid(48, 24, 0xFF808000)));
    ASSERT_TRUE(WritePng(skins + L"sub\\deep\\mid.png", 16, 18, Solid(16, 18, 0xFF008080)));
    // A file that is no image must be left out of the rows.
    ASSERT_TRUE(appearance_test::WriteBytes(skins + L"notes.txt", "not an image"));
    common::SetProgramFolder(program.path() + L"\\");
  }
  // Declared before the scratch folder, so COM is started before the setup writes the images and
  // ends after that folder has gone.
  appearance_test::ComScope com;
  ScratchFolder program{L"orlo-skins"};
};

TEST_F(SkinImageChooser, ListsTheImagesOfTheHeightRangeInEveryFolderAndGivesTheChosenOne) {
  std::wstring chosen = L"untouched";
  DialogScript script([&] {
    HWND dialog = WaitForDialog(kBrowse);
    ASSERT_NE(dialog, nullptr);
    HWND list = ListOf(dialog);
    // For the range 12 to 24 the lower limit is excluded and the upper one included: 12 is out,
    // 13, 18 and 24 are in, 25 is out. The rows are paths relative to the skins folder.
    EXPECT_EQ(Listed(list), L"at13.png, sub\\at24.png, sub\\deep\\mid.png");
    EXPECT_TRUE(LiesInside(list, dialog));
    EXPECT_TRUE(Screenshot("skin-image-chooser", kBrowse));
    TapRow(list, RowOf(list, L"sub\\at24.png"));
    EXPECT_EQ(SelectedRow(list), 1);
    TapSoftKey(dialog, IDOK);
  });
  EXPECT_TRUE(common::ChooseSkinImage(nullptr, {12, 24}, chosen));
  EXPECT_EQ(chosen, L"sub\\at24.png");
}

// One image fits the range, since 24 is not above 24 but 25 is, and no row is tapped. The row
// being alone must not make OK choose it. Should OK leave the dialog open, the script's cleanup
// cancels it, so the call returns in both rounds.
TEST_F(SkinImageChooser, OkWithoutARowAndCancelChooseNothing) {
  for (UINT key : {IDOK, IDCANCEL}) {
    std::wstring chosen = L"untouched";
    {
      DialogScript script([&] {
        HWND dialog = WaitForDialog(kBrowse);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Listed(ListOf(dialog)), L"tall.png") << "the range 24 to 30";
        TapSoftKey(dialog, key);
      });
      EXPECT_FALSE(common::ChooseSkinImage(nullptr, {24, 30}, chosen));
    }
    EXPECT_EQ(chosen, L"untouched");
  }
}

// The height in a PNG file's header.
int PngHeight(const std::wstring& path) {
  // A PNG starts with 8 signature bytes, with "PNG" at offset 1. The first chunk follows with 4
  // bytes of length, 4 of type and 4 of width, which puts the height at offsets 20 to 23. Files
  // that are too short or of another kind give -1.
  const std::string bytes = appearance_test::ReadBytes(path);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return -1;
  int height = 0;
  // The most significant byte comes first: 00 00 00 1A gives 26. The cast keeps bytes from 0x80 up
  // from being extended with their sign.
  for (int i = 20; i < 24; ++i) height = (height << 8) | static_cast<unsigned char>(bytes[i]);
  return height;
}

// Checks the chooser against real image files: the script only collects the rows and cancels, and
// the heights are then read from the files without the chooser's help.
TEST_F(SmallDialogs, TheSkinImageChooserOverTheDevicesSkinsWithTheTaskbarRange) {
  appearance_test::ComScope com;
  const common::ImageHeightRange range = common::TaskbarImageHeightRange();
  std::vector<std::wstring> rows;
  DialogScript script([&] {
    HWND dialog = WaitForDialog(kBrowse);
    ASSERT_NE(dialog, nullptr);
    rows = Rows(ListOf(dialog));
    EXPECT_TRUE(Screenshot("skin-image-chooser-device", kBrowse));
    TapSoftKey(dialog, IDCANCEL);
  });
  std::wstring chosen;
  EXPECT_FALSE(common::ChooseSkinImage(nullptr, range, chosen));
  ASSERT_FALSE(rows.empty()) << "the skins hold images of the taskbar's height";
  for (const std::wstring& row : rows) {
    // A row may contain a sub-folder, so it is appended to the skins folder as it stands. An
    // unreadable file gives -1 and fails the lower limit.
    const int height = PngHeight(std::wstring(kDeviceProgramFolder) + L"skins\\" + row);
    EXPECT_GT(height, range.above) << testing::PrintToString(row);
    EXPECT_LE(height, range.atMost) << testing::PrintToString(row);
  }
}

TEST_F(SkinImageChooser, TheTaskbarRangeIsAboveHalfTheTaskbarUpToAllOfIt) {
  const int height = platform::SystemTaskbarClientHeight();
  ASSERT_GT(height, 0);
  const common::ImageHeightRange range = common::TaskbarImageHeightRange();
  // For a taskbar of 26 pixels the range is above 13 and at most 26, so an image of 13 is refused
  // and one of 14 is listed. An odd height is halved downwards.
  EXPECT_EQ(range.above, height / 2);
  EXPECT_EQ(range.atMost, height);
}

}  // namespace
