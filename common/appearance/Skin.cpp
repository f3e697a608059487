// Appearance: the Skin's images, colour scheme and process accessors (the
// backgrounds are in Backgrounds.cpp).
#include "common/appearance/Skin.h"

#include "common/appearance/Backgrounds.h"
#include "common/appearance/CellPainter.h"
#include "common/appearance/ColorScheme.h"
#include "common/image/ImageLoader.h"
#include "common/settings/IniFile.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/SkinImageFiles.h"
#include "common/appearance/ZoneGradient.h"
#include "platform/ImagingFactory.h"

namespace common {

namespace {

// These values index cachedImages_, which has six slots; a further image needs a larger array too.
enum CachedImage { kBacklightOn, kBacklightOff, kSpeaker, kSpeakerOff, kPhone, kPhoneOff };

// What the accessors use while no scheme is loaded: black, the arrow white.
ColorScheme& BlankScheme() {
  // This scheme lives outside the Skin, so brushes and pens cached in it outlast DestroySkin and
  // serve the next Skin as well.
  static ColorScheme blank;
  return blank;
}

}  // namespace

Skin::Skin() {
  OSVERSIONINFOW version = SystemVersion();
  // Version 5.2 gives 6, 5.1 gives 5 and 4.21 gives 4.
  systemGeneration_ =
      (version.dwMajorVersion > 4 && version.dwMinorVersion > 1) ? 6 : static_cast<int>(version.dwMajorVersion);
}

// The order matters for objects that refer to others: the theme brush goes before its bitmap, and
// the cell painter before the frames and arrows it points to. The painter's destructor does not
// use its pointers, so the plus image can go earlier.
Skin::~Skin() {
  scheme_.reset();
  for (auto& image : cachedImages_) image.reset();
  plusImage_.reset();
  background_.reset();
  backgroundBrush_.reset();
  taskbarThemeBrush_.reset();
  taskbarThemeBitmap_.reset();
  mask_.reset();
  cellPainter_.reset();
  gestureCellImage_.reset();
  gestureCellSelectedImage_.reset();
  prevPageImage_.reset();
  nextPageImage_.reset();
}

ColorScheme& Skin::SchemeOrBlank() { return scheme_ ? *scheme_ : BlankScheme(); }

// The slot owns the image and callers get a plain pointer, valid until the Skin is destroyed. A
// missing file also fills the slot, with the image that draws nothing, so the file is not looked
// for again.
Image* Skin::Cached(std::unique_ptr<Image>& slot, const wchar_t* name) {
  if (!slot) slot = LoadSkinImage(name);
  return slot.get();
}

Image* Skin::BacklightOnImage() { return Cached(cachedImages_[kBacklightOn], L"backlight_on.png"); }
Image* Skin::BacklightOffImage() { return Cached(cachedImages_[kBacklightOff], L"backlight_off.png"); }
Image* Skin::SpeakerImage() { return Cached(cachedImages_[kSpeaker], L"speaker.png"); }
Image* Skin::SpeakerOffImage() { return Cached(cachedImages_[kSpeakerOff], L"speaker_off.png"); }
Image* Skin::PhoneImage() { return Cached(cachedImages_[kPhone], L"phone.png"); }
Image* Skin::PhoneOffImage() { return Cached(cachedImages_[kPhoneOff], L"phone_off.png"); }
Image* Skin::PlusImage() { return Cached(plusImage_, L"plus.png"); }

std::unique_ptr<Image> Skin::NoPhotoImage() { return LoadSkinImage(L"nophoto.png"); }
std::unique_ptr<Image> Skin::LockImage() { return LoadSkinImage(L"lock.png"); }
std::unique_ptr<Image> Skin::VolumeImage() { return LoadSkinImage(L"volume.png"); }

std::unique_ptr<Image> Skin::LoadSkinImage(const std::wstring& name, int /*flag*/) {
  // The icon size is asked on each load, but an image already cached stays the one from the folder
  // chosen at that time.
  const wchar_t* size = GetSystemMetrics(SM_CXICON) <= 32 ? L"small\\" : L"medium\\";
  return LoadSkinImageFile(ProgramFolder() + L"skins\\default\\" + size + name);
}

CellPainter* Skin::GestureImages() {
  // The painter doubles as the mark that the whole group is loaded. It takes plain pointers, so
  // the images must be stored in the members first and the painter made last. The plus sign comes
  // through PlusImage and is shared with its other users.
  if (!cellPainter_) {
    gestureCellImage_ = LoadSkinImage(L"gesture_cell.png");
    gestureCellSelectedImage_ = LoadSkinImage(L"gesture_cell_select.png");
    prevPageImage_ = LoadSkinImage(L"prev_gestures.png");
    nextPageImage_ = LoadSkinImage(L"next_gestures.png");
    cellPainter_ = std::make_unique<CellPainter>(gestureCellImage_.get(), gestureCellSelectedImage_.get(), PlusImage(),
                                                 prevPageImage_.get(), nextPageImage_.get());
  }
  return cellPainter_.get();
}

void Skin::LoadTheme(const std::wstring& fileName) {
  // Loading into a new object keeps the current scheme intact if Load throws. The replacement then
  // destroys the old scheme, and with it the gradients, brushes and pens that callers got from it.
  auto scheme = std::make_unique<ColorScheme>();
  scheme->Load(ProgramFolder() + L"settings" + L"\\" + fileName);
  scheme_ = std::move(scheme);
  // The menu background brush is made from the scheme; the next request
  // makes it in the new colour.
  backgroundBrush_.reset();
}

std::wstring Skin::SchemeName() const { return scheme_ ? scheme_->name : std::wstring(); }

void Skin::SaveTheme(IniNode& root) const {
  if (scheme_) scheme_->Save(root);
}

ColorScheme* Skin::Scheme() { return scheme_.get(); }

ZoneGradient* Skin::BatteryRedGradient() {
  // A scheme that has not been filled has no zones, so the index below needs this check. The
  // pointer returned is valid until the scheme is loaded again or replaced.
  if (!scheme_ || scheme_->battery.empty()) return nullptr;
  return scheme_->battery[kZoneRed].get();
}

HBRUSH Skin::MenuBackgroundBrush() {
  // Without a scheme this caches a black brush, which LoadTheme drops. ColorScheme::ResetObjects
  // does not reach this brush.
  if (!backgroundBrush_) backgroundBrush_.reset(CreateSolidBrush(SchemeOrBlank().menuBackground));
  return backgroundBrush_.get();
}

HBRUSH Skin::MenuSelectedBackgroundBrush() { return SchemeOrBlank().SelectedBackgroundBrush(); }
COLORREF Skin::MenuTextColor() { return SchemeOrBlank().menuText; }
COLORREF Skin::MenuSelectedTextColor() { return SchemeOrBlank().menuSelectText; }
HPEN Skin::MenuTextPen() { return SchemeOrBlank().MenuTextPen(); }
HPEN Skin::SelectedTextPen() { return SchemeOrBlank().SelectedTextPen(); }
COLORREF Skin::TaskBackgroundColor() { return SchemeOrBlank().taskBackground; }
HBRUSH Skin::TaskBackgroundBrush() { return SchemeOrBlank().TaskBackgroundBrush(); }
HPEN Skin::ToolbarArrowPen() { return SchemeOrBlank().ToolbarArrowPen(); }
HPEN Skin::SeparatorPen() { return SchemeOrBlank().SeparatorPen(); }

namespace {
// The one place that holds the Skin; the three functions below share it, so a destroyed Skin is
// seen as absent by all of them.
std::unique_ptr<Skin>& SkinHolder() {
  static std::unique_ptr<Skin> skin;
  return skin;
}
}  // namespace

Skin& GetSkin() {
  auto& skin = SkinHolder();
  if (!skin) skin = std::make_unique<Skin>();
  return *skin;
}

// Never creates a Skin, so code that only wants to update or query an existing one can ask without
// making it.
Skin* FindSkin() { return SkinHolder().get(); }

// References from GetSkin, and the images and handles the Skin owned, are invalid afterwards.
void DestroySkin() { SkinHolder().reset(); }

}  // namespace common
