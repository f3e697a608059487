#include "common/settings/SettingsSeams.h"

namespace common {

std::shared_ptr<Image> LoadSettingsImage(const std::wstring&) { return nullptr; }

void LoadBacklightProfile(const std::wstring&, const std::wstring&) {}

}  // namespace common
