/*
 * Lets the player settle a place, with the configuration record as the shared state: the country
 * item edits its index, a click on the map writes its location, and the pin is set again from the
 * record after either. Each tick first decides whether the finishing button may work, then runs
 * the menu, then handles the pointer and the map. A click is stored at once, before Finish is
 * pressed.
 */
#include "session/ContextCountrySelect.h"

#include <numbers>

#include "base/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fonts/FontQuad.h"
#include "gfx/Skin.h"
#include "input/QelInput.h"
#include "menus/CloseButton.h"
#include "menus/ContextMenuPage.h"
#include "menus/MenuButton.h"
#include "menus/MenuItem.h"
#include "menus/MessageViewer.h"
#include "menus/WorldMap.h"
#include "session/CountryItem.h"
#include "session/GameConfiguration.h"
#include "session/Global.h"
#include "session/MyGlobal.h"
#include "world/GameServices.h"

ContextCountrySelect::ContextCountrySelect() {
  bDeleteWhenDone = true;
  background = GameServices::get().menuBackground();
  GameConfiguration& c = theGlobal->gameConfiguration;
  const float extentX = float(layoutHalfWidth), extentY = float(layoutHalfHeight);
  using Page = ContextMenuPage;

  countryItem = new CountryItem(V3(0.0f, extentY, 0.0f), &c.countryIndex, Page::text(u"SELECTYOURCOUNTRY"),
                                Page::text(u"SELECTYOURCOUNTRYHINT"));
  addItem(countryItem);

  worldMap = new WorldMap(V3(0.0f, 0.0f, 0.0f), 0, 0.8f);
  worldMap->setPinLocation(c.location);
  addChild(worldMap);

  crosshair = new Renderable();
  crosshair->pSkin = dynamic_cast<Skin*>(qel->pResourceManager->find(true, u"crosshair:0"));
  // The cast gives null for a picture that was not found and for a resource of another type; both
  // stop here.
  if (!crosshair->pSkin) QEL_FATAL(u"Missing picture '%s'.", u"crosshair:0");
  crosshair->bHidden = true;
  crosshair->updateXform();
  addChild(crosshair);

  auto* hints = new MessageViewer();
  hints->pFont = MenuItem::gameFont(u"fontSmall");
  const float fh = hints->pFont ? float(hints->pFont->fontHeight) : 0.0f;
  // The step is negative because y grows upwards: a font 20 high starts the hints 40 above the
  // lower edge and steps by -20.
  hints->lineStep = -fh;
  hints->position = V3(0.0f, 2.0f * fh - extentY, 0.0f);
  addChild(hints);
  hints->addMessage(Page::text(u"WORLDMAPHINT1"));
  hints->addMessage(Page::text(u"WORLDMAPHINT2"));

  auto* cancel = new CloseButton(V3(80.0f - extentX, -extentY, 0.0f), Page::text(u"CANCEL"), UString());
  cancel->setWidth(160);
  addItem(cancel);
  nextButton = new MenuButton(V3(extentX - 80.0f, -extentY, 0.0f), Page::text(u"FINISH"), UString());
  nextButton->setWidth(160);
  addItem(nextButton);
}

ContextCountrySelect::~ContextCountrySelect() = default;

void ContextCountrySelect::tickContents(double time, double delta) {
  GameConfiguration& c = theGlobal->gameConfiguration;
  // For a location of unit length, 0.9999 is the cosine of about 0.81 degrees, so a place within
  // that angle of the default keeps the button disabled.
  const V3& l = c.location;
  // The dot product with (0, 0, -1).
  nextButton->bDisabled = -double(l.z) > 0.9999;
  // Runs after the button's state is set, so the menu sees the current one. A place clicked
  // further down enables the button on the next tick.
  ContextMenu::tickContents(time, delta);

  const V3 mouse = getMousePosition();
  const bool bInside = worldMap->hitTest(mouse);
  bShowMousePointer = !bInside;
  crosshair->position = mouse;
  crosshair->updateXform();
  crosshair->bHidden = !bInside;

  if (bInside && qel->pQelInput && qel->pQelInput->anyTouchWentDown()) {
    const V3 p = worldMap->world2local(mouse);
    const double pi = std::numbers::pi;
    // Half the map's width stands for pi and half its height for pi / 2, measured from the centre.
    // On a map of 800 by 400, the point (200, 100) gives pi / 2 and pi / 4, that is 90 and 45
    // degrees.
    const float longitude = float(double(p.x) / (worldMap->mapWidth() / 2.0) * pi);
    const float latitude = float(double(p.y) / (worldMap->mapHeight() / 2.0) * pi / 2.0);
    c.location = directionFromAngles(longitude, latitude);
    worldMap->setPinLocation(c.location);
  }
  // The pin does not follow the record by itself, so it is set again once the country item reports
  // a choice.
  if (countryItem->bActivated) {
    countryItem->bActivated = false;
    worldMap->setPinLocation(c.location);
  }
  if (nextButton->bActivated) {
    nextButton->bActivated = false;
    bCloseRequested = true;
    c.bNetworkConfigured = true;
  }
}
