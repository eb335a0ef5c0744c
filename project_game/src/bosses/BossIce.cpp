/*
 * Builds a boss out of many small cube objects placed from the pixels of its part pictures.
 * local_construct reads each part's picture, turns it into places with cubesOf and puts one
 * IceCube per place into a container. Each tick then moves the navigator, applies a breathing
 * motion to the boss and its limbs, and carries every cube's anchor along with the part it belongs
 * to. The boss lives as long as the container has children. partList ties the parts together: a
 * cube stores an index into it, so its order has to stay the same on every machine.
 */
#include "bosses/BossIce.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "base/IntRect.h"
#include "base/Logger.h"
#include "bosses/BossSpawn.h"
#include "bosses/IceCube.h"
#include "file/FileManager.h"
#include "gfx/MemoryImageFile.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "gfx/Quad.h"
#include "gfx/StretchQuad.h"
#include "gfx/Texture.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "object/QelCore.h"

QEL_REGISTER_CLASS(BossIce, Enemy, QEL_FACTORY(BossIce));

namespace BossIceFile {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr int kLeftMiddle = 4;
// The limbs' bend over the breath: from -pi/4 up to 5 pi/16.
constexpr float kBendRange = 1.7671459f;
constexpr float kBendLow = 0.7853982f;
constexpr float kSwingShare = 0.125f;

// The texture's picture as the base archive holds it, decoded apart; null
// (logged) when it cannot be read.
std::unique_ptr<MemoryImageFile> basePictureOf(const Texture& texture) {
  // Reads through readBase so that the picture has its base size even when the loaded texture is
  // enlarged. The caller owns the result.
  FileManager* files = FileManager::current();
  std::vector<uint8_t> bytes;
  if (!files || texture.fileName.empty() || !files->readBase(texture.fileName, bytes)) return nullptr;
  auto picture = std::make_unique<MemoryImageFile>(0, 0);
  UString problem;
  if (picture->decode(MemoryImageFile::formatOf(texture.fileName), bytes.data(), uint32_t(bytes.size()), problem) !=
      MemoryImageFile::DecodeResult::Ok) {
    QEL_LOG(u"Warning: the ice boss's picture %s does not decode (%s).", texture.fileName, problem);
    return nullptr;
  }
  return picture;
}

}  // namespace BossIceFile

namespace BI = BossIceFile;

std::vector<BossIce::CubePlace> BossIce::cubesOf(const MemoryImageFile& picture, const IntRect& rect, float w,
                                                 float h) {
  std::vector<CubePlace> places;
  if (!picture.pImageData) return places;
  // Only what the picture holds is read; the spans stay those of the skin.
  const int32_t x0 = std::clamp(rect.left, 0, picture.width), x1 = std::clamp(rect.right, 0, picture.width);
  const int32_t y0 = std::clamp(rect.top, 0, picture.height), y1 = std::clamp(rect.bottom, 0, picture.height);
  const float spanX = float(rect.right - rect.left), spanY = float(rect.bottom - rect.top);
  // An empty or reversed rectangle gives no cubes, which also keeps the divisions below away from
  // zero.
  if (!(spanX > 0.0f) || !(spanY > 0.0f)) return places;
  for (int32_t y = y0; y < y1; ++y)
    for (int32_t x = x0; x < x1; ++x) {
      // Keeps only pixels whose coordinates differ in parity, for example (1, 0) and (0, 1) but
      // not (0, 0) or (1, 1). That halves the number of cubes. The parity is taken in picture
      // coordinates, not from the rectangle's corner.
      if (x % 2 == y % 2) continue;
      // Alpha is the top byte of the 32-bit pixel.
      const int32_t alpha = int32_t(picture.pImageData[size_t(y) * size_t(picture.width) + size_t(x)] >> 24);
      if (alpha <= kAlphaFloor) continue;
      // Maps pixels to a frame centred on the part. With a rectangle 8 pixels wide shown 8 wide,
      // the columns land on -4 to 3. Rows count downwards in the picture and upwards in the frame,
      // hence the opposite sign for y.
      const float ox = -w / 2.0f + float(x - rect.left) / spanX * w;
      const float oy = h / 2.0f - float(y - rect.top) / spanY * h;
      // Opacity sets the size: alpha 65 gives about 0.35, 128 about 0.57 and 255 exactly 1.
      const float size = std::clamp(float(alpha - kAlphaFloor) / 191.0f, 0.0f, 1.0f) * 0.65f + 0.35f;
      places.push_back({ox, oy, size});
    }
  return places;
}

BossIce::BossIce() {
  bCountsAsEnemy = false;
  body.setSkin(EffectRules::findSkin(u"bossIceLUT:0"));
  auto* picture = dynamic_cast<Quad*>(EffectRules::findSkin(u"bossIceLUT:3"));
  for (Renderable& limb : bentLimbs) {
    // Each limb gets a strip of its own, because the bend is stored in the skin. The limb owns it,
    // unlike the skins found through EffectRules, which are only set.
    auto* bent = new StretchQuad();
    if (picture) {
      bent->pTexture = picture->pTexture;
      bent->setTextureRect(picture->pixelRect);
    }
    bent->segments = EffectHooks::detail() != 0 ? kFineSegments : kCoarseSegments;
    bent->rebuildBuffer();
    bent->setAlignment(BI::kLeftMiddle);
    limb.setSkin(bent);
    limb.bOwnsSkin = true;
  }
  swingLimbs[0].setSkin(EffectRules::findSkin(u"bossIceLUT:1"));
  swingLimbs[1].setSkin(EffectRules::findSkin(u"bossIceLUT:2"));
  for (Renderable* part : {&body, &bentLimbs[0], &swingLimbs[0], &swingLimbs[1]}) part->setScale(kPartScale, kPartScale, 1.0f);
  // The negative x scale mirrors the second bent limb, so both use one picture.
  bentLimbs[1].setScale(-kPartScale, kPartScale, 1.0f);
  // cubesOf results are tagged with the index in this list, and tick looks the part up by it
  // again. Reordering the entries would hang cubes on the wrong limb.
  partList[0] = &bentLimbs[0];
  partList[1] = &bentLimbs[1];
  partList[2] = &swingLimbs[0];
  partList[3] = &swingLimbs[1];
  partList[4] = &body;
}

BossIce::~BossIce() = default;

void BossIce::placeOnBreath() {
  // At c = 1 the boss sits 16 lower and is 33/32 as wide and 32/33 as high; at c = -1 it is 16
  // higher, narrower and taller. Multiplying one axis and dividing the other keeps the area
  // constant.
  const float c = std::cos(BI::kTwoPi * wobblePhase);
  position = navigator->position + V3(0.0f, -kBob * c, 0.0f);
  rotation = V3(0.0f, 0.0f, navigator->rotation);
  const float k = 1.0f + c / 32.0f;
  scale = V3(sizeFactor * k, sizeFactor / k, 1.0f);
  updateXform();
  float bend = (0.5f * c + 0.5f) * BI::kBendRange - BI::kBendLow;
  if (std::fabs(bend) < 0.001f) bend = 0.0f;
  // The strips' bend is only drawn: the cubes sit in the limbs' frames.
  if (BossSpawn::drawsHere())
    for (Renderable& limb : bentLimbs)
      if (auto* bent = dynamic_cast<StretchQuad*>(limb.pSkin)) bent->setBend(bend);
  // The swinging limbs turn by an eighth of the bend, in opposite directions.
  swingLimbs[0].rotation.z = bend * BI::kSwingShare;
  swingLimbs[1].rotation.z = -bend * BI::kSwingShare;
  // Their rotation changed after the boss's own updateXform, so they are refreshed here; the
  // anchors in tick read these transforms in the same frame.
  for (Renderable& limb : swingLimbs) limb.updateXform();
}

void BossIce::tick(double time, double delta) {
  if (navigator) {
    navigator->tick(time, delta);
    // A quarter cycle per second makes one breath last four seconds. The fmod keeps the phase
    // below 1.
    wobblePhase = float(std::fmod(double(wobblePhase) + delta * double(kWobbleRate), 1.0));
    placeOnBreath();
  }
  QelBase* container = cubeContainer.get();
  // Only the deciding side ends the boss. The test also holds when no cube was ever made, so a
  // boss whose pictures could not be read goes on its first tick.
  if (container && !container->pFirstChild && BossSpawn::decidesHere()) bDead = true;
  if (container)
    for (ChildIterator it(container, 0); !it.bAtEnd; it.step())
      if (auto* cube = dynamic_cast<IceCube*>(it.get<QelBase>()))
        // The part's own frame: the strip's bend does not move the cubes.
        cube->anchor =
            transformCoord(V3(cube->anchorOffset[0], cube->anchorOffset[1], 0.0f), partList[cube->partIndex]->xform);
  // The navigator has moved: the rest of the enemy's tick.
  tickRules(time, delta);
}

void BossIce::render() {
  if (qelCore && (qelCore->debugLevel & Enemy::DEBUG_BIT))
    for (Renderable* part : {&bentLimbs[0], &bentLimbs[1], &swingLimbs[0], &swingLimbs[1], &body}) part->render();
  Enemy::render();
}

void BossIce::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  QelBase* container = cubeContainer.get();
  packet.doPointer2(&container);
  // The pointer is taken over only from a packet that was read without error; otherwise the old
  // container stays.
  if (!packet.isWriting() && !packet.hasError()) cubeContainer.set(container);
  packet.doFloat16(&wobblePhase);
}

void BossIce::updateXform() {
  Enemy::updateXform();
  for (Renderable* part : {&body, &bentLimbs[0], &bentLimbs[1], &swingLimbs[0], &swingLimbs[1]})
    part->setPostXform(xform);
}

void BossIce::local_construct() {
  Enemy::local_construct();
  // The container is registered and attached before any cube exists, so the cubes are added to an
  // object that is already known.
  auto* container = new QelBase();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(container);
  sendAddChild(container);
  cubeContainer.set(container);
  local_setHealth(startHealth, -1);
  if (navigator) navigator->setOrientationMode(2);
  wobblePhase = BossSpawn::netF(1.0f);
  // In high-resolution mode the texture holds the ".hq2x" archive's picture,
  // twice the size: the cubes come from the base archive's picture and the
  // skin's rectangle at its size, so that every peer builds the same cubes.
  const int32_t factor = Texture::getHQ2XFactor();
  std::unique_ptr<MemoryImageFile> base;
  // Remembers which texture was decoded last, so consecutive parts sharing one texture decode it
  // once. A failed decode is remembered too and is not repeated for the next part.
  const Texture* baseOf = nullptr;
  for (int32_t p = 0; p < IceCube::kParts; ++p) {
    auto* skin = dynamic_cast<Quad*>(partList[p]->pSkin);
    Texture* texture = skin ? skin->pTexture : nullptr;
    if (!texture) continue;
    MemoryImageFile* picture = nullptr;
    IntRect rect = skin->pixelRect;
    if (factor > 1) {
      if (baseOf != texture) {
        base = BI::basePictureOf(*texture);
        baseOf = texture;
      }
      picture = base.get();
      rect = IntRect{rect.left / factor, rect.top / factor, rect.bottom / factor, rect.right / factor};
    } else if (texture->pSavedSourceData) {
      picture = texture->getSavedSourceData();
    }
    // A part without a readable picture just gets no cubes; the other parts are still built.
    if (!picture) continue;
    for (const CubePlace& c : cubesOf(*picture, rect, skin->width, skin->height)) {
      auto* cube = new IceCube();
      if (ReplicationRole::current) ReplicationRole::current->registerObject(cube);
      // The cube gets its part, offset and size before its post-replicate calls, and joins the
      // container last.
      cube->setup(p, c.x, c.y, c.size);
      cube->sendNetPostReplicate();
      cube->sendNetPostReplicateLate();
      container->sendAddChild(cube);
    }
  }
}
