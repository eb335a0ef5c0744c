#pragma once
// One of a level document's four scenery layers: a screen of its own whose
// children are the layer's scenery items and whose camera follows the level
// camera, x and y scaled by the layer's parallax factors (EditorLevel's
// setCamera places it). Stored: QelBase's properties, then "parallaxScaling"
// with "x" and "y"; z is neither used nor stored.

#include "base/V3.h"
#include "engine/Context.h"

class ParallaxLayer : public Context {
  QEL_DECLARE_CLASS(ParallaxLayer)

 public:
  // Scaling (1, 1, 1); the camera keeps fractional positions.
  ParallaxLayer();

  void addPropertiesTo(PropertyContainer& container) override;
  // In the editor a shade over the area the camera shows, then the items.
  void renderContents() override;

  V3 parallaxScaling{1.0f, 1.0f, 1.0f};
};
