// Skin images decoded once per version of their file (see SkinImageFiles.h).
#include "common/settings/SkinImageFiles.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "common/image/ImageLoader.h"
#include "platform/ImagingFactory.h"

namespace common {

namespace {

// What tells one version of a file from another.
struct FileVersion {
  FILETIME lastWrite{};
  DWORD sizeHigh = 0;
  DWORD sizeLow = 0;

  bool operator==(const FileVersion& other) const {
    return CompareFileTime(&lastWrite, &other.lastWrite) == 0 && sizeHigh == other.sizeHigh &&
           sizeLow == other.sizeLow;
  }
};

bool ReadFileVersion(const std::wstring& path, FileVersion& version) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return false;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  version = {data.ftLastWriteTime, data.nFileSizeHigh, data.nFileSizeLow};
  return true;
}

struct SharedPicture {
  FileVersion version;
  std::weak_ptr<platform::ImagingImage> picture;
};

class SharedPictures {
 public:
  std::shared_ptr<platform::ImagingImage> Find(const std::wstring& path, const FileVersion& version) {
    std::lock_guard lock(mutex_);
    auto found = pictures_.find(path);
    if (found == pictures_.end() || !(found->second.version == version)) return nullptr;
    return found->second.picture.lock();
  }

  void Remember(const std::wstring& path, const FileVersion& version,
                const std::shared_ptr<platform::ImagingImage>& picture) {
    std::lock_guard lock(mutex_);
    // Only a decode adds to the map, so it is where the files nobody holds
    // a picture of any more are forgotten.
    std::erase_if(pictures_, [](const auto& entry) { return entry.second.picture.expired(); });
    pictures_.insert_or_assign(path, SharedPicture{version, picture});
  }

  size_t HeldCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(pictures_.begin(), pictures_.end(),
                                             [](const auto& entry) { return !entry.second.picture.expired(); }));
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::wstring, SharedPicture> pictures_;
};

SharedPictures& Pictures() {
  static SharedPictures pictures;
  return pictures;
}

}  // namespace

std::unique_ptr<Image> LoadSkinImageFile(const std::wstring& path) {
  ImageLoader& loader = GetImageLoader();
  platform::ImagingFactory* factory = loader.Factory();
  FileVersion version;
  // A file that is missing gives the loader's image that looks for it again
  // when drawn.
  if (!factory || path.empty() || ImageLoader::DecodesWhenDrawn(path) || !ReadFileVersion(path, version))
    return loader.Load(path);
  SharedPictures& pictures = Pictures();
  if (auto picture = pictures.Find(path, version)) return std::make_unique<FactoryImage>(path, std::move(picture));
  // The version was read before the decode: a file changed in between is
  // remembered as older than it is and decoded again next time.
  std::shared_ptr<platform::ImagingImage> picture = factory->CreateImageFromFile(path);
  if (picture) pictures.Remember(path, version, picture);
  return std::make_unique<FactoryImage>(path, std::move(picture));
}

size_t SharedSkinPictureCount() { return Pictures().HeldCount(); }

}  // namespace common
