/*
 * Turns the placeholder's stored style numbers into a configured Morblet and shows one body frame
 * of it in the editor. Each spawn goes through the virtual spawnInGameMorbletPartial, so a derived
 * kind swaps the class while the styling and recording here stay shared.
 */
#include "editor/EditorMorblet.h"

#include <algorithm>

#include "enemies/Morblet.h"
#include "gfx/Texture.h"
#include "object/EngineHooks.h"
#include "object/PropertyContainer.h"
#include "object/PropertyEnum.h"
#include "object/PropertyInt.h"

QEL_REGISTER_CLASS(EditorMorblet, EditorEnemy, QEL_FACTORY(EditorMorblet));

void EditorMorblet::addPropertiesTo(PropertyContainer& container) {
  EditorEnemy::addPropertiesTo(container);
  container.add(new PropertyEnum(u"torsoStyle", 0, &torsoStyle, TORSO_STYLES, nullptr));
  container.add(new PropertyEnum(u"faceStyle", 0, &faceStyle, FACE_STYLES, nullptr));
  container.add(new PropertyEnum(u"lookAt", 0, &lookAt, LOOK_MODES, nullptr));
  container.add(new PropertyInt(u"subSkin", 0, &subSkin));
  container.add(new PropertyInt(u"subSkinDelta", 0, &subSkinDelta));
  container.add(new PropertyInt(u"subSkinBatching", 0, &subSkinBatching));
}

void EditorMorblet::refresh() {
  EditorEnemy::refresh();
  // An item made outside any engine has no pictures to show.
  if (!EngineHooks::findResource) return;
  Texture* sheet = EffectRules::findSheet(u"morbletBodyZigzag");
  const int32_t n = int32_t(sheet->skins.size());
  // The wrap below needs at least one skin, so an empty sheet stops here.
  if (n == 0) QEL_FATAL(u"Could not find resource '%s'.", UString(u"morbletBodyZigzag:0"));
  setSkin(sheet->skins[size_t(Morblet::wrapFrame(subSkin, n))]);
}

int32_t EditorMorblet::bodyFrame(int32_t sequence) const {
  // With subSkin 2, subSkinDelta 3 and subSkinBatching 2, sequences 0 and 1 give frame 2,
  // sequences 2 and 3 give frame 5. The result is not wrapped here.
  return subSkin + (sequence / std::max(subSkinBatching, 1)) * subSkinDelta;
}

Morblet* EditorMorblet::spawnInGameMorbletPartial() { return makeMorblet<Morblet>(); }

Enemy* EditorMorblet::spawnInGameEnemyPartial(int32_t& sequence) {
  Morblet* morblet = spawnInGameMorbletPartial();
  morblet->setSkinStyle(torsoStyle, bodyFrame(sequence));
  morblet->setFace(faceStyle);
  morblet->setLookMode(lookAt);
  runtime_addSpawnedObject(sequence, morblet);
  return morblet;
}
