// orlocfg: the name prompt of the colour editor's "Save as...": the file
// name in the settings folder and the display name of the new scheme, built
// at run time in the empty dialog template. Its OK asks before a file of
// that name is replaced; an answer other than Yes keeps the prompt open.
#pragma once
#include <windows.h>

#include <string>

#include "config/frame/ConfigDialog.h"

namespace config {

// The longest file name and display name the prompt gives back.
inline constexpr int kSaveAsFileNameMax = 259;
inline constexpr int kSaveAsDisplayNameMax = 199;

class SaveAsPrompt : public ConfigDialog {
 public:
  inline static constexpr wchar_t kTitle[] = L"Save as...";

  // Pre-filled with the names; on OK they hold what the user chose.
  SaveAsPrompt(ConfigApp& app, std::wstring fileName, std::wstring displayName);

  const std::wstring& fileName() const { return fileName_; }
  const std::wstring& displayName() const { return displayName_; }

 protected:
  INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnInitDialog() override;
  bool OnOk() override;

 private:
  void CreateControls();
  void LayOut();
  std::wstring FieldText(int id, int maxChars) const;

  std::wstring fileName_;
  std::wstring displayName_;
};

}  // namespace config
