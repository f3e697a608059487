// Skin images decoded once per version of their file: a second load of an
// unchanged file shares the picture still held, a file rewritten under the
// same name (same size on disk or not) is decoded anew and draws its new
// pixels, and nothing is kept once the last image lets its picture go.
// Missing files and GIFs are made as the loader makes them.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "common/image/ImageLoader.h"
#include "common/settings/SkinImageFiles.h"
#include "platform/ImagingFactory.h"

namespace {

using namespace appearance_test;
using common::LoadSkinImageFile;
using common::SharedSkinPictureCount;

constexpr uint32_t kOpaqueRed = 0xFFFF0000, kOpaqueBlue = 0xFF0000FF;

class SkinImageFilesTest : public ::testing::Test {
 protected:
  COLORREF Drawn(common::Image& image) {
    Canvas canvas(4, 4, RGB(255, 255, 255));
    image.Draw(canvas.dc(), 0, 0);
    return canvas.Pixel(1, 1);
  }

  ComScope com;
  TempFolder folder;
};

TEST_F(SkinImageFilesTest, AnUnchangedFileSharesItsPictureAndARewrittenOneIsDecodedAnew) {
  const std::wstring path = folder / L"button.png";
  ASSERT_TRUE(WritePng(path, 4, 4, Solid(4, 4, kOpaqueRed)));
  auto first = LoadSkinImageFile(path);
  auto second = LoadSkinImageFile(path);
  ASSERT_NE(first->NativeImage(), nullptr);
  EXPECT_EQ(second->NativeImage(), first->NativeImage()) << "an unchanged file is not decoded again";
  EXPECT_EQ(second->GetPath(), path);
  EXPECT_EQ(second->GetSize().cx, 4);
  EXPECT_EQ(second->GetSize().cy, 4);
  EXPECT_EQ(Drawn(*second), RGB(255, 0, 0));

  // The same picture size, so very likely the same file size: only the
  // write time tells the versions apart.
  ASSERT_TRUE(WritePng(path, 4, 4, Solid(4, 4, kOpaqueBlue)));
  auto rewritten = LoadSkinImageFile(path);
  ASSERT_NE(rewritten->NativeImage(), nullptr);
  EXPECT_NE(rewritten->NativeImage(), first->NativeImage());
  EXPECT_EQ(Drawn(*rewritten), RGB(0, 0, 255)) << "the file's new picture";
  EXPECT_EQ(Drawn(*first), RGB(255, 0, 0)) << "an image loaded before keeps its picture";
  EXPECT_EQ(LoadSkinImageFile(path)->NativeImage(), rewritten->NativeImage());

  // A file of another size on disk under the same name.
  ASSERT_TRUE(WritePng(path, 3, 2, Solid(3, 2, kOpaqueRed)));
  auto resized = LoadSkinImageFile(path);
  EXPECT_EQ(resized->GetSize().cx, 3);
  EXPECT_EQ(resized->GetSize().cy, 2);
}

TEST_F(SkinImageFilesTest, NothingIsKeptOnceNoImageHoldsThePicture) {
  const size_t before = SharedSkinPictureCount();
  const std::wstring path = folder / L"held.png";
  ASSERT_TRUE(WritePng(path, 2, 2, Solid(2, 2, kOpaqueRed)));
  {
    auto image = LoadSkinImageFile(path);
    ASSERT_NE(image->NativeImage(), nullptr);
    EXPECT_EQ(SharedSkinPictureCount(), before + 1);
  }
  EXPECT_EQ(SharedSkinPictureCount(), before);
  // Decoded again, with what the file holds now.
  ASSERT_TRUE(WritePng(path, 2, 2, Solid(2, 2, kOpaqueBlue)));
  auto again = LoadSkinImageFile(path);
  EXPECT_EQ(Drawn(*again), RGB(0, 0, 255));
}

TEST_F(SkinImageFilesTest, MissingFilesAndGifsAreMadeAsTheLoaderMakesThem) {
  ASSERT_TRUE(WriteGif(folder / L"strip.gif", 2, 1, {0xFF0000, 0x00FF00}, {0, 1}));
  const struct {
    const char* what;
    std::wstring path;
  } cases[] = {
      {"a missing file", folder / L"missing.png"},
      {"a GIF", folder / L"strip.gif"},
      {"no path", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto made = LoadSkinImageFile(c.path);
    auto expected = common::GetImageLoader().Load(c.path);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(typeid(*made), typeid(*expected));
    EXPECT_EQ(made->GetPath(), expected->GetPath());
    EXPECT_EQ(made->GetSize().cx, expected->GetSize().cx);
    EXPECT_EQ(made->NativeImage() != nullptr, expected->NativeImage() != nullptr);
  }
  // A missing file that appears later is read when the image is drawn.
  auto late = LoadSkinImageFile(folder / L"late.png");
  ASSERT_TRUE(WritePng(folder / L"late.png", 4, 4, Solid(4, 4, kOpaqueBlue)));
  EXPECT_EQ(Drawn(*late), RGB(0, 0, 255));
}

}  // namespace
