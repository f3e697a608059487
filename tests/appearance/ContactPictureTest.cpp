// Contact photos: a contact of the device's store with a photo yields a
// picture fitted to the box (or at its own size without one), a contact
// without a photo, one that is gone and one whose photo cannot be decoded
// yield none.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "common/appearance/ContactPicture.h"
#include "platform/DeviceState.h"
#include "platform/ImagingFactory.h"
#include "platform/PimStore.h"

namespace {

using namespace appearance_test;

std::vector<BYTE> AsBytes(const std::string& text) { return std::vector<BYTE>(text.begin(), text.end()); }

uint32_t AddContact(const std::wstring& name, std::vector<BYTE> photo) {
  platform::pim::NewContact contact;
  contact.name = name;
  contact.numbers[0] = L"+1 555 0100";
  contact.photo = std::move(photo);
  std::wstring error;
  uint32_t oid = platform::pim::AddContact(contact, error);
  EXPECT_NE(oid, 0u) << std::string(error.begin(), error.end());
  return oid;
}

class ContactPictureTest : public ::testing::Test {
 protected:
  ComScope com;
  TempFolder folder;
};

TEST_F(ContactPictureTest, APhotoIsFittedToTheBox) {
  // 200 by 100: left half red, right half blue.
  Pixels pixels(200 * 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) pixels[y * 200 + x] = x < 100 ? 0xFFFF0000 : 0xFF0000FF;
  ASSERT_TRUE(WritePng(folder / L"photo.png", 200, 100, pixels));
  const uint32_t oid = AddContact(L"Wide Photo", AsBytes(ReadBytes(folder / L"photo.png")));
  ASSERT_NE(oid, 0u);

  struct Case {
    int mw, mh, w, h;
  } cases[] = {{50, 50, 50, 25}, {40, 100, 40, 20}, {100, 20, 40, 20}, {0, 0, 200, 100}, {0, 30, 200, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mw) + "x" + std::to_string(c.mh));
    auto picture = common::ContactPicture(oid, c.mw, c.mh);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetSize().cx, c.w);
    EXPECT_EQ(picture->GetSize().cy, c.h);
    ASSERT_NE(picture->NativeImage(), nullptr);
    EXPECT_EQ(picture->NativeImage()->Width(), static_cast<UINT>(c.w));
    Canvas canvas(c.w + 2, c.h + 2, RGB(255, 255, 255));
    picture->Draw(canvas.dc(), 1, 1);
    EXPECT_TRUE(Near(canvas.Pixel(2, c.h / 2), RGB(255, 0, 0), 8)) << Hex(canvas.Pixel(2, c.h / 2));
    EXPECT_TRUE(Near(canvas.Pixel(c.w - 1, c.h / 2), RGB(0, 0, 255), 8)) << Hex(canvas.Pixel(c.w - 1, c.h / 2));
    EXPECT_EQ(canvas.Pixel(c.w + 1, c.h / 2), RGB(255, 255, 255));
  }
  EXPECT_EQ(platform::pim::RemoveContact(oid), platform::pim::RemoveResult::kRemoved);
  EXPECT_EQ(common::ContactPicture(oid, 50, 50), nullptr) << "a contact that is gone";
}

TEST_F(ContactPictureTest, NoPhotoOrABrokenOneGivesNone) {
  const uint32_t plain = AddContact(L"No Photo", {});
  EXPECT_EQ(common::ContactPicture(plain, 50, 50), nullptr);
  EXPECT_EQ(common::ContactPicture(plain, 0, 0), nullptr);

  // A PNG signature over garbage: the store refuses it now, but one stored
  // earlier (written straight into the store here) does not decode either.
  std::string broken("\x89PNG\r\n\x1A\n", 8);
  broken += std::string(64, '\x5A');
  const uint32_t damaged = AddContact(L"Broken Photo", {});
  const std::wstring key = std::wstring(platform::state::kDeviceContacts) + L"\\" + std::to_wstring(damaged);
  ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), platform::state::kContactPhoto, REG_BINARY, broken.data(),
                            static_cast<DWORD>(broken.size())),
            ERROR_SUCCESS);
  EXPECT_EQ(common::ContactPicture(damaged, 50, 50), nullptr);
  EXPECT_EQ(common::ContactPicture(0, 50, 50), nullptr) << "no contact has identifier 0";
  platform::pim::RemoveContact(plain);
  platform::pim::RemoveContact(damaged);
}

}  // namespace
