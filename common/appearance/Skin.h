// Appearance (shared by orlo and orlocfg): the Skin, the one appearance
// object of a program. It finds and caches the fixed images of the user
// interface under skins\default\small\ or skins\default\medium\ of the
// program folder (by the icon size of the screen), holds the colour scheme
// with the brushes and pens made from it, and builds the backgrounds cut
// from the Today theme: a screen-sized bitmap behind the popups, the
// taskbar theme pattern brush and the highlight mask of the bar.
//
// The virtual operations keep the order of the skin's operation table.
// Brushes and pens it hands out stay owned by the Skin or its scheme;
// callers never delete them.
#pragma once
#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "common/image/BitmapCanvas.h"
#include "common/image/Image.h"
#include "platform/Handles.h"

namespace platform {
class ImagingImage;
}

namespace common {

class CellPainter;
class ColorScheme;
class IniNode;
class ZoneGradient;

// The theme colours the Skin reads from the registry, by index.
inline constexpr int kThemeColorCount = 6;
inline constexpr int kThemeBackgroundB = 0;     // system colour 12
inline constexpr int kThemeBackgroundA = 1;     // system colour 5 (47 / "34", "8")
inline constexpr int kThemeBand = 2;            // white, or system colour 7
inline constexpr int kThemeTitleFlatCenter = 3; // the Today skin's, or -1
inline constexpr int kThemeCommandBar = 4;      // the Today skin's, or -1
inline constexpr int kThemeBaseHue = 5;

class Skin {
 public:
  // No images or GDI objects yet; the system generation from the system
  // version (6 from version 5.2 on, else the major version).
  Skin();
  Skin(const Skin&) = delete;
  Skin& operator=(const Skin&) = delete;
  virtual ~Skin();

  // 0-5: images cached on first request and owned by the Skin.
  virtual Image* BacklightOnImage();   // "backlight_on.png"
  virtual Image* BacklightOffImage();  // "backlight_off.png"
  virtual Image* SpeakerImage();       // "speaker.png"
  virtual Image* SpeakerOffImage();    // "speaker_off.png"
  virtual Image* PhoneImage();         // "phone.png"
  virtual Image* PhoneOffImage();      // "phone_off.png"
  // 6-8: a new image on every call; the caller owns it.
  virtual std::unique_ptr<Image> NoPhotoImage();  // "nophoto.png"
  virtual std::unique_ptr<Image> LockImage();     // "lock.png"
  virtual std::unique_ptr<Image> VolumeImage();   // "volume.png"
  // 9: loads the colour scheme settings\<fileName> of the program folder
  // and replaces the current one. Throws LoadError when the file cannot be
  // opened (the current scheme then stays).
  virtual void LoadTheme(const std::wstring& fileName);
  virtual int ReservedSlot10() { return 1; }
  // 11: the scheme's display name; empty without a scheme.
  virtual std::wstring SchemeName() const;
  virtual int ReservedSlot12() { return 0; }
  // 13: the scheme's first (red) battery gradient; null without one.
  virtual ZoneGradient* BatteryRedGradient();
  // 14-23: colours, brushes and pens of the scheme. Without a scheme the
  // colours are black, the toolbar arrow white.
  virtual HBRUSH MenuBackgroundBrush();          // 14, kept by the Skin
  virtual HBRUSH MenuSelectedBackgroundBrush();  // 15, kept by the scheme
  virtual COLORREF MenuTextColor();              // 16
  virtual COLORREF MenuSelectedTextColor();      // 17
  virtual HPEN MenuTextPen();                    // 18, 2 px wide when SM_CXICON > 32
  virtual HPEN SelectedTextPen();                // 19, same width rule
  virtual COLORREF TaskBackgroundColor();        // 20
  virtual HBRUSH TaskBackgroundBrush();          // 21
  virtual HPEN ToolbarArrowPen();                // 22, 1 px
  virtual HPEN SeparatorPen();                   // 23, 1 px
  // 24: appends the scheme's sections to root (the caller saves the tree).
  // Without a scheme nothing is appended.
  virtual void SaveTheme(IniNode& root) const;
  // 25: the colour scheme; null without one.
  virtual ColorScheme* Scheme();
  // 26: cached "plus.png".
  virtual Image* PlusImage();
  // 27: a new image of skins\default\small\<name> when SM_CXICON is at most
  // 32, else skins\default\medium\<name>; the flag is not used. A missing
  // file gives an image that draws nothing.
  virtual std::unique_ptr<Image> LoadSkinImage(const std::wstring& name, int flag = 0);

  // The cell frames, empty-cell sign and page arrows of the gesture grid
  // and the tab strip; built on first request, owned by the Skin.
  CellPainter* GestureImages();

  // Discards the backgrounds, reads the theme colours again and reloads the
  // bar highlight mask.
  void ResetBackgrounds();
  // Builds whatever background is missing; nothing when the screen-sized
  // background exists already.
  void BuildBackgrounds();
  // Paints the bar background into rect (the full bar's rectangle in the
  // DC's coordinates, so slices of neighbouring windows join). The picture
  // is made once per size and DC format and copied from then on, until the
  // backgrounds are reset (theme colours, screen size, reload).
  void PaintBackground(HDC dc, const RECT& rect);
  // The bar background painted straight into dc, without the kept copy:
  // what the copy is made of.
  void PaintBackgroundDirect(HDC dc, const RECT& rect);
  // Whether a painted bar background is kept for copying.
  bool HasBarBackgroundCopy() const { return static_cast<bool>(barBackground_); }
  // Fills rect of a window's DC with the part of the screen-sized
  // background that lies under it, or with the menu background brush when
  // there is no background bitmap.
  void FillFromBackground(HDC dc, const RECT& rect, HWND window);

  // The CustomColorsInMenu setting: the scheme's menu background replaces
  // the theme's images.
  void SetCustomColors(bool on) { customColors_ = on; }
  bool CustomColors() const { return customColors_; }
  int SystemGeneration() const { return systemGeneration_; }
  // One of the six theme colours (kTheme...), -1 or 0 until read.
  int ThemeColor(int index) const { return themeColors_[index]; }
  // The screen-sized background, null when there is none.
  HBITMAP BackgroundBitmap() const { return background_.get(); }
  // The size of the image the background was made from.
  SIZE BackgroundImageSize() const { return backgroundSize_; }
  bool HasTaskbarThemeBrush() const { return static_cast<bool>(taskbarThemeBrush_); }
  bool HasMask() const { return static_cast<bool>(mask_); }

 private:
  Image* Cached(std::unique_ptr<Image>& slot, const wchar_t* name);
  ColorScheme& SchemeOrBlank();
  void BuildScreenBackground(HDC screen);
  void BuildTaskbarThemeBrush(HDC screen);
  // The kept copy of the bar background for a rect of this size in dc's
  // format, painted first when missing; null when it cannot be kept.
  const BitmapCanvas* BarBackgroundCopy(HDC dc, LONG width, LONG height);

  std::unique_ptr<ColorScheme> scheme_;
  std::array<std::unique_ptr<Image>, 6> cachedImages_;
  bool customColors_ = false;
  int systemGeneration_ = 0;
  std::array<int, kThemeColorCount> themeColors_{-1, -1, -1, -1, 0, 0};
  std::shared_ptr<platform::ImagingImage> mask_;
  platform::UniqueBitmap background_;
  SIZE backgroundSize_{};
  platform::UniqueBrush backgroundBrush_;
  platform::UniqueBitmap taskbarThemeBitmap_;
  platform::UniqueBrush taskbarThemeBrush_;
  std::unique_ptr<BitmapCanvas> barBackground_;
  WORD barBackgroundBitsPixel_ = 0;
  std::unique_ptr<CellPainter> cellPainter_;
  std::unique_ptr<Image> plusImage_;
  std::unique_ptr<Image> gestureCellImage_;
  std::unique_ptr<Image> gestureCellSelectedImage_;
  std::unique_ptr<Image> prevPageImage_;
  std::unique_ptr<Image> nextPageImage_;
};

// The process's Skin, created on the first call.
Skin& GetSkin();
// The process's Skin, or null when none has been created.
Skin* FindSkin();
// Destroys the process's Skin (program end); the next GetSkin makes a new one.
void DestroySkin();

}  // namespace common
