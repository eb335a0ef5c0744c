/*
 * Loads a picture sheet, cuts it into skins and keeps its pixels in one device texture or, when
 * the picture is too large, in a grid of piece textures. The constructor settles sizes, skins and
 * pieces from the description alone. The device side follows through ensureCreated, on loading or
 * at the first bind or copy: createRecursive makes the textures, then restoreContent decodes the
 * picture and copies it in. The same route refills a texture after its device copy was released.
 * createEmptyTexture resets the scale and the logical size, and restoreContent applies the
 * shrinking again.
 */
#include "gfx/Texture.h"

#include <algorithm>

#include "base/ErrorManager.h"
#include "base/Format.h"
#include "file/File.h"
#include "file/FileManager.h"
#include "file/FileSettings.h"
#include "file/MemoryFile.h"
#include "file/MemoryIniFile.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/QelGraphics.h"
#include "gfx/Quad.h"
#include "gfx/SheetDescription.h"
#include "gfx/TiledSkin.h"
#include "object/QelCore.h"
#include "plat/Gfx.h"

QEL_REGISTER_CLASS(Texture, QelBase, QEL_NO_FACTORY);

// Four bytes for each texel of the device textures now held. createEmptyTexture adds and
// releaseDeviceTexture subtracts using realWidth and realHeight, so these must not change while a
// device texture exists.
int32_t residentTextureBytes = 0;

namespace {

QelGraphics& graphics() { return *qelCore->pQelGraphics; }

FileManager& files() {
  FileManager* manager = FileManager::current();
  QEL_ASSERT(manager);
  return *manager;
}

// 300 gives 512, 256 stays 256, and anything below 1 gives 1.
int roundUpToPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Sets the file manager's read-from-disk override for the life of the guard.
class ForceDisk {
 public:
  // The old value is saved rather than assumed false, so guards can be nested.
  ForceDisk(FileManager& manager, bool value) : manager_(manager), saved_(manager.bForceDisk) {
    manager_.bForceDisk = value;
  }
  ~ForceDisk() { manager_.bForceDisk = saved_; }
  ForceDisk(const ForceDisk&) = delete;
  ForceDisk& operator=(const ForceDisk&) = delete;

 private:
  FileManager& manager_;
  bool saved_;
};

} // namespace

int Texture::getHQ2XFactor() { return fileSettings().hq2x == 2 ? 2 : 1; }

// ---- construction ---------------------------------------------------------------------

Texture::Texture(int flags, const UString& name) {
  textureFlags = flags;
  fileName = name;
  // Remembered because the picture may be decoded much later, when the manager's override has
  // another value; restoreContent and getSavedSourceData put this one back while they read.
  bFromDisk = files().bForceDisk;
  pieces = new QelBase();
  addChild(pieces);

  const SheetDescription description = readSheetDescription();
  int w = description.width, h = description.height;
  bHasAlpha = description.bHasAlpha || (flags & FLAG_ALPHA);
  // Deferred: this works out the sizes and leaves the device alone.
  createEmptyTexture(w, h, flags, true);
  const bool bFits = realWidth >= w && realHeight >= h;
  if (!bFits && (flags & FLAG_SHRINK)) {
    // A 1000 x 600 picture in a 256 x 256 texture is halved twice, to 250 x 150, so scaleFactor is
    // 4 and the logical size 1024 x 1024. No pixels are touched yet; restoreContent halves the
    // picture itself.
    while (realWidth < w || realHeight < h) {
      w /= 2;
      h /= 2;
      scaleFactor *= 2;
    }
    // The skins keep their rectangles in the full picture's pixels.
    logicalWidth *= scaleFactor;
    logicalHeight *= scaleFactor;
  }
  createSkins(description);
  // Has to come before splitIntoPieces, which replaces the quads that tilesWhole looks at.
  bTiles = tilesWhole(description.width, description.height);
  if (!bFits && !(flags & FLAG_SHRINK)) splitIntoPieces(w, h);

  if (flags & FLAG_KEEP_PICTURE) pSavedSourceData = new MemoryImageFile(fileName, MemoryImageFile::FLAG_DEFERRED);
  // On demand, the device texture waits for the first bind or copy.
  if (fileSettings().bLoadOnDemand) files().verifyFile(fileName);
  else ensureCreated();
}

// A texture without a file, also used for the pieces of a large picture. It has one skin over the
// requested size, while a kept picture takes the rounded size. The device texture is still
// deferred. The requested size must fit the size limit, as there is no shrinking or splitting
// here.
Texture::Texture(int width, int height, int flags) {
  textureFlags = flags;
  createEmptyTexture(width, height, flags, true);
  QEL_ASSERT(realWidth>=requestedWidth);
  QEL_ASSERT(realHeight>=requestedHeight);
  Quad* quad = new Quad();
  quad->pTexture = this;
  // IntRect's order is left, top, bottom, right, so the height comes before the width.
  quad->setTextureRect(IntRect{0, 0, requestedHeight, requestedWidth});
  skins.push_back(quad);
  if (flags & FLAG_KEEP_PICTURE) pSavedSourceData = new MemoryImageFile(realWidth, realHeight);
}

Texture::~Texture() {
  pSavedSourceData = nullptr;
  for (Skin* skin : skins) skin->release();
  skins.clear();
  releaseDeviceTexture();
}

// With bDefer this computes sizes only; without it the device texture is made as well. A caller
// that creates must hold no device texture, since the reset here does not lower
// residentTextureBytes.
void Texture::createEmptyTexture(int width, int height, int flags, bool bDefer) {
  requestedWidth = realWidth = width;
  requestedHeight = realHeight = height;
  const int f = getHQ2XFactor();
  if (graphics().bSimulate256x256TextureHW) {
    const int limit = ((flags & FLAG_LIMIT_512) ? 512 : 256) * f;
    // Rounds up to a multiple of 256 and then cuts at the limit: with factor 1, a side of 300
    // becomes 512 under FLAG_LIMIT_512 and 256 without it. A result smaller than the request tells
    // the constructor to shrink or split.
    realWidth = std::min(((realWidth - 1) / 256 + 1) * 256, limit);
    realHeight = std::min(((realHeight - 1) / 256 + 1) * 256, limit);
  }
  realWidth = roundUpToPowerOfTwo(realWidth);
  realHeight = roundUpToPowerOfTwo(realHeight);
  if (!bDefer) {
    dxTexture.reset();
    const plat::GfxResult result =
        plat::gfxCreateTexture(*graphics().dxDevice, uint32_t(realWidth), uint32_t(realHeight), 1, 0,
                               plat::GfxFormat::A8R8G8B8, plat::GfxPool::Managed, dxTexture);
    if (!plat::gfxSucceeded(result)) {
      ErrorManager::failedCheck(ErrorManager::describeHResult(result),
                                "D3DXCreateTexture( qelCore->pQelGraphics->dxDevice, realWidth, realHeight, 1, 0, "
                                "D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &dxTexture )",
                                QEL_FUNCTION, __FILE__, __LINE__);
    }
    plat::GfxSurfaceDesc desc;
    dxTexture->getLevelDesc(0, desc);
    // A device that cannot make the texture as large as the picture needs.
    if (int32_t(desc.width) < realWidth || int32_t(desc.height) < realHeight)
      QEL_FATAL(u"The device made a texture of %dx%d for %dx%d (%s).", int32_t(desc.width), int32_t(desc.height),
                realWidth, realHeight, fileName);
    // The device may have made the texture larger than asked; its real size is what the byte count
    // and the logical size must use.
    realWidth = int32_t(desc.width);
    realHeight = int32_t(desc.height);
    residentTextureBytes += realWidth * realHeight * 4;
  }
  logicalWidth = realWidth / f;
  logicalHeight = realHeight / f;
  scaleFactor = 1;
}

// With the archive in use and no disk override, the compiled description is the sole source.
// Otherwise the size and alpha come from the picture's header and the skins from the ini, or a
// single skin covers the whole picture when there is no ini. descriptionFile is set before each
// read so that damagedDescription can name the file.
SheetDescription Texture::readSheetDescription() {
  FileManager& manager = files();
  const UString iniName = fileName + u".ini";
  const UString preloadName = iniName + u".preload";
  SheetDescription description;
  UString problem;
  if (manager.bUseWad && !manager.bForceDisk) {
    descriptionFile = preloadName;
    MemoryFile preload(preloadName, 0);
    if (!description.fromBytes(preload.block.data, preload.block.size, problem)) damagedDescription(problem);
    return description;
  }

  {
    MemoryImageFile header(fileName, MemoryImageFile::FLAG_HEADER_ONLY);
    description.width = header.width;
    description.height = header.height;
    description.bHasAlpha = header.bHasAlpha;
  }
  descriptionFile = fileName;
  if (!manager.exists(iniName)) {
    description.skins.push_back(SheetSkinRecord{0, 0, description.width, description.height, 0, 0});
  } else {
    descriptionFile = iniName;
    std::unique_ptr<MemoryIniFile> sheet;
    {
      // The guard must end before the archive test below, which reads the same override.
      ForceDisk disk(manager, true);
      sheet = std::make_unique<MemoryIniFile>(iniName);
    }
    // The section count is taken as the skin count, whatever the sections are called: three
    // sections are read as Skin 0 to Skin 2.
    const size_t count = sheet->sections.size();
    for (size_t i = 0; i < count; ++i) {
      const UString section = formatString(u"Skin %d", int32_t(i));
      SheetSkinRecord r;
      r.left = sheet->getInt(section, u"left");
      r.top = sheet->getInt(section, u"top");
      r.width = sheet->getInt(section, u"width");
      r.height = sheet->getInt(section, u"height");
      if (sheet->hasKey(section, u"origin_adjust_x")) r.originAdjustX = sheet->getInt(section, u"origin_adjust_x");
      if (sheet->hasKey(section, u"origin_adjust_y")) r.originAdjustY = sheet->getInt(section, u"origin_adjust_y");
      description.skins.push_back(r);
    }
    if (!description.checkSkins(problem)) damagedDescription(problem);
  }

  // An archive creation run writes the compiled form and reads it once, so
  // that it goes into the archive.
  if (manager.bCreateWad && !manager.bForceDisk) {
    const std::vector<uint8_t> bytes = description.toBytes();
    File out(preloadName, File::MODE_REPLACE);
    out.write(bytes.data(), uint32_t(bytes.size()));
    if (out.bOpen && out.commit()) MemoryFile recorded(preloadName, 0);
  }
  return description;
}

void Texture::damagedDescription(const UString& problem) const {
  QEL_FATAL(u"Damaged file %s (%s).", descriptionFile.empty() ? fileName + textureName : descriptionFile, problem);
}

void Texture::requireSkins(size_t count) const {
  if (skins.size() < count)
    damagedDescription(formatString(u"%d skins where %d are needed", int32_t(skins.size()), int32_t(count)));
}

// The origin is subtracted when drawing, so a negative x moves the picture right and a positive y
// moves it down. With factor 1, a skin 33 wide with an x adjustment of 3 gets origin.x = -0.5 - 3
// = -3.5.
void Texture::createSkins(const SheetDescription& description) {
  const float f = float(getHQ2XFactor());
  for (const SheetSkinRecord& r : description.skins) {
    Quad* quad = new Quad();
    quad->pTexture = this;
    quad->setSizeFromTexture();
    // An odd size moves the centred quad's edges onto whole pixels; the
    // adjustments move the drawn picture right and down.
    quad->origin.x = ((r.width & 1) ? -0.5f / f : 0.0f) - float(r.originAdjustX) / f;
    quad->origin.y = ((r.height & 1) ? 0.5f / f : 0.0f) + float(r.originAdjustY) / f;
    quad->setTextureRect(IntRect{r.left, r.top, r.top + r.height, r.left + r.width});
    skins.push_back(quad);
  }
}

// The step from one piece to the next, in picture pixels. A side that needs several pieces gives
// up 2 x f texels for borders: with factor 1 and a 256 texture, a picture 600 wide steps by 254,
// while one 200 high keeps 256. splitIntoPieces and copyToPieces both use this, so their grids
// agree.
void Texture::getPieceStep(int pictureWidth, int pictureHeight, int& pieceW, int& pieceH) const {
  const int f = getHQ2XFactor();
  pieceW = realWidth - (pictureWidth > realWidth ? 2 * f : 0);
  pieceH = realHeight - (pictureHeight > realHeight ? 2 * f : 0);
}

void Texture::splitIntoPieces(int w, int h) {
  int pieceW, pieceH;
  getPieceStep(w, h, pieceW, pieceH);
  // Row by row, the order in which copyToPieces fills them. A width of 600 with step 254 starts
  // pieces at 0, 254 and 508, which is the 3 that piecesPerRow computes.
  for (int y = 0; y < h; y += pieceH) {
    for (int x = 0; x < w; x += pieceW) {
      // The pieces have this texture's size: its size limit goes with them.
      Texture* piece = new Texture(realWidth, realHeight, textureFlags & FLAG_LIMIT_512);
      piece->textureName = formatString(u"%s@(%d,%d)", fileName, x, y);
      piece->bHasAlpha = bHasAlpha;
      pieces->addChild(piece);
    }
  }
  const int piecesPerRow = (w - 1) / pieceW + 1;
  const int bx = w > realWidth ? 1 : 0, by = h > realHeight ? 1 : 0;
  const std::vector<Texture*> list = pieceList();
  for (Skin*& skin : skins) {
    Quad* quad = static_cast<Quad*>(skin);
    // The new skin reads the quad's rectangle and origin, so the quad is released afterwards.
    skin = new TiledSkin(quad->pixelRect, quad->origin, pieceW, pieceH, bx, by, piecesPerRow, list,
                         getHQ2XFactor());
    quad->release();
  }
}

// The cast relies on the holder having nothing but textures as children. The order matters too:
// copyToPieces matches pieces to picture areas by their position in this list.
std::vector<Texture*> Texture::pieceList() const {
  std::vector<Texture*> list;
  if (pieces)
    for (BasicLink* child = pieces->pFirstChild; child; child = child->pNext) list.push_back(static_cast<Texture*>(child));
  return list;
}

// ---- the device texture -----------------------------------------------------------------

void Texture::onQELmodeChange(QelMode oldMode, QelMode newMode) {
  // The pixels need no saving: the next bind finds no device texture and fills a new one.
  if (oldMode == MODE_PAUSED && newMode == MODE_FROZEN) releaseDeviceTexture();
}

void Texture::releaseDeviceTexture() {
  if (!dxTexture) return;
  dxTexture.reset();
  residentTextureBytes -= realWidth * realHeight * 4;
}

void Texture::bind() {
  ensureCreated();
  graphics().dxDevice->setTexture(0, dxTexture);
  // Counts a texture once per frame, however often it is bound.
  if (lastUsedFrame < qelCore->frameNumber) {
    ++qelCore->FrameCounters[COUNTER_TEXTURES_USED];
    qelCore->FrameCounters[COUNTER_TEXELS_USED] += realWidth * realHeight;
    lastUsedFrame = qelCore->frameNumber;
  }
}

void Texture::ensureCreated() {
  if (dxTexture) return;
  // A piece belongs to its picture's texture through the pieces holder: the
  // whole picture is made and filled at once.
  Texture* top = this;
  for (;;) {
    QelBase* holder = top->getParent();
    Texture* owner = holder ? dynamic_cast<Texture*>(holder->getParent()) : nullptr;
    // A texture that is merely a child of some other object is not a piece; the parent must be the
    // owner's own pieces holder.
    if (!owner || owner->pieces != holder) break;
    if (owner->dxTexture) return;
    top = owner;
  }
  // Creation has to be complete before the filling starts: copyImageData calls ensureCreated
  // again, and the existing device texture is what makes that call return at once.
  top->createRecursive();
  top->restoreContent();
}

// A split picture gets no device texture of its own, just its pieces. Textures that still exist
// are left as they are.
void Texture::createRecursive() {
  if (!dxTexture && (!pieces || !pieces->pFirstChild))
    createEmptyTexture(requestedWidth, requestedHeight, textureFlags, false);
  for (Texture* piece : pieceList()) piece->createRecursive();
}

// Does nothing for a texture with neither a file nor a kept picture, such as a piece, whose pixels
// come from its owner's copyToPieces.
void Texture::restoreContent() {
  if (fileName.empty() && !pSavedSourceData) return;
  // A picture file is decoded afresh and let go at the end; the kept picture stays.
  std::unique_ptr<MemoryImageFile> decoded;
  MemoryImageFile* picture = nullptr;
  if (!fileName.empty()) {
    {
      ForceDisk disk(files(), bFromDisk);
      decoded = std::make_unique<MemoryImageFile>(fileName, 0);
    }
    picture = decoded.get();
    // Skins and pieces were laid out from the description, so a picture of another size would not
    // match their rectangles.
    if (picture->width != requestedWidth || picture->height != requestedHeight) {
      QEL_FATAL(u"Damaged file %s (the picture is %dx%d, its description %dx%d).", fileName, picture->width,
                picture->height, requestedWidth, requestedHeight);
    }
    if (graphics().bitsPerPixel <= 16 && !(textureFlags & FLAG_NO_DITHER)) {
      if (qelCore->ditherDepth == 15) picture->ditherDiffusion15bpp();
      else if (qelCore->ditherDepth == 12) picture->ditherDiffusion12bpp();
    }
  } else {
    picture = getSavedSourceData();
  }

  if (realWidth >= picture->width && realHeight >= picture->height) {
    copyImageData(picture, nullptr, nullptr);
  } else if (textureFlags & FLAG_SHRINK) {
    // Counts on scaleFactor being 1 again, as createEmptyTexture left it; otherwise the
    // constructor's factor would be multiplied in twice.
    while (realWidth < picture->width || realHeight < picture->height) {
      picture->halveSize();
      scaleFactor *= 2;
    }
    logicalWidth *= scaleFactor;
    logicalHeight *= scaleFactor;
    // A halved tiling picture may fill only part of the texture, whose
    // addressing wraps at its own sides: the rest repeats the picture, so
    // that its tiles join without a dark edge.
    if (bTiles) copyWrapped(picture);
    else copyImageData(picture, nullptr, nullptr);
  } else {
    copyToPieces(picture);
  }
}

// Decides by form: a JPG with a single skin that covers the whole picture is treated as tiling.
bool Texture::tilesWhole(int w, int h) const {
  if (skins.size() != 1 || MemoryImageFile::formatOf(fileName) != MemoryImageFile::Format::JPG) return false;
  const auto* quad = dynamic_cast<const Quad*>(skins[0]);
  return quad && quad->pixelRect == IntRect{0, 0, h, w};
}

void Texture::copyWrapped(MemoryImageFile* picture) {
  const int w = picture->width, h = picture->height;
  if (w <= 0 || h <= 0 || w > realWidth || h > realHeight) return copyImageData(picture, nullptr, nullptr);
  // The picture's pixel that texel k of a side of `size` texels shows.
  const auto source = [](int k, int length, int size) {
    if (k < length) return k;
    const int gap = size - length;
    // The first half of the gap continues with the picture's start and the second half leads up to
    // its end, so both the picture's edge and the texture's edge join. For 150 pixels in 256
    // texels, texels 150 to 202 show pixels 0 to 52, and 203 to 255 show 97 to 149.
    if (k - length < (gap + 1) / 2) return (k - length) % length;
    return length - 1 - (size - 1 - k) % length;
  };
  MemoryImageFile wrapped(realWidth, realHeight);
  for (int y = 0; y < realHeight; ++y) {
    const UColor* row = picture->pImageData + size_t(source(y, h, realHeight)) * size_t(w);
    UColor* out = wrapped.pImageData + size_t(y) * size_t(realWidth);
    for (int x = 0; x < realWidth; ++x) out[x] = row[source(x, w, realWidth)];
  }
  // Passed without a rectangle, because copyImageData accepts one only at scale 1 and this picture
  // has been halved.
  copyImageData(&wrapped, nullptr, nullptr);
}

void Texture::copyToPieces(MemoryImageFile* picture) {
  const int w = picture->width, h = picture->height;
  int pieceW, pieceH;
  getPieceStep(w, h, pieceW, pieceH);
  const int bx = w > realWidth ? 1 : 0, by = h > realHeight ? 1 : 0;
  const std::vector<Texture*> list = pieceList();
  // A tiling picture's border beyond its edge takes the other edge's pixels,
  // so that its tiles join as its pieces do; another repeats its edge.
  const bool bWrap = bTiles;
  size_t index = 0;
  for (int y = 0; y < h; y += pieceH) {
    for (int x = 0; x < w && index < list.size(); x += pieceW) {
      Texture* piece = list[index++];
      const int x1 = std::min(x + pieceW, w), y1 = std::min(y + pieceH, h);
      // Each piece also takes a pixel of its neighbours on a split axis, so filtering at a seam
      // finds the right colour. For a width of 600 and step 254, the second piece copies pixels
      // 253 to 508. The first would start at -1, so it copies from 0 into texel 1, and texel 0 is
      // filled separately below.
      IntRect source{x - bx, y - by, y1 + by, x1 + bx};
      IntPoint dest;
      const bool bLeft = source.left < 0, bTop = source.top < 0;
      const bool bRight = source.right > w, bBottom = source.bottom > h;
      if (bLeft) {
        source.left = 0;
        dest.x = 1;
      }
      if (bTop) {
        source.top = 0;
        dest.y = 1;
      }
      if (bRight) source.right = w;
      if (bBottom) source.bottom = h;
      piece->copyImageData(picture, &source, &dest);
      if (bLeft) {
        const int from = bWrap ? w - 1 : source.left;
        const IntRect column{from, source.top, source.bottom, from + 1};
        const IntPoint at{dest.x - 1, dest.y};
        piece->copyImageData(picture, &column, &at);
      }
      if (bTop) {
        const int from = bWrap ? h - 1 : source.top;
        const IntRect row{source.left, from, from + 1, source.right};
        const IntPoint at{dest.x, dest.y - 1};
        piece->copyImageData(picture, &row, &at);
      }
      if (bRight) {
        // The last of those pieces copies pixels 507 to 599 into texels 0 to 92; texel 93 then
        // repeats pixel 599 or, when tiling, takes pixel 0.
        const int from = bWrap ? 0 : source.right - 1;
        const IntRect column{from, source.top, source.bottom, from + 1};
        const IntPoint at{dest.x + source.width(), dest.y};
        piece->copyImageData(picture, &column, &at);
      }
      if (bBottom) {
        const int from = bWrap ? 0 : source.bottom - 1;
        const IntRect row{source.left, from, from + 1, source.right};
        const IntPoint at{dest.x, dest.y + source.height()};
        piece->copyImageData(picture, &row, &at);
      }
    }
  }
}

// Copies a rectangle of the image, pixel for pixel, to destPoint in the device texture. Null
// arguments mean the whole image and the top left corner. An empty rectangle is accepted and
// copies nothing, but it still creates the device texture and must pass the range checks.
void Texture::copyImageData(MemoryImageFile* image, const IntRect* sourceRect, const IntPoint* destPoint) {
  ensureCreated();
  const IntRect whole{0, 0, image->height, image->width};
  const IntPoint origin;
  // A rectangle is in full picture pixels, which match texels only while the texture is not
  // shrunk.
  if (sourceRect) QEL_ASSERT(scaleFactor==1);
  else sourceRect = &whole;
  if (!destPoint) destPoint = &origin;
  QEL_ASSERT(destPoint->x+sourceRect->width()<=realWidth && destPoint->y+sourceRect->height()<=realHeight);
  // The rectangle must lie in the image's pixels: the copy reads them directly.
  QEL_ASSERT(image->pImageData && sourceRect->left>=0 && sourceRect->top>=0 && sourceRect->right<=image->width && sourceRect->bottom<=image->height && destPoint->x>=0 && destPoint->y>=0);
  if (sourceRect->width() <= 0 || sourceRect->height() <= 0) return;

  std::shared_ptr<plat::GfxSurface> pSurfaceLevel;
  plat::GfxResult result = dxTexture->getSurfaceLevel(0, pSurfaceLevel);
  if (!plat::gfxSucceeded(result)) {
    ErrorManager::failedCheck(ErrorManager::describeHResult(result), "dxTexture->GetSurfaceLevel(0,&pSurfaceLevel)",
                              QEL_FUNCTION, __FILE__, __LINE__);
  }
  const plat::GfxRect destRect{destPoint->x, destPoint->y, destPoint->x + sourceRect->width(),
                               destPoint->y + sourceRect->height()};
  const plat::GfxRect srcRect{sourceRect->left, sourceRect->top, sourceRect->right, sourceRect->bottom};
  result = plat::gfxLoadSurfaceFromMemory(*pSurfaceLevel, &destRect, image->pImageData, plat::GfxFormat::A8R8G8B8,
                                          uint32_t(image->width) * 4, srcRect);
  if (!plat::gfxSucceeded(result)) {
    ErrorManager::failedCheck(ErrorManager::describeHResult(result),
                              "D3DXLoadSurfaceFromMemory( pSurfaceLevel, NULL, &destRect, sourceData->pImageData, "
                              "D3DFMT_A8R8G8B8, sourceData->width*4, NULL, &srcRect, D3DX_FILTER_NONE, 0 )",
                              QEL_FUNCTION, __FILE__, __LINE__);
  }
}

// Needs a texture made with FLAG_KEEP_PICTURE. A picture without pixels is loaded here at first
// use, with the disk override that was in force when the texture was made.
MemoryImageFile* Texture::getSavedSourceData() {
  QEL_ASSERT(pSavedSourceData!=NULL);
  if (!pSavedSourceData->pImageData) {
    ForceDisk disk(files(), bFromDisk);
    pSavedSourceData->unpurge();
  }
  return pSavedSourceData;
}
