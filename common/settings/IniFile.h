// The sectioned text file that every stored file of the programs uses: UTF-16
// little-endian text of section headers ("[name]") each followed by
// "key=value" lines, held in memory as a tree of IniNode.
//
// Bytes: the writer starts the file with the byte-order mark FF FE and ends
// every line with CR LF. The reader skips everything before the first '['
// (the mark included), ends a line at LF and drops CR outside headers.
// A section name is every unit between '[' and ']', verbatim (spaces and
// even CR or LF stay part of it). A key is every unit before the first '='
// with all spaces removed (TAB and other white space stay); the value is
// every unit after that '=' up to the end of the line, CR excepted, with
// '[', ']' and '=' as ordinary characters. An entry is kept only when both
// key and value are non-empty. A '[' in a key starts a new header and drops
// the line gathered so far. Lines before the first header are ignored;
// there is no comment syntax. Duplicate sections and keys are all kept, in
// file order; lookups return the first.
//
// Limits: a section name, a key and a value hold at most kMaxTokenUnits
// (599) units. A longer one is cut at that limit when read: the rest of
// that token is skipped (a name up to its ']', a key up to its '=', a value
// up to the end of its line) and the parse goes on with the next token. The
// writer cuts names, keys and values at the same limit, so a file it writes
// always reads back exactly as written.
//
// Also decided here: text after ']' on a header line is read as an entry
// line of the new section; a file that ends inside an unclosed header yields
// no section for that header.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

inline constexpr size_t kMaxTokenUnits = 599;
// A numeric list value is read from at most this many units; the rest is ignored.
inline constexpr size_t kMaxNumberListUnits = 199;

// Raised when a stored file cannot be opened; its text is "Invalid file: "
// followed by the path the caller passed.
class LoadError : public std::exception {
 public:
  explicit LoadError(const std::wstring& path);
  // The text in UTF-8.
  const char* what() const noexcept override { return narrow_.c_str(); }
  const std::wstring& text() const noexcept { return text_; }

 private:
  std::wstring text_;
  std::string narrow_;
};

// One node of the tree: the document root and sections have children;
// entries have a value (or none).
//
// A parse keeps the text it read in the node it parsed into, and makes all
// its sections and entries in one block that node also keeps: a node of the
// block refers to its name and value in that text, and a section's child
// list is a run of the block. So a parse allocates a handful of times
// however many lines it reads. The std::wstring that name() and value()
// answer is made from the text on first use (its holder taken from the
// block), so a tree is read by one thread at a time.
class IniNode {
 public:
  enum class Kind : unsigned char { Entry = 0, Section = 1 };

  // A view of a node's children, in order, as pointers; valid until the
  // node changes. A node appended by the caller is owned by its parent
  // alone; a node made by a parse lives in its block.
  class Children {
   public:
    using const_iterator = IniNode* const*;
    const_iterator begin() const { return items_; }
    const_iterator end() const { return items_ + size_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    IniNode* operator[](size_t index) const { return items_[index]; }

   private:
    friend class IniNode;
    Children(IniNode* const* items, size_t size) : items_(items), size_(size) {}
    IniNode* const* items_;
    size_t size_;
  };

  // A section (with an empty child list) or an entry without a value.
  IniNode(std::wstring_view name, Kind kind);
  // An entry with a copy of the text as its value.
  IniNode(std::wstring_view key, std::wstring_view text);
  // An entry whose value is the number in decimal ("%d").
  IniNode(std::wstring_view key, int number);

  IniNode(const IniNode&) = delete;
  IniNode& operator=(const IniNode&) = delete;
  ~IniNode();

  bool IsSection() const { return kind_ == Kind::Section; }
  const std::wstring& name() const;
  // The entry's value; null for sections and for entries made without one.
  const std::wstring* value() const;
  // The same texts without making a std::wstring.
  std::wstring_view NameView() const { return std::wstring_view(name_, nameSize_); }
  bool HasValue() const { return !IsSection() && value_; }
  std::wstring_view ValueView() const { return HasValue() ? std::wstring_view(value_, size_) : std::wstring_view(); }
  // Empty for entries.
  Children children() const { return IsSection() ? Children(items_, size_) : Children(nullptr, 0); }
  size_t ChildCount() const { return IsSection() ? size_ : 0; }
  const IniNode& Child(size_t index) const { return *items_[index]; }

  // Adds the node at the end of this node's children and returns it. Only
  // sections hold children: on an entry the node is dropped and null is
  // returned.
  IniNode* Append(std::unique_ptr<IniNode> child);
  // Shorthands that build the child in place.
  IniNode* AppendSection(std::wstring_view name);
  IniNode* AppendEntry(std::wstring_view key, std::wstring_view text);
  IniNode* AppendEntry(std::wstring_view key, int number);

 private:
  friend class IniFile;
  // What few nodes need: the strings name() and value() answered (for a
  // node the caller built, its own texts) and the parses kept in this node.
  struct Extra;
  class ParseBlock;
  // A node of a parse block, filled in by the parser.
  explicit IniNode(ParseBlock& block) : block_(&block) {}
  Extra& Extras() const;
  // Room for `more` further children in an array of this section's own.
  void ReserveChildren(size_t more);
  // Deletes the children the caller appended and lets go of the rest.
  void ClearChildren();
  // The fold_ of a name.
  static uint16_t Fold(std::wstring_view name);

  // The name, in the parsed text or in the extras.
  const wchar_t* name_ = nullptr;
  union {
    // An entry's value (null: none), in the parsed text or in the extras.
    const wchar_t* value_ = nullptr;
    // A section's children.
    IniNode** items_;
  };
  uint32_t nameSize_ = 0;
  // An entry's value size; a section's child count.
  uint32_t size_ = 0;
  // The room of a section's own child array; 0 while it has none (no
  // children, or a run of a parse block's pointers).
  uint32_t capacity_ = 0;
  Kind kind_ = Kind::Entry;
  // A section's name folded to a 16-bit hash of its ASCII units in upper
  // case; 0 when it holds a unit beyond ASCII (or for entries): lookups
  // then compare the names alone.
  uint16_t fold_ = 0;
  mutable Extra* extra_ = nullptr;
  // The parse block that made this node (and destroys it), or null.
  ParseBlock* const block_ = nullptr;
};

// The document root: a section named "Root" (the name is never written).
inline std::unique_ptr<IniNode> MakeRoot() { return std::make_unique<IniNode>(L"Root", IniNode::Kind::Section); }

class IniFile {
 public:
  // Reads the file whole and parses it into root; its sections come after
  // any root already holds. Throws LoadError when the file cannot be opened
  // (it must exist; it is opened without sharing). A file that opens but
  // cannot be sized or read loads as nothing, without error. An odd last
  // byte is ignored. A file a text editor saved as UTF-8 is read as such:
  // one that starts with the UTF-8 mark EF BB BF, or one without the
  // UTF-16 mark whose bytes are valid UTF-8 and hold no NUL byte; every
  // other file is UTF-16 LE.
  static void Load(IniNode& root, const std::wstring& path);
  // The same parse over units already in memory.
  static void Parse(IniNode& root, const wchar_t* text, size_t length);
  static void Parse(IniNode& root, std::wstring_view text) { Parse(root, text.data(), text.size()); }

  // The first child section of root whose name equals name, ignoring case;
  // null when there is none.
  static const IniNode* FindSection(const IniNode& root, std::wstring_view name);
  // The value of the section's first entry whose key equals key, ignoring
  // case: an empty string when that entry has no value, null when no entry
  // matches (the caller then keeps its default).
  static const std::wstring* GetValue(const IniNode& section, std::wstring_view key);
  // The same lookup as a view into the tree, which makes no string: none
  // when no entry matches, an empty view for an entry without a value.
  // Valid while the tree lives unchanged. The loaders use it.
  static std::optional<std::wstring_view> FindValue(const IniNode& section, std::wstring_view key);

  // The bytes Save writes for root: FF FE, then per section "[name]\r\n" and
  // per entry "key=value\r\n" (no value: "key=\r\n"). Sections inside
  // sections are not written.
  static std::string Serialize(const IniNode& root);
  // Writes the file whole (through a temporary file moved over the old
  // one). False when it could not be written; the old file then stays.
  static bool Save(const IniNode& root, const std::wstring& path);

 private:
  class Parser;
  // The parse over a text that root then keeps (and may rewrite in place):
  // either owned, or (owned null) a copy of `text` made into the parse's
  // block.
  static void ParseText(IniNode& root, std::unique_ptr<wchar_t[]> owned, const wchar_t* text, size_t length);
  static const IniNode* FindEntry(const IniNode& section, std::wstring_view key);
};

// Readers of comma-separated numbers in a value. The value is read from its
// first kMaxNumberListUnits units; commas split it, runs of commas counting
// as one (empty fields are skipped). Each field reads like _wtol: leading
// white space, an optional sign, decimal digits up to the first other
// character, 0 when there are none (so "0x10" reads 0); digits beyond the
// 32-bit range wrap around modulo 2^32 (so a bit set written unsigned reads
// back as the same bits). A null value stands for an absent key.

// A value as FindValue gives it; the readers take GetValue's pointer too.
using IniValue = std::optional<std::wstring_view>;
inline IniValue AsIniValue(const std::wstring* value) { return value ? IniValue(*value) : std::nullopt; }

// Two numbers: both set to 0 first; missing ones stay 0.
void ParseIntList(IniValue value, int& a, int& b);
// Three numbers: all set to 0 first; missing ones (or all, for an absent or
// empty value) stay 0.
void ParseIntList(IniValue value, int& a, int& b, int& c);
// Four numbers: all set to 0 first; missing ones stay 0.
void ParseIntList(IniValue value, int& a, int& b, int& c, int& d);
// Three numbers, keeping: targets after the last field read keep their
// value; an absent or empty value changes nothing.
void ParseIntListKeep(IniValue value, int& a, int& b, int& c);
// As ParseIntListKeep, with the third field read as an unsigned number whose
// base follows its prefix ("0x" hexadecimal, leading "0" octal, else decimal).
void ParseIntListKeepUnsigned(IniValue value, int& a, int& b, unsigned& c);

inline void ParseIntList(const std::wstring* value, int& a, int& b) { ParseIntList(AsIniValue(value), a, b); }
inline void ParseIntList(const std::wstring* value, int& a, int& b, int& c) {
  ParseIntList(AsIniValue(value), a, b, c);
}
inline void ParseIntList(const std::wstring* value, int& a, int& b, int& c, int& d) {
  ParseIntList(AsIniValue(value), a, b, c, d);
}
inline void ParseIntListKeep(const std::wstring* value, int& a, int& b, int& c) {
  ParseIntListKeep(AsIniValue(value), a, b, c);
}
inline void ParseIntListKeepUnsigned(const std::wstring* value, int& a, int& b, unsigned& c) {
  ParseIntListKeepUnsigned(AsIniValue(value), a, b, c);
}

// A single number read like _wtol (as above, wrapping beyond 32 bits). At
// most kMaxTokenUnits units are looked at.
int ReadNumber(std::wstring_view text);
inline int ReadNumber(const std::wstring* value) { return value ? ReadNumber(*value) : 0; }
// A single number read like wcstol with base 0: decimal, "0x" hexadecimal or
// leading-"0" octal; out-of-range values are clamped to the 32-bit range.
int ReadNumberAnyBase(std::wstring_view text);
// An unsigned number read like wcstoul with base 0 (clamped at 0xFFFFFFFF).
unsigned ReadUnsignedAnyBase(std::wstring_view text);

// Splits text at commas the way the number lists do: runs of commas count as
// one and empty fields are skipped.
std::vector<std::wstring_view> SplitFields(std::wstring_view text);

// Case-insensitive equality of two texts (the comparison of lookups).
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);

}  // namespace common
