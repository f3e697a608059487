// The update check: one request for the update file, whose section for the
// system's language names the newest version, its build number and where
// to download it.
//
// The file is UTF-8 text in the sectioned format of the settings files, at
// most kUpdateAnswerLimit bytes (anything beyond is cut): a section "ru"
// read on a system whose default language is Russian (0x0419), "en" on any
// other, each with "version", "build" and "url".
#pragma once
#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "common/update/UpdateResult.h"

namespace common {

inline constexpr size_t kUpdateAnswerLimit = 4096;
inline constexpr wchar_t kUpdateAgent[] = L"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)";
inline constexpr LANGID kRussianLanguage = 0x0419;

// "ru" for Russian, "en" for every other language.
const wchar_t* UpdateSection(LANGID language);

// Reads an answer of the server (the bytes as they came, cut to the limit)
// into result: the section's "build" (when present), "version" and "url".
// Every byte is converted, however many characters it makes.
void ReadUpdateAnswer(std::string_view bytes, const wchar_t* section, UpdateResult& result);

// Asks the server at address (a full http:// address of the update file).
// The status window, when result has one, shows connectingText, then
// readingText, and is cleared at the end. 1 when the server answered with
// at least one byte (result is then filled, found set and dialogShown
// cleared), else 0. Blocks until the server answers or the connection
// fails: orlo runs it on a worker thread.
int CheckForUpdate(UpdateResult& result, const std::wstring& address, const std::wstring& connectingText,
                   const std::wstring& readingText);
// The same with the language given instead of the system's default.
int CheckForUpdate(UpdateResult& result, const std::wstring& address, const std::wstring& connectingText,
                   const std::wstring& readingText, LANGID language);

}  // namespace common
