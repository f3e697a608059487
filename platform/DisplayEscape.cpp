/*
 * Records the level carried by a backlight escape and forwards other escapes to the system
 * unchanged.
 */
#include "DisplayEscape.h"

#include <cstring>

#include "BacklightHardware.h"

namespace platform {

int DisplayExtEscape(HDC dc, int escape, int inputSize, const void* input, int outputSize, void* output) {
  if (escape != kBacklightEscape)
    return ExtEscape(dc, escape, inputSize, static_cast<const char*>(input), outputSize, static_cast<char*>(output));
  // Counted before the checks, so refused calls count too.
  CountBacklightCall(backlight::kEscapeCalls);
  if (!dc || !input || inputSize < 8) return -1;
  DWORD words[2];
  std::memcpy(words, input, sizeof(words));
  if (words[0] != kBacklightEscapeSetLevel) return 0;
  RecordBacklightValue(backlight::kEscapeLevel, words[1]);
  // The reply is optional: without room for it the level is still recorded and 1 returned.
  if (output && outputSize >= 4) {
    DWORD done = 1;
    std::memcpy(output, &done, sizeof(done));
  }
  return 1;
}

}  // namespace platform
