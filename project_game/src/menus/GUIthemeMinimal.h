#pragma once
// The editor GUI's minimal look, the property panel's: 10-pixel lines, the
// tiny font, no frame margin and one frame family for every framed style.

#include <cstdint>

#include "editor/GUItheme.h"

class GUIthemeMinimal : public GUItheme {
 public:
  // Line height 10, caption gap 1, frame margin 0, borders 3, "fontTiny".
  GUIthemeMinimal();
  ~GUIthemeMinimal() override;

  // Style 1 "gui-invisible", 2 to 11 "gui-minimal-generic".
  void setStyle(GUIitem* item, int32_t style) override;
};
