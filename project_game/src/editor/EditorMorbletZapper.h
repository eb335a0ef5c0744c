#pragma once
// The placeholder of the zapping Morblet (MorbletZapper): the Morblet's
// placeholder with the other class.

#include "editor/EditorMorblet.h"

class EditorMorbletZapper : public EditorMorblet {
  QEL_DECLARE_CLASS(EditorMorbletZapper)

 public:
  // A MorbletZapper with the Morblet's construct call.
  Morblet* spawnInGameMorbletPartial() override;
};
