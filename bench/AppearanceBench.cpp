// The appearance code's cost per bar paint, on the profile's screen: the
// full-width bar background (theme gradient, highlight mask, bottom lines)
// painted into a memory DC as a bar item paints its slice, and 20 default
// skin icons drawn over it. Their floors, measured in the same run: a plain
// BitBlt of the bar area (memory DC to memory DC) for the background, and
// AlphaBlend of 20 premultiplied 32-bit bitmaps of the icons' sizes, each
// made once and kept selected in a DC of its own, for the icons. Prints
// min, median and max over several runs and the ratios of the medians
// (aims: icons at most 1.5x their floor, background at most 3x BitBlt);
// never fails on timing.
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/image/Image.h"
#include "common/settings/ProgramFolder.h"
#include "common/appearance/Skin.h"
#include "platform/DeviceState.h"
#include "platform/Dib.h"
#include "platform/Handles.h"
#include "platform/ImagingFactory.h"
#include "platform/ObjectCounts.h"

namespace {

constexpr int kRuns = 9;
constexpr double kMinRunSeconds = 0.05;

struct Timing {
  double min, median, max;  // seconds per call
};

// Seconds per call of work over kRuns runs, each of at least kMinRunSeconds.
Timing Measure(const std::function<void()>& work) {
  work();  // what is made on the first call is not what a repaint costs
  std::vector<double> runs;
  for (int run = 0; run < kRuns; ++run) {
    int calls = 0;
    auto start = std::chrono::steady_clock::now();
    double elapsed = 0;
    do {
      work();
      GdiFlush();
      ++calls;
      elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } while (elapsed < kMinRunSeconds);
    runs.push_back(elapsed / calls);
  }
  std::sort(runs.begin(), runs.end());
  return {runs.front(), runs[kRuns / 2], runs.back()};
}

void PrintTiming(const char* what, const Timing& t) {
  std::printf("%-34s min %8.1f  median %8.1f  max %8.1f us\n", what, t.min * 1e6, t.median * 1e6, t.max * 1e6);
}

void PrintRatio(const char* what, const Timing& t, const Timing& floor, const char* floorName, double aim) {
  const double ratio = t.median / floor.median;
  std::printf("%-34s %6.2fx %s (aim at most %.1fx: %s)\n", what, ratio, floorName, aim, ratio <= aim ? "met" : "missed");
}

// A premultiplied 32-bit bitmap made once, kept selected in its own DC.
struct FloorBitmap {
  platform::UniqueBitmap bitmap;
  platform::UniqueMemoryDc dc;
  std::unique_ptr<platform::SelectScope> select;
  SIZE size{};
};

// The icon's picture blended onto transparent pixels: the same premultiplied
// pixels the icon holds.
std::unique_ptr<FloorBitmap> MakeFloorBitmap(common::Image& icon) {
  auto floor = std::make_unique<FloorBitmap>();
  floor->size = icon.GetSize();
  void* bits = nullptr;
  floor->bitmap = platform::CreateDib32(floor->size.cx, floor->size.cy, bits);
  floor->dc.reset(CreateCompatibleDC(nullptr));
  if (!floor->bitmap || !floor->dc) return nullptr;
  floor->select = std::make_unique<platform::SelectScope>(floor->dc.get(), floor->bitmap.get());
  if (icon.NativeImage()) icon.NativeImage()->Draw(floor->dc.get(), RECT{0, 0, floor->size.cx, floor->size.cy});
  return floor;
}

// A colour table like the device's, so the theme gradient has colours.
void WriteColorTable() {
  std::vector<DWORD> table(48, 0);
  table[5] = RGB(0x10, 0x34, 0x6F);
  table[7] = RGB(255, 255, 255);
  table[12] = RGB(0x3A, 0x6E, 0xBE);
  table[47] = RGB(0x10, 0x34, 0x6F);
  platform::UniqueKey key;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, platform::state::kColor, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(),
                      nullptr) == ERROR_SUCCESS)
    RegSetValueExW(key.get(), platform::state::kShColor, 0, REG_BINARY, reinterpret_cast<const BYTE*>(table.data()),
                   static_cast<DWORD>(table.size() * sizeof(DWORD)));
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
  WriteColorTable();
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int barHeight = GetSystemMetrics(SM_CXICON) > 32 ? 52 : 26;
  int result = 0;
  {
    common::Skin skin;
    skin.ResetBackgrounds();
    skin.BuildBackgrounds();
    std::printf("screen %dx%d, bar %d px, icon size %d, highlight mask %s\n", width, GetSystemMetrics(SM_CYSCREEN),
                barHeight, GetSystemMetrics(SM_CXICON), skin.HasMask() ? "loaded" : "missing");

    platform::WindowDc screen(nullptr);
    platform::UniqueMemoryDc target(CreateCompatibleDC(screen.get())), source(CreateCompatibleDC(screen.get()));
    platform::UniqueBitmap targetBitmap(CreateCompatibleBitmap(screen.get(), width, barHeight));
    platform::UniqueBitmap sourceBitmap(CreateCompatibleBitmap(screen.get(), width, barHeight));
    platform::SelectScope selectTarget(target.get(), targetBitmap.get());
    platform::SelectScope selectSource(source.get(), sourceBitmap.get());
    const RECT bar{0, 0, width, barHeight};

    const wchar_t* names[] = {L"backlight_on.png", L"backlight_off.png", L"speaker.png",  L"speaker_off.png",
                              L"phone.png",        L"phone_off.png",     L"lock.png",     L"nophoto.png",
                              L"plus.png",         L"today.png",         L"exit.png",     L"options.png",
                              L"softreset.png",    L"close_all.png",     L"rotate_0.png", L"rotate_left.png",
                              L"rotate_right.png", L"mail.png",          L"phone_call.png", L"startmenu.png"};
    std::vector<std::unique_ptr<common::Image>> icons;
    int loaded = 0;
    for (const wchar_t* name : names) {
      icons.push_back(skin.LoadSkinImage(name));
      if (icons.back()->NativeImage()) ++loaded;
    }
    std::printf("%d of %zu skin icons loaded\n", loaded, icons.size());
    if (loaded == 0) result = 1;
    std::vector<std::unique_ptr<FloorBitmap>> floors;
    for (auto& icon : icons)
      if (auto floor = MakeFloorBitmap(*icon)) floors.push_back(std::move(floor));
    if (floors.size() != icons.size()) {
      std::printf("could not make the floor's bitmaps\n");
      return 1;
    }
    const long gdiBefore = platform::GdiObjectsHeld();

    const Timing blit =
        Measure([&] { BitBlt(target.get(), 0, 0, width, barHeight, source.get(), 0, 0, SRCCOPY); });
    const Timing background = Measure([&] { skin.PaintBackground(target.get(), bar); });
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const Timing floor = Measure([&] {
      int x = 0;
      for (auto& bitmap : floors) {
        AlphaBlend(target.get(), x % width, 1, bitmap->size.cx, bitmap->size.cy, bitmap->dc.get(), 0, 0,
                   bitmap->size.cx, bitmap->size.cy, blend);
        x += bitmap->size.cx;
      }
    });
    const Timing iconsOnly = Measure([&] {
      int x = 0;
      for (auto& icon : icons) {
        icon->Draw(target.get(), x % width, 1);
        x += icon->GetSize().cx;
      }
    });
    std::printf("bar area %dx%d, icons %ldx%ld\n", width, barHeight, floors.front()->size.cx, floors.front()->size.cy);
    PrintTiming("plain BitBlt of the bar area", blit);
    PrintTiming("bar background slice", background);
    PrintTiming("floor: AlphaBlend of 20 bitmaps", floor);
    PrintTiming("20 skin icons", iconsOnly);
    PrintRatio("bar background slice", background, blit, "BitBlt", 3.0);
    PrintRatio("20 skin icons", iconsOnly, floor, "floor", 1.5);
    std::printf("%-34s %6.2fx BitBlt\n", "20 skin icons", iconsOnly.median / blit.median);
    std::printf("GDI objects the drawing caches hold: %ld\n", platform::GdiObjectsHeld() - gdiBefore);
  }
  CoUninitialize();
  return result;
}
