/*
 * Builds one in-game navigation command per call in two stages: the subclass makes it, then
 * spawnInGameObject adds the target, duration and influence that the kinds share. The target is
 * looked up under the same sequence number, so the attached placeholder must have spawned its
 * object before the command is asked for.
 */
#include "editor/EditorNavCommand.h"

#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "editor/EditorEnemy.h"
#include "gfx/Renderable.h"
#include "nav/Navigable.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDouble.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"
#include "object/PropertyLink.h"

QEL_REGISTER_CLASS(EditorNavCommand, A99Object, QEL_FACTORY(EditorNavCommand));

EditorNavCommand::EditorNavCommand() { pAttachedFormation.pOwner = this; }

EditorNavCommand::~EditorNavCommand() {
  // The owner goes first, so that the link is emptied with no owner to refer back to while this
  // item is being destroyed.
  pAttachedFormation.pOwner = nullptr;
  pAttachedFormation.set(nullptr);
}

void EditorNavCommand::addPropertiesTo(PropertyContainer& container) {
  EditorObject::addPropertiesTo(container);
  container.add(new PropertyLink<EditorEnemy>(u"pAttachedFormation", PROPERTY_LINK, &pAttachedFormation));
  container.add(new PropertyDouble(u"duration", 0, &duration));
  container.add(new PropertyEnum(u"influenceInterpolation", 0, &influenceInterpolation, EASING_CURVES, nullptr));
  container.add(new PropertyFloat(u"influenceRate", 0, &influenceRate));
}

void EditorNavCommand::render() {
  EditorObject::render();
  auto* attached = dynamic_cast<Renderable*>(pAttachedFormation.get());
  if (attached && isEditorActive()) drawGradientLine(position, attached->position, 0x40ffffff, 0);
}

NavCommand* EditorNavCommand::spawnInGameNavCommandPartial(int32_t& /*sequence*/) {
  // The class is registered with a factory, so a plain item of it can exist; a spawn from it ends
  // here.
  QEL_FATAL(u"Cannot create abstract in-game object.");
}

NavCommand* EditorNavCommand::spawnInGameObject(int32_t& sequence) {
  NavCommand* command = spawnInGameNavCommandPartial(sequence);
  if (auto* attached = dynamic_cast<A99Object*>(pAttachedFormation.get())) {
    auto* target = dynamic_cast<Navigable*>(attached->runtime_findSpawnedObject(sequence));
    if (target) {
      command->setTarget(target);
    } else {
      QEL_LOG(u"Warning: item %d has no object for spawn sequence %d; the command of item %d has no target.",
              attached->editorObjectUID, sequence, editorObjectUID);
    }
  }
  // The default of -1 skips the call and leaves the command's duration as it was made; 0 counts as
  // a set duration.
  if (duration >= 0.0) command->setDuration(duration);
  // While the curve is 0, influenceRate has no effect.
  if (influenceInterpolation != 0) command->setInfluence(influenceInterpolation, influenceRate);
  return command;
}
