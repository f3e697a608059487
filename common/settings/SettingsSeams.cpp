/*
 * Accepts a path and a profile name and does nothing with either.
 */
#include "common/settings/SettingsSeams.h"

namespace common {

void LoadBacklightProfile(const std::wstring&, const std::wstring&) {}

}  // namespace common
