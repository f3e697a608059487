/*
 * Translates gesture entries between their comma-separated text and the cells of a GestureMap.
 * LoadGestures passes each entry through ParseGesture, which checks kind, field count and cell
 * range before anything reaches the map; SaveGestures goes the other way through FormatGesture.
 * Bar-message actions also pick up a window handle when they are made, which is looked up anew on
 * each parse and never stored.
 */
#include "common/settings/GestureCells.h"

#include <algorithm>

#include "common/settings/IniFile.h"
#include "common/WindowNames.h"

namespace common {

namespace {

constexpr wchar_t kNoText[] = L"?";

std::wstring TextField(std::wstring_view field) { return field == kNoText ? std::wstring() : std::wstring(field); }

// Counterpart of TextField. The returned view may point into text, so the string has to outlive
// it.
std::wstring_view Written(const std::wstring& text) { return text.empty() ? std::wstring_view(kNoText) : text; }

GestureAction BarMessage(int message, const wchar_t* image) {
  GestureAction action;
  action.kind = kGestureBarMessage;
  action.message = message;
  action.imageName = image;
  action.barWindow = FindBarWindow();
  return action;
}

}  // namespace

bool GestureAction::ShowsFileIcon() const {
  return kind == kGestureShortcut && !imageName.empty() && EqualsNoCase(imageName, path);
}

HWND FindBarWindow() { return FindWindowW(kBarWindowClass, nullptr); }

std::optional<ParsedGesture> ParseGesture(std::wstring_view value) {
  auto fields = SplitFields(value);
  if (fields.size() < 2) return std::nullopt;
  ParsedGesture parsed;
  parsed.action.kind = ReadNumber(fields[0]);
  parsed.cell = ReadNumber(fields[1]);
  GestureAction& action = parsed.action;
  switch (action.kind) {
    case kGestureShortcut:
      if (fields.size() < 3) return std::nullopt;
      action.path = fields[2];
      if (fields.size() > 3) action.imageName = TextField(fields[3]);
      break;
    case kGestureContact:
      if (fields.size() < 3) return std::nullopt;
      // ReadNumber wraps modulo 2^32, so ids above INT_MAX survive the trip through int:
      // "4294967295" reads as -1 and the cast restores 4294967295.
      action.contactId = static_cast<unsigned>(ReadNumber(fields[2]));
      break;
    case kGestureBarMessage:
      if (fields.size() < 3) return std::nullopt;
      action.message = ReadNumber(fields[2]);
      if (fields.size() > 3) action.imageName = TextField(fields[3]);
      // The text has no use in the grid; it is kept so that it is written back.
      if (fields.size() > 4) action.text = TextField(fields[4]);
      // Null when no bar window exists at this moment; the handle is not refreshed later.
      action.barWindow = FindBarWindow();
      break;
    default:
      return std::nullopt;
  }
  // LoadGestures indexes the cell array with this number unchecked, so the range has to be settled
  // here.
  if (parsed.cell < 0 || parsed.cell >= kGestureCellCount) return std::nullopt;
  return parsed;
}

// For cell 1 with message 11024, image "taskmanager.png" and no text this gives
// "9,1,11024,taskmanager.png,?". Kinds other than shortcut and contact share that layout.
std::wstring FormatGesture(int cell, const GestureAction& action) {
  std::wstring value = std::to_wstring(action.kind) + L',' + std::to_wstring(cell) + L',';
  switch (action.kind) {
    case kGestureShortcut:
      value += Written(action.path);
      value += L',';
      value += Written(action.imageName);
      break;
    case kGestureContact:
      value += std::to_wstring(action.contactId);
      break;
    default:
      value += std::to_wstring(action.message);
      value += L',';
      value += Written(action.imageName);
      value += L',';
      value += Written(action.text);
      break;
  }
  return value;
}

// Merges into the map: rows, hideIcons and cells the section does not mention keep their present
// values, so a caller wanting only the stored state starts from a fresh map. A row count of 0
// becomes 1 and 5 becomes 3.
void LoadGestures(GestureMap& map, const IniNode& section) {
  if (const std::wstring* rows = IniFile::GetValue(section, L"gestureRows"))
    map.rows = std::clamp(ReadNumber(rows), 1, 3);
  if (const std::wstring* icons = IniFile::GetValue(section, L"gestureIcons")) map.hideIcons = ReadNumber(icons) == 1;
  for (const auto& entry : section.children()) {
    if (!entry->HasValue() || !EqualsNoCase(entry->NameView(), L"gesture")) continue;
    if (auto parsed = ParseGesture(*entry->value())) map.cells[parsed->cell].action = std::move(parsed->action);
  }
}

// Appends without removing earlier entries, so saving twice into one section would duplicate them.
// The row count and icon flag are not written here.
void SaveGestures(const GestureMap& map, IniNode& section) {
  section.AppendEntry(L"isGesture", L"yes");
  for (int i = 0; i < kGestureCellCount; ++i)
    if (map.cells[i].action) section.AppendEntry(L"gesture", FormatGesture(i, *map.cells[i].action));
}

void SetDefaultGestureCells(GestureMap& map) {
  for (auto& cell : map.cells) cell.action.reset();
  map.cells[0].action = BarMessage(11026, L"startmenu.png");
  map.cells[1].action = BarMessage(11024, L"taskmanager.png");
  map.cells[2].action = BarMessage(11027, L"tabbedpanel.png");
}

}  // namespace common
