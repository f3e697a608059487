// Appearance: contact photos (see ContactPicture.h).
#include "common/appearance/ContactPicture.h"

#include "common/image/ImageLoader.h"
#include "platform/ImagingFactory.h"
#include "platform/PimStore.h"

namespace common {

namespace {

bool IsEmptyStream(IStream* stream) {
  // STATFLAG_NONAME spares the name string that the caller would otherwise have to free. A stream
  // whose size cannot be read counts as empty, so it is never handed to the decoder.
  STATSTG stat{};
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME))) return true;
  return stat.cbSize.QuadPart == 0;
}

}  // namespace

std::unique_ptr<Image> ContactPicture(uint32_t oid, int maxWidth, int maxHeight) {
  // The locals are destroyed in reverse order, so the stream and the contact are released before
  // the application they came from.
  std::unique_ptr<platform::pim::Application> application = platform::pim::Application::Create();
  if (!application || !application->Logon(nullptr)) return nullptr;
  std::unique_ptr<platform::pim::ContactItem> item = application->GetItemFromOid(oid);
  if (!item) return nullptr;
  platform::ComPtr<IStream> stream = item->OpenPicture();
  if (!stream || IsEmptyStream(stream.get())) return nullptr;
  platform::ImagingFactory* factory = GetImageLoader().Factory();
  if (!factory) return nullptr;
  std::shared_ptr<platform::ImagingImage> picture = factory->CreateImageFromStream(stream.get());
  if (!picture) return nullptr;
  // One zero is enough to skip scaling: 0 by 96 gives the full-size photo.
  if (maxWidth == 0 || maxHeight == 0) return std::make_unique<FactoryImage>(std::move(picture));
  SIZE fitted = FitImageSize(*picture, maxWidth, maxHeight);
  // Stops sizes that would turn into huge numbers in the casts to UINT below.
  if (fitted.cx <= 0 || fitted.cy <= 0) return nullptr;
  std::shared_ptr<platform::ImagingImage> thumbnail =
      picture->GetThumbnail(static_cast<UINT>(fitted.cx), static_cast<UINT>(fitted.cy));
  if (!thumbnail) return nullptr;
  return std::make_unique<FactoryImage>(std::move(thumbnail));
}

}  // namespace common
