/*
 * Swaps MorbletZapper in at the spawn hook; EditorMorblet styles and records it.
 */
#include "editor/EditorMorbletZapper.h"

#include "enemies/MorbletZapper.h"

QEL_REGISTER_CLASS(EditorMorbletZapper, EditorMorblet, QEL_FACTORY(EditorMorbletZapper));

Morblet* EditorMorbletZapper::spawnInGameMorbletPartial() { return makeMorblet<MorbletZapper>(); }
