// orlocfg: the colour scheme editor.
#include "config/colors/ColorEditor.h"

#include "common/appearance/ColorScheme.h"
#include "config/colors/ColorEditorDialog.h"
#include "config/colors/SchemeFile.h"

namespace config {

bool EditColorScheme(ConfigApp& app, HWND owner, SchemeEntry& entry) {
  // A file that cannot be read raises the load error, which ends the run.
  common::ColorScheme scheme;
  scheme.Load(SchemePath(entry.fileName));
  ColorEditorDialog dialog(app, entry, scheme);
  return dialog.Run(owner);
}

}  // namespace config
