/*
 * Assembles the splash screen from a plain Context and one or two fading pictures, which become
 * its children. All timing lies in the fields set here, so the screen needs no tick code of its
 * own.
 */
#include "menus/LogoScreen.h"

#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fx/FadingRenderable.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"

namespace {
constexpr int kScaleAspectCorrected = 1;
// The channel logo's distance from the centre, and the maker's on the other side.
constexpr float kChannelLogoOffset = 150.0f;

FadingRenderable* logoScreenPicture(Skin* skin, float x) {
  auto* picture = new FadingRenderable();
  picture->setSkin(skin);
  picture->setPosition(x, 0.0f, 0.0f);
  picture->total = 2.5;
  picture->fadeIn = 0.25;
  picture->fadeOut = 0.5;
  return picture;
}
} // namespace

Context* createLogoScreen() {
  Context* screen = new Context();
  screen->bDeleteWhenDone = true;
  screen->bCloseOnSkip = true;
  screen->bShowMousePointer = false;
  screen->lifetime = 3.5;
  screen->clearColour = 0xff000000u;

  // The channel logo is optional: a missing texture or an empty skin list leaves bChannel false,
  // and the maker's logo then stands at x = 0 instead of -150.
  auto* channel = dynamic_cast<Texture*>(qel->pResourceManager->find(false, u"channelLogo"));
  const bool bChannel = channel && !channel->skins.empty();
  FadingRenderable* logo =
      logoScreenPicture(dynamic_cast<Skin*>(qel->pResourceManager->find(true, u"kolvenorstudios:0")),
                  bChannel ? -kChannelLogoOffset : 0.0f);
  logo->scaleMode = kScaleAspectCorrected;
  // scaleMode is set after the helper has placed the picture, so the transform is rebuilt to
  // include it.
  logo->updateXform();
  screen->addChild(logo);
  if (bChannel) screen->addChild(logoScreenPicture(channel->skins[0], kChannelLogoOffset));
  return screen;
}
