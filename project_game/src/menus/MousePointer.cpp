#include "menus/MousePointer.h"

#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "gfx/Skin.h"

MousePointer::MousePointer() {
  if (qel && qel->pResourceManager)
    setSkin(dynamic_cast<Skin*>(qel->pResourceManager->find(false, u"mousePointer:0")));
}

void MousePointer::tick(double time, double delta) {
  // Through the setter, so that the transform the render uses follows.
  if (const Context* context = qel->pCurrentContext) {
    const V3& at = context->getMousePosition();
    setPosition(at.x, at.y, at.z);
  }
  Renderable::tick(time, delta);
}
