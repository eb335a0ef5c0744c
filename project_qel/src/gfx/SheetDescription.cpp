/*
 * Converts a sheet description to and from its stored bytes and checks it. toBytes and fromBytes
 * must walk the header and the six record fields in the same order, as nothing in the bytes names
 * a field. fromBytes tests the size and the header before it touches the object, then fills it and
 * leaves the rectangles to checkSkins, which can also be called on a description built in another
 * way.
 */
#include "gfx/SheetDescription.h"

#include "base/Format.h"
#include "file/LittleEndian.h"
#include "gfx/MemoryImageFile.h"

namespace {
// Appends four bytes; the address is taken after the resize, which may move the buffer.
void putI32(std::vector<uint8_t>& out, int32_t v) {
  const size_t at = out.size();
  out.resize(at + 4);
  writeU32LE(out.data() + at, uint32_t(v));
}
int32_t i32At(const uint8_t* p) { return int32_t(readU32LE(p)); }
} // namespace

std::vector<uint8_t> SheetDescription::toBytes() const {
  std::vector<uint8_t> out;
  out.reserve(HEADER_BYTES + RECORD_BYTES * skins.size());
  putI32(out, int32_t(FORMAT));
  putI32(out, width);
  putI32(out, height);
  out.push_back(bHasAlpha ? 1 : 0);
  out.insert(out.end(), 3, 0);
  putI32(out, int32_t(skins.size()));
  for (const SheetSkinRecord& r : skins) {
    for (int32_t v : {r.left, r.top, r.width, r.height, r.originAdjustX, r.originAdjustY}) putI32(out, v);
  }
  return out;
}

bool SheetDescription::fromBytes(const uint8_t* data, uint32_t size, UString& problem) {
  if (!data || size < HEADER_BYTES) {
    problem = u"the sheet description is cut short";
    return false;
  }
  const int32_t w = i32At(data + 4), h = i32At(data + 8), n = i32At(data + 16);
  if (w < 1 || h < 1 || w > MemoryImageFile::MAX_SIDE || h > MemoryImageFile::MAX_SIDE) {
    problem = formatString(u"picture size %dx%d out of range", w, h);
    return false;
  }
  // The negative test comes first because the cast would turn -1 into a huge count. The sum is in
  // 64 bits and must match exactly, so the count is proven before memory is reserved for it: 2
  // skins need 20 + 2 x 24 = 68 bytes.
  if (n < 0 || uint64_t(HEADER_BYTES) + uint64_t(RECORD_BYTES) * uint64_t(n) != size) {
    problem = formatString(u"%d skin records do not fill %d bytes", n, size);
    return false;
  }
  width = w;
  height = h;
  bHasAlpha = data[12] != 0;
  skins.assign(size_t(n), SheetSkinRecord());
  const uint8_t* p = data + HEADER_BYTES;
  for (SheetSkinRecord& r : skins) {
    for (int32_t* field : {&r.left, &r.top, &r.width, &r.height, &r.originAdjustX, &r.originAdjustY}) {
      *field = i32At(p);
      p += 4;
    }
  }
  // The object already holds the new values here, so after a false from checkSkins its old content
  // is gone.
  return checkSkins(problem);
}

bool SheetDescription::checkSkins(UString& problem) const {
  const int64_t limit = MemoryImageFile::MAX_SIDE;
  for (size_t i = 0; i < skins.size(); ++i) {
    const SheetSkinRecord& r = skins[i];
    // In 64 bits, so that no sum of stored numbers wraps round.
    const bool bInside = r.left >= 0 && r.top >= 0 && r.width >= 1 && r.height >= 1 &&
                         int64_t(r.left) + r.width <= width && int64_t(r.top) + r.height <= height;
    if (!bInside) {
      problem = formatString(u"skin %d (%d,%d %dx%d) does not lie in the %dx%d picture", int32_t(i), r.left, r.top,
                             r.width, r.height, width, height);
      return false;
    }
    if (r.originAdjustX < -limit || r.originAdjustX > limit || r.originAdjustY < -limit || r.originAdjustY > limit) {
      problem = formatString(u"skin %d moves its origin by %d,%d", int32_t(i), r.originAdjustX, r.originAdjustY);
      return false;
    }
  }
  return true;
}
