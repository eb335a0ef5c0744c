/*
 * Runs a timed electric beam that hits during its hold and crackles where it is shown. The launch
 * sets up life, heading and sound, and netPostReplicate then builds the knotted skin and keeps its
 * original knot radii. Each tick advances the life first; after that the side that decides hits
 * tests spheres and may end the beam, while the other sides fade the sound and reshape the knots.
 */
#include "bullets/BulletElectricityArc.h"

#include <cmath>

#include "fx/EffectHooks.h"
#include "gfx/ElectricityArcSkin.h"
#include "object/Packet.h"
#include "rpc/BulletElectricityArcRPCTable.h"
#include "world/HitSphere.h"

QEL_REGISTER_CLASS(BulletElectricityArc, Bullet, QEL_FACTORY(BulletElectricityArc));

const BulletElectricityArc::Variant BulletElectricityArc::variants[3] = {
    // sound, skin, pitch, envelope, scroll, length, amplitude, width, scale
    {"BulletElectricityArc", nullptr, nullptr, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f},
    {"BulletElectricityArc1", u"beam2b", u"electroBeam1:1", 1.0f, 0.75f, 4.0f, 2400.0f, 1.0f, 0.0f, 3.0f},
    {"BulletElectricityArc2", u"beam1", u"electroBeam5:0", 1.3f, 0.25f, 4.0f, 1600.0f, 2.5f, 256.0f, 5.0f},
};

template class BulletVariant<BulletElectricityArc, 1>;
template class BulletVariant<BulletElectricityArc, 2>;

BulletElectricityArc::BulletElectricityArc() = default;

void BulletElectricityArc::applyVariant(const Variant& variant) {
  classprop_pSound = soundNamed(variant.sound);
  classprop_pRefQuad = quadNamed(variant.refQuad);
  classprop_soundPitch = variant.soundPitch;
  classprop_envelope = variant.envelope;
  classprop_scrollSpeed = variant.scrollSpeed;
  classprop_length = variant.length;
  classprop_amplitude = variant.amplitude;
  classprop_width = variant.width;
  classprop_scale = variant.scale;
}

// pSkin is cast only under bOwnsSkin, since it need not be an arc skin otherwise.
ElectricityArcSkin* BulletElectricityArc::arcSkin() const { return bOwnsSkin ? static_cast<ElectricityArcSkin*>(pSkin) : nullptr; }

void BulletElectricityArc::tick(double time, double delta) {
  const bool fadeOutBegins = advanceLife(delta);
  if (decidesHits()) {
    if (inHold()) {
      if (GameWorld* controller = currentGameController())
        hitFirstTarget(playerSpheres(*controller), [&](const HitSphere& s) {
          // Half the width lies on each side of the line: a width of 256 gives 128, and a width of
          // 0 leaves the line alone.
          return s.intersectsBeam(position, heading, classprop_length, classprop_width * 0.5f, true, nullptr, nullptr);
        });
    }
    // Outside the hold test, so the beam can also end after its hold is over.
    endIfOver();
    return;
  }
  fadeOutSoundIfBegun(fadeOutBegins);
  ElectricityArcSkin* arc = arcSkin();
  if (!arc) return;
  const float i = intensity();
  // The remainder is taken in double before narrowing, which keeps the scroll smooth at large
  // times. Speed 4 at time 10.3 gives 41.2, so uScroll is -0.2.
  arc->uScroll = -float(std::fmod(double(classprop_scrollSpeed) * time, 1.0));
  // Scales from the stored radii, not the current ones, or the factor would compound every tick. A
  // stored 10 with amplitude 2.5 and intensity 0.5 gives 12.5.
  for (int k = 0; k < arc->numKnots; ++k) arc->knots[k].radius = shapedRadius[k] * classprop_amplitude * i;
  arc->tick(time, delta);
}

void BulletElectricityArc::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  serializeLife(packet);
}

void BulletElectricityArc::netPostReplicate() {
  GameObject::netPostReplicate();
  // bOwnsSkin keeps a repeated notification from building a second skin.
  if (!mayBuildSkin(classprop_pRefQuad, "BulletElectricityArc::netPostReplicate") || bOwnsSkin) return;
  auto* arc = new ElectricityArcSkin(0, EffectHooks::detail() >= 1 ? kKnotsDetailed : kKnotsPlain);
  arc->setSkin(classprop_pRefQuad);
  // The length is divided by the scale that launchHeading receives: 2400 at scale 3 is shaped as
  // 800. The hit test uses the full 2400.
  arc->shape(classprop_length / classprop_scale, 256.0f / classprop_length, 0.0f);
  arc->taperMix = classprop_envelope;
  arc->setAlignment(4);
  // shapedRadius has 32 entries, so a knot count above that would overrun it.
  for (int k = 0; k < arc->numKnots; ++k) shapedRadius[k] = arc->knots[k].radius;
  takeSkin(arc);
}

void BulletElectricityArc::local_launch(QelBase* newAnchor, V3 at, float angle, double newRate,
                                        double newFadeFraction) {
  launchBeam(newAnchor, at, newRate, newFadeFraction);
  launchHeading(angle, classprop_scale);
  playBeamSound(classprop_pSound, classprop_soundPitch);
}
