/*
 * Turns the MB_ flags into a list of buttons and an icon and runs them as a modal dialog built
 * from a template in memory. A Box on the caller's stack travels through the dialog's creation
 * parameter to WM_INITDIALOG, where the controls are measured, made and centred before the dialog
 * is shown. A click or Escape comes back as WM_COMMAND and ends the dialog with a button's id. The
 * layout and the answers both rely on the button list having at least one entry.
 */
#include "MessageBox.h"

#include <algorithm>
#include <string>
#include <vector>

#include "DeviceScreen.h"
#include "Handles.h"

namespace platform {

namespace {

struct Button {
  int id;
  const wchar_t* label;
};

// What the box shows, and how it answers a close without a Cancel button.
struct Box {
  // Borrowed from the caller, which is enough because the modal call returns only after the box is
  // gone.
  const wchar_t* text;
  UINT type;
  std::vector<Button> buttons;
};

// MB_OK and any type not listed get the single OK button, so the list is never empty: LayOut
// divides by its size and indexes it without a check.
std::vector<Button> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, L"OK"}, {IDCANCEL, L"Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, L"Abort"}, {IDRETRY, L"Retry"}, {IDIGNORE, L"Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, L"Yes"}, {IDNO, L"No"}, {IDCANCEL, L"Cancel"}};
    case MB_YESNO: return {{IDYES, L"Yes"}, {IDNO, L"No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, L"Retry"}, {IDCANCEL, L"Cancel"}};
    case MB_CANCELTRYCONTINUE: return {{IDCANCEL, L"Cancel"}, {IDTRYAGAIN, L"Try Again"}, {IDCONTINUE, L"Continue"}};
  }
  return {{IDOK, L"OK"}};
}

// Null when the flags ask for no icon; LayOut then gives the text the whole width.
const wchar_t* IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
  }
  return nullptr;
}

// The flags hold the index in bits 8 to 11: MB_DEFBUTTON2 is 0x100 and gives 1. An index past the
// last button, such as 3 in a box with two, falls back to the first.
size_t DefaultButton(const Box& box) {
  const size_t index = (box.type & MB_DEFMASK) >> 8;
  return index < box.buttons.size() ? index : 0;
}

// The answer to Escape (or a close request): Cancel where the box has it, OK
// for a box with OK alone; a box that asks Yes or No waits for an answer.
int CloseAnswer(const Box& box) {
  // Cancel wins wherever it stands in the list. The 0 returned for a box without it is no button's
  // id, so BoxProc leaves the dialog open.
  for (const Button& b : box.buttons)
    if (b.id == IDCANCEL) return IDCANCEL;
  return box.buttons.size() == 1 ? box.buttons[0].id : 0;
}

// A template with the box's caption and font and no controls: the box makes
// them itself, measured for the screen. The caption has no close box: the
// device's boxes are answered by their buttons (or Escape), and the system
// menu's glyph font is not on every device.
std::vector<WORD> BoxTemplate(const wchar_t* caption, UINT type) {
  std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
  // This pointer goes stale once append or push_back makes the vector grow, so the header is
  // filled in before any word is added. The control count stays 0 from the vector's initial zeros.
  auto* dialog = reinterpret_cast<DLGTEMPLATE*>(words.data());
  dialog->style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
  if (type & (MB_TOPMOST | MB_SYSTEMMODAL)) dialog->dwExtendedStyle = WS_EX_TOPMOST;
  auto append = [&](const wchar_t* text) {
    for (; text && *text; ++text) words.push_back(static_cast<WORD>(*text));
    words.push_back(0);
  };
  // The words after the header must come in this order: menu, class, caption, then point size and
  // typeface, which DS_SETFONT calls for. A null caption leaves just its terminator, an empty
  // title.
  words.push_back(0);  // no menu
  words.push_back(0);  // the standard dialog class
  append(caption);
  words.push_back(8);  // point size
  append(L"Tahoma");
  return words;
}

// Gives the control the dialog's own font, the one LayOut measures with; in another font the text
// could wrap differently and outgrow its rectangle.
HWND MakeChild(HWND dialog, const wchar_t* className, const wchar_t* text, DWORD style, int id, const RECT& r) {
  HWND child = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleW(nullptr), nullptr);
  if (child) SendMessageW(child, WM_SETFONT, SendMessageW(dialog, WM_GETFONT, 0, 0), FALSE);
  return child;
}

// The size the text takes when wrapped at most maxWidth wide; a word longer
// than a line is broken, as a multi-line edit control breaks it.
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS;

SIZE MeasureText(HDC dc, const wchar_t* text, int maxWidth) {
  RECT r{0, 0, maxWidth, 0};
  // Empty text is measured as one space, so it still takes the height of a line.
  DrawTextW(dc, text && *text ? text : L" ", -1, &r, kTextFormat | DT_CALCRECT);
  return {std::min<LONG>(r.right, maxWidth), r.bottom};
}

int LabelWidth(HDC dc, const wchar_t* label) {
  SIZE size{};
  GetTextExtentPoint32W(dc, label, static_cast<int>(wcslen(label)), &size);
  return size.cx;
}

// Works from the outside in: the screen less margins and frame limits the client area, text and
// buttons are measured within that limit, and only then are the controls made and the dialog
// sized.
void LayOut(HWND dialog, const Box& box) {
  const int pad = ScaleForDpi(6), gap = ScaleForDpi(4), margin = ScaleForDpi(4);
  const int buttonHeight = ScaleForDpi(21), buttonMin = ScaleForDpi(50);
  const SIZE screen = ScreenSize();
  RECT frame{0, 0, 0, 0};
  // Adjusting an empty rectangle leaves just the frame, caption included, which is taken off the
  // screen here and added back for the outer size.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE)));
  const int frameW = frame.right - frame.left, frameH = frame.bottom - frame.top;
  const int clientMax = std::max(1, static_cast<int>(screen.cx) - 2 * margin - frameW);
  const int clientMaxH = std::max(1, static_cast<int>(screen.cy) - 2 * margin - frameH);

  const wchar_t* iconName = IconOf(box.type);
  HICON icon = iconName ? LoadIconW(nullptr, iconName) : nullptr;
  const int iconSide = icon ? GetSystemMetrics(SM_CXICON) : 0;
  const int textLeft = pad + (icon ? iconSide + pad : 0);

  WindowDc dc(dialog);
  SelectScope font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
  // The text wraps at what the icon and padding leave of the widest client area; the lower bound
  // of 1 keeps that width positive on a tiny screen.
  const SIZE text = MeasureText(dc.get(), box.text, std::max(1, clientMax - textLeft - pad));

  const int count = static_cast<int>(box.buttons.size());
  int buttonWidth = buttonMin;
  for (const Button& b : box.buttons) buttonWidth = std::max(buttonWidth, LabelWidth(dc.get(), b.label) + 2 * pad);
  // All buttons share the widest label's width, cut down when the row would not fit. With
  // clientMax 200, pad 6, gap 4 and three buttons the limit is (200 - 12 - 8) / 3 = 60, even if a
  // label wanted 70.
  buttonWidth = std::min(buttonWidth, (clientMax - 2 * pad - (count - 1) * gap) / count);
  const int buttonsWidth = count * buttonWidth + (count - 1) * gap;

  const int clientW = std::min(clientMax, std::max<int>({textLeft + text.cx + pad, buttonsWidth + 2 * pad,
                                                          ScaleForDpi(120)}));
  const int bodyH = std::max<int>(text.cy, iconSide);
  const int clientH = std::min(clientMaxH, pad + bodyH + pad + buttonHeight + pad);
  // Placed from the bottom edge, so when the height is capped the text loses room and the buttons
  // stay visible. With clientH 200, pad 6 and buttonHeight 21 the buttons start at 173 and the
  // text ends at 167.
  const int buttonsTop = clientH - pad - buttonHeight;

  if (icon) {
    HWND picture = MakeChild(dialog, L"STATIC", L"", SS_ICON, -1, {pad, pad, pad + iconSide, pad + iconSide});
    SendMessageW(picture, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
  }
  // These styles mirror kTextFormat (no prefix, edit-control wrapping), so the control breaks
  // lines where MeasureText did.
  MakeChild(dialog, L"STATIC", box.text, SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, kMessageBoxTextId,
            {textLeft, pad, clientW - pad, std::max(pad, buttonsTop - pad)});
  const size_t defaultIndex = DefaultButton(box);
  int x = (clientW - buttonsWidth) / 2;
  for (size_t i = 0; i < box.buttons.size(); ++i) {
    const DWORD style = WS_TABSTOP | (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    MakeChild(dialog, L"BUTTON", box.buttons[i].label, style, box.buttons[i].id,
              {x, buttonsTop, x + buttonWidth, buttonsTop + buttonHeight});
    x += buttonWidth + gap;
  }

  const int outerW = clientW + frameW, outerH = clientH + frameH;
  SetWindowPos(dialog, nullptr, (screen.cx - outerW) / 2, (screen.cy - outerH) / 2, outerW, outerH,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // Goes with the FALSE that WM_INITDIALOG returns; on TRUE the dialog manager would choose the
  // focus itself.
  SetFocus(GetDlgItem(dialog, box.buttons[defaultIndex].id));
}

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* box = reinterpret_cast<Box*>(lParam);
      // Kept for the later WM_COMMAND messages, which carry no pointer to the box.
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      LayOut(dialog, *box);
      if (box->type & MB_SETFOREGROUND) SetForegroundWindow(dialog);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND: {
      const auto* box = reinterpret_cast<const Box*>(GetWindowLongPtrW(dialog, DWLP_USER));
      if (!box || HIWORD(wParam) != BN_CLICKED) return FALSE;
      int id = LOWORD(wParam);
      // Escape and WM_CLOSE arrive as IDCANCEL.
      if (id == IDCANCEL) id = CloseAnswer(*box);
      // Ends the dialog just for an id the box has. Escape in a Yes/No box has become 0 here,
      // matches nothing and is swallowed.
      const bool known = std::any_of(box->buttons.begin(), box->buttons.end(), [&](const Button& b) { return b.id == id; });
      if (known) EndDialog(dialog, id);
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
  Box box{text ? text : L"", type, ButtonsOf(type)};
  std::vector<WORD> words = BoxTemplate(caption, type);
  const INT_PTR result =
      DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(words.data()), owner,
                              BoxProc, reinterpret_cast<LPARAM>(&box));
  // The dialog call gives 0 or -1 on failure, and button ids are positive, so both failures become
  // 0.
  return result > 0 ? static_cast<int>(result) : 0;
}

}  // namespace platform
