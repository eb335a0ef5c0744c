#pragma once
// The bolts: straight enemy shots at a constant speed, hitting the first live
// ship sphere within 8 x their x scale of their position and ending there or
// when they leave the view. Where the game is shown they cycle through the
// skins of their picture sheet at frameRate cycles a second from a phase
// drawn on each machine. BulletBolt itself has no sheet: shooters fire the
// numbered variants, which differ only in their sheets.

#include <cstdint>

#include "base/UString.h"
#include "base/V3.h"
#include "bullets/Bullet.h"
#include "bullets/BulletVariant.h"
#include "world/FiredBolt.h"

class Texture;

class BulletBolt : public Bullet, public FiredBolt {
  QEL_DECLARE_CLASS(BulletBolt)

 public:
  static constexpr float kReachPerScale = 8.0f;
  static constexpr float kFrameRate = 4.0f;

  struct Variant {
    const char* className;
    const char16_t* frameSheet;
    const char16_t* frontFrameSheet;
  };
  // Rows 3 to 5 are BulletBolt3 to BulletBolt5.
  static const Variant variants[6];

  // The placeholder skin "debugGroup:0"; the phase from the game random
  // generator.
  BulletBolt();
  // The sheet (fatal when it is missing or has no skin) and the frame rate.
  void applyVariant(const Variant& variant);

  // The move; on the server the hit walk and the visibility end, elsewhere
  // the animation.
  void tick(double time, double delta) override;
  // GameObject's, then speed and boltScale as 16-bit floats and the colour's
  // raw 32 bits.
  void netSerializeState(Packet& packet) override;
  // The x and y scale take boltScale.
  void netPostReplicate() override;

  // No source; position (x, y, 0 once sent), heading and drawn angle; speed,
  // scale and colour stored (the drawn scale waits for the post-spawn call).
  virtual void local_launch(V3 position, float angle, float newSpeed, float newScale, UColor colour);
  // The sender: z is not sent, and the launch runs with 0 everywhere.
  void launch(V3 position, float angle, float newSpeed, float newScale, UColor colour) override;

  Texture* frameSheet = nullptr;
  float frameRate = 0.0f;
  float framePhase;
  float speed = 0.0f;
  float boltScale = 1.0f;

 protected:
  // The sheet of the name, fatal when it is missing or holds no skin.
  static Texture* frameSheetNamed(const char16_t* name);
  // The skin of the phase in the sheet: min(trunc(n x phase), n - 1).
  static Skin* frameOf(const Texture& sheet, float phase);
  // Whether the bolt can be drawn here: a bolt without a sheet (a base class
  // sent by a server) is hidden once, with a warning.
  bool hasFrames(const Texture* sheet);

 private:
  // The phase on by frameRate x dt, wrapped into [0, 1), and its skin.
  void animate(double dt);
};

using BulletBolt3 = BulletVariant<BulletBolt, 3>;
using BulletBolt4 = BulletVariant<BulletBolt, 4>;
using BulletBolt5 = BulletVariant<BulletBolt, 5>;
