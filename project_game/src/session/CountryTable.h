#pragma once
// The countries a player can name as the place of play: 241 entries in a
// fixed order, each a two-letter code ("--" for not specified), a latitude
// and a longitude in degrees (north and east positive). The name of entry i
// is the language text of key COUNTRYNONE + i.

#include <array>
#include <cstdint>

#include "base/UString.h"
#include "base/V3.h"

class CountryTable {
 public:
  struct Entry {
    const char16_t* code;
    float latitude;
    float longitude;
  };
  static constexpr int32_t kCount = 241;

  static const std::array<Entry, kCount>& entries();
  // Entry i; an index outside the table gives entry 0.
  static const Entry& entry(int32_t i);
  // The entry's name in the current language.
  static UString name(int32_t i);
  // The unit direction of the entry's place: (0, 0, -1) turned by the
  // longitude about y and the latitude about x.
  static V3 location(int32_t i);
};
