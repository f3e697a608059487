// Appearance: the Skin's backgrounds: the screen-sized background behind the
// popups, the taskbar theme brush, the bar highlight mask, the theme colours
// and the bar background painting (see Backgrounds.h and Skin.h).
#include "common/appearance/Backgrounds.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/appearance/ColorScheme.h"
#include "common/image/ImageLoader.h"
#include "common/settings/ProgramFolder.h"
#include "common/appearance/Skin.h"
#include "common/appearance/ZoneGradient.h"
#include "platform/DeviceState.h"
#include "platform/Handles.h"
#include "platform/ImagingFactory.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"

namespace common {

namespace {

// The system colour table holds at most this many bytes.
constexpr DWORD kColorTableBytes = 800;
// 800 / 4 = 200 entries, so the fixed indexes read in ReadThemeColors (the highest is 47) stay
// inside the table.
constexpr size_t kColorTableEntries = kColorTableBytes / sizeof(DWORD);

// Picks the mask file and the thickness of lines and bands; an icon width of exactly 32 still
// counts as small.
bool LargeIcons() { return GetSystemMetrics(SM_CXICON) > 32; }

// Asked anew on each call, so a rotated screen gives its new size the next time something is
// built.
int ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

// Hands back the name as the folder lists it, without the path; callers must put the folder in
// front again.
bool FileExists(const std::wstring& path, std::wstring& foundName) {
  WIN32_FIND_DATAW data;
  platform::UniqueFind find(FindFirstFileW(path.c_str(), &data));
  if (!find) return false;
  foundName = data.cFileName;
  return true;
}

// The Today skin's own colours (3: title flat centre, 4: command bar).
void ReadTodaySkinColors(std::array<int, 6>& colors) {
  // -1 means "not set by the skin". Both entries are cleared first so that colours of a previous
  // skin do not survive an early return; PaintBackgroundDirect tests the first one for -1.
  colors[kThemeTitleFlatCenter] = -1;
  colors[kThemeCommandBar] = -1;
  auto skin = platform::RegReadString(HKEY_CURRENT_USER, platform::state::kToday, platform::state::kTodaySkin, MAX_PATH);
  if (!skin) return;
  // The skin's subkey is named by the file name alone: "\Windows\a.tsk" gives "a.tsk", and a value
  // without a backslash is used whole.
  size_t slash = skin->rfind(L'\\');
  std::wstring name = slash == std::wstring::npos ? *skin : skin->substr(slash + 1);
  std::wstring key = std::wstring(platform::state::kToday) + L"\\" + name;
  if (auto flat = platform::RegReadDword(HKEY_CURRENT_USER, key.c_str(), L"Color_TitleFlatCenter"))
    colors[kThemeTitleFlatCenter] = static_cast<int>(*flat);
  if (auto bar = platform::RegReadDword(HKEY_CURRENT_USER, key.c_str(), L"Color_CommandBar"))
    colors[kThemeCommandBar] = static_cast<int>(*bar);
}

// Bits per pixel of what dc draws into: the selected bitmap of a memory DC,
// the device's depth otherwise.
WORD TargetBitsPixel(HDC dc) {
  if (GetObjectType(dc) == OBJ_MEMDC) {
    BITMAP info{};
    if (GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof(info), &info) == sizeof(info)) return info.bmBitsPixel;
    // A depth of 0 falls below the 24-bit limit in BarBackgroundCopy, so an unknown bitmap is
    // painted directly.
    return 0;
  }
  return static_cast<WORD>(GetDeviceCaps(dc, BITSPIXEL));
}

// Lowers each of the three 8-bit channels separately and stops at 0, so none borrows from its
// neighbour: 0xFF2010 less 25 gives 0xE60700 (255 to 230, 32 to 7, 16 to 0).
int Darken(int color, int amount) {
  auto channel = [&](int shift) { return std::max(((color >> shift) & 0xFF) - amount, 0) << shift; };
  return channel(0) | channel(8) | channel(16);
}

}  // namespace

OSVERSIONINFOW SystemVersion() {
  OSVERSIONINFOW version{};
  // GetVersionExW rejects a structure whose size is not filled in. If the call fails, the version
  // stays 0.0, which ReadThemeColors treats as older than 5.
  version.dwOSVersionInfoSize = sizeof(version);
  GetVersionExW(&version);
  return version;
}

std::wstring WindowsFolder() { return platform::SpecialFolderPath(platform::kFolderWindows) + L"\\"; }

std::unique_ptr<Image> LoadPictureNow(const std::wstring& path) {
  std::unique_ptr<Image> image = GetImageLoader().Load(path);
  // A factory image has read its file already; the others read it now.
  const bool loaded = dynamic_cast<FactoryImage*>(image.get()) ? image->NativeImage() != nullptr : image->Load();
  return loaded ? std::move(image) : nullptr;
}

std::unique_ptr<Image> FindThemeImage(const std::wstring& folder, const std::wstring& name,
                                      const std::wstring& extension, const std::wstring& separator) {
  std::wstring found;
  // The plain name wins over the one with the screen size: with "_" on a 240 by 320 screen,
  // stwater.gif is tried before stwater_240_320.gif. If the plain file exists but cannot be
  // loaded, the result is null and the sized name is not tried.
  if (FileExists(folder + name + L"." + extension, found)) return LoadPictureNow(folder + found);
  const std::wstring sized = folder + name + L"_" + std::to_wstring(ScreenWidth()) + separator +
                             std::to_wstring(ScreenHeight()) + L"." + extension;
  if (FileExists(sized, found)) return LoadPictureNow(folder + found);
  return nullptr;
}

// The order within both lists is the order of preference. A tall picture is taken at once only if
// it reaches the screen height; a lower one is kept as the last resort, used when no picture of
// the short list loads. On a 320-pixel-high screen a 200-pixel tall picture therefore loses to any
// short one.
std::unique_ptr<Image> ChooseWatermark(const std::wstring& windowsFolder) {
  struct Candidate {
    const wchar_t* name;
    const wchar_t* extension;
  };
  static constexpr Candidate kTall[] = {{L"stwater", L"gif"},         {L"stwater", L"png"}, {L"Default_stwater", L"png"},
                                        {L"stwater", L"jpg"},         {L"Default_stwater", L"jpg"}};
  static constexpr Candidate kShort[] = {{L"tdywater", L"gif"}, {L"Default_stwater", L"gif"}, {L"Default_tdywater", L"gif"}};
  std::unique_ptr<Image> image;
  for (const Candidate& c : kTall)
    if ((image = FindThemeImage(windowsFolder, c.name, c.extension, L"_"))) break;
  if (image && image->GetSize().cy >= ScreenHeight()) return image;
  for (const Candidate& c : kShort)
    if (auto other = FindThemeImage(windowsFolder, c.name, c.extension, L"_")) return other;
  return image;
}

void ReadThemeColors(std::array<int, 6>& colors) {
  ReadTodaySkinColors(colors);
  platform::UniqueKey key;
  // Without this key only the two Today skin colours are fresh; the other entries keep what the
  // caller's array already held.
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, platform::state::kColor, 0, KEY_READ, key.put()) != ERROR_SUCCESS) return;
  DWORD hue = 0, size = sizeof(hue), type = 0;
  if (RegQueryValueExW(key.get(), L"BaseHue", nullptr, &type, reinterpret_cast<BYTE*>(&hue), &size) == ERROR_SUCCESS &&
      type == REG_DWORD)
    colors[kThemeBaseHue] = static_cast<int>(hue);
  // Entries beyond what the table holds read as 0.
  std::vector<DWORD> table(kColorTableEntries, 0);
  // size is both input and output: the first query has overwritten it, so it must be set to the
  // buffer's size again. A stored table larger than this makes the query fail, and the colours
  // below stay as they were.
  size = kColorTableBytes;
  if (RegQueryValueExW(key.get(), platform::state::kShColor, nullptr, &type, reinterpret_cast<BYTE*>(table.data()),
                       &size) != ERROR_SUCCESS)
    return;
  colors[kThemeBackgroundB] = static_cast<int>(table[12]);
  colors[kThemeBackgroundA] = static_cast<int>(table[5]);
  colors[kThemeBand] = 0xFFFFFF;
  auto readDword = [&](const wchar_t* name) -> std::optional<DWORD> {
    DWORD value = 0, bytes = sizeof(value), kind = 0;
    if (RegQueryValueExW(key.get(), name, nullptr, &kind, reinterpret_cast<BYTE*>(&value), &bytes) != ERROR_SUCCESS ||
        kind != REG_DWORD)
      return std::nullopt;
    return value;
  };
  const OSVERSIONINFOW version = SystemVersion();
  const bool fivePointTwo = version.dwMajorVersion >= 6 || (version.dwMajorVersion == 5 && version.dwMinorVersion >= 2);
  // The later assignment wins: from 5.2 on, table entry 47 replaces entry 5, and a DWORD value
  // named "34" replaces both. Below 5 only the value "8" can override, and 5.0 and 5.1 keep entry
  // 5.
  if (fivePointTwo) {
    colors[kThemeBand] = static_cast<int>(table[7]);
    colors[kThemeBackgroundA] = static_cast<int>(table[47]);
    if (auto value = readDword(L"34")) colors[kThemeBackgroundA] = static_cast<int>(*value);
  } else if (version.dwMajorVersion < 5) {
    if (auto value = readDword(L"8")) colors[kThemeBackgroundA] = static_cast<int>(*value);
  }
  // Must come after the overrides above, since it darkens the final background colours. The
  // command bar entry is -1 when the skin does not set it, so only an explicit 0 passes the test.
  // Version 5.1 darkens by 25, 5.2 by 60.
  if (version.dwMajorVersion >= 5 && colors[kThemeCommandBar] == 0 && colors[kThemeBaseHue] <= 255) {
    const int amount = version.dwMinorVersion >= 2 ? 60 : 25;
    colors[kThemeBackgroundA] = Darken(colors[kThemeBackgroundA], amount);
    colors[kThemeBackgroundB] = Darken(colors[kThemeBackgroundB], amount);
  }
}

// ---- the Skin's background operations ----

void Skin::ResetBackgrounds() {
  barBackground_.reset();
  background_.reset();
  backgroundBrush_.reset();
  taskbarThemeBrush_.reset();
  taskbarThemeBitmap_.reset();
  ReadThemeColors(themeColors_);
  mask_.reset();
  // Without an imaging factory mask_ stays null, and PaintBackgroundDirect leaves out the
  // highlight.
  if (platform::ImagingFactory* factory = GetImageLoader().Factory())
    mask_ = factory->CreateImageFromFile(ProgramFolder() + (LargeIcons() ? L"maskwm6vga.png" : L"maskwm6.png"));
}

// Can be called repeatedly. With custom colours background_ stays null, so the two brushes need
// their own tests to avoid being made again; when no picture was found, the next call searches
// again.
void Skin::BuildBackgrounds() {
  if (background_) return;
  platform::WindowDc screen(nullptr);
  if (!customColors_) {
    BuildScreenBackground(screen.get());
  } else if (!backgroundBrush_) {
    backgroundBrush_.reset(CreateSolidBrush(SchemeOrBlank().menuBackground));
  }
  if (!taskbarThemeBrush_) BuildTaskbarThemeBrush(screen.get());
}

void Skin::BuildScreenBackground(HDC screen) {
  std::unique_ptr<Image> image;
  // The user's wallpaper comes first; if it is not set or does not load, a watermark from the
  // Windows folder takes its place.
  if (auto wall = platform::RegReadString(HKEY_CURRENT_USER, platform::state::kToday, platform::state::kTodayWall,
                                          MAX_PATH);
      wall && !wall->empty())
    image = LoadPictureNow(*wall);
  if (!image) image = ChooseWatermark(WindowsFolder());
  if (!image) return;
  const int width = ScreenWidth(), height = ScreenHeight();
  const SIZE size = image->GetSize();
  // The size is a divisor below, so zero must not get through.
  if (size.cx <= 0 || size.cy <= 0) return;
  platform::UniqueBitmap bitmap(CreateCompatibleBitmap(screen, width, height));
  platform::UniqueMemoryDc memory(CreateCompatibleDC(screen));
  if (!bitmap || !memory) return;
  {
    // The inner scope deselects the bitmap before it is stored, because GDI allows a bitmap in
    // only one DC at a time and FillFromBackground selects it into another.
    platform::SelectScope select(memory.get(), bitmap.get());
    // A picture that covers the screen is drawn once; otherwise it is tiled. The + 1 covers the
    // remainder: 100 by 50 on 240 by 320 gives 3 columns and 7 rows, and what sticks out is
    // clipped.
    const int across = (size.cx >= width && size.cy >= height) ? 1 : width / size.cx + 1;
    const int down = (size.cx >= width && size.cy >= height) ? 1 : height / size.cy + 1;
    for (int row = 0; row < down; ++row)
      for (int column = 0; column < across; ++column) image->Draw(memory.get(), column * size.cx, row * size.cy);
  }
  background_ = std::move(bitmap);
  // This is the picture's own size, not that of the bitmap, which is as large as the screen.
  backgroundSize_ = size;
}

void Skin::BuildTaskbarThemeBrush(HDC screen) {
  auto name = platform::RegReadString(HKEY_CURRENT_USER, kTodayTaskBarKey, kTaskBarThemeImage, MAX_PATH);
  if (!name || name->empty()) return;
  std::unique_ptr<Image> image = LoadPictureNow(*name);
  if (!image) return;
  const SIZE size = image->GetSize();
  platform::UniqueBitmap bitmap(CreateCompatibleBitmap(screen, size.cx, size.cy));
  platform::UniqueMemoryDc memory(CreateCompatibleDC(screen));
  if (!bitmap || !memory) return;
  {
    // The bitmap must be out of the memory DC before the pattern brush is made from it, hence the
    // scope.
    platform::SelectScope select(memory.get(), bitmap.get());
    image->Draw(memory.get(), 0, 0);
  }
  platform::UniqueBrush brush(CreatePatternBrush(bitmap.get()));
  if (!brush) return;
  // Members are set only once both objects exist, so a failure above leaves the brush empty and
  // the next BuildBackgrounds tries again.
  taskbarThemeBitmap_ = std::move(bitmap);
  taskbarThemeBrush_ = std::move(brush);
  barBackground_.reset();  // the bar is filled with the brush from now on
}

// Returns a ready-painted bar of this size and depth, repainting it only when one of them changes.
// Null tells PaintBackground to draw directly. The Skin keeps ownership, and the copy is lost at
// the next reset or change of size.
const BitmapCanvas* Skin::BarBackgroundCopy(HDC dc, LONG width, LONG height) {
  // Only where the painting does not depend on where it lands: the old
  // generation's gradient starts at the DC's x = 0, and below 24 bits per
  // pixel gradients are dithered by device position.
  const WORD bitsPixel = TargetBitsPixel(dc);
  if (systemGeneration_ == 5 || bitsPixel < 24 || width <= 0 || height <= 0) return nullptr;
  if (barBackground_ && barBackground_->Width() == width && barBackground_->Height() == height &&
      barBackgroundBitsPixel_ == bitsPixel)
    return barBackground_.get();
  barBackground_ = BitmapCanvas::CompatibleWith(dc, width, height);
  if (!barBackground_) return nullptr;
  barBackgroundBitsPixel_ = bitsPixel;
  // Calls the direct painter, since PaintBackground would come back here. The copy is painted at
  // origin 0,0, which is why the result must not depend on position.
  PaintBackgroundDirect(barBackground_->dc(), RECT{0, 0, width, height});
  return barBackground_.get();
}

void Skin::PaintBackground(HDC dc, const RECT& rect) {
  const LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
  // A failed copy is no error: the blit's result is part of the condition, so painting falls
  // through to the direct way.
  if (const BitmapCanvas* copy = BarBackgroundCopy(dc, width, height);
      copy && BitBlt(dc, rect.left, rect.top, width, height, copy->dc(), 0, 0, SRCCOPY))
    return;
  PaintBackgroundDirect(dc, rect);
}

void Skin::PaintBackgroundDirect(HDC dc, const RECT& rect) {
  // A flat title colour is used for both ends of each gradient, which makes the fill a single
  // colour, and it also turns off the highlight mask below.
  const bool flat = themeColors_[kThemeTitleFlatCenter] != -1;
  const COLORREF a = static_cast<COLORREF>(flat ? themeColors_[kThemeTitleFlatCenter] : themeColors_[kThemeBackgroundA]);
  const COLORREF b = static_cast<COLORREF>(flat ? themeColors_[kThemeTitleFlatCenter] : themeColors_[kThemeBackgroundB]);
  const COLORREF band = static_cast<COLORREF>(themeColors_[kThemeBand]);
  const LONG mid = rect.left + (rect.right - rect.left) / 2;
  if (systemGeneration_ == 5) {
    // The two halves meet 13 pixels right of the middle: for a bar from 0 to 240 that is x = 133.
    // The thin bands are drawn last because they lie over the bottom rows of the main gradients.
    // This branch returns before the theme brush is considered.
    const LONG split = mid + 13;
    const LONG bandHeight = LargeIcons() ? 4 : 2;
    FillHorizontalGradient(dc, RECT{0, rect.top, split, rect.bottom}, a, b);
    FillHorizontalGradient(dc, RECT{split, rect.top, rect.right, rect.bottom}, b, a);
    FillHorizontalGradient(dc, RECT{rect.left, rect.bottom - bandHeight, split, rect.bottom}, a, band);
    FillHorizontalGradient(dc, RECT{split, rect.bottom - bandHeight, rect.right, rect.bottom}, band, a);
    return;
  }
  if (taskbarThemeBrush_) {
    POINT old{};
    // A pattern is aligned to the brush origin, not to the rectangle, so the origin is moved to
    // the corner to start the picture there, then put back for the DC's other users.
    SetBrushOrgEx(dc, rect.left, rect.top, &old);
    FillRect(dc, &rect, taskbarThemeBrush_.get());
    SetBrushOrgEx(dc, old.x, old.y, nullptr);
    return;
  }
  // Colour a is at both outer edges and b in the middle.
  FillHorizontalGradient(dc, RECT{rect.left, rect.top, mid, rect.bottom}, a, b);
  FillHorizontalGradient(dc, RECT{mid, rect.top, rect.right, rect.bottom}, b, a);
  if (mask_ && !flat) {
    const LONG inset = LargeIcons() ? 4 : 2;
    // The highlight covers the upper half less the inset: a bar 26 high with small icons gets 13 -
    // 2 = 11 rows.
    mask_->Draw(dc, RECT{rect.left, rect.top, rect.right, rect.top + (rect.bottom - rect.top) / 2 - inset});
  }
  platform::SelectScope pen(dc, GetStockObject(BLACK_PEN));
  // The bottom edge of a RECT is exclusive, so bottom - 1 is its last row; LineTo likewise leaves
  // out its end point, so the line stays inside rect.
  MoveToEx(dc, rect.left, rect.bottom - 1, nullptr);
  LineTo(dc, rect.right, rect.bottom - 1);
  if (LargeIcons()) {
    MoveToEx(dc, rect.left, rect.bottom - 2, nullptr);
    LineTo(dc, rect.right, rect.bottom - 2);
  }
}

void Skin::FillFromBackground(HDC dc, const RECT& rect, HWND window) {
  // The background bitmap is laid out in screen coordinates, so the corner, given in the window's
  // client coordinates, is converted to find its source pixel. With the client area at (10, 40), a
  // rect starting at (5, 0) is copied from (15, 40), and adjoining windows show one continuous
  // picture.
  POINT corner{rect.left, rect.top};
  ClientToScreen(window, &corner);
  // Reached with custom colours, when no picture was found, or before BuildBackgrounds has run.
  if (!background_) {
    FillRect(dc, &rect, MenuBackgroundBrush());
    return;
  }
  platform::UniqueMemoryDc memory(CreateCompatibleDC(dc));
  if (!memory) return;
  platform::SelectScope select(memory.get(), background_.get());
  BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, memory.get(), corner.x, corner.y,
         SRCCOPY);
}

}  // namespace common
