// What a hostile image costs now: each hostile file refused by the imaging
// factory, and the largest picture it still decodes (2048 x 2048), against
// decoding one small skin icon (24 x 24 PNG) in the same run.
#include <objbase.h>
#include <wincodec.h>

#include <chrono>
#include <cstdio>
#include <functional>

#include "platform/HostileImages.h"
#include "platform/ImagingFactory.h"

namespace {

// Seconds per call, over at least a quarter of a second of calls.
double SecondsPerCall(const std::function<void()>& call) {
  using Clock = std::chrono::steady_clock;
  int calls = 0;
  const auto start = Clock::now();
  double elapsed = 0;
  do {
    call();
    ++calls;
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  } while (elapsed < 0.25);
  return elapsed / calls;
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  int result = 0;
  {
    auto factory = platform::ImagingFactory::Create();
    const auto icon = hostile_images::Encode(GUID_ContainerFormatPng, 24, 24);
    const auto largest = hostile_images::Encode(GUID_ContainerFormatPng, 2048, 2048);
    if (!factory || icon.empty() || largest.empty() || !factory->CreateImageFromBytes(icon) ||
        !factory->CreateImageFromBytes(largest)) {
      std::fprintf(stderr, "the imaging factory or the pictures could not be made\n");
      result = 1;
    } else {
      const double baseline = SecondsPerCall([&] { factory->CreateImageFromBytes(icon); });
      std::printf("baseline: one 24x24 PNG decoded in %.1f us\n", baseline * 1e6);
      for (const auto& fixture : hostile_images::Fixtures()) {
        const double t = SecondsPerCall([&] { factory->CreateImageFromBytes(fixture.bytes); });
        std::printf("%-40s %8.1f us  %6.2fx the baseline (%s)\n", fixture.name, t * 1e6, t / baseline,
                    fixture.refused ? "refused" : "decoded");
      }
      const double t = SecondsPerCall([&] { factory->CreateImageFromBytes(largest); });
      std::printf("%-40s %8.1f ms  %6.0fx the baseline\n", "PNG of 2048x2048 (the limit)", t * 1e3, t / baseline);
    }
  }
  CoUninitialize();
  return result;
}
