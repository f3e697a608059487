// Numbered texts of the user interface, from a language file: a sectioned
// text file "<name>.lang.txt" in the program folder whose section "common"
// (and "config", read after it) maps text numbers to texts; "lang" in
// "common" is the language's display name. orlo and orlocfg share the
// numbering.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace common {

inline constexpr int kHighestTextNumber = 186;

class LangTable {
 public:
  // Set by the program start; the popup window class is registered with it.
  HINSTANCE instance = nullptr;

  // Loads the file (program folder + fileName): every slot 0..highest is
  // emptied, then filled from "common" and, with withConfig, from "config",
  // a later entry replacing an earlier one. Keys read as numbers the way
  // _wtol reads them (so "lang" fills slot 0, "007" slot 7); numbers outside
  // 0..highest are ignored. Throws LoadError when the file cannot be opened.
  void LoadLanguage(const std::wstring& fileName, int highest = kHighestTextNumber, bool withConfig = true);
  // The text of the number; empty when there is none.
  const std::wstring& GetText(int number) const;
  const std::wstring& fileName() const { return fileName_; }
  int count() const { return static_cast<int>(texts_.size()); }

 private:
  std::wstring fileName_;  // at most 63 units
  std::vector<std::wstring> texts_;
};

// The program's table, created empty on the first call.
LangTable& GetLangTable();
void DestroyLangTable();

struct LanguageRecord {
  std::wstring displayName;  // at most 63 units
  std::wstring fileName;     // without folder
};
// Every "*.lang.txt" of the program folder that names its language.
std::vector<LanguageRecord> ListLanguages();

}  // namespace common
