// Appearance: colour schemes, the .csm files (see ColorScheme.h).
#include "common/appearance/ColorScheme.h"

#include <cstdio>

#include "common/settings/IniFile.h"

namespace common {

namespace {

// The order must match kZoneRed to kZoneGray, because LoadFrom appends the zones in this order and
// Save indexes both the set and this table with the same number. The names are also the prefixes
// of the stored keys.
constexpr const wchar_t* kZoneNames[kZoneCount] = {L"Red", L"Yellow", L"Green", L"Gray"};

// Pairs a section name with the member it fills, so that LoadFrom and Save walk one table and
// cannot disagree about which section belongs to which set.
struct SetSection {
  const wchar_t* name;
  GradientSet ColorScheme::*set;
};
constexpr SetSection kSetSections[] = {{L"Battery", &ColorScheme::battery},
                                       {L"Memory", &ColorScheme::memory},
                                       {L"ToolsIndicators", &ColorScheme::toolsIndicators}};

// A missing section and a missing key both end as a null value, which parses to black.
COLORREF ReadColor(const IniNode* section, const wchar_t* key) {
  return ParseSchemeColor(section ? IniFile::GetValue(*section, key) : nullptr);
}

// Builds the keys from the zone name, for example RedColor1 to RedColor4 and RedBorder. A null
// section still gives a gradient, all black, so a loaded set has its four zones even when the file
// lacks the section.
std::unique_ptr<ZoneGradient> ReadZone(const IniNode* section, const std::wstring& zone) {
  return std::make_unique<ZoneGradient>(ReadColor(section, (zone + L"Color1").c_str()),
                                        ReadColor(section, (zone + L"Color2").c_str()),
                                        ReadColor(section, (zone + L"Color3").c_str()),
                                        ReadColor(section, (zone + L"Color4").c_str()),
                                        ReadColor(section, (zone + L"Border").c_str()));
}

void WriteColor(IniNode& section, const std::wstring& key, COLORREF color) {
  section.AppendEntry(key, FormatSchemeColor(color));
}

int IconPenWidth() { return GetSystemMetrics(SM_CXICON) > 32 ? 2 : 1; }

// Runs make only while the slot is empty. A failed creation leaves the slot empty, so the next
// request tries again. The object keeps the colour it was made with, so a later change of the
// colour field shows only after ResetObjects.
template <typename Handle, typename Make>
auto Cached(Handle& slot, Make make) {
  if (!slot) slot.reset(make());
  return slot.get();
}

}  // namespace

std::wstring FormatSchemeColor(COLORREF color) {
  wchar_t text[40];
  // Three values of at most 255 need 11 characters and the terminator, well within the buffer;
  // 0x000080FF becomes "255,128,0".
  swprintf(text, 40, L"%d,%d,%d", static_cast<int>(GetRValue(color)), static_cast<int>(GetGValue(color)),
           static_cast<int>(GetBValue(color)));
  return text;
}

COLORREF ParseSchemeColor(const std::wstring* value) {
  // The zeros stand for numbers that the text does not supply. As an example of the spill,
  // "300,0,0" has red 0x12C and gives 0x00012C: red 44, green 1.
  int red = 0, green = 0, blue = 0;
  ParseIntList(value, red, green, blue);
  // Red is not masked, so an out-of-range red spills into green as the
  // stored files expect; the top byte is cleared so that GDI always gets an
  // RGB value (it reads the top byte as a palette selector).
  const unsigned color = static_cast<unsigned>(red) | static_cast<unsigned>(green) << 8 |
                         static_cast<unsigned>(blue) << 16;
  return color & 0x00FFFFFFu;
}

void ColorScheme::Load(const std::wstring& path) {
  // The file is read into a separate tree first, so when reading throws, the scheme still has its
  // old colours and objects.
  std::unique_ptr<IniNode> root = MakeRoot();
  IniFile::Load(*root, path);
  LoadFrom(*root);
}

void ColorScheme::LoadFrom(const IniNode& root) {
  // The cached brushes and pens carry the old colours and must go before new ones are read.
  // Handles handed out earlier are invalid from here on.
  ResetObjects();
  // Without this a second load would append to the old zones and leave eight in each set, with the
  // stale ones at the indexes in use. Pointers to the old gradients end here.
  for (const SetSection& entry : kSetSections) (this->*entry.set).clear();
  const IniNode* common = IniFile::FindSection(root, L"Common");
  if (common) {
    // Without a Name entry the scheme keeps the name it had, whereas a missing colour turns black.
    if (const std::wstring* text = IniFile::GetValue(*common, L"Name")) name = *text;
  }
  menuBackground = ReadColor(common, L"MenuBackground");
  menuText = ReadColor(common, L"MenuText");
  menuSelectBackground = ReadColor(common, L"MenuSelectBackground");
  menuSelectText = ReadColor(common, L"MenuSelectText");
  taskBackground = ReadColor(common, L"TaskBackground");
  // The key must be spelt exactly as in Save, or a saved separator colour would not be found
  // again.
  menuSeparator = ReadColor(common, L"MenuSepator");
  const std::wstring* arrow = common ? IniFile::GetValue(*common, L"ToolbarArrow") : nullptr;
  // Files without a ToolbarArrow entry get the selected text colour, so menuSelectText has to be
  // read before this line.
  toolbarArrow = arrow ? ParseSchemeColor(arrow) : menuSelectText;
  for (const SetSection& entry : kSetSections) {
    const IniNode* section = IniFile::FindSection(root, entry.name);
    GradientSet& set = this->*entry.set;
    for (const wchar_t* zone : kZoneNames) set.push_back(ReadZone(section, zone));
  }
}

void ColorScheme::Save(IniNode& root) const {
  IniNode* common = root.AppendSection(L"Common");
  if (!common) return;
  common->AppendEntry(L"Name", name);
  WriteColor(*common, L"MenuBackground", menuBackground);
  WriteColor(*common, L"MenuText", menuText);
  WriteColor(*common, L"MenuSepator", menuSeparator);
  WriteColor(*common, L"MenuSelectText", menuSelectText);
  WriteColor(*common, L"MenuSelectBackground", menuSelectBackground);
  WriteColor(*common, L"TaskBackground", taskBackground);
  WriteColor(*common, L"ToolbarArrow", toolbarArrow);
  for (const SetSection& entry : kSetSections) {
    IniNode* section = root.AppendSection(entry.name);
    const GradientSet& set = this->*entry.set;
    // Bounded by both the set and the name table: a scheme that was never loaded has empty sets
    // and writes the sections without entries.
    for (size_t i = 0; i < set.size() && i < kZoneCount; ++i) {
      const std::wstring zone = kZoneNames[i];
      const ZoneGradient& gradient = *set[i];
      WriteColor(*section, zone + L"Color1", gradient.Color1);
      WriteColor(*section, zone + L"Color2", gradient.Color2);
      WriteColor(*section, zone + L"Color3", gradient.Color3);
      WriteColor(*section, zone + L"Color4", gradient.Color4);
      WriteColor(*section, zone + L"Border", gradient.Border);
    }
  }
}

HBRUSH ColorScheme::SelectedBackgroundBrush() {
  return Cached(selectedBackgroundBrush_, [&] { return CreateSolidBrush(menuSelectBackground); });
}
HBRUSH ColorScheme::TaskBackgroundBrush() {
  return Cached(taskBackgroundBrush_, [&] { return CreateSolidBrush(taskBackground); });
}
HPEN ColorScheme::MenuTextPen() {
  return Cached(menuTextPen_, [&] { return CreatePen(PS_SOLID, IconPenWidth(), menuText); });
}
HPEN ColorScheme::SelectedTextPen() {
  return Cached(selectedTextPen_, [&] { return CreatePen(PS_SOLID, IconPenWidth(), menuSelectText); });
}
HPEN ColorScheme::ToolbarArrowPen() {
  return Cached(toolbarArrowPen_, [&] { return CreatePen(PS_SOLID, 1, toolbarArrow); });
}
HPEN ColorScheme::SeparatorPen() {
  return Cached(separatorPen_, [&] { return CreatePen(PS_SOLID, 1, menuSeparator); });
}

// The menu background brush is not among these; the Skin keeps it and resets it separately.
void ColorScheme::ResetObjects() {
  selectedBackgroundBrush_.reset();
  taskBackgroundBrush_.reset();
  menuTextPen_.reset();
  selectedTextPen_.reset();
  toolbarArrowPen_.reset();
  separatorPen_.reset();
}

}  // namespace common
