/*
 * Draws and tests a widening beam whose opening follows the eased size of its life. The launch
 * sets place, heading and spread, and netPostReplicate builds the skin from the variant's
 * constants. The tick then takes one of two ways: the deciding machine tests the cone and ends the
 * beam, while others fade the sound and reshape the skin. Both use the same angle, spread times
 * eased size.
 */
#include "bullets/BulletTaper.h"

#include <cmath>

#include "base/LogicalScreen.h"
#include "fx/EffectHooks.h"
#include "gfx/GridQuad.h"
#include "object/Packet.h"
#include "rpc/BulletTaperRPCTable.h"
#include "world/HitSphere.h"

QEL_REGISTER_CLASS(BulletTaper, Bullet, QEL_FACTORY(BulletTaper));

// Row 0 names no sound and no quad; the other rows fill the class constants through applyVariant.
const BulletTaper::Variant BulletTaper::variants[5] = {
    // sound, skin, thickness, scroll, grid, pitch, scale
    {"BulletTaper", nullptr, nullptr, 0.0f, 0.0f, false, 1.0f, 1.0f},
    {"BulletTaper1", u"beam2a", u"taperBeamBlue:0", 16.0f, 1024.0f, true, 2.0f, 1.0f},
    {"BulletTaper2", u"beam1", u"taperBeamGold:0", 16.0f, 1024.0f, true, 1.0f, 1.0f},
    {"BulletTaper3", u"beam2a", u"taperBeamPink:0", 48.0f, 1024.0f, true, 2.0f, 1.0f},
    {"BulletTaper4", u"beam3", u"taperBeamRings:0", 0.0f, 192.0f, true, 1.0f, 2.0f},
};

template class BulletVariant<BulletTaper, 1>;
template class BulletVariant<BulletTaper, 2>;
template class BulletVariant<BulletTaper, 3>;
template class BulletVariant<BulletTaper, 4>;

BulletTaper::BulletTaper() = default;

void BulletTaper::applyVariant(const Variant& variant) {
  classprop_pSound = soundNamed(variant.sound);
  classprop_pRefQuad = quadNamed(variant.refQuad);
  classprop_thickness = variant.thickness;
  classprop_scrollSpeed = variant.scrollSpeed;
  classprop_bGrid = variant.bGrid;
  classprop_soundPitch = variant.soundPitch;
  classprop_scale = variant.scale;
}

float BulletTaper::playFieldDiagonal(float cameraDistance) {
  // Halving and doubling in whole numbers rounds an odd size down to even: 801 counts as 800.
  const float w = float(kLogicalScreenWidth / 2 * 2) * cameraDistance;
  const float h = float(kLogicalScreenHeight / 2 * 2) * cameraDistance;
  return std::sqrt(w * w + h * h);
}

float BulletTaper::farThickness() const {
  // With thickness 16, length 1000, an opening of 0.1 and scale 2, this is (16 + 99.8) / 2, about
  // 57.9. Dividing by the scale offsets the one given to launchHeading, so the beam keeps its size
  // in the world.
  return (classprop_thickness + beamLength * std::sin(spread * easedSize())) / classprop_scale;
}

void BulletTaper::tick(double, double delta) {
  // The life advances before the roles part, so both ways below see the same new age and eased
  // size.
  const bool fadeOutBegins = advanceLife(delta);
  if (decidesHits()) {
    if (inHold()) {
      const float opening = spread * easedSize();
      if (GameWorld* controller = currentGameController())
        hitFirstTarget(playerSpheres(*controller),
                       [&](const HitSphere& s) { return s.isInSector(position, heading, opening, true); });
    }
    endIfOver();
    return;
  }
  fadeOutSoundIfBegun(fadeOutBegins);
  // Until netPostReplicate has built a skin there is nothing to reshape, and pSkin below is not
  // touched.
  if (!grid && !strip) return;
  // The offset wraps to stay small: from 250, half a second at speed 16 gives 258, which becomes
  // 2.
  textureOffset = std::fmod(textureOffset + float(double(classprop_scrollSpeed) * delta), kOffsetPeriod);
  const float length = beamLength / classprop_scale;
  const float nearThickness = classprop_thickness / classprop_scale;
  if (grid) {
    grid->tileOffset.x = textureOffset;
    grid->setThickness(length, nearThickness, farThickness());
  } else {
    strip->tileOffset.x = textureOffset;
    strip->setThickness(length, nearThickness, farThickness());
  }
  // The alignment is applied again after each new thickness, as it was when the skin was built.
  pSkin->setAlignment(4);
  updateXform();
}

void BulletTaper::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  packet.doFloat16(&spread);
  serializeLife(packet);
}

void BulletTaper::netPostReplicate() {
  GameObject::netPostReplicate();
  // Owning a skin means it was built already, so a repeated call does not make a second one.
  if (!mayBuildSkin(classprop_pRefQuad, "BulletTaper::netPostReplicate") || bOwnsSkin) return;
  GameWorld* controller = currentGameController();
  // The length must be set before the skin is sized, because farThickness reads it. Without a
  // controller the camera distance counts as 1.
  beamLength = playFieldDiagonal(controller ? controller->cameraDistance : 1.0f);
  const bool detailed = EffectHooks::detail() >= 1;
  Quad* skin = nullptr;
  if (classprop_bGrid) {
    grid = detailed ? new GridQuad(32, 4) : new GridQuad(8, 2);
    grid->setSkin(classprop_pRefQuad);
    grid->bKeepAspect = classprop_bGridKeepAspect;
    grid->bTile = true;
    grid->setThickness(beamLength / classprop_scale, classprop_thickness / classprop_scale, farThickness());
    skin = grid;
  } else {
    strip = new Quad(detailed ? 16 : 8);
    strip->copyTextureFrom(classprop_pRefQuad);
    strip->bTile = true;
    strip->setThickness(beamLength / classprop_scale, classprop_thickness / classprop_scale, farThickness());
    skin = strip;
  }
  skin->setAlignment(4);
  // Handing the skin over comes last, once its texture, thickness and alignment are set.
  takeSkin(skin);
}

void BulletTaper::local_launch(QelBase* newAnchor, V3 at, float angle, float newSpread, double newRate,
                               double newFadeFraction) {
  launchBeam(newAnchor, at, newRate, newFadeFraction);
  launchHeading(angle, classprop_scale);
  spread = newSpread;
  playBeamSound(classprop_pSound, classprop_soundPitch);
}

void BulletTaper::launch(QelBase* newAnchor, V3 at, float angle, float newSpread, double newRate,
                         double newFadeFraction) {
  // Rate and fade fraction travel in single precision, though both launch methods take doubles.
  RPC_BulletTaper_launch::call(this, newAnchor, at, angle, newSpread, float(newRate), float(newFadeFraction));
}
