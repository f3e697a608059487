#include "common/settings/IniFile.h"

#include <windows.h>

#include <climits>
#include <cstring>
#include <cwchar>
#include <new>

#include "common/settings/AtomicFile.h"
#include "platform/Handles.h"

namespace common {

namespace {

std::string ToUtf8(const std::wstring& text) {
  if (text.empty()) return {};
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
  return out;
}

void AddLimited(std::wstring& token, wchar_t unit) {
  if (token.size() < kMaxTokenUnits) token.push_back(unit);
}

std::wstring_view Cut(std::wstring_view text) { return text.substr(0, kMaxTokenUnits); }

bool IsSpaceUnit(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

// The fields of a numeric list value, from at most its first 199 units (the
// text up to an embedded terminator, as a C string copy would see it).
std::vector<std::wstring_view> ListFields(const std::wstring* value) {
  if (!value) return {};
  std::wstring_view text(*value);
  text = text.substr(0, kMaxNumberListUnits);
  if (size_t nul = text.find(L'\0'); nul != std::wstring_view::npos) text = text.substr(0, nul);
  return SplitFields(text);
}

}  // namespace

LoadError::LoadError(const std::wstring& path) : text_(L"Invalid file: " + path), narrow_(ToUtf8(text_)) {}

IniNode::IniNode(std::wstring_view name, Kind kind) : kind_(kind), name_(name) {}

IniNode::IniNode(std::wstring_view key, std::wstring_view text) : kind_(Kind::Entry), name_(key), value_(std::wstring(text)) {}

IniNode::IniNode(std::wstring_view key, int number) : kind_(Kind::Entry), name_(key), value_(std::to_wstring(number)) {}

IniNode* IniNode::Append(std::unique_ptr<IniNode> child) {
  if (!IsSection() || !child) return nullptr;
  children_.push_back(std::move(child));
  return children_.back().get();
}

IniNode* IniNode::AppendSection(std::wstring_view name) { return Append(std::make_unique<IniNode>(name, Kind::Section)); }

IniNode* IniNode::AppendEntry(std::wstring_view key, std::wstring_view text) {
  return Append(std::make_unique<IniNode>(key, text));
}

IniNode* IniNode::AppendEntry(std::wstring_view key, int number) { return Append(std::make_unique<IniNode>(key, number)); }

void IniFile::Load(IniNode& root, const std::wstring& path) {
  platform::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) throw LoadError(path);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 || size.QuadPart > 0x7FFFFFFF) return;
  std::vector<wchar_t> units;
  try {
    units.resize(static_cast<size_t>(size.QuadPart) / sizeof(wchar_t) + 1);
  } catch (const std::bad_alloc&) {
    return;
  }
  DWORD read = 0;
  if (!ReadFile(file.get(), units.data(), static_cast<DWORD>(size.QuadPart), &read, nullptr)) return;
  file.reset();
  Parse(root, units.data(), read / sizeof(wchar_t));
}

void IniFile::Parse(IniNode& root, const wchar_t* text, size_t length) {
  enum class State { BeforeFirstSection, Header, Key, Value };
  State state = State::BeforeFirstSection;
  IniNode* section = nullptr;
  std::wstring name, key, value;

  auto endLine = [&] {
    if (state == State::Value && !key.empty() && !value.empty() && section)
      section->Append(std::make_unique<IniNode>(key, value));
    key.clear();
    value.clear();
    state = State::Key;
  };

  for (size_t i = 0; i < length; ++i) {
    wchar_t c = text[i];
    switch (state) {
      case State::BeforeFirstSection:
        if (c == L'[') {
          name.clear();
          state = State::Header;
        }
        break;
      case State::Header:
        if (c == L']') {
          section = root.AppendSection(name);
          key.clear();
          value.clear();
          state = State::Key;
        } else {
          AddLimited(name, c);
        }
        break;
      case State::Key:
        if (c == L'\n') {
          endLine();
        } else if (c == L'[') {
          key.clear();
          name.clear();
          state = State::Header;
        } else if (c == L'=') {
          value.clear();
          state = State::Value;
        } else if (c != L'\r' && c != L' ') {
          AddLimited(key, c);
        }
        break;
      case State::Value:
        if (c == L'\n') {
          endLine();
        } else if (c != L'\r') {
          AddLimited(value, c);
        }
        break;
    }
  }
  if (state == State::Key || state == State::Value) endLine();
}

const IniNode* IniFile::FindSection(const IniNode& root, std::wstring_view name) {
  for (const auto& child : root.children())
    if (child->IsSection() && EqualsNoCase(child->name(), name)) return child.get();
  return nullptr;
}

const std::wstring* IniFile::GetValue(const IniNode& section, std::wstring_view key) {
  static const std::wstring kEmpty;
  for (const auto& child : section.children()) {
    if (child->IsSection() || !EqualsNoCase(child->name(), key)) continue;
    return child->value() ? child->value() : &kEmpty;
  }
  return nullptr;
}

std::string IniFile::Serialize(const IniNode& root) {
  std::wstring text;
  for (const auto& section : root.children()) {
    if (!section->IsSection()) continue;
    text += L'[';
    text += Cut(section->name());
    text += L"]\r\n";
    for (const auto& entry : section->children()) {
      if (entry->IsSection()) continue;
      text += Cut(entry->name());
      text += L'=';
      if (entry->value()) text += Cut(*entry->value());
      text += L"\r\n";
    }
  }
  std::string bytes("\xFF\xFE", 2);
  size_t head = bytes.size();
  bytes.resize(head + text.size() * sizeof(wchar_t));
  for (size_t i = 0; i < text.size(); ++i) {
    bytes[head + 2 * i] = static_cast<char>(text[i] & 0xFF);
    bytes[head + 2 * i + 1] = static_cast<char>((text[i] >> 8) & 0xFF);
  }
  return bytes;
}

bool IniFile::Save(const IniNode& root, const std::wstring& path) { return WriteFileAtomically(path, Serialize(root)); }

std::vector<std::wstring_view> SplitFields(std::wstring_view text) {
  std::vector<std::wstring_view> fields;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(L',', start);
    if (comma == std::wstring_view::npos) comma = text.size();
    if (comma > start) fields.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return fields;
}

int ReadNumber(std::wstring_view text) {
  text = Cut(text);
  size_t i = 0;
  while (i < text.size() && IsSpaceUnit(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  unsigned long long magnitude = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
    magnitude = (magnitude * 10 + static_cast<unsigned>(text[i] - L'0')) & 0xFFFFFFFFull;
  auto bits = static_cast<unsigned>(magnitude);
  if (negative) bits = 0u - bits;
  return static_cast<int>(bits);
}

int ReadNumberAnyBase(std::wstring_view text) {
  std::wstring copy(Cut(text));
  long number = std::wcstol(copy.c_str(), nullptr, 0);
  if (number > INT_MAX) return INT_MAX;
  if (number < INT_MIN) return INT_MIN;
  return static_cast<int>(number);
}

unsigned ReadUnsignedAnyBase(std::wstring_view text) {
  std::wstring copy(Cut(text));
  unsigned long number = std::wcstoul(copy.c_str(), nullptr, 0);
  return number > 0xFFFFFFFFul ? 0xFFFFFFFFu : static_cast<unsigned>(number);
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  if (a.empty()) return true;
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

void ParseIntList(const std::wstring* value, int& a, int& b) {
  a = b = 0;
  auto fields = ListFields(value);
  int* targets[] = {&a, &b};
  for (size_t i = 0; i < fields.size() && i < 2; ++i) *targets[i] = ReadNumber(fields[i]);
}

void ParseIntList(const std::wstring* value, int& a, int& b, int& c) {
  a = b = c = 0;
  ParseIntListKeep(value, a, b, c);
}

void ParseIntList(const std::wstring* value, int& a, int& b, int& c, int& d) {
  a = b = c = d = 0;
  auto fields = ListFields(value);
  int* targets[] = {&a, &b, &c, &d};
  for (size_t i = 0; i < fields.size() && i < 4; ++i) *targets[i] = ReadNumber(fields[i]);
}

void ParseIntListKeep(const std::wstring* value, int& a, int& b, int& c) {
  auto fields = ListFields(value);
  int* targets[] = {&a, &b, &c};
  for (size_t i = 0; i < fields.size() && i < 3; ++i) *targets[i] = ReadNumber(fields[i]);
}

void ParseIntListKeepUnsigned(const std::wstring* value, int& a, int& b, unsigned& c) {
  auto fields = ListFields(value);
  if (fields.size() > 0) a = ReadNumber(fields[0]);
  if (fields.size() > 1) b = ReadNumber(fields[1]);
  if (fields.size() > 2) c = ReadUnsignedAnyBase(fields[2]);
}

}  // namespace common
