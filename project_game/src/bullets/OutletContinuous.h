#pragma once
// A beam fixed to a mount on the player's ship, pointing along the ship's
// heading plus a fixed offset: the outlet of a continuous weapon, which keeps
// one to three of them as its children. While it fires, every shot of the
// weapon traces it on the server to the nearest live enemy sphere in a sector
// ahead of the mount, where it deals its damage; every machine knows whether
// the beam is on and which sphere it is on, and the machines that show the
// game draw it with a beam visual and two flares and play its miss or hit
// sound. The look, sounds and damage type are the three beam classes'.

#include <cstdint>

#include "audio/SoundSlot.h"
#include "base/UString.h"
#include "bullets/BulletOutlet.h"
#include "object/InterpolatedValue.h"
#include "object/TargetLink.h"
#include "world/TracingOutlet.h"

class BeamVisual;
class HitSphere;
class PlayerShip;
class RPC;
class Sound;

class OutletContinuous : public BulletOutlet, public TracingOutlet {
  QEL_DECLARE_CLASS(OutletContinuous)

 public:
  OutletContinuous();
  // The sound fades out over 0.25 s; the target is cleared.
  ~OutletContinuous() override;

  // Heading along the ship's plus the offset; where the game is shown the
  // flicker, the beam laid to its target or to the wide rectangle's edge, the
  // flares and the sound; then the children.
  void tick(double time, double delta) override;
  // The children and the outlet; with the engine's debug bit 0x100, where the
  // game is shown, the sector as a triangle.
  void render() override;
  // GameObject's; angleOffset and sectorAngle as 16-bit floats; bFiring as a
  // bit; the damage as a signed varint; intensity as a 16-bit float.
  void netSerializeState(Packet& packet) override;
  // A peer's set-up whose owner is no player record, with a value that is
  // not finite, a sector outside 0 .. 2 pi or a negative damage is refused.
  bool acceptsCall(const RPC& call, UString& why) const override;

  // The beam trace, on the server only (elsewhere nothing): the nearest
  // target or blocking obstacle in the sector, damage at its contact point
  // when bDamage, the target sent when it changed, the shot counted, and
  // after a kill a trace without damage to the next target.
  void server_onFire(bool bDamage) override;
  // Bullet's construct with the owner; the mount as position; the values.
  virtual void local_setup(QelBase* owner, V3 mount, float newAngleOffset, float newSectorAngle, int32_t newDamage,
                           float newIntensity);
  // The senders: each runs its call on every side.
  void setup(PlayerInfo* owner, V3 mount, float newAngleOffset, float newSectorAngle, int32_t newDamage,
             float newIntensity) override;
  void setFiring(bool on) override;
  void setTarget(HitSphere* sphere);
  // The target (a reference that is no hit sphere is refused) and firing on;
  // where the game is shown the hit sound with a target, else the miss sound.
  void local_setTarget(QelBase* sphere);
  // Firing on or off (off clears the target); where the game is shown the
  // miss sound, or the sound's fade over 0.25 s.
  void local_setFiring(bool on);

  // The hit sphere in target, or none.
  HitSphere* targetSphere() const;
  // Only the machines that show the game (no role, or a role that is not
  // the server) have visuals and sound.
  static bool isShownHere();

  BeamVisual* beamVisual = nullptr;
  Renderable* startFlare = nullptr;
  Renderable* endFlare = nullptr;
  Sound* missSound = nullptr;
  Sound* hitSound = nullptr;
  float flareScale = 1.0f;
  float widthFollowsIntensity = 1.0f;
  float intensity = 0.0f;
  InterpolatedValue wobble;
  TargetLink target;
  SoundSlot soundSlot;
  float angleOffset = 0.0f;
  float sectorAngle = 0.0f;
  bool bFiring = false;
  // The sound the slot was last given.
  Sound* playingSound = nullptr;

 protected:
  // The beam classes' constructors: the damage type and sounds, then, where
  // the game is shown, the visual and the two flares of the skin (tinted
  // with the colour) as the last children.
  void makeLook(uint32_t damageBits, const char16_t* miss, const char16_t* hit, BeamVisual* visual,
                const char16_t* flareSkin, UColor flareColour);
  // Bullet's impact, then where the game is shown from detail 1 two glints
  // of the colour at the point in the effect layer.
  void impactWithGlints(HitSphere* sphere, V3 at, UColor glintColour);

 private:
  // The sound played at the ship at the strength's pitch.
  void playSound(Sound* sound);
  void tickLook(PlayerShip& ship, double time, double delta);
};
