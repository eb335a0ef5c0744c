/*
 * Fires one rocket a call and shows the rockets left as a sliding rack. local_fire restarts
 * rackProgress at 0, and tickLooks turns that progress and the remaining count into each sprite's
 * place, size, colour and visibility, which drawAbove then draws.
 */
#include "ship/SatelliteRocket.h"

#include <algorithm>

#include "fx/EffectRules.h"
#include "world/CreateByClass.h"

QEL_REGISTER_CLASS(SatelliteRocket, SatelliteGun, QEL_FACTORY(SatelliteRocket));

namespace {

// One place of the rack, from its look at the start of the move (t = 0) to
// its look at rest (t = 1); hidden once that few rockets are left.
struct RackPlace {
  V3 from, to;
  float scale0, scale1;
  float alpha0, alpha1;
  float grey0, grey1;
  int32_t hiddenAtOrBelow;
};
// Each row starts with the look at which the row before it rests, so when a shot sets t back to 0
// the rockets left seem to stay put and then move up. After the first of 3 shots, 2 remain: the
// first row hides, and the second starts at (-10, 10) with scale 0.5, where the first had rested.
constexpr RackPlace kRack[SatelliteRocket::kRackPlaces] = {
    {V3(-15.0f, 10.0f, 0.0f), V3(-10.0f, 10.0f, 0.0f), 0.0f, 0.5f, 0.0f, 255.0f, 128.0f, 128.0f, 2},
    {V3(-10.0f, 10.0f, 0.0f), V3(-5.0f, -10.0f, 0.0f), 0.5f, 0.75f, 255.0f, 255.0f, 128.0f, 204.0f, 1},
    {V3(-5.0f, -10.0f, 0.0f), V3(0.0f, 0.0f, 0.0f), 0.75f, 1.0f, 255.0f, 255.0f, 204.0f, 255.0f, 0},
};

} // namespace

SatelliteRocket::SatelliteRocket() {
  setKind(3);
  rackProgress.set(1.0f);
  for (Renderable& sprite : rackSprites) {
    sprite.bDecoration = true;
    sprite.setSkin(EffectRules::findSkin(u"satelliteRocket:0"));
  }
}

void SatelliteRocket::local_fire(V3 at, float angle) {
  SatelliteGun::local_fire(at, angle);
  fireKindShot(createObjectOfClass(GameClass::BulletRocket), at, angle, 0.0f, 0.0f);
  rackProgress.set(0.0f);
  rackProgress.setTarget(1.0f, 0.0f);
  playAt(u"satelliteRocketFire", at, 0.0f, 0.0f);
}

void SatelliteRocket::tickLooks(double time, double delta) {
  rackProgress.tick(time, delta);
  // The rack waits through the first half of the progress: 0.5 gives t = 0, 0.75 gives 0.5 and 1
  // gives 1.
  const float t = std::clamp((rackProgress.value - 0.5f) * 2.0f, 0.0f, 1.0f);
  const int32_t remaining = ammunition - shotsFired;
  for (int i = 0; i < kRackPlaces; ++i) {
    const RackPlace& place = kRack[i];
    Renderable& sprite = rackSprites[i];
    const float s = EffectRules::lerp(place.scale0, place.scale1, t);
    const auto alpha = uint32_t(EffectRules::lerp(place.alpha0, place.alpha1, t));
    const auto grey = uint32_t(EffectRules::lerp(place.grey0, place.grey1, t));
    sprite.color = alpha << 24 | grey << 16 | grey << 8 | grey;
    sprite.bNoRender = remaining <= place.hiddenAtOrBelow;
    sprite.position = place.from + (place.to - place.from) * t;
    sprite.scale = V3(s, s, 1.0f);
    sprite.setPostXform(xform);
  }
}

void SatelliteRocket::drawAbove() {
  for (Renderable& sprite : rackSprites) sprite.render();
}
