// Appearance (shared by orlo and orlocfg): a colour scheme, the .csm file
// of the settings folder. Section Common holds the name and the menu and
// task colours; sections Battery, Memory and ToolsIndicators hold four zone
// gradients each (Red, Yellow, Green, Gray), every colour stored as
// "red,green,blue". Colours are 0x00BBGGRR values.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "common/appearance/ZoneGradient.h"
#include "platform/Handles.h"

namespace common {

class IniNode;

// The zones of every gradient set, in stored order.
inline constexpr int kZoneRed = 0, kZoneYellow = 1, kZoneGreen = 2, kZoneGray = 3, kZoneCount = 4;

using GradientSet = std::vector<std::unique_ptr<ZoneGradient>>;

class ColorScheme {
 public:
  ColorScheme() = default;
  ColorScheme(const ColorScheme&) = delete;
  ColorScheme& operator=(const ColorScheme&) = delete;
  virtual ~ColorScheme() = default;

  // Reads the file into this scheme (each gradient set gets four zones).
  // Throws LoadError when the file cannot be opened.
  void Load(const std::wstring& path);
  // Fills the scheme from a tree already read.
  void LoadFrom(const IniNode& root);
  // Appends the sections Common, Battery, Memory and ToolsIndicators.
  void Save(IniNode& root) const;

  // Brushes and pens made on first request and kept until ResetObjects.
  HBRUSH SelectedBackgroundBrush();
  HBRUSH TaskBackgroundBrush();
  // 2 pixels wide when SM_CXICON is above 32, else 1.
  HPEN MenuTextPen();
  HPEN SelectedTextPen();
  HPEN ToolbarArrowPen();
  HPEN SeparatorPen();
  // Deletes the cached brushes and pens (after a colour changed).
  void ResetObjects();

  std::wstring name = L"Default";
  GradientSet battery;
  GradientSet memory;
  GradientSet toolsIndicators;
  COLORREF menuBackground = 0;
  COLORREF menuText = 0;
  COLORREF menuSelectBackground = 0;
  COLORREF menuSelectText = 0;
  COLORREF menuSeparator = 0;
  COLORREF taskBackground = 0;
  COLORREF toolbarArrow = 0xFFFFFF;

 private:
  platform::UniqueBrush selectedBackgroundBrush_;
  platform::UniqueBrush taskBackgroundBrush_;
  platform::UniquePen menuTextPen_;
  platform::UniquePen selectedTextPen_;
  platform::UniquePen toolbarArrowPen_;
  platform::UniquePen separatorPen_;
};

// A colour as a scheme stores it: "%d,%d,%d" of red, green and blue.
std::wstring FormatSchemeColor(COLORREF color);
// A stored colour: three numbers (missing ones 0), red | green << 8 |
// blue << 16 with red not masked, so a red above 255 spills into green.
COLORREF ParseSchemeColor(const std::wstring* value);

}  // namespace common
