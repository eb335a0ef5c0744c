#pragma once
// A burst of pieces: a container filled by one of nine constructors, one per
// kind of piece, that ends once its last piece has ended. It draws nothing
// itself; its pieces draw in the order they were made, the first one lowest.
//
// Every constructor makes count pieces (none for a count below 1), drawing
// each piece's random numbers from the game random generator in the order
// given, then appending the piece as the last child. Two angle rules recur:
// - fan: angle = baseAngle + r spread - spread / 2 (one draw);
// - cone: u = 2 r1 - 1, angle = baseAngle + u spread / 2, speed = speedMin +
//   r2 (speedMax - speedMin), and below a full circle (spread < 2 pi) the speed
//   times cos(u pi / 2), so that the cone's edges are slower (two draws).
// lerp(a, b, f) = a + (b - a) f. Angles are radians, 0 along +x, counter-clockwise.
//
// The constructors are told apart by a tag first (ParticleGroup::debris, ...).

#include <cstdint>

#include "base/UString.h"
#include "base/V3.h"
#include "object/QelBase.h"

class Skin;
class Texture;

class ParticleGroup : public QelBase {
 public:
  struct Debris {};
  struct Skins {};
  struct Vents {};
  struct Bubbles {};
  struct Crystals {};
  struct Explosion {};
  struct Pieces {};
  struct ExplosionSkin {};
  struct Glints {};
  static constexpr Debris debris{};
  static constexpr Skins skins{};
  static constexpr Vents vents{};
  static constexpr Bubbles bubbles{};
  static constexpr Crystals crystals{};
  static constexpr Explosion explosion{};
  static constexpr Pieces pieces{};
  static constexpr ExplosionSkin explosionSkin{};
  static constexpr Glints glints{};

  // Debris pieces of the sheet of the debris type (0 nut, 1 screw, 2 panel,
  // 3 glass, 4 second glass, 5 egg shell, 6 panel; 7 one more draw for nut,
  // screw or panel, 8 for either glass, 9 for any of types 0 to 5). Per piece:
  // r1 gives speed = speed2 + (speed1 - speed2) r1 and size = size1 + (size2 -
  // size1) r1, so that with speed1 > speed2 and size2 > size1 the fastest are
  // the largest; r2 the fan angle; then the sheet. A type outside 0 to 9 takes
  // the nut sheet (logged on the first such type).
  ParticleGroup(Debris, int debrisType, int count, V3 position, float baseAngle, float spread, float speed1,
                float speed2, float size1, float size2, bool fade, double timeScale, double preAdvance);
  // Particles of one skin: r1 the fan angle, and below a full circle an angle
  // above 3 pi / 2 turned up by pi / 8, else one above pi turned down by pi / 8
  // (a gap of pi / 4 around straight down); r2 gives f = r2^2, speed and size
  // lerped by f from their minimum to their maximum and the piece's rate =
  // rate + (rate / 2 - rate) f, so that the fast ones last longer.
  ParticleGroup(Skins, Skin* skin, int count, V3 position, float baseAngle, float spread, float speedMin,
                float speedMax, float sizeMin, float sizeMax, double rate);
  // Gas vents: the cone.
  ParticleGroup(Vents, int count, V3 position, float speedMin, float speedMax, float baseAngle, float spread,
                UColor colour, double rate);
  // Air bubbles: the cone; r3 the life lerped from lifeMin to lifeMax; r4 the size.
  ParticleGroup(Bubbles, int count, V3 position, float speedMin, float speedMax, float baseAngle, float spread,
                float sizeMin, float sizeMax, UColor colour, double lifeMin, double lifeMax);
  // Crystal shards of the skin "debrisCrystal:0" (found once, before the
  // pieces): r1 speed and size as for debris; r2 the fan angle. fade is not used.
  ParticleGroup(Crystals, int count, V3 position, float baseAngle, float spread, float speed1, float speed2,
                float size1, float size2, bool fade, UColor colour, double timeScale, double preAdvance);
  // Exactly one shard of the sheet "explosion", whatever the count: r1 gives
  // u = 2 r1 - 1 and angle = baseAngle + u spread / 2; r2 the speed from
  // speedMin to speedMax, never slowed; r3 the rate; r4 the size.
  ParticleGroup(Explosion, int count, V3 position, float speedMin, float speedMax, float baseAngle, float spread,
                float sizeMin, float sizeMax, double rateMin, double rateMax);
  // Explosion particles of the sheet: the cone; r3 the rate; r4 the size.
  // unusedWord is not used.
  ParticleGroup(Pieces, int count, V3 position, float speedMin, float speedMax, float baseAngle, float spread,
                float sizeMin, float sizeMax, uint32_t unusedWord, UColor colour, Texture* sheet, double rateMin,
                double rateMax);
  // The same with the sheet "explosion".
  ParticleGroup(ExplosionSkin, int count, V3 position, float speedMin, float speedMax, float baseAngle,
                float spread, float sizeMin, float sizeMax, UColor colour, double rateMin, double rateMax);
  // Glints: the cone.
  ParticleGroup(Glints, int count, V3 position, float speedMin, float speedMax, float baseAngle, float spread,
                UColor colour, double rate);
  // QelBase's: the remaining pieces are deleted.
  ~ParticleGroup() override;

  // The pieces tick (ended ones are deleted on the way); then the group ends
  // when none is left.
  void tick(double time, double delta) override;

  // The sheet name of a debris type 0 to 6 (7 to 9 choose among these).
  static const char16_t* debrisSheetName(int debrisType);
  // Set once a debris type outside 0 to 9 has been logged.
  static bool bBadDebrisTypeLogged;

 private:
  // The debris type that a piece of the type draws its sheet from (types 7 to
  // 9 draw once more); outside 0 to 9, type 0.
  static int pieceDebrisType(int debrisType);
  void fillPieces(int count, V3 position, float speedMin, float speedMax, float baseAngle, float spread,
                  float sizeMin, float sizeMax, UColor colour, Texture* sheet, double rateMin, double rateMax);
};
