#pragma once
// One icon of the picture board: the picture of a resource (the resource
// itself when it is a skin, else the generic editor icon) with the name it
// has in the resource manager, and whether the pointer is over the picture.

#include "base/UString.h"
#include "gfx/Renderable.h"
#include "object/QelBase.h"

class EditorIconLabel : public QelBase {
 public:
  // Stores the name; the icon is hit-testable and shows no skin yet.
  explicit EditorIconLabel(const UString& name);
  ~EditorIconLabel() override;

  // The children, then hovered: the icon under the mouse point of the screen
  // being ticked. A hidden icon is never hovered, so that what looks like
  // background never picks an invisible resource.
  void tick(double time, double delta) override;
  // The children, then the icon unless it is hidden.
  void render() override;

  // Its skin is the resource manager's; placed and scaled by the board.
  Renderable icon;
  UString name;
  bool bHovered = false;
};
