// The sectioned text file against the platform's profile reader: a 64 KiB
// settings-like file (UTF-16 LE with the mark FF FE, many sections and keys) is
// (a) loaded with IniFile and 200 keys looked up with FindSection and FindValue
// (as the settings loader looks them up), and (b) the same 200 keys read with
// GetPrivateProfileStringW from the same file. Within a run the two alternate
// call by call (a whole load and 200 lookups, then one profile lookup, 200
// times), so the ratio of a run compares two readers under the same load of the
// machine; the profile reader's time of a run is its 200 lookups done once
// each. The parse alone alternates in the same way with a plain copy of the
// same units, its floor. Prints the minimum, median and maximum over the runs
// of each time, of the ratios and of the parse speed, and whether the aims are
// met (every run at least 100 times faster than the profile reader; the parse
// at 500 MB/s or more). The file's bare open, read and close, which no reader
// avoids, is printed beside them. Exits 1 only when a lookup gives a wrong
// value (then the figures compare nothing); never on timing.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "common/settings/AtomicFile.h"
#include "common/settings/IniFile.h"
#include "platform/Handles.h"

namespace {

using common::IniFile;

constexpr size_t kFileBytes = 64 * 1024;
constexpr size_t kLookups = 200;
constexpr int kRuns = 15;
// Parses (and copies) timed per run, alternately.
constexpr int kParsesPerRun = 100;
constexpr double kAimRatio = 100;
constexpr double kAimMegabytesPerSecond = 500;

const wchar_t* const kKeys[] = {
    L"Options",      L"Policy",     L"Bounds",          L"Base",          L"DockOptions",  L"ZonesPercent",
    L"GridPercent",  L"Language",   L"Theme",           L"MenuFont",      L"MenuFontSize", L"tapTime",
    L"checkUpdate",  L"dayUpdate",  L"backlightFile",   L"gestureRows",   L"gestureIcons", L"maxWidthStartMenu",
    L"CloseButton",  L"Button",
};

struct Lookup {
  std::wstring section, key, value;
};

struct Content {
  std::wstring text;  // without the mark
  size_t sections = 0;
  std::vector<Lookup> entries;
};

std::wstring ValueFor(size_t section, size_t key) {
  switch (key % 4) {
    case 0: return std::to_wstring(section * 131 + key * 7) + L"," + std::to_wstring(key) + L",0";
    case 1: return L"\\Program Files\\Samples\\item" + std::to_wstring(section) + L"_" + std::to_wstring(key) + L".png";
    case 2: return std::to_wstring(static_cast<int>(section * 2654435761u + key));
    default: return L"0,2,3,Button " + std::to_wstring(section) + L",winlogo24.png,,\\Windows\\calc.exe";
  }
}

// Sections of 20 keys each, up to kFileBytes bytes with the mark.
Content BuildContent() {
  Content content;
  const size_t limit = kFileBytes / 2 - 1;
  for (size_t s = 0;; ++s) {
    std::wstring header = L"[Section" + std::to_wstring(s) + L"]\r\n";
    if (content.text.size() + header.size() > limit) return content;
    content.text += header;
    ++content.sections;
    for (size_t k = 0; k < std::size(kKeys); ++k) {
      std::wstring value = ValueFor(s, k);
      std::wstring line = std::wstring(kKeys[k]) + L"=" + value + L"\r\n";
      if (content.text.size() + line.size() > limit) return content;
      content.text += line;
      content.entries.push_back({L"Section" + std::to_wstring(s), kKeys[k], value});
    }
  }
}

// 200 entries spread over the whole file, in a scattered order.
std::vector<Lookup> PickLookups(const Content& content) {
  std::vector<Lookup> picks;
  const size_t n = content.entries.size();
  for (size_t i = 0; i < kLookups; ++i) picks.push_back(content.entries[(i * 7919) % n]);
  return picks;
}

using bench::Seconds;

// The seconds one call of work takes, over repeats that last 50 ms.
template <typename Work>
double SecondsPerCall(Work work) {
  size_t repeats = 0;
  double start = Seconds(), elapsed = 0;
  do {
    work();
    ++repeats;
    elapsed = Seconds() - start;
  } while (elapsed < 0.05);
  return elapsed / static_cast<double>(repeats);
}

struct Spread {
  double min, median, max;
};

Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values.front(), values[values.size() / 2], values.back()};
}

double Median(std::vector<double> values) { return SpreadOf(std::move(values)).median; }

void PrintTimes(const char* what, const std::vector<double>& seconds) {
  Spread s = SpreadOf(seconds);
  std::printf("%-44s %9.1f %9.1f %9.1f us\n", what, s.min * 1e6, s.median * 1e6, s.max * 1e6);
}

}  // namespace

int main() {
  const Content content = BuildContent();
  const std::vector<Lookup> lookups = PickLookups(content);

  std::string bytes = std::string("\xFF\xFE", 2);
  for (wchar_t c : content.text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>((c >> 8) & 0xFF));
  }

  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring path = std::wstring(temp) + L"orlo-ini-bench-" + std::to_wstring(GetCurrentProcessId()) + L".ini";
  if (!common::WriteFileAtomically(path, bytes)) {
    std::printf("ini_bench: cannot write %ls\n", path.c_str());
    return 1;
  }
  std::printf("file: %zu bytes, %zu sections, %zu entries; %zu lookups; %d runs\n", bytes.size(),
              content.sections, content.entries.size(), lookups.size(), kRuns);

  // Both readers must give every value, or the times compare nothing.
  int wrong = 0;
  {
    auto loaded = common::MakeRoot();
    IniFile::Load(*loaded, path);
    wchar_t buffer[1024];
    for (const Lookup& l : lookups) {
      const common::IniNode* section = IniFile::FindSection(*loaded, l.section);
      const std::wstring* value = section ? IniFile::GetValue(*section, l.key) : nullptr;
      if (!value || *value != l.value) ++wrong;
      DWORD n = GetPrivateProfileStringW(l.section.c_str(), l.key.c_str(), L"<none>", buffer, 1024, path.c_str());
      if (std::wstring(buffer, n) != l.value) {
        if (wrong < 3) std::printf("GetPrivateProfileStringW [%ls] %ls gave \"%ls\"\n", l.section.c_str(), l.key.c_str(), buffer);
        ++wrong;
      }
    }
  }
  if (wrong) {
    std::printf("ini_bench: %d lookups gave a wrong value\n", wrong);
    DeleteFileW(path.c_str());
    return 1;
  }
  std::printf("both readers give all %zu values (GetPrivateProfileStringW reads the UTF-16 LE file with its mark)\n",
              lookups.size());

  size_t sink = 0;
  auto lookUp = [&](const common::IniNode& root) {
    for (const Lookup& l : lookups)
      if (const common::IniNode* section = IniFile::FindSection(root, l.section))
        if (const auto value = IniFile::FindValue(*section, l.key)) sink += value->size();
  };
  auto loadAndLookUp = [&] {
    auto loaded = common::MakeRoot();
    IniFile::Load(*loaded, path);
    lookUp(*loaded);
  };
  wchar_t buffer[1024];
  auto profileLookUp = [&](const Lookup& l) {
    sink += GetPrivateProfileStringW(l.section.c_str(), l.key.c_str(), L"", buffer, 1024, path.c_str());
  };
  auto parse = [&] {
    auto parsed = common::MakeRoot();
    IniFile::Parse(*parsed, content.text);
    sink += parsed->ChildCount();
  };
  std::vector<wchar_t> copy(content.text.size());
  auto plainCopy = [&] {
    std::memcpy(copy.data(), content.text.data(), content.text.size() * sizeof(wchar_t));
    sink += copy[copy.size() / 2];
  };
  // What any reader of the file pays before it parses a unit: open, size,
  // read and close (three round trips to Wine's server), into a buffer
  // made once.
  std::vector<char> readBuffer(bytes.size() + 16);
  auto readFile = [&] {
    platform::UniqueFile file(
        CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    DWORD read = 0;
    if (file && GetFileSizeEx(file.get(), &size))
      ReadFile(file.get(), readBuffer.data(), static_cast<DWORD>(readBuffer.size()), &read, nullptr);
    sink += read;
  };
  auto timed = [](auto&& work) {
    const double start = Seconds();
    work();
    return Seconds() - start;
  };
  loadAndLookUp();  // warm up
  for (const Lookup& l : lookups) profileLookUp(l);

  std::vector<double> iniLoad, profile, ratios, iniLookups, parses, copies, parseRatios, speeds, reads;
  auto parsedOnce = common::MakeRoot();
  IniFile::Parse(*parsedOnce, content.text);
  for (int run = 0; run < kRuns; ++run) {
    double ini = 0, platform = 0;
    for (const Lookup& l : lookups) {
      ini += timed(loadAndLookUp);
      platform += timed([&] { profileLookUp(l); });
    }
    iniLoad.push_back(ini / static_cast<double>(lookups.size()));
    profile.push_back(platform);
    ratios.push_back(profile.back() / iniLoad.back());

    iniLookups.push_back(SecondsPerCall([&] { lookUp(*parsedOnce); }));
    reads.push_back(SecondsPerCall(readFile));

    std::vector<double> parseTimes, copyTimes;
    for (int i = 0; i < kParsesPerRun; ++i) {
      parseTimes.push_back(timed(parse));
      copyTimes.push_back(timed(plainCopy));
    }
    parses.push_back(Median(parseTimes));
    copies.push_back(Median(copyTimes));
    parseRatios.push_back(parses.back() / copies.back());
    speeds.push_back(static_cast<double>(bytes.size()) / 1e6 / parses.back());
  }
  DeleteFileW(path.c_str());

  std::printf("%-44s %9s %9s %9s\n", "", "min", "median", "max");
  PrintTimes(("IniFile Load + " + std::to_string(lookups.size()) + " lookups").c_str(), iniLoad);
  PrintTimes(("GetPrivateProfileStringW, " + std::to_string(lookups.size()) + " lookups").c_str(), profile);
  Spread ratio = SpreadOf(ratios);
  std::printf("%-44s %9.1f %9.1f %9.1f (per run)\n", "ratio GetPrivateProfileStringW / IniFile", ratio.min,
              ratio.median, ratio.max);
  PrintTimes(("the " + std::to_string(lookups.size()) + " lookups on a loaded tree").c_str(), iniLookups);
  PrintTimes("the file opened, read and closed alone", reads);
  PrintTimes("IniFile::Parse of the file (and freeing)", parses);
  PrintTimes("floor: plain copy of the same units", copies);
  Spread parseRatio = SpreadOf(parseRatios), speed = SpreadOf(speeds);
  std::printf("%-44s %9.1f %9.1f %9.1f (per run)\n", "ratio Parse / floor", parseRatio.min, parseRatio.median,
              parseRatio.max);
  std::printf("%-44s %9.1f %9.1f %9.1f MB/s\n", "IniFile::Parse speed", speed.min, speed.median, speed.max);
  std::printf("aim: every run at least %.0f times faster than GetPrivateProfileStringW: %s (slowest run %.1f)\n",
              kAimRatio, ratio.min >= kAimRatio ? "met" : "NOT met", ratio.min);
  std::printf("aim: Parse at %.0f MB/s or more: %s (median %.1f MB/s)\n", kAimMegabytesPerSecond,
              speed.median >= kAimMegabytesPerSecond ? "met" : "NOT met", speed.median);
  std::printf("(checksum %zu)\n", sink);
  return 0;
}
