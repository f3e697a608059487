/*
 * Prints the device's memory status, or checks new free and total figures and stores them
 * together. The command line works in kilobytes and the queried status in bytes, hence the shifts
 * by 10. Nothing is stored until both figures have been parsed and compared.
 */
#include "MemoryCommand.h"

#include <cstdio>

#include "Arguments.h"
#include "platform/MemoryStatus.h"

namespace devctl {

namespace {

// A device's memory: at most 4 GB, in kilobytes.
constexpr long long kMostKB = 4LL * 1024 * 1024;

std::optional<DWORD> Kilobytes(const std::wstring& text, const char* what) {
  auto n = ParseNumber(text, 0, kMostKB);
  if (!n) std::fprintf(stderr, "devctl: %s must be kilobytes from 0 to %lld, not '%ls'\n", what, kMostKB, text.c_str());
  return n ? std::optional<DWORD>(static_cast<DWORD>(*n)) : std::nullopt;
}

}  // namespace

int RunMemoryCommand(const std::vector<std::wstring>& args) {
  MEMORYSTATUS now{};
  platform::QueryMemoryStatus(&now);
  if (args.empty()) {
    std::printf("total %llu KB\nfree %llu KB\n", static_cast<unsigned long long>(now.dwTotalPhys >> 10),
                static_cast<unsigned long long>(now.dwAvailPhys >> 10));
    return 0;
  }
  if (args.size() > 2) {
    std::fprintf(stderr, "devctl: too many arguments: '%ls'\n", args[2].c_str());
    return 2;
  }
  const auto free = Kilobytes(args[0], "the free memory");
  // With only the free figure given, the current total is kept and is also the limit: at a total
  // of 65536 KB, a free memory of 70000 is refused.
  const auto total = args.size() > 1 ? Kilobytes(args[1], "the total memory")
                                     : std::optional<DWORD>(static_cast<DWORD>(now.dwTotalPhys >> 10));
  // Tested after both parses, so two bad words give two messages.
  if (!free || !total) return 2;
  if (*free > *total) {
    std::fprintf(stderr, "devctl: the free memory (%lu KB) is more than the total (%lu KB)\n",
                 static_cast<unsigned long>(*free), static_cast<unsigned long>(*total));
    return 2;
  }
  if (!platform::StoreMemoryStatus(*total, *free)) {
    std::fprintf(stderr, "devctl: the memory status could not be stored\n");
    return 1;
  }
  return 0;
}

}  // namespace devctl
