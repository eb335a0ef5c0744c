#include "session/ContextIntro.h"

#include "engine/ContextManager.h"
#include "menus/ScreenFade.h"
#include "session/MyGlobal.h"

void ContextIntro::onActivate(bool) {
  if (ScreenFade* fade = theGlobal ? theGlobal->contextManager->screenFade : nullptr) {
    fade->level = 1.0f;
    fade->target = 1.0f;
  }
}
