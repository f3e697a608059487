// orlocfg: the process's one ConfigApp: the module instance and the text
// table every label of the program is set from (texts 0 to 186 of the
// language file's "common" section, replaced by those of its "config"
// section). It also carries a load error from wherever it was raised to
// the end of the run.
#pragma once
#include <windows.h>

#include <string>

#include "common/lang/LangTable.h"

namespace config {

inline constexpr int kConfigTextCount = 187;

class ConfigApp {
 public:
  HINSTANCE instance = nullptr;

  // Loads the texts of the language file (program folder + fileName).
  // Throws LoadError when the file cannot be opened.
  void LoadLanguage(const std::wstring& fileName);
  // The text of the id; empty when the id is above 186 or has no text.
  const std::wstring& Text(int id) const;
  const std::wstring& languageFileName() const { return texts_.fileName(); }

  // A load error raised inside the property sheet: the sheet is ended and
  // the run shows this text instead of saving. The first one is kept.
  void EndRun(const std::wstring& text);
  const std::wstring& pendingError() const { return pendingError_; }

 private:
  common::LangTable texts_;
  std::wstring pendingError_;
};

// Created on the first call, deleted by DestroyConfigApp.
ConfigApp& GetConfigApp();
void DestroyConfigApp();

}  // namespace config
