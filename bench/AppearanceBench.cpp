// The appearance code's cost per bar paint, on the profile's screen: the
// full-width bar background (theme gradient, highlight mask, bottom lines)
// painted into a memory DC as a bar item paints its slice, and 20 default
// skin icons drawn over it, each against a plain BitBlt of the same area
// (memory DC to memory DC) measured in the same run. Prints times (median
// of several runs) and ratios; never fails on timing.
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
#include "platform/Handles.h"

namespace {

constexpr int kRuns = 9;
constexpr double kMinRunSeconds = 0.05;

// Median seconds per call of work over kRuns runs.
double Measure(const std::function<void()>& work) {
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
  return runs[kRuns / 2];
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

    const double blit = Measure([&] { BitBlt(target.get(), 0, 0, width, barHeight, source.get(), 0, 0, SRCCOPY); });
    const double background = Measure([&] { skin.PaintBackground(target.get(), bar); });
    const double iconsOnly = Measure([&] {
      int x = 0;
      for (auto& icon : icons) {
        icon->Draw(target.get(), x % width, 1);
        x += icon->GetSize().cx;
      }
    });
    std::printf("plain BitBlt of the bar area (%dx%d):  %8.1f us\n", width, barHeight, blit * 1e6);
    std::printf("bar background slice:                %8.1f us   %6.1fx BitBlt\n", background * 1e6, background / blit);
    std::printf("20 skin icons:                       %8.1f us   %6.1fx BitBlt\n", iconsOnly * 1e6, iconsOnly / blit);
    std::printf("bar background + 20 icons:           %8.1f us   %6.1fx BitBlt\n", (background + iconsOnly) * 1e6,
                (background + iconsOnly) / blit);
  }
  CoUninitialize();
  return result;
}
