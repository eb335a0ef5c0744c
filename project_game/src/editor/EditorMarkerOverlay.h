#pragma once
// The level editor's picture board, from which a resource is chosen for an
// item. For now an empty screen that the editor screen owns and never shows;
// the board's icons, its search and its picking come with it.

#include "engine/Context.h"

class EditorMarkerOverlay : public Context {
 public:
  EditorMarkerOverlay();
  ~EditorMarkerOverlay() override;
};
