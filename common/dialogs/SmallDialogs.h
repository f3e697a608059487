// Shared by orlo and orlocfg: the small modal dialogs that several parts
// of both programs use: the
// program's own file and folder browser, the one-field name prompt, the
// chooser of a skin image and the flags of a task manager exception. Each returns true on OK, false on Cancel (or
// when it could not open), and leaves its in/out arguments alone then.
//
// Pass as owner a window of this process (or none): a modal dialog owned by
// another program's window would stop when that program hangs.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace common {

// The file browser in file mode, starting at startFolder (empty: the root
// of the file system). On OK, resultPath is the shown folder + "\" + the
// chosen file's name and startFolder becomes the folder shown last.
bool BrowseForFile(HWND owner, std::wstring& startFolder, std::wstring& resultPath);
// The file browser in folder mode; on OK, path is the folder shown.
bool BrowseForFolder(HWND owner, std::wstring& path);

// The name prompt, pre-filled with text; on OK, text is the field's content
// (at most kNameDialogMaxChars characters).
inline constexpr size_t kNameDialogMaxChars = 200;
bool AskName(HWND owner, std::wstring& text);

// Image heights a skin image chooser lists: above < height <= atMost.
struct ImageHeightRange {
  int above = 0;
  int atMost = 0;
};
// Half the system taskbar's client height (exclusive) up to all of it.
ImageHeightRange TaskbarImageHeightRange();
// Lists every image under the program folder's "skins\" whose height lies in
// range; on OK with a row selected, relativePath is that image's path
// relative to "skins\" ("sub\name.png" for one in a subfolder).
bool ChooseSkinImage(HWND owner, const ImageHeightRange& range, std::wstring& relativePath);

// "Add in exceptions": four boxes, all clear at the start, for the flags
// EXC_SHOW_IN_PANEL, EXC_SHOW_IN_POPUP, EXC_CLOSE and EXC_HARD
// (common/exceptions/ExceptionList.h); the hard close can be ticked only
// while the close is. The flags ticked on OK, nothing on Cancel (or when the
// dialog could not be shown).
std::optional<uint32_t> AskExceptionFlags(HWND owner);

}  // namespace common
