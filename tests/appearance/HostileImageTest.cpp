// Hostile image files through every image path of the programs: a skin
// image loaded by name (a factory image, or a GIF through the shell's
// loader), a picture from a caller's stream, and a contact photo that got
// into the address book before it checked photos. None may crash the
// program, and a refused one draws as a missing image: nothing, at 16 by 16.
#include <gtest/gtest.h>

#include <string>

#include "Fixtures.h"
#include "common/appearance/ContactPicture.h"
#include "common/image/ImageLoader.h"
#include "platform/DeviceState.h"
#include "platform/ImagingFactory.h"
#include "platform/PimStore.h"
#include "platform/HostileImages.h"

namespace {

using namespace appearance_test;
using hostile_images::Bytes;

std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Draws the image on a white canvas larger than any of the fixtures claims
// to be drawn at; a refused image leaves it white.
bool DrawsNothing(common::Image& image) {
  Canvas canvas(40, 40);
  image.Draw(canvas.dc(), 2, 2);
  return canvas.All(RGB(255, 255, 255));
}

void ExpectMissing(common::Image& image, const std::string& what) {
  EXPECT_EQ(image.GetSize().cx, 16) << what;
  EXPECT_EQ(image.GetSize().cy, 16) << what;
  EXPECT_EQ(image.NativeImage(), nullptr) << what;
  EXPECT_TRUE(DrawsNothing(image)) << what;
}

// Overwrites a stored contact's photo as an older store (or another
// program) could have left it.
void StorePhotoUnchecked(uint32_t oid, const Bytes& bytes) {
  const std::wstring key = std::wstring(platform::state::kDeviceContacts) + L"\\" + std::to_wstring(oid);
  HKEY handle = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_SET_VALUE, &handle), ERROR_SUCCESS);
  LONG result = RegSetValueExW(handle, platform::state::kContactPhoto, 0, REG_BINARY, bytes.data(),
                               static_cast<DWORD>(bytes.size()));
  RegCloseKey(handle);
  ASSERT_EQ(result, ERROR_SUCCESS);
}

class HostileImages : public ::testing::Test {
 protected:
  ComScope com;
  TempFolder folder;
};

TEST_F(HostileImages, SkinImagesOfEachKindDrawAsMissing) {
  for (const auto& fixture : hostile_images::Fixtures()) {
    for (const wchar_t* name : {L"notify.png", L"signal.gif"}) {
      const std::string what = std::string(fixture.name) + " as " + std::string(name, name + wcslen(name));
      ASSERT_TRUE(WriteBytes(folder / name, AsText(fixture.bytes)));
      std::unique_ptr<common::Image> image = common::GetImageLoader().Load((folder / name).c_str());
      ASSERT_NE(image, nullptr);
      if (fixture.refused) {
        ExpectMissing(*image, what);
      } else {
        DrawsNothing(*image);  // decoded or not, it draws without harm
      }
    }
  }
}

TEST_F(HostileImages, PicturesFromACallersStreamAreRefused) {
  platform::ImagingFactory* factory = common::GetImageLoader().Factory();
  ASSERT_NE(factory, nullptr);
  for (const auto& fixture : hostile_images::Fixtures()) {
    if (!fixture.refused) continue;
    // A stream on global memory, which itself reads past its end.
    platform::ComPtr<IStream> stream;
    ASSERT_TRUE(SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, stream.put())));
    ULONG written = 0;
    ASSERT_TRUE(SUCCEEDED(stream->Write(fixture.bytes.data(), static_cast<ULONG>(fixture.bytes.size()), &written)));
    LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    EXPECT_EQ(factory->CreateImageFromStream(stream.get()), nullptr) << fixture.name;
  }
}

TEST_F(HostileImages, StoredPhotosGiveNoPicture) {
  ASSERT_TRUE(WritePng(folder / L"photo.png", 20, 10, Solid(20, 10, 0xFF00FF00)));
  platform::pim::NewContact contact;
  contact.name = L"Hostile Photo";
  const std::string png = ReadBytes(folder / L"photo.png");
  contact.photo.assign(png.begin(), png.end());
  std::wstring error;
  const uint32_t oid = platform::pim::AddContact(contact, error);
  ASSERT_NE(oid, 0u);
  ASSERT_NE(common::ContactPicture(oid, 0, 0), nullptr) << "the photo as stored decodes";
  for (const auto& fixture : hostile_images::Fixtures()) {
    StorePhotoUnchecked(oid, fixture.bytes);
    for (int box : {0, 32}) {
      std::unique_ptr<common::Image> picture = common::ContactPicture(oid, box, box);
      if (fixture.refused) {
        EXPECT_EQ(picture, nullptr) << fixture.name << " in a box of " << box;
      } else if (picture) {
        DrawsNothing(*picture);
      }
    }
  }
  platform::pim::RemoveContact(oid);
}

}  // namespace
