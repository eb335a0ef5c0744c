#pragma once
// The scenery item of a cave plant: a stem (a MeshSkin the item owns) laid
// along its bezier path, a head at the stem's end and a row of leaves of
// random size, turn, mirroring and picture from the item's own generator,
// seeded by randomSeed, so the same record always grows the same plant. When
// its level spawns it, it makes one CavePlant, the pod at the stem's tip
// (getBezierPoint), turned with the path's heading at its end, in the item's
// fruit colour and scaling. Head and leaves are members, never written.
//
// A plant whose overallScaling is 0 or less (or no number), or that has no
// stem picture, grows nothing, with a warning.
//
// Stored: EditorObject's properties, then "pRefQuad" (a resource),
// "pBezier" (a link), "overallScaling", "fruitColor" and "randomSeed".
//
// In the editor: A draws a new seed; Ctrl+L over a bezier path links it.

#include <cstdint>

#include "editor/SceneryBase.h"
#include "gfx/Renderable.h"
#include "object/TargetLink.h"
#include "world/CavePlantItem.h"

class EditorBezierPath;
class MeshSkin;
class Quad;
class Texture;

class EditorCavePlant : public SceneryBase, public CavePlantItem {
  QEL_DECLARE_CLASS(EditorCavePlant)

 public:
  // The stem's columns are this far apart along it (detail on / off).
  static constexpr float kFineKnotStep = 24.0f;
  static constexpr float kCoarseKnotStep = 32.0f;
  // The stem's top this long (x overallScaling) carries no leaf.
  static constexpr float kBareTop = 100.0f;
  // The most leaves a plant grows.
  static constexpr int32_t kMostLeaves = 1024;

  // pRefQuad is the sheet "cavePlant"'s first skin; randomSeed one step of
  // the game random generator; the skin owned, none yet.
  EditorCavePlant();
  ~EditorCavePlant() override;

  // EditorObject's drawing (the stem); in the editor the fruit at the tip;
  // then the head and the leaves.
  void render() override;
  bool handleEvent(const Event& event) override;
  // The home list in the editor, then a new empty stem.
  void netPostReplicate() override;
  // The plant built.
  void netPostReplicateLate() override;
  // The transform, then the plant built.
  void refresh() override;
  Skin** getEditorSkin(const ClassInfo** skinClass) override;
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

  // The stem, the head and the leaves from the properties.
  void buildPlant();
  EditorBezierPath* getPath() const;
  const Quad* getRefQuad() const;
  // The owned stem, none before netPostReplicate.
  MeshSkin* getMeshSkin() const;
  int32_t leafCount() const;

  // A Quad resource: the stem's picture.
  Skin* pRefQuad = nullptr;
  TargetLink pBezier;
  float overallScaling = 1.0f;
  UColor fruitColor = 0xFFFFFFFFu;
  int32_t randomSeed = 0;
  // The private generator while the leaves are built.
  uint32_t plantState = 0;
  // Head (skin 1), leaves (skins 2 and 3) and the editor's fruit (skin 4).
  Texture* sheet = nullptr;
  Renderable head;
  // Renderable leaves, rebuilt by buildPlant.
  QelBase leaves;

 private:
  // One step of the private generator: its upper 16 bits.
  uint32_t nextPlantRandom();
  Skin* sheetSkin(size_t index) const;
  void buildLeaves(const EditorBezierPath& path, float width);
};
