/*
 * Progress alone drives a beam's life: advanceLife raises it, and inHold, easedSize, intensity and
 * endIfOver read it, so size, brightness and end stay in step. launchBeam comes before
 * playBeamSound and startSweep, which use the position, rate and fade fraction it stores. The
 * result of advanceLife goes to fadeOutSoundIfBegun, so the sound starts to slide out in one step
 * rather than again in each later one.
 */
#include "bullets/BeamBullet.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "engine/ResourceManager.h"
#include "fx/EffectRules.h"
#include "gfx/Quad.h"
#include "object/InterpolatedValue.h"
#include "object/Packet.h"
#include "object/QelCore.h"

namespace BeamBulletRules {

// The share t of a fade phase eased: 1 - (1 - t)^2.
float easeIn(float t) {
  const float u = 1.0f - std::clamp(t, 0.0f, 1.0f);
  return 1.0f - u * u;
}

// A failed read keeps the old value. A write narrows the sender's own double to float precision.
void doFloat16OfDouble(Packet& packet, double& value) {
  float f = float(value);
  packet.doFloat16(&f);
  if (packet.isWriting()) value = double(float(value));
  else if (!packet.hasError()) value = double(f);
}

} // namespace BeamBulletRules

BeamBullet::BeamBullet() { bDestroyOnImpact = false; }

bool BeamBullet::inHold() const {
  const float f = float(fadeFraction);
  // Both borders belong to the hold: with f = 0.25 it runs from 0.25 to 0.75 inclusive. A fraction
  // above 0.5 leaves no hold at all.
  return progress >= f && progress <= 1.0f - f;
}

float BeamBullet::easedSize() const {
  const float f = float(fadeFraction);
  if (!(f > 0.0f)) return 1.0f;
  if (progress < f) return BeamBulletRules::easeIn(progress / f);
  // With f = 0.25 and progress 0.875, t is 0.5, the eased share 0.75 and the size 0.25, while
  // intensity gives 0.5 at the same moment.
  if (progress > 1.0f - f) return 1.0f - BeamBulletRules::easeIn((progress - (1.0f - f)) / f);
  return 1.0f;
}

float BeamBullet::intensity() const {
  const float f = float(fadeFraction);
  if (!(f > 0.0f)) return 1.0f;
  if (progress < f) return std::clamp(progress / f, 0.0f, 1.0f);
  if (progress > 1.0f - f) return std::clamp((1.0f - progress) / f, 0.0f, 1.0f);
  return 1.0f;
}

double BeamBullet::fadeTime() const {
  // The negated comparison turns away NaN as well as 0 and below. A rate of 0.5 with a fraction of
  // 0.25 gives 0.5 s.
  if (!(rate > 0.0) || !std::isfinite(rate)) return 0.0;
  if (!(fadeFraction > 0.0) || !std::isfinite(fadeFraction)) return 0.0;
  return 1.0 / rate * fadeFraction;
}

bool BeamBullet::advanceLife(double delta) {
  const float fadeOutStart = 1.0f - float(fadeFraction);
  // Taken before progress moves, so only the step that crosses the border returns true: with a
  // border of 0.75, the one from 0.74 to 0.76.
  const bool before = progress <= fadeOutStart;
  progress = float(double(progress) + rate * delta);
  return before && progress > fadeOutStart;
}

bool BeamBullet::endIfOver() {
  auto* firer = anchor.get();
  if (progress < 1.0f && firer && !firer->bDead) return false;
  bDead = true;
  return true;
}

void BeamBullet::fadeOutSoundIfBegun(bool begun) {
  if (!begun || !soundSlot.pChannel) return;
  // The slide's length is counted in whole milliseconds.
  soundSlot.stop(std::trunc(fadeTime() * 1000.0) / 1000.0);
}

void BeamBullet::launchBeam(QelBase* newAnchor, V3 at, double newRate, double newFadeFraction) {
  // Without a parent the beam has no player owner, so Bullet's shot statistics pass it by.
  local_construct(nullptr);
  anchor.set(newAnchor);
  position = at;
  updateXform();
  rate = newRate;
  fadeFraction = newFadeFraction;
}

void BeamBullet::launchHeading(float angle, float uniformScale) {
  heading = angle;
  headingDir = V3(std::cos(angle), std::sin(angle), 0.0f);
  rotation.z = angle;
  updateXform();
  setScale(uniformScale, uniformScale, uniformScale);
}

void BeamBullet::playBeamSound(Sound* sound, float pitch) {
  if (sound) soundSlot.play(sound, position, 1.0f, fadeTime(), pitch);
}

void BeamBullet::serializeLife(Packet& packet) {
  packet.doFloat16(&progress);
  BeamBulletRules::doFloat16OfDouble(packet, rate);
  BeamBulletRules::doFloat16OfDouble(packet, fadeFraction);
}

void BeamBullet::startSweep(InterpolatedValue& sweep, float angle, float endAngle) {
  sweep.rate = float(rate);
  sweep.set(InterpolatedValue::wrapAngle(angle));
  sweep.setTarget(endAngle, float(rate));
}

void BeamBullet::followSweep(InterpolatedValue& sweep, double time, double delta) {
  // The sweep steps first; otherwise heading and drawn angle would lag a frame behind.
  sweep.tick(time, delta);
  heading = sweep.value;
  headingDir = V3(std::cos(heading), std::sin(heading), 0.0f);
  rotation.z = heading;
  updateXform();
}

bool BeamBullet::mayBuildSkin(const Quad* refQuad, const char* function) {
  if (refQuad) return true;
  // isPureClient is false without a role too, so a machine running alone takes this path.
  if (!isPureClient()) ErrorManager::failedStatement("classprop_pRefQuad!=NULL", function, __FILE__, __LINE__);
  QEL_LOG(u"WARNING: beam %d of class %s has no reference skin; it draws nothing.", objectUID,
          getClass()->name);
  bNoRender = true;
  return false;
}

void BeamBullet::takeSkin(Skin* skin) {
  setSkin(skin);
  bOwnsSkin = true;
}

Sound* BeamBullet::soundNamed(const char16_t* name) {
  if (!name || !qelCore || !qelCore->pResourceManager) return nullptr;
  // A resource of another type under this name also gives none, where quadNamed raises a fatal
  // error.
  return dynamic_cast<Sound*>(qelCore->pResourceManager->find(false, name));
}

Quad* BeamBullet::quadNamed(const char16_t* name) {
  if (!name) return nullptr;
  auto* quad = dynamic_cast<Quad*>(EffectRules::findSkin(name));
  if (!quad) QEL_FATAL(u"Resource '%s' is not a skin.", name);
  return quad;
}
