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
  // Pre-filled with the names; on OK they hold what the user chose.
  SaveAsPrompt(ConfigApp& app, std::wstring fileName, std::wstring displayName);

  const std::wstring& fileName() const { return fileName_; }
  const std::wstring& displayName() const { return displayName_; }

 protected:
  void OnSize(int width, int height) override;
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
