/*
 * Exposes the two parallax factors as nested properties and, in the editor, shades the camera's
 * view behind the scenery.
 */
#include "editor/ParallaxLayer.h"

#include "editor/EditorObject.h"
#include "gfx/Camera.h"
#include "gfx/VertexBuffer.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"

QEL_REGISTER_CLASS(ParallaxLayer, Context, QEL_FACTORY(ParallaxLayer));

ParallaxLayer::ParallaxLayer() { camera->bSnapToPixels = false; }

void ParallaxLayer::addPropertiesTo(PropertyContainer& container) {
  QelBase::addPropertiesTo(container);
  PropertyContainer* scaling = container.add(new PropertyContainer(u"parallaxScaling", 0));
  scaling->add(new PropertyFloat(u"x", 0, &parallaxScaling.x));
  scaling->add(new PropertyFloat(u"y", 0, &parallaxScaling.y));
}

void ParallaxLayer::renderContents() {
  if (EditorObject::isEditorActive() && camera) {
    // The eye's z is negative, so its size is the half width: z -100 and aspect 0.5 around (0, 0)
    // span (-100, 50) to (100, -50).
    const float x = camera->target.x, y = camera->target.y, z = camera->eye.z, a = camera->aspect;
    drawFilledRect(x + z, y - a * z, x - z, y + a * z, 0x40000000);
  }
  QelBase::render();
}
