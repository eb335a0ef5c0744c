#pragma once
// The network wizard's configuration page: the kind of Internet connection,
// the maximum number of players of network games, which the connection
// bounds, and the player's country. Next closes it and opens the country
// page; Cancel keeps what was changed.

#include <array>
#include <cstdint>

#include "menus/ContextMenuPage.h"

class CountryItem;
class MenuButton;
class TextChoiceSelector;
class ValueSelector;

class ContextNetworkConfig : public ContextMenuPage {
 public:
  // Indexed by the connection type: dial-up, ISDN, cable or ADSL, T1 or LAN.
  static constexpr std::array<int32_t, 4> maxPlayersByConnection = {2, 3, 4, 4};

  ContextNetworkConfig();
  ~ContextNetworkConfig() override;

  void tickContents(double time, double delta) override;
  // The maximum players become the connection's maximum, which also bounds
  // the selector.
  void applyConnectionType();

  MenuButton* nextButton = nullptr;
  TextChoiceSelector* connectionSelector = nullptr;
  ValueSelector* maxPlayersSelector = nullptr;
  CountryItem* countryItem = nullptr;
};
