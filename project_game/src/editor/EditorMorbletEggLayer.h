#pragma once
// The placeholder of the egg-laying Morblet (MorbletEggLayer): the Morblet's
// placeholder with the other class.

#include "editor/EditorMorblet.h"

class EditorMorbletEggLayer : public EditorMorblet {
  QEL_DECLARE_CLASS(EditorMorbletEggLayer)

 public:
  // A MorbletEggLayer with the Morblet's construct call.
  Morblet* spawnInGameMorbletPartial() override;
};
