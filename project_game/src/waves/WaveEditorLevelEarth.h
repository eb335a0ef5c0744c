#pragma once
// The waves 100 to 109, played from the last chapter's level document, one
// variant each. The tenth is the level's boss wave, from the document alone.
// In the first nine the ship comments on the descent (the first also shows a
// danger ring below the field), and a formation built here flies in: 44 knot
// objects of an 11 x 4 rippling grid, one generator per row, each row
// entering from a lower corner and filling its knots from the far end; the
// variant decides which enemy stands on which knot, an invisible placeholder
// holding the knots left free.

#include <cstdint>

#include "waves/WaveEditorLevel.h"

class Enemy;

class WaveEditorLevelEarth : public WaveEditorLevel {
  QEL_DECLARE_CLASS(WaveEditorLevelEarth)

 public:
  static constexpr int32_t kKnotsX = 11;
  static constexpr int32_t kKnotsY = 4;
  // The variants that build a formation; the last one builds nothing.
  static constexpr int32_t kFormationVariants = 9;

  // What stands on a knot, and how it is dressed.
  enum class Kind {
    None,
    Placeholder,
    Morbling,
    Morblet,
    EggLayer,
    Zapper,
    UfoEggLayer,
    UfoZapper,
    Astronaut,
    Safebox,
    Sphereship,
    BarrierSphere,
    Turret,
    Egg
  };
  struct Cell {
    Kind kind = Kind::None;
    // A Morblet kind's body style and frame, its face (-1 none) and
    // brightness (negative: left alone).
    int32_t style = 0, frame = 0, face = -1;
    float brightness = -1.0f;
    // The navigator's orientation mode (-1: left alone).
    int32_t orientation = -1;
  };
  // The knot (x 0..10, y 0..3) of a variant; None outside 0..8. An Egg's
  // occupant is eggOccupant's.
  static Cell cellOf(int32_t variant, int32_t x, int32_t y);
  static Cell eggOccupant(int32_t x, int32_t y);

  // The level's set-up, then in variant 0 the danger ring and in 0..8 the
  // ship's comment.
  void local_setup() override;
  void local_createWave() override;
  // The enemy of a knot in this wave's variant, made, constructed and
  // dressed, in no container: the caller hands it to a generator.
  Enemy* createVariantEnemy(int32_t x, int32_t y);
};
