#pragma once
// A value selector over the 241 countries, offered in the alphabetical order
// of their codes ("--" first) and shown as "%s (%s)", the code and the name.
// A letter typed while the item is hovered jumps to the next country whose
// code begins with it. Whenever the item is activated it writes the chosen
// country's code and its place on the globe into the configuration record;
// the variable holds the country's position in the order.

#include <array>
#include <cstdint>

#include "menus/ValueSelector.h"
#include "session/CountryTable.h"

class CountryItem : public ValueSelector {
 public:
  // Steps 0 to 240, 512 wide; rebuilds the order.
  CountryItem(const V3& position, int32_t* variable, const UString& caption, const UString& hint);
  ~CountryItem() override;

  void tick(double time, double delta) override;
  void renderValue(const V3& position) override;

  // The table's entries sorted by their codes' UTF-16 units from position
  // 1 on (a selection sort); position 0 keeps entry 0.
  static void buildSortOrder();
  // The entry at a position of the order; a position outside it gives entry 0.
  static int32_t entryAt(int32_t position);

  static std::array<int32_t, CountryTable::kCount> countrySortOrder;
};
