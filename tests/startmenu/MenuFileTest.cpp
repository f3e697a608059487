// The start menu's file and tree: how DefaultStartMenu.txt reads (a table
// of files), how an edit writes it back (fresh depth-first numbers, only
// the user's entries), sorted insertion, and files that are broken, cut
// short or cannot be opened, which leave the generated folders only and
// stay as they are until an edit.
#include <gtest/gtest.h>

#include "StartMenuTesting.h"
#include "bar/startmenu/MenuFile.h"
#include "bar/startmenu/MenuTree.h"
#include "common/OptionBits.h"
#include "common/settings/AtomicFile.h"
#include "common/settings/IniFile.h"
#include "platform/Handles.h"

namespace {

using orlo::MenuItem;
using orlo::MenuItemKind;
using startmenu_testing::Describe;
using startmenu_testing::ReadBytes;
using startmenu_testing::ReadStoredFile;
using startmenu_testing::ScratchFolder;
using startmenu_testing::WriteStoredFile;

// One row drives a whole round trip: the file text is read into a tree, checked in Describe's
// notation, saved, and compared with the rewritten text.
struct FileCase {
  const char* name;
  const wchar_t* file;
  // In this notation a slash marks a folder and braces hold its children. The suffixes [L], [F]
  // and [C] mark a folder link, an entry from the file system and the settings folder. The user's
  // own programs and folders carry no suffix.
  const wchar_t* tree;       // Describe of the root after reading
  const wchar_t* rewritten;  // the file after a save of that tree
};

const FileCase kFileCases[] = {
    {"EmptyFile", L"", L"", L"[0.Start Menu]\n"},
    {"NoRootSection", L"[1.Games]\napp=\"Chess\",\"chess.exe\"\n", L"", L"[0.Start Menu]\n"},
    {"RootSectionIgnoresCase", L"[0.START MENU]\napp=\"Chess\",\"chess.exe\"\n", L"Chess",
     L"[0.Start Menu]\napp=\"Chess\",\"chess.exe\"\n"},
    {"FolderWhoseSectionIsMissing", L"[0.Start Menu]\nfolder=4.Games\n", L"Games/",
     L"[0.Start Menu]\nfolder=1.Games\n[1.Games]\n"},
    {"ThirdQuotedFieldIsTheParameters", L"[0.Start Menu]\napp=\"Pad\", \"\\Windows\\notes.exe\" ,\"-new x\"\n",
     L"Pad", L"[0.Start Menu]\napp=\"Pad\",\"\\Windows\\notes.exe\",\"-new x\"\n"},
    {"MissingFieldsAreEmpty", L"[0.Start Menu]\napp=\"Lonely\n", L"", L"[0.Start Menu]\napp=\"\",\"\"\n"},
    {"UnknownKeyIsAnApplication", L"[0.Start Menu]\nprogram=\"X\",\"x.exe\"\n", L"X",
     L"[0.Start Menu]\napp=\"X\",\"x.exe\"\n"},
    {"KeysAreCaseSensitive", L"[0.Start Menu]\nFolder=\"Odd\",\"odd.exe\"\n", L"Odd",
     L"[0.Start Menu]\napp=\"Odd\",\"odd.exe\"\n"},
    {"OrderedByCodeUnit", L"[0.Start Menu]\napp=\"b\",\"1\"\napp=\"B\",\"2\"\napp=\"a\",\"3\"\n", L"B, a, b",
     L"[0.Start Menu]\napp=\"B\",\"2\"\napp=\"a\",\"3\"\napp=\"b\",\"1\"\n"},
    {"FolderBeforeApplicationOfTheSameName",
     L"[0.Start Menu]\napp=\"Games\",\"g.exe\"\nfolder=1.Games\n[1.Games]\napp=\"Chess\",\"c.exe\"\n",
     L"Games/{Chess}, Games",
     L"[0.Start Menu]\nfolder=1.Games\napp=\"Games\",\"g.exe\"\n[1.Games]\napp=\"Chess\",\"c.exe\"\n"},
    {"FolderLink", L"[0.Start Menu]\nFileFolder=\"Docs\",\"\\My Documents\"\n", L"Docs/[L]",
     L"[0.Start Menu]\nFileFolder=\"Docs\",\"\\My Documents\"\n"},
    {"DepthFirstRenumbering",
     L"[0.Start Menu]\nfolder=5.Tools\napp=\"Zed\",\"z.exe\"\nfolder=9.Games\n[9.Games]\napp=\"Chess\",\"c.exe\"\n"
     L"folder=3.Cards\n[3.Cards]\napp=\"Poker\",\"p.exe\"\n[5.Tools]\napp=\"Calc\",\"calc.exe\"\n",
     L"Games/{Cards/{Poker}, Chess}, Tools/{Calc}, Zed",
     L"[0.Start Menu]\nfolder=1.Games\nfolder=3.Tools\napp=\"Zed\",\"z.exe\"\n[1.Games]\nfolder=2.Cards\n"
     L"app=\"Chess\",\"c.exe\"\n[2.Cards]\napp=\"Poker\",\"p.exe\"\n[3.Tools]\napp=\"Calc\",\"calc.exe\"\n"},
    // A folder line naming a section on its own way down would make the
    // menu endless: it is read as an empty folder.
    {"FolderThatContainsItself", L"[0.Start Menu]\nfolder=1.Loop\n[1.Loop]\nfolder=1.LOOP\napp=\"In\",\"in.exe\"\n",
     L"Loop/{LOOP/, In}",
     L"[0.Start Menu]\nfolder=1.Loop\n[1.Loop]\nfolder=2.LOOP\napp=\"In\",\"in.exe\"\n[2.LOOP]\n"},
};

class MenuFileCases : public ::testing::TestWithParam<FileCase> {};

TEST_P(MenuFileCases, ReadsAndWritesBack) {
  const FileCase& c = GetParam();
  ScratchFolder folder(L"menufile");
  const std::wstring path = folder.path() + L"\\DefaultStartMenu.txt";
  ASSERT_TRUE(WriteStoredFile(path, c.file));
  MenuItem root(orlo::kRootName, false, MenuItemKind::FileSystem);
  // The result is not checked here, because the table also has files without a root section; the
  // tree alone tells what was read.
  orlo::LoadMenuFile(root, path);
  EXPECT_EQ(Describe(root), c.tree);
  ASSERT_TRUE(orlo::SaveMenuFile(root, path));
  // This comparison also covers what reading forgives: odd key names, spaces around fields and
  // unsorted lines come out in one normal form.
  EXPECT_EQ(ReadStoredFile(path), c.rewritten);
  // What was written reads back as the same tree.
  MenuItem again(orlo::kRootName, false, MenuItemKind::FileSystem);
  // Here the load must succeed, since a save writes the root section even for an empty tree. The
  // section numbers may differ from the first file, but the tree may not.
  EXPECT_TRUE(orlo::LoadMenuFile(again, path));
  EXPECT_EQ(Describe(again), c.tree);
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, MenuFileCases, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MenuFile, ParametersReachTheEntryAndTheFieldsAreCutToTheirWidths) {
  // Three fields are kept and the fourth is dropped without spoiling the others.
  orlo::QuotedFields fields = orlo::ReadQuotedFields(L"\"Pad\",\"notes.exe\",\"-new\",\"ignored\"");
  EXPECT_EQ(fields.name, L"Pad");
  EXPECT_EQ(fields.command, L"notes.exe");
  EXPECT_EQ(fields.parameters, L"-new");
  fields = orlo::ReadQuotedFields(L"\"" + std::wstring(300, L'n') + L"\",\"" + std::wstring(400, L'c') + L"\",\"" +
                                  std::wstring(300, L'p') + L"\"");
  // Overlong fields are shortened, not refused: 300 characters of name become 199, and 400 of
  // command and 300 of parameters become 259 each.
  EXPECT_EQ(fields.name.size(), 199u);
  EXPECT_EQ(fields.command.size(), 259u);
  EXPECT_EQ(fields.parameters.size(), 259u);

  ScratchFolder folder(L"menufile");
  const std::wstring path = folder.path() + L"\\DefaultStartMenu.txt";
  ASSERT_TRUE(WriteStoredFile(path, L"[0.Start Menu]\napp=\"Pad\",\"notes.exe\",\"-new\"\napp=\"Bare\",\"b.exe\"\n"));
  MenuItem root(orlo::kRootName, false, MenuItemKind::FileSystem);
  ASSERT_TRUE(orlo::LoadMenuFile(root, path));
  // The lines below index both children, so a wrong count has to stop the test here.
  ASSERT_EQ(root.ChildCount(), 2u);
  // Loading sorts by name, so Bare is child 0 and Pad is child 1, although the file lists Pad
  // first. With value_or a missing field shows up as a readable mismatch.
  EXPECT_EQ(root.Child(1)->parameters.value_or(L"(none)"), L"-new");
  EXPECT_FALSE(root.Child(0)->parameters.has_value()) << "no third field: no parameters";
  EXPECT_EQ(root.Child(1)->kind, MenuItemKind::Custom);
}

TEST(MenuTreeEditing, SortedInsertionAndRemoval) {
  MenuItem root(orlo::kRootName, false, MenuItemKind::FileSystem);
  // Each call passes true as the last argument and so asks for sorted insertion; the calls below
  // come in a mixed order on purpose.
  auto add = [&](const wchar_t* name, bool folder) {
    orlo::AddChild(root, std::make_unique<MenuItem>(name, folder, MenuItemKind::Custom), true);
  };
  add(L"b", false);
  add(L"Zoo", true);
  add(L"B", false);
  add(L"Apps", true);
  // A folder may share its name with a program; both stay, and the folder goes into the group of
  // folders.
  add(L"b", true);
  add(L"A", false);
  // Folders come first, then programs, each group by code unit: capitals sort before small
  // letters, so Zoo stands before b.
  EXPECT_EQ(Describe(root), L"Apps/, Zoo/, b/, A, B, b");
  // Appended without sorting, a folder still counts as one.
  MenuItem* plain = orlo::AddChild(root, std::make_unique<MenuItem>(L"0", false, MenuItemKind::Custom), false);
  // Sorted, 0 would stand before A among the programs. Being last shows that false skips the
  // sorting. The returned pointer refers to the entry that the parent now owns.
  EXPECT_EQ(root.children.back().get(), plain);
  // The count is compared with its own earlier value, so other entries alive at this moment do not
  // matter.
  const long alive = orlo::MenuItemsAlive();
  // Index 1 is Zoo, as the list in the next comparison shows by its absence.
  EXPECT_TRUE(orlo::RemoveChild(root, 1));
  EXPECT_EQ(orlo::MenuItemsAlive(), alive - 1) << "the removed entry is destroyed";
  // An index past the end is refused and the list stays as it is.
  EXPECT_FALSE(orlo::RemoveChild(root, 99));
  EXPECT_EQ(Describe(root), L"Apps/, b/, A, B, b, 0");

  MenuItem parent(L"p", false, MenuItemKind::Custom);
  EXPECT_FALSE(parent.IsFolder());
  // The parent was built as a program; taking a child sets its isFolder, so callers need not set
  // it first.
  orlo::AddChild(parent, std::make_unique<MenuItem>(L"c", false, MenuItemKind::Custom), true);
  EXPECT_TRUE(parent.isFolder) << "adding a child makes a folder";
}

// A device's Start Menu folder with one shortcut and a Programs folder.
struct GeneratedSources {
  explicit GeneratedSources(const ScratchFolder& folder) {
    // All three generated parts are switched on; tests that want fewer narrow the options
    // afterwards.
    sources.options = SMO_SETTINGS | SMO_PROGRAMS | SMO_START_MENU_FOLDER;
    // This names the menu file but does not create it. Each test puts its own contents there or
    // points the path elsewhere.
    sources.menuFile = folder.path() + L"\\DefaultStartMenu.txt";
    sources.startMenuFolder = folder.Make(L"Start Menu\\");
    folder.Make(L"Start Menu\\Notes.lnk", "x");
    // The programs folder lies inside the start menu folder, as on a device, so listing the outer
    // folder meets it too and must not add it a second time.
    sources.programsFolder = folder.Make(L"Start Menu\\Programs\\");
    folder.Make(L"Start Menu\\Programs\\Calculator.lnk", "x");
    sources.settingsName = L"Settings";
    sources.programsName = L"Programs";
  }
  orlo::MenuSources sources;
};

TEST(MenuTree, TheRootHoldsTheUsersEntriesAndTheGeneratedFoldersByTheOptions) {
  ScratchFolder folder(L"menutree");
  GeneratedSources generated(folder);
  // This is a reference, so the option changes further down reach the sources that BuildRoot is
  // given.
  orlo::MenuSources& sources = generated.sources;
  ASSERT_TRUE(WriteStoredFile(sources.menuFile, L"[0.Start Menu]\nfolder=1.Mine\napp=\"Zed\",\"z.exe\"\n[1.Mine]\n"
                                                L"app=\"Pad\",\"p.exe\"\n"));
  auto root = orlo::BuildRoot(sources);
  EXPECT_EQ(root->text, L"Start Menu");
  EXPECT_EQ(root->kind, MenuItemKind::FileSystem);
  // The user's entries and the generated ones are sorted together: the folders Mine, Programs and
  // Settings, then the programs Notes and Zed. The shortcut Notes.lnk shows without its extension.
  EXPECT_EQ(Describe(*root), L"Mine/{Pad}, Programs/[F], Settings/[C], Notes[F], Zed")
      << "the Programs folder of the Start Menu folder is not merged";
  // The generated folder keeps its path as its command, while Calculator.lnk inside it is not
  // listed yet.
  EXPECT_EQ(root->Child(1)->command.value_or(L""), sources.programsFolder);
  EXPECT_TRUE(root->Child(1)->children.empty()) << "generated folders stay empty until opened";

  // Each option is tried alone, and none at all. Mine and Zed come from the file and stay in every
  // row.
  const struct {
    uint32_t options;
    const wchar_t* tree;
  } kOptions[] = {
      {0, L"Mine/{Pad}, Zed"},
      {SMO_SETTINGS, L"Mine/{Pad}, Settings/[C], Zed"},
      {SMO_PROGRAMS, L"Mine/{Pad}, Programs/[F], Zed"},
      {SMO_START_MENU_FOLDER, L"Mine/{Pad}, Notes[F], Zed"},
  };
  for (const auto& o : kOptions) {
    sources.options = o.options;
    EXPECT_EQ(Describe(*orlo::BuildRoot(sources)), o.tree) << "options " << o.options;
  }
}

TEST(MenuTree, AnEditWritesOnlyTheUsersEntries) {
  ScratchFolder folder(L"menutree");
  GeneratedSources generated(folder);
  const orlo::MenuSources& sources = generated.sources;
  ASSERT_TRUE(WriteStoredFile(sources.menuFile, L"[0.Start Menu]\nfolder=7.Mine\n[7.Mine]\napp=\"Pad\",\"p.exe\"\n"));
  auto root = orlo::BuildRoot(sources);
  // The generated folders as the popup fills them.
  MenuItem* programs = root->Child(1);
  // The position depends on the sorting (Mine, Programs, Settings), so the name is checked before
  // the entry is changed.
  ASSERT_EQ(programs->text, L"Programs");
  // This child has the kind FileSystem and must not reach the file, although it sits in the tree
  // being saved.
  orlo::AddChild(*programs, std::make_unique<MenuItem>(L"Listed", false, MenuItemKind::FileSystem), true);
  // The edit: a program added to the user's folder, one to the root.
  auto added = std::make_unique<MenuItem>(L"Added", false, MenuItemKind::Custom);
  added->command = L"\\Windows\\added.exe";
  // The entry's fields have to be set before this, because the move hands the entry over to the
  // tree.
  orlo::AddChild(*root->Child(0), std::move(added), true);
  auto top = std::make_unique<MenuItem>(L"Top", false, MenuItemKind::Custom);
  top->command = L"top.exe";
  top->parameters = L"-x";
  orlo::AddChild(*root, std::move(top), true);
  ASSERT_TRUE(orlo::SaveMenuFile(*root, sources.menuFile));
  // Section 7 comes back as 1. Programs with its child, Settings and Notes are left out, and Added
  // sorts before Pad. Top has parameters and so gets a third field; the others have two.
  EXPECT_EQ(ReadStoredFile(sources.menuFile),
            L"[0.Start Menu]\nfolder=1.Mine\napp=\"Top\",\"top.exe\",\"-x\"\n[1.Mine]\n"
            L"app=\"Added\",\"\\Windows\\added.exe\"\napp=\"Pad\",\"p.exe\"\n");
}

TEST(MenuTree, AFailedSaveLeavesTheOldFile) {
  ScratchFolder folder(L"menutree");
  const std::wstring path = folder.path() + L"\\DefaultStartMenu.txt";
  ASSERT_TRUE(WriteStoredFile(path, L"[0.Start Menu]\napp=\"Old\",\"o.exe\"\n"));
  // Raw bytes are kept instead of decoded text, so a change of encoding or line ends would be
  // noticed as well.
  const std::string before = ReadBytes(path);
  MenuItem root(orlo::kRootName, false, MenuItemKind::FileSystem);
  orlo::AddChild(root, std::make_unique<MenuItem>(L"New", false, MenuItemKind::Custom), true);
  // The failure comes when part of the new contents is already written, the moment at which
  // writing straight over the old file would have damaged it.
  common::testing::FailAtomicWriteAt(common::testing::AtomicWriteStep::AfterPartialWrite);
  const bool saved = orlo::SaveMenuFile(root, path);
  // The switch outlives the call, so it is cleared before anything is checked; otherwise later
  // saves would fail too.
  common::testing::FailAtomicWriteAt(common::testing::AtomicWriteStep::None);
  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadBytes(path), before);
}

// Files that do not read as a menu: the menu has the generated folders
// only, nothing crashes, and the file stays as it was until an edit.
struct BrokenCase {
  const char* name;
  // This is a std::string and not a pointer, because some contents hold zero bytes that would end
  // a C string early.
  std::string bytes;
};

class BrokenMenuFiles : public ::testing::TestWithParam<BrokenCase> {};

// Gives the text as UTF-16 with its byte order mark in front. The units are copied as they lie in
// memory, which relies on the two-byte, little-endian wchar_t of Windows.
std::string Utf16(std::wstring_view text) {
  std::string bytes("\xFF\xFE");
  bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * 2);
  return bytes;
}

TEST_P(BrokenMenuFiles, GiveTheGeneratedFoldersOnlyAndStayUntilAnEdit) {
  ScratchFolder folder(L"menubroken");
  GeneratedSources generated(folder);
  orlo::MenuSources& sources = generated.sources;
  // The start menu folder is left out, so Notes does not appear and the expected tree is just the
  // two generated folders.
  sources.options = SMO_SETTINGS | SMO_PROGRAMS;
  const std::string bytes = GetParam().bytes;
  ScratchFolder holder(L"menubroken-file");
  // The bytes go into the file exactly as given, without the encoding step that WriteStoredFile
  // would add.
  sources.menuFile = holder.Make(L"DefaultStartMenu.txt", bytes);
  auto root = orlo::BuildRoot(sources);
  EXPECT_EQ(Describe(*root), L"Programs/[F], Settings/[C]");
  EXPECT_EQ(ReadBytes(sources.menuFile), bytes) << "not rewritten by reading";

  auto mine = std::make_unique<MenuItem>(L"Mine", false, MenuItemKind::Custom);
  mine->command = L"m.exe";
  orlo::AddChild(*root, std::move(mine), true);
  ASSERT_TRUE(orlo::SaveMenuFile(*root, sources.menuFile));
  // The first edit replaces the broken contents completely; nothing of them is carried over.
  EXPECT_EQ(ReadStoredFile(sources.menuFile), L"[0.Start Menu]\napp=\"Mine\",\"m.exe\"\n");
}

const std::string kFull = Utf16(L"[0.Start Menu]\r\napp=\"A\",\"a.exe\"\r\n");

// The cuts count two bytes for the mark and two for each unit. 2 + 2 * 9 keeps "[0.Start ", so the
// header never closes; 2 + 2 * 5 + 1 keeps "[0.St" and half of the next unit. NotText gives its
// length of 12, since the constructor would otherwise stop at the first zero byte. In the last
// case the byte E9 would need continuation bytes in UTF-8 but is followed by a quote, and the
// whole file is refused, not just that name.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenMenuFiles,
    ::testing::Values(BrokenCase{"CutInTheRootHeader", kFull.substr(0, 2 + 2 * 9)},
                      BrokenCase{"CutInsideAUnit", kFull.substr(0, 2 + 2 * 5 + 1)},
                      BrokenCase{"OnlyTheByteOrderMark", std::string("\xFF\xFE")},
                      BrokenCase{"NotText", std::string("\x00\x01\x5B\x00\xFF\xD8\x00\x5D\x00\x0A\x00\x3D", 12)},
                      BrokenCase{"EightBitTextThatIsNotUtf8", std::string("[0.Start Menu]\r\napp=\"Caf\xE9\",\"a.exe\"\r\n")}),
    [](const auto& info) { return std::string(info.param.name); });

// A menu file a text editor saved as UTF-8 reads as the menu it holds.
TEST(MenuTree, AFileSavedAsUtf8IsReadAsTheMenu) {
  ScratchFolder folder(L"menuutf8");
  GeneratedSources generated(folder);
  orlo::MenuSources& sources = generated.sources;
  sources.options = SMO_SETTINGS;
  ScratchFolder holder(L"menuutf8-file");
  // The bytes C3 A9 are the UTF-8 form of U+00E9. There is no byte order mark, so the encoding has
  // to be recognised from the contents.
  sources.menuFile = holder.Make(L"DefaultStartMenu.txt", std::string("[0.Start Menu]\r\napp=\"Caf\xC3\xA9\",\"a.exe\"\r\n"));
  EXPECT_EQ(Describe(*orlo::BuildRoot(sources)), L"Settings/[C], Caf\u00E9");
}

TEST(MenuTree, AFileThatCannotBeOpenedGivesTheGeneratedFoldersOnly) {
  ScratchFolder folder(L"menulocked");
  GeneratedSources generated(folder);
  orlo::MenuSources& sources = generated.sources;
  sources.options = SMO_SETTINGS;
  ASSERT_TRUE(WriteStoredFile(sources.menuFile, L"[0.Start Menu]\napp=\"A\",\"a.exe\"\n"));
  // A share mode of 0 refuses any other opening of the file while this handle is open, so
  // BuildRoot finds a file that exists but cannot be read.
  platform::UniqueFile locked(
      CreateFileW(sources.menuFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(locked);
  EXPECT_EQ(Describe(*orlo::BuildRoot(sources)), L"Settings/[C]");
  // The handle must be closed first: while it is open without sharing, the deletion would fail and
  // the missing file would not be tested.
  locked.reset();
  DeleteFileW(sources.menuFile.c_str());
  EXPECT_EQ(Describe(*orlo::BuildRoot(sources)), L"Settings/[C]") << "a missing file";
}

}  // namespace
