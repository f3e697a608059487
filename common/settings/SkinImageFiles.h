// Skin images (shared by orlo and orlocfg), decoded once per version of
// their file. A settings reload builds the bar's buttons and images anew
// from the same few files; a picture that some image still holds is used
// again for a file whose last write time and size are the ones it was
// decoded from, so a file replaced under the same name is decoded anew.
// Nothing is kept beyond the images that hold a picture: once the last one
// lets it go, the next load decodes the file again.
#pragma once
#include <memory>
#include <string>

#include "common/image/Image.h"

namespace common {

// The image ImageLoader::Load makes for the path, with the same picture,
// size and path; its picture shared with the images loaded here before
// from the same unchanged file.
std::unique_ptr<Image> LoadSkinImageFile(const std::wstring& path);

// Files whose pictures images loaded here still hold (for tests).
size_t SharedSkinPictureCount();

}  // namespace common
