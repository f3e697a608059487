// The panel file read from and written to real files in the device's
// settings folder, with the real skin and contact store.
#include <gtest/gtest.h>

#include "bar/panel/CellFactory.h"
#include "bar/panel/TabSet.h"
#include "common/appearance/Skin.h"
#include "common/image/ImageLoader.h"
#include "common/settings/AtomicFile.h"
#include "common/settings/IniFile.h"
#include "common/settings/ProgramFolder.h"
#include "panel/PanelTesting.h"
#include "platform/PimStore.h"

namespace {

using namespace panel_testing;

class TabSetFile : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    common::SetProgramFolder(kProgramFolder);
    // The folder is the real one on the device, so a panel file left there would change what a
    // test loads.
    DeleteFileW(PanelFilePath().c_str());
  }
  void TearDown() override {
    // The failure step outlives the test that set it; without this reset, a test that stopped
    // early would make the saves of later tests fail.
    common::testing::FailAtomicWriteAt(common::testing::AtomicWriteStep::None);
    DeleteFileW(PanelFilePath().c_str());
    common::DestroySkin();
  }
  std::unique_ptr<orlo::TabSet> Load() {
    return orlo::LoadTabSet(factory, orlo::kTabSetFolder, orlo::kTabSetFileName, common::GetSkin());
  }
  std::unique_ptr<orlo::TabSet> LoadText(const std::wstring& text) {
    // Each call replaces the whole file, so one test can load many texts in turn.
    EXPECT_TRUE(WriteUtf16File(PanelFilePath(), text));
    return Load();
  }

  orlo::CellFactory factory;
};

// The side expected for a new tab's cells and for the tab strip. An icon width of 32 still takes
// the smaller margin and gives 48, while 48 gives 80.
int NewTabSide() {
  const int icon = GetSystemMetrics(SM_CXICON);
  return icon <= 32 ? icon + 16 : icon + 32;
}

TEST_F(TabSetFile, NoFileGivesNoTabsAndTheDefaultTabSavesNineLines) {
  auto set = Load();
  ASSERT_TRUE(set->tabs.empty());
  // Differs from NewTabSide, 45 against 48 for 32-pixel icons, so the check below shows that the
  // tab took the size it was handed.
  const int cellSize = GetSystemMetrics(SM_CXICON) + 13;
  orlo::PanelTab& tab = orlo::BuildDefaultTab(*set, factory, common::GetSkin(), cellSize);
  EXPECT_EQ(L"Tools", tab.name.value_or(L""));
  EXPECT_TRUE(tab.selected);
  EXPECT_EQ(cellSize, tab.cellSize);
  EXPECT_EQ(L"5 0,0 backlight=100\n5 0,1 backlight=50\n5 0,2 backlight=25\n"
            L"5 1,0 speaker=100\n5 1,1 speaker=50\n5 1,2 speaker=0\n"
            L"5 2,0 phone=100\n5 2,1 phone=50\n5 2,2 phone=0\n",
            DescribeCells(tab.cells));
  // Building the default tab changes only the set in memory; the file appears with SaveTabSet.
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(PanelFilePath().c_str())) << "nothing written yet";

  ASSERT_TRUE(orlo::SaveTabSet(*set));
  auto root = common::MakeRoot();
  // Read with the plain ini reader and not with LoadTabSet, so that the order and spelling of the
  // saved lines are checked themselves.
  common::IniFile::Load(*root, PanelFilePath());
  ASSERT_EQ(1u, root->ChildCount());
  const common::IniNode& section = root->Child(0);
  EXPECT_EQ(L"Menu", section.name());
  std::wstring lines;
  // The value is dereferenced unchecked, so each saved entry must have one.
  for (const auto& entry : section.children()) lines += entry->name() + L"=" + *entry->value() + L"\n";
  EXPECT_EQ(L"name=Tools\ncellSize=" + std::to_wstring(cellSize) +
                L"\nbacklight=0,0,100\nbacklight=0,1,50\nbacklight=0,2,25\nspeaker=1,0,100\nspeaker=1,1,50\n"
                L"speaker=1,2,0\nphone=2,0,100\nphone=2,1,50\nphone=2,2,0\n",
            lines);
}

// Per tab "[name/cell size/icon or noicon]", then its cells.
std::wstring DescribeSet(const orlo::TabSet& set) {
  std::wstring text;
  for (const auto& tab : set.tabs) {
    text += L"[" + tab->name.value_or(L"-") + L"/" + std::to_wstring(tab->cellSize) + L"/" +
            (tab->icon ? L"icon" : L"noicon") + L"]\n";
    text += DescribeCells(tab->cells);
  }
  return text;
}

TEST_F(TabSetFile, FileCases) {
  const std::wstring side = std::to_wstring(NewTabSide());
  // Each row is a label, the file's text and the expected DescribeSet result. In the kept-fields
  // row, "speaker=2,3,50" leaves 2, 3 and 50 behind, so "backlight=1" replaces only the column and
  // becomes 1,3 at 50. After a new section header the kept values are 0 again, so "phone=1" gives
  // 1,0 at 0. In the app row the path ends at the comma after "\Windows\a", "b.exe" becomes the
  // arguments and "c" is lost.
  const std::wstring cases[][3] = {
      {L"a lower-case header is a tab, Tab is not", L"[menu]\r\nname=A\r\n[Tab]\r\nname=B\r\nlock=1,1\r\n",
       L"[A/" + side + L"/noicon]\n"},
      {L"a cell size of 16 is ignored", L"[Menu]\r\ncellSize=16\r\n", L"[Main tab/" + side + L"/noicon]\n"},
      {L"a cell size of 17 is taken", L"[Menu]\r\ncellSize=17\r\n", L"[Main tab/17/noicon]\n"},
      {L"a missing icon still gives an image", L"[Menu]\r\nicon=nothere.png\r\nname=X\r\n", L"[X/" + side + L"/icon]\n"},
      {L"missing fields keep the previous line's", L"[Menu]\r\nspeaker=2,3,50\r\nbacklight=1\r\n",
       L"[Main tab/" + side + L"/noicon]\n5 2,3 speaker=50\n5 1,3 backlight=50\n"},
      {L"the kept values start again in each section", L"[Menu]\r\nphone=2,3,50\r\n[Menu]\r\nphone=1\r\n",
       L"[Main tab/" + side + L"/noicon]\n5 2,3 phone=50\n[Main tab/" + side + L"/noicon]\n5 1,0 phone=0\n"},
      {L"contacts without identifier make no cell", L"[Menu]\r\ncontact=0,1,0\r\ncontact=0,1\r\nlock=4\r\n",
       L"[Main tab/" + side + L"/noicon]\n8 4,0\n"},
      {L"a fourth app field is the arguments, a fifth is dropped",
       L"[Menu]\r\napp=0,0,\\Windows\\a,b.exe,c\r\n",
       L"[Main tab/" + side + L"/noicon]\n2 0,0 \\Windows\\a|b.exe\n"},
      {L"runs of commas count as one", L"[Menu]\r\napp=0,,,1,\\x.exe\r\nvolume=,,3,,1,,100,,50\r\n",
       L"[Main tab/" + side + L"/noicon]\n2 0,1 \\x.exe|\n7 3,1 100 50\n"},
      {L"two locks in one place", L"[Menu]\r\nlock=0,0\r\nlock=0,0\r\n",
       L"[Main tab/" + side + L"/noicon]\n8 0,0\n8 0,0\n"},
      {L"keys ignore case, other keys are skipped", L"[Menu]\r\nNAME=N\r\nSpeaker=1,2,30\r\nerr=1,1\r\nfoo=2\r\n",
       L"[N/" + side + L"/noicon]\n5 1,2 speaker=30\n"},
      {L"a file without a Menu section has no tab", L"[Other]\r\nlock=0,0\r\n", L""},
  };
  for (const auto& entry : cases) {
    // The labels are plain ASCII, so copying each wide character into a char loses nothing.
    SCOPED_TRACE(std::string(entry[0].begin(), entry[0].end()));
    auto set = LoadText(entry[1]);
    EXPECT_EQ(entry[2], DescribeSet(*set));
  }
}

TEST_F(TabSetFile, ContactLinesOfRealContactsAreCells) {
  platform::pim::NewContact person;
  person.name = L"Ada Tabs";
  person.numbers[0] = L"555 0101";
  std::wstring error;
  const uint32_t oid = platform::pim::AddContact(person, error);
  ASSERT_NE(0u, oid) << std::string(error.begin(), error.end());
  // The identifier is known only once the store has added the contact, so the text is put together
  // here. Only one cell is expected, which also shows that the second line does not take over the
  // first line's identifier.
  auto set = LoadText(L"[Menu]\r\ncontact=1,2," + std::to_wstring(oid) + L"\r\ncontact=0x" +
                      [&] { wchar_t hex[16]; swprintf(hex, 16, L"%x", oid); return std::wstring(hex); }() + L"\r\n");
  // Removed before the assertions, so that a failing one does not leave the contact in the
  // device's store. The loaded cell keeps its identifier all the same.
  platform::pim::RemoveContact(oid);
  ASSERT_EQ(1u, set->tabs.size());
  // The second line's "0x.." is its column (read as 0), not an identifier.
  EXPECT_EQ(L"6 1,2 oid=" + std::to_wstring(oid) + L"\n", DescribeCells(set->tabs[0]->cells));
}

TEST_F(TabSetFile, SavedFileReadsBackTheSameTabs) {
  const std::wstring text =
      L"[Menu]\r\nname=First\r\nicon=tab.png\r\ncellSize=40\r\napp=0,0,\\Windows\\calc.exe,-x\r\n"
      L"backlight=1,0,75\r\nspeaker=2,0,50\r\nphone=0,1,30\r\nlock=1,1\r\nvolume=2,1,100,50,10\r\n"
      L"[Menu]\r\napp=0,0,\\Windows\\notes.exe\r\n";
  auto set = LoadText(text);
  const std::wstring before = DescribeSet(*set);
  ASSERT_TRUE(orlo::SaveTabSet(*set));
  auto again = Load();
  EXPECT_EQ(before, DescribeSet(*again));
  // DescribeSet tells only whether there is an icon, so the icon's name needs a check of its own.
  EXPECT_EQ(L"tab.png", again->tabs[0]->iconName.value_or(L""));
  // The unnamed tab is written with the name it was given on load.
  EXPECT_EQ(L"Main tab", again->tabs[1]->name.value_or(L""));
  // A tab without a name is written without a name key and reads as "Main tab".
  again->tabs[1]->name.reset();
  again->tabs[0]->iconName.reset();
  ASSERT_TRUE(orlo::SaveTabSet(*again));
  // The bytes start with the two-byte mark, which is skipped; the rest is two bytes to a
  // character. This relies on the save above having succeeded, as an empty result would make the
  // length wrap around.
  const std::string bytes = ReadBytes(PanelFilePath());
  const std::wstring saved(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
  EXPECT_EQ(std::wstring::npos, saved.find(L"icon="));
  auto third = Load();
  EXPECT_EQ(L"Main tab", third->tabs[1]->name.value_or(L""));
}

TEST_F(TabSetFile, AnUnreadableFileIsLeftAsItWasAndAFailedSaveKeepsTheOldFile) {
  // Not a sectioned file at all: no tab, and loading writes nothing.
  const std::string garbage = "\x01\x02not a panel file";
  ASSERT_TRUE(common::WriteFileAtomically(PanelFilePath(), garbage));
  auto set = Load();
  EXPECT_TRUE(set->tabs.empty());
  EXPECT_EQ(garbage, ReadBytes(PanelFilePath()));

  // Gives the set something to save, so a save that got through would visibly change the file.
  orlo::BuildDefaultTab(*set, factory, common::GetSkin(), 45);
  // Covers a failure before the new file exists, one halfway through writing and one at the final
  // replacement. In each case SaveTabSet must report false and the old bytes must still be
  // complete.
  for (auto step : {common::testing::AtomicWriteStep::BeforeCreate, common::testing::AtomicWriteStep::AfterPartialWrite,
                    common::testing::AtomicWriteStep::Replace}) {
    common::testing::FailAtomicWriteAt(step);
    EXPECT_FALSE(orlo::SaveTabSet(*set));
    EXPECT_EQ(garbage, ReadBytes(PanelFilePath()));
  }
  common::testing::FailAtomicWriteAt(common::testing::AtomicWriteStep::None);
  EXPECT_TRUE(orlo::SaveTabSet(*set));
  // The save that succeeds replaces the garbage, and the default tab loads from it.
  EXPECT_EQ(1u, Load()->tabs.size());
}

TEST_F(TabSetFile, AddTabSumsWidthsOnlyBelowTheScreenWidth) {
  orlo::TabSet set;
  const int screen = GetSystemMetrics(SM_CXSCREEN);
  int expected = 0;
  for (int i = 0; i < 20; ++i) {
    auto tab = std::make_unique<orlo::PanelTab>();
    // Read before the move, after which the pointer is empty.
    const int width = tab->width;
    orlo::AddTab(set, std::move(tab));
    // The limit is strict. With tabs 48 wide on a screen of 240, the sum goes 48, 96, 144, 192 and
    // stays there, because 240 is not below 240.
    if (expected + width < screen) expected += width;
    EXPECT_EQ(expected, set.totalTabWidth);
  }
  EXPECT_LT(set.totalTabWidth, screen);
  EXPECT_EQ(NewTabSide(), set.stripHeight);
  // Tabs whose width no longer counts are still added to the set.
  EXPECT_EQ(20u, set.tabs.size());
}

}  // namespace
