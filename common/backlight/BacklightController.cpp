/*
 * Chooses a backlight method, keeps one controller for the process and configures it from profile
 * files. The controller lives in the slot g_slot points to: GetController fills it when it is
 * empty, and DestroyBacklightController empties it. ApplyProfile and EnumerateProfiles both load a
 * file into a fresh tree and turn sections into profiles with ParseBacklightProfile; the first
 * passes one on to the controller's method, the second collects them in a list.
 */
#include "common/backlight/BacklightController.h"

#include "common/backlight/IPaqBrightness.h"
#include "common/backlight/StandartBrightness.h"
#include "common/settings/IniFile.h"
#include "platform/Handles.h"

namespace common {

namespace {

std::unique_ptr<BacklightController> g_ownController;
std::unique_ptr<BacklightController>* g_slot = &g_ownController;

}  // namespace

std::unique_ptr<BacklightController> CreateBrightness() {
  auto controller = std::make_unique<BacklightController>();
  auto library = std::make_unique<VendorLibrary>();
  // Anything short of a complete library falls back to the registry method, and the library object
  // is then freed on return.
  if (library->found() == VendorLibrary::Found::Complete) {
    controller->brightness = std::make_unique<CIPaqBrightness>(std::move(library));
    controller->isIPaq = true;
  } else {
    controller->brightness = std::make_unique<CStandartBrightness>();
  }
  return controller;
}

void SetBacklightControllerSlot(std::unique_ptr<BacklightController>* slot) {
  // Only the pointer changes: a controller in the previous slot is neither moved nor freed. The
  // slot must outlive its use here; null goes back to the process's own one.
  g_slot = slot ? slot : &g_ownController;
}

BacklightController& GetController() {
  if (!*g_slot) *g_slot = CreateBrightness();
  return **g_slot;
}

// References obtained from GetController dangle after this.
void DestroyBacklightController() { g_slot->reset(); }

void ApplyProfile(BacklightController& controller, const std::wstring& path, const std::wstring& profileName) {
  if (path.empty() || profileName.empty() || !controller.brightness) return;
  auto root = MakeRoot();
  try {
    IniFile::Load(*root, path);
  } catch (const LoadError&) {
    // Nothing has been changed yet at this point, so a file that fails to load leaves the former
    // configuration in force.
    return;
  }
  const IniNode* section = IniFile::FindSection(*root, profileName);
  if (!section) return;
  BacklightProfile profile = ParseBacklightProfile(*section);
  IBrightness& b = *controller.brightness;
  b.max = profile.max;
  b.min = profile.min;
  b.step = profile.step < 1 ? 1 : profile.step;
  // The pointers refer to the local profile, so a method must copy or parse the text during the
  // call and not keep the pointer.
  b.SetKey(&profile.key);
  b.SetAcKey(&profile.acKey);
  b.SetCode(profile.code);
  b.SetAcCode(profile.acCode);
  b.SetExtCode(profile.extCode);
  b.SetRegister(profile.registerAddress);
  b.SetType(profile.type);
}

std::vector<BacklightProfile> EnumerateProfiles(const BacklightController& /*controller*/,
                                                const std::wstring& folder) {
  std::vector<BacklightProfile> profiles;
  WIN32_FIND_DATAW found{};
  platform::UniqueFind find(FindFirstFileW((folder + L"\\*.*").c_str(), &found));
  if (!find) return profiles;
  do {
    // This also skips the "." and ".." entries.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    auto root = MakeRoot();
    try {
      IniFile::Load(*root, folder + L"\\" + found.cFileName);
    } catch (const LoadError&) {
      // In a do-while loop, continue goes on to the condition, so FindNextFileW still advances and
      // one unreadable file does not end the list.
      continue;
    }
    for (const auto& child : root->children()) {
      if (!child->IsSection()) continue;
      BacklightProfile profile = ParseBacklightProfile(*child);
      profile.file = found.cFileName;
      if (profile.name.empty()) profile.name = profile.file;
      profiles.push_back(std::move(profile));
    }
  } while (FindNextFileW(find.get(), &found));
  return profiles;
}

}  // namespace common
