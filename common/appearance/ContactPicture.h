// Appearance (shared by orlo and orlocfg): a contact's photo from the
// device's contact store as an image, fitted to a box.
#pragma once
#include <cstdint>
#include <memory>

#include "common/image/Image.h"

namespace common {

// A FactoryImage of the photo of the contact with the store's object
// identifier oid: at its own size when either maximum is 0, else scaled to
// FitImageSize within maxWidth by maxHeight. Null when the store cannot be
// reached, the contact is gone, it has no photo, the photo cannot be
// decoded or does not fit.
std::unique_ptr<Image> ContactPicture(uint32_t oid, int maxWidth, int maxHeight);

}  // namespace common
