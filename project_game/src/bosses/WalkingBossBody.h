#pragma once
// The common body of the two walking bosses: a trunk, two limbs that curl
// with every step, two limbs that swing a little, an animated head and, for
// one of them, a wobbling belly, all drawn in the boss's own frame. The body
// bobs and squashes with a walk cycle of 2 s, shudders and sheds feathers
// when hit and dies in smoke, feathers, a ring and two flares. Only
// walkPhase (from the session's generator) must match between machines; the
// animation, the sounds and the effects run only where the game is drawn.
// Each boss is a row of looks (skins, masks, spheres, death colours) below.

#include <cstdint>

#include "enemies/Enemy.h"
#include "gfx/Renderable.h"

class Texture;

class WalkingBossBody : public Enemy {
 public:
  struct Sphere {
    V3 offset;
    float radius;
  };
  // What tells the two bodies apart.
  struct Look {
    const char16_t* bodySkin;
    // The belly's skin, or none for a body without one.
    const char16_t* bellySkin;
    const char16_t* limbSheet;
    const char16_t* headSheet;
    uint32_t resistanceMask;
    uint32_t weaknessMask;
    // Orientation mode 2 at the construct (else the navigator's default).
    bool bOrientByHeading;
    // Drawn a quarter turn clockwise of the drawn angle while the
    // navigator's orientation mode is 5 or 7.
    bool bQuarterTurned;
    int32_t sphereCount;
    Sphere spheres[4];
    // The second bent limb bends the other way (shiver - base) and both
    // swinging limbs turn alike by -1/8 of the bend.
    bool bMirroredStride;
    bool bFootsteps;
    float pluckPitchLow, pluckPitchHigh;
    // Death: one burst of smoke pieces with these colours, or one burst of a
    // piece each with random fire colours.
    bool bOneSmokeBurst;
    UColor smokeColours[4];
    const char16_t* ringSkin;
    int32_t ringRepeats;
    UColor ringColour;
    UColor flareColours[2];
    const char16_t* dieSound;
    float dieSoundPitch;
  };

  static constexpr double kWalkRate = 0.5;
  static constexpr float kBob = 16.0f;
  static constexpr float kSquash = 0.03125f;
  static constexpr double kRecoilFall = 2.0;
  static constexpr double kFeatherGap = 0.1;
  static constexpr int32_t kCoarseSegments = 8;
  static constexpr int32_t kFineSegments = 16;
  // The limbs' bend: from -pi/4 over 9 pi / 16 with each step.
  static constexpr float kBendSpan = 1.7671459f;
  static constexpr float kBendLow = 0.7853982f;
  static constexpr float kStraight = 0.001f;

  // The parts from the look's skins; the masks and the drop table.
  explicit WalkingBossBody(const Look& newLook);
  ~WalkingBossBody() override;

  // The navigator, the walk and the pose on every machine; where drawn the
  // limbs, the footsteps, the head and the belly; then Enemy's rules.
  void tick(double time, double delta) override;
  // The limbs, the trunk, the belly, the head, then Enemy's drawing.
  void render() override;
  // Enemy's state, then walkPhase as a 16-bit float.
  void netSerializeState(Packet& packet) override;
  // The boss's transform, then every part takes it (with the hit's squash)
  // as its post-matrix.
  void updateXform() override;
  // Enemy's construct, the health, the orientation (one look), walkPhase
  // from the session's generator and the hit spheres.
  void local_construct() override;
  // Where drawn: the recoil, feathers at most every 0.1 s of play time, and
  // a pluck unless the hit killed.
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;
  // Enemy's kill, every enemy shot released, and where drawn the death's
  // smoke, feathers, ring, flares, sounds and shake.
  void local_onKilled(GameObject* killer) override;

  // The limbs' bend of a walk cycle value c = cos(2 pi walkPhase): base.
  static float bendBase(float c);
  // The head's frame for a phase over n frames (0 without frames).
  static int32_t headFrameOf(float phase, int32_t n);
  // The engine's play time, 0 without an engine.
  static double playTime();
  // Whether this machine draws (not the server).
  static bool drawsHere();

  const Look& look;
  float sizeFactor = 1.0f;
  int32_t startHealth = 0;
  Renderable body;
  Renderable belly;
  Renderable bentLimbs[2];
  Renderable swingLimbs[2];
  Texture* headFrames = nullptr;
  Renderable head;
  float headPhase = 0.0f;
  float hitRecoil = 0.0f;
  double lastFeatherTime = 0.0;
  float walkPhase = 0.0f;
  // The hit's part of the squash, (k / walk, walk / k) of the tick's scale
  // k: drawn by the parts alone.
  V3 recoilScale{1.0f, 1.0f, 1.0f};

 protected:
  // A navigation command made alike on every machine: made, registered, the
  // calls before the post-replicate pair, the pair, the calls after it, and
  // started on the navigator.
  template <class T, class Before, class After>
  T* startCommand(Before&& before, After&& after) {
    T* command = new T();
    registerMade(command);
    before(*command);
    command->sendNetPostReplicate();
    command->sendNetPostReplicateLate();
    after(*command);
    startOnNavigator(command);
    return command;
  }
  // The random move of the fights: a curve to a point of the upper half of
  // the play field, at 100 with easing curve 6.
  void startRandomMove();
  // The play field's width and height.
  static float playfieldWidth();
  static float playfieldHeight();
  // A ring that closes in on the point over 1 / rate seconds, in the warning
  // layer (where drawn).
  static void showClosingRing(V3 at, UColor colour, float size, double rate);
  // The navigator has nothing running and nothing queued.
  bool navigatorIdle() const;

 private:
  static void registerMade(QelBase* object);
  void startOnNavigator(QelBase* command);
  // The parts' steps of the tick where drawn.
  void animateParts(double time, double delta, float c, float oldPhase);
  void showDeath();
};
