// The default skin's images (and a BMP, a JPEG and a GIF), mutated (bytes flipped, runs overwritten, 16-
// and 32-bit fields set to their limits, cut short, grown by garbage), go
// through every image path: the imaging factory from bytes, a skin image by
// name and a GIF through the shell's loader. None may crash, none may take
// long (a guard thread ends the run when one input takes more than 10 s),
// and whatever decodes must be a picture the device draws.
//
// ORLO_FUZZ_SEED sets the seed (a fixed one by default, so a run is
// repeatable) and ORLO_FUZZ_COUNT the number of inputs (300 by default).
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include <wincodec.h>

#include "Fixtures.h"
#include "platform/HostileImages.h"
#include "common/image/ImageLoader.h"
#include "platform/ImageCheck.h"
#include "platform/ImagingFactory.h"

namespace {

using namespace appearance_test;
using Bytes = std::vector<BYTE>;

uint64_t EnvNumber(const char* name, uint64_t fallback) {
  char text[64];
  DWORD n = GetEnvironmentVariableA(name, text, sizeof text);
  if (n == 0 || n >= sizeof text) return fallback;
  return std::strtoull(text, nullptr, 0);
}

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t x = (state_ += 0x9E3779B97F4A7C15ull);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
  }
  size_t Below(size_t n) { return n ? static_cast<size_t>(Next() % n) : 0; }

 private:
  uint64_t state_;
};

std::vector<Bytes> SkinImages() {
  std::vector<Bytes> images;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(L"C:\\Program Files\\ZovoDad\\skins")) {
    if (!entry.is_regular_file() || entry.path().extension() != L".png") continue;
    const std::string bytes = ReadBytes(entry.path().wstring());
    if (!bytes.empty()) images.emplace_back(bytes.begin(), bytes.end());
  }
  // The skin is all PNG: pictures of the other formats join it.
  images.push_back(hostile_images::Encode(GUID_ContainerFormatBmp, 16, 16));
  images.push_back(hostile_images::Encode(GUID_ContainerFormatJpeg, 16, 16));
  images.push_back(hostile_images::SmallGif());
  return images;
}

Bytes Mutate(Bytes bytes, Rng& rng) {
  const size_t steps = 1 + rng.Below(4);
  for (size_t s = 0; s < steps && !bytes.empty(); ++s) {
    // Headers are where decoders trip: most mutations land in the first 64 bytes.
    const size_t at = rng.Below(2) ? rng.Below(std::min<size_t>(bytes.size(), 64)) : rng.Below(bytes.size());
    switch (rng.Below(6)) {
      case 0: bytes[at] ^= static_cast<BYTE>(1u << rng.Below(8)); break;
      case 1: bytes[at] = static_cast<BYTE>(rng.Next()); break;
      case 2: {
        static const uint32_t limits[] = {0, 1, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 16384};
        const uint32_t value = limits[rng.Below(std::size(limits))];
        const size_t width = rng.Below(2) ? 2 : 4;
        for (size_t i = 0; i < width && at + i < bytes.size(); ++i)
          bytes[at + i] = static_cast<BYTE>(rng.Below(2) ? value >> (8 * i) : value >> (8 * (width - 1 - i)));
        break;
      }
      case 3: bytes.resize(at + 1); break;
      case 4:
        for (size_t i = 0; i < 64; ++i) bytes.push_back(static_cast<BYTE>(rng.Next()));
        break;
      default:
        for (size_t i = at; i < std::min(bytes.size(), at + 16); ++i) bytes[i] = static_cast<BYTE>(rng.Next());
        break;
    }
  }
  return bytes;
}

// Ends the process when one input takes longer than the limit.
class HangGuard {
 public:
  explicit HangGuard(std::chrono::seconds limit) : limit_(limit), thread_([this] { Watch(); }) {}
  ~HangGuard() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  void Next(uint64_t input) {
    std::lock_guard lock(mutex_);
    input_ = input;
    started_ = std::chrono::steady_clock::now();
    changed_.notify_all();
  }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    while (!done_) {
      const uint64_t input = input_;
      if (changed_.wait_until(lock, started_ + limit_, [&] { return done_ || input_ != input; })) continue;
      std::fprintf(stderr, "input %llu took more than %lld s: a decoder stalled\n",
                   static_cast<unsigned long long>(input), static_cast<long long>(limit_.count()));
      std::fflush(stderr);
      ExitProcess(3);
    }
  }

  std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable changed_;
  uint64_t input_ = 0;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  bool done_ = false;
  std::thread thread_;
};

TEST(ImageMutation, MutatedSkinImagesNeitherCrashNorStall) {
  ComScope com;
  TempFolder folder;
  const std::vector<Bytes> images = SkinImages();
  ASSERT_GT(images.size(), 10u) << "the default skin's images";
  const uint64_t seed = EnvNumber("ORLO_FUZZ_SEED", 0x5EED0F1Du);
  const uint64_t count = EnvNumber("ORLO_FUZZ_COUNT", 300);
  std::printf("seed 0x%llx, %llu inputs\n", static_cast<unsigned long long>(seed),
              static_cast<unsigned long long>(count));
  platform::ImagingFactory* factory = common::GetImageLoader().Factory();
  ASSERT_NE(factory, nullptr);
  Rng rng(seed);
  HangGuard guard(std::chrono::seconds(10));
  int decoded = 0;
  for (uint64_t input = 1; input <= count; ++input) {
    guard.Next(input);
    const Bytes bytes = Mutate(images[rng.Below(images.size())], rng);
    if (auto picture = factory->CreateImageFromBytes(bytes)) {
      ++decoded;
      ASSERT_TRUE(platform::IsDrawableSize(picture->Width(), picture->Height())) << "input " << input;
    }
    const std::wstring path = folder / (input % 2 ? L"mutated.png" : L"mutated.gif");
    ASSERT_TRUE(WriteBytes(path, std::string(bytes.begin(), bytes.end())));
    std::unique_ptr<common::Image> image = common::GetImageLoader().Load(path.c_str());
    Canvas canvas(32, 32);
    image->Draw(canvas.dc(), 0, 0);
  }
  std::printf("%d of %llu mutated images decoded\n", decoded, static_cast<unsigned long long>(count));
}

}  // namespace
