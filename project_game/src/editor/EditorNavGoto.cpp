/*
 * Adds the route's speed, timing mode and easing curve to the editable properties.
 * EditorNavGotoBezier lists them through this method and reads the same fields when it sets up a
 * mover.
 */
#include "editor/EditorNavGoto.h"

#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"

QEL_REGISTER_CLASS(EditorNavGoto, EditorNavCommand, QEL_FACTORY(EditorNavGoto));

EditorNavGoto::EditorNavGoto() { editorSkin = findEditorSkin(u"editor_icons:0"); }

void EditorNavGoto::addPropertiesTo(PropertyContainer& container) {
  EditorNavCommand::addPropertiesTo(container);
  container.add(new PropertyFloat(u"speed", 0, &speed));
  container.add(new PropertyBool(u"bTimeBased", 0, &bTimeBased));
  container.add(new PropertyEnum(u"curveEasing", 0, &curveEasing, EASING_CURVES, nullptr));
}
