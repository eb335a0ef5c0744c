/*
 * Derives both a hit area and a drawn ring from one radius that changes over the beam's life. tick
 * advances that life first; the machine that decides hits then tests the player spheres and
 * returns, while the others fade the sound and reshape the mesh. The mesh is built in
 * netPostReplicate, so until then tick has no ring to draw.
 */
#include "bullets/BulletForceField.h"

#include <algorithm>
#include <cmath>

#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "gfx/MeshSkin.h"
#include "object/Packet.h"
#include "rpc/BulletForceFieldRPCTable.h"
#include "world/HitSphere.h"

QEL_REGISTER_CLASS(BulletForceField, Bullet, QEL_FACTORY(BulletForceField));

// Row 0 keeps the index equal to the class number. The base constructor applies no row, so the
// field defaults in the class have to agree with row 0.
const BulletForceField::Variant BulletForceField::variants[4] = {
    // sound, skin, pitch, scroll, thickness
    {"BulletForceField", nullptr, nullptr, 1.0f, 0.0f, 1.0f},
    {"BulletForceField1", u"beam4", u"electroBeam1:2", 1.0f, 2.0f, 1.0f},
    {"BulletForceField2", u"beam4", u"taperBeamGold:0", 2.0f, 2.0f, 0.5f},
    {"BulletForceField3", u"beam3", u"taperBeamBlue:0", 0.5f, 2.0f, 1.0f},
};

template class BulletVariant<BulletForceField, 1>;
template class BulletVariant<BulletForceField, 2>;
template class BulletVariant<BulletForceField, 3>;

BulletForceField::BulletForceField() = default;

void BulletForceField::applyVariant(const Variant& variant) {
  classprop_pSound = soundNamed(variant.sound);
  classprop_pRefQuad = quadNamed(variant.refQuad);
  classprop_soundPitch = variant.soundPitch;
  classprop_scrollSpeed = variant.scrollSpeed;
  classprop_thickness = variant.thickness;
}

float BulletForceField::currentRadius() const { return radius * easedSize(); }

// bOwnsSkin is the sign that pSkin is the mesh built here; the cast relies on no other kind of
// skin being owned.
MeshSkin* BulletForceField::ringSkin() const { return bOwnsSkin ? static_cast<MeshSkin*>(pSkin) : nullptr; }

void BulletForceField::tick(double time, double delta) {
  const bool fadeOutBegins = advanceLife(delta);
  if (decidesHits()) {
    const float r = currentRadius();
    if (GameWorld* controller = currentGameController())
      hitFirstTarget(playerSpheres(*controller), [&](const HitSphere& s) {
        const V3 d = position - s.center;
        // The whole disc hits, not just the drawn band: a sphere of radius 10 and a field at 50
        // meet at any distance under 60. Comparing squares avoids the root.
        const float reach = s.radius + r;
        return d.x * d.x + d.y * d.y + d.z * d.z < reach * reach;
      });
    endIfOver();
    return;
  }
  fadeOutSoundIfBegun(fadeOutBegins);
  MeshSkin* ring = ringSkin();
  if (!ring) return;
  const float thick = classprop_thickness * classprop_pRefQuad->height;
  const float w = classprop_pRefQuad->width;
  // The texture length is a whole number of widths so that the pattern closes without a seam:
  // radius 100 and width 64 give 10 widths, or 640. It uses the full radius, so the count stays
  // the same while the ring grows.
  const float tile = w > 0.0f ? std::trunc(radius * EffectRules::kTwoPi / w + 1.0f) * w : 0.0f;
  // Only the fraction of the scroll is kept, taken in double before narrowing: speed 2 at time
  // 3.25 gives 0.5.
  ring->setTiledUV(float(std::fmod(double(classprop_scrollSpeed) * time, 1.0)), 0.0f, tile, 0.0f, false);
  const float r = currentRadius();
  // The inner edge stops at the center while the ring is small: radius 4 and thickness 20 give 0
  // to 14.
  ring->layoutRing(std::max(r - thick / 2.0f, 0.0f), r + thick / 2.0f);
  const float p = EffectRules::kTwoPi;
  ring->addWave(kWaveRate * float(time), kWaveAmplitude, p, p, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
  ring->updateVertices();
  updateXform();
}

void BulletForceField::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  packet.doFloat16(&radius);
  serializeLife(packet);
}

void BulletForceField::netPostReplicate() {
  GameObject::netPostReplicate();
  // The ownership test keeps a later call from building a second mesh.
  if (!mayBuildSkin(classprop_pRefQuad, "BulletForceField::netPostReplicate") || bOwnsSkin) return;
  auto* ring = new MeshSkin();
  ring->init(EffectHooks::detail() >= 1 ? kColumnsDetailed : kColumnsPlain, kRows);
  ring->setFrameUV(classprop_pRefQuad, false, false, false);
  ring->layoutRing(0.0f, 0.0f);
  ring->updateVertices();
  takeSkin(ring);
}

void BulletForceField::local_launch(QelBase* newAnchor, V3 at, float newRadius, double newRate,
                                    double newFadeFraction) {
  launchBeam(newAnchor, at, newRate, newFadeFraction);
  radius = newRadius;
  playBeamSound(classprop_pSound, classprop_soundPitch);
}

void BulletForceField::launch(QelBase* newAnchor, V3 at, float newRadius, double newRate, double newFadeFraction) {
  RPC_BulletForceField_launch::call(this, newAnchor, at, newRadius, float(newRate), float(newFadeFraction));
}
