#pragma once
// The base of a level document's placed items, as far as the game uses it so
// far: the UID by which in-game objects spawned from an item find it again.

#include <cstdint>

#include "gfx/Renderable.h"

class EditorObject : public Renderable {
  QEL_DECLARE_CLASS(EditorObject)

 public:
  int32_t editorObjectUID = 0;
};
