/*
 * Draws the score table straight through the font on every render, after the page's own widgets.
 * The tick works out the pulsing colour from the time, and the render uses it for the row whose
 * index is newHighScoreIndex. Entries are read from the configuration record each time, so a reset
 * made on the options page shows at the next draw.
 */
#include "session/ContextHighScores.h"

#include <cmath>

#include "base/Format.h"
#include "base/StringUtils.h"
#include "menus/CloseButton.h"
#include "menus/MenuButton.h"
#include "menus/MenuItem.h"
#include "fonts/FontQuad.h"
#include "session/ContextHighScoreOptions.h"
#include "session/MyGlobal.h"

namespace {
// The wave of an entry that completed the whole campaign.
constexpr int32_t kHighScoreWonWave = 121;
} // namespace

ContextHighScores::ContextHighScores() : ContextMenuPage(u"HIGHSCORES") {
  auto* ok = new CloseButton(V3(80.0f - float(layoutHalfWidth), -float(layoutHalfHeight), 0.0f), text(u"OK"),
                             UString());
  ok->setWidth(160);
  addItem(ok);
  optionsButton = new MenuButton(V3(float(layoutHalfWidth) - 128.0f, -float(layoutHalfHeight), 0.0f),
                                 text(u"HIGHSCOREOPTIONSDOTS"), UString());
  optionsButton->setWidth(256);
  addItem(optionsButton);
}

ContextHighScores::~ContextHighScores() = default;

UColor ContextHighScores::pulseColour(double t) {
  // Scales the sine to the range 0 to 1; 16 radians per second make about 2.5 pulses per second.
  const double s = 0.5 * std::sin(16.0 * t) + 0.5;
  const auto channel = [](double v) { return UColor(int32_t(v)); };
  // Alpha and green stay full while red and blue swing: s = 0 gives 0xFF80FF00 and s = 1 gives
  // 0xFFC0FF80.
  return 0xFF000000u | channel(128.0 + 64.0 * s) << 16 | 0xFF00u | channel(128.0 * s);
}

void ContextHighScores::tickContents(double time, double delta) {
  ContextMenuPage::tickContents(time, delta);
  highlightColour = pulseColour(time);
  if (takeActivation(optionsButton)) pushScreen(new ContextHighScoreOptions());
}

void ContextHighScores::renderContents() {
  ContextMenuPage::renderContents();
  if (!theGlobal) return;
  FontQuad* font = MenuItem::gameFont(u"fontMedium");
  const float sign = readingOrder.readingSignF;
  // Names can hold any character the player typed, hence the system font, as in the name entry.
  const uint32_t nameFlags = uint32_t(readingOrder.textAlignStart) | FontQuad::FLAG_SYSTEM_FONT;
  for (int i = 0; i < GameConfiguration::kHighScoreCount; ++i) {
    const HIGHSCOREENTRY& entry = theGlobal->gameConfiguration.highScores[i];
    // Rows go down from 150 in steps of 30: the fourth, i = 3, is at 60.
    const float y = 150.0f - 30.0f * float(i);
    const UColor colour = i == theGlobal->newHighScoreIndex ? highlightColour : 0xFFFFFFFFu;
    UString name = fromCharField(entry.name, sizeof(entry.name));
    if (name.empty()) name = u"...";
    font->drawTextAt(-250.0f * sign, y, 0.0f, colour, nameFlags, name);
    const UString wave = entry.wave == kHighScoreWonWave ? text(u"HIGHSCOREWON") : formatString(u"%d", entry.wave);
    // Only the position is mirrored by the reading sign; the numbers stay right-aligned in both
    // directions, so that their last digits line up.
    font->drawTextAt(100.0f * sign, y, 0.0f, colour, FontQuad::FLAG_RIGHT, wave);
    font->drawTextAt(250.0f * sign, y, 0.0f, colour, FontQuad::FLAG_RIGHT, formatThousands(entry.score));
  }
}
