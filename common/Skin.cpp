// Appearance: the Skin (first cut: the declarations link; the images,
// scheme and backgrounds follow).
#include "common/Skin.h"

#include "common/CellPainter.h"
#include "common/ColorScheme.h"
#include "common/IniFile.h"
#include "common/ZoneGradient.h"

namespace common {

Skin::Skin() = default;
Skin::~Skin() = default;

// The raw pointers returned here may be null, so callers must test them before drawing; the
// getters that return a unique_ptr hand over ownership instead.
Image* Skin::BacklightOnImage() { return nullptr; }
Image* Skin::BacklightOffImage() { return nullptr; }
Image* Skin::SpeakerImage() { return nullptr; }
Image* Skin::SpeakerOffImage() { return nullptr; }
Image* Skin::PhoneImage() { return nullptr; }
Image* Skin::PhoneOffImage() { return nullptr; }
std::unique_ptr<Image> Skin::NoPhotoImage() { return nullptr; }
std::unique_ptr<Image> Skin::LockImage() { return nullptr; }
std::unique_ptr<Image> Skin::VolumeImage() { return nullptr; }
void Skin::LoadTheme(const std::wstring&) {}
std::wstring Skin::SchemeName() const { return {}; }
ZoneGradient* Skin::BatteryRedGradient() { return nullptr; }
// Stock objects belong to the system, so no one has to delete the brushes and pens handed out
// here.
HBRUSH Skin::MenuBackgroundBrush() { return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)); }
HBRUSH Skin::MenuSelectedBackgroundBrush() { return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)); }
COLORREF Skin::MenuTextColor() { return 0; }
COLORREF Skin::MenuSelectedTextColor() { return 0; }
HPEN Skin::MenuTextPen() { return static_cast<HPEN>(GetStockObject(BLACK_PEN)); }
HPEN Skin::SelectedTextPen() { return static_cast<HPEN>(GetStockObject(BLACK_PEN)); }
COLORREF Skin::TaskBackgroundColor() { return 0; }
HBRUSH Skin::TaskBackgroundBrush() { return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)); }
HPEN Skin::ToolbarArrowPen() { return static_cast<HPEN>(GetStockObject(WHITE_PEN)); }
HPEN Skin::SeparatorPen() { return static_cast<HPEN>(GetStockObject(BLACK_PEN)); }
void Skin::SaveTheme(IniNode&) const {}
// Lends the scheme without giving it away; null while scheme_ is empty.
ColorScheme* Skin::Scheme() { return scheme_.get(); }
Image* Skin::PlusImage() { return nullptr; }
std::unique_ptr<Image> Skin::LoadSkinImage(const std::wstring&, int) { return nullptr; }
CellPainter* Skin::GestureImages() { return nullptr; }
void Skin::ResetBackgrounds() {}
void Skin::BuildBackgrounds() {}
void Skin::PaintBackground(HDC, const RECT&) {}
void Skin::FillFromBackground(HDC dc, const RECT& rect, HWND) {
  FillRect(dc, &rect, MenuBackgroundBrush());
}

namespace {
// The one owner of the shared Skin. A function-local static is built on first use, so it does not
// depend on the initialization order of other globals.
std::unique_ptr<Skin>& SkinHolder() {
  static std::unique_ptr<Skin> skin;
  return skin;
}
}  // namespace

// Creates the Skin on the first call, and again on the first call after DestroySkin, so the
// reference is valid only until DestroySkin runs.
Skin& GetSkin() {
  auto& skin = SkinHolder();
  if (!skin) skin = std::make_unique<Skin>();
  return *skin;
}
// Unlike GetSkin, creates nothing: null means that no Skin exists now.
Skin* FindSkin() { return SkinHolder().get(); }
void DestroySkin() { SkinHolder().reset(); }

}  // namespace common
