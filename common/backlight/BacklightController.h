// The process's backlight controller: the method chosen once, at its
// creation (the vendor library when it is present with its four functions,
// else the registry and driver method), configured from profiles.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/backlight/BacklightProfile.h"
#include "common/backlight/Brightness.h"

namespace common {

struct BacklightController {
  std::unique_ptr<IBrightness> brightness;
  bool isIPaq = false;
};

// A controller with the method the device offers.
std::unique_ptr<BacklightController> CreateBrightness();

// Where the process keeps its controller. orlo keeps it in its AppState;
// without a slot of its own a process uses one kept here.
void SetBacklightControllerSlot(std::unique_ptr<BacklightController>* slot);
// The process's controller, created on first use.
BacklightController& GetController();
// Frees the controller; the next GetController creates a new one.
void DestroyBacklightController();

// Applies the first section named profileName of the file at path to the
// controller's method: max, min, step (below 1 gives 1), then its registry
// paths, codes, offset, register and type. An empty path or name, a file
// that cannot be read or a missing section apply nothing.
void ApplyProfile(BacklightController& controller, const std::wstring& path, const std::wstring& profileName);

// Every profile of every file in folder, in file order: one per section,
// with its file name (also its name when the section has none). The
// controller is the one the profiles are for; the list does not change it.
std::vector<BacklightProfile> EnumerateProfiles(const BacklightController& controller, const std::wstring& folder);

}  // namespace common
