// orlocfg's bar button editors on a booted device, driven from a script
// thread: "Taskbar buttons" (the two groups in a tree, Up and Down across
// them, Add, Options, Delete, OK and Cancel) and "Button" (its fields, the
// parameter fields of a shortcut, the refused comma, the image chooser and
// the file browser). Screenshots in English and German.
#include <gtest/gtest.h>

#include "ConfigTesting.h"
#include "FormChecks.h"
#include "TreeTesting.h"
#include "common/dialogs/DialogIds.h"
#include "common/dialogs/FileBrowserDialog.h"
#include "config/buttons/ButtonDialogs.h"
#include "config/buttons/ButtonsIds.h"
#include "platform/Handles.h"
#include "platform/SpecialFolders.h"

namespace {

using namespace config_test;
using dialogs_test::DialogScript;
using dialogs_test::PressButton;
using dialogs_test::TapSoftKey;
using dialogs_test::WaitForDialog;
using dialogs_test::WaitForDialogGone;

// WaitForDialog finds a dialog by its window title, so these strings must match what the program
// shows. This one is the English title; BothDialogsFitTheScreen swaps in another for German.
constexpr wchar_t kListTitle[] = L"Taskbar buttons";
// The German run waits for this same title, so it serves both languages.
constexpr wchar_t kButtonTitle[] = L"Button";

// Tap and hold are action codes, which equal the row of the action in the dialog's lists: 0 is
// "None", 9 is "Shortcut". Both parameters stay unset. The image name is the starting value that
// the image test compares against after Cancel.
std::unique_ptr<common::BarButton> MakeButton(const std::wstring& name, bool right, int tap = 0, int hold = 0) {
  auto button = std::make_unique<common::BarButton>();
  button->name = name;
  button->rightGroup = right;
  button->tapAction = tap;
  button->holdAction = hold;
  button->imageName = L"home24x24.png";
  return button;
}

// The list owns its buttons through unique_ptr and so cannot be copied. It is filled in a loop
// because the elements of an initializer_list are const and could not be moved out of one.
config::ButtonList Buttons(std::initializer_list<std::pair<const wchar_t*, bool>> buttons) {
  config::ButtonList list;
  for (const auto& [name, right] : buttons) list.push_back(MakeButton(name, right));
  return list;
}

// "name(L|R)" of every button, in order.
std::wstring Describe(const config::ButtonList& list) {
  // Each entry ends with a space, the last one too, so expected strings must carry it: A on the
  // left and B on the right give "A(L) B(R) ".
  std::wstring text;
  for (const auto& button : list) text += button->name + (button->rightGroup ? L"(R) " : L"(L) ");
  return text;
}

HWND TreeOf(HWND dialog) { return GetDlgItem(dialog, IDC_BUTTONS_TREE); }

// Finds the item by its text, so the group nodes "Left" and "Right" can be selected like a button.
// The ASSERT returns from this helper only; the calling script goes on with its next step.
void Select(HWND dialog, const std::wstring& text) {
  HWND tree = TreeOf(dialog);
  HTREEITEM item = FindItem(tree, text);
  ASSERT_NE(item, nullptr) << testing::PrintToString(text);
  SelectItem(tree, item);
}

class ButtonDialogs : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    UseConfigDialogHost();
  }
};

// EditButtons blocks the test thread until the dialog closes, so the script has to be set up
// before the call and must end by closing the dialog. This pattern holds for the other tests here
// as well.
TEST_F(ButtonDialogs, TheTreeShowsBothGroupsAndItsCommandsFollowTheSelection) {
  config::ButtonList list = Buttons({{L"A", false}, {L"B", true}, {L"C", true}});
  DialogScript script([&] {
    HWND dialog = WaitForDialog(kListTitle);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Outline(TreeOf(dialog)), L"Left: A | Right: B, C");
    // With this style the tree goes on showing its selection while another control has the focus,
    // so the user can see which button a command will act on.
    EXPECT_TRUE(GetWindowLongW(TreeOf(dialog), GWL_STYLE) & TVS_SHOWSELALWAYS);
    const int commands[] = {IDC_BUTTONS_UP, IDC_BUTTONS_DOWN, IDC_BUTTONS_OPTIONS, IDC_BUTTONS_DELETE};
    for (int id : commands) EXPECT_FALSE(IsEnabled(dialog, id)) << id << " before a selection";
    EXPECT_TRUE(IsEnabled(dialog, IDC_BUTTONS_ADD));
    Select(dialog, L"B");
    for (int id : commands) EXPECT_TRUE(IsEnabled(dialog, id)) << id << " with a button selected";
    // "Right" is the node of the group itself. It is a selected item, yet not a button, so the
    // four commands must go back to disabled.
    Select(dialog, L"Right");
    for (int id : commands) EXPECT_FALSE(IsEnabled(dialog, id)) << id << " with a group selected";
    EXPECT_EQ(TextOf(dialog, IDC_BUTTONS_UP), L"Up");
    EXPECT_EQ(TextOf(dialog, IDC_BUTTONS_DELETE), L"Delete");
    EXPECT_EQ(dialogs_test::SoftKeyText(dialog, IDCANCEL), L"Cancel");
    TapSoftKey(dialog, IDCANCEL);
  });
  EXPECT_FALSE(config::EditButtons(App(), nullptr, list));
  EXPECT_EQ(Describe(list), L"A(L) B(R) C(R) ");
}

// Up and Down within a group and across it; at the ends nothing moves.
TEST_F(ButtonDialogs, MovingTheOnlyLeftButtonDownPutsItFirstOnTheRight) {
  config::ButtonList list = Buttons({{L"A", false}, {L"B", true}});
  std::vector<std::wstring> outlines;
  DialogScript script([&] {
    HWND dialog = WaitForDialog(kListTitle);
    ASSERT_NE(dialog, nullptr);
    HWND tree = TreeOf(dialog);
    Select(dialog, L"A");
    // A is already first on the left, so this Up is expected to change nothing; the outline is
    // recorded to prove it.
    Command(dialog, IDC_BUTTONS_UP);
    outlines.push_back(Outline(tree));
    Command(dialog, IDC_BUTTONS_DOWN);
    outlines.push_back(Outline(tree));
    // The steps below rely on this: they send further commands without selecting A again.
    EXPECT_EQ(ItemText(tree, SelectedItem(tree)), L"A") << "the moved button stays selected";
    Command(dialog, IDC_BUTTONS_DOWN);
    outlines.push_back(Outline(tree));
    Command(dialog, IDC_BUTTONS_DOWN);
    outlines.push_back(Outline(tree));
    // From "Right: B, A" the first Up gives "Right: A, B" and the second takes A over to the left
    // group. Only the result of the second is recorded.
    Command(dialog, IDC_BUTTONS_UP);
    Command(dialog, IDC_BUTTONS_UP);
    outlines.push_back(Outline(tree));
    // Two more Downs from "Left: A | Right: B" give "Right: A, B" and then "Right: B, A". The
    // final order thus differs from the one the list started with, which shows that OK really
    // wrote the tree back.
    Command(dialog, IDC_BUTTONS_DOWN);
    Command(dialog, IDC_BUTTONS_DOWN);
    TapSoftKey(dialog, IDOK);
  });
  EXPECT_TRUE(config::EditButtons(App(), nullptr, list));
  EXPECT_EQ(outlines, (std::vector<std::wstring>{
                          L"Left: A | Right: B",   // the first of the left group stays
                          L"Left: | Right: A, B",  // the only left button goes first on the right
                          L"Left: | Right: B, A",  //
                          L"Left: | Right: B, A",  // the last of the right group stays
                          L"Left: A | Right: B",   // the first on the right goes last on the left
                      }));
  EXPECT_EQ(Describe(list), L"B(R) A(R) ") << "OK: the tree's order and groups";
}

TEST_F(ButtonDialogs, CancelKeepsTheListWhateverWasDoneInTheTree) {
  config::ButtonList list = Buttons({{L"A", false}, {L"B", false}, {L"C", true}});
  std::wstring question, afterNo, afterYes;
  DialogScript script([&] {
    HWND dialog = WaitForDialog(kListTitle);
    ASSERT_NE(dialog, nullptr);
    Select(dialog, L"A");
    PressButton(dialog, IDC_BUTTONS_DELETE);
    HWND box = WaitForDialog(L"A");
    ASSERT_NE(box, nullptr) << "the question is titled with the button's name";
    question = MessageText(box);
    PressButton(box, IDNO);
    ASSERT_TRUE(WaitForDialogGone(L"A"));
    afterNo = Outline(TreeOf(dialog));
    // Delete is pressed again without a new selection, so answering No must also have left A
    // selected.
    PressButton(dialog, IDC_BUTTONS_DELETE);
    box = WaitForDialog(L"A");
    ASSERT_NE(box, nullptr);
    PressButton(box, IDYES);
    ASSERT_TRUE(WaitForDialogGone(L"A"));
    afterYes = Outline(TreeOf(dialog));
    // C is the only button on the right, so Up carries it over to the left group. Cancel then has
    // both a deletion and a change of group to discard.
    Select(dialog, L"C");
    Command(dialog, IDC_BUTTONS_UP);
    TapSoftKey(dialog, IDCANCEL);
  });
  EXPECT_FALSE(config::EditButtons(App(), nullptr, list));
  EXPECT_EQ(question, L"Delete");
  EXPECT_EQ(afterNo, L"Left: A, B | Right: C");
  EXPECT_EQ(afterYes, L"Left: B | Right: C");
  EXPECT_EQ(Describe(list), L"A(L) B(L) C(R) ");
}

TEST_F(ButtonDialogs, AddPutsANewButtonLastInTheSelectedGroupAndOptionsMovesOneThatChangedGroup) {
  config::ButtonList list = Buttons({{L"A", false}, {L"B", true}});
  std::wstring offeredName, afterAdd, afterCancelledAdd, afterOptions, afterRename;
  DialogScript script([&] {
    HWND dialog = WaitForDialog(kListTitle);
    ASSERT_NE(dialog, nullptr);
    HWND tree = TreeOf(dialog);
    // The selection decides the group a new button is offered in. With B selected, the align list
    // must open on entry 1, "Right".
    Select(dialog, L"B");
    PressButton(dialog, IDC_BUTTONS_ADD);
    HWND button = WaitForDialog(kButtonTitle);
    ASSERT_NE(button, nullptr);
    offeredName = TextOf(button, IDC_BUTTON_NAME);
    EXPECT_EQ(ComboSelection(button, IDC_BUTTON_ALIGN), 1) << "a button of the right group was selected";
    TapSoftKey(button, IDOK);
    ASSERT_TRUE(WaitForDialogGone(kButtonTitle));
    afterAdd = Outline(tree);

    // A second Add, this time cancelled. The outline must equal the one taken after the first Add,
    // so no half-made entry may stay in the tree.
    PressButton(dialog, IDC_BUTTONS_ADD);
    button = WaitForDialog(kButtonTitle);
    ASSERT_NE(button, nullptr);
    TapSoftKey(button, IDCANCEL);
    ASSERT_TRUE(WaitForDialogGone(kButtonTitle));
    afterCancelledAdd = Outline(tree);

    Select(dialog, L"A");
    PressButton(dialog, IDC_BUTTONS_OPTIONS);
    button = WaitForDialog(kButtonTitle);
    ASSERT_NE(button, nullptr);
    SetText(button, IDC_BUTTON_NAME, L"A2");
    // Entry 1 is "Right", so this edit changes the name and the group of A together. The edit of B
    // further down changes the name alone and must keep B's place.
    ChooseComboEntry(button, IDC_BUTTON_ALIGN, 1);
    TapSoftKey(button, IDOK);
    ASSERT_TRUE(WaitForDialogGone(kButtonTitle));
    afterOptions = Outline(tree);

    Select(dialog, L"B");
    PressButton(dialog, IDC_BUTTONS_OPTIONS);
    button = WaitForDialog(kButtonTitle);
    ASSERT_NE(button, nullptr);
    SetText(button, IDC_BUTTON_NAME, L"B2");
    TapSoftKey(button, IDOK);
    ASSERT_TRUE(WaitForDialogGone(kButtonTitle));
    afterRename = Outline(tree);
    TapSoftKey(dialog, IDOK);
  });
  EXPECT_TRUE(config::EditButtons(App(), nullptr, list));
  EXPECT_EQ(offeredName, L"New button");
  EXPECT_EQ(afterAdd, L"Left: A | Right: B, New button");
  EXPECT_EQ(afterCancelledAdd, afterAdd) << "a cancelled new button is dropped";
  EXPECT_EQ(afterOptions, L"Left: | Right: B, New button, A2") << "a changed group: last in the other one";
  EXPECT_EQ(afterRename, L"Left: | Right: B2, New button, A2") << "the same group: renamed in place";
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(Describe(list), L"B2(R) New button(R) A2(R) ");
  // Index 1 is the button made by the first Add, between B2 and A2. OK was tapped without touching
  // any field, so these are the values a new button starts with.
  const common::BarButton& added = *list[1];
  EXPECT_EQ(added.imageName, L"home24x24.png");
  EXPECT_EQ(added.tapAction, 0);
  EXPECT_EQ(added.holdAction, 0);
  EXPECT_FALSE(added.tapParameter);
  EXPECT_FALSE(added.holdParameter);
  EXPECT_TRUE(added.visible);
  EXPECT_EQ(added.identifier, 0);
}

TEST_F(ButtonDialogs, TheButtonDialogShowsTheParameterFieldsOnlyForAShortcutAndKeepsTheirText) {
  // Code 9 on tap and 3 on hold put one action in the shortcut state and the other outside it, so
  // both cases are seen as soon as the dialog opens.
  auto button = MakeButton(L"Calc", false, 9, 3);
  button->tapParameter = L"\\Windows\\calc.exe";
  std::vector<std::wstring> actions;
  std::wstring tapParameter;
  // Each flag starts with the opposite of the value expected below. If the script stops early, the
  // checks fail instead of passing on untouched values.
  bool tapShown = false, holdShown = true, tapShownAfter2 = true, holdShownAfter9 = false;
  DialogScript script([&] {
    HWND dialog = WaitForDialog(kButtonTitle);
    ASSERT_NE(dialog, nullptr);
    actions = ComboEntries(dialog, IDC_BUTTON_TAP);
    EXPECT_EQ(ComboEntries(dialog, IDC_BUTTON_HOLD), actions);
    EXPECT_EQ(ComboEntries(dialog, IDC_BUTTON_ALIGN), (std::vector<std::wstring>{L"Left", L"Right"}));
    EXPECT_EQ(TextOf(dialog, IDC_BUTTON_NAME), L"Calc");
    EXPECT_EQ(ComboSelection(dialog, IDC_BUTTON_TAP), 9);
    EXPECT_EQ(ComboSelection(dialog, IDC_BUTTON_HOLD), 3);
    EXPECT_EQ(ComboSelection(dialog, IDC_BUTTON_ALIGN), 0);
    EXPECT_EQ(TextOf(dialog, IDC_BUTTON_CHANGE_IMAGE), L"Change ->");
    // Shown means that both the field and its browse button are visible, hence the "and". Hidden
    // means that neither is, hence the "or" on the next line: a single control left behind is
    // enough to fail the test.
    tapShown = IsShown(dialog, IDC_BUTTON_TAP_PARAMETER) && IsShown(dialog, IDC_BUTTON_TAP_BROWSE);
    holdShown = IsShown(dialog, IDC_BUTTON_HOLD_PARAMETER) || IsShown(dialog, IDC_BUTTON_HOLD_BROWSE);
    tapParameter = TextOf(dialog, IDC_BUTTON_TAP_PARAMETER);
    // Leaving "Shortcut" hides the tap field but must not clear it. The text read just before is
    // expected in the button again after OK.
    ChooseComboEntry(dialog, IDC_BUTTON_TAP, 2);
    tapShownAfter2 = IsShown(dialog, IDC_BUTTON_TAP_PARAMETER) || IsShown(dialog, IDC_BUTTON_TAP_BROWSE);
    ChooseComboEntry(dialog, IDC_BUTTON_HOLD, 9);
    holdShownAfter9 = IsShown(dialog, IDC_BUTTON_HOLD_PARAMETER) && IsShown(dialog, IDC_BUTTON_HOLD_BROWSE);
    SetText(dialog, IDC_BUTTON_HOLD_PARAMETER, L"\\Windows\\notes.exe");
    TapSoftKey(dialog, IDOK);
  });
  EXPECT_TRUE(config::EditButton(App(), nullptr, *button));
  // The order matters, not just the words: the row number is what ends up in tapAction and
  // holdAction. "Shortcut" has to stay at row 9 for the parameter fields to follow it.
  EXPECT_EQ(actions, (std::vector<std::wstring>{L"None", L"Today", L"Start menu", L"System start menu", L"Tabbed panel",
                                                L"Task manager", L"Close", L"Suspend", L"Power off", L"Shortcut"}));
  EXPECT_TRUE(tapShown);
  EXPECT_FALSE(holdShown);
  EXPECT_EQ(tapParameter, L"\\Windows\\calc.exe");
  EXPECT_FALSE(tapShownAfter2);
  EXPECT_TRUE(holdShownAfter9);
  EXPECT_EQ(button->tapAction, 2);
  EXPECT_EQ(button->holdAction, 9);
  EXPECT_EQ(button->tapParameter, std::optional<std::wstring>(L"\\Windows\\calc.exe"))
      << "a tap of code 2 keeps the text the field held";
  EXPECT_EQ(button->holdParameter, std::optional<std::wstring>(L"\\Windows\\notes.exe"));
  EXPECT_EQ(button->name, L"Calc");
}

// A comma would split the stored button's line; in a parameter too.
TEST_F(ButtonDialogs, ACommaInTheNameOrAParameterIsRefusedAndTheDialogStaysOpen) {
  auto button = MakeButton(L"Calc", true, 9);
  std::vector<std::wstring> told;
  bool stillOpen = false;
  DialogScript script([&] {
    HWND dialog = WaitForDialog(kButtonTitle);
    ASSERT_NE(dialog, nullptr);
    // The button starts in the right group and is moved left before the refused attempts, so the
    // last check also shows that this choice outlived both refusals.
    ChooseComboEntry(dialog, IDC_BUTTON_ALIGN, 0);
    // Each pair has a comma in one field only, so the message can be tied to that field: first the
    // name, then the parameter.
    const std::pair<const wchar_t*, const wchar_t*> refused[] = {{L"Calc,2", L"\\calc.exe"},
                                                                 {L"Calc 2", L"\\calc.exe,x"}};
    for (const auto& [name, parameter] : refused) {
      SetText(dialog, IDC_BUTTON_NAME, name);
      SetText(dialog, IDC_BUTTON_TAP_PARAMETER, parameter);
      TapSoftKey(dialog, IDOK);
      HWND box = WaitForMessageBox();
      ASSERT_NE(box, nullptr);
      told.push_back(MessageText(box));
      PressButton(box, IDOK);
      // The message box has an empty title, so its end is awaited under that name. Comparing
      // handles afterwards proves that the same dialog stayed open, not that a new one came up.
      ASSERT_TRUE(WaitForDialogGone(L""));
      stillOpen = WaitForDialog(kButtonTitle) == dialog;
    }
    // Only the parameter is corrected. The name field still holds "Calc 2" from the second pass,
    // which is why that name is expected in the button.
    SetText(dialog, IDC_BUTTON_TAP_PARAMETER, L"\\calc.exe");
    TapSoftKey(dialog, IDOK);
  });
  EXPECT_TRUE(config::EditButton(App(), nullptr, *button));
  EXPECT_EQ(told,
            (std::vector<std::wstring>{L"Invalid character ',' in name.", L"Invalid character ',' in parameter."}));
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(button->name, L"Calc 2");
  EXPECT_EQ(button->tapParameter, std::optional<std::wstring>(L"\\calc.exe"));
  EXPECT_FALSE(button->rightGroup) << "the align entry 0 is the left group";
}

TEST_F(ButtonDialogs, ChangeChoosesASkinImageKeptOnlyOnOk) {
  // Both passes make the same choice in the image chooser and confirm it there. They differ only
  // in how the "Button" dialog is closed, so that answer alone decides whether the image is kept.
  for (UINT ending : {IDCANCEL, IDOK}) {
    auto button = MakeButton(L"Home", false);
    std::wstring chosen;
    DialogScript script([&] {
      HWND dialog = WaitForDialog(kButtonTitle);
      ASSERT_NE(dialog, nullptr);
      PressButton(dialog, IDC_BUTTON_CHANGE_IMAGE);
      HWND chooser = WaitForDialog(L"Browse");
      ASSERT_NE(chooser, nullptr);
      HWND list = dialogs_test::ListOf(chooser);
      const std::vector<std::wstring> rows = dialogs_test::Rows(list);
      ASSERT_FALSE(rows.empty()) << "the skins hold images of the taskbar's height";
      // Takes an image other than the current one where it can. If the first of several rows is
      // home24x24.png, row 1 is tapped; otherwise row 0 is. A changed name then tells OK from
      // Cancel.
      const int row = rows.size() > 1 && rows[0] == L"home24x24.png" ? 1 : 0;
      chosen = rows[static_cast<size_t>(row)];
      dialogs_test::TapRow(list, row);
      TapSoftKey(chooser, IDOK);
      ASSERT_TRUE(WaitForDialogGone(L"Browse"));
      TapSoftKey(dialog, ending);
    });
    EXPECT_EQ(config::EditButton(App(), nullptr, *button), ending == IDOK);
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(button->imageName, ending == IDOK ? chosen : L"home24x24.png") << ending;
    if (ending == IDOK) EXPECT_NE(button->image, nullptr);
  }
}

TEST_F(ButtonDialogs, TheBrowseButtonsStartInTheProgramsFolderAndFillTheirField) {
  const std::wstring programs = platform::SpecialFolderPath(platform::kFolderPrograms);
  const std::wstring program = programs + L"\\orlo-browse-test.exe";
  {
    // An empty file is enough, and CREATE_ALWAYS replaces one left by an earlier run. The handle
    // denies sharing, so the block closes it before the browser opens.
    platform::UniqueFile made(CreateFileW(program.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(made) << "a program to choose";
  }
  // Hold is set to 9, "Shortcut", because only then is the hold field's browse button shown for
  // the script to press.
  auto button = MakeButton(L"Run", false, 0, 9);
  std::wstring startShown, filled;
  DialogScript script([&] {
    HWND dialog = WaitForDialog(kButtonTitle);
    ASSERT_NE(dialog, nullptr);
    PressButton(dialog, IDC_BUTTON_HOLD_BROWSE);
    HWND browser = WaitForDialog(L"Browse");
    ASSERT_NE(browser, nullptr);
    startShown = TextOf(browser, IDC_BROWSE_PATH);
    HWND list = dialogs_test::ListOf(browser);
    // The row is looked up by the name the shell displays, which need not be the file name with
    // its extension.
    const int row = dialogs_test::RowOf(list, common::ShellDisplayName(program));
    ASSERT_GE(row, 0);
    dialogs_test::TapRow(list, row);
    TapSoftKey(browser, IDOK);
    ASSERT_TRUE(WaitForDialogGone(L"Browse"));
    // Read while the dialog is still open, since the field is gone once it closes. The text proves
    // that browsing filled the field; the Cancel that follows must keep it out of the button.
    filled = TextOf(dialog, IDC_BUTTON_HOLD_PARAMETER);
    TapSoftKey(dialog, IDCANCEL);
  });
  EXPECT_FALSE(config::EditButton(App(), nullptr, *button));
  DeleteFileW(program.c_str());
  EXPECT_EQ(startShown, programs);
  EXPECT_EQ(filled, program);
  EXPECT_FALSE(button->holdParameter) << "Cancel keeps the button as it was";
}

class ButtonScreens : public ButtonDialogs, public ::testing::WithParamInterface<const char*> {};

TEST_P(ButtonScreens, BothDialogsFitTheScreen) {
  const std::string language = GetParam();
  // Widening the name character by character works because the parameters are plain ASCII:
  // "german" becomes "german.lang.txt".
  App().LoadLanguage(std::wstring(language.begin(), language.end()) + L".lang.txt");
  config::ButtonList list = Buttons({{L"Startmenu", false}, {L"Calculator", true}});
  // Tap and hold are both set to "Shortcut", so both parameter fields with their browse buttons
  // are shown and the dialog is measured at its fullest.
  list[1]->tapAction = 9;
  list[1]->tapParameter = L"\\Windows\\calc.exe";
  list[1]->holdAction = 9;
  // Placeholders that fail the checks below. Without them, a script that ended before measuring
  // would leave empty lists, which read as a perfect layout.
  std::vector<int> listOutside{-1}, buttonOutside{-1};
  std::vector<std::string> listFaults{"not shown"}, buttonFaults{"not shown"};
  const wchar_t* listTitle = language == "german" ? L"Leistentasten" : kListTitle;
  DialogScript script([&] {
    HWND dialog = WaitForDialog(listTitle);
    ASSERT_NE(dialog, nullptr);
    Select(dialog, L"Calculator");
    listOutside = ControlsOutside(dialog);
    listFaults = LayoutFaults(dialog, ShownDialogArea(dialog));
    EXPECT_TRUE(ScreenshotOf("config-taskbar-buttons-" + language, dialog, Device()));
    PressButton(dialog, IDC_BUTTONS_OPTIONS);
    HWND button = WaitForDialog(kButtonTitle);
    ASSERT_NE(button, nullptr);
    buttonOutside = ControlsOutside(button);
    buttonFaults = LayoutFaults(button, ShownDialogArea(button));
    EXPECT_TRUE(ScreenshotOf("config-button-" + language, button, Device()));
    TapSoftKey(button, IDCANCEL);
    ASSERT_TRUE(WaitForDialogGone(kButtonTitle));
    TapSoftKey(dialog, IDCANCEL);
  });
  EXPECT_FALSE(config::EditButtons(App(), nullptr, list));
  EXPECT_EQ(listOutside, std::vector<int>{});
  EXPECT_EQ(buttonOutside, std::vector<int>{});
  // The qualifier is needed: the Describe in this file takes a button list and hides the one from
  // config_test.
  EXPECT_TRUE(listFaults.empty()) << config_test::Describe(listFaults);
  EXPECT_TRUE(buttonFaults.empty()) << config_test::Describe(buttonFaults);
}

// The strings serve twice, as the start of the language file's name and as the end of the
// screenshot names.
INSTANTIATE_TEST_SUITE_P(Languages, ButtonScreens, ::testing::Values("english", "german"));

}  // namespace
