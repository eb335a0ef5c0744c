#pragma once
// A crystal placed in the level's miscList: it spawns a Crystal2, which
// takes the item's place (against the level camera), turn, scale and colour
// and leaves once the camera rail passes disappearRail's length (0: never
// by the rail). Shown in the editor with the skin "crystal:0".
//
// In the editor: A sets disappearRail to the rail distance nearest the
// mouse.
//
// Stored: EditorObject's properties, then "disappearRail" (a sub-object).

#include <cstdint>

#include "editor/A99Object.h"
#include "editor/EditorRailSpan.h"
#include "world/CrystalItem.h"

class EditorCrystal : public A99Object, public CrystalItem {
  QEL_DECLARE_CLASS(EditorCrystal)

 public:
  EditorCrystal();

  // Only in the editor: EditorObject's drawing and the disappear span.
  void render() override;
  bool handleEvent(const Event& event) override;

  void addPropertiesTo(PropertyContainer& container) override;
  // A Crystal2 whose construct call carries the item's UID, recorded under
  // the sequence.
  QelBase* spawnInGameObject(int32_t& sequence) override;
  // The game controller's enemy layer.
  QelBase* getSpawnedObjectList() override;

  float getDisappearLength() const override { return disappearRail.activationLength; }

  EditorRailSpan disappearRail;
};
