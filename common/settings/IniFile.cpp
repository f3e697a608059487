#include "common/settings/IniFile.h"

#include <windows.h>

#include <climits>
#include <cstring>
#include <cwchar>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The first unit in [at, end) that is one of kUnits, or end. Eight units at a
// time where the processor compares vectors; never reads outside the range.
template <wchar_t... kUnits>
const wchar_t* FindFirstOf(const wchar_t* at, const wchar_t* end) {
#if defined(__SSE2__)
  for (; end - at >= 8; at += 8) {
    __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    __m128i hits = _mm_setzero_si128();
    ((hits = _mm_or_si128(hits, _mm_cmpeq_epi16(units, _mm_set1_epi16(static_cast<short>(kUnits))))), ...);
    if (int mask = _mm_movemask_epi8(hits)) return at + (__builtin_ctz(static_cast<unsigned>(mask)) >> 1);
  }
#endif
  while (at != end && ((*at != kUnits) && ...)) ++at;
  return at;
}

template <wchar_t... kUnits>
wchar_t* FindFirstOf(wchar_t* at, wchar_t* end) {
  return const_cast<wchar_t*>(FindFirstOf<kUnits...>(static_cast<const wchar_t*>(at), static_cast<const wchar_t*>(end)));
}

wchar_t AsciiUpper(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - (L'a' - L'A')) : c; }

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

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr char kUtf16Mark[] = "\xFF\xFE";

bool StartsWith(const char* bytes, size_t size, const char* mark, size_t markSize) {
  return size >= markSize && std::memcmp(bytes, mark, markSize) == 0;
}

// The units of UTF-8 bytes (invalid sequences become U+FFFD unless strict);
// null when strict and the bytes are no valid UTF-8, or when there is no
// memory.
std::unique_ptr<wchar_t[]> FromUtf8(const char* bytes, size_t size, bool strict, size_t& length) {
  const DWORD flags = strict ? MB_ERR_INVALID_CHARS : 0;
  const int count = size ? MultiByteToWideChar(CP_UTF8, flags, bytes, static_cast<int>(size), nullptr, 0) : 0;
  if (size && count <= 0) return nullptr;
  std::unique_ptr<wchar_t[]> units(new (std::nothrow) wchar_t[static_cast<size_t>(count) + 1]);
  if (!units) return nullptr;
  if (size) MultiByteToWideChar(CP_UTF8, flags, bytes, static_cast<int>(size), units.get(), count);
  length = static_cast<size_t>(count);
  return units;
}

// A file the system wrote is UTF-16 with its mark. A text editor may have
// saved it as UTF-8 instead: with the UTF-8 mark, or without any mark. An
// unmarked file is UTF-8 when its bytes are valid UTF-8 and hold no NUL
// byte (UTF-16 text of Latin letters has one in every other byte);
// anything else stays UTF-16, as before. The units of a UTF-8 file and
// their count; null when the file is UTF-16.
std::unique_ptr<wchar_t[]> DecodeUtf8File(const char* bytes, size_t size, size_t& length) {
  if (StartsWith(bytes, size, kUtf16Mark, 2)) return nullptr;
  if (StartsWith(bytes, size, kUtf8Mark, 3)) return FromUtf8(bytes + 3, size - 3, false, length);
  if (size == 0 || std::memchr(bytes, 0, size)) return nullptr;
  return FromUtf8(bytes, size, true, length);
}

}  // namespace

LoadError::LoadError(const std::wstring& path) : text_(L"Invalid file: " + path), narrow_(ToUtf8(text_)) {}

IniNode::ChildPtr& IniNode::ChildPtr::operator=(ChildPtr&& other) noexcept {
  if (this != &other) {
    if (owned_) delete node_;
    node_ = other.node_;
    owned_ = other.owned_;
    other.node_ = nullptr;
  }
  return *this;
}

IniNode::ChildPtr::~ChildPtr() {
  if (owned_) delete node_;
}

IniNode::IniNode(std::wstring_view name, Kind kind) : kind_(kind), name_(name) {}

IniNode::IniNode(std::wstring_view key, std::wstring_view text)
    : kind_(Kind::Entry), hasValue_(true), name_(key), value_(std::wstring(text)) {}

IniNode::IniNode(std::wstring_view key, int number)
    : kind_(Kind::Entry), hasValue_(true), name_(key), value_(std::to_wstring(number)) {}

IniNode::~IniNode() = default;

const std::wstring& IniNode::name() const {
  if (!nameMade_) {
    name_.assign(nameText_);
    nameMade_ = true;
  }
  return name_;
}

const std::wstring* IniNode::value() const {
  if (!hasValue_) return nullptr;
  if (!valueMade_) {
    value_.emplace(valueText_);
    valueMade_ = true;
  }
  return &*value_;
}

IniNode* IniNode::Append(std::unique_ptr<IniNode> child) {
  if (!IsSection() || !child) return nullptr;
  children_.emplace_back(std::move(child));
  return children_.back().get();
}

IniNode* IniNode::AppendSection(std::wstring_view name) { return Append(std::make_unique<IniNode>(name, Kind::Section)); }

IniNode* IniNode::AppendEntry(std::wstring_view key, std::wstring_view text) {
  return Append(std::make_unique<IniNode>(key, text));
}

IniNode* IniNode::AppendEntry(std::wstring_view key, int number) { return Append(std::make_unique<IniNode>(key, number)); }

// The parse works on spans of the text the root keeps: a name, key or value
// is found by a pointer scan and its node refers to it there. The rare
// token that holds units the format drops (spaces and CR in a key, CR in a
// value) is rewritten without them in place, over its own span.
class IniFile::Parser {
 public:
  Parser(IniNode& root, wchar_t* text, size_t length) : root_(root), at_(text), end_(text + length) {}

  void Run() {
    at_ = FindFirstOf<L'['>(at_, end_);
    while (at_ != end_) {
      // at_ is at a '['.
      wchar_t* name = at_ + 1;
      wchar_t* close = FindFirstOf<L']'>(name, end_);
      if (close == end_) return;  // an unclosed header yields no section
      auto section = std::make_unique<IniNode>(std::wstring_view(), IniNode::Kind::Section);
      section->nameText_ = Cut(std::wstring_view(name, close - name));
      section->nameMade_ = false;
      IniNode* added = root_.Append(std::move(section));
      at_ = close + 1;
      ReadBody(*added);
    }
  }

 private:
  struct Entry {
    std::wstring_view key, value;
  };

  // The entry lines of one section, up to the next '[' outside a value or
  // the end of the text.
  void ReadBody(IniNode& section) {
    entries_.clear();
    while (at_ != end_) {
      wchar_t* key = at_;
      at_ = FindFirstOf<L'\n', L'[', L'='>(at_, end_);
      if (at_ == end_ || *at_ == L'[') break;  // no '=': the line yields nothing
      if (*at_ == L'\n') {
        ++at_;
        continue;
      }
      wchar_t* keyEnd = at_;
      bool plainKey = FindFirstOf<L' ', L'\r'>(key, keyEnd) == keyEnd;
      wchar_t* value = ++at_;
      at_ = FindFirstOf<L'\n'>(at_, end_);
      wchar_t* valueEnd = at_;
      if (at_ != end_) ++at_;
      std::wstring_view keyText = plainKey ? Cut(std::wstring_view(key, keyEnd - key)) : Compact(key, keyEnd, true);
      std::wstring_view valueText = ValueText(value, valueEnd);
      if (!keyText.empty() && !valueText.empty()) entries_.push_back({keyText, valueText});
    }
    Store(section);
  }

  // The section's entries in one block, its list grown once.
  void Store(IniNode& section) {
    if (entries_.empty()) return;
    // A failed allocation fails the whole parse, as any other allocation of
    // it does: a section that silently lost its entries would be written
    // back without them.
    std::unique_ptr<IniNode[]> block(new IniNode[entries_.size()]);
    section.children_.reserve(section.children_.size() + entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) {
      IniNode& entry = block[i];
      entry.hasValue_ = true;
      entry.nameMade_ = entry.valueMade_ = false;
      entry.nameText_ = entries_[i].key;
      entry.valueText_ = entries_[i].value;
      section.children_.emplace_back(&entry);
    }
    section.block_ = std::move(block);
  }

  // The value without its CR units, cut at the limit.
  static std::wstring_view ValueText(wchar_t* begin, wchar_t* end) {
    wchar_t* last = end;
    if (last != begin && last[-1] == L'\r') --last;  // the CR of CR LF
    if (FindFirstOf<L'\r'>(begin, last) == last) return Cut(std::wstring_view(begin, last - begin));
    return Compact(begin, end, false);
  }

  // Moves the units of [begin, end) other than CR (and spaces, for a key) to
  // the front of that span, at most kMaxTokenUnits of them, and returns them.
  static std::wstring_view Compact(wchar_t* begin, wchar_t* end, bool dropSpaces) {
    size_t size = 0;
    for (wchar_t* at = begin; at != end && size < kMaxTokenUnits; ++at)
      if (*at != L'\r' && !(dropSpaces && *at == L' ')) begin[size++] = *at;
    return std::wstring_view(begin, size);
  }

  IniNode& root_;
  wchar_t* at_;
  wchar_t* const end_;
  std::vector<Entry> entries_;
};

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
  size_t length = read / sizeof(wchar_t);
  if (std::unique_ptr<wchar_t[]> decoded = DecodeUtf8File(reinterpret_cast<const char*>(units.get()), read, length))
    units = std::move(decoded);
  ParseOwned(root, std::move(units), length);
}

void IniFile::Parse(IniNode& root, const wchar_t* text, size_t length) {
  if (!root.IsSection() || length == 0) return;  // an entry takes no sections
  std::unique_ptr<wchar_t[]> copy(new wchar_t[length]);
  std::memcpy(copy.get(), text, length * sizeof(wchar_t));
  ParseOwned(root, std::move(copy), length);
}

void IniFile::ParseOwned(IniNode& root, std::unique_ptr<wchar_t[]> text, size_t length) {
  if (!root.IsSection()) return;
  wchar_t* units = text.get();
  root.texts_.push_back(std::move(text));
  Parser(root, units, length).Run();
}

const IniNode* IniFile::FindSection(const IniNode& root, std::wstring_view name) {
  for (const auto& child : root.children())
    if (child->IsSection() && EqualsNoCase(child->NameView(), name)) return child.get();
  return nullptr;
}

const std::wstring* IniFile::GetValue(const IniNode& section, std::wstring_view key) {
  static const std::wstring kEmpty;
  for (const auto& child : section.children()) {
    if (child->IsSection() || !EqualsNoCase(child->NameView(), key)) continue;
    return child->value() ? child->value() : &kEmpty;
  }
  return nullptr;
}

std::string IniFile::Serialize(const IniNode& root) {
  std::wstring text;
  for (const auto& section : root.children()) {
    if (!section->IsSection()) continue;
    text += L'[';
    text += Cut(section->NameView());
    text += L"]\r\n";
    for (const auto& entry : section->children()) {
      if (entry->IsSection()) continue;
      text += Cut(entry->NameView());
      text += L'=';
      text += Cut(entry->ValueView());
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
  // Names that share a start often differ in their last unit ("Button1",
  // "Button2"): an ASCII pair there that differs in any case settles it.
  if (!a.empty() && a.back() != b.back() && a.back() < 0x80 && b.back() < 0x80 &&
      AsciiUpper(a.back()) != AsciiUpper(b.back()))
    return false;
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
    if (AsciiUpper(x) != AsciiUpper(y)) return false;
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
