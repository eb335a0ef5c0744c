#include "menus/LogoScreen.h"

#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fx/FadingRenderable.h"
#include "gfx/Skin.h"

namespace {
constexpr int kScaleAspectCorrected = 1;
} // namespace

Context* createLogoScreen() {
  Context* screen = new Context();
  screen->bDeleteWhenDone = true;
  screen->bCloseOnSkip = true;
  screen->bShowMousePointer = false;
  screen->lifetime = 3.5;
  screen->clearColour = 0xff000000u;

  auto* skin = dynamic_cast<Skin*>(qel->pResourceManager->find(true, u"kolvenorstudios:0"));
  FadingRenderable* logo = new FadingRenderable();
  logo->scaleMode = kScaleAspectCorrected;
  logo->setSkin(skin);
  logo->setPosition(0.0f, 0.0f, 0.0f);
  logo->total = 2.5;
  logo->fadeIn = 0.25;
  logo->fadeOut = 0.5;
  screen->addChild(logo);
  return screen;
}
