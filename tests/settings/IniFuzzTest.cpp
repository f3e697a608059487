// Robustness of the sectioned text file and the settings loader against any
// input: seeded random and mutated files (truncated settings files, random
// units and bytes, huge lines, deep runs of '[', ']' and '=', lone CR, odd
// byte lengths) are parsed in memory, and some of them loaded from real
// files and by the settings loader. Whatever comes in, the parse must not
// crash, must keep the limits of names, keys and values, and what it gives
// must survive a save: written, read back and written again, the same tree
// and the same bytes.
//
// Reads outside the input are made visible rather than left to luck (there
// are no sanitizers under Wine): the parse reads its input from a buffer
// that ends right at an inaccessible page, so a read past the end faults,
// and is preceded by fence units that no input contains, so a read before
// the start leaves a fence unit in the tree. Every unit of every token must
// also be one the input holds. The reader's own buffer in Load is checked
// only through its tree, which must equal the in-memory parse of the same
// bytes.
//
// ORLO_FUZZ_SEED sets the seed (printed at the start; a new one each run
// otherwise) and ORLO_FUZZ_COUNT the number of inputs (100000 by default;
// every 40th is also used as a file).
#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "settings/TestFiles.h"

namespace {

using common::IniFile;
using common::IniNode;
using common::kMaxTokenUnits;
using settings_test::ReadBytes;
using settings_test::Utf16;
using settings_test::WriteBytes;

// No generated input holds this unit (a noncharacter).
constexpr wchar_t kFence = 0xFDD0;
constexpr size_t kFenceUnits = 64;
// Inputs are cut at this size.
constexpr size_t kMaxInputUnits = 300000;
constexpr size_t kFileEvery = 40;
// The report stops after this many failing inputs.
constexpr int kMaxReportedFailures = 5;

uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() { return Mix(state_++); }
  // 0 .. n-1 (0 when n is 0).
  size_t Below(size_t n) { return n ? static_cast<size_t>(Next() % n) : 0; }
  size_t Between(size_t low, size_t high) { return low + Below(high - low + 1); }
  bool Percent(unsigned p) { return Below(100) < p; }

 private:
  uint64_t state_;
};

uint64_t EnvNumber(const char* name, uint64_t fallback) {
  char text[64];
  DWORD n = GetEnvironmentVariableA(name, text, sizeof text);
  if (n == 0 || n >= sizeof text) return fallback;
  return std::strtoull(text, nullptr, 0);
}

uint64_t FuzzSeed() {
  static const uint64_t seed = EnvNumber("ORLO_FUZZ_SEED", Mix(GetTickCount64() ^ (uint64_t{GetCurrentProcessId()} << 32)));
  return seed;
}

size_t FuzzCount() { return static_cast<size_t>(EnvNumber("ORLO_FUZZ_COUNT", 100000)); }

// ---- Seeds: settings files as the writer makes them and as hands make them.

std::wstring Lines(std::initializer_list<std::wstring> lines) {
  std::wstring text;
  for (const auto& line : lines) text += line + L"\r\n";
  return text;
}

std::wstring FromBytes(const std::string& bytes) {
  std::wstring units(bytes.size() / 2, L'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                    (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return units;
}

// The text Load reads from a file's bytes: UTF-8 when the file starts
// with the UTF-8 mark, or has no UTF-16 mark, no NUL byte and is valid
// UTF-8 (as a text editor saves it); else the UTF-16 units.
std::wstring FileText(const std::string& bytes) {
  auto decode = [](const std::string& utf8, DWORD flags, std::wstring& out) {
    out.assign(utf8.size(), L'\0');
    const int n = utf8.empty() ? 0
                               : MultiByteToWideChar(CP_UTF8, flags, utf8.data(), static_cast<int>(utf8.size()),
                                                     out.data(), static_cast<int>(out.size()));
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return utf8.empty() || n > 0;
  };
  std::wstring text;
  if (bytes.rfind("\xFF\xFE", 0) == 0) return FromBytes(bytes);
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0 && decode(bytes.substr(3), 0, text)) return text;
  if (!bytes.empty() && bytes.find('\0') == std::string::npos && decode(bytes, MB_ERR_INVALID_CHARS, text)) return text;
  return FromBytes(bytes);
}

const std::vector<std::wstring>& Seeds() {
  static const std::vector<std::wstring> seeds = [] {
    std::vector<std::wstring> out;
    // What the saver writes for a new object and for the built-in configuration.
    common::Settings fresh;
    out.push_back(FromBytes(IniFile::Serialize(*fresh.BuildTree())));
    common::Settings defaults;
    defaults.ApplyDefaults();
    out.push_back(FromBytes(IniFile::Serialize(*defaults.BuildTree())));
    // A full file with every value set, buttons and gesture cells.
    out.push_back(Lines({
        L"[general]", L"Language=deutsch.lang.txt", L"backlightAuto=1", L"backlightFile=ipaq.txt",
        L"backlightProfile=Night", L"vibrationMode=1", L"UseOffsetWatermark=1", L"tapTime=250", L"checkUpdate=1",
        L"dayUpdate=0x2DD", L"maxWidthStartMenu=180", L"maxWidthTaskMenu=200", L"CloseButton=2",
        L"CustomColorsInMenu=1", L"MultiThreadingOff=0", L"MemoryAs100Percent=64", L"Options=-478283934",
        L"MenuFont=Courier New", L"MenuFontSize=12", L"Theme=blue.csm",
        L"[StartMenu]", L"Policy=1,2,3", L"Options=1552", L"Bounds=0,26,120,300", L"Base=26,240,320",
        L"[TaskManager]", L"Policy=4,5,6", L"Options=2558", L"isGesture=yes",
        L"gesture=9,0,11034,today.png,Go Today", L"gesture=2,4,\\Windows\\calc.exe,\\Windows\\calc.exe",
        L"gesture=6,5,4294967295", L"gesture=2,8,\\My Documents\\notes.txt,?", L"gesture=7,3,12,contact.png,Call",
        L"gestureIcons=1", L"gestureRows=2", L"Bounds=10,0,50,26", L"Base=26,240,320", L"DockOptions=2",
        L"Button=1,9,9,Run,run.png,\\Windows\\a.exe,\\Windows\\b.exe", L"Button=0,2,3,Start,winlogo24.png,,",
        L"Button=0,3,9,Hold,hold.png,,\\Windows\\c.exe",
        L"[Battery]", L"Options=7", L"ZonesPercent=15,45", L"GridPercent=8", L"Bounds=0,0,240,2",
        L"Base=26,240,320", L"DockOptions=3",
        L"[Memory]", L"Options=-1", L"ZonesPercent=5,25", L"GridPercent=20", L"Bounds=156,22,215,24",
        L"Base=28,240,300", L"DockOptions=1",
    }));
    // Written by hand: no mark, LF only, text before the first header, spaces
    // in keys, an entry after ']', duplicates, empty keys and values.
    out.push_back(
        L"junk before=the first header\n[ general ]\nLanguage = english.lang.txt\n  Theme =\t x.csm \n"
        L"[TaskManager]Button=0,2,3,Start,s.png,,\n=novalue\nnokey=\nButton=1,1,1,,,,\n[taskmanager]\n"
        L"Options=0x1000\n[Battery]\nBounds=1,2\nBase=,,,\n[Memory]\nOptions=99999999999999\n");
    return out;
  }();
  return seeds;
}

// ---- Inputs.

wchar_t SpecialUnit(Rng& r) {
  static const wchar_t kUnits[] = {L'[', L']', L'=', L'\r', L'\n', L' ', L'\t', L',', L'\0', 0xFEFF, 0xFFFF, 0xD800, 0xDC00};
  return kUnits[r.Below(std::size(kUnits))];
}

wchar_t AnyUnit(Rng& r) {
  wchar_t c = static_cast<wchar_t>(r.Below(0x10000));
  return c == kFence ? L'?' : c;
}

// Mostly the units that matter to the parser, some text and some anything.
wchar_t BiasedUnit(Rng& r) {
  switch (r.Below(8)) {
    case 0:
    case 1:
    case 2:
      return SpecialUnit(r);
    case 3:
    case 4:
    case 5:
      return static_cast<wchar_t>(r.Between(0x20, 0x7E));
    case 6:
      return static_cast<wchar_t>(r.Percent(80) ? r.Between(L'0', L'9') : L',');
    default:
      return AnyUnit(r);
  }
}

std::wstring RandomText(Rng& r, size_t length, wchar_t (*unit)(Rng&)) {
  std::wstring text(length, L'\0');
  for (auto& c : text) c = unit(r);
  return text;
}

// length units: a short random pattern repeated, with a few random units.
std::wstring HugeRun(Rng& r, size_t length, bool allowLineEnds) {
  std::wstring pattern = RandomText(r, r.Between(1, 16), r.Percent(50) ? BiasedUnit : AnyUnit);
  if (!allowLineEnds)
    for (auto& c : pattern)
      if (c == L'\n' || c == L'[' || c == L']' || c == L'=') c = L'x';
  std::wstring text;
  text.reserve(length);
  while (text.size() < length) text.append(pattern, 0, std::min(pattern.size(), length - text.size()));
  for (size_t n = r.Below(8); n > 0 && allowLineEnds; --n) text[r.Below(length)] = BiasedUnit(r);
  return text;
}

void Mutate(Rng& r, std::wstring& s) {
  const auto& seeds = Seeds();
  size_t at = r.Below(s.size() + 1);
  switch (r.Below(11)) {
    case 0:  // truncate
      s.resize(at);
      break;
    case 1:  // replace units
      for (size_t n = r.Between(1, 8); n > 0 && !s.empty(); --n) s[r.Below(s.size())] = BiasedUnit(r);
      break;
    case 2: {  // a run of one parser unit
      static const wchar_t kRuns[] = {L'[', L']', L'=', L'\r', L'\n', L' '};
      s.insert(at, r.Between(1, 64), kRuns[r.Below(std::size(kRuns))]);
      break;
    }
    case 3:  // random units
      s.insert(at, RandomText(r, r.Between(1, 32), BiasedUnit));
      break;
    case 4:  // delete a span
      s.erase(at, r.Between(1, 256));
      break;
    case 5: {  // copy a span elsewhere
      if (s.empty()) break;
      size_t from = r.Below(s.size());
      std::wstring span = s.substr(from, r.Between(1, 512));
      s.insert(r.Below(s.size() + 1), span);
      break;
    }
    case 6: {  // splice with a seed
      const std::wstring& other = seeds[r.Below(seeds.size())];
      s = s.substr(0, at) + other.substr(r.Below(other.size() + 1));
      break;
    }
    case 7:  // line ends: lone CR, LF only or none
      for (auto& c : s) {
        if (c == L'\n' && r.Percent(70)) c = L'\r';
      }
      break;
    case 8:  // a mark or a terminator inside
      s.insert(at, 1, r.Percent(50) ? wchar_t{0xFEFF} : L'\0');
      break;
    case 9: {  // a token made over-long
      size_t length = r.Between(kMaxTokenUnits - 2, kMaxTokenUnits + 40);
      s.insert(at, std::wstring(length, static_cast<wchar_t>(r.Between(L'a', L'z'))));
      break;
    }
    default: {  // a header, key or value boundary moved
      static const wchar_t* kPieces[] = {L"[", L"]", L"=", L"\r\n", L"\n[", L"]\r\n", L"==", L"[]", L"\r"};
      s.insert(at, kPieces[r.Below(std::size(kPieces))]);
      break;
    }
  }
}

struct Input {
  const char* kind;
  std::wstring units;
};

Input MakeInput(uint64_t seed, size_t index) {
  Rng r(Mix(seed ^ (index * 0xD1B54A32D192ED03ull)));
  const auto& seeds = Seeds();
  const std::wstring& base = seeds[r.Below(seeds.size())];
  Input in{"", {}};
  size_t kind = r.Below(100);
  if (kind < 45) {
    in.kind = "mutated settings file";
    in.units = base;
    for (size_t n = r.Between(1, 8); n > 0; --n) Mutate(r, in.units);
  } else if (kind < 55) {
    in.kind = "truncated settings file";
    in.units = base.substr(0, r.Below(base.size() + 1));
  } else if (kind < 65) {
    in.kind = "random parser units";
    in.units = RandomText(r, r.Below(4097), BiasedUnit);
  } else if (kind < 70) {
    in.kind = "random binary";
    in.units = RandomText(r, r.Below(4097), AnyUnit);
  } else if (kind < 80) {
    in.kind = "deep garbage";
    static const wchar_t* kTokens[] = {L"[", L"]", L"=", L"[[", L"]]", L"==", L"\r", L"\n", L"\r\n",
                                       L"a", L" ", L"[x]", L"k=v", L"]=[", L"=]\n["};
    size_t tokens = r.Between(1, 8);
    std::vector<const wchar_t*> pick;
    for (size_t i = 0; i < tokens; ++i) pick.push_back(kTokens[r.Below(std::size(kTokens))]);
    for (size_t n = r.Between(1, 5000); n > 0; --n) in.units += pick[r.Below(pick.size())];
  } else if (kind < 87) {
    in.kind = "lone CR";
    in.units = base;
    for (size_t i = 0; i + 1 < in.units.size(); ++i)
      if (in.units[i] == L'\r' && in.units[i + 1] == L'\n') in.units.erase(i + 1, 1);
    if (r.Percent(50)) Mutate(r, in.units);
  } else if (kind < 90) {
    in.kind = "huge line";
    size_t length = r.Between(5000, 100000);
    std::wstring run = HugeRun(r, length, r.Percent(30));
    switch (r.Below(5)) {
      case 0: in.units = L"[" + run + L"]\r\nk=v\r\n"; break;           // a name
      case 1: in.units = L"[s]\r\n" + run + L"=v\r\nk=v\r\n"; break;    // a key
      case 2: in.units = L"[s]\r\nk=" + run + L"\r\nk2=v\r\n"; break;   // a value
      case 3: in.units = L"[s]\r\n" + run; break;                       // no line end
      default: in.units = base; in.units.insert(r.Below(base.size() + 1), run); break;
    }
  } else {
    in.kind = "heavily mutated settings file";
    in.units = base;
    for (size_t n = r.Between(8, 64); n > 0; --n) Mutate(r, in.units);
  }
  if (r.Percent(50)) in.units.insert(0, 1, wchar_t{0xFEFF});
  if (in.units.size() > kMaxInputUnits) in.units.resize(kMaxInputUnits);
  return in;
}

// The bytes of a file of the input: mostly its units, sometimes with an odd
// byte more or cut in the middle of a unit, sometimes in UTF-8 as a text
// editor saves it (with or without the UTF-8 mark).
std::string FileBytes(const Input& in, uint64_t seed, size_t index) {
  Rng r(Mix(seed + index));
  std::string bytes = Utf16(in.units);
  switch (r.Below(5)) {
    case 0: bytes.push_back(static_cast<char>(r.Below(256))); break;
    case 1: if (!bytes.empty()) bytes.resize(r.Below(bytes.size()) | 1); break;
    case 2: {
      const int units = static_cast<int>(in.units.size());
      bytes.assign(static_cast<size_t>(units) * 3, '\0');
      const int n = units ? WideCharToMultiByte(CP_UTF8, 0, in.units.data(), units, bytes.data(),
                                                static_cast<int>(bytes.size()), nullptr, nullptr)
                          : 0;
      bytes.resize(static_cast<size_t>(std::max(n, 0)));
      if (r.Percent(50)) bytes.insert(0, "\xEF\xBB\xBF");
      break;
    }
    default: break;
  }
  return bytes;
}

// ---- The parse, from a buffer whose reads outside the input show.

class GuardedBuffer {
 public:
  explicit GuardedBuffer(size_t capacityUnits) {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    page_ = info.dwPageSize;
    size_t bytes = (capacityUnits + kFenceUnits) * sizeof(wchar_t);
    bytes_ = (bytes + page_ - 1) / page_ * page_;
    base_ = static_cast<char*>(VirtualAlloc(nullptr, bytes_ + page_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old = 0;
    guarded_ = base_ && VirtualProtect(base_ + bytes_, page_, PAGE_NOACCESS, &old);
    capacity_ = capacityUnits;
  }
  ~GuardedBuffer() {
    if (base_) VirtualFree(base_, 0, MEM_RELEASE);
  }
  bool ok() const { return guarded_; }
  size_t capacity() const { return capacity_; }

  // The units placed so that the last one is the last before the
  // inaccessible page, after a fence.
  const wchar_t* Place(std::wstring_view units) {
    wchar_t* end = reinterpret_cast<wchar_t*>(base_ + bytes_);
    wchar_t* start = end - units.size();
    std::fill(start - kFenceUnits, start, kFence);
    std::copy(units.begin(), units.end(), start);
    return start;
  }

 private:
  char* base_ = nullptr;
  size_t bytes_ = 0;
  size_t page_ = 0;
  size_t capacity_ = 0;
  bool guarded_ = false;
};

// Room for the largest input and for what the writer makes of its tree (a
// header "[]" becomes "[]\r\n": at most twice the units, and the mark).
GuardedBuffer& Buffer() {
  static GuardedBuffer buffer(2 * kMaxInputUnits + 16);
  return buffer;
}

std::unique_ptr<IniNode> GuardedParse(std::wstring_view units) {
  auto root = common::MakeRoot();
  if (units.size() > Buffer().capacity()) {
    ADD_FAILURE() << "an input of " << units.size() << " units does not fit the guarded buffer";
    return root;
  }
  IniFile::Parse(*root, Buffer().Place(units), units.size());
  return root;
}

// ---- Checks.

using UnitSet = std::bitset<0x10000>;

UnitSet UnitsOf(std::wstring_view units) {
  UnitSet set;
  for (wchar_t c : units) set.set(static_cast<unsigned short>(c));
  return set;
}

std::string Show(std::wstring_view text, size_t limit = 120) {
  std::string out;
  char hex[16];
  for (size_t i = 0; i < text.size() && i < limit; ++i) {
    wchar_t c = text[i];
    if (c >= 0x20 && c < 0x7F && c != L'\\') {
      out += static_cast<char>(c);
    } else {
      std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(c));
      out += hex;
    }
  }
  if (text.size() > limit) out += "...(" + std::to_string(text.size()) + " units)";
  return out;
}

// What is wrong with a token: empty text for nothing.
std::string TokenFault(const char* what, std::wstring_view token, bool mayBeEmpty, std::wstring_view banned,
                       const UnitSet* input) {
  if (token.size() > kMaxTokenUnits) return std::string(what) + " of " + std::to_string(token.size()) + " units";
  if (token.empty() && !mayBeEmpty) return std::string("empty ") + what;
  for (wchar_t c : token) {
    if (c == kFence) return std::string(what) + " holds a unit from before the input: " + Show(token);
    if (banned.find(c) != std::wstring_view::npos) return std::string(what) + " holds a separator: " + Show(token);
    if (input && !input->test(static_cast<unsigned short>(c)))
      return std::string(what) + " holds a unit the input does not: " + Show(token);
  }
  return {};
}

// The limits every parsed tree keeps: sections of entries only, names up to
// the limit without ']', keys and values non-empty, up to the limit, keys
// without spaces, '=', '[' or line ends, values without line ends.
std::string TreeFault(const IniNode& root, const UnitSet* input) {
  static constexpr wchar_t kKeyBanned[] = {L' ', L'=', L'[', L'\r', L'\n'};
  static constexpr wchar_t kValueBanned[] = {L'\r', L'\n'};
  for (const auto& section : root.children()) {
    if (!section->IsSection()) return "an entry at the top: " + Show(section->name());
    std::string fault = TokenFault("section name", section->name(), true, L"]", input);
    if (!fault.empty()) return fault;
    for (const auto& entry : section->children()) {
      if (entry->IsSection()) return "a section inside a section: " + Show(entry->name());
      fault = TokenFault("key", entry->name(), false, {kKeyBanned, std::size(kKeyBanned)}, input);
      if (fault.empty() && !entry->value()) fault = "an entry without a value: " + Show(entry->name());
      if (fault.empty())
        fault = TokenFault("value", *entry->value(), false, {kValueBanned, std::size(kValueBanned)}, input);
      if (!fault.empty()) return "in [" + Show(section->name(), 40) + "] " + fault;
    }
  }
  return {};
}

// Where two trees first differ; empty text when they are the same.
std::string Difference(const IniNode& a, const IniNode& b, const std::string& where = "root") {
  if (a.IsSection() != b.IsSection()) return where + ": a section against an entry";
  if (a.name() != b.name()) return where + ": name " + Show(a.name()) + " against " + Show(b.name());
  if (!a.value() != !b.value()) return where + ": a value against none";
  if (a.value() && *a.value() != *b.value()) return where + ": value " + Show(*a.value()) + " against " + Show(*b.value());
  if (a.ChildCount() != b.ChildCount())
    return where + ": " + std::to_string(a.ChildCount()) + " children against " + std::to_string(b.ChildCount());
  for (size_t i = 0; i < a.ChildCount(); ++i) {
    std::string d = Difference(a.Child(i), b.Child(i), where + "/" + std::to_string(i));
    if (!d.empty()) return d;
  }
  return {};
}

// Saved, read back and saved again, the tree must stay as it is.
std::string RoundTripFault(const IniNode& tree) {
  std::string bytes = IniFile::Serialize(tree);
  if (bytes.size() < 2 || bytes.compare(0, 2, "\xFF\xFE") != 0 || bytes.size() % 2 != 0)
    return "the written bytes lack the mark or have an odd length";
  auto reread = GuardedParse(FromBytes(bytes));
  std::string d = Difference(tree, *reread);
  if (!d.empty()) return "read back after writing, the tree changed at " + d;
  if (IniFile::Serialize(*reread) != bytes) return "written again, the bytes changed";
  return {};
}

class Failures {
 public:
  // Reports one failing input; false once enough have been reported.
  bool Report(size_t index, const Input& in, const std::string& fault) {
    ADD_FAILURE() << "input " << index << " (" << in.kind << ", " << in.units.size() << " units): " << fault
                  << "\n  input: " << Show(in.units, 300) << "\n  again with ORLO_FUZZ_SEED=" << FuzzSeed()
                  << " ORLO_FUZZ_COUNT=" << index + 1;
    return ++count_ < kMaxReportedFailures;
  }
  int count() const { return count_; }

 private:
  int count_ = 0;
};

class IniFuzz : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::printf("[fuzz] seed %llu, %zu inputs (set ORLO_FUZZ_SEED, ORLO_FUZZ_COUNT to change)\n",
                static_cast<unsigned long long>(FuzzSeed()), FuzzCount());
    std::fflush(stdout);
  }
  void SetUp() override {
    ASSERT_TRUE(Buffer().ok()) << "no inaccessible page behind the input buffer";
    ASSERT_GE(Seeds().size(), 4u);
  }
};

TEST_F(IniFuzz, AnyInputParsesWithinTheLimitsAndSurvivesASave) {
  Failures failures;
  const size_t count = FuzzCount();
  size_t units = 0;
  for (size_t i = 0; i < count; ++i) {
    Input in = MakeInput(FuzzSeed(), i);
    units += in.units.size();
    UnitSet present = UnitsOf(in.units);
    auto tree = GuardedParse(in.units);
    std::string fault = TreeFault(*tree, &present);
    if (fault.empty()) fault = RoundTripFault(*tree);
    if (!fault.empty() && !failures.Report(i, in, fault)) break;
  }
  std::printf("[fuzz] parsed %zu inputs, %zu units in all\n", count, units);
}

// The same inputs, every kFileEvery-th one, as files: Load reads what Parse
// reads from the same bytes (an odd last byte ignored), Save writes what
// Serialize gives, and the settings loader takes any file and writes a file
// that it reads back to the same object (saved again, the same bytes).
TEST_F(IniFuzz, AnyFileLoadsAsItParsesAndTheSettingsLoaderTakesIt) {
  const std::wstring folder = settings_test::MakeTempFolder();
  const std::wstring input = folder + L"zovodad.ini", saved = folder + L"saved.ini";
  const std::wstring first = folder + L"first.ini", second = folder + L"second.ini";
  Failures failures;
  size_t files = 0;
  for (size_t i = 0; i < FuzzCount(); i += kFileEvery, ++files) {
    Input in = MakeInput(FuzzSeed(), i);
    std::string bytes = FileBytes(in, FuzzSeed(), i);
    if (!WriteBytes(input, bytes)) {
      failures.Report(i, in, "the input file could not be written");
      break;
    }
    std::string fault;
    auto loaded = common::MakeRoot();
    try {
      IniFile::Load(*loaded, input);
    } catch (const common::LoadError& e) {
      fault = std::string("Load raised ") + e.what();
    }
    if (fault.empty()) {
      auto parsed = GuardedParse(FileText(bytes));
      std::string d = Difference(*parsed, *loaded);
      if (!d.empty()) fault = "Load and Parse of the same " + std::to_string(bytes.size()) + " bytes differ at " + d;
    }
    if (fault.empty()) fault = TreeFault(*loaded, nullptr);
    if (fault.empty()) {
      if (!IniFile::Save(*loaded, saved)) {
        fault = "Save failed";
      } else if (ReadBytes(saved) != IniFile::Serialize(*loaded)) {
        fault = "Save wrote other bytes than Serialize gives";
      } else {
        auto reread = common::MakeRoot();
        IniFile::Load(*reread, saved);
        std::string d = Difference(*loaded, *reread);
        if (!d.empty()) fault = "loaded after Save, the tree changed at " + d;
      }
    }
    if (fault.empty()) {
      try {
        common::Settings settings;
        settings.LoadSettings(input);
        if (!settings.SaveSettings(first)) {
          fault = "the settings could not be saved";
        } else {
          common::Settings again;
          again.LoadSettings(first);
          if (!again.SaveSettings(second)) fault = "the settings read back could not be saved";
          else if (ReadBytes(first) != ReadBytes(second))
            fault = "the settings saved, read back and saved again changed:\n  " + settings_test::Printable(ReadBytes(first)) +
                    "\n  " + settings_test::Printable(ReadBytes(second));
        }
      } catch (const std::exception& e) {
        fault = std::string("the settings loader raised ") + e.what();
      }
    }
    if (!fault.empty() && !failures.Report(i, in, fault)) break;
  }
  std::printf("[fuzz] loaded %zu files\n", files);
}

}  // namespace
