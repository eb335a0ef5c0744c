/*
 * Makes the level's front layer the home list of a replicated item while the editor is active.
 */
#include "editor/SceneryBase.h"

#include "editor/EditorLevel.h"
#include "editor/ParallaxLayer.h"

QEL_REGISTER_CLASS(SceneryBase, A99Object, QEL_FACTORY(SceneryBase));

void SceneryBase::netPostReplicate() {
  A99Object::netPostReplicate();
  if (isEditorActive()) homeList = theLevel()->getLayer(EditorLevel::LAYER_FRONT);
}
