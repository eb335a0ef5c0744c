#pragma once
// The egg that enemies drop on the players: it flies in a straight line at a
// constant velocity, which every side takes from the launch. Only the
// server's copy ends it: off the screen it goes quietly, below the bottom
// of the play field it breaks with a splash on the clients, and on a ship's
// sphere it hits the ship.
//
// Its picture sheet "egg" holds pairs of skins, one pair per size step; the
// first of a pair is the eggs of the creatures, the second the eggs that
// turrets and craft fire.

#include "bullets/Bullet.h"
#include "world/LaidEgg.h"

class Egg5 : public Bullet, public LaidEgg {
  QEL_DECLARE_CLASS(Egg5)

 public:
  // How far below the bottom edge an egg of a play field of scale 0 breaks.
  static constexpr float kBreakDepth = 12.5f;

  // The skin "egg:0"; breakOffset in [-16, 0) from the game random
  // generator, so that eggs laid together break at different heights.
  Egg5();

  // Every side moves the egg from the frame after its launch (the server
  // lays it after its bullets ticked, a client before); where the role is no client's (none counts
  // as the server) the visibility end, the break line and the ships' spheres.
  void tick(double time, double delta) override;
  // GameObject's, then velocity x and y as 16-bit floats (z is 0).
  void netSerializeState(Packet& packet) override;

  // The construct step without a source, position (x, y, 0), heading and
  // velocity, then the size frame of the sheet (below) and the scale left.
  virtual void local_launch(V3 at, float angle, float speed, float scale, bool bEvenSkin);
  // The splash and the sound, on the clients.
  void local_breakEgg();

  // The sender: every side launches the egg alike.
  void launch(V3 at, float angle, float speed, float scale, bool bEvenSkin) override;
  void breakEgg();

  // The skin of a sheet of n skins for a scale, and the scale left to draw
  // it at: each halving of a scale above 1.01 goes one pair further while a
  // further pair exists; bEvenSkin false takes the second of the pair.
  struct SizeFrame {
    int32_t skin;
    float scale;
  };
  static SizeFrame sizeFrame(int32_t n, float scale, bool bEvenSkin);
  // The height below which the egg breaks in this play field.
  float breakLine(const GameWorld& controller) const;

  V3 velocity;
  float breakOffset = 0.0f;
};
