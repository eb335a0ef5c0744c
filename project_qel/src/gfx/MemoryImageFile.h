#pragma once
// A picture in memory: width x height pixels of 32 bits, 0xAARRGGBB each (in
// memory the bytes blue, green, red, alpha), rows from the top. It decodes the
// program's picture files (uncompressed 32-bit TGA, 24-bit BMP, JPEG), copies
// rectangles between images, clears, halves and dithers them, and writes TGA,
// BMP and JPEG files.
//
// A picture that comes from a file can drop its pixels (purge, also on a device
// loss) and decode them again (unpurge). An image made in memory keeps its
// pixels until it is destroyed.
//
// The pictures come from the program's own archives: a picture whose bytes are
// cut short or make no sense is the fatal damaged-file error. decode() is the
// same decoding without ending the program, for callers that must survive any
// bytes.

#include <cstdint>
#include <vector>

#include "base/IntPoint.h"
#include "base/IntRect.h"
#include "file/MemoryFile.h"

// The bytes of all decoded pictures and made images.
extern int32_t residentMemoryImageFileBytes;

class MemoryImageFile : public MemoryFile {
 public:
  // Flags of the file constructor: with the engine's on-demand loading, only
  // verify the file now and decode it at the first unpurge.
  static constexpr int FLAG_DEFERRED = 1;
  // Read only the size and alpha of the picture (BMP files are read whole).
  static constexpr int FLAG_HEADER_ONLY = 2;

  // Pictures larger than this on either side are refused as damaged.
  static constexpr int32_t MAX_SIDE = 8192;

  enum class Format { Unknown, TGA, BMP, JPG };

  // What decoding the bytes of a picture gave.
  enum class DecodeResult {
    Ok,
    // A picture of a kind that is not handled (compressed TGA, a grey JPEG):
    // the problem text is the fatal message as it stands.
    Unsupported,
    // Bytes cut short or out of range: the damaged-file error.
    Damaged,
  };

  // A picture file: decoded now, or (FLAG_DEFERRED while the engine loads on
  // demand) only verified.
  MemoryImageFile(const UString& fileName, int flags);
  // An image made in memory, with an alpha channel; the pixels are not cleared.
  MemoryImageFile(int width, int height);
  ~MemoryImageFile() override;

  // Purges on the step from MODE_PAUSED to MODE_FROZEN (the device is lost).
  void onQELmodeChange(QelMode oldMode, QelMode newMode) override;
  // A picture from a file drops its pixels; a made image keeps them.
  void purge() override;
  // A purged picture from a file is read and decoded again.
  void unpurge();

  // Copies the rectangle of the source (all of it when null) to destPoint
  // ((0, 0) when null), pixels replaced.
  void blit(MemoryImageFile* sourceData, const IntRect* sourceRect, const IntPoint* destPoint);
  // Fills the rectangle (all when null) with transparent white or transparent black.
  void clear(const IntRect* rect, bool bWhite);
  // Half the width and height (truncated); each pixel sums the four source
  // pixels' channels shifted right by 2. An odd last row or column is dropped.
  void halveSize();
  // Error diffusion of the colour channels to 5 or 4 bits; alpha is untouched.
  void ditherDiffusion15bpp();
  void ditherDiffusion12bpp();

  // Each writes the whole file or leaves the path as it was; false (and a log
  // line) when the file could not be written.
  bool saveTGA(const UString& fileName);
  // The bytes of the uncompressed 32-bit TGA file that saveTGA writes.
  std::vector<uint8_t> tgaBytes() const;
  bool saveBMP(const UString& fileName);
  bool saveJPG(int quality, const UString& fileName);
  // The bytes of the JPEG file (no alpha) that saveJPG writes.
  std::vector<uint8_t> jpgBytes(int quality) const;

  // The format that a file name's final extension names: ".tga", ".bmp" or ".jpg".
  static Format formatOf(const UString& fileName);
  // Decodes picture bytes into this image (replacing its pixels) without ever
  // ending the program: on anything but Ok the problem says what is wrong and
  // the image has no pixels. The header-only flag of loadFlags is honoured.
  DecodeResult decode(Format format, const uint8_t* data, uint32_t size, UString& problem);

  // The decoders of the file's bytes in block; any problem is fatal.
  void loadTGA();
  void loadBMP();
  void loadJPG();

  bool bHasAlpha = false;
  int32_t width = 0;
  int32_t height = 0;
  UColor* pImageData = nullptr;
  UString sourceFileName;
  int32_t loadFlags = 0;

 private:
  DecodeResult decodeTGA(const uint8_t* data, uint32_t size, UString& problem);
  DecodeResult decodeBMP(const uint8_t* data, uint32_t size, UString& problem);
  DecodeResult decodeJPG(const uint8_t* data, uint32_t size, bool bFatal, UString& problem);
  // Fatal with the problem of a failed decode, in the name of the decoder.
  void endOnFailure(DecodeResult result, const UString& problem, const char* function, int line);
  // Replaces the pixels with a new block of the current size (zeroed).
  void allocatePixels();
  void freePixels();
  void ditherDiffusion(uint8_t mask);
  int32_t byteSize() const { return width * height * 4; }
};
