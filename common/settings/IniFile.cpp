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

// The parse works on spans of the text: a name, key or value is found by a
// pointer scan and copied once into its node, at its final size. The rare
// token that holds units the format drops (spaces and CR in a key, CR in a
// value) is first gathered without them into a fixed buffer of the limit's
// size.
class Parser {
 public:
  Parser(IniNode& root, const wchar_t* text, size_t length) : root_(root), at_(text), end_(text + length) {}

  void Run() {
    at_ = Find(at_, L'[');
    while (at_ != end_) {
      // at_ is at a '['.
      const wchar_t* name = at_ + 1;
      const wchar_t* close = Find(name, L']');
      if (close == end_) return;  // an unclosed header yields no section
      IniNode* section = root_.AppendSection(Cut(std::wstring_view(name, close - name)));
      at_ = close + 1;
      ReadBody(*section);
    }
  }

 private:
  const wchar_t* Find(const wchar_t* from, wchar_t unit) const {
    while (from != end_ && *from != unit) ++from;
    return from;
  }

  // The entry lines of one section, up to the next '[' outside a value or
  // the end of the text. The entries are gathered first, so the section's
  // list is allocated once at its final size.
  void ReadBody(IniNode& section) {
    entries_.clear();
    while (at_ != end_) {
      const wchar_t* key = at_;
      bool plainKey = true;
      while (at_ != end_ && *at_ != L'\n' && *at_ != L'[' && *at_ != L'=') {
        if (*at_ == L' ' || *at_ == L'\r') plainKey = false;
        ++at_;
      }
      if (at_ == end_ || *at_ == L'[') break;  // no '=': the line yields nothing
      if (*at_ == L'\n') {
        ++at_;
        continue;
      }
      const wchar_t* keyEnd = at_;
      const wchar_t* value = ++at_;
      at_ = Find(at_, L'\n');
      const wchar_t* valueEnd = at_;
      if (at_ != end_) ++at_;
      std::wstring_view keyText = plainKey ? Cut(std::wstring_view(key, keyEnd - key)) : Gather(key, keyEnd, keyBuffer_, true);
      std::wstring_view valueText = ValueText(value, valueEnd);
      if (!keyText.empty() && !valueText.empty()) entries_.push_back(std::make_unique<IniNode>(keyText, valueText));
    }
    section.AppendAll(entries_);
  }

  // The value without its CR units, cut at the limit.
  std::wstring_view ValueText(const wchar_t* begin, const wchar_t* end) {
    const wchar_t* last = end;
    if (last != begin && last[-1] == L'\r') --last;  // the CR of CR LF
    const wchar_t* cr = begin;
    while (cr != last && *cr != L'\r') ++cr;
    if (cr == last) return Cut(std::wstring_view(begin, last - begin));
    return Gather(begin, end, valueBuffer_, false);
  }

  // The units of [begin, end) without CR (and without spaces for a key), at
  // most kMaxTokenUnits of them.
  static std::wstring_view Gather(const wchar_t* begin, const wchar_t* end, wchar_t* buffer, bool dropSpaces) {
    size_t size = 0;
    for (; begin != end && size < kMaxTokenUnits; ++begin)
      if (*begin != L'\r' && !(dropSpaces && *begin == L' ')) buffer[size++] = *begin;
    return std::wstring_view(buffer, size);
  }

  IniNode& root_;
  const wchar_t* at_;
  const wchar_t* const end_;
  IniNode::Children entries_;
  wchar_t keyBuffer_[kMaxTokenUnits];
  wchar_t valueBuffer_[kMaxTokenUnits];
};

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

void IniNode::AppendAll(Children& nodes) {
  if (IsSection()) {
    children_.reserve(children_.size() + nodes.size());
    for (auto& node : nodes)
      if (node) children_.push_back(std::move(node));
  }
  nodes.clear();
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
  // Not value-initialised: ReadFile fills what is parsed.
  std::unique_ptr<wchar_t[]> units(new (std::nothrow) wchar_t[static_cast<size_t>(size.QuadPart) / sizeof(wchar_t) + 1]);
  if (!units) return;
  DWORD read = 0;
  if (!ReadFile(file.get(), units.get(), static_cast<DWORD>(size.QuadPart), &read, nullptr)) return;
  file.reset();
  Parse(root, units.get(), read / sizeof(wchar_t));
}

void IniFile::Parse(IniNode& root, const wchar_t* text, size_t length) {
  if (!root.IsSection()) return;  // an entry takes no sections
  Parser(root, text, length).Run();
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
  // Upper-casing maps ASCII to ASCII, so a pair of ASCII units decides its
  // place on its own: only a differing pair with a unit beyond ASCII needs
  // the system's case table.
  for (size_t i = 0; i < a.size(); ++i) {
    wchar_t x = a[i], y = b[i];
    if (x == y) continue;
    if (x >= 0x80 || y >= 0x80) {
      return CompareStringOrdinal(a.data() + i, static_cast<int>(a.size() - i), b.data() + i,
                                  static_cast<int>(b.size() - i), TRUE) == CSTR_EQUAL;
    }
    if (x >= L'a' && x <= L'z') x = static_cast<wchar_t>(x - (L'a' - L'A'));
    if (y >= L'a' && y <= L'z') y = static_cast<wchar_t>(y - (L'a' - L'A'));
    if (x != y) return false;
  }
  return true;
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
