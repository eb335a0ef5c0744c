/*
 * Swaps in a NavGotoBezierSqueeze and leaves path, speed and range to EditorNavGotoBezier. Both
 * values have a start, a stop and an easing curve of their own, separate from the curveEasing of
 * the route's progress. All six are written before the base registers the mover. With the default
 * fields start equals stop, 0 for the off-centre and 1 for the squeeze, so neither changes along
 * the route until it is edited.
 */
#include "editor/EditorNavGotoBezierSqueeze.h"

#include "nav/NavGotoBezierSqueeze.h"
#include "object/PropertyContainer.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"

QEL_REGISTER_CLASS(EditorNavGotoBezierSqueeze, EditorNavGotoBezier, QEL_FACTORY(EditorNavGotoBezierSqueeze));

EditorNavGotoBezierSqueeze::EditorNavGotoBezierSqueeze() { editorSkin = findEditorSkin(u"editor_icons:13"); }

void EditorNavGotoBezierSqueeze::addPropertiesTo(PropertyContainer& container) {
  EditorNavGotoBezier::addPropertiesTo(container);
  container.add(new PropertyFloat(u"offCenterStart", 0, &offCenterStart));
  container.add(new PropertyFloat(u"offCenterStop", 0, &offCenterStop));
  container.add(new PropertyEnum(u"offCenterInterpolation", 0, &offCenterInterpolation, EASING_CURVES, nullptr));
  container.add(new PropertyFloat(u"squeezeStart", 0, &squeezeStart));
  container.add(new PropertyFloat(u"squeezeStop", 0, &squeezeStop));
  container.add(new PropertyEnum(u"squeezeInterpolation", 0, &squeezeInterpolation, EASING_CURVES, nullptr));
}

NavGotoBezier* EditorNavGotoBezierSqueeze::createInGameMover() {
  auto* mover = new NavGotoBezierSqueeze();
  mover->offCenterStart = offCenterStart;
  mover->offCenterStop = offCenterStop;
  mover->offCenterInterpolation = offCenterInterpolation;
  mover->squeezeStart = squeezeStart;
  mover->squeezeStop = squeezeStop;
  mover->squeezeInterpolation = squeezeInterpolation;
  return mover;
}
