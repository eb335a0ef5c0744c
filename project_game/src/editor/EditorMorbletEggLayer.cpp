/*
 * Swaps MorbletEggLayer in at the spawn hook; styling and recording stay with EditorMorblet.
 */
#include "editor/EditorMorbletEggLayer.h"

#include "enemies/MorbletEggLayer.h"

QEL_REGISTER_CLASS(EditorMorbletEggLayer, EditorMorblet, QEL_FACTORY(EditorMorbletEggLayer));

Morblet* EditorMorbletEggLayer::spawnInGameMorbletPartial() { return makeMorblet<MorbletEggLayer>(); }
