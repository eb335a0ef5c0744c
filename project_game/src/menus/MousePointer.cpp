#include "menus/MousePointer.h"

#include "core/Context.h"
#include "core/Qel.h"

void MousePointer::tick(double time, double delta) {
  if (const Context* context = qel->pCurrentContext) position = context->mousePosition;
  Renderable::tick(time, delta);
}
