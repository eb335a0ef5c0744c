#pragma once
// What the beams share (the electric arc, the force field and the tapered
// beam): a life of 1 / rate seconds that fades in and out over a fraction of
// it, the anchor that fired the beam and whose end ends it, the sound that
// fades with it, and the skin that the beam builds and owns. The beam
// classes derive from it and are registered under Bullet; it has no record
// of its own.
//
// A tick: advanceLife; on the server the class's hit rule and endIfOver;
// elsewhere fadeOutSoundIfBegun and the class's visuals.

#include <cstdint>

#include "base/V3.h"
#include "audio/SoundSlot.h"
#include "bullets/Bullet.h"
#include "object/TargetLink.h"

class InterpolatedValue;
class Quad;
class Sound;

class BeamBullet : public Bullet {
 public:
  // The wide beams' sweep: easing curve 6, angle mode, clamped.
  static constexpr int32_t kSweepEasing = 6;

  // An impact never ends a beam.
  BeamBullet();

  // The phases of the life, with f = fadeFraction: the fade-in below f, the
  // hold from f to 1 - f, the fade-out above.
  bool inHold() const;
  // The eased size factor: 1 - (1 - t)^2 over the fade-in, 1 in the hold,
  // (1 - t)^2 over the fade-out, t the phase's share clamped to [0, 1]. A
  // fade fraction of 0 has no fade phases.
  float easedSize() const;
  // The linear intensity: progress / f, 1, (1 - progress) / f, in [0, 1].
  float intensity() const;
  // The fade time 1 / rate x fadeFraction in seconds; 0 for a rate of 0 or
  // less and for a fraction that is not finite and positive.
  double fadeTime() const;

  // progress += rate x delta; whether the fade-out began in this step.
  bool advanceLife(double delta);
  // On the server: dead once progress reaches 1 or the anchor is gone.
  // Whether the beam ended.
  bool endIfOver();
  // Where the beam is shown: when the fade-out began, the sound slides out
  // over the fade time (whole milliseconds) and its channel is let go.
  void fadeOutSoundIfBegun(bool begun);

  // The launch steps all beams share: no source, the anchor, the position
  // (x, y, z), rate and fade fraction.
  void launchBeam(QelBase* newAnchor, V3 at, double newRate, double newFadeFraction);
  // The arc's and the tapered beam's heading, direction and drawn angle, and
  // their uniform scale.
  void launchHeading(float angle, float uniformScale);
  // The sound at the position, volume 1, fading in over the fade time; a
  // beam without a sound plays none.
  void playBeamSound(Sound* sound, float pitch);
  // progress, rate and fadeFraction as 16-bit floats.
  void serializeLife(Packet& packet);

  // The wide beams' sweep: jumps to the angle and turns toward the end angle
  // the shorter way in exactly the beam's life.
  void startSweep(InterpolatedValue& sweep, float angle, float endAngle);
  // The sweep's step; heading, direction and drawn angle take its value.
  void followSweep(InterpolatedValue& sweep, double time, double delta);

  // The built skin after spawn, or false: a beam without a reference skin is
  // the fatal "classprop_pRefQuad!=NULL" in the caller's name, except on a
  // client, where the server sent a base class: it draws nothing, with a
  // warning.
  bool mayBuildSkin(const Quad* refQuad, const char* function);
  // The skin becomes the drawable's and is owned by it.
  void takeSkin(Skin* skin);

  // The sound of the name, or none when the data has none.
  static Sound* soundNamed(const char16_t* name);
  // The skin of the name as a quad; none for no name.
  static Quad* quadNamed(const char16_t* name);

  SoundSlot soundSlot;
  TargetLink anchor;
  float progress = 0.0f;
  double rate = 0.0;
  double fadeFraction = 0.0;
};
