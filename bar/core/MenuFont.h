// The font of every menu and popup of the bar, built from the MenuFont and
// MenuFontSize settings and the general option bits; rebuilt on a reload.
#pragma once
#include <windows.h>
#include "common/OptionBits.h"

namespace orlo {

void RebuildMenuFont();
HFONT MenuFont();
void DestroyMenuFont();

}  // namespace orlo
