#pragma once
// The network wizard's last page: the country again, above a world map on
// which a click sets the exact place (the country stays as it was), and
// Finish, which marks the network set-up as done. Finish stays disabled
// while the place is, within a margin, still the default point of latitude
// 0 and longitude 0. Over the map a cross follows the pointer in place of
// the menu pointer.

#include "menus/ContextMenu.h"

class CountryItem;
class MenuButton;
class Renderable;
class WorldMap;

class ContextCountrySelect : public ContextMenu {
 public:
  ContextCountrySelect();
  ~ContextCountrySelect() override;

  void tickContents(double time, double delta) override;

  WorldMap* worldMap = nullptr;
  Renderable* crosshair = nullptr;
  CountryItem* countryItem = nullptr;
  MenuButton* nextButton = nullptr;
};
