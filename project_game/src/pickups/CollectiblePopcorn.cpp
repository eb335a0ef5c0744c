/*
 * Gives the falling pick-up a random picture and a spin, and sets it to leave the screen instead
 * of bouncing. local_spawn chooses popcornFrame, netSerializeState carries it, and
 * netPostReplicate turns it into a skin. frames() is the bound that these steps share, and it is 0
 * when there is no sheet.
 */
#include "pickups/CollectiblePopcorn.h"

#include <cmath>

#include "audio/Sound.h"
#include "base/GameRandom.h"
#include "fx/EffectRules.h"
#include "gfx/Texture.h"
#include "net/NetRole.h"
#include "object/Packet.h"
#include "object/ServerScope.h"
#include "rpc/CollectiblePopcornRPCTable.h"
#include "world/PlayerInfo.h"

QEL_REGISTER_CLASS(CollectiblePopcorn, CollectibleGravityBounce, QEL_FACTORY(CollectiblePopcorn));

namespace {

// Two draws of the game's generator: the second the rate, the first's
// parity the direction.
float randomSpin() {
  const uint32_t r1 = gameRandomNext();
  const float r2 = gameRandomFloat();
  // A second draw of 0.5 gives the rate 0.625, positive when the first draw is odd and negative
  // when it is even.
  return (r2 * 0.75f + 0.25f) * (r1 % 2 ? 1.0f : -1.0f);
}

}  // namespace

CollectiblePopcorn::CollectiblePopcorn() : popcornSheet(EffectRules::findSheet(u"popcorn")), spinSpeed(randomSpin()) {
  bBounce = false;
  points = kPoints;
}

int32_t CollectiblePopcorn::frames() const { return popcornSheet ? int32_t(popcornSheet->skins.size()) : 0; }

void CollectiblePopcorn::local_spawn(V3 point, float drawnScale) {
  // The launch makes its two draws before the picture's one; every side must keep this order to
  // get the same popcorn. An empty sheet skips the picture draw.
  velocity = randomLaunch();
  const uint32_t n = uint32_t(frames());
  popcornFrame = THEROLE && n ? int32_t(THEROLE->netRandom.getI(n)) : 0;
  position = point;
  updateXform();
  scale = V3(drawnScale, drawnScale, scale.z);
}

void CollectiblePopcorn::spawn(V3 point, float drawnScale) { RPC_CollectiblePopcorn_spawn::call(this, point, drawnScale); }

void CollectiblePopcorn::netPostReplicate() {
  CollectibleGravityBounce::netPostReplicate();
  // The bound also covers a missing sheet, since frames() is then 0 and the pointer is not
  // touched.
  if (popcornFrame >= 0 && popcornFrame < frames()) setSkin(popcornSheet->skins[size_t(popcornFrame)]);
}

void CollectiblePopcorn::tick(double time, double delta) {
  CollectibleGravityBounce::tick(time, delta);
  ServerScope server;
  if (server.bActive) return;
  // The angle comes from the time itself, not from added steps, so uneven frames cause no drift:
  // spin 0.5 at time 2 is 1 radian.
  rotation.z = float(double(spinSpeed) * time);
  updateXform();
}

void CollectiblePopcorn::netSerializeState(Packet& packet) {
  CollectibleGravityBounce::netSerializeState(packet);
  // Reading goes into a local, so a number outside the sheet fails the packet without reaching
  // popcornFrame.
  int32_t frame = popcornFrame;
  packet.doVarInt(&frame);
  if (packet.isWriting() || packet.hasError()) return;
  if (frame >= 0 && frame < frames()) popcornFrame = frame;
  else packet.failRead(u"a popcorn picture outside its sheet");
}

void CollectiblePopcorn::local_collect(HitSphere* sphere) {
  Collectible::local_collect(sphere);
  if (PlayerInfo* p = collectorOf(sphere); p && bGivesFood) p->addFood(p->food + 1);
  if (auto* sound = dynamic_cast<Sound*>(soundResource(u"eatSmall1"))) playSoundAt(sound, position, -0.25f, 0.25f);
}
