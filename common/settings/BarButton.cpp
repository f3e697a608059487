/*
 * Converts between stored Button values and button objects, and builds the two built-in buttons
 * from makers held in file-level pointers. ParseButton fills only the stored fields and leaves the
 * image null, whereas the built-in functions set the image name first and then load the picture
 * from it. The makers have to be set before the built-in buttons are made, since a button already
 * made keeps its kind.
 */
#include "common/settings/BarButton.h"

#include "common/settings/IniFile.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/SkinImageFiles.h"

namespace common {

std::unique_ptr<BarButton> ParseButton(std::wstring_view value) {
  auto fields = SplitFields(value);
  if (fields.size() < 4) return nullptr;
  auto button = std::make_unique<BarButton>();
  button->rightGroup = ReadNumber(fields[0]) == 1;
  button->tapAction = ReadNumber(fields[1]);
  button->holdAction = ReadNumber(fields[2]);
  button->name = fields[3];
  if (fields.size() > 4) button->imageName = fields[4];
  bool tapTakes = button->tapAction == kActionWithParameter;
  bool holdTakes = button->holdAction == kActionWithParameter;
  if ((tapTakes || holdTakes) && fields.size() > 5) {
    // A lone parameter belongs to whichever action takes one. With only the hold action at 9,
    // FormatButton writes "0,1,9,Mail,mail.png,,x"; the double comma reads as one, so x arrives as
    // field 5 and must go to holdParameter.
    if (tapTakes)
      button->tapParameter = std::wstring(fields[5]);
    else
      button->holdParameter = std::wstring(fields[5]);
  }
  if (holdTakes && fields.size() > 6 && !fields[6].empty()) button->holdParameter = std::wstring(fields[6]);
  return button;
}

std::wstring FormatButton(const BarButton& button) {
  std::wstring value = button.rightGroup ? L"1" : L"0";
  value += L',' + std::to_wstring(button.tapAction);
  value += L',' + std::to_wstring(button.holdAction);
  value += L',' + button.name;
  value += L',' + button.imageName;
  value += L',' + button.tapParameter.value_or(L"");
  value += L',' + button.holdParameter.value_or(L"");
  return value;
}

std::wstring SkinImagePath(std::wstring_view imageName) {
  return ProgramFolder() + L"skins\\" + std::wstring(imageName);
}

std::shared_ptr<Image> LoadButtonImage(std::wstring_view imageName) {
  // An empty name would yield the path of the skins folder itself, which has attributes and would
  // pass the existence check below.
  if (imageName.empty()) return nullptr;
  const std::wstring path = SkinImagePath(imageName);
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return nullptr;
  return LoadSkinImageFile(path);
}

namespace {

BuiltInButtonMaker g_notificationMaker = nullptr;
BuiltInButtonMaker g_downloadMaker = nullptr;

std::unique_ptr<BarButton> MakeWith(BuiltInButtonMaker maker) {
  // Falls back to a plain button when no maker is set or the maker returns null, so callers can
  // dereference the result unchecked.
  std::unique_ptr<BarButton> button = maker ? maker() : nullptr;
  return button ? std::move(button) : std::make_unique<BarButton>();
}

}  // namespace

void SetBuiltInButtonMakers(BuiltInButtonMaker notification, BuiltInButtonMaker download) {
  g_notificationMaker = notification;
  g_downloadMaker = download;
}

std::unique_ptr<BarButton> MakeNotificationButton() {
  auto button = MakeWith(g_notificationMaker);
  button->imageName = L"notify.png";
  button->name = L"Sms,Missed Call";
  button->identifier = kNotificationButtonId;
  button->visible = false;  // shown once a message or missed call is pending
  button->image = LoadButtonImage(button->imageName);
  return button;
}

std::unique_ptr<BarButton> MakeDownloadButton() {
  auto button = MakeWith(g_downloadMaker);
  button->imageName = L"download.png";
  button->identifier = kDownloadButtonId;
  button->visible = false;
  button->image = LoadButtonImage(button->imageName);
  return button;
}

}  // namespace common
