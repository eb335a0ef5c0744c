/*
 * Formats the career record into text and lays it out as rows. All values are turned into strings
 * in the constructor, so an open page does not follow later changes of the profile. The score is
 * kept as billions plus units and needs its own formatter; counts go through the game services and
 * ratios through the percentage formatter.
 */
#include "menus/ContextCareerStatistics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Format.h"
#include "engine/Qel.h"
#include "fonts/FontQuad.h"
#include "fonts/TextLabel.h"
#include "language/Language.h"
#include "menus/MenuItem.h"
#include "world/GameServices.h"
#include "world/ProfileData.h"

namespace {

constexpr int64_t kBillion = 1000000000;

// The digits of a non-negative or negative value with the language's
// thousands separator every three digits, as the points are written.
UString groupThousands(int64_t value) {
  const std::string digits = std::to_string(value);
  UString text(digits.begin(), digits.end());
  const UString separator = qel && qel->pLanguage ? qel->pLanguage->getText(u"THOUSANDSEPARATOR") : UString(u",");
  const size_t sign = value < 0 ? 1 : 0;
  // Works from the right, with k counting the characters already passed, separators included:
  // 1234567 becomes 1234,567 at k = 3 and 1,234,567 at k = 7. Adding the sign to the limit keeps
  // -123 from becoming -,123.
  for (size_t k = 3; text.size() > k + sign; k += 3 + separator.size()) text.insert(text.size() - k, separator);
  return text;
}

} // namespace

UString formatCareerScore(int32_t units, int32_t billions) {
  int64_t b = int64_t(billions), u = int64_t(units);
  // Units of 2147483647 carry 2 into the billions and leave 147483647.
  if (u >= kBillion) {
    b += u / kBillion;
    u %= kBillion;
  }
  if (b == 0) return groupThousands(u);
  // The added billion forces ten digits, which keeps the leading zeros: 5000 units become
  // 1,000,005,000, and dropping the first character leaves ,000,005,000 to follow the billions.
  return groupThousands(b) + groupThousands(u + kBillion).substr(1);
}

UString formatFlightTime(double seconds) {
  // NaN is replaced first because clamping lets it through, and converting it to an integer is
  // undefined. 3725.9 seconds give 01:02:05.
  double s = std::isnan(seconds) ? 0.0 : seconds;
  s = std::clamp(s, double(INT32_MIN), double(INT32_MAX));
  const int32_t t = int32_t(s);
  return formatString(u"%02d:%02d:%02d", t / 60 / 60, (t / 60) % 60, t % 60);
}

UString formatPercentage(int32_t numerator, int32_t denominator) {
  float value = 0.0f;
  // 3 of 8 gives 37.50%. With nothing fired or spawned the division is skipped and the value stays
  // 0.
  if (denominator > 0) value = float(double(float(numerator) / float(denominator)) * 100.0);
  return formatString(u"%.2lf%%", double(value));
}

ContextCareerStatistics::ContextCareerStatistics() : ContextMenuPage(u"CAREERSTATISTICS") {
  addBackButton();
  const Stats& s = GameServices::get().currentProfile().careerStats;
  GameServices& services = GameServices::get();
  const struct {
    const char16_t* key;
    UString value;
  } rows[] = {
      {u"STATSCORE", formatCareerScore(s.score, s.scoreBillions)},
      {u"STATPLAYTIME", formatFlightTime(s.flightTime)},
      {u"STATMISSIONSFLOWN", services.formatPoints(s.missionsFlown)},
      {u"STATMISSIONSCOMPLETED", services.formatPoints(s.missionsCompleted)},
      {u"STATMISSILESFIRED", services.formatPoints(s.missilesUsed)},
      {u"STATLIVESLOST", services.formatPoints(s.livesLost)},
      {u"STATKEYSCOLLECTED", services.formatPoints(s.keysCollected)},
      {u"STATSHOTACCURACY", formatPercentage(s.shotsImpacted, s.shotsFired)},
      {u"STATPOWERUPSCOLLECTED", formatPercentage(s.powerupsCollected, s.powerupsSpawned)},
      {u"STATFOODCOLLECTED", formatPercentage(s.foodCollected, s.foodSpawned)},
      {u"STATCOINSCOLLECTED", formatPercentage(s.coinsCollected, s.coinsSpawned)},
      {u"STATKILLRATIO", formatPercentage(s.enemiesKilled, s.enemiesSpawned)},
  };
  // Twelve rows 30 apart run from 150 down to -180.
  float y = 150.0f;
  for (const auto& row : rows) {
    addStatLine(V3(0.0f, y, 0.0f), text(row.key), row.value);
    y -= 30.0f;
  }
}

void ContextCareerStatistics::addStatLine(const V3& position, const UString& label, const UString& value) {
  // The sign swaps the sides: for a row at x = 0 the label sits at -5 and the value at 5, or the
  // other way round when the sign is -1.
  const float m = readingOrder.readingSignF;
  FontQuad* font = MenuItem::gameFont(u"fontMedium");
  auto* name = new TextLabel(V3(position.x - 5.0f * m, position.y, position.z), label, font, 0xFF00A8F0u);
  name->bShadow = false;
  name->textFlags = readingOrder.textAlignEnd16;
  addChild(name);
  auto* number = new TextLabel(V3(position.x + 5.0f * m, position.y, position.z), value, font, 0xFFFFFFFFu);
  number->textFlags = readingOrder.textAlignStart16;
  addChild(number);
}
