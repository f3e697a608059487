// Numbers of the language texts (LangTable::GetText in orlo, Text in
// orlocfg), one name per number, shared by both programs and by the checks
// that every shipped language file holds each of them. A number may serve
// several places; it is named by what it says. The texts themselves are in
// data/lang/*.lang.txt.
#pragma once

namespace common {

// The language's own name: the "lang" entry, which fills slot 0.
inline constexpr int kTextLanguageName = 0;

// System commands: command buttons of the task manager, action kinds of bar
// buttons (orlocfg's action list) and the gesture action chooser.
inline constexpr int kTextStartMenu = 5;
inline constexpr int kTextClose = 8;  // close the foreground program; also the exception flag
inline constexpr int kTextCloseAll = 9;
inline constexpr int kTextOptions = 13;  // the configuration program; tab and cell properties
inline constexpr int kTextSoftReset = 14;
inline constexpr int kTextRotatePortrait = 16;
inline constexpr int kTextRotateRight = 17;
inline constexpr int kTextRotateLeft = 19;
inline constexpr int kTextExit = 20;
inline constexpr int kTextToday = 21;
inline constexpr int kTextSystemStartMenu = 30;
inline constexpr int kTextTaskManager = 32;  // also the task manager page's title
inline constexpr int kTextTabbedPanelAction = 45;
inline constexpr int kTextNoAction = 124;  // also the close button's "off" mode
inline constexpr int kTextShortcut = 162;
inline constexpr int kTextContact = 163;
inline constexpr int kTextPowerOff = 176;
inline constexpr int kTextSuspend = 177;
inline constexpr int kTextTabbedPanel = 186;

// Words shared by menus and dialogs of several areas.
inline constexpr int kTextCancel = 28;  // the Cancel soft key
inline constexpr int kTextDelete = 39;  // also the start of "Delete "name"?"
inline constexpr int kTextName = 74;
inline constexpr int kTextAdd = 76;  // also the menu of hidden command buttons
inline constexpr int kTextHideIcons = 130;
inline constexpr int kTextUseBackgroundImage = 135;
inline constexpr int kTextViewMenu = 136;  // the sub-menu of the look options

// Start menu: the folders it adds and its context menu.
inline constexpr int kTextRefresh = 3;
inline constexpr int kTextSettingsFolder = 22;
inline constexpr int kTextProgramsFolder = 23;
inline constexpr int kTextNewFolder = 40;
inline constexpr int kTextRename = 75;
inline constexpr int kTextAddFolderLink = 128;
inline constexpr int kTextAddProgram = 129;
inline constexpr int kTextSettingsPersonal = 137;
inline constexpr int kTextSettingsSystem = 138;
inline constexpr int kTextSettingsConnections = 139;
inline constexpr int kTextGroupedSettings = 140;
inline constexpr int kTextRecentPrograms = 175;

// Command-button row: its context menu.
inline constexpr int kTextHideButton = 133;
inline constexpr int kTextShowAsList = 134;

// Task manager: the exception menu items and the "Add in exceptions" dialog.
inline constexpr int kTextAddException = 11;  // also the dialog's title
inline constexpr int kTextRemoveException = 12;
inline constexpr int kTextShowInTaskPanel = 24;
inline constexpr int kTextShowInPopupMenu = 25;
inline constexpr int kTextToClose = 26;
inline constexpr int kTextHardClose = 27;

// Tabbed panel: the add menu, the cell menu and a contact's numbers.
inline constexpr int kTextBacklight = 49;
inline constexpr int kTextSpeakerVolume = 131;
inline constexpr int kTextRingerVolume = 132;
inline constexpr int kTextVolumePresets = 161;
inline constexpr int kTextLock = 164;
inline constexpr int kTextMoveCell = 165;
inline constexpr int kTextDropCell = 166;
inline constexpr int kTextSendSms = 167;
inline constexpr int kTextMobileNumber = 168;
inline constexpr int kTextHomeNumber = 169;
inline constexpr int kTextWorkNumber = 170;

// New version: the bar's dialog and orlocfg's Update page.
inline constexpr int kTextDownload = 174;
inline constexpr int kTextNewVersionAvailable = 178;
inline constexpr int kTextInstalledVersion = 179;  // "%s:\n %s (build %d)"
inline constexpr int kTextAvailableVersion = 180;  // "%s:\n %s (build %d)"

// orlocfg: titles of the property sheet's pages (the task manager page's is
// kTextTaskManager).
inline constexpr int kTextBatteryPage = 47;  // also the battery colour group
inline constexpr int kTextMemoryPage = 48;   // also the memory colour group
inline constexpr int kTextMenuPage = 53;     // also the menu colour group
inline constexpr int kTextBacklightPage = 71;
inline constexpr int kTextGeneralPage = 88;
inline constexpr int kTextUpdatePage = 154;

// orlocfg, General page.
inline constexpr int kTextCloseOnHold = 36;
inline constexpr int kTextCloseOnTap = 37;
inline constexpr int kTextLanguage = 46;
inline constexpr int kTextAbout = 55;
inline constexpr int kTextAutorun = 73;
inline constexpr int kTextColorScheme = 84;
inline constexpr int kTextCloseButton = 85;
inline constexpr int kTextCustomize = 86;  // also the Backlight page's hidden button

// orlocfg, Menu page and Font dialog.
inline constexpr int kTextFontPreview = 43;
inline constexpr int kTextFont = 80;
inline constexpr int kTextSize = 81;  // also the "Size" buttons of the zone pages
inline constexpr int kTextBold = 82;
inline constexpr int kTextItalic = 83;
inline constexpr int kTextBigIcons = 141;
inline constexpr int kTextSelectDelay = 142;
inline constexpr int kTextTaskMenuWidth = 181;
inline constexpr int kTextMaximumWidth = 182;

// orlocfg, Task manager page and Gesture map dialog.
inline constexpr int kTextButtons = 52;
inline constexpr int kTextExceptions = 70;
inline constexpr int kTextIconsAlignLeft = 143;
inline constexpr int kTextNotifications = 183;
inline constexpr int kTextGestures = 184;
inline constexpr int kTextGestureRows = 185;

// orlocfg, Taskbar buttons, Button and Sizes dialogs.
inline constexpr int kTextWidth = 90;
inline constexpr int kTextHeight = 91;
inline constexpr int kTextTapAction = 92;
inline constexpr int kTextHoldAction = 93;
inline constexpr int kTextDockLeft = 144;
inline constexpr int kTextDockRight = 145;
inline constexpr int kTextLeftGroup = 146;
inline constexpr int kTextRightGroup = 147;
inline constexpr int kTextMoveUp = 148;
inline constexpr int kTextMoveDown = 149;
inline constexpr int kTextAlign = 150;
inline constexpr int kTextChangeImage = 151;

// orlocfg, battery and memory pages.
inline constexpr int kTextGrid = 98;
inline constexpr int kTextDynamicAtCharging = 99;
inline constexpr int kTextShowAllZones = 100;
inline constexpr int kTextRedZone = 101;
inline constexpr int kTextYellowZone = 102;
inline constexpr int kTextHideIndicator = 152;
inline constexpr int kTextOnlyNumbers = 153;

// orlocfg, colour scheme editor and its "Save as..." prompt.
inline constexpr int kTextTaskPanelColors = 42;
inline constexpr int kTextFileName = 94;
inline constexpr int kTextRed = 104;
inline constexpr int kTextGreen = 105;
inline constexpr int kTextBlue = 106;
inline constexpr int kTextSaveAs = 107;
inline constexpr int kTextLevelIndicatorColors = 108;
inline constexpr int kTextMenuTextColor = 109;
inline constexpr int kTextMenuBackgroundColor = 110;
inline constexpr int kTextSelectedTextColor = 111;
inline constexpr int kTextSelectedBackgroundColor = 112;  // also the task panel's TaskBackground
inline constexpr int kTextSeparatorColor = 113;
inline constexpr int kTextGradientColor = 114;  // "%s-%s %d": zone, this, 1 to 4
inline constexpr int kTextGradientBorder = 115;  // "%s-%s": zone, this
inline constexpr int kTextGray = 116;
inline constexpr int kTextYellow = 117;
inline constexpr int kTextReplaceFile = 118;  // a format: one %s, the file name
inline constexpr int kTextApplyToZone = 125;
inline constexpr int kTextSchemeNotSaved = 126;  // a format: one %s, the file name
inline constexpr int kTextArrowColor = 127;

// orlocfg, Backlight page.
inline constexpr int kTextBacklightMode = 59;

// orlocfg, Update page.
inline constexpr int kTextCheckNewVersion = 155;
inline constexpr int kTextCheckNever = 156;
inline constexpr int kTextCheckDaily = 157;
inline constexpr int kTextCheckManually = 158;
inline constexpr int kTextConnecting = 159;
inline constexpr int kTextReading = 160;
inline constexpr int kTextUpToDate = 171;
inline constexpr int kTextNoAnswer = 172;
inline constexpr int kTextNewVersion = 173;  // "%s: %s (build %d)."

// orlocfg, titles of dialogs no other text names, and the failed write of
// the task manager's exception list.
inline constexpr int kTextTaskbarButtonsTitle = 119;
inline constexpr int kTextGestureMapTitle = 120;
inline constexpr int kTextExceptionsNotSaved = 121;

// Every number above, for the checks that each language file holds them all
// (tests/lang/text_ids_check.sh makes sure this list and the names agree).
inline constexpr int kAllTextIds[] = {
    kTextLanguageName,
    kTextStartMenu, kTextClose, kTextCloseAll, kTextOptions, kTextSoftReset, kTextRotatePortrait,
    kTextRotateRight, kTextRotateLeft, kTextExit, kTextToday, kTextSystemStartMenu, kTextTaskManager,
    kTextTabbedPanelAction, kTextNoAction, kTextShortcut, kTextContact, kTextPowerOff, kTextSuspend,
    kTextTabbedPanel,
    kTextCancel, kTextDelete, kTextName, kTextAdd, kTextHideIcons, kTextUseBackgroundImage, kTextViewMenu,
    kTextRefresh, kTextSettingsFolder, kTextProgramsFolder, kTextNewFolder, kTextRename, kTextAddFolderLink,
    kTextAddProgram, kTextSettingsPersonal, kTextSettingsSystem, kTextSettingsConnections,
    kTextGroupedSettings, kTextRecentPrograms,
    kTextHideButton, kTextShowAsList,
    kTextAddException, kTextRemoveException, kTextShowInTaskPanel, kTextShowInPopupMenu, kTextToClose,
    kTextHardClose,
    kTextBacklight, kTextSpeakerVolume, kTextRingerVolume, kTextVolumePresets, kTextLock, kTextMoveCell,
    kTextDropCell, kTextSendSms, kTextMobileNumber, kTextHomeNumber, kTextWorkNumber,
    kTextDownload, kTextNewVersionAvailable, kTextInstalledVersion, kTextAvailableVersion,
    kTextBatteryPage, kTextMemoryPage, kTextMenuPage, kTextBacklightPage, kTextGeneralPage, kTextUpdatePage,
    kTextCloseOnHold, kTextCloseOnTap, kTextLanguage, kTextAbout, kTextAutorun, kTextColorScheme,
    kTextCloseButton, kTextCustomize,
    kTextFontPreview, kTextFont, kTextSize, kTextBold, kTextItalic, kTextBigIcons, kTextSelectDelay,
    kTextTaskMenuWidth, kTextMaximumWidth,
    kTextButtons, kTextExceptions, kTextIconsAlignLeft, kTextNotifications, kTextGestures, kTextGestureRows,
    kTextWidth, kTextHeight, kTextTapAction, kTextHoldAction, kTextDockLeft, kTextDockRight, kTextLeftGroup,
    kTextRightGroup, kTextMoveUp, kTextMoveDown, kTextAlign, kTextChangeImage,
    kTextGrid, kTextDynamicAtCharging, kTextShowAllZones, kTextRedZone, kTextYellowZone,
    kTextHideIndicator, kTextOnlyNumbers,
    kTextTaskPanelColors, kTextFileName, kTextRed, kTextGreen, kTextBlue, kTextSaveAs,
    kTextLevelIndicatorColors, kTextMenuTextColor, kTextMenuBackgroundColor, kTextSelectedTextColor,
    kTextSelectedBackgroundColor, kTextSeparatorColor, kTextGradientColor, kTextGradientBorder, kTextGray,
    kTextYellow, kTextReplaceFile, kTextApplyToZone, kTextSchemeNotSaved, kTextArrowColor,
    kTextBacklightMode,
    kTextCheckNewVersion, kTextCheckNever, kTextCheckDaily, kTextCheckManually, kTextConnecting,
    kTextReading, kTextUpToDate, kTextNoAnswer, kTextNewVersion,
    kTextTaskbarButtonsTitle, kTextGestureMapTitle, kTextExceptionsNotSaved,
};

}  // namespace common
