// orlocfg: the "Font" dialog.
#include "config/menu/FontDialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/OptionBits.h"
#include "common/TextIds.h"
#include "common/dialogs/DialogFrame.h"
#include "common/dialogs/DialogIds.h"
#include "config/forms/FormLayout.h"
#include "config/forms/NumberField.h"
#include "config/frame/ConfigDialog.h"
#include "config/menu/MenuIds.h"
#include "platform/Handles.h"

namespace config {

namespace {

constexpr int kSmallestSize = 1;
constexpr int kLargestSize = 64;
constexpr BYTE kClearTypeQuality = 5;

// The font options and the check box of each.
struct FontBit {
  int id;
  uint32_t bit;
};
constexpr FontBit kFontBits[] = {{IDC_FONT_BOLD, kOptionBoldMenuFont},
                                 {IDC_FONT_ITALIC, kOptionItalicMenuFont},
                                 {IDC_FONT_CLEARTYPE, kOptionClearTypeMenuFont}};

int CALLBACK AddFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM faces) {
  auto& list = *reinterpret_cast<std::vector<std::wstring>*>(faces);
  // One entry per face, whatever the enumeration repeats.
  if (std::find(list.begin(), list.end(), font->lfFaceName) == list.end()) list.emplace_back(font->lfFaceName);
  return 1;
}

// The faces of the screen's fonts, in the order the system gives them.
std::vector<std::wstring> ScreenFaces() {
  std::vector<std::wstring> faces;
  platform::WindowDc screen(nullptr);
  if (screen.get()) EnumFontsW(screen.get(), nullptr, AddFace, reinterpret_cast<LPARAM>(&faces));
  return faces;
}

int ScreenDpiY() {
  platform::WindowDc screen(nullptr);
  return screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
}

// The face the screen's font of that name and size really has: the name
// itself when such a face is installed, else the face the system puts in
// its place (as it does for the bar's menu font). Empty when none is made.
std::wstring FaceUsedFor(const std::wstring& name, int points) {
  LOGFONTW asked{};
  wcsncpy(asked.lfFaceName, name.c_str(), LF_FACESIZE - 1);
  asked.lfHeight = PreviewFontHeight(ScreenDpiY(), points);
  platform::UniqueFont font(CreateFontIndirectW(&asked));
  platform::WindowDc screen(nullptr);
  if (!font || !screen.get()) return L"";
  const HGDIOBJ old = SelectObject(screen.get(), font.get());
  wchar_t face[LF_FACESIZE] = {};
  const int length = GetTextFaceW(screen.get(), LF_FACESIZE, face);
  SelectObject(screen.get(), old);
  return length > 0 ? std::wstring(face) : std::wstring();
}

// An empty face means the system font: its face and size become the
// settings' own.
void FillInSystemFont(common::BarOptions& bar) {
  if (!bar.MenuFont.empty()) return;
  LOGFONTW system{};
  if (!GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(system), &system)) return;
  bar.MenuFont = system.lfFaceName;
  // A negative height is a character height, a positive one a cell height;
  // either way its size is the magnitude.
  bar.MenuFontSize = system.lfHeight < 0 ? -system.lfHeight : system.lfHeight;
}

class FontDialog : public ConfigDialog {
 public:
  FontDialog(ConfigApp& app, common::Settings& settings)
      : ConfigDialog(app, IDD_FONT, IDM_OK_CANCEL), bar_(*settings.barOptions) {}

 protected:
  void OnSize(int, int) override { LayOut(); }

  BOOL OnInitDialog() override {
    SetTitle(common::kTextFont);
    ConfigDialog::OnInitDialog();
    FillInSystemFont(bar_);
    FillFaces();
    SetNumberRange(window(), IDC_FONT_SIZE_SPIN, kSmallestSize, kLargestSize);
    SetUnsignedNumber(window(), IDC_FONT_SIZE, static_cast<unsigned>(bar_.MenuFontSize));
    for (const FontBit& option : kFontBits) Check(window(), option.id, (bar_.Options & option.bit) != 0);
    SetLabel(IDC_FONT_PREVIEW, common::kTextFontPreview);
    UpdatePreview();
    SetLabel(IDC_FONT_FACE_LABEL, common::kTextFont);
    SetLabel(IDC_FONT_SIZE_LABEL, common::kTextSize);
    SetLabel(IDC_FONT_BOLD, common::kTextBold);
    SetLabel(IDC_FONT_ITALIC, common::kTextItalic);
    LayOut();
    return TRUE;
  }

  INT_PTR OnNotify(const NMHDR& header) override {
    if (header.idFrom == IDC_FONT_SIZE_SPIN) UpdatePreview();
    return FALSE;
  }

  bool OnCommand(WORD id, WORD code, HWND control) override {
    switch (id) {
      case IDC_FONT_SIZE:
        if (code == EN_CHANGE) UpdatePreview();
        return true;
      case IDC_FONT_BOLD:
      case IDC_FONT_ITALIC:
      case IDC_FONT_CLEARTYPE:
        if (code == BN_CLICKED) UpdatePreview();
        return true;
      case IDC_FONT_FACE:
        if (code == CBN_SELCHANGE) {
          faceChosen_ = true;
          UpdatePreview();
        }
        return true;
      default:
        return ConfigDialog::OnCommand(id, code, control);
    }
  }

  bool OnOk() override {
    for (const FontBit& option : kFontBits) bar_.Options = WithBits(bar_.Options, option.bit, Checked(window(), option.id));
    bar_.MenuFontSize = SignedNumber(window(), IDC_FONT_SIZE);
    // The face shown for a name that is not installed is only its stand-in:
    // the stored name changes when the user picks a face.
    if (faceChosen_ && SelectedIndex() >= 0) bar_.MenuFont = SelectedFace();
    return true;
  }

 private:
  void FillFaces() {
    faces_ = ScreenFaces();
    HWND combo = Item(IDC_FONT_FACE);
    for (const std::wstring& face : faces_) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
    // The face is looked for as it is written, case and all; a name that is
    // not installed shows the face the bar's font gets in its place.
    auto found = std::find(faces_.begin(), faces_.end(), bar_.MenuFont);
    if (found == faces_.end())
      found = std::find(faces_.begin(), faces_.end(), FaceUsedFor(bar_.MenuFont, bar_.MenuFontSize));
    const WPARAM selected = found == faces_.end() ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(found - faces_.begin());
    SendMessageW(combo, CB_SETCURSEL, selected, 0);
  }

  int SelectedIndex() const { return static_cast<int>(SendMessageW(Item(IDC_FONT_FACE), CB_GETCURSEL, 0, 0)); }

  std::wstring SelectedFace() const {
    const int index = SelectedIndex();
    if (index < 0) return L"";
    HWND combo = Item(IDC_FONT_FACE);
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0) return L"";
    std::wstring face(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(face.data()));
    face.resize(wcslen(face.c_str()));
    return face;
  }

  // A font of the dialog's present choice on the preview field; the one it
  // replaces goes once the field has the new one.
  void UpdatePreview() {
    LOGFONTW font{};
    const std::wstring face = SelectedFace();
    wcsncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    font.lfHeight = PreviewFontHeight(ScreenDpiY(), SignedNumber(window(), IDC_FONT_SIZE));
    font.lfWeight = Checked(window(), IDC_FONT_BOLD) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = Checked(window(), IDC_FONT_ITALIC) ? 1 : 0;
    font.lfQuality = Checked(window(), IDC_FONT_CLEARTYPE) ? kClearTypeQuality : DEFAULT_QUALITY;
    platform::UniqueFont made(CreateFontIndirectW(&font));
    if (!made) return;
    SendMessageW(Item(IDC_FONT_PREVIEW), WM_SETFONT, reinterpret_cast<WPARAM>(made.get()), TRUE);
    preview_ = std::move(made);
  }

  // The choices above; the preview takes what is left below them.
  void LayOut() const {
    std::vector<FormBlock> blocks(2);
    blocks[0].lines = {{{IDC_FONT_FACE_LABEL, FormFit::kLabel}, {IDC_FONT_FACE, FormFit::kRest}},
                       {{IDC_FONT_SIZE_LABEL, FormFit::kLabel}, {IDC_FONT_SIZE, FormFit::kNumber, IDC_FONT_SIZE_SPIN}},
                       {{IDC_FONT_BOLD, FormFit::kText}, {IDC_FONT_ITALIC, FormFit::kText}, {IDC_FONT_CLEARTYPE, FormFit::kText}}};
    blocks[1] = {.lines = {{{.id = IDC_FONT_PREVIEW, .fit = FormFit::kRest, .lines = 2}}}, .fillsRest = true};
    LayOutForm(window(), common::dialogs::ContentArea(window()), blocks);
  }

  common::BarOptions& bar_;
  std::vector<std::wstring> faces_;
  // The user picked a face from the list.
  bool faceChosen_ = false;
  // Held until the dialog object goes, after its window: the field never
  // draws with a deleted font.
  platform::UniqueFont preview_;
};

}  // namespace

int PreviewFontHeight(int dpi, int points) {
  return static_cast<int>(static_cast<double>(dpi) * static_cast<double>(points) * (1.0 / 72.0) + 0.5);
}

bool EditMenuFont(ConfigApp& app, HWND owner, common::Settings& settings) {
  FontDialog dialog(app, settings);
  return dialog.Run(owner);
}

}  // namespace config
