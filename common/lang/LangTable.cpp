/*
 * Keeps the numbered texts of one language, read from a file in the program folder, and lists the
 * language files found there. LoadLanguage sizes the table and fills it from the file's sections;
 * GetText then only looks a number up, so it gives empty texts until a load has run. The process
 * shares one table, made on first use and released by DestroyLangTable.
 */
#include "common/lang/LangTable.h"

#include <memory>

#include "common/settings/IniFile.h"
#include "common/settings/ProgramFolder.h"
#include "platform/Handles.h"

namespace common {

namespace {

constexpr size_t kMaxNameUnits = 63;

std::unique_ptr<LangTable>& Holder() {
  static std::unique_ptr<LangTable> table;
  return table;
}

// The name of an entry is the index of its text. Entries without a value or with a number outside
// the table are skipped, so their slots keep what they held.
void ReadTexts(const IniNode* section, std::vector<std::wstring>& texts) {
  if (!section) return;
  for (const auto& entry : section->children()) {
    if (!entry->HasValue()) continue;
    const int number = ReadNumber(entry->NameView());
    if (number >= 0 && number < static_cast<int>(texts.size())) texts[number] = entry->ValueView();
  }
}

}  // namespace

void LangTable::LoadLanguage(const std::wstring& fileName, int highest, bool withConfig) {
  fileName_ = fileName.substr(0, kMaxNameUnits);
  // One slot for each number from 0 to highest, so 5 gives six. The old texts go before the file
  // is read, so none of the former language remains.
  texts_.assign(highest >= 0 ? highest + 1 : 0, std::wstring());
  auto root = MakeRoot();
  IniFile::Load(*root, ProgramFolder() + fileName);
  ReadTexts(IniFile::FindSection(*root, L"common"), texts_);
  // Read second, so a number present in both sections takes its text from config.
  if (withConfig) ReadTexts(IniFile::FindSection(*root, L"config"), texts_);
}

const std::wstring& LangTable::GetText(int number) const {
  static const std::wstring kNone;
  if (number < 0 || number >= count()) return kNone;
  return texts_[number];
}

LangTable& GetLangTable() {
  auto& table = Holder();
  if (!table) table = std::make_unique<LangTable>();
  return *table;
}

void DestroyLangTable() { Holder().reset(); }

std::vector<LanguageRecord> ListLanguages() {
  std::vector<LanguageRecord> languages;
  WIN32_FIND_DATAW data;
  platform::UniqueFind find(FindFirstFileW((ProgramFolder() + L"*.lang.txt").c_str(), &data));
  if (!find) return languages;
  // FindFirstFileW has already filled data with the first match, so the step to the next one comes
  // last; continue reaches it too.
  do {
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    auto root = MakeRoot();
    try {
      IniFile::Load(*root, ProgramFolder() + data.cFileName);
    } catch (const LoadError&) {
      continue;  // gone or locked since it was listed
    }
    const IniNode* common = IniFile::FindSection(*root, L"common");
    const std::wstring* name = common ? IniFile::GetValue(*common, L"lang") : nullptr;
    if (name) languages.push_back({name->substr(0, kMaxNameUnits), data.cFileName});
  } while (FindNextFileW(find.get(), &data));
  return languages;
}

}  // namespace common
