#pragma once
// The scenery item of a cave plant's stalk: when its level spawns it, it
// makes one CavePlant, which sits at the stalk's tip (getBezierPoint), turns
// with the path's heading at its end and takes the item's fruit colour and
// scaling. This form draws no stem, head nor leaves.
//
// Stored: EditorObject's properties, then "pRefQuad" (a resource),
// "pBezier" (a link), "overallScaling", "fruitColor" and "randomSeed".

#include <cstdint>

#include "editor/A99Object.h"
#include "object/TargetLink.h"
#include "world/CavePlantItem.h"

class EditorBezierPath;
class Quad;

class EditorCavePlant : public A99Object, public CavePlantItem {
  QEL_DECLARE_CLASS(EditorCavePlant)

 public:
  // pRefQuad is the sheet "cavePlant"'s first skin; randomSeed one step of
  // the game random generator.
  EditorCavePlant();

  void addPropertiesTo(PropertyContainer& container) override;
  // A CavePlant whose construct call carries the item's UID, recorded under
  // the sequence; the failed check "pBezier!=NULL" without a path.
  QelBase* spawnInGameObject(int32_t& sequence) override;
  // The game controller's enemy layer.
  QelBase* getSpawnedObjectList() override;

  // The item's point (w / 2, 0, 0) in the world, w the width of pRefQuad;
  // (0, 0, 0) without a path.
  V3 getBezierPoint() override;
  // The path's heading at its end; 0 without a path.
  float getEndHeading() override;
  UColor getFruitColor() const override { return fruitColor; }
  float getOverallScaling() const override { return overallScaling; }

  EditorBezierPath* getPath() const;

  Quad* pRefQuad = nullptr;
  TargetLink pBezier;
  float overallScaling = 1.0f;
  UColor fruitColor = 0xFFFFFFFFu;
  int32_t randomSeed = 0;
};
