/*
 * Gathers the campaign's counts from the running game and the profile, then lays them out as a
 * fixed set of child panels, labels and pictures. Both constructors end in build(), which works on
 * its own copy of the sources, so the screen shows the counts as they stood when it was made.
 * Positions are measured from the screen's centre with y growing upwards. Satellite, weapon and
 * bonus rows share addCountRow(), where entryColour() and gained() have to agree, so that a row in
 * the new colour is also one that shows its gain.
 */
#include "overlays/MissionProgressOverlay.h"

#include <cmath>
#include <numbers>

#include "base/Format.h"
#include "base/LogicalScreen.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fonts/FontQuad.h"
#include "fonts/TextLabel.h"
#include "gfx/Renderable.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "ingame/ProgressBar.h"
#include "ingame/StarfieldBackground.h"
#include "input/QelInput.h"
#include "language/Language.h"
#include "menus/MenuPanel.h"
#include "world/GameServices.h"
#include "world/GameWorld.h"
#include "world/ProfileData.h"

// currentSources() copies UNLOCKABLES entries out of the profile's arrays, so a smaller array
// there would be read past its end and a larger one cut short.
static_assert(MissionProgressOverlay::UNLOCKABLES == ProfileData::kUnlockables);

namespace {
constexpr uint32_t PROGRESS_WHITE = 0xFFFFFFFFu;
constexpr uint32_t PROGRESS_DARK_MEDAL = 0x80000000u;
constexpr int32_t PROGRESS_TOUCH_MODE = 2;
// The planets past which the four artifacts are found.
constexpr int32_t PROGRESS_ARTIFACT_AFTER[4] = {3, 5, 7, 10};
// The weapon that always counts as collected.
constexpr int32_t PROGRESS_ALWAYS_WEAPON = 10;
// Divisor that spreads the medals: index 0 falls on the left end of the span, 6 in the middle and
// 12 on the right end. A change in the number of medals has to be matched here.
constexpr int32_t PROGRESS_MEDAL_STEPS = 12;
// One less than UNLOCKABLES, so that indices 0 to 30 reach both ends of the strip.
constexpr int32_t PROGRESS_UNLOCKABLE_STEPS = 30;

UString progressText(const UString& key) {
  if (!qel || !qel->pLanguage) return UString();
  return UString(qel->pLanguage->getText(key));
}

// Joins stem and index into a language key: WEAPONNAME with 3 looks up WEAPONNAME3.
UString progressKey(const char16_t* stem, int32_t i) { return progressText(formatString(u"%s%d", stem, i)); }

// The bonus kinds the list leaves out: the career medals and the satellite.
bool progressListsBonus(int32_t kind) { return kind != 11 && kind != 13; }
} // namespace

MissionProgressOverlay::MissionProgressOverlay(bool bFinal) { build(bFinal, currentSources()); }

MissionProgressOverlay::MissionProgressOverlay(bool bFinal, const Sources& sources) { build(bFinal, sources); }

MissionProgressOverlay::~MissionProgressOverlay() = default;

MissionProgressOverlay::Sources MissionProgressOverlay::currentSources() {
  Sources s;
  // Without a game world the cast gives null: progress, planet and difficulty stay 0, while the
  // profile's part below is still filled in.
  if (auto* world = dynamic_cast<GameWorld*>(GameServices::get().gameScreen())) {
    s.now = world->progress;
    s.before = world->chapterStartProgress;
    s.progress = world->waveProgress;
    s.planet = world->planet;
    s.difficulty = world->difficulty;
  }
  const ProfileData& profile = GameServices::get().currentProfile();
  for (int32_t i = 0; i < UNLOCKABLES; ++i) {
    s.owned[i] = profile.unlockablePurchased[i];
    s.enabled[i] = profile.unlockableEnabled[i];
  }
  s.bTouch = qel && qel->pQelInput && qel->pQelInput->getInputMode() == PROGRESS_TOUCH_MODE;
  return s;
}

uint32_t MissionProgressOverlay::entryColour(int32_t now, int32_t before) {
  // Tested first, so a count that rose from -3 to -1 is still locked. Going from 1 to 3 gives the
  // new colour; 3 after 3, or 2 after 3, gives the owned one.
  if (now <= 0) return COLOUR_LOCKED;
  return now > before ? COLOUR_NEW : COLOUR_OWNED;
}

// Holds in exactly the cases where entryColour() answers COLOUR_NEW; change the two together.
bool MissionProgressOverlay::gained(int32_t now, int32_t before) { return now > 0 && now > before; }

TextLabel* MissionProgressOverlay::addText(V3 p, const UString& text, const char16_t* font, uint32_t colour,
                                           int32_t flags) {
  auto* label = new TextLabel(p, text, GameServices::get().gameFont(font), PROGRESS_WHITE);
  label->color = colour;
  // Replaces the flags the label was constructed with, whereas the title and the prompt add theirs
  // to them.
  label->textFlags = flags;
  label->bShadow = false;
  addChild(label);
  return label;
}

void MissionProgressOverlay::addPanel(V3 centre, float width, float height, const char16_t* captionKey,
                                      float captionX) {
  addChild(new MenuPanel(centre, width, height, false, UString()));
  TextLabel* caption = addText(V3(captionX, centre.y, 0.0f), progressText(captionKey), u"fontSmall", COLOUR_LOCKED, 5);
  // A quarter turn. The transform is worked out again because the rotation changes after the label
  // was placed.
  caption->rotation.z = std::numbers::pi_v<float> / 2.0f;
  caption->updateXform();
}

void MissionProgressOverlay::addCountRow(float baseX, float y, const UString& name, const UString& placeholder,
                                         int32_t now, int32_t before) {
  const uint32_t colour = entryColour(now, before);
  // A count of 1 shows the bare name; 3 adds the sign and the number after it.
  const UString suffix = now > 1 ? formatString(u" \u000c%d", now) : UString();
  addText(V3(baseX + 50.0f, y, 0.0f), now > 0 ? formatString(u"%s%s", name, suffix) : placeholder, u"fontSmall",
          colour, 3);
  // With 3 now and 1 before this writes "+2", 8 units to the left of where the name stands.
  if (gained(now, before))
    addText(V3(baseX + 42.0f, y, 0.0f), formatString(u"+%d", now - before), u"fontSmall", colour, 9);
}

void MissionProgressOverlay::build(bool bFinal, Sources src) {
  // Counted on this screen's own copy: the controller's record stays as the
  // server has it.
  if (src.now.weapons[PROGRESS_ALWAYS_WEAPON] == 0) src.now.weapons[PROGRESS_ALWAYS_WEAPON] = 1;
  const int32_t hw = kLogicalScreenWidth / 2, hh = kLogicalScreenHeight / 2;
  FontQuad* small = GameServices::get().gameFont(u"fontSmall");
  // Without the font the row height is 0, which leaves the panels only their margins and puts the
  // rows on top of each other.
  const int32_t fh = small ? small->fontHeight : 0;
  // Panel heights for 4 and for 13 text rows plus a margin of 24: a font height of 16 gives 88 and
  // 232.
  const int32_t A = 4 * fh + 24, B = 13 * fh + 24;
  const int32_t Wm = 2 * (hw - 10);
  const int32_t s = itemSpacing, H = layoutHalfHeight;
  const float fhF = float(fh);

  // Added first, so that the later children are drawn over it.
  addChild(new StarfieldBackground(false));
  auto* title = new TextLabel(V3(0.0f, float(H), 0.0f), progressText(bFinal ? u"MISSIONCOMPLETE" : u"MISSIONPROGRESS"),
                              GameServices::get().gameFont(u"fontLarge"), PROGRESS_WHITE);
  title->textFlags |= 16;
  addChild(title);
  auto* bar = new ProgressBar(dynamic_cast<Texture*>(qel->pResourceManager->find(true, u"percentageBar")), 0, 1, false);
  bar->setPosition(0.0f, float(H - s), 0.0f);
  bar->setValue(src.progress);
  bar->updateXform();
  addChild(bar);
  // Added after the bar and at its position, so the figure lies over it: a progress of 0.4567
  // reads 45.67%.
  addText(bar->getPosition(), formatString(u"%.2lf%%", double(src.progress) * 100.0), u"fontSmall", PROGRESS_WHITE, 20);

  // Artifacts, over the satellites.
  const int32_t yS = (150 - hh) + A / 2;
  // Both panels are A high, so stacking them this way leaves a gap of s / 2 - 10 between their
  // edges.
  const int32_t yA = yS + A + s / 2 - 10;
  addPanel(V3(0.0f, float(yA), 0.0f), 270.0f, float(A), u"MISSIONPROGRESSARTIFACTS", -127.0f);
  for (int32_t i = 0; i < 4; ++i) {
    // Rows start two row heights above the panel's centre and step down by one, so that four of
    // them are balanced around it.
    const float y = float(yA) + 2.0f * fhF - float(i) * fhF;
    // Artifacts have no stored count and are derived from the planet. On planet 4 the first one
    // (after 3) is obtained, but 3 > 3 fails for the planet before, so it is new; on planet 5 both
    // tests hold and it is merely owned.
    const bool obtained = src.planet > PROGRESS_ARTIFACT_AFTER[i];
    const bool before = src.planet - 1 > PROGRESS_ARTIFACT_AFTER[i];
    const uint32_t colour = !obtained ? COLOUR_LOCKED : before ? COLOUR_OWNED : COLOUR_NEW;
    addText(V3(-73.0f, y, 0.0f), obtained ? progressKey(u"ARTIFACT", i) : progressText(u"MISSIONPROGRESSQUESTIONMARKS"),
            u"fontSmall", colour, 3);
    // A plain mark instead of "+n", since an artifact is either found or not.
    if (obtained && !before) addText(V3(-81.0f, y, 0.0f), UString(u"\u0001"), u"fontSmall", colour, 9);
  }

  addPanel(V3(0.0f, float(yS), 0.0f), 270.0f, float(A), u"MISSIONPROGRESSSATELLITES", -127.0f);
  for (int32_t i = 0; i < MissionProgress::SATELLITES; ++i)
    addCountRow(-123.0f, float(yS) + 2.0f * fhF - float(i) * fhF, progressKey(u"SATELLITENAME", i),
                progressText(u"MISSIONPROGRESSQUESTIONMARKS"), src.now.satellites[i], src.before.satellites[i]);

  // Uses the same lower edge as the satellites panel, 150 above the screen's bottom, so the three
  // columns line up there.
  const int32_t yB = (150 - hh) + B / 2;
  // Panel centre: a margin of 10 from the screen's left edge plus half the panel's width of 244.
  // The bonuses panel mirrors this on the right.
  const int32_t xW = (10 - hw) + 122;
  const float rowsTop = float(yB) + float(B - 24) / 2.0f;
  addPanel(V3(float(xW), float(yB), 0.0f), 244.0f, float(B), u"MISSIONPROGRESSWEAPONS", float(xW - 114));
  for (int32_t i = 0; i < MissionProgress::WEAPONS; ++i)
    addCountRow(float(xW - 110), rowsTop - float(i) * fhF, progressKey(u"WEAPONNAME", i), UString(u"???"),
                src.now.weapons[i], src.before.weapons[i]);

  const int32_t xR = (hw - 10) - 122;
  addPanel(V3(float(xR), float(yB), 0.0f), 244.0f, float(B), u"MISSIONPROGRESSBONUSES", float(xR - 114));
  // Counted apart from the kind, so that a skipped kind leaves no empty line: kind 12 stands on
  // row 11.
  int32_t row = 0;
  for (int32_t i = 0; i < MissionProgress::BONUSES; ++i) {
    if (!progressListsBonus(i)) continue;
    addCountRow(float(xR - 110), rowsTop - float(row++) * fhF, progressKey(u"BONUSNAME", i),
                progressText(u"MISSIONPROGRESSQUESTIONMARKS"), src.now.bonuses[i], src.before.bonuses[i]);
  }

  // The panel is 70 high and so covers 70 to 140 above the screen's bottom, 10 below the columns.
  const int32_t yM = 105 - hh;
  addPanel(V3(0.0f, float(yM), 0.0f), float(Wm), 70.0f, u"MISSIONPROGRESSMEDALS", float(8 - Wm / 2));
  auto* medals = dynamic_cast<Texture*>(qel->pResourceManager->find(true, u"medals"));
  const float medalSpan = float(Wm - 100);
  for (int32_t i = 0; i < MissionProgress::MEDALS; ++i) {
    // The last medal's picture depends on the difficulty: difficulty 2 takes skin 14. The others
    // use their own index.
    const int32_t n = i == MissionProgress::MEDALS - 1 ? 12 + src.difficulty : i;
    auto* medal = new Renderable();
    // An index outside the texture's skins leaves the medal without a picture instead of reading
    // past the list.
    if (medals && n >= 0 && size_t(n) < medals->skins.size()) medal->setSkin(medals->skins[size_t(n)]);
    const float x = -medalSpan / 2.0f + float(i) / float(PROGRESS_MEDAL_STEPS) * medalSpan;
    medal->setPosition(x, float(yM), 0.0f);
    medal->setScale(0.25f, 0.25f, 1.0f);
    const int32_t now = src.now.medals[i], before = src.before.medals[i];
    if (now <= 0) medal->color = PROGRESS_DARK_MEDAL;
    medal->updateXform();
    addChild(medal);
    if (now > 1) {
      // A medal without a skin counts as 0 wide, which puts the count at its centre.
      const float skinWidth = medal->pSkin ? medal->pSkin->width : 0.0f;
      addText(V3(x + medal->scale.x * skinWidth / 2.0f, float(yM), 0.0f), formatString(u"\u000c%d", now), u"fontSmall",
              COLOUR_LOCKED, 18);
    }
    // Independent of the count above: a medal going from 0 to 1 shows "+1" but no total.
    if (gained(now, before))
      addText(V3(x, float(yM) - 25.0f, 0.0f), formatString(u"+%d", now - before), u"fontSmall", COLOUR_NEW, 20);
  }

  const int32_t yU = 35 - hh;
  // Built without addPanel() because this caption stays horizontal.
  addChild(new MenuPanel(V3(0.0f, float(yU), 0.0f), float(Wm), 50.0f, false, UString()));
  addText(V3(float(8 - Wm / 2), float(yU), 0.0f), progressText(u"MISSIONPROGRESSUNLOCKABLES"), u"fontSmall",
          COLOUR_LOCKED, 18);
  // The strip starts 100 inside the panel's left edge to leave room for the caption and ends 24
  // before the right one. A Wm of 780 gives -290 to 366, with index 15 at 38.
  const float stripFrom = float(100 - Wm / 2), stripTo = float((Wm / 2 - 24));
  for (int32_t i = 0; i < UNLOCKABLES; ++i) {
    const float x = stripFrom + float(i) / float(PROGRESS_UNLOCKABLE_STEPS) * (stripTo - stripFrom);
    addText(V3(x, float(yU), 0.0f), UString(src.owned[i] ? u"\u000f" : u"\u000e"), u"fontMedium",
            src.owned[i] ? COLOUR_OWNED : COLOUR_LOCKED, 20);
    // Tested apart from ownership, so the mark below the symbol follows the enabled value alone.
    if (src.enabled[i] != 0) addText(V3(x, float(yU) - 15.0f, 0.0f), UString(u"\u0001"), u"fontSmall", COLOUR_NEW, 20);
  }

  auto* prompt = new TextLabel(V3(0.0f, float(-hh), 0.0f),
                               progressText(src.bTouch ? u"TAPTOCONTINUE" : u"CLICKTOCONTINUE"),
                               GameServices::get().gameFont(u"fontSmall"), PROGRESS_WHITE);
  prompt->textFlags |= 36;
  prompt->delay = 3.0;
  prompt->fadeIn = 1.0;
  addChild(prompt);
}
