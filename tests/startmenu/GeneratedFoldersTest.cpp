// The generated parts of the start menu: folders listed from the file
// system (names without extensions, no Icon.lnk, no empty sub-folders, the
// exclusion written exactly alike) and the control-panel applets of the
// device's Windows folder, asked through their CPlApplet entry, grouped by
// the ControlPanel keys, with icons at the small or the big size.
#include <gtest/gtest.h>

#include "StartMenuTesting.h"
#include "bar/startmenu/Applets.h"
#include "bar/startmenu/FolderListing.h"
#include <map>

#include "platform/ObjectCounts.h"
#include "platform/Registry.h"
#include "support/DeviceHarness.h"

namespace {

using orlo::MenuItem;
using orlo::MenuItemKind;
using startmenu_testing::Describe;
using startmenu_testing::Names;
using startmenu_testing::ScratchFolder;

// Builds menu trees from a scratch folder on disk and from the device's control-panel files, then
// compares each as one line of text, so that names, order, kinds and nesting are checked together.
// Sub-folders come first in a listing, only the last extension is dropped ("a.b.c" becomes "a.b"),
// and a folder holding nothing but Icon.lnk still counts as filled. The applet tests share a
// fixture that writes the group keys before each test and deletes them afterwards. Their expected
// trees depend on those keys and on the three sub-folders being there before the applets are
// enumerated.
TEST(ListFolder, NamesKindsAndWhatIsLeftOut) {
  ScratchFolder folder(L"listing");
  folder.Make(L"Notes.lnk", "x");
  folder.Make(L"a.b.c", "x");
  folder.Make(L"README", "x");
  folder.Make(L"ICON.LNK", "x");
  folder.Make(L"Empty\\");
  folder.Make(L"OnlyIcon\\Icon.lnk", "x");
  folder.Make(L"Games\\Chess.lnk", "x");
  folder.Make(L"Skipped\\x.lnk", "x");
  folder.Make(L"b.lnk", "x");
  MenuItem root(L"Start Menu", false, MenuItemKind::FileSystem);
  const std::wstring excluded = folder.path() + L"\\Skipped";
  orlo::ListFolder(root, folder.path(), &excluded);
  EXPECT_EQ(Describe(root), L"Games/[F], OnlyIcon/[F], Notes[F], README[F], a.b[F], b[F]");
  EXPECT_EQ(root.Child(0)->command.value_or(L""), folder.path() + L"\\Games");
  EXPECT_EQ(root.Child(2)->command.value_or(L""), folder.path() + L"\\Notes.lnk");
  EXPECT_TRUE(root.Child(0)->children.empty()) << "sub-folders are listed when opened";

  MenuItem other(L"Start Menu", false, MenuItemKind::FileSystem);
  const std::wstring otherCase = folder.path() + L"\\SKIPPED";
  orlo::ListFolder(other, folder.path(), &otherCase);
  EXPECT_NE(Names(other).find(L"Skipped"), std::wstring::npos) << "only a path written exactly alike is left out";

  MenuItem missing(L"x", true, MenuItemKind::FileSystem);
  orlo::ListFolder(missing, folder.path() + L"\\NoSuchFolder");
  EXPECT_TRUE(missing.children.empty());
}

// The device's applets with the groups of the first boot, Beam moved to a
// group beyond the three folders and Clock without a key.
class Applets : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keys already on the device would add groups of their own, so the tree is emptied before the
    // known ones are written.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"ControlPanel");
    platform::RegWriteDword(HKEY_LOCAL_MACHINE, L"ControlPanel\\Owner", L"Group", 0);
    platform::RegWriteDword(HKEY_LOCAL_MACHINE, L"ControlPanel\\Sounds", L"Group", 0);
    platform::RegWriteDword(HKEY_LOCAL_MACHINE, L"ControlPanel\\Connections", L"Group", 2);
    platform::RegWriteDword(HKEY_LOCAL_MACHINE, L"ControlPanel\\Beam", L"Group", 7);
    platform::RegWriteString(HKEY_LOCAL_MACHINE, L"ControlPanel\\NoGroup", L"Group", L"0");
    // A name of 70 units, longer than the 63 that ReadAppletGroups keeps.
    platform::RegWriteDword(HKEY_LOCAL_MACHINE, (L"ControlPanel\\" + std::wstring(70, L'L')).c_str(), L"Group", 2);
  }
  void TearDown() override { RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"ControlPanel"); }

  // With grouped set, the sub-folders stand in the order of the group numbers: 0 is Personal, 1
  // System and 2 Connections. Without it the folder starts empty and the applets become its direct
  // children.
  static std::unique_ptr<MenuItem> SettingsFolder(bool grouped) {
    auto folder = std::make_unique<MenuItem>(L"Settings", true, MenuItemKind::ControlPanel);
    if (grouped)
      for (const wchar_t* name : {L"Personal", L"System", L"Connections"})
        orlo::AddChild(*folder, std::make_unique<MenuItem>(name, true, MenuItemKind::Custom), false);
    return folder;
  }
};

TEST_F(Applets, GroupsFromTheRegistry) {
  const std::vector<orlo::AppletGroup> groups = orlo::ReadAppletGroups();
  std::map<std::wstring, DWORD> found;
  for (const auto& g : groups) found[g.name] = g.group;
  // Asked with count, because operator[] would create the entry with 0, which is also a real group
  // number.
  EXPECT_EQ(found.count(L"NoGroup"), 0u) << "a Group that is not a number is no group";
  EXPECT_EQ(found[L"Owner"], 0u);
  EXPECT_EQ(found[L"Beam"], 7u);
  EXPECT_EQ(found[std::wstring(63, L'L')], 2u) << "long names are cut to 63 units";
  // A name without a key falls back to group 1, the System folder; the empty name and one in
  // another case do the same.
  EXPECT_EQ(orlo::GroupOf(groups, L"Clock"), 1u);
  EXPECT_EQ(orlo::GroupOf(groups, L""), 1u);
  EXPECT_EQ(orlo::GroupOf(groups, L"owner"), 1u) << "names compare exactly";
}

TEST_F(Applets, GroupedIntoTheThreeFoldersByTheirKeys) {
  auto folder = SettingsFolder(true);
  // The three flags stand for icons, grouping and big icons, in that order.
  orlo::EnumerateApplets(nullptr, *folder, {true, true, false});
  // Group 7 has no folder, so Beam lands beside the three as child 3. Clock has no key and goes to
  // System. The ampersands are doubled because a single one in a menu text marks the access key.
  EXPECT_EQ(Describe(*folder),
            L"Personal/{Owner Information[C], Sounds && Notifications[C]}, System/{Clock && Alarms[C]}, "
            L"Connections/{Connections[C]}, Beam[C]");
  // A reference into the tree, valid only while folder lives.
  const MenuItem& owner = *folder->Child(0)->Child(0);
  EXPECT_EQ(owner.command.value_or(L""), L"sample.cpl");
  EXPECT_EQ(owner.appletIndex, 0);
  EXPECT_EQ(folder->Child(0)->Child(1)->appletIndex, 1);
  EXPECT_EQ(folder->Child(3)->command.value_or(L""), L"network.cpl");
  // Sounds has index 1 as well, so an index identifies an applet only together with its file, as
  // in the command line "network.cpl, 1".
  EXPECT_EQ(folder->Child(3)->appletIndex, 1);
  EXPECT_EQ(orlo::AppletCommandLine(*folder->Child(3)), L"network.cpl, 1");
  ASSERT_TRUE(owner.HasIcon());
  const SIZE size = testing_device::IconSize(owner.icon.get());
  EXPECT_EQ(size.cx, GetSystemMetrics(SM_CXSMICON)) << "stretched to the small size";
  EXPECT_EQ(size.cy, GetSystemMetrics(SM_CYSMICON));
}

TEST_F(Applets, FlatWithBigIconsOrNone) {
  auto flat = SettingsFolder(false);
  orlo::EnumerateApplets(nullptr, *flat, {true, false, true});
  // The group keys are still in place but have no effect here: the five applets stand in one list,
  // ordered by name.
  EXPECT_EQ(Names(*flat), L"Beam, Clock && Alarms, Connections, Owner Information, Sounds && Notifications");
  const SIZE size = testing_device::IconSize(flat->Child(0)->icon.get());
  EXPECT_EQ(size.cx, GetSystemMetrics(SM_CXICON));

  auto plain = SettingsFolder(false);
  orlo::EnumerateApplets(nullptr, *plain, {false, false, false});
  // Asserted before the loop, which would pass without checking anything if the list were empty.
  ASSERT_EQ(plain->ChildCount(), 5u);
  for (const auto& child : plain->children) EXPECT_FALSE(child->HasIcon()) << "without icons";
}

TEST_F(Applets, WithoutKeysEveryAppletIsASystemOne) {
  // Takes away what SetUp wrote, so even Beam and Owner fall back to group 1. The other two
  // folders stay in the menu, empty.
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"ControlPanel");
  auto folder = SettingsFolder(true);
  orlo::EnumerateApplets(nullptr, *folder, {false, true, false});
  EXPECT_EQ(Describe(*folder),
            L"Personal/, System/{Beam[C], Clock && Alarms[C], Connections[C], Owner Information[C], "
            L"Sounds && Notifications[C]}, Connections/");
}

TEST_F(Applets, FilesThatAreNoControlPanelFilesAddNothing) {
  ScratchFolder folder(L"applets");
  // The extension matches but the content cannot be loaded as a library, so the file has to be
  // passed over without adding an entry.
  folder.Make(L"broken.cpl", "not a library");
  auto settings = SettingsFolder(false);
  orlo::EnumerateAppletsIn(folder.path(), nullptr, *settings, {true, false, false});
  EXPECT_TRUE(settings->children.empty());
}

TEST_F(Applets, TheIconsGoWithTheEntries) {
  // Taken as a baseline, since icons may already be held before the folder is built.
  const long icons = platform::ObjectsHeld(platform::ObjectKind::kIcon);
  {
    // The inner block destroys the folder before the last count. Five applets hold one icon each
    // and the sub-folders add none, hence the rise by 5 and the return to the baseline.
    auto folder = SettingsFolder(true);
    orlo::EnumerateApplets(nullptr, *folder, {true, true, false});
    EXPECT_EQ(platform::ObjectsHeld(platform::ObjectKind::kIcon), icons + 5);
  }
  EXPECT_EQ(platform::ObjectsHeld(platform::ObjectKind::kIcon), icons);
}

}  // namespace
