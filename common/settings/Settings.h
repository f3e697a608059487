// The settings of both programs: the in-memory form of settings\zovodad.ini
// in the program folder, its loader, its saver and the built-in defaults
// used when the file cannot be opened. The file has five sections, written
// in this order: general, StartMenu, TaskManager, Battery, Memory.
//
// Reading rules: a key that is absent leaves the value the constructor set.
// Numbers read like _wtol (common/IniFile.h) unless said otherwise; flags
// are on when the number is 1. Bit sets are written as signed decimals and
// read back to the same bits.
//
// Theme and MenuFont hold at most kMaxNameUnits (99) units; a longer value
// read from the file is cut there.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/settings/BarButton.h"
#include "common/settings/GestureCells.h"

namespace common {

class IniNode;

inline constexpr size_t kMaxNameUnits = 99;

// Where a bar zone sits, as designed for a reference screen; ZoneRect fits
// it to the screen in use.
struct ZoneGeometry {
  // Bit 1: the left edge stays where it is (the zone stretches); bit 2: the
  // right edge moves with the screen's right edge.
  int dockOptions = 0;
  int referenceWidth = 240;
  int referenceHeight = 320;
  int referenceTaskbarHeight = 26;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The zone's rectangle on a screen of the given size, always inside it (an
// empty rectangle at its edge when the zone lies outside); the shorter forms
// use the size of the screen (SM_CXSCREEN, SM_CYSCREEN). Only the reference
// width enters the computation.
RECT ZoneRect(const ZoneGeometry& geometry, int screenWidth, int screenHeight);
RECT ZoneRect(const ZoneGeometry& geometry, int screenWidth);
RECT ZoneRect(const ZoneGeometry& geometry);

// The battery or memory gauge (sections Battery, Memory).
struct IndicatorOptions {
  uint32_t options = 23;
  int gridPercent = 5;
  int zonePercent1 = 10;
  int zonePercent2 = 30;
  RECT rect{};  // computed at load, not stored
  int reserved = 0;
};

// The start menu or the task panel (sections StartMenu, TaskManager).
struct MenuOptions {
  int policy[3] = {0, 1, 0};
  RECT rect{};  // computed at load, not stored
  uint32_t options = 0;
};

struct BarOptions {
  uint32_t Options = 0x2042100;
  std::wstring Theme = L"default.csm";
  std::wstring MenuFont;  // empty: the system font
  int MenuFontSize = 10;
  IndicatorOptions battery;
  IndicatorOptions memory;
  MenuOptions startMenu{{0, 1, 0}, {}, 0x600};
  MenuOptions taskPanel{{0, 1, 0}, {}, 0x1FC};
};

class Settings {
 public:
  // The constructor defaults; the vibration device is probed from the LED
  // driver.
  Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  virtual void SetLanguage(const std::wstring& language);
  virtual const std::wstring& GetLanguage() const;
  virtual int GetCloseButton() const;
  virtual void SetCloseButton(int mode);
  virtual bool GetCustomColorsInMenu() const;
  virtual void SetCustomColorsInMenu(bool on);
  virtual bool GetMultiThreading() const;
  virtual void SetMultiThreading(bool on);
  virtual int GetMemoryAs100Percent() const;
  // A negative value is stored as 0.
  virtual void SetMemoryAs100Percent(int value);
  virtual ~Settings();

  // Fills the object from the file; throws LoadError when it cannot be
  // opened. A file that opens but holds none of the five sections
  // ("general", "StartMenu", "TaskManager", "Battery", "Memory") gets the
  // built-in configuration (ApplyDefaults), as a missing file does, and is
  // left as it is. Without a path: the settings file of the program folder.
  void LoadSettings();
  void LoadSettings(const std::wstring& path);
  // The built-in configuration, for when the file cannot be opened. The
  // sizes scale with the system taskbar: twice as large when its client
  // area is 27 pixels high or more.
  void ApplyDefaults();
  // Writes the whole file from the object. False when it could not be
  // written (the old file then stays).
  bool SaveSettings() const;
  bool SaveSettings(const std::wstring& path) const;
  // The tree SaveSettings writes.
  std::unique_ptr<IniNode> BuildTree() const;

  std::unique_ptr<BarOptions> barOptions;
  std::optional<std::wstring> backlightFile;
  std::optional<std::wstring> backlightProfile;
  bool backlightAuto = true;
  ZoneGeometry batteryGeometry;
  ZoneGeometry memoryGeometry;
  ZoneGeometry taskPanelGeometry;
  std::vector<std::unique_ptr<BarButton>> barButtons;
  GestureMap gestures;  // gestureRows, gestureIcons and the cells
  int tapTime = 0;
  int checkUpdate = 2;
  int dayUpdate = 0;
  int maxWidthStartMenu = 0;
  int maxWidthTaskMenu = 0;
  int vibrationMode = -1;
  bool UseOffsetWatermark = false;

 private:
  void LoadButtons(const IniNode& taskManager);

  std::wstring language_ = L"english.lang.txt";
  int closeButton_ = 1;
  bool customColorsInMenu_ = false;
  bool multiThreading_ = true;
  int memoryAs100Percent_ = 0;
};

// The settings file: the program folder followed by "settings\zovodad.ini".
std::wstring SettingsFilePath();

// The process's settings, built on the first call: constructed, stored,
// then loaded from the settings file (so that calls made while loading get
// this same object), falling back to ApplyDefaults when the file cannot be
// opened; then the backlight profile it names is loaded.
Settings& GetSettings();
// Destroys the process's settings; the next GetSettings reads the file anew.
void DestroySettings();
// Hands the process's settings to the caller (null when none are built);
// the next GetSettings reads the file anew. What the old settings hold (the
// buttons' pictures) lives on while the caller keeps them.
std::unique_ptr<Settings> TakeSettings();

}  // namespace common
