#pragma once
// The base of the items that make up a level's layered scenery: they sit in
// one of the level's four layers, which the game moves into its scene, so
// they are drawn in play and never spawned. No fields of its own; while the
// level is edited an item's home list is the front layer.

#include "editor/A99Object.h"

class SceneryBase : public A99Object {
  QEL_DECLARE_CLASS(SceneryBase)

 public:
  // A99Object's; while the editor is active the home list becomes the
  // level's front layer.
  void netPostReplicate() override;
};
