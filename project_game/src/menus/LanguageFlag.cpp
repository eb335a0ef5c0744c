#include "menus/LanguageFlag.h"

#include "engine/Context.h"
#include "engine/Qel.h"
#include "input/EventDispatcher.h"
#include "object/Event.h"

LanguageFlag::LanguageFlag(int language, Skin* flag, Skin* highlighted, Context* screen)
    : language(language), pFlag(flag), pHighlighted(highlighted), pScreen(screen) {
  // Hit-tested under the pointer, so that a click chooses the language.
  bHasInvXform = true;
  setSkin(flag);
}

void LanguageFlag::tick(double time, double delta) {
  Renderable::tick(time, delta);
  const bool bHovered = qel->pEventDispatcher && qel->pEventDispatcher->hovered.get() == this;
  setSkin(bHovered && pHighlighted ? pHighlighted : pFlag);
}

bool LanguageFlag::onEvent(const Event& event) {
  if (event.type != EVENT_CLICK) return Renderable::onEvent(event);
  choose();
  return true;
}

void LanguageFlag::choose() {
  qel->defaultLanguage = language;
  if (pScreen) pScreen->bCloseRequested = true;
}
