// orlo: control-panel applets and their settings groups.
#include "bar/startmenu/Applets.h"

#include <cpl.h>

#include "platform/Handles.h"
#include "platform/SpecialFolders.h"

namespace orlo {

namespace {

// CPlApplet(window, kIdentifyingName, index, buffer of 256 units): the
// applet's identifying name, the name of its group key; 0 when filled in.
constexpr UINT kIdentifyingName = 100;
constexpr int kIdentifyingNameLength = 256;
constexpr size_t kGroupNameWidth = 63;
constexpr DWORD kSystemGroup = 1;

constexpr wchar_t kGroupsKey[] = L"ControlPanel";

// The image list of one file's applets; destroyed with the object.
class ImageList {
 public:
  // Takes over the handle; a null list is accepted and simply not destroyed.
  explicit ImageList(HIMAGELIST list) : list_(list) {}
  ImageList(const ImageList&) = delete;
  ImageList& operator=(const ImageList&) = delete;
  ~ImageList() {
    if (list_) ImageList_Destroy(list_);
  }
  HIMAGELIST get() const { return list_; }

 private:
  HIMAGELIST list_;
};

// A control-panel file loaded and initialised; its applets are asked while
// the object lives, then it is told to exit and unloaded.
class AppletFile {
 public:
  // Each step needs the one before: the file loads, its entry is found, and CPL_INIT answers
  // nonzero. A refusal clears entry_, so ok() is false and the destructor sends no CPL_EXIT to a
  // file that never started.
  AppletFile(const std::wstring& path, HWND window) : library_(LoadLibraryW(path.c_str())), window_(window) {
    if (!library_) return;
    entry_ = reinterpret_cast<APPLET_PROC>(reinterpret_cast<void*>(GetProcAddress(library_.get(), "CPlApplet")));
    if (entry_ && entry_(window_, CPL_INIT, 0, 0) == 0) entry_ = nullptr;
  }
  ~AppletFile() {
    // The body runs before library_ is released, so the applet code is still loaded when it gets
    // CPL_EXIT.
    if (entry_) entry_(window_, CPL_EXIT, 0, 0);
  }
  AppletFile(const AppletFile&) = delete;
  AppletFile& operator=(const AppletFile&) = delete;

  bool ok() const { return entry_ != nullptr; }
  // Call only when ok() is true, since entry_ is not tested here.
  LONG Ask(UINT message, LPARAM first, LPARAM second) { return entry_(window_, message, first, second); }

 private:
  platform::UniqueLibrary library_;
  HWND window_;
  APPLET_PROC entry_ = nullptr;
};

// The first '&' doubled, so that the menu shows it rather than underlining.
std::wstring MenuText(const std::wstring& name) {
  const size_t amp = name.find(L'&');
  if (amp == std::wstring::npos) return name;
  return name.substr(0, amp) + L"&&" + name.substr(amp + 1);
}

std::wstring IdentifyingName(AppletFile& file, int index) {
  wchar_t buffer[kIdentifyingNameLength] = {};
  if (file.Ask(kIdentifyingName, index, reinterpret_cast<LPARAM>(buffer)) != 0) return {};
  // The last unit is forced to null so that a buffer filled to the brim still ends as a string.
  buffer[kIdentifyingNameLength - 1] = L'\0';
  return buffer;
}

HICON AppletIcon(HIMAGELIST list, HICON source, bool bigIcons) {
  if (!list || !source) return nullptr;
  // The icon goes through the list even at full size, and -1 appends it; the caller receives a new
  // icon separate from the list.
  const int index = ImageList_ReplaceIcon(list, -1, source);
  if (index < 0) return nullptr;
  return bigIcons ? ImageList_GetIcon(list, index, ILD_NORMAL) : SmallAppletIcon(list, index);
}

// The folder an applet goes into: grouped, the group folder its number
// names, the folder itself for a number beyond them, none when the group
// folder is missing.
MenuItem* TargetFolder(MenuItem& folder, size_t groupFolders, AppletFile& file, int index,
                       const std::vector<AppletGroup>& groups, bool grouped) {
  if (!grouped) return &folder;
  const DWORD group = GroupOf(groups, IdentifyingName(file, index));
  // With three group folders, group 2 picks the third child, while group 3 or more falls back to
  // the folder itself.
  if (group >= groupFolders) return &folder;
  MenuItem* target = folder.Child(group);
  return target && target->IsFolder() ? target : nullptr;
}

void AddAppletsOf(const std::wstring& path, const std::wstring& name, HWND window, MenuItem& folder,
                  const AppletOptions& options, const std::vector<AppletGroup>& groups) {
  AppletFile file(path, window);
  if (!file.ok()) return;
  const LONG count = file.Ask(CPL_GETCOUNT, 0, 0);
  const int big = GetSystemMetrics(SM_CYICON);
  const size_t groupFolders = folder.ChildCount();
  // Square images at the full icon size, which SmallAppletIcon relies on when it takes the width
  // as the side; the list starts with room for three and grows by one.
  ImageList icons(ImageList_Create(big, big, ILC_MASK | ILC_COLOR32, 3, 1));
  if (!icons.get()) return;
  for (LONG i = 0; i < count; ++i) {
    NEWCPLINFOW info{};
    info.dwSize = sizeof(info);
    if (file.Ask(CPL_NEWINQUIRE, i, reinterpret_cast<LPARAM>(&info)) != 0) continue;
    info.szName[sizeof(info.szName) / sizeof(info.szName[0]) - 1] = L'\0';
    auto item = std::make_unique<MenuItem>(MenuText(info.szName), false, MenuItemKind::ControlPanel);
    // The bare file name and the index together identify the entry, since one file can hold
    // several applets.
    item->command = name;
    item->appletIndex = static_cast<int>(i);
    if (options.withIcons) item->SetIcon(AppletIcon(icons.get(), info.hIcon, options.bigIcons));
    MenuItem* target = TargetFolder(folder, groupFolders, file, static_cast<int>(i), groups, options.grouped);
    if (target) AddChild(*target, std::move(item), true);
  }
}

}  // namespace

std::vector<AppletGroup> ReadAppletGroups() {
  std::vector<AppletGroup> groups;
  platform::UniqueKey key;
  // If the key cannot be opened the list stays empty, and GroupOf then puts every applet into the
  // system group.
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kGroupsKey, 0, KEY_READ, key.put()) != ERROR_SUCCESS) return groups;
  DWORD subkeys = 0;
  if (RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr) != ERROR_SUCCESS)
    return groups;
  for (DWORD i = 0; i < subkeys; ++i) {
    wchar_t name[512] = {};
    // RegEnumKeyExW overwrites length with the name's length, so it is reset to the full buffer
    // size on each pass.
    DWORD length = 512;
    if (RegEnumKeyExW(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) continue;
    platform::UniqueKey subkey;
    if (RegOpenKeyExW(key.get(), name, 0, KEY_READ, subkey.put()) != ERROR_SUCCESS) continue;
    DWORD type = 0, value = 0, size = sizeof(value);
    // The size goes in as the buffer's capacity and comes back as the value's size; a value of
    // another type or size leaves the subkey out of the list.
    if (RegQueryValueExW(subkey.get(), L"Group", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(value))
      continue;
    groups.push_back({std::wstring(name).substr(0, kGroupNameWidth), value});
  }
  return groups;
}

DWORD GroupOf(const std::vector<AppletGroup>& groups, const std::wstring& identifyingName) {
  if (identifyingName.empty()) return kSystemGroup;
  // The comparison is exact, case included, and the first match wins.
  for (const AppletGroup& group : groups)
    if (group.name == identifyingName) return group.group;
  return kSystemGroup;
}

void EnumerateAppletsIn(const std::wstring& windowsFolder, HWND window, MenuItem& folder,
                        const AppletOptions& options) {
  // Read once for all files, so the registry is not walked again for each one.
  const std::vector<AppletGroup> groups = ReadAppletGroups();
  WIN32_FIND_DATAW data;
  platform::UniqueFind find(FindFirstFileW((windowsFolder + L"\\*.cpl").c_str(), &data));
  if (!find) return;
  do {
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    AddAppletsOf(windowsFolder + L"\\" + data.cFileName, data.cFileName, window, folder, options, groups);
  } while (FindNextFileW(find.get(), &data));
}

void EnumerateApplets(HWND window, MenuItem& folder, const AppletOptions& options) {
  std::wstring windows = platform::SpecialFolderPath(platform::kFolderWindows);
  if (windows.empty()) windows = L"\\Windows";
  EnumerateAppletsIn(windows, window, folder, options);
}

namespace {

// A bitmap of the size in the format (planes, bits per pixel) of another.
platform::UniqueBitmap BitmapLike(HBITMAP model, int width, int height) {
  BITMAP format{};
  if (!GetObjectW(model, sizeof(format), &format)) return {};
  return platform::UniqueBitmap(CreateBitmap(width, height, format.bmPlanes, format.bmBitsPixel, nullptr));
}

// The list's image drawn with the style over a background (WHITENESS or
// BLACKNESS) at the list's size, stretched into a new bitmap of side small.
platform::UniqueBitmap Shrunk(HIMAGELIST list, int index, HBITMAP model, int big, int small, DWORD background,
                              UINT style, HDC full, HDC shrunk) {
  platform::UniqueBitmap large = BitmapLike(model, big, big);
  platform::UniqueBitmap result = BitmapLike(model, small, small);
  if (!large || !result) return {};
  // The scopes are declared after the bitmaps and so end before them: a bitmap must leave its
  // device context before it is deleted or used for an icon.
  platform::SelectScope fullSelected(full, large.get());
  // Fill first, as the new bitmap holds undefined pixels; white in the mask and black in the
  // colour are what makes an icon pixel transparent.
  PatBlt(full, 0, 0, big, big, background);
  ImageList_Draw(list, index, full, 0, 0, style);
  platform::SelectScope shrunkSelected(shrunk, result.get());
  // COLORONCOLOR drops surplus lines, so going from 32 to 16 keeps one line in two; the default
  // mode would combine them with AND and darken the picture.
  SetStretchBltMode(shrunk, COLORONCOLOR);
  StretchBlt(shrunk, 0, 0, small, small, full, 0, 0, big, big, SRCCOPY);
  return result;
}

}  // namespace

HICON SmallAppletIcon(HIMAGELIST list, int index) {
  const int small = GetSystemMetrics(SM_CYSMICON);
  platform::UniqueMemoryDc full(CreateCompatibleDC(nullptr));
  platform::UniqueMemoryDc shrunk(CreateCompatibleDC(nullptr));
  IMAGEINFO image{};
  int width = 0, height = 0;
  if (!full || !shrunk || !ImageList_GetImageInfo(list, index, &image) ||
      !ImageList_GetIconSize(list, &width, &height))
    return nullptr;
  // The bitmaps in image belong to the list and serve only as format models, so they are not
  // deleted here.
  platform::UniqueBitmap mask =
      Shrunk(list, index, image.hbmMask, width, small, WHITENESS, ILD_MASK, full.get(), shrunk.get());
  platform::UniqueBitmap colour =
      Shrunk(list, index, image.hbmImage, width, small, BLACKNESS, ILD_TRANSPARENT, full.get(), shrunk.get());
  if (!mask || !colour) return nullptr;
  // TRUE asks for an icon, so the hot spot is ignored. CreateIconIndirect copies both bitmaps,
  // which lets them be freed on return; the new icon belongs to the caller.
  ICONINFO info{TRUE, 0, 0, mask.get(), colour.get()};
  return CreateIconIndirect(&info);
}

}  // namespace orlo
