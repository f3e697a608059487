// The cells and sound sources on the real registry, the device's sound
// state, the real skin and contact store, with a stand-in system taskbar in
// this process that records the sound messages it is sent.
#include <gtest/gtest.h>

#include <vector>

#include "bar/panel/CellFactory.h"
#include "bar/panel/ContactCell.h"
#include "bar/panel/LevelCell.h"
#include "bar/panel/LockCell.h"
#include "bar/panel/ShortcutCell.h"
#include "bar/panel/SoundSources.h"
#include "bar/panel/VolumeCell.h"
#include "common/appearance/Skin.h"
#include "common/lang/LangTable.h"
#include "common/settings/IniFile.h"
#include "common/settings/ProgramFolder.h"
#include "panel/PanelTesting.h"
#include "platform/DeviceState.h"
#include "platform/PimStore.h"
#include "platform/Registry.h"
#include "platform/Sound.h"
#include "platform/SystemWindows.h"

namespace {

namespace sound = platform::sound;

// Global because a window procedure has no place for test state. Tests clear it before the action
// whose messages they compare.
std::vector<WPARAM> g_soundMessages;

// Records each sound message in order and, where the message stands for a mode, writes that mode
// to the registry. The cells read the mode back from there, so without this window a mode choice
// would have no visible effect in the tests.
LRESULT CALLBACK StandInTaskbar(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == sound::kTaskbarSoundMessage) {
    g_soundMessages.push_back(wParam);
    DWORD mode = 0;
    if (sound::ModeForSoundMessage(wParam, mode))
      platform::RegWriteDword(HKEY_CURRENT_USER, sound::kShellOverridesKey, sound::kModeValue, mode);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// A 32-bit picture of what a drawing leaves on a grey ground.
class Picture {
 public:
  Picture(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, and 32 bits a pixel leave no padding between
    // rows, so Pixels can read width * height values in one run.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    bits_ = static_cast<const DWORD*>(bits);
    dc_.reset(CreateCompatibleDC(nullptr));
    old_ = SelectObject(dc_.get(), bitmap_.get());
    RECT all{0, 0, width, height};
    FillRect(dc_.get(), &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  }
  // A bitmap must not be deleted while selected, so the old one goes back first. The members are
  // then destroyed in reverse order, the DC before the bitmap.
  ~Picture() { SelectObject(dc_.get(), old_); }
  HDC dc() const { return dc_.get(); }
  RECT rect() const { return {0, 0, width_, height_}; }
  std::vector<DWORD> Pixels() const {
    // GDI may hold drawing calls back in a batch; without the flush the memory could be read
    // before they are carried out.
    GdiFlush();
    return std::vector<DWORD>(bits_, bits_ + width_ * height_);
  }

 private:
  int width_, height_;
  platform::UniqueBitmap bitmap_;
  platform::UniqueMemoryDc dc_;
  HGDIOBJ old_ = nullptr;
  // Points into the bitmap's own memory: valid as long as bitmap_ lives and not to be freed
  // separately.
  const DWORD* bits_ = nullptr;
};

class Cells : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    common::SetProgramFolder(panel_testing::kProgramFolder);
    WNDCLASSW wc{};
    wc.lpfnWndProc = StandInTaskbar;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = platform::kSystemTaskbarClass;
    // The result is not checked, since the class is already registered from the second test on.
    // The window made next is what counts.
    RegisterClassW(&wc);
    taskbar.reset(CreateWindowExW(0, platform::kSystemTaskbarClass, L"", WS_POPUP, 0, 0, 240, 26, nullptr, nullptr,
                                  wc.hInstance, nullptr));
    ASSERT_TRUE(taskbar);
    g_soundMessages.clear();
    // Without the value the mode reads as normal, so no test inherits vibrate or silent from the
    // one before.
    platform::RegDeleteValueOf(HKEY_CURRENT_USER, sound::kShellOverridesKey, sound::kModeValue);
    skin = &common::GetSkin();
    // With 32 pixel icons this gives 45, the same as the member's initial value.
    side = GetSystemMetrics(SM_CXICON) + 13;
  }
  void TearDown() override { common::DestroySkin(); }

  DWORD Hkcu(const wchar_t* key, const wchar_t* value) {
    // A missing value reads as 0xDEADBEEF, so it cannot be mistaken for a volume or mode of 0.
    return platform::RegReadDword(HKEY_CURRENT_USER, key, value).value_or(0xDEADBEEF);
  }
  void SetMode(DWORD mode) {
    platform::RegWriteDword(HKEY_CURRENT_USER, sound::kShellOverridesKey, sound::kModeValue, mode);
  }

  platform::UniqueWindow taskbar;
  common::Skin* skin = nullptr;
  orlo::CellFactory factory;
  int side = 45;
};

TEST_F(Cells, SpeakerValuesInTheRegistryAndTheWaveOutVolume) {
  orlo::SpeakerVolumeSource speaker;
  // Each half holds percent * 65535 / 100, cut off: 50 gives 32767 = 0x7FFF and 1 gives 655 =
  // 0x028F, once for each channel. Percentages outside 0 to 100 are brought to the nearer end, so
  // 150 stores full volume and -5 stores 0.
  const struct { int percent; DWORD both; } cases[] = {{50, 0x7FFF7FFF}, {100, 0xFFFFFFFF}, {0, 0}, {1, 0x028F028F},
                                                       {150, 0xFFFFFFFF}, {-5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    g_soundMessages.clear();
    speaker.SetPercent(c.percent);
    EXPECT_EQ(c.both, Hkcu(sound::kVolumeKey, sound::kVolumeValue));
    EXPECT_EQ(c.both, sound::WaveOutGetVolume());
    EXPECT_EQ(std::vector<WPARAM>{sound::kSoundNormal}, g_soundMessages);
  }
  // Checks that every percentage survives storing. Reading must not cut off as well: 1 percent is
  // stored as 655, and 655 * 100 / 65535 is just below 1.
  for (int percent = 0; percent <= 100; ++percent) {
    speaker.SetPercent(percent);
    ASSERT_EQ(percent, speaker.GetPercent());
    ASSERT_TRUE(speaker.IsCurrentStep(percent));
  }
  EXPECT_EQ(L"speaker", speaker.KindName());
}

TEST_F(Cells, RingerValuesInTheRegistry) {
  orlo::RingerVolumeSource ringer;
  // The first number is percent / 20 and the second percent * 65535 / 100, both cut off: 99 gives
  // 4 and 64879, 19 gives 0 and 12451. Only 100 reaches the top step, 5.
  const struct { int percent; DWORD initVol; DWORD ringer; } cases[] = {
      {30, 1, 19660}, {99, 4, 64879}, {100, 5, 65535}, {0, 0, 0}, {19, 0, 12451}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    g_soundMessages.clear();
    ringer.SetPercent(c.percent);
    EXPECT_EQ(c.initVol, Hkcu(sound::kRingKey, sound::kInitVolValue));
    EXPECT_EQ(c.ringer, Hkcu(sound::kVolumeKey, sound::kRingerValue));
    EXPECT_EQ(c.percent, ringer.GetPercent());
    // The device's audio system applied the registry's ring volume.
    EXPECT_EQ(c.ringer, platform::RegReadDword(HKEY_LOCAL_MACHINE, platform::state::kDeviceSound,
                                               platform::state::kSoundRing).value_or(0xDEADBEEF));
    EXPECT_EQ(std::vector<WPARAM>{sound::kSoundNormal}, g_soundMessages);
  }
  // A missing ringer value is read as 0 percent.
  platform::RegDeleteValueOf(HKEY_CURRENT_USER, sound::kVolumeKey, sound::kRingerValue);
  EXPECT_EQ(0, ringer.GetPercent());
  EXPECT_EQ(L"phone", ringer.KindName());
}

TEST_F(Cells, SoundModeFrames) {
  // The frame numbers are not the mode numbers: mode 1 is frame 2 and mode 2 is frame 1. A missing
  // or unknown mode falls back to frame 0, the normal one.
  const struct { std::optional<DWORD> mode; int frame; } cases[] = {
      {std::nullopt, 0}, {0, 0}, {1, 2}, {2, 1}, {3, 0}, {7, 0}, {0xFFFFFFFF, 0}};
  for (const auto& c : cases) {
    if (c.mode)
      SetMode(*c.mode);
    else
      platform::RegDeleteValueOf(HKEY_CURRENT_USER, sound::kShellOverridesKey, sound::kModeValue);
    EXPECT_EQ(c.frame, orlo::ReadSoundMode()) << c.mode.value_or(12345);
  }
}

TEST_F(Cells, ASpeakerCellShowsItsOnImageExactlyWhenTheSpeakerIsAtItsLevel) {
  auto cell = factory.MakeSpeakerCell(1, 1, 50, *skin);
  ASSERT_TRUE(cell->SharedImage());
  // Builds the expected picture the way the cell should: the image centred in the square, then the
  // label. The label is 50 throughout, because a speaker cell shows its own level and not the
  // current volume.
  auto drawn = [&](common::Image* image) {
    Picture picture(side, side);
    if (image) {
      const SIZE size = image->GetSize();
      image->Draw(picture.dc(), (side - size.cx) / 2, (side - size.cy) / 2, common::kLargeIcon);
    } else {
      cell->Draw(picture.dc(), picture.rect());
    }
    orlo::DrawPercentLabel(picture.dc(), picture.rect(), 50);
    return picture.Pixels();
  };
  const auto on = drawn(skin->SpeakerImage());
  const auto off = drawn(skin->SpeakerOffImage());
  // If the two images looked alike, the comparisons below would prove nothing.
  ASSERT_NE(on, off);
  orlo::SpeakerVolumeSource speaker;
  // 49 and 51 show that a near level is not enough; returning to 50 shows that the image comes
  // back on.
  for (int level : {50, 49, 51, 0, 50}) {
    speaker.SetPercent(level);
    Picture picture(side, side);
    cell->Draw(picture.dc(), picture.rect());
    EXPECT_EQ(level == 50 ? on : off, picture.Pixels()) << level;
  }
  cell->Run(nullptr, 0, 0);
  EXPECT_EQ(50, speaker.GetPercent());
  EXPECT_EQ(L"speaker=1,1,50", [&] { auto e = cell->ToEntry(); return e->name() + L"=" + *e->value(); }());
}

TEST_F(Cells, AVolumeCellOffersItsLevelsAndTheModesAndSetsBothVolumes) {
  // The text holds the position 2,1 followed by the levels the menu offers, 100 and 50, in that
  // order.
  auto cell = factory.MakeVolumeCell(L"2,1,100,50", *skin);
  ASSERT_TRUE(cell->GetImage());
  auto menu = cell->BuildMenu();
  ASSERT_EQ(4, GetMenuItemCount(menu.get()));
  // A level's item number is the level plus one, 100 as 101 and 50 as 51, so even level 0 would
  // not get the number 0.
  const UINT ids[] = {101, 51, orlo::kVolumeVibrateItem, orlo::kVolumeSilentItem};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ids[i], GetMenuItemID(menu.get(), i));
    EXPECT_TRUE(GetMenuState(menu.get(), i, MF_BYPOSITION) & MF_OWNERDRAW);
  }
  orlo::SpeakerVolumeSource speaker;
  orlo::RingerVolumeSource ringer;
  speaker.SetPercent(100);
  ringer.SetPercent(100);
  // Both volumes at 100 and the silent mode make each of the three effects of the choice visible:
  // speaker 50, ringer 50 and normal mode.
  SetMode(sound::kModeSilent);
  g_soundMessages.clear();
  cell->RunMenuChoice(51);
  EXPECT_EQ(50, speaker.GetPercent());
  EXPECT_EQ(0x7FFF7FFFu, sound::WaveOutGetVolume());
  EXPECT_EQ(50, ringer.GetPercent());
  EXPECT_EQ(0u, Hkcu(sound::kShellOverridesKey, sound::kModeValue)) << "back to the normal mode";
  // Two messages, as many as one SetPercent call on each of the two sources sends.
  EXPECT_EQ((std::vector<WPARAM>{0, 0}), g_soundMessages);

  g_soundMessages.clear();
  cell->RunMenuChoice(orlo::kVolumeVibrateItem);
  EXPECT_EQ(1, orlo::ReadSoundMode());
  cell->RunMenuChoice(orlo::kVolumeSilentItem);
  EXPECT_EQ(2, orlo::ReadSoundMode());
  // Neither 0 nor 500 is an item of this menu. They must add no message and leave the volume at
  // 50, as the two checks below confirm.
  cell->RunMenuChoice(0);
  cell->RunMenuChoice(500);
  EXPECT_EQ((std::vector<WPARAM>{sound::kSoundVibrate, sound::kSoundSilent}), g_soundMessages);
  EXPECT_EQ(50, speaker.GetPercent());
  EXPECT_EQ(L"volume=2,1,100,50", [&] { auto e = cell->ToEntry(); return e->name() + L"=" + *e->value(); }());
}

TEST_F(Cells, AVolumeCellShowsTheModeFrameAndThePercentOnlyInTheNormalMode) {
  auto cell = factory.MakeVolumeCell(L"0,0,100", *skin);
  // 70 is not among the cell's levels, so a matching label shows that the volume cell prints the
  // current speaker volume.
  orlo::SpeakerVolumeSource().SetPercent(70);
  auto frame = [&](int index, bool label) {
    Picture picture(side, side);
    cell->DrawFrame(picture.dc(), picture.rect(), index);
    if (label) orlo::DrawPercentLabel(picture.dc(), picture.rect(), 70);
    return picture.Pixels();
  };
  const struct { DWORD mode; int frame; bool label; } cases[] = {
      {sound::kModeNormal, 0, true}, {sound::kModeVibrate, 1, false}, {sound::kModeSilent, 2, false}};
  for (const auto& c : cases) {
    SetMode(c.mode);
    Picture picture(side, side);
    cell->Draw(picture.dc(), picture.rect());
    EXPECT_EQ(frame(c.frame, c.label), picture.Pixels()) << c.mode;
  }
  // Without this difference the loop could not tell the vibrate picture from the silent one.
  EXPECT_NE(frame(1, false), frame(2, false));
}

TEST_F(Cells, ContactCellsShowThePhotoOrTheNameAndListTheNumbers) {
  common::GetLangTable().LoadLanguage(L"english.lang.txt");
  std::vector<BYTE> photo;
  std::wstring error;
  // Any readable picture will do as the contact's photo, so one of the skin's own images is used.
  ASSERT_TRUE(platform::pim::ReadPhotoFile(std::wstring(panel_testing::kProgramFolder) +
                                               L"skins\\default\\small\\speaker.png",
                                           photo, error));
  // The three places hold different kinds of number. SMS goes to the first, so this contact can
  // receive one, while the next one, with just the second place filled, cannot.
  platform::pim::NewContact withPhoto{L"Pia Photo", {L"555 1", std::nullopt, L"555 3"}, photo};
  platform::pim::NewContact workOnly{L"Wim Work", {std::nullopt, L"555 2", std::nullopt}, {}};
  const uint32_t a = platform::pim::AddContact(withPhoto, error);
  const uint32_t b = platform::pim::AddContact(workOnly, error);
  ASSERT_NE(0u, a);
  ASSERT_NE(0u, b);

  auto pictured = factory.MakeContactCell();
  pictured->SetOid(a);
  pictured->MakePhoto(side - 2);
  EXPECT_FALSE(pictured->ShowName());
  pictured->ReadNumbers();
  // Absent numbers are skipped, not kept as blanks: "555 3" from the third place becomes the
  // second item, yet keeps the label of its kind.
  ASSERT_EQ(2u, pictured->Numbers().size());
  EXPECT_EQ(L"-transport \"SMS\" -to \"555 1\"", pictured->SmsArguments());
  auto menu = pictured->BuildNumberMenu();
  // Two numbers and the SMS item after them.
  ASSERT_EQ(3, GetMenuItemCount(menu.get()));
  EXPECT_EQ(orlo::kContactSmsItem, GetMenuItemID(menu.get(), 2));
  MENUITEMINFOW info{sizeof(info), MIIM_DATA | MIIM_ID};
  // TRUE means the 1 is a position, not an item number. The item's data and number are then given
  // to the painter, which supplies the text of these items.
  ASSERT_TRUE(GetMenuItemInfoW(menu.get(), 1, TRUE, &info));
  EXPECT_EQ(common::GetLangTable().GetText(169) + L": 555 3",
            pictured->MenuPainter()->MenuItemText(info.dwItemData, info.wID));
  ASSERT_TRUE(GetMenuItemInfoW(menu.get(), 2, TRUE, &info));
  EXPECT_EQ(common::GetLangTable().GetText(167), pictured->MenuPainter()->MenuItemText(info.dwItemData, info.wID));

  auto named = factory.MakeContactCell();
  named->SetOid(b);
  named->MakePhoto(side - 2);
  EXPECT_TRUE(named->ShowName());
  EXPECT_EQ(L"Wim Work", named->Name());
  named->ReadNumbers();
  EXPECT_TRUE(named->SmsArguments().empty());
  EXPECT_EQ(1, GetMenuItemCount(named->BuildNumberMenu().get())) << "no SMS item without a mobile number";

  // The nophoto picture with the name drawn over it differs from the picture alone.
  Picture plain(side, side), labelled(side, side);
  auto noPhoto = skin->NoPhotoImage();
  const SIZE size = noPhoto->GetSize();
  noPhoto->Draw(plain.dc(), (side - size.cx) / 2, (side - size.cy) / 2, common::kLargeIcon);
  named->Draw(labelled.dc(), labelled.rect());
  EXPECT_NE(plain.Pixels(), labelled.Pixels());

  platform::pim::RemoveContact(a);
  platform::pim::RemoveContact(b);
  // A cell that still refers to a removed contact has no name and no numbers, but its entry keeps
  // the stored number, so saving the panel does not lose the reference.
  auto gone = factory.MakeContactCell();
  gone->SetOid(a);
  gone->MakePhoto(side - 2);
  EXPECT_TRUE(gone->ShowName());
  EXPECT_EQ(L"", gone->Name());
  gone->ReadNumbers();
  EXPECT_TRUE(gone->Numbers().empty());
  EXPECT_EQ(L"contact=3,4," + std::to_wstring(a),
            [&] { gone->SetPosition(3, 4); auto e = gone->ToEntry(); return e->name() + L"=" + *e->value(); }());
}

TEST_F(Cells, EntriesOfTheOtherKinds) {
  auto entry = [](const orlo::Cell& cell) {
    // A cell may have no entry to save, as the empty shortcut below; "none" stands for that and
    // avoids a null dereference.
    auto e = cell.ToEntry();
    return e ? e->name() + L"=" + *e->value() : std::wstring(L"none");
  };
  orlo::ShortcutCell withArguments(L"\\Windows\\a", L"b.exe");
  withArguments.SetPosition(1, 2);
  EXPECT_EQ(L"app=1,2,\\Windows\\a,b.exe", entry(withArguments));
  EXPECT_EQ(L"b.exe", withArguments.Arguments());
  EXPECT_EQ(orlo::kShortcutCellKind, withArguments.Kind());
  EXPECT_EQ(L"none", entry(orlo::ShortcutCell(L"", L"")));
  orlo::LockCell lock;
  lock.SetPosition(3, 0);
  EXPECT_EQ(L"lock=3,0", entry(lock));
  EXPECT_EQ(L"backlight=0,2,25", entry(*factory.MakeBacklightCell(0, 2, 25, *skin)));
  EXPECT_EQ(L"phone=2,2,0", entry(*factory.MakeRingerCell(2, 2, 0, *skin)));
  // Just the first number is given: the missing second one becomes 0, and with no levels the entry
  // ends after the position.
  auto shortVolume = factory.MakeVolumeCell(L"4", *skin);
  EXPECT_EQ(L"volume=4,0", entry(*shortVolume));
}

}  // namespace
