// Test support: small image files that have crashed or stalled image
// decoders, made in memory, and the well-formed pictures they are made from.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace hostile_images {

using Bytes = std::vector<BYTE>;

// A picture of width by height in one colour, encoded by the system's own
// encoder for the container (GUID_ContainerFormatPng, ...); empty on failure.
// COM must be started.
Bytes Encode(const GUID& container, UINT width, UINT height);

// A whole 1 by 1 GIF with a global colour table.
Bytes SmallGif();

struct Fixture {
  const char* name;
  Bytes bytes;
  // Refused from its header; the others are whole files a decoder must
  // survive.
  bool refused = true;
};

// The hostile files: a GIF without any colour table, a BMP whose pixels lie
// 2 GiB on, a BMP of height -2^31, a PNG cut short, a JPEG that claims 16384 by 16384 and a PNG that
// claims 100000 by 100000 (with a correct header checksum); and a
// run-length BMP whose runs outgrow its rows, which is decoded.
std::vector<Fixture> Fixtures();

}  // namespace hostile_images
