#include "editor/EditorSpeechBubble.h"

#include "language/Language.h"
#include "object/PropertyContainer.h"
#include "object/PropertyUString.h"
#include "object/QelCore.h"
#include "object/ServerScope.h"
#include "world/GameController.h"

QEL_REGISTER_CLASS(EditorSpeechBubble, A99Object, QEL_FACTORY(EditorSpeechBubble));

void EditorSpeechBubble::addPropertiesTo(PropertyContainer& container) {
  EditorObject::addPropertiesTo(container);
  container.add(new PropertyUString(u"bubbleTextID", 0, &bubbleTextID));
}

QelBase* EditorSpeechBubble::spawnInGameObject(int32_t& /*sequence*/) {
  // The trigger's call runs on every side; only a side that shows the game
  // speaks, and calls made here are not taken as the server's own.
  ServerScope scope;
  if (!scope.bActive) {
    const char16_t* text = qelCore && qelCore->pLanguage ? qelCore->pLanguage->getText(bubbleTextID) : nullptr;
    if (text && *text) say(UString(text));
  }
  return nullptr;
}

void EditorSpeechBubble::say(const UString& text) {
  if (auto* gc = dynamic_cast<GameController*>(currentGameController())) gc->makePlayerSay(0, text, 0.0);
}
