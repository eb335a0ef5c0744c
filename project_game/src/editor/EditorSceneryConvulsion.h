#pragma once
// The level item that makes a bend quad of the scenery convulse in play:
// when its trigger fires it spawns a PolypSpawner, which finds the item in
// the level's miscList by its UID and starts numConvulsions convulsions of
// the linked quad, the first after initialDelay and the others
// separationDelay apart.
//
// Stored: EditorObject's properties, then "pScenery" (a link),
// "numConvulsions", "convulsionIntensity", "convulsionTimeFactor",
// "initialDelay" and "separationDelay" (the doubles as 32-bit floats).
//
// In the editor: Ctrl+L over a bend quad links it; the link is drawn as an
// arrow to the quad.

#include <cstdint>

#include "editor/A99Object.h"
#include "object/TargetLink.h"
#include "world/ConvulsionItem.h"

class SceneryBendQuad;

class EditorSceneryConvulsion : public A99Object, public ConvulsionItem {
  QEL_DECLARE_CLASS(EditorSceneryConvulsion)

 public:
  // The editor skin "editor_icons:22"; the link owned, empty.
  EditorSceneryConvulsion();
  ~EditorSceneryConvulsion() override;

  // EditorObject's drawing; in the editor the arrow to the linked quad.
  void render() override;
  bool handleEvent(const Event& event) override;
  void addPropertiesTo(PropertyContainer& container) override;
  // A PolypSpawner pointed at this item by its UID, recorded under the
  // sequence.
  QelBase* spawnInGameObject(int32_t& sequence) override;
  // The game controller's world-object container.
  QelBase* getSpawnedObjectList() override;

  int32_t getNumConvulsions() const override { return numConvulsions; }
  double getInitialDelay() const override { return initialDelay; }
  double getSeparationDelay() const override { return separationDelay; }
  V3 getItemPosition() const override { return position; }
  bool convulseScenery() override;

  SceneryBendQuad* getScenery() const;

  double initialDelay = 0.0;
  double separationDelay = 1.0;
  TargetLink scenery;
  int32_t numConvulsions = 1;
  float convulsionIntensity = 0.5f;
  double convulsionTimeFactor = 0.25;
};
