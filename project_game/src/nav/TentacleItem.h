#pragma once
// What a tentacle needs of the level item that placed it, which the level
// documents build: the item's settings (its fields), its position, its path
// copied into the tentacle's own and the rail distances of its appear and
// disappear spans. The skin builder is shared by the item and the tentacle.

#include "base/V3.h"

class BezierPath;
class MeshSkin;
class Skin;

class TentacleItem {
 public:
  // The strip's knots are this far apart along it (detail on / off).
  static constexpr float kFineKnotStep = 24.0f;
  static constexpr float kCoarseKnotStep = 32.0f;
  // The tip narrows to nothing over this many units of length.
  static constexpr float kTaperLength = 256.0f;

  virtual ~TentacleItem() = default;

  // The item's position in level coordinates.
  virtual V3 getItemPosition() const = 0;
  // The item's path appended to `path` in the path item's local
  // coordinates; nothing without a path.
  virtual void fillTentaclePath(BezierPath& path) = 0;
  virtual float getAppearRail() const = 0;
  virtual float getDisappearRail() const = 0;

  // A tentacle's strip: columns every 24 (detail on) or 32 units of length,
  // at least 2, by 3 or 2 rows; the reference frame; the texture repeated
  // once every frame width x scale along the length and once across, u
  // running to 0 at the tip; the last 256 units tapered to nothing and the
  // column wave (a thicker middle, the base at three quarters). Without a
  // reference frame the whole of no texture over its own size.
  static void buildTentacleSkin(MeshSkin& skin, const Skin* refQuad, bool bFlipHorizontal, bool bFlipVertical,
                                bool bRotate90, float length, float scale);

  // The picture frame laid along the strip (a Quad in play).
  Skin* pRefQuad = nullptr;
  float movementSpeed = 512.0f;
  float movementAcceleration = 512.0f;
  float recoverSpeedFraction = 0.125f;
  double painPause = 1.0;
  float overallScaling = 1.0f;
  float minimumExtension = 0.0f;
  float painRetraction = 50.0f;
  bool bTexFlipHorizontal = false;
  bool bTexFlipVertical = false;
  bool bTexRotate90 = false;
};
