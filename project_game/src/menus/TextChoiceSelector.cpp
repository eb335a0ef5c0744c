/*
 * Turns an int setting into a text and draws it fitted to the frame. The constructor chosen
 * decides whether firstTextKey or pTexts is set; choiceText tests the key first, so a first key of
 * 0 falls through to the list.
 */
#include "menus/TextChoiceSelector.h"

#include <algorithm>

#include "engine/Qel.h"
#include "language/Language.h"

TextChoiceSelector::TextChoiceSelector(const V3& position, int32_t* variable, int32_t minValue_, int32_t maxValue_,
                                       int32_t firstTextKey_, const UString& caption, const UString& hint)
    : ValueSelector(position, variable, minValue_, maxValue_, 1, caption, hint), firstTextKey(firstTextKey_) {}

TextChoiceSelector::TextChoiceSelector(const V3& position, int32_t* variable, int32_t minValue_, int32_t maxValue_,
                                       const std::vector<UString>* texts, const UString& caption, const UString& hint)
    : ValueSelector(position, variable, minValue_, maxValue_, 1, caption, hint), pTexts(texts) {}

UString TextChoiceSelector::choiceText(int32_t value) const {
  // With bounds 0 to 2, a 7 reads as 2 and a -1 as 0; the stored variable is not changed.
  const int32_t index = std::max(minValue, std::min(value, maxValue));
  if (firstTextKey != 0) return qel->pLanguage->getTextById(firstTextKey + index);
  // A list shorter than the bounds allow gives an empty text.
  if (pTexts && index >= 0 && size_t(index) < pTexts->size()) return (*pTexts)[size_t(index)];
  return UString();
}

void TextChoiceSelector::renderValue(const V3& at) {
  if (!pVariable) return;
  const UString text = choiceText(*pVariable);
  drawValueText(at, text, fitScale(text));
}
