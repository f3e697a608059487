/*
 * Reads, writes and deletes single registry values, opening the key anew for each call and holding
 * it in a UniqueKey for that call only. Reads go through OpenForRead and turn a missing key, a
 * missing value and a wrong type alike into nullopt. Writes go through OpenForWrite, which creates
 * the key when needed.
 */
#include "Registry.h"

#include <vector>

#include "Handles.h"

namespace platform {

namespace {

UniqueKey OpenForRead(HKEY root, const wchar_t* key) {
  UniqueKey k;
  // Leaves k empty after a failed open, which is what the callers test with !k.
  if (RegOpenKeyExW(root, key, 0, KEY_QUERY_VALUE, k.put()) != ERROR_SUCCESS) k.release();
  return k;
}

UniqueKey OpenForWrite(HKEY root, const wchar_t* key) {
  UniqueKey k;
  // Creates missing parent keys as well; option 0 makes the new keys permanent rather than
  // volatile.
  if (RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr, k.put(),
                      nullptr) != ERROR_SUCCESS)
    k.release();
  return k;
}

}  // namespace

std::optional<DWORD> RegReadDword(HKEY root, const wchar_t* key, const wchar_t* value) {
  UniqueKey k = OpenForRead(root, key);
  if (!k) return std::nullopt;
  DWORD type = 0, data = 0, size = sizeof(data);
  // A larger value fails with ERROR_MORE_DATA, and four bytes of another type are refused by the
  // type check.
  if (RegQueryValueExW(k.get(), value, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof(data))
    return std::nullopt;
  return data;
}

bool RegWriteDword(HKEY root, const wchar_t* key, const wchar_t* value, DWORD data) {
  UniqueKey k = OpenForWrite(root, key);
  return k && RegSetValueExW(k.get(), value, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                             sizeof(data)) == ERROR_SUCCESS;
}

std::optional<std::wstring> RegReadString(HKEY root, const wchar_t* key, const wchar_t* value,
                                          size_t maxChars) {
  UniqueKey k = OpenForRead(root, key);
  if (!k || maxChars == 0) return std::nullopt;
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(k.get(), value, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return std::nullopt;
  // size is in bytes and the stored text may lack its terminator: 6 bytes of "abc" give 4 zeroed
  // units, the last one spare.
  std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
  DWORD got = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
  if (RegQueryValueExW(k.get(), value, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                       &got) != ERROR_SUCCESS)
    return std::nullopt;
  buffer.back() = L'\0';
  std::wstring text(buffer.data());
  // maxChars counts the terminator, so 4 turns "abcdef" into "abc".
  if (text.size() >= maxChars) text.resize(maxChars - 1);
  return text;
}

bool RegWriteString(HKEY root, const wchar_t* key, const wchar_t* value, const std::wstring& data) {
  UniqueKey k = OpenForWrite(root, key);
  return k && RegSetValueExW(k.get(), value, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                             static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))) ==
                  ERROR_SUCCESS;
}

bool RegDeleteValueOf(HKEY root, const wchar_t* key, const wchar_t* value) {
  UniqueKey k;
  if (RegOpenKeyExW(root, key, 0, KEY_SET_VALUE, k.put()) != ERROR_SUCCESS) return false;
  LONG rc = RegDeleteValueW(k.get(), value);
  // A value that is already absent counts as deleted.
  return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

}  // namespace platform
