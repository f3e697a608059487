/*
 * Copies the primary screen into a 32-bit bitmap in memory with GDI, then encodes those pixels as
 * a PNG through WIC. The GDI half has to be complete before the WIC half starts, because the
 * encoder is given the bitmap's own memory through bits. Each WIC step passes its result to
 * Failed, so the first error becomes the caller's message and ends the work.
 */
#include "Screenshot.h"

#include <windows.h>
#include <wincodec.h>

#include "platform/ComPtr.h"
#include "platform/Dib.h"
#include "platform/Handles.h"

namespace devctl {

namespace {

// Returns true when the step failed, so that calls can be chained with ||: the first failure stops
// the chain before later steps use an object that was not made. On success error is left as it
// was.
bool Failed(HRESULT hr, const wchar_t* step, std::wstring& error) {
  if (SUCCEEDED(hr)) return false;
  wchar_t text[160];
  swprintf(text, 160, L"%ls failed (0x%08lx)", step, static_cast<unsigned long>(hr));
  error = text;
  return true;
}

}  // namespace

bool SaveScreenshot(const std::wstring& path, std::wstring& error) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  if (width <= 0 || height <= 0) {
    error = L"the screen has no size";
    return false;
  }
  // The pixels are read through this pointer further down, so bitmap has to stay alive until the
  // frame is written.
  void* bits = nullptr;
  platform::WindowDc screen(nullptr);
  platform::UniqueBitmap bitmap = platform::CreateDib32(width, height, bits);
  platform::UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
  if (!bitmap || !memory || !bits) {
    error = L"no bitmap for the screen";
    return false;
  }
  {
    platform::SelectScope select(memory.get(), bitmap.get());
    if (!BitBlt(memory.get(), 0, 0, width, height, screen.get(), 0, 0, SRCCOPY)) {
      error = L"the screen could not be copied";
      return false;
    }
  }
  // GDI may batch its calls; the flush makes sure the copy has reached the bitmap's memory before
  // it is read directly.
  GdiFlush();

  platform::ComPtr<IWICImagingFactory> factory;
  platform::ComPtr<IWICStream> stream;
  platform::ComPtr<IWICBitmapEncoder> encoder;
  platform::ComPtr<IWICBitmapFrameEncode> frame;
  if (Failed(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              factory.put_void()),
             L"the imaging factory", error) ||
      Failed(factory->CreateStream(stream.put()), L"a stream", error) ||
      Failed(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE), L"opening the file", error) ||
      Failed(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put()), L"the PNG encoder", error) ||
      Failed(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache), L"starting the encoder", error) ||
      Failed(encoder->CreateNewFrame(frame.put(), nullptr), L"a frame", error) ||
      Failed(frame->Initialize(nullptr), L"starting the frame", error) ||
      Failed(frame->SetSize(width, height), L"the frame size", error))
    return false;
  // SetPixelFormat also writes to this variable: it returns the format the encoder will really
  // take, which decides the branch below.
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
  if (Failed(frame->SetPixelFormat(&format), L"the pixel format", error)) return false;
  // Four bytes a pixel, so rows need no padding: a 240 x 320 screen has a stride of 960 and 307200
  // bytes in all.
  const UINT stride = static_cast<UINT>(width) * 4;
  if (IsEqualGUID(format, GUID_WICPixelFormat32bppBGR)) {
    if (Failed(frame->WritePixels(height, stride, stride * height, static_cast<BYTE*>(bits)), L"writing the pixels",
               error))
      return false;
  } else {
    // The encoder asked for another format: hand it a bitmap to convert.
    platform::ComPtr<IWICBitmap> source;
    if (Failed(factory->CreateBitmapFromMemory(width, height, GUID_WICPixelFormat32bppBGR, stride, stride * height,
                                               static_cast<BYTE*>(bits), source.put()),
               L"a source bitmap", error) ||
        Failed(frame->WriteSource(source.get(), nullptr), L"writing the pixels", error))
      return false;
  }
  // The frame has to be committed before the encoder, and the file is complete only after both.
  if (Failed(frame->Commit(), L"finishing the frame", error) ||
      Failed(encoder->Commit(), L"finishing the file", error))
    return false;
  return true;
}

}  // namespace devctl
