#pragma once
// A game object that is given its owning player by attach.

#include "world/GameObject.h"

class GameObjectShell : public GameObject {
  QEL_DECLARE_CLASS(GameObjectShell)

 public:
  // The owner becomes the object's player (on every side).
  virtual void attach(PlayerInfo* owner);

  // For the ship's attachments: drawn before the ship's model (behind it),
  // and counted as a shield.
  bool bDrawBehind = false;
  bool bShield = false;
};

// The body of the attach call: the owner must be a player record.
void local_GameObjectShell_attach(GameObjectShell* target, QelBase* owner);
