/*
 * Reads and writes whole files and turns a tab's cells into plain text, so that tests can compare
 * files and layouts as strings. Text goes out as UTF-16 behind a byte-order mark, and ReadBytes
 * hands back the raw bytes with that mark still in front, so a caller skips two bytes before
 * reading them as text.
 */
#include "panel/PanelTesting.h"


#include "bar/panel/ContactCell.h"
#include "bar/panel/LevelCell.h"
#include "bar/panel/ShortcutCell.h"
#include "bar/panel/VolumeCell.h"
#include "common/settings/AtomicFile.h"
#include "platform/Handles.h"

namespace panel_testing {

std::wstring PanelFilePath() { return std::wstring(kProgramFolder) + L"settings\\" + orlo::kTabSetFileName; }

bool WriteUtf16File(const std::wstring& path, const std::wstring& text) {
  std::string bytes = "\xFF\xFE";
  // wchar_t is two bytes on Windows, so "ab" adds four bytes after the mark; no terminating null
  // is written.
  bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
  return common::WriteFileAtomically(path, bytes);
}

std::string ReadBytes(const std::wstring& path) {
  platform::UniqueFile file(
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  // To the caller, a file that cannot be opened looks the same as an empty one.
  if (!file) return {};
  std::string bytes;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file.get(), buffer, sizeof(buffer), &read, nullptr) && read > 0) bytes.append(buffer, read);
  return bytes;
}

std::wstring DescribeCells(const orlo::CellList& cells) {
  std::wstring text;
  for (const auto& cell : cells) {
    std::wstring line = std::to_wstring(cell->Kind()) + L" " + std::to_wstring(cell->GetColumn()) + L"," +
                        std::to_wstring(cell->GetRow());
    // A cell that matches none of these casts, such as a lock, gives only its kind and place: "8
    // 4,0".
    if (auto* shortcut = dynamic_cast<const orlo::ShortcutCell*>(cell.get()))
      line += L" " + shortcut->Path() + L"|" + shortcut->Arguments();
    if (auto* level = dynamic_cast<const orlo::LevelCell*>(cell.get()))
      line += L" " + level->Source()->KindName() + L"=" + std::to_wstring(level->Level());
    if (auto* volume = dynamic_cast<const orlo::VolumeCell*>(cell.get()))
      for (int value : volume->Levels()) line += L" " + std::to_wstring(value);
    if (auto* contact = dynamic_cast<const orlo::ContactCell*>(cell.get()))
      line += L" oid=" + std::to_wstring(contact->Oid());
    text += line + L"\n";
  }
  return text;
}

}  // namespace panel_testing
