/*
 * Holds a picture as 32-bit pixels, alpha in the top byte, then red, green and blue, top row
 * first, and converts it from and to TGA, BMP and JPEG bytes. A picture with a file name can give
 * up its pixels in purge and get them back in unpurge, which picks the decoder by extension and
 * ends the program on failure; decode runs the same decoders on bytes in memory and reports the
 * failure instead. Pixel blocks are counted in residentMemoryImageFileBytes, so allocating,
 * freeing and changing width or height have to happen in the right order.
 */
#include "gfx/MemoryImageFile.h"

// libjpeg's header needs the C library's FILE and size_t first.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>

#include <algorithm>
#include <vector>

#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "file/File.h"
#include "file/FileSettings.h"
#include "file/LittleEndian.h"
#include "file/MemoryFile.h"
#include "plat/FileIO.h"

// Sum of byteSize over the pictures that hold pixels now: allocatePixels adds, freePixels and
// halveSize subtract.
int32_t residentMemoryImageFileBytes = 0;

namespace {

// Read byte by byte, low byte first, so the address need not be even and the host's byte order
// does not matter.
uint16_t u16At(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

void putU16(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

using Result = MemoryImageFile::DecodeResult;

// Lets a decoder record its message and leave in one return statement.
Result fail(Result kind, UString& problem, const UString& text) {
  problem = text;
  return kind;
}

// Both sides within 1 .. MAX_SIDE; otherwise the problem says the size.
bool sizeInRange(int64_t w, int64_t h, UString& problem) {
  auto inRange = [](int64_t side) { return side >= 1 && side <= MemoryImageFile::MAX_SIDE; };
  if (inRange(w) && inRange(h)) return true;
  problem = formatString(u"picture size %dx%d out of range", int32_t(w), int32_t(h));
  return false;
}

bool endsWith(const UString& text, const char16_t* tail) {
  const size_t n = std::char_traits<char16_t>::length(tail);
  // The length test comes first, as size() - n would wrap for a text shorter than the tail.
  return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

// Writes the bytes to the path as a whole file; false (logged) when it could not.
bool writeWholeFile(const UString& fileName, const uint8_t* bytes, size_t size) {
  File out(fileName, File::MODE_REPLACE);
  if (out.bOpen) {
    out.write(bytes, uint32_t(size));
    // Success rests on commit; a file that did not open or did not commit falls through to the log
    // line.
    if (out.commit()) return true;
  }
  QEL_LOG(u"Could not write %s (errno %d:%s).", fileName, out.errorNumber(), plat::errorText(out.errorNumber()));
  return false;
}

// ---- libjpeg's error manager, memory source and memory destination ---------------

// The error manager with what the callbacks need. With bFatal an error ends the
// program at once; otherwise it leaves the decoder through escape with the
// message kept.
struct JpegContext {
  // Has to stay the first member: libjpeg hands the callbacks a pointer to it, which they cast to
  // the whole JpegContext.
  jpeg_error_mgr errors;
  jmp_buf escape;
  bool bFatal = true;
  const UString* fileName = nullptr;
  char message[JMSG_LENGTH_MAX] = {};
  jpeg_decompress_struct decompressor;
  jpeg_source_mgr source;
};

// Lands in the setjmp of runJpegDecoder, so it may be reached only while that function is still
// running.
[[noreturn]] void escapeFromJpeg(JpegContext& context) { std::longjmp(context.escape, 1); }

// libjpeg's error exit: its message, fatal (a picture's decoder reports a
// damaged file) or kept for the caller.
[[noreturn]] void my_error_exit(j_common_ptr cinfo) {
  JpegContext& context = *reinterpret_cast<JpegContext*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, context.message);
  if (context.bFatal) {
    if (cinfo->is_decompressor) QEL_FATAL(u"Damaged file %s (%s).", *context.fileName, context.message);
    QEL_FATAL(u"%s", context.message);
  }
  escapeFromJpeg(context);
}

// libjpeg's warnings go into the log.
void jpegOutputMessage(j_common_ptr cinfo) {
  char text[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, text);
  QEL_LOG(u"%s", text);
}

// Nothing to prepare, because runJpegDecoder points the source at the data itself.
void init_source(j_decompress_ptr) {}

// The whole file is the input buffer: a request for more means it is cut short.
boolean kb_fill_input_buffer(j_decompress_ptr cinfo) {
  JpegContext& context = *reinterpret_cast<JpegContext*>(cinfo->err);
  // Neither way returns to libjpeg, so no boolean result is ever handed back.
  if (context.bFatal) QEL_FATAL(u"Damaged file %s (the JPEG data end early).", *context.fileName);
  std::snprintf(context.message, sizeof context.message, "the JPEG data end early");
  escapeFromJpeg(context);
}

void skip_input_data(j_decompress_ptr cinfo, long count) {
  if (count <= 0) return;
  jpeg_source_mgr& source = *cinfo->src;
  // A skip that ends exactly at the last byte is accepted; one byte more counts as a file cut
  // short. The cast cannot wrap, since count is above 0 here.
  if (size_t(count) > source.bytes_in_buffer) {
    kb_fill_input_buffer(cinfo);
    return;
  }
  source.next_input_byte += count;
  source.bytes_in_buffer -= size_t(count);
}

void term_source(j_decompress_ptr) {}

// Compressed bytes collect in a growing block.
struct VectorDestination {
  // First member for the same reason as JpegContext::errors: the callbacks cast cinfo->dest to the
  // whole structure.
  jpeg_destination_mgr pub;
  std::vector<uint8_t>* bytes;
};

void init_destination(j_compress_ptr cinfo) {
  auto& d = *reinterpret_cast<VectorDestination*>(cinfo->dest);
  d.bytes->resize(65536);
  d.pub.next_output_byte = d.bytes->data();
  d.pub.free_in_buffer = d.bytes->size();
}

boolean empty_output_buffer(j_compress_ptr cinfo) {
  auto& d = *reinterpret_cast<VectorDestination*>(cinfo->dest);
  // libjpeg calls this when the buffer is full, so the whole block counts as used. The resize may
  // move the block, so the write pointer is set anew: after the first 65536 bytes the block is
  // 131072 long and writing goes on at offset 65536.
  const size_t used = d.bytes->size();
  d.bytes->resize(used * 2);
  d.pub.next_output_byte = d.bytes->data() + used;
  d.pub.free_in_buffer = d.bytes->size() - used;
  return TRUE;
}

void term_destination(j_compress_ptr cinfo) {
  auto& d = *reinterpret_cast<VectorDestination*>(cinfo->dest);
  // Cuts off the unused tail: a block of 131072 bytes with 30000 free ends up 101072 long.
  d.bytes->resize(d.bytes->size() - d.pub.free_in_buffer);
}

void installErrorManager(JpegContext& context, jpeg_error_mgr*& err) {
  // jpeg_std_error fills in the whole structure, so the two callbacks have to be replaced after
  // it. All this comes before the codec object is created, as creating it can already report an
  // error.
  err = jpeg_std_error(&context.errors);
  context.errors.error_exit = my_error_exit;
  context.errors.output_message = jpegOutputMessage;
}

// What runJpegDecoder found.
enum class JpegOutcome { Ok, LibraryError, SizeOutOfRange, Grey };

} // namespace

// ---- construction, purging ------------------------------------------------------------

MemoryImageFile::MemoryImageFile(const UString& fileName, int flags)
    : MemoryFile(fileName, uint8_t(flags & FLAG_DEFERRED)), sourceFileName(fileName), loadFlags(flags) {
  // Putting off the decoding takes both the setting and the flag; with the setting off, a deferred
  // picture is decoded here like the others.
  if (fileSettings().bLoadOnDemand && (flags & FLAG_DEFERRED)) return;  // the MemoryFile part verified it
  unpurge();
}

MemoryImageFile::MemoryImageFile(int w, int h) : MemoryFile(UString(), 0) {
  QEL_ASSERT(w>=0 && h>=0);
  bHasAlpha = true;
  width = w;
  height = h;
  allocatePixels();
}

MemoryImageFile::~MemoryImageFile() { freePixels(); }

void MemoryImageFile::allocatePixels() {
  // A block still held here would be subtracted with the new width and height. Callers therefore
  // let go of the old one before they change the size.
  freePixels();
  // The parentheses clear the pixels, and JPEG rows that are not converted rely on that. A size of
  // 0 still gives a non-null pointer, which freePixels releases as usual.
  pImageData = new UColor[size_t(width) * size_t(height)]();
  residentMemoryImageFileBytes += byteSize();
}

void MemoryImageFile::freePixels() {
  if (!pImageData) return;
  residentMemoryImageFileBytes -= byteSize();
  delete[] pImageData;
  pImageData = nullptr;
}

void MemoryImageFile::onQELmodeChange(QelMode oldMode, QelMode newMode) {
  // Only the step from paused to frozen drops the pixels, and nothing here brings them back:
  // unpurge has to run before they are read again.
  if (oldMode == MODE_PAUSED && newMode == MODE_FROZEN) purge();
}

void MemoryImageFile::purge() {
  // A picture without a file name could not be loaded again, so it keeps its pixels.
  if (pImageData && !sourceFileName.empty()) freePixels();
}

void MemoryImageFile::unpurge() {
  // Calling this with the pixels present costs nothing. A picture that read only its header has
  // none, so each call loads the file again.
  if (pImageData || sourceFileName.empty()) return;
  load();
  switch (formatOf(sourceFileName)) {
    case Format::TGA: loadTGA(); break;
    case Format::BMP: loadBMP(); break;
    case Format::JPG: loadJPG(); break;
    case Format::Unknown: QEL_FATAL(u"Unknown image format (%s).", sourceFileName);
  }
  // The file's raw bytes are needed only for decoding; from here on the pixels stand alone.
  freeData();
}

MemoryImageFile::Format MemoryImageFile::formatOf(const UString& fileName) {
  // The comparison is exact, so a name ending in ".TGA" is Unknown, and unpurge ends the program
  // over it.
  if (endsWith(fileName, u".tga")) return Format::TGA;
  if (endsWith(fileName, u".bmp")) return Format::BMP;
  if (endsWith(fileName, u".jpg")) return Format::JPG;
  return Format::Unknown;
}

// ---- decoding ---------------------------------------------------------------------------

MemoryImageFile::DecodeResult MemoryImageFile::decode(Format format, const uint8_t* data, uint32_t size,
                                                      UString& problem) {
  // Before the size is cleared, because the bytes are subtracted by the size the block was
  // allocated with.
  freePixels();
  width = height = 0;
  DecodeResult result = DecodeResult::Unsupported;
  problem = u"Unknown image format.";
  // Missing data count as an empty file, which the decoders then report as damaged.
  if (!data) size = 0;
  switch (format) {
    case Format::TGA: result = decodeTGA(data, size, problem); break;
    case Format::BMP: result = decodeBMP(data, size, problem); break;
    // With false a libjpeg error comes back as a result instead of ending the program.
    case Format::JPG: result = decodeJPG(data, size, false, problem); break;
    case Format::Unknown: break;
  }
  // A JPEG that breaks off halfway has already allocated its block; a caller never gets such a
  // partial picture.
  if (result != DecodeResult::Ok) freePixels();
  return result;
}

void MemoryImageFile::endOnFailure(DecodeResult result, const UString& problem, const char* function, int line) {
  // Ok falls through both tests and returns. An unsupported form is reported by its message alone,
  // a damaged one together with the file name.
  if (result == DecodeResult::Unsupported) ErrorManager::fatalMessage(problem, function, __FILE__, line);
  if (result == DecodeResult::Damaged)
    ErrorManager::fatalMessage(formatString(u"Damaged file %s (%s).", sourceFileName, problem), function, __FILE__, line);
}

void MemoryImageFile::loadTGA() {
  UString problem;
  endOnFailure(decodeTGA(block.data, block.size, problem), problem, QEL_FUNCTION, __LINE__);
}

void MemoryImageFile::loadBMP() {
  UString problem;
  endOnFailure(decodeBMP(block.data, block.size, problem), problem, QEL_FUNCTION, __LINE__);
}

void MemoryImageFile::loadJPG() {
  UString problem;
  // With true, libjpeg's own errors end the program inside the callbacks. What is left for
  // endOnFailure is a size out of range or a grey picture.
  endOnFailure(decodeJPG(block.data, block.size, true, problem), problem, QEL_FUNCTION, __LINE__);
}

MemoryImageFile::DecodeResult MemoryImageFile::decodeTGA(const uint8_t* data, uint32_t size, UString& problem) {
  constexpr uint32_t kHeader = 18;
  if (size < kHeader) return fail(Result::Damaged, problem, u"the TGA header is cut short");
  // Type 2 is uncompressed true colour, the only kind whose rows can be copied as they are.
  if (data[2] != 2) return fail(Result::Unsupported, problem, u"TGA is compressed.");
  if (data[16] != 32) return fail(Result::Unsupported, problem, u"TGA depth is not 32 bits");
  // This bit marks rows stored from the top; the copy below assumes they start at the bottom.
  if (data[17] & 0x20) return fail(Result::Unsupported, problem, u"TGA is flipped vertically.");
  // Read as signed, so a field of 0xFFFF becomes -1 and fails the range check.
  const int32_t w = int16_t(u16At(data + 12));
  const int32_t h = int16_t(u16At(data + 14));
  if (!sizeInRange(w, h, problem)) return Result::Damaged;
  width = w;
  height = h;
  bHasAlpha = true;
  // The size is known now, and the pixel rows are not checked: Ok for a header-only picture says
  // nothing about them.
  if (loadFlags & FLAG_HEADER_ONLY) return DecodeResult::Ok;

  // Byte 0 is the length of an identification field after the header: with 10 there, the pixels
  // start at byte 28.
  const uint64_t first = kHeader + data[0];
  const uint64_t rowBytes = uint64_t(w) * 4;
  // Done in 64 bits, so a large width times height cannot wrap and slip past the comparison.
  if (first + rowBytes * uint64_t(h) > size)
    return fail(Result::Damaged, problem, u"the TGA pixel rows are cut short");
  allocatePixels();
  for (int32_t r = 0; r < h; ++r)
    std::memcpy(pImageData + size_t(h - 1 - r) * size_t(w), data + first + rowBytes * uint64_t(r), size_t(rowBytes));
  return DecodeResult::Ok;
}

MemoryImageFile::DecodeResult MemoryImageFile::decodeBMP(const uint8_t* data, uint32_t size, UString& problem) {
  constexpr uint32_t kFieldsEnd = 30;
  // The last field read is the two-byte depth at offset 28, so 30 bytes are enough for every read
  // of the header.
  if (size < kFieldsEnd) return fail(Result::Damaged, problem, u"the BMP header is cut short");
  if (u16At(data + 28) != 24) return fail(Result::Unsupported, problem, u"Only 24-bit BMPs are supported.");
  // A negative height (rows from the top) is not a form the program writes.
  const int32_t w = int32_t(readU32LE(data + 18));
  const int32_t h = int32_t(readU32LE(data + 22));
  // Has to come before the length check, where h - 1 would wrap for a height of 0.
  if (!sizeInRange(w, h, problem)) return Result::Damaged;
  const uint64_t first = readU32LE(data + 10);
  // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and fill 16.
  const uint64_t rowBytes = (uint64_t(w) * 3 + 3) & ~uint64_t(3);
  // The last row's padding may be left out.
  if (first + rowBytes * uint64_t(h - 1) + uint64_t(w) * 3 > size)
    return fail(Result::Damaged, problem, u"the BMP pixel rows are cut short");
  width = w;
  height = h;
  bHasAlpha = false;
  allocatePixels();
  for (int32_t r = 0; r < h; ++r) {
    const uint8_t* row = data + first + rowBytes * uint64_t(r);
    // The first row in the file is the bottom one, so row r goes to line h - 1 - r. Its bytes are
    // blue, green, red, and alpha is set to opaque.
    UColor* out = pImageData + size_t(h - 1 - r) * size_t(w);
    for (int32_t x = 0; x < w; ++x, row += 3)
      out[x] = 0xFF000000u | UColor(row[2]) << 16 | UColor(row[1]) << 8 | UColor(row[0]);
  }
  return DecodeResult::Ok;
}

namespace {

// Runs libjpeg over the bytes into the image. A libjpeg error (or the end of the
// data) leaves this frame by longjmp, so nothing in it has a destructor; the
// decompressor lives in the context, the pixels in the image.
JpegOutcome runJpegDecoder(JpegContext& context, const uint8_t* data, uint32_t size, int32_t& w, int32_t& h,
                           bool bHeaderOnly, UColor* (*allocate)(void*, int32_t, int32_t), void* image) {
  jpeg_decompress_struct& cinfo = context.decompressor;
  installErrorManager(context, cinfo.err);
  // The first pass returns 0 and goes on; a jump from escapeFromJpeg arrives here again with 1. It
  // has to be armed before the libjpeg calls below, as they may report errors through it.
  if (setjmp(context.escape)) {
    jpeg_destroy_decompress(&cinfo);
    return JpegOutcome::LibraryError;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_source_mgr& source = context.source;
  source.next_input_byte = data;
  source.bytes_in_buffer = size;
  source.init_source = init_source;
  source.fill_input_buffer = kb_fill_input_buffer;
  source.skip_input_data = skip_input_data;
  source.resync_to_restart = jpeg_resync_to_restart;
  source.term_source = term_source;
  cinfo.src = &source;

  jpeg_read_header(&cinfo, TRUE);
  w = int32_t(cinfo.image_width);
  h = int32_t(cinfo.image_height);
  // Checked on the header alone, before any memory is taken for the pixels.
  if (w < 1 || h < 1 || w > MemoryImageFile::MAX_SIDE || h > MemoryImageFile::MAX_SIDE) {
    jpeg_destroy_decompress(&cinfo);
    return JpegOutcome::SizeOutOfRange;
  }
  if (bHeaderOnly) {
    jpeg_destroy_decompress(&cinfo);
    return JpegOutcome::Ok;
  }
  jpeg_start_decompress(&cinfo);
  // The component count is settled only once decompression has started. The size has to match too,
  // because the loop below writes w pixels a row into a block made for w x h.
  if (cinfo.output_components == 1 || int32_t(cinfo.output_width) != w || int32_t(cinfo.output_height) != h) {
    // Read before the decompressor is destroyed, since the return value still depends on it.
    const bool bGrey = cinfo.output_components == 1;
    jpeg_destroy_decompress(&cinfo);
    return bGrey ? JpegOutcome::Grey : JpegOutcome::SizeOutOfRange;
  }
  // The block belongs to the image from the start, so after an error jump decode can still find
  // and free it.
  UColor* pixels = allocate(image, w, h);
  const JDIMENSION stride = cinfo.output_width * JDIMENSION(cinfo.output_components);
  // The row comes from libjpeg's own pool and goes with the decompressor, so an error jump leaves
  // nothing behind.
  JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, stride, 1);
  while (cinfo.output_scanline < cinfo.output_height) {
    // Taken before the read, which moves output_scanline on to the next row.
    const JDIMENSION s = cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, row, 1);
    // Other than three components (CMYK) the rows stay cleared.
    if (cinfo.output_components != 3) continue;
    UColor* out = pixels + size_t(s) * size_t(w);
    const JSAMPLE* in = row[0];
    for (int32_t x = 0; x < w; ++x, in += 3)
      out[x] = 0xFF000000u | UColor(in[0]) << 16 | UColor(in[1]) << 8 | UColor(in[2]);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return JpegOutcome::Ok;
}

} // namespace

MemoryImageFile::DecodeResult MemoryImageFile::decodeJPG(const uint8_t* data, uint32_t size, bool bFatal,
                                                         UString& problem) {
  // Lives in this frame, outside the one that is jumped into, so its message can still be read
  // after an error.
  JpegContext context;
  context.bFatal = bFatal;
  context.fileName = &sourceFileName;
  int32_t w = 0, h = 0;
  // Captures nothing, so that it converts to the plain function pointer; the image travels as the
  // void pointer. The size is set first because allocatePixels works from it.
  auto allocate = [](void* image, int32_t aw, int32_t ah) -> UColor* {
    auto& self = *static_cast<MemoryImageFile*>(image);
    self.width = aw;
    self.height = ah;
    self.allocatePixels();
    return self.pImageData;
  };
  const JpegOutcome outcome =
      runJpegDecoder(context, data, size, w, h, (loadFlags & FLAG_HEADER_ONLY) != 0, allocate, this);
  bHasAlpha = false;
  switch (outcome) {
    case JpegOutcome::Ok:
      // A header-only run never calls allocate, so this is where its size is stored.
      width = w;
      height = h;
      return DecodeResult::Ok;
    case JpegOutcome::LibraryError: problem = fromUtf8(context.message); return DecodeResult::Damaged;
    // Called for the message it writes; its answer is already known.
    case JpegOutcome::SizeOutOfRange: sizeInRange(w, h, problem); return DecodeResult::Damaged;
    case JpegOutcome::Grey: problem = u"Not implemented."; return DecodeResult::Unsupported;
  }
  return DecodeResult::Damaged;
}

// ---- operations on the pixels ----------------------------------------------------------

void MemoryImageFile::blit(MemoryImageFile* sourceData, const IntRect* sourceRect, const IntPoint* destPoint) {
  // The rectangle takes its bottom edge before its right one, hence height before width.
  const IntRect whole{0, 0, sourceData->height, sourceData->width};
  const IntPoint origin;
  if (!sourceRect) sourceRect = &whole;
  if (!destPoint) destPoint = &origin;
  QEL_ASSERT(sourceRect->left>=0 && sourceRect->top>=0 && sourceRect->right<=sourceData->width && sourceRect->bottom<=sourceData->height);
  QEL_ASSERT(destPoint->x>=0 && destPoint->y>=0 && destPoint->x+sourceRect->width()<=width && destPoint->y+sourceRect->height()<=height);
  const int32_t w = sourceRect->width();
  // An empty or reversed rectangle copies nothing. Without this a negative width would turn into a
  // huge byte count; a height of 0 or less simply runs no rows.
  if (w <= 0) return;
  for (int32_t y = 0; y < sourceRect->height(); ++y) {
    const UColor* from = sourceData->pImageData + size_t(sourceRect->top + y) * size_t(sourceData->width) +
                         size_t(sourceRect->left);
    UColor* to = pImageData + size_t(destPoint->y + y) * size_t(width) + size_t(destPoint->x);
    // memmove rather than memcpy, because source and target may be the same picture and the two
    // runs of a row may overlap.
    std::memmove(to, from, size_t(w) * sizeof(UColor));
  }
}

void MemoryImageFile::clear(const IntRect* rect, bool bWhite) {
  const IntRect whole{0, 0, height, width};
  if (!rect) rect = &whole;
  QEL_ASSERT(rect->left>=0 && rect->top>=0 && rect->right<=width && rect->bottom<=height);
  // Both values are fully transparent; bWhite only chooses the colour beneath, which can show
  // where filtering mixes neighbouring pixels.
  const UColor value = bWhite ? 0x00FFFFFFu : 0u;
  for (int32_t y = rect->top; y < rect->bottom; ++y)
    for (int32_t x = rect->left; x < rect->right; ++x) pImageData[size_t(y) * size_t(width) + size_t(x)] = value;
}

void MemoryImageFile::halveSize() {
  QEL_ASSERT(pImageData);
  QEL_LOG(u"Halving texture size (original size: %dx%d)", width, height);
  const int32_t oldWidth = width;
  UColor* old = pImageData;
  // The old block is taken off the count at its old size and detached by hand. Otherwise
  // allocatePixels would free it while its pixels are still needed below.
  residentMemoryImageFileBytes -= byteSize();
  pImageData = nullptr;
  // An odd side loses its last column or row: 5 becomes 2. A side of 1 becomes 0 and leaves no
  // pixels.
  width /= 2;
  height /= 2;
  allocatePixels();
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const UColor* a = old + size_t(2 * y) * size_t(oldWidth) + size_t(2 * x);
      const UColor* b = a + oldWidth;
      UColor sum = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        // Each of the four values is quartered before adding, so the sum never carries into the
        // next channel. Four times 255 gives 4 x 63 = 252, so white comes out slightly darker.
        const UColor c = ((a[0] >> shift & 0xFF) >> 2) + ((a[1] >> shift & 0xFF) >> 2) +
                         ((b[0] >> shift & 0xFF) >> 2) + ((b[1] >> shift & 0xFF) >> 2);
        sum |= c << shift;
      }
      pImageData[size_t(y) * size_t(width) + size_t(x)] = sum;
    }
  }
  delete[] old;
}

// The mask keeps the top five bits of each colour, and 0xF0 below the top four; the pixels stay 32
// bits wide and alpha is untouched.
void MemoryImageFile::ditherDiffusion15bpp() { ditherDiffusion(0xF8); }
void MemoryImageFile::ditherDiffusion12bpp() { ditherDiffusion(0xF0); }

void MemoryImageFile::ditherDiffusion(uint8_t mask) {
  // Entry x + 1 of a row holds the error sums (blue, green, red) that reach pixel x.
  struct Error {
    uint8_t c[3];
  };
  // Pixel x writes to entries x to x + 2, so the last pixel reaches width + 1. The extra entry at
  // each end spares the loop a test for the borders.
  std::vector<Error> rows[2] = {std::vector<Error>(size_t(width) + 2), std::vector<Error>(size_t(width) + 2)};
  Error* current = rows[0].data();
  Error* next = rows[1].data();
  for (int32_t y = 0; y < height; ++y) {
    UColor* row = pImageData + size_t(y) * size_t(width);
    for (int32_t x = 0; x < width; ++x) {
      UColor p = row[x];
      for (int k = 0; k < 3; ++k) {
        const int shift = 8 * k;
        // The sums are in sixteenths. A value of 71 with no error under mask 0xF8 is stored as 64
        // and leaves 7; the right neighbour receives 7 x 7 = 49, which adds 49 >> 4 = 3 to it.
        int v = int(p >> shift & 0xFF) + (current[x + 1].c[k] >> 4);
        // Received error can lift a bright value past 255, which would spill into the next
        // channel.
        v = std::min(v, 255);
        const uint8_t e = uint8_t(v & ~mask);
        p = (p & ~(0xFFu << shift)) | UColor(v & mask) << shift;
        // The shares 7, 3, 5 and 1 make up the whole error in sixteenths. An inner pixel collects
        // at most 16 x 15 = 240 under mask 0xF0, which fits the byte.
        current[x + 2].c[k] = uint8_t(current[x + 2].c[k] + 7 * e);
        next[x].c[k] = uint8_t(next[x].c[k] + 3 * e);
        next[x + 1].c[k] = uint8_t(next[x + 1].c[k] + 5 * e);
        next[x + 2].c[k] = uint8_t(next[x + 2].c[k] + e);
      }
      row[x] = p;
    }
    for (int k = 0; k < 3; ++k) next[1].c[k] = uint8_t(next[1].c[k] + current[width + 1].c[k] + next[0].c[k]);
    std::swap(current, next);
    // The finished row becomes the new next one and has to start at zero, since errors are only
    // ever added to it.
    std::fill(next, next + width + 2, Error{});
  }
}

// ---- writing ------------------------------------------------------------------------------

bool MemoryImageFile::saveTGA(const UString& fileName) {
  const std::vector<uint8_t> bytes = tgaBytes();
  return writeWholeFile(fileName, bytes.data(), bytes.size());
}

std::vector<uint8_t> MemoryImageFile::tgaBytes() const {
  // Header bytes not set below stay 0, which means no identification field and no colour map.
  std::vector<uint8_t> bytes(18 + size_t(width) * size_t(height) * 4, 0);
  bytes[2] = 2;
  putU16(&bytes[12], uint32_t(width));
  putU16(&bytes[14], uint32_t(height));
  bytes[16] = 32;
  // Eight bits of alpha, with the bit for rows from the top left clear, as decodeTGA demands and
  // as the loop below writes them.
  bytes[17] = 0x08;
  uint8_t* out = bytes.data() + 18;
  // Starts at the bottom row; a height of 0 writes none.
  for (int32_t y = height; y-- > 0; out += size_t(width) * 4) {
    const UColor* row = pImageData + size_t(y) * size_t(width);
    for (int32_t x = 0; x < width; ++x) writeU32LE(out + 4 * x, row[x]);
  }
  return bytes;
}

bool MemoryImageFile::saveBMP(const UString& fileName) {
  const size_t rowBytes = (size_t(width) * 3 + 3) & ~size_t(3);
  // The zero fill also supplies the padding bytes at the end of each row and the header fields not
  // written below, among them 0 for no compression.
  std::vector<uint8_t> bytes(54 + rowBytes * size_t(height), 0);
  uint8_t* h = bytes.data();
  h[0] = 'B';
  h[1] = 'M';
  writeU32LE(h + 2, uint32_t(rowBytes * size_t(height) + 54));
  // The pixels follow the 14-byte file header and the 40-byte picture header.
  writeU32LE(h + 10, 54);
  writeU32LE(h + 14, 40);
  writeU32LE(h + 18, uint32_t(width));
  writeU32LE(h + 22, uint32_t(height));
  putU16(h + 26, 1);
  putU16(h + 28, 24);
  uint8_t* out = bytes.data() + 54;
  for (int32_t y = height; y-- > 0; out += rowBytes) {
    const UColor* row = pImageData + size_t(y) * size_t(width);
    for (int32_t x = 0; x < width; ++x) {
      // Blue, green, red, the order decodeBMP reads; alpha is lost.
      out[3 * x] = uint8_t(row[x]);
      out[3 * x + 1] = uint8_t(row[x] >> 8);
      out[3 * x + 2] = uint8_t(row[x] >> 16);
    }
  }
  return writeWholeFile(fileName, bytes.data(), bytes.size());
}

bool MemoryImageFile::saveJPG(int quality, const UString& fileName) {
  const std::vector<uint8_t> bytes = jpgBytes(quality);
  return writeWholeFile(fileName, bytes.data(), bytes.size());
}

std::vector<uint8_t> MemoryImageFile::jpgBytes(int quality) const {
  const UString fileName = u"(memory)";
  // bFatal keeps its default of true: there is no setjmp here, so an error has to end the program
  // rather than jump.
  JpegContext context;
  context.fileName = &fileName;
  std::vector<uint8_t> bytes;
  jpeg_compress_struct cinfo;
  installErrorManager(context, cinfo.err);
  jpeg_create_compress(&cinfo);
  VectorDestination destination{{}, &bytes};
  destination.pub.init_destination = init_destination;
  destination.pub.empty_output_buffer = empty_output_buffer;
  destination.pub.term_destination = term_destination;
  cinfo.dest = &destination.pub;
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set before, and they include a
  // quality of their own, so the caller's is set after.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> rgb(size_t(width) * 3);
  // jpeg_write_scanlines advances next_scanline, which is what ends the loop; the one row buffer
  // is filled anew each time.
  while (cinfo.next_scanline < cinfo.image_height) {
    const UColor* row = pImageData + size_t(cinfo.next_scanline) * size_t(width);
    for (int32_t x = 0; x < width; ++x) {
      rgb[3 * size_t(x)] = JSAMPLE(row[x] >> 16);
      rgb[3 * size_t(x) + 1] = JSAMPLE(row[x] >> 8);
      rgb[3 * size_t(x) + 2] = JSAMPLE(row[x]);
    }
    JSAMPROW rows[1] = {rgb.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  // Flushes the remaining data and calls term_destination, so bytes has its proper length only
  // after this.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return bytes;
}
