/*
 * Hands its selectors and the country item pointers into the global game configuration, so no step
 * on closing copies the choices back. The constructor and the tick both call applyConnectionType,
 * which derives the player limit from the connection type. The tick runs the base page first, then
 * reacts to the connection selector and to Next.
 */
#include "session/ContextNetworkConfig.h"

#include <algorithm>

#include "menus/CloseButton.h"
#include "menus/MenuButton.h"
#include "menus/TextChoiceSelector.h"
#include "menus/ValueSelector.h"
#include "session/ContextCountrySelect.h"
#include "session/CountryItem.h"
#include "session/GameConfiguration.h"
#include "session/MyGlobal.h"

ContextNetworkConfig::ContextNetworkConfig() : ContextMenuPage(u"NETCONFIGTITLE") {
  GameConfiguration& c = theGlobal->gameConfiguration;
  const float s = float(itemSpacing);
  connectionSelector = new TextChoiceSelector(V3(0.0f, 2.0f * s, 0.0f), &c.connectionType, 0, 3,
                                              textKeyIndex(u"ENUMNETCONNECTIONTYPE0"), text(u"NETCONFIGCONNECTION"),
                                              text(u"NETCONFIGCONNECTIONHINT"));
  addItem(connectionSelector);
  maxPlayersSelector = new ValueSelector(V3(0.0f, s, 0.0f), &c.maxPlayers, 2, 4, 1, text(u"NETCONFIGMAXPLAYERS"),
                                         text(u"NETCONFIGMAXPLAYERSHINT"));
  addItem(maxPlayersSelector);
  // Needs maxPlayersSelector to exist, because it writes the selector's maxValue. It also sets
  // maxPlayers, so opening the page already puts that at the connection's maximum.
  applyConnectionType();
  countryItem = new CountryItem(V3(128.0f, -s, 0.0f), &c.countryIndex, text(u"SELECTYOURCOUNTRY"),
                                text(u"SELECTYOURCOUNTRYHINT"));
  addItem(countryItem);
  auto* cancel = new CloseButton(V3(80.0f - float(layoutHalfWidth), -float(layoutHalfHeight), 0.0f), text(u"CANCEL"),
                                 UString());
  cancel->setWidth(160);
  addItem(cancel);
  nextButton = addNextButton(u"NEXT");
}

ContextNetworkConfig::~ContextNetworkConfig() = default;

void ContextNetworkConfig::applyConnectionType() {
  GameConfiguration& c = theGlobal->gameConfiguration;
  // Keeps the table index valid whatever the configuration holds: a type of 7 is read as 3 and
  // gives 4 players, -1 is read as 0 and gives 2. The stored type itself is not changed.
  const int32_t type = std::clamp(c.connectionType, 0, int32_t(maxPlayersByConnection.size()) - 1);
  c.maxPlayers = maxPlayersByConnection[size_t(type)];
  maxPlayersSelector->maxValue = c.maxPlayers;
}

void ContextNetworkConfig::tickContents(double time, double delta) {
  ContextMenuPage::tickContents(time, delta);
  if (takeActivation(connectionSelector)) applyConnectionType();
  if (takeActivation(nextButton)) {
    bCloseRequested = true;
    pushScreen(new ContextCountrySelect());
  }
}
