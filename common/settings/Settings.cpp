/*
 * Turns the settings file into a live Settings object and back. GetSettings creates the shared
 * object on first use and loads it; LoadSettings parses the file into a tree and copies its values
 * into the fields, while ApplyDefaults steps in when the file cannot be opened or holds none of
 * the known sections. BuildTree makes the reverse trip for SaveSettings. Zones are kept as
 * geometry measured against a reference screen, and ZoneRect derives from it the rectangle for the
 * current screen, so the file keeps the geometry and not the rectangle.
 */
#include "common/settings/Settings.h"

#include "common/OptionBits.h"

#include <algorithm>
#include <cstdint>

#include "common/settings/IniFile.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/SettingsSeams.h"
#include "common/settings/VibrationProbe.h"
#include "platform/SystemWindows.h"

namespace common {

namespace {

// Owns the shared object behind GetSettings, DestroySettings and TakeSettings; null before the
// first GetSettings and again after either of the other two.
std::unique_ptr<Settings>& Holder() {
  static std::unique_ptr<Settings> settings;
  return settings;
}

std::wstring Limited(std::wstring_view text) { return std::wstring(text.substr(0, kMaxNameUnits)); }

// Writes the form ParseIntList reads: {26, 240, 320} becomes "26,240,320". Testing for empty text
// works as the first-item check because a number never converts to an empty string.
std::wstring Join(std::initializer_list<int> numbers) {
  std::wstring text;
  for (int n : numbers) {
    if (!text.empty()) text += L',';
    text += std::to_wstring(n);
  }
  return text;
}

// Bit sets are stored as signed decimals. 0xE37DF762 is written as -478283934, and ReadNumber
// wraps modulo 2^32, so the cast back to uint32_t restores the same bits.
int Signed(uint32_t bits) { return static_cast<int>(bits); }

// Bounds, Base and DockOptions of a section.
ZoneGeometry ReadGeometry(const IniNode& section) {
  ZoneGeometry geometry;
  // Base counts only together with Bounds. Without Bounds the zone is 0,0,100,10 and the reference
  // sizes stay as ZoneGeometry initialises them.
  if (const IniValue bounds = IniFile::FindValue(section, L"Bounds")) {
    ParseIntList(bounds, geometry.left, geometry.top, geometry.right, geometry.bottom);
    if (const IniValue base = IniFile::FindValue(section, L"Base"))
      ParseIntList(base, geometry.referenceTaskbarHeight, geometry.referenceWidth, geometry.referenceHeight);
  } else {
    geometry.left = geometry.top = 0;
    geometry.right = 100;
    geometry.bottom = 10;
  }
  const IniValue dock = IniFile::FindValue(section, L"DockOptions");
  geometry.dockOptions = dock ? ReadNumberAnyBase(*dock) : 0;
  return geometry;
}

void WriteGeometry(IniNode& section, const ZoneGeometry& g) {
  section.AppendEntry(L"Bounds", Join({g.left, g.top, g.right, g.bottom}));
  section.AppendEntry(L"Base", Join({g.referenceTaskbarHeight, g.referenceWidth, g.referenceHeight}));
  section.AppendEntry(L"DockOptions", g.dockOptions);
}

// An absent key leaves its target alone, but a short Policy does not: "5" gives 5,0,0, since
// ParseIntList zeroes its targets first.
void ReadMenuOptions(const IniNode& section, MenuOptions& menu) {
  if (const IniValue policy = IniFile::FindValue(section, L"Policy"))
    ParseIntList(policy, menu.policy[0], menu.policy[1], menu.policy[2]);
  if (const IniValue options = IniFile::FindValue(section, L"Options"))
    menu.options = static_cast<uint32_t>(ReadNumber(*options));
}

void WriteMenuOptions(IniNode& section, const MenuOptions& menu) {
  section.AppendEntry(L"Policy", Join({menu.policy[0], menu.policy[1], menu.policy[2]}));
  section.AppendEntry(L"Options", Signed(menu.options));
}

// A missing section reads as an empty one.
void ReadIndicator(const IniNode* section, ZoneGeometry& geometry, IndicatorOptions& indicator) {
  const IniNode empty(L"", IniNode::Kind::Section);
  const IniNode& s = section ? *section : empty;
  // The geometry is replaced as a whole, so an absent section yields the fallback bounds without
  // docking, whereas the percentages and options below keep their earlier values when their keys
  // are absent.
  geometry = ReadGeometry(s);
  indicator.rect = ZoneRect(geometry);
  if (const IniValue zones = IniFile::FindValue(s, L"ZonesPercent")) {
    // Takes up a third number, which is dropped. A lone "20" sets the percentages to 20 and 0.
    int unused = 0;
    ParseIntList(zones, indicator.zonePercent1, indicator.zonePercent2, unused);
  }
  if (const IniValue grid = IniFile::FindValue(s, L"GridPercent")) indicator.gridPercent = ReadNumber(*grid);
  if (const IniValue options = IniFile::FindValue(s, L"Options"))
    indicator.options = static_cast<uint32_t>(ReadNumber(*options));
}

void WriteIndicator(IniNode& root, const wchar_t* name, const ZoneGeometry& geometry, const IndicatorOptions& indicator) {
  IniNode* section = root.AppendSection(name);
  section->AppendEntry(L"Options", Signed(indicator.options));
  section->AppendEntry(L"ZonesPercent", Join({indicator.zonePercent1, indicator.zonePercent2}));
  section->AppendEntry(L"GridPercent", indicator.gridPercent);
  WriteGeometry(*section, geometry);
}

// 1 on a small screen (a system taskbar below 27 pixels), else 2.
int TaskbarScale() {
  return platform::SystemTaskbarClientHeight() < 27 ? 1 : 2;
}

// Bounds are given for a 240 by 320 screen with a 26 pixel taskbar, and k scales them together
// with the references. With k = 2 the bounds 0,2,157,26 become 0,4,314,52 against 52, 480 and 640.
ZoneGeometry DefaultGeometry(int k, int dockOptions, int left, int top, int right, int bottom) {
  ZoneGeometry g;
  g.dockOptions = dockOptions;
  g.referenceTaskbarHeight = 26 * k;
  g.referenceWidth = 240 * k;
  g.referenceHeight = 320 * k;
  g.left = left * k;
  g.top = top * k;
  g.right = right * k;
  g.bottom = bottom * k;
  return g;
}

}  // namespace

RECT ZoneRect(const ZoneGeometry& g, int screenWidth, int screenHeight) {
  // In 64 bits, since hand-edited bounds may lie anywhere in 32; then inside
  // the screen, so that no zone is larger than what can be seen.
  int64_t left = g.left, right = g.right;
  // Bit 2 ties the right edge to the screen's right side and bit 1 pins the left edge; without bit
  // 1 the left edge follows at the original width. From reference width 240 to a 480 pixel screen,
  // 156..215 with option 2 becomes 396..455, and 0..157 with option 3 stretches to 0..397. Options
  // 0 and 1 move nothing. Heights are not adapted, only clamped.
  if (screenWidth != g.referenceWidth) {
    if (g.dockOptions & 2) right = int64_t{g.right} - g.referenceWidth + screenWidth;
    if (!(g.dockOptions & 1)) left = right - (int64_t{g.right} - g.left);
  }
  // std::clamp needs its lower bound not above the upper one, hence a negative limit is raised to
  // 0.
  auto clamp = [](int64_t value, int limit) { return static_cast<LONG>(std::clamp<int64_t>(value, 0, std::max(limit, 0))); };
  RECT rect{clamp(left, screenWidth), clamp(g.top, screenHeight), clamp(right, screenWidth), clamp(g.bottom, screenHeight)};
  // Clamping treats the edges separately, so reversed bounds would stay reversed; they collapse to
  // an empty rectangle here instead of one with negative width or height.
  rect.right = std::max(rect.right, rect.left);
  rect.bottom = std::max(rect.bottom, rect.top);
  return rect;
}

RECT ZoneRect(const ZoneGeometry& g, int screenWidth) { return ZoneRect(g, screenWidth, GetSystemMetrics(SM_CYSCREEN)); }

RECT ZoneRect(const ZoneGeometry& geometry) { return ZoneRect(geometry, GetSystemMetrics(SM_CXSCREEN)); }

// The probed vibration mode stands until a file with a vibrationMode key is loaded; ApplyDefaults
// does not touch it.
Settings::Settings() : barOptions(std::make_unique<BarOptions>()), vibrationMode(ProbeVibrationDevice()) {}

Settings::~Settings() = default;

void Settings::SetLanguage(const std::wstring& language) { language_ = language; }
const std::wstring& Settings::GetLanguage() const { return language_; }
int Settings::GetCloseButton() const { return closeButton_; }
void Settings::SetCloseButton(int mode) { closeButton_ = mode; }
bool Settings::GetCustomColorsInMenu() const { return customColorsInMenu_; }
void Settings::SetCustomColorsInMenu(bool on) { customColorsInMenu_ = on; }
bool Settings::GetMultiThreading() const { return multiThreading_; }
void Settings::SetMultiThreading(bool on) { multiThreading_ = on; }
int Settings::GetMemoryAs100Percent() const { return memoryAs100Percent_; }
void Settings::SetMemoryAs100Percent(int value) { memoryAs100Percent_ = std::max(value, 0); }

std::wstring SettingsFilePath() { return ProgramFolder() + L"settings\\zovodad.ini"; }

void Settings::LoadSettings() { LoadSettings(SettingsFilePath()); }

namespace {

// Whether the file holds any of the settings file's five sections. One
// that holds none (empty, garbage, or no settings file at all) is taken as
// no file: the bar would come up without its buttons and zones.
bool HoldsSettings(const IniNode& root) {
  for (const wchar_t* name : {L"general", L"StartMenu", L"TaskManager", L"Battery", L"Memory"})
    if (IniFile::FindSection(root, name)) return true;
  return false;
}

}  // namespace

// Load throws LoadError before any member has changed, so the caller may still choose what to do.
// Most keys are optional and leave their field as it was when absent, which makes a load over a
// used object a merge rather than a reset.
void Settings::LoadSettings(const std::wstring& path) {
  auto root = MakeRoot();
  IniFile::Load(*root, path);
  if (!HoldsSettings(*root)) {
    ApplyDefaults();
    return;
  }
  // LoadButtons only appends, so without this a second load would double the buttons.
  barButtons.clear();
  if (!barOptions) barOptions = std::make_unique<BarOptions>();
  BarOptions& bar = *barOptions;

  if (const IniNode* general = IniFile::FindSection(*root, L"general")) {
    auto get = [&](const wchar_t* key) { return IniFile::FindValue(*general, key); };
    if (auto v = get(L"Language")) SetLanguage(std::wstring(*v));
    // The switches read this way are on for exactly 1; "2" or "yes" turns them off.
    if (auto v = get(L"UseOffsetWatermark")) UseOffsetWatermark = ReadNumber(*v) == 1;
    if (auto v = get(L"vibrationMode")) vibrationMode = ReadNumber(*v);
    if (auto v = get(L"backlightFile")) backlightFile = std::wstring(*v);
    if (auto v = get(L"backlightProfile")) backlightProfile = std::wstring(*v);
    if (auto v = get(L"backlightAuto")) backlightAuto = ReadNumber(*v) == 1;
    if (auto v = get(L"tapTime")) tapTime = std::max(ReadNumber(*v), 0);
    if (auto v = get(L"checkUpdate")) checkUpdate = ReadNumber(*v);
    if (auto v = get(L"dayUpdate")) dayUpdate = ReadNumberAnyBase(*v);
    if (auto v = get(L"maxWidthStartMenu")) maxWidthStartMenu = ReadNumber(*v);
    if (auto v = get(L"maxWidthTaskMenu")) maxWidthTaskMenu = ReadNumber(*v);
    if (auto v = get(L"CloseButton")) SetCloseButton(ReadNumber(*v));
    if (auto v = get(L"CustomColorsInMenu")) SetCustomColorsInMenu(ReadNumber(*v) == 1);
    // The file stores the opposite of the field: 1 means off and any other number means on.
    // BuildTree inverts it again when writing.
    if (auto v = get(L"MultiThreadingOff")) SetMultiThreading(ReadNumber(*v) != 1);
    auto memory = get(L"MemoryAs100Percent");
    // Unlike its neighbours this value is reset to 0 when the key is absent.
    SetMemoryAs100Percent(memory ? ReadNumber(*memory) : 0);
    if (auto v = get(L"Options")) bar.Options = static_cast<uint32_t>(ReadNumber(*v));
    // The size is taken only along with a font name; MenuFontSize alone is ignored.
    if (auto v = get(L"MenuFont")) {
      bar.MenuFont = Limited(*v);
      if (auto size = get(L"MenuFontSize")) bar.MenuFontSize = ReadNumber(*size);
    }
    if (auto v = get(L"Theme")) bar.Theme = Limited(*v);
  }

  // The start menu's zone may be shaped by hand in its own section; that
  // geometry serves its rectangle only and is never written back.
  if (const IniNode* startMenu = IniFile::FindSection(*root, L"StartMenu")) {
    bar.startMenu.rect = ZoneRect(ReadGeometry(*startMenu));
    ReadMenuOptions(*startMenu, bar.startMenu);
  }

  const IniNode* taskManager = IniFile::FindSection(*root, L"TaskManager");
  if (taskManager) {
    taskPanelGeometry = ReadGeometry(*taskManager);
    bar.taskPanel.rect = ZoneRect(taskPanelGeometry);
    // Has to run before LoadButtons, which tests the task panel options to decide on the
    // notification button.
    ReadMenuOptions(*taskManager, bar.taskPanel);
    LoadButtons(*taskManager);
  }

  ReadIndicator(IniFile::FindSection(*root, L"Battery"), batteryGeometry, bar.battery);
  ReadIndicator(IniFile::FindSection(*root, L"Memory"), memoryGeometry, bar.memory);

  // Only the presence of isGesture is tested here, not its value; without it the gesture cells get
  // their defaults.
  if (taskManager && IniFile::FindValue(*taskManager, L"isGesture"))
    LoadGestures(gestures, *taskManager);
  else
    SetDefaultGestureCells(gestures);
}

// Walks all children because FindValue would return just the first of the repeated Button entries.
// Entries ParseButton rejects are skipped, and the built-in buttons follow the file's own.
void Settings::LoadButtons(const IniNode& taskManager) {
  for (const auto& entry : taskManager.children()) {
    if (!entry->HasValue() || !EqualsNoCase(entry->NameView(), L"Button")) continue;
    auto button = ParseButton(*entry->value());
    if (!button) continue;
    button->image = LoadButtonImage(button->imageName);
    barButtons.push_back(std::move(button));
  }
  if (!(barOptions->taskPanel.options & kTaskOptionNoNotifyButton)) barButtons.push_back(MakeNotificationButton());
  barButtons.push_back(MakeDownloadButton());
}

// Resets only part of the object: tapTime, the update fields, the menu widths and the backlight
// file, among others, keep their current values. The option words of the menus and indicators are
// combined with the bits already set, not overwritten.
void Settings::ApplyDefaults() {
  SetLanguage(L"english.lang.txt");
  backlightAuto = false;
  SetCloseButton(1);
  SetCustomColorsInMenu(false);
  SetMultiThreading(false);

  if (!barOptions) barOptions = std::make_unique<BarOptions>();
  BarOptions& bar = *barOptions;
  bar.Options = 0xE37DF762u;
  bar.MenuFont = L"Tahoma";
  bar.MenuFontSize = 10;
  bar.Theme = L"default.csm";

  const int k = TaskbarScale();
  bar.startMenu.options |= 0x1700;

  taskPanelGeometry = DefaultGeometry(k, 3, 0, 2, 157, 26);
  bar.taskPanel.rect = ZoneRect(taskPanelGeometry);
  // Sets the bits of 0x1BE and clears 0x40, leaving the rest: 0 becomes 0x1BE and 0x41 becomes
  // 0x1BF.
  bar.taskPanel.options = (bar.taskPanel.options | 0x1BE) & ~0x40u;

  batteryGeometry = DefaultGeometry(k, 3, 0, 0, 240, 2);
  bar.battery.rect = ZoneRect(batteryGeometry);
  bar.battery.options |= 0xF;
  bar.battery.gridPercent = 5;
  bar.battery.zonePercent1 = 20;
  bar.battery.zonePercent2 = 50;

  // Option 2 keeps the zone's width and its distance from the right screen edge, while the two
  // zones above use 3 and stretch.
  memoryGeometry = DefaultGeometry(k, 2, 156, 22, 215, 24);
  bar.memory.rect = ZoneRect(memoryGeometry);
  bar.memory.options |= 0xE;
  bar.memory.gridPercent = 10;
  bar.memory.zonePercent1 = 10;
  bar.memory.zonePercent2 = 50;

  barButtons.clear();
  auto start = std::make_unique<BarButton>();
  start->imageName = GetSystemMetrics(SM_CXICON) < 33 ? L"winlogo24.png" : L"winlogo48.png";
  start->name = L"Startmenu";
  start->tapAction = 2;
  start->holdAction = 3;
  start->image = LoadButtonImage(start->imageName);
  barButtons.push_back(std::move(start));
  barButtons.push_back(MakeNotificationButton());
  barButtons.push_back(MakeDownloadButton());

  SetDefaultGestureCells(gestures);
}

// Uses the key names LoadSettings looks up, so a key renamed in one place must be renamed in the
// other. The tree copies the texts and is owned by the caller.
std::unique_ptr<IniNode> Settings::BuildTree() const {
  auto root = MakeRoot();
  const BarOptions defaults;
  const BarOptions& bar = barOptions ? *barOptions : defaults;

  IniNode* general = root->AppendSection(L"general");
  // An empty value would be written as "Language=", which the parser drops, so omitting it loses
  // nothing.
  if (!language_.empty()) general->AppendEntry(L"Language", language_);
  general->AppendEntry(L"backlightAuto", backlightAuto ? L"1" : L"0");
  if (backlightFile) general->AppendEntry(L"backlightFile", *backlightFile);
  if (backlightProfile) general->AppendEntry(L"backlightProfile", *backlightProfile);
  general->AppendEntry(L"vibrationMode", vibrationMode);
  general->AppendEntry(L"UseOffsetWatermark", UseOffsetWatermark ? L"1" : L"0");
  general->AppendEntry(L"tapTime", tapTime);
  general->AppendEntry(L"checkUpdate", checkUpdate);
  general->AppendEntry(L"dayUpdate", dayUpdate);
  general->AppendEntry(L"maxWidthStartMenu", maxWidthStartMenu);
  general->AppendEntry(L"maxWidthTaskMenu", maxWidthTaskMenu);
  general->AppendEntry(L"CloseButton", GetCloseButton());
  general->AppendEntry(L"CustomColorsInMenu", GetCustomColorsInMenu() ? L"1" : L"0");
  general->AppendEntry(L"MultiThreadingOff", GetMultiThreading() ? L"0" : L"1");
  general->AppendEntry(L"MemoryAs100Percent", GetMemoryAs100Percent());
  general->AppendEntry(L"Options", Signed(bar.Options));
  general->AppendEntry(L"MenuFont", bar.MenuFont);
  general->AppendEntry(L"MenuFontSize", bar.MenuFontSize);
  general->AppendEntry(L"Theme", bar.Theme);

  WriteMenuOptions(*root->AppendSection(L"StartMenu"), bar.startMenu);

  IniNode* taskManager = root->AppendSection(L"TaskManager");
  WriteMenuOptions(*taskManager, bar.taskPanel);
  SaveGestures(gestures, *taskManager);
  // Holds 1 when the icons are hidden, not when they are shown.
  taskManager->AppendEntry(L"gestureIcons", gestures.hideIcons ? L"1" : L"0");
  taskManager->AppendEntry(L"gestureRows", gestures.rows);
  WriteGeometry(*taskManager, taskPanelGeometry);
  // Written in list order, which LoadButtons preserves when reading them back.
  for (const auto& button : barButtons)
    if (button && button->IsUserButton()) taskManager->AppendEntry(L"Button", FormatButton(*button));

  WriteIndicator(*root, L"Battery", batteryGeometry, bar.battery);
  WriteIndicator(*root, L"Memory", memoryGeometry, bar.memory);
  return root;
}

bool Settings::SaveSettings() const { return SaveSettings(SettingsFilePath()); }

bool Settings::SaveSettings(const std::wstring& path) const { return IniFile::Save(*BuildTree(), path); }

// The holder is filled before loading starts, so a nested call during the load gets the same,
// partly loaded object instead of starting another load. No lock is taken: the first call must
// finish before other threads call it.
Settings& GetSettings() {
  auto& holder = Holder();
  if (holder) return *holder;
  holder = std::make_unique<Settings>();
  Settings& settings = *holder;
  try {
    settings.LoadSettings();
  } catch (const LoadError&) {
    // Reached when the file cannot be opened, for instance because it does not exist yet; the
    // defaults are not saved here.
    settings.ApplyDefaults();
  }
  if (settings.backlightFile && !settings.backlightFile->empty())
    LoadBacklightProfile(ProgramFolder() + L"settings\\backlight\\" + *settings.backlightFile,
                         settings.backlightProfile.value_or(L""));
  return settings;
}

// References obtained from GetSettings dangle after this; the next GetSettings loads from the file
// again.
void DestroySettings() { Holder().reset(); }

// Moving leaves the holder null, so the next GetSettings builds a new object, while earlier
// references live as long as the caller keeps the returned one.
std::unique_ptr<Settings> TakeSettings() { return std::move(Holder()); }

}  // namespace common
