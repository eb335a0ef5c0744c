#pragma once
// A device texture with the picture it shows and the skins cut from it.
//
// A picture sheet (a picture file with its description) makes one Quad skin
// per described rectangle at construction; the device texture is made when the
// texture is first drawn (or at once when the engine does not load on demand),
// filled from the picture, released when the device is lost and made and
// filled again on the next use.
//
// With the 256 simulation on, texture sizes are multiples of 256 limited to
// 256 (512 with FLAG_LIMIT_512), times the HQ2X factor. A picture larger than
// that is halved until it fits (FLAG_SHRINK) or split into piece textures with
// a border of copied neighbour pixels on each split side; its skins then are
// tiled skins drawn with one quad per piece.
//
// The device makes power-of-two textures: the size known before creation is
// already that size, so that skins cut at construction keep their texture
// coordinates after the texture is made.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/IntPoint.h"
#include "base/IntRect.h"
#include "base/Owned.h"
#include "base/UString.h"
#include "object/QelBase.h"

class MemoryImageFile;
class Skin;
struct SheetDescription;
namespace plat {
class GfxTexture;
}

// The bytes of all device textures (4 per texel).
extern int32_t residentTextureBytes;

class Texture : public QelBase {
  QEL_DECLARE_CLASS(Texture)

 public:
  // Construction flags.
  enum : int {
    // The picture has an alpha channel whatever its file says.
    FLAG_ALPHA = 1,
    // A picture too large for the texture is halved until it fits instead of split.
    FLAG_SHRINK = 2,
    // With the 256 simulation on, the limit is 512 (times the HQ2X factor).
    FLAG_LIMIT_512 = 4,
    // Keep a picture in memory: the file's image, or for an empty texture an
    // image of the texture's size to draw into.
    FLAG_KEEP_PICTURE = 8,
    // Never dither the picture.
    FLAG_NO_DITHER = 0x10,
  };

  // A picture sheet: the picture file and its description (".ini" beside it,
  // or inside the archive its compiled ".ini.preload").
  Texture(int flags, const UString& fileName);
  // An empty texture of at least width x height with one Quad over that size.
  Texture(int width, int height, int flags);
  ~Texture() override;

  // Releases the device texture on the step from MODE_PAUSED to MODE_FROZEN.
  void onQELmodeChange(QelMode oldMode, QelMode newMode) override;

  // Makes the device texture when needed and sets it on stage 0; the first bind
  // in a frame counts the texture and its texels as used.
  void bind();
  // Copies the rectangle of the image (all of it when null) to destPoint of the
  // texture ((0, 0) when null); makes the device texture first when needed.
  void copyImageData(MemoryImageFile* image, const IntRect* sourceRect, const IntPoint* destPoint);
  // The kept picture, decoded again when it was purged.
  MemoryImageFile* getSavedSourceData();
  // Makes the device texture of this texture (or of the picture it is a piece
  // of, with all its pieces) and fills it, unless it exists.
  void ensureCreated();

  // 2 when the static configuration loads pictures at double resolution, else 1.
  static int getHQ2XFactor();

  // The fatal "Damaged file" error naming descriptionFile: the skins that the
  // program's code finds in its own data do not hold what it needs.
  [[noreturn]] void damagedDescription(const UString& problem) const;
  // damagedDescription when the sheet has fewer than count skins.
  void requireSkins(size_t count) const;

  int32_t logicalWidth = 0;
  int32_t logicalHeight = 0;
  int32_t requestedWidth = 0;
  int32_t requestedHeight = 0;
  // The skins cut from this texture, in sheet order; owned.
  std::vector<Skin*> skins;
  bool bHasAlpha = true;
  // A split picture's piece textures, in row-major order, are this child's children.
  QelBase* pieces = nullptr;
  // A piece's name: "%s@(%d,%d)" with the picture file and the piece's first pixel.
  UString textureName;
  int32_t lastUsedFrame = -1;
  int32_t realWidth = 0;
  int32_t realHeight = 0;
  int32_t scaleFactor = 1;
  // The kept picture (FLAG_KEEP_PICTURE).
  Owned<MemoryImageFile> pSavedSourceData;
  UString fileName;
  // The file that gave the skins: the compiled description in the archive,
  // the ".ini" on the disk, or the picture itself when it has none.
  UString descriptionFile;
  int32_t textureFlags = 0;
  // The file manager's read-from-disk override at construction, in force while
  // the picture is read again.
  bool bFromDisk = false;
  std::shared_ptr<plat::GfxTexture> dxTexture;
  // A JPEG picture that its only skin covers whole: a backdrop or a texture
  // that tiles, whose texels beyond its edges wrap round to the other edge.
  bool bTiles = false;

 private:
  // Sizes (simulated, powers of two), logical sizes, scale 1; without bDefer
  // the device texture too.
  void createEmptyTexture(int width, int height, int flags, bool bDefer);
  SheetDescription readSheetDescription();
  void createSkins(const SheetDescription& description);
  // Replaces the skins by tiled skins over piece textures.
  void splitIntoPieces(int pictureWidth, int pictureHeight);
  // Picture pixels per piece along x and y: the real size less the border of a split side.
  void getPieceStep(int pictureWidth, int pictureHeight, int& pieceW, int& pieceH) const;
  std::vector<Texture*> pieceList() const;
  void createRecursive();
  void restoreContent();
  void copyToPieces(MemoryImageFile* picture);
  // Whether the picture of w x h pixels is a JPEG one that its only skin
  // covers whole (before any split).
  bool tilesWhole(int w, int h) const;
  // The picture copied over the whole texture, the texels beyond its right
  // and bottom edges repeating it: the first half of the gap continues from
  // its start, the second leads into it from its end, so that a sample that
  // wraps round the texture's side meets the picture's other edge.
  void copyWrapped(MemoryImageFile* picture);
  void releaseDeviceTexture();
};
