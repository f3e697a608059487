#include "common/settings/IniFile.h"

#include <windows.h>

#include <climits>
#include <cstring>
#include <cwchar>
#include <new>
#include <optional>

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
std::vector<std::wstring_view> ListFields(IniValue value) {
  if (!value) return {};
  std::wstring_view text = *value;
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

// One parse's nodes and child pointers in one allocation that starts with
// this header, with the text they refer to: a copy in the same allocation,
// or the buffer the file was read into. Nodes are made in order, a section
// before its entries, and destroyed in that order. The holders of the
// strings its nodes make on request come from chunks the block keeps.
class IniNode::ParseBlock {
 public:
  struct Free {
    void operator()(ParseBlock* block) const {
      block->~ParseBlock();
      ::operator delete(block);
    }
  };
  using Owner = std::unique_ptr<ParseBlock, Free>;

  // Room for `nodes` nodes, as many child pointers as `pointers` and a copy
  // of `copyUnits` units of text; throws std::bad_alloc.
  static Owner Make(size_t nodes, size_t pointers, size_t copyUnits) {
    void* memory = ::operator new(HeaderSize() + nodes * sizeof(IniNode) + pointers * sizeof(IniNode*) +
                                  copyUnits * sizeof(wchar_t));
    return Owner(new (memory) ParseBlock(nodes));
  }
  ParseBlock(const ParseBlock&) = delete;
  ParseBlock& operator=(const ParseBlock&) = delete;

  // Where the copy of the text goes (after the pointers).
  wchar_t* CopyArea(size_t pointers) const { return reinterpret_cast<wchar_t*>(pointers_ + pointers); }
  IniNode** Pointers() const { return pointers_; }
  // The next node; the caller stays within the room it asked for.
  IniNode& NewNode() { return *new (Nodes() + made_++) IniNode(*this); }
  size_t Made() const { return made_; }
  // A holder for a node's made strings, destroyed with the block.
  Extra* NewExtra();

  // The buffer the text was read into, when it is not a copy.
  std::unique_ptr<wchar_t[]> text;

 private:
  // Chunk i holds 8 << i holders; 40 chunks hold more than a parse has nodes.
  static constexpr size_t kFirstChunk = 8;
  static constexpr size_t kChunks = 40;
  // The header's size rounded up to the alignment of the nodes after it.
  static size_t HeaderSize();

  explicit ParseBlock(size_t nodes) : pointers_(reinterpret_cast<IniNode**>(Nodes() + nodes)) {}
  ~ParseBlock();
  IniNode* Nodes() const {
    return reinterpret_cast<IniNode*>(reinterpret_cast<char*>(const_cast<ParseBlock*>(this)) + HeaderSize());
  }

  IniNode** const pointers_;
  size_t made_ = 0;
  std::unique_ptr<Extra[]> extras_[kChunks];
  size_t chunks_ = 0;
  size_t extrasUsed_ = 0;  // in the last chunk
};

size_t IniNode::ParseBlock::HeaderSize() {
  return (sizeof(ParseBlock) + alignof(IniNode) - 1) / alignof(IniNode) * alignof(IniNode);
}

struct IniNode::Extra {
  // name() and value() once made (a built node's own texts from the start).
  std::optional<std::wstring> name, value;
  // The parses made into this node: they hold the nodes and texts its
  // parsed children are.
  std::vector<ParseBlock::Owner> parses;
};

IniNode::ParseBlock::~ParseBlock() {
  IniNode* nodes = Nodes();
  for (size_t i = 0; i < made_; ++i) nodes[i].~IniNode();
  for (size_t i = chunks_; i-- > 0;) extras_[i].reset();
}

IniNode::Extra* IniNode::ParseBlock::NewExtra() {
  if (chunks_ == 0 || extrasUsed_ == kFirstChunk << (chunks_ - 1)) {
    if (chunks_ == kChunks) throw std::bad_alloc();
    extras_[chunks_] = std::make_unique<Extra[]>(kFirstChunk << chunks_);
    ++chunks_;
    extrasUsed_ = 0;
  }
  return &extras_[chunks_ - 1][extrasUsed_++];
}

void IniNode::ClearChildren() {
  if (!IsSection()) return;
  if (capacity_) {
    for (uint32_t i = 0; i < size_; ++i)
      if (!items_[i]->block_) delete items_[i];
    delete[] items_;
  }
  items_ = nullptr;
  size_ = capacity_ = 0;
}

void IniNode::ReserveChildren(size_t more) {
  const size_t wanted = size_ + more;
  if (wanted <= capacity_) return;
  if (wanted > UINT32_MAX) throw std::bad_alloc();
  IniNode** items = new IniNode*[wanted];
  if (size_) std::memcpy(items, items_, size_ * sizeof(IniNode*));
  if (capacity_) delete[] items_;
  items_ = items;
  capacity_ = static_cast<uint32_t>(wanted);
}

IniNode::IniNode(std::wstring_view name, Kind kind) : kind_(kind) {
  auto extra = std::make_unique<Extra>();
  name_ = extra->name.emplace(name).data();
  nameSize_ = static_cast<uint32_t>(name.size());
  extra_ = extra.release();
  if (IsSection()) {
    items_ = nullptr;
    fold_ = Fold(name);
  }
}

uint16_t IniNode::Fold(std::wstring_view name) {
  uint32_t hash = 0;
  for (wchar_t unit : name) {
    if (unit >= 0x80) return 0;  // the system's case table may match it to an ASCII unit
    hash = hash * 31 + AsciiUpper(unit);
  }
  return static_cast<uint16_t>((hash ^ (hash >> 16)) | 1);
}

IniNode::IniNode(std::wstring_view key, std::wstring_view text) : IniNode(key, Kind::Entry) {
  value_ = extra_->value.emplace(text).data();
  size_ = static_cast<uint32_t>(text.size());
}

IniNode::IniNode(std::wstring_view key, int number) : IniNode(key, std::wstring_view(std::to_wstring(number))) {}

IniNode::~IniNode() {
  // Children first: those of a parse live in the blocks the extras hold.
  ClearChildren();
  if (!block_) delete extra_;
}

IniNode::Extra& IniNode::Extras() const {
  if (!extra_) extra_ = block_ ? block_->NewExtra() : new Extra;
  return *extra_;
}

const std::wstring& IniNode::name() const {
  Extra& extra = Extras();
  if (!extra.name) extra.name.emplace(name_, nameSize_);
  return *extra.name;
}

const std::wstring* IniNode::value() const {
  if (!HasValue()) return nullptr;
  Extra& extra = Extras();
  if (!extra.value) extra.value.emplace(value_, size_);
  return &*extra.value;
}

IniNode* IniNode::Append(std::unique_ptr<IniNode> child) {
  if (!IsSection() || !child) return nullptr;
  if (size_ == capacity_) ReserveChildren(size_ < 10 ? 10 : size_);
  items_[size_++] = child.release();
  return items_[size_ - 1];
}

IniNode* IniNode::AppendSection(std::wstring_view name) { return Append(std::make_unique<IniNode>(name, Kind::Section)); }

IniNode* IniNode::AppendEntry(std::wstring_view key, std::wstring_view text) {
  return Append(std::make_unique<IniNode>(key, text));
}

IniNode* IniNode::AppendEntry(std::wstring_view key, int number) { return Append(std::make_unique<IniNode>(key, number)); }

namespace {

// At most how many sections and entries a text yields: a section per '[',
// an entry per line that holds a '='.
struct NodeBounds {
  size_t sections = 0, entries = 0;
};

NodeBounds CountNodeBounds(const wchar_t* at, const wchar_t* end) {
  size_t opens = 0, equals = 0, lines = 1;
#if defined(__SSE2__)
  const __m128i open = _mm_set1_epi16(L'['), equal = _mm_set1_epi16(L'='), lf = _mm_set1_epi16(L'\n');
  const __m128i ones = _mm_set1_epi16(1);
  while (end - at >= 8) {
    // Each 16-bit lane counts up to 0xFFFF hits before it is summed.
    __m128i o = _mm_setzero_si128(), e = _mm_setzero_si128(), l = _mm_setzero_si128();
    for (int i = 0; i < 0xFFFF && end - at >= 8; ++i, at += 8) {
      __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      o = _mm_sub_epi16(o, _mm_cmpeq_epi16(units, open));
      e = _mm_sub_epi16(e, _mm_cmpeq_epi16(units, equal));
      l = _mm_sub_epi16(l, _mm_cmpeq_epi16(units, lf));
    }
    auto sum = [&](__m128i lanes) {
      // Pairs of unsigned 16-bit lanes summed as signed would overflow:
      // split them into their low and high bytes first.
      __m128i low = _mm_and_si128(lanes, _mm_set1_epi16(0xFF)), high = _mm_srli_epi16(lanes, 8);
      __m128i sums = _mm_add_epi32(_mm_madd_epi16(low, ones), _mm_slli_epi32(_mm_madd_epi16(high, ones), 8));
      alignas(16) uint32_t parts[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(parts), sums);
      return static_cast<size_t>(parts[0]) + parts[1] + parts[2] + parts[3];
    };
    opens += sum(o);
    equals += sum(e);
    lines += sum(l);
  }
#endif
  for (; at != end; ++at) {
    opens += *at == L'[';
    equals += *at == L'=';
    lines += *at == L'\n';
  }
  return {opens, equals < lines ? equals : lines};
}

}  // namespace

// The parse works on spans of the text the root keeps: a name, key or value
// is found by a pointer scan and its node refers to it there. The rare
// token that holds units the format drops (spaces and CR in a key, CR in a
// value) is rewritten without them in place, over its own span.
class IniFile::Parser {
 public:
  Parser(IniNode& root, IniNode::ParseBlock& block, wchar_t* text, size_t length)
      : root_(root), block_(block), pointer_(block.Pointers()), at_(text), end_(text + length) {}

  // The room asked for in advance: no allocation happens from here on.
  void Run() {
    at_ = FindFirstOf<L'['>(at_, end_);
    while (at_ != end_) {
      // at_ is at a '['.
      wchar_t* name = at_ + 1;
      wchar_t* close = FindFirstOf<L']'>(name, end_);
      if (close == end_) return;  // an unclosed header yields no section
      IniNode& section = block_.NewNode();
      section.kind_ = IniNode::Kind::Section;
      section.items_ = nullptr;
      SetName(section, Cut(std::wstring_view(name, close - name)));
      section.fold_ = IniNode::Fold(section.NameView());
      root_.items_[root_.size_++] = &section;
      at_ = close + 1;
      ReadBody(section);
    }
  }

 private:
  static void SetName(IniNode& node, std::wstring_view name) {
    node.name_ = name.data();
    node.nameSize_ = static_cast<uint32_t>(name.size());
  }

  // The entry lines of one section, up to the next '[' outside a value or
  // the end of the text; the section's list is the run of pointers they
  // took.
  void ReadBody(IniNode& section) {
    IniNode** first = pointer_;
    while (at_ != end_) {
      wchar_t* key = at_;
      // One scan finds the end of the key part and whether the key holds a
      // unit it drops.
      at_ = FindFirstOf<L'\n', L'[', L'=', L' ', L'\r'>(at_, end_);
      const bool plainKey = at_ == end_ || (*at_ != L' ' && *at_ != L'\r');
      if (!plainKey) at_ = FindFirstOf<L'\n', L'[', L'='>(at_, end_);
      if (at_ == end_ || *at_ == L'[') break;  // no '=': the line yields nothing
      if (*at_ == L'\n') {
        ++at_;
        continue;
      }
      wchar_t* keyEnd = at_++;
      std::wstring_view keyText = plainKey ? Cut(std::wstring_view(key, keyEnd - key)) : Compact(key, keyEnd, true);
      std::wstring_view valueText = ReadValue();
      if (keyText.empty() || valueText.empty()) continue;
      IniNode& entry = block_.NewNode();
      SetName(entry, keyText);
      entry.value_ = valueText.data();
      entry.size_ = static_cast<uint32_t>(valueText.size());
      *pointer_++ = &entry;
    }
    if (pointer_ != first) {
      section.items_ = first;
      section.size_ = static_cast<uint32_t>(pointer_ - first);
    }
  }

  // The value from at_ up to the end of its line, without its CR units and
  // cut at the limit; at_ moves past the LF that ends the line. One scan
  // settles the common line, whose only CR is the one of its CR LF.
  std::wstring_view ReadValue() {
    wchar_t* begin = at_;
    at_ = FindFirstOf<L'\n', L'\r'>(at_, end_);
    if (at_ == end_ || *at_ == L'\n' || (end_ - at_ >= 2 && at_[1] == L'\n')) {
      std::wstring_view value(begin, at_ - begin);
      if (at_ != end_) at_ += *at_ == L'\n' ? 1 : 2;
      return Cut(value);
    }
    wchar_t* end = at_ = FindFirstOf<L'\n'>(at_, end_);
    if (at_ != end_) ++at_;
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
  IniNode::ParseBlock& block_;
  IniNode** pointer_;
  wchar_t* at_;
  wchar_t* const end_;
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
  const wchar_t* text = units.get();
  ParseText(root, std::move(units), text, length);
}

void IniFile::Parse(IniNode& root, const wchar_t* text, size_t length) { ParseText(root, nullptr, text, length); }

void IniFile::ParseText(IniNode& root, std::unique_ptr<wchar_t[]> owned, const wchar_t* text, size_t length) {
  if (!root.IsSection() || length == 0) return;  // an entry takes no sections
  const NodeBounds bounds = CountNodeBounds(text, text + length);
  if (bounds.sections == 0) return;
  // Everything the parse needs is asked for here; a failed allocation fails
  // the whole parse: a tree that silently lost part of its file would be
  // written back without it.
  const size_t pointers = bounds.entries;
  IniNode::ParseBlock::Owner block = IniNode::ParseBlock::Make(bounds.sections + bounds.entries, pointers, owned ? 0 : length);
  wchar_t* units;
  if (owned) {
    units = owned.get();
    block->text = std::move(owned);
  } else {
    units = block->CopyArea(pointers);
    std::memcpy(units, text, length * sizeof(wchar_t));
  }
  root.ReserveChildren(bounds.sections);
  std::vector<IniNode::ParseBlock::Owner>& parses = root.Extras().parses;
  parses.reserve(parses.size() + 1);
  IniNode::ParseBlock& kept = *parses.emplace_back(std::move(block));
  Parser(root, kept, units, length).Run();
  if (kept.Made() == 0) parses.pop_back();
}

const IniNode* IniFile::FindSection(const IniNode& root, std::wstring_view name) {
  // Names whose folds differ differ; a fold of 0 settles nothing.
  const uint16_t fold = IniNode::Fold(name);
  for (const IniNode* child : root.children()) {
    if (!child->IsSection() || child->nameSize_ != name.size()) continue;
    if (fold && child->fold_ && fold != child->fold_) continue;
    if (EqualsNoCase(child->NameView(), name)) return child;
  }
  return nullptr;
}

const IniNode* IniFile::FindEntry(const IniNode& section, std::wstring_view key) {
  for (const IniNode* child : section.children())
    if (!child->IsSection() && EqualsNoCase(child->NameView(), key)) return child;
  return nullptr;
}

const std::wstring* IniFile::GetValue(const IniNode& section, std::wstring_view key) {
  static const std::wstring kEmpty;
  const IniNode* entry = FindEntry(section, key);
  if (!entry) return nullptr;
  return entry->value() ? entry->value() : &kEmpty;
}

std::optional<std::wstring_view> IniFile::FindValue(const IniNode& section, std::wstring_view key) {
  const IniNode* entry = FindEntry(section, key);
  if (!entry) return std::nullopt;
  return entry->ValueView();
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

void ParseIntList(IniValue value, int& a, int& b) {
  a = b = 0;
  auto fields = ListFields(value);
  int* targets[] = {&a, &b};
  for (size_t i = 0; i < fields.size() && i < 2; ++i) *targets[i] = ReadNumber(fields[i]);
}

void ParseIntList(IniValue value, int& a, int& b, int& c) {
  a = b = c = 0;
  ParseIntListKeep(value, a, b, c);
}

void ParseIntList(IniValue value, int& a, int& b, int& c, int& d) {
  a = b = c = d = 0;
  auto fields = ListFields(value);
  int* targets[] = {&a, &b, &c, &d};
  for (size_t i = 0; i < fields.size() && i < 4; ++i) *targets[i] = ReadNumber(fields[i]);
}

void ParseIntListKeep(IniValue value, int& a, int& b, int& c) {
  auto fields = ListFields(value);
  int* targets[] = {&a, &b, &c};
  for (size_t i = 0; i < fields.size() && i < 3; ++i) *targets[i] = ReadNumber(fields[i]);
}

void ParseIntListKeepUnsigned(IniValue value, int& a, int& b, unsigned& c) {
  auto fields = ListFields(value);
  if (fields.size() > 0) a = ReadNumber(fields[0]);
  if (fields.size() > 1) b = ReadNumber(fields[1]);
  if (fields.size() > 2) c = ReadUnsignedAnyBase(fields[2]);
}

}  // namespace common
