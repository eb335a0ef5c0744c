#pragma once
// A value selector that shows its value as one of a list of texts: the
// language texts of consecutive keys from a first key, or the screen's own
// list of texts. Steps of 1.

#include <cstdint>
#include <vector>

#include "menus/ValueSelector.h"

class TextChoiceSelector : public ValueSelector {
 public:
  // Value v shows the language text of key firstTextKey + v.
  TextChoiceSelector(const V3& position, int32_t* variable, int32_t minValue, int32_t maxValue, int32_t firstTextKey,
                     const UString& caption, const UString& hint);
  // Value v shows element v of the list.
  TextChoiceSelector(const V3& position, int32_t* variable, int32_t minValue, int32_t maxValue,
                     const std::vector<UString>* texts, const UString& caption, const UString& hint);

  // The text of the value, shrunk to the frame like a caption inside it. A
  // stored value outside minValue .. maxValue (a damaged settings file) shows
  // the text of the nearer bound, never one beyond the list.
  void renderValue(const V3& position) override;
  // The text that value stands for, taken at the value clamped to the bounds.
  UString choiceText(int32_t value) const;

  int32_t firstTextKey = 0;                        // 0: the list is used
  const std::vector<UString>* pTexts = nullptr;    // the screen's, not owned
};
