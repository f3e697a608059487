// Shared by orlo and orlocfg: the chooser of a skin image: every image below the program folder's
// "skins\" whose height lies in the range asked for, each row showing the
// image with its path relative to that folder beside it.
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "common/dialogs/DialogHost.h"
#include "common/dialogs/DialogFrame.h"
#include "common/dialogs/DialogIds.h"
#include "common/dialogs/SmallDialogs.h"
#include "common/image/ImageLoader.h"
#include "common/settings/ProgramFolder.h"
#include "platform/Handles.h"
#include "platform/SystemWindows.h"

namespace common {

namespace {

// Owns its decoded image for as long as the chooser is open, so drawing a row needs no file
// access. The size is kept beside it for the range test, the column and the row height.
struct SkinImage {
  std::wstring relativePath;
  std::unique_ptr<common::Image> image;
  SIZE size{};
};

// Shared by the dialog procedure and its helpers through DWLP_USER. An empty chosen means that
// nothing was picked.
struct Chooser {
  ImageHeightRange range;
  std::vector<SkinImage> images;  // in the order of the list's rows
  int nameColumn = 2;             // x of the names: widest image + 4
  int rowHeight = 0;
  HWND list = nullptr;
  std::wstring chosen;
};

// Walks folder (relative to the skins folder, "" for itself) and its
// subfolders, adding every image of a height in range.
void CollectImages(const std::wstring& skins, const std::wstring& relative, const ImageHeightRange& range,
                   std::vector<SkinImage>& images) {
  // The skins path already ends in a backslash, so the relative part is appended directly and only
  // a subfolder needs its own trailing one.
  const std::wstring folder = relative.empty() ? skins : skins + relative + L"\\";
  WIN32_FIND_DATAW found{};
  platform::UniqueFind find(FindFirstFileW((folder + L"*.*").c_str(), &found));
  if (!find) return;
  std::vector<std::wstring> subfolders;
  do {
    if (dialogs::IsDotEntry(found.cFileName)) continue;
    // Names stay relative to the skins folder at every depth, for example "blue\bar.bmp"; this is
    // the text shown and the value given back.
    const std::wstring name = relative.empty() ? std::wstring(found.cFileName) : relative + L"\\" + found.cFileName;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      subfolders.push_back(name);
      continue;
    }
    std::unique_ptr<common::Image> image = common::GetImageLoader().Load(skins + name);
    if (!image || !image->Load()) continue;  // not an image
    const SIZE size = image->GetSize();
    // The lower bound is exclusive and the upper one inclusive: a range of 13 to 26 rejects a
    // height of 13 but accepts 14 and 26.
    if (size.cy <= range.above || size.cy > range.atMost) continue;
    images.push_back({name, std::move(image), size});
  } while (FindNextFileW(find.get(), &found));
  // The search is closed before descending, so only one search handle is open at a time however
  // deep the folders go. A folder's own images therefore come before those of its subfolders.
  find.reset();
  for (const std::wstring& subfolder : subfolders) CollectImages(skins, subfolder, range, images);
}

// Collects and measures the images before the list is created, because the list asks for its row
// height during creation and the procedure answers with chooser.rowHeight.
void FillList(HWND dialog, Chooser& chooser) {
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  CollectImages(common::ProgramFolder() + L"skins\\", L"", chooser.range, chooser.images);
  int widest = -1;
  int tallest = 0;
  for (const SkinImage& image : chooser.images) {
    widest = std::max<int>(widest, image.size.cx);
    tallest = std::max<int>(tallest, image.size.cy);
  }
  // A widest image of 40 pixels puts the names at 44. With no images widest is still -1 and the
  // names would start at 2.
  chooser.nameColumn = widest >= 0 ? widest + 4 : 2;
  const HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
  // A tallest image of 26 and a text line of 15 give max(26, 17) + 4 = 30 pixels.
  chooser.rowHeight = std::max(tallest, dialogs::TextLineHeight(dialog, font) + 2) + 4;

  chooser.list = dialogs::CreateOwnerDrawnList(dialog, IDC_BROWSE_LIST, L"Test");
  // Rows are added in the order of the vector, so a row number is also an index into images.
  for (const SkinImage& image : chooser.images) dialogs::AppendListRow(chooser.list, image.relativePath);
  SetCursor(previous);
}

void LayOut(HWND dialog, const Chooser& chooser) {
  if (!chooser.list) return;
  const RECT area = dialogs::ContentArea(dialog);
  dialogs::PlaceChild(chooser.list, area);
  dialogs::FitListColumn(chooser.list);
}

void DrawRow(const Chooser& chooser, const DRAWITEMSTRUCT& item) {
  // Rejects numbers without an image, including -1, which is a huge value when unsigned.
  if (item.itemID >= chooser.images.size()) return;
  const SkinImage& image = chooser.images[item.itemID];
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // Centred vertically: an image of 20 pixels in a row of 30 starts 5 pixels down.
  image.image->Draw(dc, r.left, r.top + (r.bottom - r.top - image.size.cy) / 2);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  // A path too long for the row keeps its file name; the folders give way.
  RECT text{r.left + chooser.nameColumn, r.top + 2, r.right, r.bottom};
  DrawTextW(dc, image.relativePath.c_str(), static_cast<int>(image.relativePath.size()), &text,
            DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS);
}

int SelectedRow(const Chooser& chooser) {
  return static_cast<int>(SendMessageW(chooser.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

INT_PTR CALLBACK ChooserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // Must precede FillList: the list's WM_MEASUREITEM arrives while it is being created and needs
    // the stored pointer.
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    auto& chooser = *reinterpret_cast<Chooser*>(lParam);
    dialogs::InitFullScreenDialog(dialog);
    FillList(dialog, chooser);
    LayOut(dialog, chooser);
    SetForegroundWindow(dialog);
    SetFocus(chooser.list);
    return FALSE;
  }
  auto* chooser = reinterpret_cast<Chooser*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (!chooser) return FALSE;
  switch (message) {
    case WM_SIZE:
      LayOut(dialog, *chooser);
      return TRUE;
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (measure->CtlID != IDC_BROWSE_LIST) return FALSE;
      measure->itemHeight = static_cast<UINT>(chooser->rowHeight);
      // The sender reads its answer from DWLP_MSGRESULT; the TRUE returned only marks the message
      // as handled.
      SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
      return TRUE;
    }
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID != IDC_BROWSE_LIST) return FALSE;
      DrawRow(*chooser, *item);
      SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          const int row = SelectedRow(*chooser);
          if (row >= 0 && row < static_cast<int>(chooser->images.size()))
            chooser->chosen = chooser->images[static_cast<size_t>(row)].relativePath;
          // OK without a selected row leaves chosen empty and ends the dialog like a cancel,
          // whereas the file browser stays open in that case.
          EndDialog(dialog, chooser->chosen.empty() ? IDCANCEL : IDOK);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

// Accepts images taller than half the taskbar and at most as tall as it. The division rounds down,
// so a height of 27 gives 13 and 27, accepting 14 to 27.
ImageHeightRange TaskbarImageHeightRange() {
  const int height = platform::SystemTaskbarClientHeight();
  return {height / 2, height};
}

// The images are released with the local chooser on return. The caller's path is written only
// after a pick.
bool ChooseSkinImage(HWND owner, const ImageHeightRange& range, std::wstring& relativePath) {
  Chooser chooser;
  chooser.range = range;
  if (dialogs::RunDialog(IDD_BROWSE, owner, dialogs::HostedProc<ChooserProc>, reinterpret_cast<LPARAM>(&chooser)) != IDOK)
    return false;
  relativePath = chooser.chosen;
  return true;
}

}  // namespace common
