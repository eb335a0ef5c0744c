#pragma once
// A crystal placed in a level: its level item (in the level's miscList)
// gives its turn, scale and colour when it is spawned and its place every
// frame, so that it stays fixed in the scrolling level. The server removes
// it once it has been on screen and is off it again, or once the camera
// rail has passed the item's disappear length.
//
// An item UID that the level lacks (a peer's value, another level) leaves
// the crystal without an item: dead on the server, left where it is on a
// client, a warning either way.

#include <cstdint>

#include "enemies/Crystal.h"
#include "object/TargetLink.h"

class Crystal2 : public Crystal {
  QEL_DECLARE_CLASS(Crystal2)

 public:
  static constexpr int32_t kPoints = 25000;
  static constexpr int32_t kPointsPerStage = 2500;

  Crystal2();

  // Placed from the item and the level camera; the body; the enemy's rules;
  // on the server the removal rules.
  void tick(double time, double delta) override;
  // The damage-stage state, then the item as a reference to a level item.
  void netSerializeState(Packet& packet) override;
  // The stage and the skin, then the item's rotation, scale and colour.
  void netPostReplicate() override;

  // Crystal's construct step, then the item of that UID in the miscList.
  void local_construct(int32_t editorObjectUID);
  // Sends the construct call, which runs on every side.
  void construct(int32_t editorObjectUID);

  // The item as a drawn object, while it lives.
  Renderable* getItem() const;

  TargetLink editorObject;
  bool bSeen = false;
};
