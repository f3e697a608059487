// orlo: reading and writing DefaultStartMenu.txt.
#include "bar/startmenu/MenuFile.h"

#include <set>

#include "common/settings/IniFile.h"
#include "common/settings/ProgramFolder.h"

namespace orlo {

namespace {

// Turns the start menu tree into a sectioned text document and back. Each custom folder is a
// section named by number and title, and a line in its parent's section names it in the same form,
// so reading follows names from the root section down and writing hands out the numbers on the
// way. Both directions recurse folder by folder, and the file functions are a thin layer over the
// document ones. Names and fields beyond the widths here are cut on reading, not refused.
constexpr size_t kNameWidth = 199;
constexpr size_t kCommandWidth = 259;
constexpr size_t kParametersWidth = 259;

constexpr wchar_t kFolderKey[] = L"folder";
constexpr wchar_t kFileFolderKey[] = L"FileFolder";
// Used only for writing: on reading, a key other than the two above counts as an ordinary entry.
constexpr wchar_t kAppKey[] = L"app";

// Sections open on the way down from the root: a folder line that names one
// of them again would make the menu endless, and is read as an empty folder.
using OpenSections = std::set<std::wstring>;

std::wstring SectionKey(std::wstring_view name) {
  std::wstring key(name);
  // Lower case makes "1.Games" and "1.GAMES" count as the same open section.
  for (wchar_t& c : key) c = static_cast<wchar_t>(towlower(c));
  return key;
}

void ReadSection(MenuItem& folder, const common::IniNode& document, const common::IniNode& section,
                 OpenSections& open);

// "N.Name": the name is what follows the first '.'; a value without one is
// taken whole.
std::wstring FolderName(std::wstring_view value) {
  // Only the first dot counts: "2.Games" gives "Games" and "3.v1.5" gives "v1.5".
  const size_t dot = value.find(L'.');
  return std::wstring(dot == std::wstring_view::npos ? value : value.substr(dot + 1));
}

void ReadFolderLine(MenuItem& folder, const common::IniNode& document, std::wstring_view value, OpenSections& open) {
  auto child = std::make_unique<MenuItem>(FolderName(value).substr(0, kNameWidth), true, MenuItemKind::Custom);
  // Placed before the lookup, so a folder whose section is missing still shows, empty.
  MenuItem* placed = AddChild(folder, std::move(child), true);
  const common::IniNode* section = common::IniFile::FindSection(document, value);
  if (!section) return;
  const std::wstring key = SectionKey(value);
  if (!open.insert(key).second) return;
  ReadSection(*placed, document, *section, open);
  // Closing it again lets two sibling folders share a section; only a folder inside itself is
  // stopped.
  open.erase(key);
}

void ReadEntryLine(MenuItem& folder, std::wstring_view key, std::wstring_view value) {
  QuotedFields fields = ReadQuotedFields(value);
  const bool link = key == kFileFolderKey;
  auto child = std::make_unique<MenuItem>(std::move(fields.name), link,
                                          link ? MenuItemKind::FileFolder : MenuItemKind::Custom);
  child->command = std::move(fields.command);
  // Left unset when empty, so that QuotedValue writes two fields rather than an empty third.
  if (!fields.parameters.empty()) child->parameters = std::move(fields.parameters);
  AddChild(folder, std::move(child), true);
}

void ReadSection(MenuItem& folder, const common::IniNode& document, const common::IniNode& section,
                 OpenSections& open) {
  for (const auto& line : section.children()) {
    if (line->IsSection()) continue;
    const std::wstring_view key = line->NameView();
    const std::wstring_view value = line->ValueView();
    if (key == kFolderKey)
      ReadFolderLine(folder, document, value, open);
    else
      ReadEntryLine(folder, key, value);
  }
}

std::wstring SectionName(int number, const std::wstring& name) { return std::to_wstring(number) + L"." + name; }

std::wstring QuotedValue(const MenuItem& item) {
  std::wstring value = L"\"" + item.text + L"\",\"" + item.command.value_or(L"") + L"\"";
  if (item.parameters) value += L",\"" + *item.parameters + L"\"";
  return value;
}

void WriteFolder(const MenuItem& folder, int number, int& counter, common::IniNode& document) {
  common::IniNode* section = document.AppendSection(SectionName(number, folder.text));
  for (const auto& child : folder.children) {
    if (child->kind == MenuItemKind::FileFolder) {
      section->AppendEntry(kFileFolderKey, QuotedValue(*child));
    } else if (child->kind == MenuItemKind::Custom && child->IsFolder()) {
      // The counter is shared by the whole walk, so numbers stay unique: a folder 1 holding a
      // folder 2 makes its next sibling 3.
      const int childNumber = ++counter;
      section->AppendEntry(kFolderKey, SectionName(childNumber, child->text));
      // The section pointer is used again after this call has appended more sections, so
      // AppendSection must leave earlier nodes in place.
      WriteFolder(*child, childNumber, counter, document);
    } else if (child->kind == MenuItemKind::Custom) {
      section->AppendEntry(kAppKey, QuotedValue(*child));
    }
  }
}

}  // namespace

// ProgramFolder() has to end with a backslash, as none is added.
std::wstring MenuFilePath() { return common::ProgramFolder() + L"settings\\DefaultStartMenu.txt"; }

QuotedFields ReadQuotedFields(std::wstring_view value) {
  std::wstring found[3];
  const size_t widths[3] = {kNameWidth, kCommandWidth, kParametersWidth};
  size_t at = 0;
  for (int field = 0; field < 3; ++field) {
    const size_t open = value.find(L'"', at);
    if (open == std::wstring_view::npos) break;
    const size_t close = value.find(L'"', open + 1);
    if (close == std::wstring_view::npos) break;
    found[field] = std::wstring(value.substr(open + 1, std::min(close - open - 1, widths[field])));
    // Moves past the whole field even if it was cut. Empty quotes still count as a field:
    // "Calc","","-x" gives an empty command and the parameters -x.
    at = close + 1;
  }
  return {std::move(found[0]), std::move(found[1]), std::move(found[2])};
}

void ReadMenuDocument(MenuItem& root, const common::IniNode& document) {
  const std::wstring rootSection = SectionName(0, root.text);
  const common::IniNode* section = common::IniFile::FindSection(document, rootSection);
  if (!section) return;
  // The root counts as open from the start, so a folder line naming it ends as an empty folder.
  OpenSections open{SectionKey(rootSection)};
  ReadSection(root, document, *section, open);
}

bool LoadMenuFile(MenuItem& root, const std::wstring& path) {
  auto document = common::MakeRoot();
  try {
    common::IniFile::Load(*document, path);
  } catch (const common::LoadError&) {
    return false;
  }
  // Checked before anything is added, so a false return leaves root as it was.
  if (!common::IniFile::FindSection(*document, SectionName(0, root.text))) return false;
  ReadMenuDocument(root, *document);
  return true;
}

bool LoadMenuFile(MenuItem& root) { return LoadMenuFile(root, MenuFilePath()); }

void WriteMenuDocument(const MenuItem& root, common::IniNode& document) {
  int counter = 0;
  WriteFolder(root, 0, counter, document);
}

bool SaveMenuFile(const MenuItem& root, const std::wstring& path) {
  auto document = common::MakeRoot();
  WriteMenuDocument(root, *document);
  return common::IniFile::Save(*document, path);
}

bool SaveMenuFile(const MenuItem& root) { return SaveMenuFile(root, MenuFilePath()); }

}  // namespace orlo
