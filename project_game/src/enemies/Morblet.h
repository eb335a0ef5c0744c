#pragma once
// The winged creature, the game's common enemy, drawn in three layers:
// flapping wings behind, the body, the face on top. It bobs and pulses with
// its wing beat, looks about with its face, flinches from hits, lays eggs at
// the players and bursts into smoke and a feather when it dies.
//
// Its look (body style and frame, face, grey level, look mode) is set by its
// creator on the server through the set-up calls, which run on every side.
// What must agree everywhere draws from the session's synchronised generator
// inside calls that every side runs (the coin carrier, the flap phase, the
// egg's speed); the face's gaze, the effects and the sounds are the clients'.

#include <cstdint>

#include "gfx/Renderable.h"
#include "object/InterpolatedValue.h"
#include "enemies/Enemy.h"
#include "enemies/KnockOffset.h"

class SoundGroup;
class Texture;

enum MorbletBodyStyle : int32_t { MORBLET_BODY_ZIGZAG = 0, MORBLET_BODY_PILOT = 1, MORBLET_BODY_METAL = 2 };
enum MorbletFace : int32_t {
  MORBLET_FACE_PLAIN = 0,
  MORBLET_FACE_PILOT_HELMET = 1,
  MORBLET_FACE_DIVE_HELMET = 2,
  MORBLET_FACE_COSTUME = 3
};
// 0 the default pose (down the screen at heading 0), 1 random directions,
// 2 the local player's ship.
enum MorbletLookMode : int32_t { MORBLET_LOOK_DEFAULT = 0, MORBLET_LOOK_RANDOM = 1, MORBLET_LOOK_AT_PLAYER = 2 };

class Morblet : public Enemy {
  QEL_DECLARE_CLASS(Morblet)

 public:
  static constexpr int32_t kBodyStyles = 3;
  static constexpr int32_t kFaces = 4;
  // The unlockable that dresses body style 0 in underwear.
  static constexpr int32_t kUnlockableUnderwear = 4;
  static constexpr float kKnockDistance = 8.0f;
  static constexpr float kSphereRadius = 16.0f;

  // A key carrier with a corona of 200 that attacks every 3 to 30 s, weak to
  // damage type 0x80, with the food drops 15 and 16; the wing sheet, the hit
  // sound group and a flap phase from the game random generator.
  Morblet();
  ~Morblet() override;

  // The navigator's step, the wing beat's pulse and bob, the pose; on the
  // clients the gaze and the face and wing frames; the knock-back's glide;
  // then the enemy's rules.
  void tick(double time, double delta) override;
  // The wings, the body, the face.
  void render() override;
  // Enemy's state, then torsoStyle, faceStyle, subSkin (signed varints),
  // brightness (one raw byte) and lookAt (signed varint). A body style out
  // of range from a peer puts the packet into its error state.
  void netSerializeState(Packet& packet) override;
  // Enemy's crash targets, then the points and drop chances of the planet
  // and campaign progress, then the look.
  void netPostReplicate() override;

  // The enemy's construct step; health by planet; one carrier of three coins
  // in 200 and the flap phase, both from the synchronised generator; the hit
  // sphere of radius 16 at (0, -4).
  void local_construct() override;
  // Unless killed: the jump away from the hit (8, times a bullet's push) that
  // glides back in a quarter second, and the hit sound on the clients.
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;
  // Enemy's kill, then on the clients the smoke, a feather at detail 1 or
  // more and the death sound.
  void local_onKilled(GameObject* killer) override;
  // An egg straight down the play field, on every side alike.
  void local_attack(V3 at, int32_t attackType) override;

  // The set-up calls. A body style out of range sent by a peer is dropped
  // with a warning; the server's own is fatal.
  void local_setSkinStyle(int32_t newTorsoStyle, int32_t newSubSkin);
  void local_setFace(int32_t newFaceStyle);
  void local_setBrightness(float level);
  void local_setLookMode(int32_t newLookAt);

  // The senders: each runs its call on every side.
  void construct();
  void setSkinStyle(int32_t newTorsoStyle, int32_t newSubSkin);
  void setFace(int32_t newFaceStyle);
  void setBrightness(float level);
  void setLookMode(int32_t newLookAt);

  // The body sheet and frame, the face sheet and the body's grey.
  void updateSkinStyle();

  // The body sheet's name for a style (empty when there is none).
  static const char16_t* bodySheetName(int32_t style, bool bUnderwear);
  // The frame of n (n > 0) that i names: i wrapped into 0 .. n - 1.
  static int32_t wrapFrame(int32_t i, int32_t n);
  // The frame of a face sheet of n skins for a gaze angle.
  static int32_t faceFrame(int32_t n, float angle);

  int32_t healthBase = 100;
  int32_t healthPerPlanet = 100;
  int32_t pointsBase = 1000;
  int32_t pointsPerPlanet = 100;
  float bodyScale = 1.0f;
  float flapRate = 1.0f;
  SoundGroup* hitSounds = nullptr;
  float hitPitch = 0.0f;
  Texture* wingTexture = nullptr;
  Texture* faceTexture = nullptr;
  int32_t lookAt = MORBLET_LOOK_DEFAULT;
  InterpolatedValue lookAngle;
  double nextLookTime = 0.0;
  int32_t torsoStyle = MORBLET_BODY_ZIGZAG;
  uint8_t brightness = 255;
  int32_t subSkin = 0;
  int32_t faceStyle = MORBLET_FACE_PLAIN;
  float flapPhase = 0.0f;
  KnockOffset knockOffset;
  Renderable wings;
  Renderable face;

 private:
  // The pose on the navigator: its position plus the knock-back and the wing
  // beat's bob, its heading (turned in the modes that point the enemy up),
  // the pulse and the transform. The heading.
  float placeOnNavigator();
  // The clients' look decision by lookAt, the gaze's step and the face and
  // wing frames at the pose.
  void tickLook(double time, double delta, float heading, int32_t wingFrame);
  // A body style from a peer that names no body: dropped with a warning.
  static bool refusesPeerStyle(int32_t style);
  // The kill's smoke and feather in the effect layer.
  void spawnDeathEffects();
};

