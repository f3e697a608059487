// The points where the settings call into parts of the programs that live
// elsewhere: decoding the images of bar buttons, and the backlight profile
// named by the settings. Each is a plain function so that its owner can
// give it its real body without touching the settings code.
#pragma once
#include <memory>
#include <string>

namespace common {

// A loaded picture (its kinds and drawing belong to the image code).
class Image;

// The image of a bar button, from the full path of its file; none when it
// cannot be loaded. For now no image is decoded here: buttons keep their
// image file name and the bar loads the picture itself.
// TODO: load through the process's image loader once it exists.
std::shared_ptr<Image> LoadSettingsImage(const std::wstring& path);

// Loads the backlight profile file at path (the settings folder's
// "backlight\" folder and the file name the settings name) with the
// profile's name, creating the process's backlight controller first when
// there is none. For now this does nothing.
// TODO: hand over to the backlight controller once it exists.
void LoadBacklightProfile(const std::wstring& path, const std::wstring& profileName);

}  // namespace common
