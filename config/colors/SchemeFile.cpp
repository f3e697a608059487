// orlocfg: writing colour scheme files.
#include "config/colors/SchemeFile.h"

#include "common/TextIds.h"
#include "common/settings/IniFile.h"
#include "common/settings/ProgramFolder.h"
#include "platform/MessageBox.h"

namespace config {

// Builds each path from a bare file name, so the existence check and the writer mean the same
// file. The failure message shows the bare name instead, set into text from the language table.
std::wstring SchemePath(const std::wstring& fileName) { return common::ProgramFolder() + L"settings\\" + fileName; }

bool SchemeFileExists(const std::wstring& fileName) {
  const DWORD attributes = GetFileAttributesW(SchemePath(fileName).c_str());
  // A failed query for whatever reason counts as no file.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool WriteSchemeFile(const common::ColorScheme& scheme, const std::wstring& fileName) {
  std::unique_ptr<common::IniNode> root = common::MakeRoot();
  scheme.Save(*root);
  return common::IniFile::Save(*root, SchemePath(fileName));
}

std::wstring InsertName(const std::wstring& text, const std::wstring& name) {
  const size_t at = text.find(L"%s");
  if (at == std::wstring::npos) return text;
  // Skips the two characters of "%s": "No %s!" with "a.csm" gives "No a.csm!".
  return text.substr(0, at) + name + text.substr(at + 2);
}

void ReportSchemeNotSaved(const ConfigApp& app, HWND owner, const std::wstring& fileName) {
  const std::wstring text = InsertName(app.Text(common::kTextSchemeNotSaved), fileName);
  platform::ShowMessageBox(owner, text.c_str(), L"", MB_OK | MB_ICONERROR);
}

}  // namespace config
