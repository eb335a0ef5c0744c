#pragma once
// A level item that makes the solo player's ship say a line of the language
// table when a trigger spawns it. It makes no in-game object: on every side
// but the server the ship's speech bubble shows the text of the key named in
// "bubbleTextID", in the current language.

#include "base/UString.h"
#include "editor/A99Object.h"

class EditorSpeechBubble : public A99Object {
  QEL_DECLARE_CLASS(EditorSpeechBubble)

 public:
  // EditorObject's, then "bubbleTextID".
  void addPropertiesTo(PropertyContainer& container) override;
  // Ignores the sequence and records nothing. Outside the server's role a
  // non-empty text of the key is said; the role's server-side flag is kept.
  // Always none.
  QelBase* spawnInGameObject(int32_t& sequence) override;

  // The key name of the text, as the language table names it.
  UString bubbleTextID;

 protected:
  // The current game controller's solo ship says the text, shown as long as
  // its length asks.
  virtual void say(const UString& text);
};
