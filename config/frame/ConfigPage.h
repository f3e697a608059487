// orlocfg: a page of the property sheet. It fills its controls from the
// settings when the sheet first shows it (OnInitDialog) and writes them back
// on PSN_APPLY (Apply); a page never shown gets no PSN_APPLY, so the
// settings it edits stay as loaded.
#pragma once
#include <windows.h>
#include <prsht.h>

#include "config/frame/ConfigDialog.h"

namespace config {

class ConfigPage : public ConfigDialog {
 public:
  ConfigPage(ConfigApp& app, int dialogId, int titleTextId);

  // The sheet's description of this page; the title points into the text
  // table, which outlives the sheet.
  PROPSHEETPAGEW Describe();
  int titleTextId() const { return titleTextId_; }

 protected:
  // Writes the controls into the settings.
  virtual void Apply() {}
  // Pages live inside the sheet: no screen preparation or soft keys of
  // their own. Fill the controls here.
  BOOL OnInitDialog() override { return TRUE; }
  INT_PTR OnNotify(const NMHDR& header) override;
  // The sheet handles OK and Cancel; a page's commands are its own.
  bool OnCommand(WORD id, WORD code, HWND control) override;

 private:
  static INT_PTR CALLBACK PageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  int titleTextId_;
};

}  // namespace config
