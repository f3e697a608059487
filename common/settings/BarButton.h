// A button of the bar's task panel as the settings keep it: the user's
// buttons from the "Button" entries of section TaskManager, and the two
// built-in ones (notification and download) that the settings add after
// them and never write.
//
// A Button value is seven comma-separated fields:
//   flag ("1" right group, else left), tap action code, hold action code,
//   name, image file (relative to the skins folder), first parameter,
//   second parameter
// with empty texts written as empty fields. Runs of commas count as one
// when reading, so an empty field in the middle shifts the ones after it;
// texts cannot hold a comma. Only action code 9 takes a parameter.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/image/Image.h"

namespace common {

inline constexpr int kActionWithParameter = 9;
inline constexpr int kNotificationButtonId = 0xFFFF;
inline constexpr int kDownloadButtonId = 0xFFFE;

class BarButton {
 public:
  BarButton() = default;
  BarButton(const BarButton&) = default;
  BarButton& operator=(const BarButton&) = default;
  virtual ~BarButton() = default;

  // Configured buttons have identifier 0; only they are written back.
  virtual bool IsUserButton() const { return identifier == 0; }

  bool rightGroup = false;  // the stored flag
  int tapAction = 0;
  int holdAction = 0;
  std::wstring name;
  std::wstring imageName;  // relative to the skins folder; empty for none
  std::optional<std::wstring> tapParameter;
  std::optional<std::wstring> holdParameter;
  int identifier = 0;
  bool visible = true;
  std::shared_ptr<Image> image;  // loaded from imageName
};

// The button a Button value describes, or none when it has fewer than four
// fields. Its image is not loaded here.
std::unique_ptr<BarButton> ParseButton(std::wstring_view value);
// The value written for a button (seven fields joined by commas).
std::wstring FormatButton(const BarButton& button);

// The built-in buttons: the notification button (image "notify.png", name
// "Sms,Missed Call") and the download button (image "download.png", no
// name). Both start hidden: the bar shows them when a message arrives or an
// update is found. Their images are loaded from the skins folder.
std::unique_ptr<BarButton> MakeNotificationButton();
std::unique_ptr<BarButton> MakeDownloadButton();

// The bar keeps its message counters and update information in kinds of
// its own of the built-in buttons. Once it has named the makers of those
// kinds, the two functions above make the buttons with them (and fill in
// the fields they share); until then, and in orlocfg, plain buttons.
using BuiltInButtonMaker = std::unique_ptr<BarButton> (*)();
void SetBuiltInButtonMakers(BuiltInButtonMaker notification, BuiltInButtonMaker download);

// The full path of an image file of the skins folder.
std::wstring SkinImagePath(std::wstring_view imageName);

// A button's picture from the skins folder, loaded once when the settings
// are built, so that laying out, hit testing and painting the bar never
// touch a file. None for an empty name or a file that is missing (such a
// button takes a small icon's width and draws nothing).
std::shared_ptr<Image> LoadButtonImage(std::wstring_view imageName);

}  // namespace common
