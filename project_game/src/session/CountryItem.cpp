/*
 * Lets the player pick a country by stepping or typing while the table itself stays in its own
 * order. A shared array maps positions to table entries; the bound variable holds a position, so
 * it must go through entryAt before it can index the table.
 */
#include "session/CountryItem.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "base/Format.h"
#include "engine/Qel.h"
#include "input/QelInput.h"
#include "session/GameConfiguration.h"
#include "session/MyGlobal.h"

std::array<int32_t, CountryTable::kCount> CountryItem::countrySortOrder = {};

namespace {

// The codes compared by their 16-bit units.
bool countryCodeBelow(const char16_t* a, const char16_t* b) { return std::u16string_view(a) < std::u16string_view(b); }

char16_t lowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

} // namespace

CountryItem::CountryItem(const V3& at, int32_t* variable, const UString& caption, const UString& hint)
    : ValueSelector(at, variable, 0, CountryTable::kCount - 1, 1, caption, hint) {
  setWidth(512);
  buildSortOrder();
}

CountryItem::~CountryItem() = default;

void CountryItem::buildSortOrder() {
  for (int32_t p = 0; p < CountryTable::kCount; ++p) countrySortOrder[size_t(p)] = p;
  // Starting at 1 keeps entry 0 first. The first pass finds AD at entry 5 and swaps it with AF, so
  // position 1 gives entry 5.
  for (size_t p = 1; p + 1 < countrySortOrder.size(); ++p) {
    size_t smallest = p;
    for (size_t q = p + 1; q < countrySortOrder.size(); ++q)
      if (countryCodeBelow(CountryTable::entry(countrySortOrder[q]).code,
                           CountryTable::entry(countrySortOrder[smallest]).code))
        smallest = q;
    std::swap(countrySortOrder[p], countrySortOrder[smallest]);
  }
}

int32_t CountryItem::entryAt(int32_t position) {
  return position >= 0 && position < CountryTable::kCount ? countrySortOrder[size_t(position)] : 0;
}

void CountryItem::tick(double time, double delta) {
  ValueSelector::tick(time, delta);
  if (!pVariable) return;
  const char16_t typed = qel->pQelInput ? qel->pQelInput->typedChar : 0;
  if (bHovered && typed != 0) {
    const int32_t current = std::clamp(*pVariable, 0, CountryTable::kCount - 1);
    // Starts after the current position and wraps, trying every other one once: typing "a" goes
    // from AD to AE, and from AZ round to AD.
    for (int32_t p = (current + 1) % CountryTable::kCount; p != current; p = (p + 1) % CountryTable::kCount) {
      if (lowerAscii(CountryTable::entry(entryAt(p)).code[0]) == typed) {
        *pVariable = p;
        break;
      }
    }
    // Set even when no code matched; the block below then just writes the same country again.
    bActivated = true;
  }
  if (bActivated && theGlobal) {
    // Code and location are written together so that the record never names one country and places
    // another.
    const int32_t e = entryAt(*pVariable);
    GameConfiguration& c = theGlobal->gameConfiguration;
    const char16_t* code = CountryTable::entry(e).code;
    c.countryCode[0] = char(code[0]);
    c.countryCode[1] = char(code[1]);
    c.location = CountryTable::location(e);
  }
}

void CountryItem::renderValue(const V3& at) {
  if (!pVariable) return;
  const int32_t e = entryAt(*pVariable);
  const UString text = formatString(u"%s (%s)", UString(CountryTable::entry(e).code), CountryTable::name(e));
  drawValueText(at, text, fitScale(text));
}
