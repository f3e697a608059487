// The settings model: the built-in configuration when the file is missing
// (scaled by the real system taskbar of the booted device), every key's read
// rule, the write-back of what was read, zone rectangles, bar buttons,
// gesture cells, the vibration device and the process-wide accessor.
#include "common/settings/Settings.h"

#include <gtest/gtest.h>

#include <climits>

#include <functional>
#include <initializer_list>

#include "common/settings/IniFile.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/VibrationProbe.h"
#include "platform/NotificationLed.h"
#include "settings/TestFiles.h"
#include "support/DeviceHarness.h"

namespace {

using common::BarButton;
using common::GestureAction;
using common::Settings;
using common::ZoneGeometry;
using settings_test::Printable;
using settings_test::ReadBytes;
using settings_test::Utf16File;
using settings_test::WriteBytes;

// Lines joined and ended with CR LF.
std::wstring Lines(std::initializer_list<std::wstring> lines) {
  // The last line gets its CR LF too, so the result can be compared with a whole saved file. An
  // empty list gives an empty text.
  std::wstring text;
  for (const auto& line : lines) text += line + L"\r\n";
  return text;
}

// Each unit is cut down to one char, so two texts that differ in their high bytes alone could come
// out the same. That suits the ASCII names, paths and file names compared here; texts beyond ASCII
// are compared as wide strings or as file bytes instead.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// RECT has no equality operator of its own, so the edges are compared one by one.
bool SameRect(const RECT& r, int left, int top, int right, int bottom) {
  return r.left == left && r.top == top && r.right == right && r.bottom == bottom;
}

// Comparing rectangles as text makes a failed EXPECT_EQ print both sets of edges, not just that
// they differ.
std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// The base numbers are printed with the taskbar height first, then width and height. Mind the
// order in the initialisers of these tests, which differs from that of the file: Base=28,240,300
// is expected to read as ZoneGeometry{1, 240, 300, 28, ...}.
std::string Describe(const ZoneGeometry& g) {
  return "dock " + std::to_string(g.dockOptions) + " base " + std::to_string(g.referenceTaskbarHeight) + "," +
         std::to_string(g.referenceWidth) + "," + std::to_string(g.referenceHeight) + " bounds " +
         std::to_string(g.left) + "," + std::to_string(g.top) + "," + std::to_string(g.right) + "," +
         std::to_string(g.bottom);
}

std::string Describe(const BarButton& b) {
  return std::to_string(b.identifier) + ":" + (b.rightGroup ? "R" : "L") + "," + std::to_string(b.tapAction) + "," +
         std::to_string(b.holdAction) + "," + Narrow(b.name) + "," + Narrow(b.imageName) + "," +
         (b.tapParameter ? Narrow(*b.tapParameter) : "<none>") + "," +
         (b.holdParameter ? Narrow(*b.holdParameter) : "<none>");
}

// The order of the list is part of the result, so a comparison also fails when the right buttons
// stand in the wrong order.
std::string DescribeButtons(const Settings& s) {
  std::string out;
  for (const auto& b : s.barButtons) out += "[" + Describe(*b) + "]";
  return out;
}

// Each cell as "-" or kind/message-or-contact/path/image/text.
std::string DescribeCells(const Settings& s) {
  // For example, a bar message without a text gives "9/11026/startmenu.png/", a contact "6/123//",
  // and a shortcut with an empty image "2/\\My Documents\\notes.txt//". The position in the result
  // is the cell's index, counted from 0.
  std::string out;
  for (const auto& cell : s.gestures.cells) {
    // Every cell adds at least a "-", so the result is empty for the first cell alone and no space
    // is put in front of it.
    if (!out.empty()) out += " ";
    if (!cell.action) {
      out += "-";
      continue;
    }
    const GestureAction& a = *cell.action;
    out += std::to_string(a.kind) + "/";
    // One of these three applies at most: the number or path printed is the one that belongs to
    // the kind. A kind outside the three would leave the part between the slashes empty.
    if (a.kind == common::kGestureContact) out += std::to_string(a.contactId);
    if (a.kind == common::kGestureBarMessage) out += std::to_string(a.message);
    if (a.kind == common::kGestureShortcut) out += Narrow(a.path);
    out += "/" + Narrow(a.imageName) + "/" + Narrow(a.text);
  }
  return out;
}

// Gives each test its own program folder and starts it without a process-wide settings object. No
// settings file is written here, so a test that needs one calls Load or WriteBytes first.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Names are appended to this path without a separator, so it has to bring its own trailing
    // backslash for them to lie inside it.
    folder = settings_test::MakeTempFolder();
    CreateDirectoryW((folder + L"settings").c_str(), nullptr);
    common::SetProgramFolder(folder);
    // An object built earlier would still hold what it read from another folder. With it gone, the
    // next GetSettings has to read from the folder just set.
    common::DestroySettings();
  }
  // Runs before the fixture's members are destroyed, so in the derived fixture the settings go
  // while the booted device is still there.
  void TearDown() override { common::DestroySettings(); }

  // The place where the settings code itself looks, relative to the program folder; the accessor
  // test compares it with SettingsFilePath.
  std::wstring Path() const { return folder + L"settings\\zovodad.ini"; }

  // Writes the text as the settings file and reads it into a new object, so that whatever the file
  // does not mention shows its constructor value. The process-wide object is not involved. The
  // check is an EXPECT because the ASSERT macros return without a value and cannot stand in a
  // function that returns one.
  std::unique_ptr<Settings> Load(const std::wstring& text) {
    EXPECT_TRUE(WriteBytes(Path(), Utf16File(text)));
    auto settings = std::make_unique<Settings>();
    settings->LoadSettings();
    return settings;
  }

  // Saves over the file a preceding Load wrote, then returns the raw bytes with the encoding mark,
  // so a comparison covers encoding and line ends as well as the text.
  std::string Saved(const Settings& settings) {
    EXPECT_TRUE(settings.SaveSettings());
    return ReadBytes(Path());
  }

  // The program folder of the running test, with its trailing backslash.
  std::wstring folder;
};

// ---- The file is missing: the built-in configuration, sized by the taskbar.

class SettingsWithoutFile : public SettingsTest {
 protected:
  // The order matters: the base gives the test its empty folder, then the device is booted, and
  // the taskbar has to exist before anything asks for the built-in configuration, whose sizes come
  // from it.
  void SetUp() override {
    SettingsTest::SetUp();
    device = std::make_unique<testing_device::BootedDevice>();
    // A fatal failure in SetUp keeps the test body from running, so the tests below can rely on a
    // taskbar being there.
    ASSERT_TRUE(device->ok()) << "the device shell did not boot";
    RECT client{};
    GetClientRect(device->taskbar(), &client);
    // The factor for all expected sizes: a client height of 26 gives 1, one of 52 gives 2.
    k = client.bottom < 27 ? 1 : 2;
  }
  // Has to live as long as the test, since the taskbar it provides is measured when the settings
  // are built.
  std::unique_ptr<testing_device::BootedDevice> device;
  // Scale factor, 1 or 2, by which the expected built-in sizes are multiplied.
  int k = 1;
};

TEST_F(SettingsWithoutFile, TheTaskbarOfTheProfileGivesTheScale) {
  // Checks the fixture's own measure against the profile. If this fails, the scaled numbers
  // expected by the other tests of this fixture cannot be relied on.
  EXPECT_EQ(k, testing_device::CurrentProfile().dpi == 192 ? 2 : 1);
}

TEST_F(SettingsWithoutFile, AccessorAppliesTheBuiltInConfiguration) {
  // With no file in the folder the accessor falls back to the built-in configuration, where a
  // direct LoadSettings throws a LoadError.
  Settings& s = common::GetSettings();
  EXPECT_FALSE(settings_test::FileExists(Path())) << "nothing is written until the next save";

  EXPECT_EQ(s.GetLanguage(), L"english.lang.txt");
  EXPECT_FALSE(s.backlightAuto);
  // Both backlight names are optional values: false here means that there is none, not that the
  // text is empty. The saved file accordingly has no line for them.
  EXPECT_FALSE(s.backlightFile);
  EXPECT_FALSE(s.backlightProfile);
  EXPECT_EQ(s.GetCloseButton(), 1);
  EXPECT_FALSE(s.GetCustomColorsInMenu());
  // The file holds the opposite sense: this false is saved as MultiThreadingOff=1.
  EXPECT_FALSE(s.GetMultiThreading());
  EXPECT_EQ(s.GetMemoryAs100Percent(), 0);
  EXPECT_EQ(s.tapTime, 0);
  EXPECT_EQ(s.checkUpdate, 2);
  EXPECT_EQ(s.dayUpdate, 0);
  // The index of the second vibrator in the driver's list counted from 0: with a light at 0 and
  // vibrators at 1 and 2 the answer is 2.
  EXPECT_EQ(s.vibrationMode, 2) << "the device has a light, then two vibrators";
  EXPECT_FALSE(s.UseOffsetWatermark);

  const common::BarOptions& bar = *s.barOptions;
  // The built-in value, not the one the constructor sets; an object that loads a file without a
  // general section keeps 0x2042100.
  EXPECT_EQ(bar.Options, 0xE37DF762u);
  EXPECT_EQ(bar.MenuFont, L"Tahoma");
  EXPECT_EQ(bar.MenuFontSize, 10);
  EXPECT_EQ(bar.Theme, L"default.csm");
  EXPECT_EQ(bar.startMenu.options, 0x1700u);
  EXPECT_TRUE(SameRect(bar.startMenu.rect, 0, 0, 0, 0));
  EXPECT_EQ(bar.taskPanel.options, 0x1BEu);

  // All lengths grow with the scale, the reference sizes included. At k = 2 the task panel is
  // expected as reference 480 by 640, taskbar height 52, bounds 0,4,314,52.
  EXPECT_EQ(Describe(s.taskPanelGeometry),
            Describe(ZoneGeometry{3, 240 * k, 320 * k, 26 * k, 0, 2 * k, 157 * k, 26 * k}));
  EXPECT_EQ(Describe(s.batteryGeometry), Describe(ZoneGeometry{3, 240 * k, 320 * k, 26 * k, 0, 0, 240 * k, 2 * k}));
  EXPECT_EQ(Describe(s.memoryGeometry),
            Describe(ZoneGeometry{2, 240 * k, 320 * k, 26 * k, 156 * k, 22 * k, 215 * k, 24 * k}));
  // The reference width is the screen's width at both profiles: the zones
  // stand where their bounds say.
  EXPECT_EQ(Describe(bar.taskPanel.rect), Describe(RECT{0, 2 * k, 157 * k, 26 * k}));
  EXPECT_EQ(Describe(bar.battery.rect), Describe(RECT{0, 0, 240 * k, 2 * k}));
  EXPECT_EQ(Describe(bar.memory.rect), Describe(RECT{156 * k, 22 * k, 215 * k, 24 * k}));

  EXPECT_EQ(bar.battery.options, 31u);
  EXPECT_EQ(bar.battery.gridPercent, 5);
  EXPECT_EQ(bar.battery.zonePercent1, 20);
  EXPECT_EQ(bar.battery.zonePercent2, 50);
  EXPECT_EQ(bar.memory.options, 31u);
  EXPECT_EQ(bar.memory.gridPercent, 10);
  EXPECT_EQ(bar.memory.zonePercent1, 10);
  EXPECT_EQ(bar.memory.zonePercent2, 50);

  // The start button's picture is chosen by the system's icon width: up to 32 gives the 24
  // picture, from 33 on the 48 one.
  const std::string logo = GetSystemMetrics(SM_CXICON) < 33 ? "winlogo24.png" : "winlogo48.png";
  // The start button is a user button with identifier 0; 65535 and 65534 are the two built-in ones
  // and come after it.
  EXPECT_EQ(DescribeButtons(s), "[0:L,2,3,Startmenu," + logo + ",<none>,<none>][65535:L,0,0,Sms,Missed Call,notify.png," +
                                    "<none>,<none>][65534:L,0,0,,download.png,<none>,<none>]");
  // Three of the nine cells are filled. The slash at the end of each is followed by an empty text.
  EXPECT_EQ(DescribeCells(s), "9/11026/startmenu.png/ 9/11024/taskmanager.png/ 9/11027/tabbedpanel.png/ - - - - - -");
  EXPECT_EQ(s.gestures.rows, 3);
  EXPECT_FALSE(s.gestures.hideIcons);
}

TEST_F(SettingsWithoutFile, FirstSaveWritesAllFiveSections) {
  Settings& s = common::GetSettings();
  auto n = [](int v) { return std::to_wstring(v); };
  // Base is written as taskbar height, width, height: 26,240,320 at k = 1 and 52,480,640 at k = 2.
  const std::wstring base = L"Base=" + n(26 * k) + L"," + n(240 * k) + L"," + n(320 * k);
  const std::wstring logo = GetSystemMetrics(SM_CXICON) < 33 ? L"winlogo24.png" : L"winlogo48.png";
  // The order of sections and keys is part of what is checked. Empty gesture texts appear as "?",
  // the Options value with its top bit set appears as a negative number, and just the start button
  // has a Button line although the list holds three buttons.
  const std::wstring expected = Lines({
      L"[general]", L"Language=english.lang.txt", L"backlightAuto=0", L"vibrationMode=" + n(s.vibrationMode),
      L"UseOffsetWatermark=0", L"tapTime=0", L"checkUpdate=2", L"dayUpdate=0", L"maxWidthStartMenu=0",
      L"maxWidthTaskMenu=0", L"CloseButton=1", L"CustomColorsInMenu=0", L"MultiThreadingOff=1",
      L"MemoryAs100Percent=0", L"Options=-478283934", L"MenuFont=Tahoma", L"MenuFontSize=10", L"Theme=default.csm",
      L"[StartMenu]", L"Policy=0,1,0", L"Options=5888",
      L"[TaskManager]", L"Policy=0,1,0", L"Options=446", L"isGesture=yes", L"gesture=9,0,11026,startmenu.png,?",
      L"gesture=9,1,11024,taskmanager.png,?", L"gesture=9,2,11027,tabbedpanel.png,?", L"gestureIcons=0",
      L"gestureRows=3", L"Bounds=0," + n(2 * k) + L"," + n(157 * k) + L"," + n(26 * k), base, L"DockOptions=3",
      L"Button=0,2,3,Startmenu," + logo + L",,",
      L"[Battery]", L"Options=31", L"ZonesPercent=20,50", L"GridPercent=5",
      L"Bounds=0,0," + n(240 * k) + L"," + n(2 * k), base, L"DockOptions=3",
      L"[Memory]", L"Options=31", L"ZonesPercent=10,50", L"GridPercent=10",
      L"Bounds=" + n(156 * k) + L"," + n(22 * k) + L"," + n(215 * k) + L"," + n(24 * k), base, L"DockOptions=2",
  });
  // The bytes are kept in memory because the last check saves over the same file.
  std::string bytes = Saved(s);
  EXPECT_EQ(bytes, Utf16File(expected)) << Printable(bytes);

  // Read back, the saved defaults give the same file again.
  common::DestroySettings();
  // The object was destroyed just above, so GetSettings now takes the path through the file
  // instead of the built-in one. Equal bytes show that saving the defaults loses nothing that
  // reading would need.
  EXPECT_EQ(Saved(common::GetSettings()), bytes);
}

// ---- Reading every key.

// A file as the saver writes it, every value away from its default.
const std::wstring kFullFile = Lines({
    L"[general]",
    L"Language=deutsch.lang.txt",
    L"backlightAuto=1",
    L"backlightFile=ipaq.txt",
    L"backlightProfile=Night",
    L"vibrationMode=1",
    L"UseOffsetWatermark=1",
    L"tapTime=250",
    L"checkUpdate=1",
    L"dayUpdate=733",
    L"maxWidthStartMenu=180",
    L"maxWidthTaskMenu=200",
    L"CloseButton=2",
    L"CustomColorsInMenu=1",
    L"MultiThreadingOff=0",
    L"MemoryAs100Percent=64",
    L"Options=-478283934",
    L"MenuFont=Courier New",
    L"MenuFontSize=12",
    L"Theme=blue.csm",
    L"[StartMenu]",
    L"Policy=1,2,3",
    L"Options=1552",
    L"[TaskManager]",
    L"Policy=4,5,6",
    L"Options=2558",
    L"isGesture=yes",
    L"gesture=9,0,11034,today.png,Go Today",
    L"gesture=2,4,\\Windows\\calc.exe,\\Windows\\calc.exe",
    L"gesture=6,5,4294967295",
    L"gesture=2,8,\\My Documents\\notes.txt,?",
    L"gestureIcons=1",
    L"gestureRows=2",
    L"Bounds=10,0,50,26",
    L"Base=26,240,320",
    L"DockOptions=2",
    L"Button=1,9,9,Run,run.png,\\Windows\\a.exe,\\Windows\\b.exe",
    L"Button=0,2,3,Start,winlogo24.png,,",
    L"Button=0,3,9,Hold,hold.png,,\\Windows\\c.exe",
    L"[Battery]",
    L"Options=7",
    L"ZonesPercent=15,45",
    L"GridPercent=8",
    L"Bounds=0,0,240,2",
    L"Base=26,240,320",
    L"DockOptions=3",
    L"[Memory]",
    L"Options=-1",
    L"ZonesPercent=5,25",
    L"GridPercent=20",
    L"Bounds=156,22,215,24",
    L"Base=28,240,300",
    L"DockOptions=1",
});

TEST_F(SettingsTest, EveryKeyIsRead) {
  // The numbers expected below come straight from kFullFile, so a change to that text has to be
  // followed here.
  auto s = Load(kFullFile);
  // The zone rectangles depend on the screen the test runs on; their expected values are therefore
  // computed from this width and not written out.
  const int width = GetSystemMetrics(SM_CXSCREEN);
  EXPECT_EQ(s->GetLanguage(), L"deutsch.lang.txt");
  EXPECT_TRUE(s->backlightAuto);
  // value_or makes an absent value fail the comparison with a readable text, where dereferencing
  // an empty optional would be undefined.
  EXPECT_EQ(s->backlightFile.value_or(L"<none>"), L"ipaq.txt");
  EXPECT_EQ(s->backlightProfile.value_or(L"<none>"), L"Night");
  EXPECT_EQ(s->vibrationMode, 1);
  EXPECT_TRUE(s->UseOffsetWatermark);
  EXPECT_EQ(s->tapTime, 250);
  EXPECT_EQ(s->checkUpdate, 1);
  EXPECT_EQ(s->dayUpdate, 733);
  EXPECT_EQ(s->maxWidthStartMenu, 180);
  EXPECT_EQ(s->maxWidthTaskMenu, 200);
  EXPECT_EQ(s->GetCloseButton(), 2);
  EXPECT_TRUE(s->GetCustomColorsInMenu());
  // MultiThreadingOff=0 in the file, read with its sense turned round.
  EXPECT_TRUE(s->GetMultiThreading());
  EXPECT_EQ(s->GetMemoryAs100Percent(), 64);

  const common::BarOptions& bar = *s->barOptions;
  // Written in the file as -478283934: the decimal is signed, and 4294967296 - 478283934 =
  // 3816683362 = 0xE37DF762.
  EXPECT_EQ(bar.Options, 0xE37DF762u);
  EXPECT_EQ(bar.MenuFont, L"Courier New");
  EXPECT_EQ(bar.MenuFontSize, 12);
  EXPECT_EQ(bar.Theme, L"blue.csm");
  EXPECT_EQ(bar.startMenu.policy[0], 1);
  EXPECT_EQ(bar.startMenu.policy[2], 3);
  EXPECT_EQ(bar.startMenu.options, 1552u);
  EXPECT_TRUE(SameRect(bar.startMenu.rect, 0, 0, 100, 10))
      << "a section without Bounds gives the bounds 0,0,100,10: " << Describe(bar.startMenu.rect);
  EXPECT_EQ(bar.taskPanel.policy[0], 4);
  EXPECT_EQ(bar.taskPanel.policy[1], 5);
  EXPECT_EQ(bar.taskPanel.policy[2], 6);
  EXPECT_EQ(bar.taskPanel.options, 2558u);

  EXPECT_EQ(Describe(s->taskPanelGeometry), Describe(ZoneGeometry{2, 240, 320, 26, 10, 0, 50, 26}));
  // The bounds 10,0,50,26 with DockOptions=2 move with the right edge: on a screen 240 wide they
  // stay, on one 480 wide the zone runs from 250 to 290.
  EXPECT_EQ(Describe(bar.taskPanel.rect), Describe(common::ZoneRect(s->taskPanelGeometry, width)));
  EXPECT_EQ(Describe(s->batteryGeometry), Describe(ZoneGeometry{3, 240, 320, 26, 0, 0, 240, 2}));
  EXPECT_EQ(Describe(s->memoryGeometry), Describe(ZoneGeometry{1, 240, 300, 28, 156, 22, 215, 24}));
  EXPECT_EQ(bar.battery.options, 7u);
  EXPECT_EQ(bar.battery.zonePercent1, 15);
  EXPECT_EQ(bar.battery.zonePercent2, 45);
  EXPECT_EQ(bar.battery.gridPercent, 8);
  // -1 in the file sets all 32 bits.
  EXPECT_EQ(bar.memory.options, 0xFFFFFFFFu);
  EXPECT_EQ(bar.memory.zonePercent1, 5);
  EXPECT_EQ(bar.memory.zonePercent2, 25);
  EXPECT_EQ(bar.memory.gridPercent, 20);

  // The user's buttons keep the order of the file. The third has hold action 9 and an empty field
  // before its path, and the path still arrives as the hold parameter. Options=2558 is 0x9FE,
  // without the bit 0x1000 that would leave out the notification button.
  EXPECT_EQ(DescribeButtons(*s),
            "[0:R,9,9,Run,run.png,\\Windows\\a.exe,\\Windows\\b.exe][0:L,2,3,Start,winlogo24.png,<none>,<none>]"
            "[0:L,3,9,Hold,hold.png,<none>,\\Windows\\c.exe][65535:L,0,0,Sms,Missed Call,notify.png,<none>,<none>]"
            "[65534:L,0,0,,download.png,<none>,<none>]");
  // The contact number 4294967295 does not fit a signed 32-bit number and must come through whole.
  // A "?" in the file is read as an empty text.
  EXPECT_EQ(DescribeCells(*s),
            "9/11034/today.png/Go Today - - - 2/\\Windows\\calc.exe/\\Windows\\calc.exe/ 6/4294967295// - - "
            "2/\\My Documents\\notes.txt//");
  // Cell 4 names the same path as shortcut and as image, which asks for the file's own icon. Cell
  // 8 has no image at all, and that does not count as the same.
  EXPECT_TRUE(s->gestures.cells[4].action->ShowsFileIcon());
  EXPECT_FALSE(s->gestures.cells[8].action->ShowsFileIcon());
  EXPECT_EQ(s->gestures.rows, 2);
  EXPECT_TRUE(s->gestures.hideIcons);
}

TEST_F(SettingsTest, WhatWasReadIsWrittenBackByteForByte) {
  auto s = Load(kFullFile);
  // Equality holds because kFullFile is laid out just as the saver writes: its order of sections
  // and keys, its spelling, and no Bounds under StartMenu. A key added to the saver has to be
  // added to that text at the same place.
  std::string bytes = Saved(*s);
  EXPECT_EQ(bytes, Utf16File(kFullFile)) << Printable(bytes);
}

// Each case: a file, and what it must leave in a freshly constructed object
// that loads it.
struct ReadCase {
  // Becomes the trace message, so that a failure inside a shared check tells which case it belongs
  // to.
  const char* what;
  // The whole text of the settings file, with its line ends; Load adds the encoding.
  std::wstring file;
  // Gets the loaded object and makes its own expectations; they do not stop the cases that follow.
  std::function<void(const Settings&)> check;
};

TEST_F(SettingsTest, ReadRulesOfSingleKeys) {
  // Captured by value in the case that needs it, since the checks run after the table is built.
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const ReadCase cases[] = {
      {"MultiThreadingOff 2 leaves multi-threading on", Lines({L"[general]", L"MultiThreadingOff=2"}),
       [](const Settings& s) { EXPECT_TRUE(s.GetMultiThreading()); }},
      {"MultiThreadingOff 1 turns it off", Lines({L"[general]", L"MultiThreadingOff=1"}),
       [](const Settings& s) { EXPECT_FALSE(s.GetMultiThreading()); }},
      {"flags are on only for 1", Lines({L"[general]", L"backlightAuto=2", L"UseOffsetWatermark=yes", L"CustomColorsInMenu=1"}),
       [](const Settings& s) {
         // The constructor sets backlightAuto to true, so the false here comes from reading the 2
         // and is not a default left in place.
         EXPECT_FALSE(s.backlightAuto);
         EXPECT_FALSE(s.UseOffsetWatermark);
         EXPECT_TRUE(s.GetCustomColorsInMenu());
       }},
      {"dayUpdate reads any base; tapTime does not", Lines({L"[general]", L"dayUpdate=0x10", L"tapTime=0x10"}),
       [](const Settings& s) {
         // The 0x prefix is honoured for dayUpdate and gives 16. For tapTime the number ends at
         // the x, which leaves the leading 0.
         EXPECT_EQ(s.dayUpdate, 16);
         EXPECT_EQ(s.tapTime, 0);
       }},
      {"negative tapTime and MemoryAs100Percent become 0", Lines({L"[general]", L"tapTime=-5", L"MemoryAs100Percent=-3"}),
       [](const Settings& s) {
         EXPECT_EQ(s.tapTime, 0);
         EXPECT_EQ(s.GetMemoryAs100Percent(), 0);
       }},
      {"a number reads as the digits it starts with", Lines({L"[general]", L"checkUpdate=3 days", L"CloseButton=x"}),
       [](const Settings& s) {
         // Text after the digits is dropped, and a value that starts with no digit reads as 0 and
         // not as the built-in 1.
         EXPECT_EQ(s.checkUpdate, 3);
         EXPECT_EQ(s.GetCloseButton(), 0);
       }},
      {"MenuFontSize without MenuFont is ignored", Lines({L"[general]", L"MenuFontSize=14"}),
       [](const Settings& s) { EXPECT_EQ(s.barOptions->MenuFontSize, 10); }},
      {"MenuFont without MenuFontSize keeps 10", Lines({L"[general]", L"MenuFont=Arial"}),
       [](const Settings& s) {
         EXPECT_EQ(s.barOptions->MenuFont, L"Arial");
         EXPECT_EQ(s.barOptions->MenuFontSize, 10);
       }},
      {"Theme and MenuFont are cut at 99 units",
       Lines({L"[general]", L"Theme=" + std::wstring(150, L't'), L"MenuFont=" + std::wstring(99, L'f')}),
       [](const Settings& s) {
         // The Theme of 150 units loses its last 51; the MenuFont of exactly 99 is kept whole,
         // which pins the limit from both sides.
         EXPECT_EQ(s.barOptions->Theme, std::wstring(99, L't'));
         EXPECT_EQ(s.barOptions->MenuFont, std::wstring(99, L'f'));
       }},
      {"keys are found whatever their case and spacing", Lines({L"[GENERAL]", L"TAP TIME = 40", L"language=x.lang.txt"}),
       [](const Settings& s) {
         // The value here is " 40" with its leading space, which does not disturb the number.
         EXPECT_EQ(s.tapTime, 40);
         EXPECT_EQ(s.GetLanguage(), L"x.lang.txt");
       }},
      {"a missing general section leaves the constructor defaults", Lines({L"[StartMenu]", L"Options=1"}),
       [](const Settings& s) {
         // One known section is enough for the file to count as a settings file, so the built-in
         // configuration is not applied. The constructor's values differ from it: backlightAuto
         // and multi-threading are on here and off there.
         EXPECT_EQ(s.GetLanguage(), L"english.lang.txt");
         EXPECT_TRUE(s.backlightAuto);
         EXPECT_TRUE(s.GetMultiThreading());
         EXPECT_EQ(s.checkUpdate, 2);
         EXPECT_EQ(s.barOptions->Options, 0x2042100u);
         EXPECT_EQ(s.barOptions->Theme, L"default.csm");
         EXPECT_EQ(s.barOptions->startMenu.options, 1u);
       }},
      {"a missing TaskManager: no buttons, default cells, record as constructed",
       Lines({L"[general]", L"tapTime=1"}),
       [](const Settings& s) {
         // Not even the notification and download buttons are added: the button list is built
         // while the TaskManager section is read.
         EXPECT_TRUE(s.barButtons.empty());
         EXPECT_EQ(DescribeCells(s), "9/11026/startmenu.png/ 9/11024/taskmanager.png/ 9/11027/tabbedpanel.png/ - - - - - -");
         EXPECT_TRUE(SameRect(s.barOptions->taskPanel.rect, 0, 0, 0, 0));
         // The constructor's option values; the built-in configuration has 0x1BE for the task
         // panel and 0x1700 for the start menu.
         EXPECT_EQ(s.barOptions->taskPanel.options, 0x1FCu);
         EXPECT_EQ(s.barOptions->startMenu.options, 0x600u);
       }},
      {"a missing Battery section reads as an empty one", Lines({L"[general]"}),
       [width](const Settings& s) {
         // An absent Bounds gives 0,0,100,10 and an absent DockOptions gives 0, while the
         // reference sizes stay 240, 320 and 26.
         EXPECT_EQ(Describe(s.batteryGeometry), Describe(ZoneGeometry{0, 240, 320, 26, 0, 0, 100, 10}));
         EXPECT_EQ(Describe(s.barOptions->battery.rect),
                   Describe(common::ZoneRect(ZoneGeometry{0, 240, 320, 26, 0, 0, 100, 10}, width)));
         EXPECT_EQ(s.barOptions->battery.options, 23u);
         EXPECT_EQ(s.barOptions->battery.zonePercent1, 10);
         EXPECT_EQ(s.barOptions->battery.zonePercent2, 30);
       }},
      {"Base is not read without Bounds; missing numbers are 0",
       Lines({L"[Battery]", L"Base=30,480,640", L"DockOptions=010", L"[Memory]", L"Bounds=1,2", L"Base=30",
              L"ZonesPercent=7"}),
       [](const Settings& s) {
         // DockOptions reads any base as well, so the leading zero makes 010 octal: 8. The Base
         // line has no effect without Bounds, which leaves 240, 320 and 26.
         EXPECT_EQ(Describe(s.batteryGeometry), Describe(ZoneGeometry{8, 240, 320, 26, 0, 0, 100, 10}));
         // With Bounds present, Base counts: its single number 30 is the taskbar height, and the
         // width and height not given become 0. Likewise Bounds=1,2 sets left and top and leaves
         // right and bottom at 0.
         EXPECT_EQ(Describe(s.memoryGeometry), Describe(ZoneGeometry{0, 0, 0, 30, 1, 2, 0, 0}));
         EXPECT_EQ(s.barOptions->memory.zonePercent1, 7);
         EXPECT_EQ(s.barOptions->memory.zonePercent2, 0);
       }},
      {"gestureRows is clamped: 0 reads 1", Lines({L"[TaskManager]", L"isGesture=no", L"gestureRows=0"}),
       [](const Settings& s) { EXPECT_EQ(s.gestures.rows, 1); }},
      {"gestureRows is clamped: 9 reads 3", Lines({L"[TaskManager]", L"isGesture=1", L"gestureRows=9", L"gestureIcons=1"}),
       [](const Settings& s) {
         // The mere presence of isGesture turns the gesture keys on, whatever its value: the case
         // before this one has isGesture=no and its gestureRows is still read.
         EXPECT_EQ(s.gestures.rows, 3);
         EXPECT_TRUE(s.gestures.hideIcons);
         EXPECT_EQ(DescribeCells(s), "- - - - - - - - -") << "with isGesture the file's cells stand alone";
       }},
      {"without isGesture the gesture keys are ignored",
       Lines({L"[TaskManager]", L"gestureRows=1", L"gestureIcons=1", L"gesture=9,5,11034,x.png,?"}),
       [](const Settings& s) {
         // The file asks for 1 row, hidden icons and an action in cell 5; the defaults show that
         // none of the three was taken.
         EXPECT_EQ(s.gestures.rows, 3);
         EXPECT_FALSE(s.gestures.hideIcons);
         EXPECT_EQ(DescribeCells(s), "9/11026/startmenu.png/ 9/11024/taskmanager.png/ 9/11027/tabbedpanel.png/ - - - - - -");
       }},
  };
  // Each round writes the file anew and loads it into a new object, so no case sees the values of
  // the one before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto s = Load(c.file);
    c.check(*s);
  }
}

TEST_F(SettingsTest, MemoryAs100PercentAbsentSetsZero) {
  ASSERT_TRUE(WriteBytes(Path(), Utf16File(Lines({L"[general]", L"tapTime=1"}))));
  Settings s;
  // Set before loading, so that the 0 afterwards can come from nothing but the load. The general
  // section must be in the file for this: without it the general keys are not touched.
  s.SetMemoryAs100Percent(50);
  s.LoadSettings();
  EXPECT_EQ(s.GetMemoryAs100Percent(), 0);
}

TEST_F(SettingsTest, OptionsWithTheTopBitSurviveASaveAndLoad) {
  Settings s;
  // As a signed number this is negative. A reader or writer that clamped at the 31-bit limit would
  // lose the upper options.
  s.barOptions->Options = 0xE37DF762u;
  s.UseOffsetWatermark = true;
  ASSERT_TRUE(s.SaveSettings());
  std::string bytes = ReadBytes(Path());
  // The search text includes the line end, so a longer number that starts with the same digits
  // would not match.
  EXPECT_NE(bytes.find(settings_test::Utf16(L"Options=-478283934\r\n")), std::string::npos);
  EXPECT_NE(bytes.find(settings_test::Utf16(L"UseOffsetWatermark=1\r\n")), std::string::npos);
  // A second object is used because the first holds the values already and would pass without
  // reading anything.
  Settings back;
  back.LoadSettings();
  EXPECT_EQ(back.barOptions->Options, 0xE37DF762u);
  EXPECT_TRUE(back.UseOffsetWatermark);
}

TEST_F(SettingsTest, StartMenuGeometryShapesItsRectangleButIsNotWritten) {
  auto s = Load(Lines({L"[StartMenu]", L"Policy=0,1,0", L"Options=1536", L"Bounds=10,0,50,26", L"Base=26,240,320",
                       L"DockOptions=2"}));
  const int width = GetSystemMetrics(SM_CXSCREEN);
  // DockOptions=2 shifts both edges by the width beyond the reference of 240: left 10 + width -
  // 240 = width - 230, right 50 + width - 240 = width - 190.
  EXPECT_EQ(Describe(s->barOptions->startMenu.rect), Describe(RECT{width - 230, 0, width - 190, 26}));
  std::string bytes = Saved(*s);
  // The next header has to follow directly after Options, which leaves no room for a Bounds, Base
  // or DockOptions line in the section.
  EXPECT_NE(bytes.find(settings_test::Utf16(L"[StartMenu]\r\nPolicy=0,1,0\r\nOptions=1536\r\n[TaskManager]\r\n")),
            std::string::npos)
      << Printable(bytes);
  // The task panel's own geometry stays as constructed.
  EXPECT_NE(bytes.find(settings_test::Utf16(L"Bounds=0,0,0,0\r\nBase=26,240,320\r\nDockOptions=0\r\n")),
            std::string::npos)
      << Printable(bytes);
  // Looks through the whole file, so the start menu's bounds may not turn up under another section
  // either.
  EXPECT_EQ(bytes.find(settings_test::Utf16(L"Bounds=10,0,50,26")), std::string::npos);
}

TEST_F(SettingsTest, LoadingAMissingFileRaisesLoadError) {
  Settings s;
  try {
    s.LoadSettings();
    // Reached when LoadSettings returns normally. Without it the test would pass although nothing
    // was thrown.
    FAIL() << "no LoadError";
  } catch (const common::LoadError& error) {
    // The message carries the full path of the file that was tried.
    EXPECT_EQ(error.text(), L"Invalid file: " + Path());
  }
}

// A file that opens but holds none of the five sections is no settings
// file: the built-in configuration, as for a missing file, and the file
// stays as it was until the next save.
TEST_F(SettingsTest, AFileWithoutAnyOfTheFiveSectionsGetsTheBuiltInConfiguration) {
  Settings defaults;
  defaults.ApplyDefaults();
  // Button pictures and the two built-in buttons are not part of the tree, so comparing serialised
  // trees covers just what a file would hold. The button count is checked separately below.
  const std::string builtIn = common::IniFile::Serialize(*defaults.BuildTree());
  const struct {
    const char* what;
    // A std::string and not a C string, because the garbage case contains zero bytes; it passes
    // its length of 12 for the same reason. The cases with text also show that a section name has
    // to match as a whole: [generals] is not [general].
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"the mark only", "\xFF\xFE"},
      {"garbage bytes", std::string("\x8F\x01\xFE\x99\x00\x13\xC0\xC0\x7F\xFF\x00\x5B", 12)},
      {"text without headers", Utf16File(L"Language=english.lang.txt\r\nOptions=1\r\n")},
      {"other sections only", Utf16File(L"[Settings]\r\nOptions=1\r\n[generals]\r\nTheme=x.csm\r\n")},
      {"an unclosed header", Utf16File(L"[general\r\nOptions=1\r\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteBytes(Path(), c.bytes));
    // Without this the accessor would return the object of the previous case and never look at the
    // new file.
    common::DestroySettings();
    Settings& s = common::GetSettings();
    EXPECT_EQ(Printable(common::IniFile::Serialize(*s.BuildTree())), Printable(builtIn));
    EXPECT_EQ(s.barButtons.size(), 3u) << "the start button and the two built-in ones";
    // Has to come before Saved below, which replaces the file.
    EXPECT_EQ(ReadBytes(Path()), c.bytes) << "the file is left untouched";
    Settings direct;
    // An existing file without known sections does not raise a LoadError, unlike a file that is
    // not there: LoadSettings applies the built-in configuration itself.
    direct.LoadSettings();
    EXPECT_EQ(Printable(common::IniFile::Serialize(*direct.BuildTree())), Printable(builtIn));
    EXPECT_EQ(Saved(s), builtIn) << "the next save writes the whole configuration";
  }
}

TEST_F(SettingsTest, AFileSavedAsUtf8IsReadAndWrittenBackAsUtf16) {
  // "Theme=grün.csm" in UTF-8, as a text editor saves it, with and without its mark.
  const std::string text = "[general]\r\nLanguage=deutsch.lang.txt\r\nTheme=gr\xC3\xBCn.csm\r\nOptions=1\r\n";
  // The same text with and without the three mark bytes, so UTF-8 has to be recognised from the
  // content as well as from the mark.
  for (const std::string& bytes : {"\xEF\xBB\xBF" + text, text}) {
    ASSERT_TRUE(WriteBytes(Path(), bytes));
    auto s = std::make_unique<Settings>();
    s->LoadSettings();
    EXPECT_EQ(s->GetLanguage(), L"deutsch.lang.txt");
    // The two bytes C3 BC have become the single unit 00FC. Read as one unit per byte, the name
    // would be one unit longer.
    EXPECT_EQ(s->barOptions->Theme, L"gr\u00FCn.csm");
    EXPECT_EQ(s->barOptions->Options, 1u);
    const std::string saved = Saved(*s);
    // The encoding of the file that was read is not kept: the save puts the UTF-16 little-endian
    // mark in front.
    EXPECT_EQ(saved.substr(0, 2), "\xFF\xFE");
    EXPECT_NE(saved.find(settings_test::Utf16(L"Theme=gr\u00FCn.csm\r\n")), std::string::npos) << Printable(saved);
  }
}

// ---- Zone rectangles.

TEST(ZoneRect, FitsTheZoneToTheScreenWidth) {
  struct Case {
    // What the values do is visible in the table: 0 and 1 leave the zone where it is, 2 moves both
    // edges with the screen's right side, and 3 moves the right edge alone, which stretches the
    // zone.
    int dock;
    int width;
    RECT expected;
  };
  const Case cases[] = {
      {3, 480, {10, 0, 290, 26}}, {2, 480, {250, 0, 290, 26}}, {1, 480, {10, 0, 50, 26}},
      {0, 480, {10, 0, 50, 26}},  {3, 240, {10, 0, 50, 26}},   {2, 320, {90, 0, 130, 26}},
      {3, 200, {10, 0, 10, 26}},
  };
  for (const auto& c : cases) {
    // The difference between screen and reference width is what moves the edges. At 480 it is 240:
    // dock 3 gives 10 to 290, dock 2 gives 250 to 290. At 200 it is -40: with dock 3 the right
    // edge comes to 10 and the zone is left with no width.
    ZoneGeometry g{c.dock, 240, 320, 26, 10, 0, 50, 26};
    EXPECT_EQ(Describe(common::ZoneRect(g, c.width)), Describe(c.expected)) << "dock " << c.dock << " width " << c.width;
  }
  ZoneGeometry g{2, 240, 320, 26, 10, 0, 50, 26};
  // Without a width the function takes that of the system's screen.
  EXPECT_EQ(Describe(common::ZoneRect(g)), Describe(common::ZoneRect(g, GetSystemMetrics(SM_CXSCREEN))));
}

// Hand-edited geometry may hold any 32-bit numbers: the arithmetic must not
// overflow and every zone must stay on the screen.
bool InsideScreen(const RECT& r, int width, int height) {
  // Equal edges are allowed, so a zone with no area passes, even one that sits on the far corner
  // of the screen.
  return 0 <= r.left && r.left <= r.right && r.right <= width && 0 <= r.top && r.top <= r.bottom && r.bottom <= height;
}

TEST(ZoneRect, StaysInsideTheScreenAtThe32BitLimits) {
  constexpr int kMin = INT_MIN, kMax = INT_MAX;
  struct Case {
    // First the dock options, then reference width, height and taskbar height, then left, top,
    // right and bottom.
    ZoneGeometry g;
    int width, height;
    RECT expected;
  };
  // In the first case the shift is 240, so the right edge would be INT_MAX + 240 and is cut to
  // 480. In the last the edges are reversed: left and top are cut to 480 and 640, and right and
  // bottom are raised to meet them, not left below them.
  const Case cases[] = {
      {{2, 240, 320, 26, 0, 0, kMax, 26}, 480, 640, {240, 0, 480, 26}},
      {{3, kMin, 320, 26, 0, 0, 100, 10}, 240, 320, {0, 0, 240, 10}},
      {{2, kMax, 320, 26, 0, 0, 100, 10}, 240, 320, {0, 0, 0, 10}},
      {{0, kMin, 320, 26, 10, 0, 50, 26}, 240, 320, {10, 0, 50, 26}},
      {{1, 240, 320, 26, kMin, kMin, kMax, kMax}, 240, 320, {0, 0, 240, 320}},
      {{0, 240, 320, 26, kMin, 0, kMax, 26}, 480, 640, {0, 0, 480, 26}},
      {{3, 240, 320, 26, kMax, kMax, kMin, kMin}, 480, 640, {480, 640, 480, 640}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Describe(c.g));
    const RECT r = common::ZoneRect(c.g, c.width, c.height);
    EXPECT_EQ(Describe(r), Describe(c.expected));
    // Also guards the table: an expected rectangle typed in wrongly that lies outside the screen
    // would fail here.
    EXPECT_TRUE(InsideScreen(r, c.width, c.height)) << Describe(r);
  }
  // Every combination of extreme numbers, on the screens of the device.
  const int values[] = {kMin, kMin + 1, -1, 0, 1, 240, kMax - 1, kMax};
  for (int dock = 0; dock < 4; ++dock)
    for (int reference : values)
      for (int left : values)
        for (int right : values)
          for (auto [width, height] : {std::pair{240, 320}, std::pair{640, 480}}) {
            ZoneGeometry g{dock, reference, 320, 26, left, kMin, right, kMax};
            const RECT r = common::ZoneRect(g, width, height);
            // An ASSERT, so the first bad combination ends the test with its numbers instead of
            // thousands of similar messages.
            ASSERT_TRUE(InsideScreen(r, width, height)) << Describe(g) << " on " << width << "x" << height << ": "
                                                        << Describe(r);
          }
}

TEST_F(SettingsTest, ZonesFromExtremeGeometryInTheFileStayOnTheScreen) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  // Left and top at the lowest 32-bit number, right and bottom at the highest; Memory gets the two
  // the other way round, and a Base of zeros.
  const std::wstring bounds = L"Bounds=-2147483648,-2147483648,2147483647,2147483647";
  const std::wstring base = L"Base=2147483647,-2147483648,2147483647";
  auto s = Load(Lines({L"[TaskManager]", bounds, base, L"DockOptions=2", L"[StartMenu]", bounds, base,
                       L"DockOptions=0", L"[Battery]", bounds, base, L"DockOptions=3",
                       L"ZonesPercent=2147483647,-2147483648", L"GridPercent=2147483647", L"[Memory]",
                       L"Bounds=2147483647,2147483647,-2147483648,-2147483648", L"Base=0,0,0", L"DockOptions=1"}));
  const common::BarOptions& bar = *s->barOptions;
  // The same rule as in the direct tests, here with the numbers coming through the parser and the
  // real screen size.
  for (const RECT* r : {&bar.taskPanel.rect, &bar.startMenu.rect, &bar.battery.rect, &bar.memory.rect})
    EXPECT_TRUE(InsideScreen(*r, width, height)) << Describe(*r);
  // Limits apply to the rectangles. The percentages are stored as read, so code that uses them has
  // to cope with any number.
  EXPECT_EQ(bar.battery.zonePercent1, INT_MAX) << "the numbers themselves are kept";
  EXPECT_EQ(bar.battery.gridPercent, INT_MAX);
}

// ---- Bar buttons.

TEST(BarButtonFormat, ValuesAndWhatTheyRead) {
  // The rows fix which fields are taken. A button needs a name after its three numbers, and just 1
  // puts it in the right group. Parameters are kept for action 9 alone: with both p1 and p2 a hold
  // action takes the second, but a single parameter goes to the hold action when the tap has none.
  struct Case {
    const wchar_t* value;
    const char* button;  // Describe() of the parsed button, or "none"
    // What FormatButton gives for the parsed button, which may differ from the value read; null
    // where no button is expected.
    const wchar_t* written;
  };
  const Case cases[] = {
      {L"1,2,3,Name", "0:R,2,3,Name,,<none>,<none>", L"1,2,3,Name,,,"},
      {L"1,2,3", "none", nullptr},
      {L"1,2,3,,,", "none", nullptr},
      {L"0,9,3,Run,run.png,\\Windows\\a.exe", "0:L,9,3,Run,run.png,\\Windows\\a.exe,<none>",
       L"0,9,3,Run,run.png,\\Windows\\a.exe,"},
      {L"0,3,9,Run,run.png,\\p1", "0:L,3,9,Run,run.png,<none>,\\p1", L"0,3,9,Run,run.png,,\\p1"},
      {L"0,9,9,Run,run.png,p1,p2", "0:L,9,9,Run,run.png,p1,p2", L"0,9,9,Run,run.png,p1,p2"},
      {L"0,3,9,Run,run.png,p1,p2", "0:L,3,9,Run,run.png,<none>,p2", L"0,3,9,Run,run.png,,p2"},
      {L"0,2,3,Name,img.png,ignored,ignored2", "0:L,2,3,Name,img.png,<none>,<none>", L"0,2,3,Name,img.png,,"},
      {L"0,2,3,,img.png,,", "0:L,2,3,img.png,,<none>,<none>", L"0,2,3,img.png,,,"},
      {L"2,2,3,Two", "0:L,2,3,Two,,<none>,<none>", L"0,2,3,Two,,,"},
  };
  for (const auto& c : cases) {
    // Empty fields count for nothing when reading. In "0,2,3,,img.png,," the first text found is
    // img.png, so it becomes the name and the image stays empty.
    auto button = common::ParseButton(c.value);
    EXPECT_EQ(button ? Describe(*button) : "none", c.button) << Narrow(c.value);
    // A row without a button has nothing to write; the test also keeps a null out of the
    // comparison.
    if (button && c.written) {
      EXPECT_EQ(common::FormatButton(*button), c.written) << Narrow(c.value);
    }
  }
}

TEST_F(SettingsTest, ButtonWithAnEmptyNameReadsBackWithItsImageAsName) {
  Settings s;
  auto button = std::make_unique<BarButton>();
  button->tapAction = 2;
  // The name is left empty on purpose. It is written as an empty field, which reading skips, so
  // this button does not survive a save and load unchanged.
  button->imageName = L"img.png";
  s.barButtons.push_back(std::move(button));
  // The built-in buttons are added by hand because a newly constructed object has none; they are
  // there to show that saving leaves them out.
  s.barButtons.push_back(common::MakeNotificationButton());
  s.barButtons.push_back(common::MakeDownloadButton());
  ASSERT_TRUE(s.SaveSettings());
  std::string bytes = ReadBytes(Path());
  // The search text runs on to the next header, so nothing may stand between the user's button and
  // the Battery section.
  EXPECT_NE(bytes.find(settings_test::Utf16(L"Button=0,2,0,,img.png,,\r\n[Battery]")), std::string::npos)
      << "only the user button is written: " << Printable(bytes);
  Settings back;
  back.LoadSettings();
  // One button from the file and the two built-in ones added while reading.
  ASSERT_EQ(back.barButtons.size(), 3u);
  EXPECT_EQ(back.barButtons[0]->name, L"img.png");
  EXPECT_EQ(back.barButtons[0]->imageName, L"");
}

TEST_F(SettingsTest, BuiltInButtonsFollowTheUserButtons) {
  // The key is matched in any case, and every Button line counts, not just the first. The middle
  // one has no name and gives no button. 4096 is the option 0x1000.
  auto s = Load(Lines({L"[TaskManager]", L"Options=4096", L"button=0,2,3,A", L"Button=1,2,3", L"BUTTON=1,2,3,B"}));
  EXPECT_EQ(DescribeButtons(*s), "[0:L,2,3,A,,<none>,<none>][0:R,2,3,B,,<none>,<none>][65534:L,0,0,,download.png,<none>,<none>]")
      << "with option 0x1000 the notification button is left out; the download button is last";
  EXPECT_FALSE(s->barButtons.back()->IsUserButton());
  // The download button is in the list from the start but hidden.
  EXPECT_FALSE(s->barButtons.back()->visible);

  auto plain = Load(Lines({L"[TaskManager]", L"Options=0"}));
  // With the option 0x1000 clear both built-in buttons are there, the notification button before
  // the download button.
  ASSERT_EQ(plain->barButtons.size(), 2u);
  EXPECT_EQ(plain->barButtons[0]->identifier, common::kNotificationButtonId);
  EXPECT_EQ(plain->barButtons[0]->name, L"Sms,Missed Call");
  EXPECT_EQ(plain->barButtons[0]->imageName, L"notify.png");
  EXPECT_EQ(plain->barButtons[1]->identifier, common::kDownloadButtonId);
  std::string bytes = Saved(*plain);
  // The line feed in front ties the match to the start of a line.
  EXPECT_EQ(bytes.find(settings_test::Utf16(L"\nButton=")), std::string::npos) << "built-in buttons are never written";
}

// A button's picture is decoded when the settings are built, from the
// skins folder; a missing file leaves the button without one.
TEST_F(SettingsTest, ButtonPicturesAreLoadedWithTheSettings) {
  // The program folder of this test is the temporary one, so pictures are looked up here and not
  // in the installed skins folder.
  CreateDirectoryW((folder + L"skins").c_str(), nullptr);
  const std::wstring shipped = L"C:\\Program Files\\ZovoDad\\skins\\";
  // An ASSERT, because without the copied file the first button would have no picture either and
  // the test would blame the wrong code.
  ASSERT_TRUE(CopyFileW((shipped + L"notify.png").c_str(), (folder + L"skins\\mine.png").c_str(), FALSE))
      << "the device image ships the default skin";
  auto s = Load(Lines({L"[TaskManager]", L"Options=4096", L"Button=0,2,3,A,mine.png", L"Button=0,2,3,B,gone.png"}));
  // Two from the file and the download button; option 4096 keeps the notification button out, so
  // the indexes below are fixed.
  ASSERT_EQ(s->barButtons.size(), 3u);
  ASSERT_NE(s->barButtons[0]->image, nullptr);
  // A size above zero shows that the file was decoded and not merely found.
  const SIZE size = s->barButtons[0]->image->GetSize();
  EXPECT_GT(size.cx, 0);
  EXPECT_GT(size.cy, 0);
  EXPECT_EQ(s->barButtons[1]->image, nullptr) << "a missing file gives no picture";
  EXPECT_EQ(s->barButtons[2]->image, nullptr) << "the download button's file is not in this skins folder";
}

// ---- Gesture cells.

TEST_F(SettingsTest, GestureEntriesFillTheirCells) {
  auto s = Load(Lines({
      L"[TaskManager]",
      L"isGesture=yes",
      L"gesture=9,1,11026,startmenu.png,?",
      L"Gesture=2,4,\\Windows\\calc.exe,\\Windows\\calc.exe",
      L"gesture=9,3,11027,?,?",
      L"gesture=2,6,\\Windows\\a.exe",
      L"gesture=2,6,\\Windows\\b.exe,b.png",
      L"gesture=9,9,11026,late.png,?",
      L"gesture=9,-1,11026,late.png,?",
      L"gesture=5,2,x,y",
      L"gesture=2,2",
      L"gesture=9",
      L"gesture=6,7",
      L"gesture=6,8,123",
  }));
  // Cell 6 has two readable entries and keeps the second, b.exe. The indexes 9 and -1 lie outside
  // the cells 0 to 8, kind 5 is not known, "2,2" has no path, and "9" and "6,7" lack the fields
  // their kinds need.
  EXPECT_EQ(DescribeCells(*s),
            "- 9/11026/startmenu.png/ - 9/11027// 2/\\Windows\\calc.exe/\\Windows\\calc.exe/ - "
            "2/\\Windows\\b.exe/b.png/ - 6/123//")
      << "the later entry for cell 6 wins; out-of-range cells, unknown kinds and missing fields are skipped";
  // The image of cell 4 repeats its path; that of cell 6 is a picture file of its own.
  EXPECT_TRUE(s->gestures.cells[4].action->ShowsFileIcon());
  EXPECT_FALSE(s->gestures.cells[6].action->ShowsFileIcon());
}

// An entry that cannot be read for a cell that already has an action
// leaves that action in place.
TEST_F(SettingsTest, AnUnreadableGestureEntryLeavesItsCellAsItWas) {
  auto s = Load(Lines({
      L"[TaskManager]",
      L"isGesture=yes",
      L"gesture=9,3,11027,tabbedpanel.png,?",
      L"gesture=2,3",
      L"gesture=7,3,\\Windows\\calc.exe,x.png",
      L"gesture=6,3",
      L"gesture=9,3",
  }));
  // The four later entries for cell 3 lack a path, have an unknown kind, lack a contact number and
  // lack a message number. A cell is replaced when the new entry has been read in full and not
  // cleared beforehand.
  EXPECT_EQ(DescribeCells(*s), "- - - 9/11027/tabbedpanel.png/ - - - - -");
}

TEST(GestureFormat, EmptyTextsAreWrittenAsQuestionMarks) {
  GestureAction shortcut;
  shortcut.kind = common::kGestureShortcut;
  shortcut.path = L"\\Windows\\calc.exe";
  // A shortcut has no text field: after the path comes the image alone, with "?" for an empty one.
  EXPECT_EQ(common::FormatGesture(4, shortcut), L"2,4,\\Windows\\calc.exe,?");
  shortcut.imageName = shortcut.path;
  EXPECT_EQ(common::FormatGesture(4, shortcut), L"2,4,\\Windows\\calc.exe,\\Windows\\calc.exe");
  GestureAction contact;
  contact.kind = common::kGestureContact;
  // Has the top bit set. Contact numbers are written as unsigned decimals, here 2147483649, while
  // the Options values are written as signed ones.
  contact.contactId = 0x80000001u;
  EXPECT_EQ(common::FormatGesture(0, contact), L"6,0,2147483649");
  GestureAction message;
  message.kind = common::kGestureBarMessage;
  message.message = 11034;
  // A bar message has two texts, image and caption, so two question marks follow the number.
  EXPECT_EQ(common::FormatGesture(8, message), L"9,8,11034,?,?");
  auto back = common::ParseGesture(common::FormatGesture(0, contact));
  // The result is empty for an entry that cannot be read, so it has to be tested before the action
  // is used.
  ASSERT_TRUE(back);
  EXPECT_EQ(back->action.contactId, 0x80000001u);
}

// ---- The vibration device.

TEST(VibrationProbe, TheSecondVibratorIsChosen) {
  struct Case {
    // One number for each entry of the driver's list, in its order; -1 marks a vibrator.
    std::vector<LONG> adjusts;
    int expected;
  };
  // The answer is an index into the whole list, not a count of vibrators: in {-1, 5, 0, -1, -1}
  // the second -1 stands at 3. With fewer than two vibrators the answer is -1.
  const Case cases[] = {
      {{}, -1}, {{-1}, -1}, {{1000, -1}, -1}, {{1000, -1, -1}, 2}, {{-1, -1}, 1}, {{-1, 5, 0, -1, -1}, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(common::SecondVibratorIndex(c.adjusts), c.expected);
}

TEST(VibrationProbe, ConstructorAsksTheLedDriver) {
  // The entries are not part of a Settings object and outlast it, so the ones found here are kept
  // to be put back at the end.
  const std::vector<LONG> before = platform::LedEntries();
  ASSERT_TRUE(platform::StoreLedEntries({-1, 1000, 1000, -1, -1}));
  // A new object for each list, because the driver is asked during construction. The vibrators
  // stand at 0, 3 and 4, and the second of them is at 3.
  EXPECT_EQ(Settings().vibrationMode, 3);
  ASSERT_TRUE(platform::StoreLedEntries({1000, -1}));
  // A single vibrator is not enough, so there is no index to give.
  EXPECT_EQ(Settings().vibrationMode, -1);
  // Other tests expect the device's own list, for example the one that reads 2 for the built-in
  // configuration.
  platform::StoreLedEntries(before);
}

// ---- The accessor.

TEST_F(SettingsTest, AccessorKeepsOneObjectUntilDestroyed) {
  ASSERT_TRUE(WriteBytes(Path(), Utf16File(Lines({L"[general]", L"tapTime=5"}))));
  Settings& first = common::GetSettings();
  EXPECT_EQ(first.tapTime, 5);
  // The file changes while the object is alive; the next two checks show that the accessor does
  // not look at it again.
  ASSERT_TRUE(WriteBytes(Path(), Utf16File(Lines({L"[general]", L"tapTime=7"}))));
  EXPECT_EQ(&common::GetSettings(), &first);
  EXPECT_EQ(common::GetSettings().tapTime, 5);
  // From here on the reference first refers to a destroyed object and must not be used.
  common::DestroySettings();
  EXPECT_EQ(common::GetSettings().tapTime, 7) << "a reload reads the file anew";
  EXPECT_EQ(common::SettingsFilePath(), folder + L"settings\\zovodad.ini");
}

}  // namespace
