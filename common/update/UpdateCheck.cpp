/*
 * Fetches the update file through WinINet and fills an UpdateResult from one section of it.
 * CheckForUpdate starts Winsock, opens a session and then the request, collects the bytes and
 * passes a non-empty answer to ReadUpdateAnswer, which decodes the UTF-8, parses it as sectioned
 * text and takes out the values. If Winsock or either handle cannot be had, it returns 0 at once,
 * and the scope objects release whatever was already opened.
 */
#include "common/update/UpdateCheck.h"

#include <winsock2.h>
#include <windows.h>
#include <wininet.h>

#include <climits>
#include <cstdio>
#include <cwctype>
#include <optional>
#include <vector>

#include "common/settings/IniFile.h"

namespace common {

namespace {

// A WinINet handle, closed when it goes.
class InternetHandle {
 public:
  explicit InternetHandle(HINTERNET handle) : handle_(handle) {}
  // Not copyable, because two owners would close the same handle twice.
  InternetHandle(const InternetHandle&) = delete;
  InternetHandle& operator=(const InternetHandle&) = delete;
  ~InternetHandle() {
    if (handle_) InternetCloseHandle(handle_);
  }
  HINTERNET get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  HINTERNET handle_;
};

// Winsock started for the check's lifetime.
class WinsockScope {
 public:
  WinsockScope() {
    WSADATA data{};
    // The outcome is kept because WSACleanup may only be called to match a WSAStartup that
    // succeeded.
    started_ = WSAStartup(MAKEWORD(2, 0), &data) == 0;
  }
  WinsockScope(const WinsockScope&) = delete;
  WinsockScope& operator=(const WinsockScope&) = delete;
  ~WinsockScope() {
    if (started_) WSACleanup();
  }
  bool started() const { return started_; }

 private:
  bool started_;
};

void ShowStatus(HWND status, const std::wstring& text) {
  // When the window belongs to another thread, this call waits until that thread handles the
  // message, so that thread must keep processing messages.
  if (status) SetWindowTextW(status, text.c_str());
}

// The number as _wtol reads it (white space, a sign, decimal digits up to
// the first other character), or none when it does not fit in 32 bits:
// such a build number is no build at all rather than the largest one.
std::optional<int32_t> ReadBuildNumber(const std::wstring& text) {
  size_t i = 0;
  while (i < text.size() && std::iswspace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  long long value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = value * 10 + (text[i] - L'0');
    // One more than INT_MAX is let through so that "-2147483648" can still be read; stopping here
    // also keeps a long run of digits from overflowing value.
    if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  // Catches 2147483648 without a minus sign, which the check in the loop lets pass.
  if (value > INT_MAX || value < INT_MIN) return std::nullopt;
  return static_cast<int32_t>(value);
}

// All the bytes the request gives, up to the limit.
std::string ReadAnswer(HINTERNET request) {
  std::string bytes(kUpdateAnswerLimit, '\0');
  size_t total = 0;
  // A single read may return fewer bytes than asked for, so reading goes on until the buffer is
  // full, a read gives 0 bytes or a read fails; the bytes received before a failure are kept.
  while (total < bytes.size()) {
    DWORD read = 0;
    if (!InternetReadFile(request, bytes.data() + total, static_cast<DWORD>(bytes.size() - total), &read) ||
        read == 0)
      break;
    total += read;
  }
  bytes.resize(total);
  return bytes;
}

std::wstring FromUtf8(std::string_view bytes) {
  if (bytes.empty()) return {};
  // This first call only measures. The length is passed explicitly, so the count includes no
  // terminating null.
  const int units = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (units <= 0) return {};
  std::wstring text(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), units);
  return text;
}

}  // namespace

const wchar_t* UpdateSection(LANGID language) { return language == kRussianLanguage ? L"ru" : L"en"; }

void ReadUpdateAnswer(std::string_view bytes, const wchar_t* section, UpdateResult& result) {
  if (bytes.size() > kUpdateAnswerLimit) bytes = bytes.substr(0, kUpdateAnswerLimit);
  std::wstring text = FromUtf8(bytes);
  // Left in place, the mark would become part of the first line and could hide a section header
  // there.
  if (!text.empty() && text.front() == 0xFEFF) text.erase(0, 1);  // a UTF-8 byte-order mark
  auto root = MakeRoot();
  IniFile::Parse(*root, text);
  const IniNode* found = IniFile::FindSection(*root, section);
  if (!found) return;
  // A build that does not fit in 32 bits becomes 0, while an absent key leaves the earlier value.
  if (const std::wstring* build = IniFile::GetValue(*found, L"build")) result.build = ReadBuildNumber(*build).value_or(0);
  const std::wstring* version = IniFile::GetValue(*found, L"version");
  result.version = version ? std::optional<std::wstring>(*version) : std::nullopt;
  const std::wstring* url = IniFile::GetValue(*found, L"url");
  result.url = url ? std::optional<std::wstring>(*url) : std::nullopt;
}

int CheckForUpdate(UpdateResult& result, const std::wstring& address, const std::wstring& connectingText,
                   const std::wstring& readingText) {
  return CheckForUpdate(result, address, connectingText, readingText, GetSystemDefaultLangID());
}

int CheckForUpdate(UpdateResult& result, const std::wstring& address, const std::wstring& connectingText,
                   const std::wstring& readingText, LANGID language) {
  const wchar_t* section = UpdateSection(language);
  ShowStatus(result.statusWindow, connectingText);
  // Declared before the two handles, so destruction in reverse order closes the request, then the
  // session, and calls WSACleanup last.
  WinsockScope winsock;
  if (!winsock.started()) {
    std::fputs("can't startup WinSock DLL\n", stdout);
    return 0;
  }
  InternetHandle session(InternetOpenW(kUpdateAgent, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
  if (!session) return 0;
  InternetHandle request(InternetOpenUrlW(session.get(), address.c_str(), nullptr, 0, 0, 0));
  if (!request) return 0;
  ShowStatus(result.statusWindow, readingText);
  const std::string answer = ReadAnswer(request.get());
  int answered = 0;
  if (!answer.empty()) {
    ReadUpdateAnswer(answer, section, result);
    answered = 1;
  }
  ShowStatus(result.statusWindow, L"");
  result.found = true;
  result.dialogShown = false;
  return answered;
}

}  // namespace common
