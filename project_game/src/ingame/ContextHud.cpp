/*
 * Shows the local player's state over the play field: score, heat, counts, notices, messages and,
 * by game type, a scoreboard. The constructor picks the side of the screen and lays out the fixed
 * parts from it; the tick moves the eased values and notices; rendering reads the results and
 * draws back to front. Both stop early unless the role is a client and a player with the host's
 * UID is in the list. The sign in side mirrors nearly every x position, and one shared sprite,
 * placer, draws the single pictures, so its colour must be put back after use.
 */
#include "ingame/ContextHud.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "base/Format.h"
#include "base/LogicalScreen.h"
#include "base/StringUtils.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fonts/EffectGroup.h"
#include "fonts/FontQuad.h"
#include "fonts/TextLine.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "ingame/HudElement.h"
#include "ingame/ProgressBar.h"
#include "ingame/WarningStrip.h"
#include "input/QelInput.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "object/EngineHooks.h"
#include "pickups/Collectible.h"
#include "world/GameController.h"
#include "world/GameObject.h"
#include "world/GameServices.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"

QEL_REGISTER_CLASS(ContextHud, Context, QEL_FACTORY(ContextHud));

namespace {

constexpr int32_t kHudW = kLogicalScreenWidth;
constexpr int32_t kHudH = kLogicalScreenHeight;

// The message boards of messengers 1, 2, 3 and 9.
struct HudBoardRow {
  const char16_t* font;
  V3 place;
  bool bAnimateLetters;
  uint32_t textFlags;
  float width;
};
// Indexed by message slot. The tips must stay in row 3, because kTipsSlot picks that board for the
// dark plate.
const HudBoardRow kHudBoards[ContextHud::MESSENGER_COUNT] = {
    {u"fontMedium", {0.0f, 105.0f, 0.0f}, true, 0x14, float(kHudW)},
    {u"fontLarge", {0.0f, 50.0f, 0.0f}, true, 0x14, float(kHudW)},
    {u"fontMedium", {0.0f, 10.0f, 0.0f}, true, 0x14, float(kHudW)},
    // The tips, between the bottom panels, in the menu buttons' font.
    {u"fontMedium", {0.0f, float(-(kHudH / 2)), 0.0f}, false, 0x24, float(kHudW - 400)},
};

// The panels' layout in their pictures' pixels: the top panel's from its
// corner at the screen's edge (x inwards, y down), the bottom panel's from its
// top-left corner. The top panel holds the score, right-aligned so that its
// digits stay put as it rolls, over the heat gauge; the bottom panel the four
// counts in two rows of two, each an icon and a number of up to three digits.
constexpr float kTopPanelHeight = 60.0f;
constexpr float kScoreEnd = 204.0f, kScoreMiddle = 21.0f;
constexpr float kHeatLeft = 12.0f, kHeatMiddle = 46.0f;
constexpr float kBottomPanelWidth = 192.0f, kBottomPanelHeight = 72.0f;
// Two slots take 6 + 2 * 92 = 190 of the panel's 192 pixels, and the rows' middles lie at 20 and
// 52 of its 72.
constexpr float kSlotLeft = 6.0f, kSlotWidth = 92.0f, kSlotMiddle = 20.0f, kSlotHeight = 32.0f;
constexpr float kIconMiddle = 14.0f, kCountLeft = 30.0f;
// The bonus notices' plates (28 high, placed by the middle of their edge at
// the screen's side) stack below the top panel, kNoticeStep apart.
constexpr float kNoticeGap = 16.0f, kNoticeHalfHeight = 14.0f, kNoticeStep = 30.0f;
constexpr UColor kReadoutColour = 0xFFFFFFFFu;
// The tips' board, and the black laid behind its text so that the text reads
// at 4.5:1 or better over the brightest play field: at most 35 % of what lies
// beneath shows through. It fades in and out with the text.
constexpr int32_t kTipsSlot = 3;
constexpr float kTipsPlateAlpha = 0.65f, kTipsPlateMargin = 8.0f;
constexpr double kTipsFade = 1.0;
constexpr float kTipsLineSpacing = 1.25f;
// Left- or right-aligned at the middle of the capitals.
constexpr uint32_t kReadoutLeft = 0x42, kReadoutRight = 0x48;

constexpr int32_t kInputModeTouch = 2;
constexpr int kDebugHudLines = 0x100;
constexpr int32_t kUnlockableDestructionMeter = 14;
constexpr UColor kScoreboardValueColour = 0x7F00A8F0u;

// A damage amount of the destruction meter and when it was recorded.
struct HudDamageRecord : QelBase {
  HudDamageRecord(float newAmount, double newTime) : amount(newAmount), time(newTime) {}
  float amount;
  double time;
};

// Gives null for a missing resource or an engine that is not up, so callers test the result and
// leave that part out.
QelBase* hudResource(const char16_t* name) {
  return qel && qel->pResourceManager ? qel->pResourceManager->find(false, name) : nullptr;
}

// No sheet means no bar; each bar is tested for null before it is used.
std::unique_ptr<ProgressBar> hudBar(const char16_t* sheetName, int frameSkin, int fillSkin, bool bVertical) {
  auto* sheet = dynamic_cast<Texture*>(hudResource(sheetName));
  if (!sheet) return nullptr;
  return std::make_unique<ProgressBar>(sheet, frameSkin, fillSkin, bVertical);
}

FontQuad* hudFont(const char16_t* name) { return GameServices::get().gameFont(name); }

UString hudLanguageText(const char16_t* key) {
  return EngineHooks::languageText ? EngineHooks::languageText(UString(key)) : UString();
}

// Without a role this is false, and the display then neither ticks nor draws.
bool hudIsClient() { return THEROLE && THEROLE->isClient(); }
bool hudIsSecondLocalClient() { return THEROLE && THEROLE->bSecondLocalClient; }
int32_t hudGameType() { return THEROLE ? THEROLE->gameType : NetRole::GAME_LOCAL; }
int32_t hudInputMode() { return qel && qel->pQelInput ? qel->pQelInput->getInputMode() : 0; }
float hudReadingSign() { return TextLine::isRightToLeft() ? -1.0f : 1.0f; }

void hudText(FontQuad* font, float x, float y, UColor colour, uint32_t flags, const UString& text) {
  if (font) font->drawTextAt(x, y, 0.0f, colour, flags, text);
}

}  // namespace

ContextHud::ContextHud()
    : destructionLabel(V3(), UString(), hudFont(u"fontSmall"), 0xFFFFFFFFu) {
  for (int32_t slot = 0; slot < MESSENGER_COUNT; ++slot) makeBoard(slot);
  // -1 is the left edge and 1 the right. The second local client gets the opposite side from the
  // first, and a right-to-left language mirrors both.
  side = hudIsSecondLocalClient() ? 1 : -1;
  side *= int32_t(hudReadingSign());
  const int32_t firing = GameServices::get().inputSettings().firingMethod;
  int32_t margin = 30;
  // Game type 1 swaps sides for firing method 2 and the others for method 1. A first client
  // reading left to right with method 1 thus goes from -1 to 1 outside type 1.
  if (hudGameType() == 1) {
    if (firing == 2) side = -side;
    margin = 60;
  } else if (firing == 1) {
    side = -side;
  }
  const float s = float(side);
  // The touch buttons lie across the screen from the panels: with side -1 the pause point is at a
  // quarter of the width right of the middle, the missile and fire points 30 from the right edge,
  // at the top and the bottom.
  touchPointA = V3(-float(kHudW / 4) * s, float(kHudH / 2 - margin), 0.0f);
  touchPointB = V3(float(30 - kHudW / 2) * s, float(kHudH / 2 - margin), 0.0f);
  touchPointC = V3(float(30 - kHudW / 2) * s, float(margin - kHudH / 2), 0.0f);

  for (int32_t k = 0; k < HEAT_BARS; ++k) {
    heatBars[size_t(k)] = hudBar(u"hudHeat", -1, k, false);
    if (!heatBars[size_t(k)]) continue;
    // The layers fill the top panel's trough from its end at the screen's edge.
    const float length = heatBars[size_t(k)]->pSheet->skins[size_t(k)]->width;
    // Placed by the middle: on the left side a layer's near end falls 12 pixels from the screen's
    // edge. The negative x scale mirrors the layer on the right, so it fills from the edge there
    // as well.
    heatBars[size_t(k)]->setPosition(float((kHudW * side) / 2) - s * (kHeatLeft + 0.5f * length),
                                     float(kHudH / 2) - kHeatMiddle, 0.0f);
    heatBars[size_t(k)]->setScale(-s, 1.0f, 1.0f);
  }
  progressBar = hudBar(u"percentageBar", 0, 1, false);
  if (progressBar) progressBar->setPosition(0.0f, float(kHudH / 2 - 15), 0.0f);
  destructionGauge = hudBar(u"hudDestruction", 0, 1, true);
  if (destructionGauge) {
    destructionGauge->setPosition(float((kHudW / 2 - 10) * side), 0.0f, 0.0f);
    destructionGauge->setScale(-s, 1.0f, 1.0f);
  }
  // The alignment bit follows the side as in the readouts: 0x02 on the left, 0x08 on the right.
  destructionLabel.textFlags = side < 0 ? 0x12 : 0x18;
  destructionLabel.bDecoration = true;
  crosshair.setSkin(dynamic_cast<Skin*>(hudResource(u"crosshair:0")));
  crosshair.color = 0x8080FF00u;
  crosshair.bDecoration = true;
  placer.bDecoration = true;
}

ContextHud::~ContextHud() = default;

// Does nothing when the board exists or its font cannot be found. showMessage calls it again, so a
// font that was missing at construction can still give a board later.
void ContextHud::makeBoard(int32_t slot) {
  Messenger& m = messengers[size_t(slot)];
  const HudBoardRow& row = kHudBoards[size_t(slot)];
  FontQuad* font = hudFont(row.font);
  if (m.area || !font) return;
  m.area = new EffectGroup(font, row.place, row.bAnimateLetters, row.textFlags);
  m.area->wrapWidth = row.width;
  // The slot keeps a plain pointer to the board, so the board must outlive its text.
  m.area->bRemoveWhenEmpty = false;
  boards.addChild(m.area);
}

// The notice waits at the end of the queue; tickNotices deletes it after it has had its turn at
// the top.
void ContextHud::addNotice(const UString& title, const UString& subtitle, uint32_t colour) {
  bonusNotices.addChild(new HudElement(colour, side, title, subtitle));
}

V3 ContextHud::getTouchPoint(TouchButton button) const {
  switch (button) {
    case TOUCH_BUTTON_PAUSE: return touchPointA;
    case TOUCH_BUTTON_MISSILE: return touchPointB;
    case TOUCH_BUTTON_FIRE: return touchPointC;
  }
  return V3();
}

Renderable* ContextHud::makeWarningStrip(V3 position, float radius, bool bSafeZone) {
  return bSafeZone ? WarningStrip::makeSafeZone(position, radius) : WarningStrip::makeDangerZone(position, radius);
}

void ContextHud::showMessage(int32_t slot, const UString& text, double duration) {
  if (slot < 0 || slot >= MESSENGER_COUNT) return;
  Messenger& m = messengers[size_t(slot)];
  // The text and its times are kept even when there is no board to draw them, so shownText answers
  // all the same. A new message replaces the slot's old one.
  m.text = text;
  m.duration = duration;
  m.shownAt = localTime;
  makeBoard(slot);
  if (m.area) m.area->showText(text, duration);
}

UString ContextHud::shownText(int32_t slot) const {
  if (slot < 0 || slot >= MESSENGER_COUNT) return UString();
  const Messenger& m = messengers[size_t(slot)];
  // A message of 5 s shown at 12 is gone at exactly 17; one of duration 0 is not reported at all.
  return localTime - m.shownAt < m.duration ? m.text : UString();
}

int32_t ContextHud::shownScore(const PlayerInfo& player) const {
  // Compared before the conversion: near the top of the int range the rolling
  // score's float lies beyond it.
  const double rolled = double(rollingScore.value);
  // With a score of 1000, a rolling value of 998.6 shows 998 and 1001 shows 1000. A score that
  // drops shows at once, as the rolling value is then above it.
  return rolled < double(player.score) ? int32_t(rolled) : player.score;
}

PlayerInfo* ContextHud::localPlayer() {
  if (!hudIsClient()) return nullptr;
  QelBase* list = GameServices::get().playerInfoList();
  if (!list) return nullptr;
  for (ChildIterator it(list); !it.bAtEnd; it.step()) {
    auto* player = dynamic_cast<PlayerInfo*>(it.get<QelBase>());
    if (player && player->hostUID == THEROLE->hostUID) return player;
  }
  return nullptr;
}

UString ContextHud::cutName(FontQuad* font, uint32_t textFlags, const UString& name) {
  if (!font) return name;
  const auto width = [&](size_t n) { return font->measureText(false, nullptr, textFlags, name.substr(0, n)).width; };
  // Measured whole first, so a name that fits, an empty one included, comes back unchanged.
  if (width(name.size()) <= float(NAME_WIDTH)) return name;
  // The longest start that fits: the widths grow with the length.
  size_t low = 0, high = name.size();
  // Keeps a start of length low that fits and one of length high that does not. For ten letters of
  // which six fit, the tries are 5, 7 and 6, and six are kept.
  while (high - low > 1) {
    const size_t mid = low + (high - low) / 2;
    if (width(mid) <= float(NAME_WIDTH)) low = mid;
    else high = mid;
  }
  // The dots are added after the cut and are not counted in NAME_WIDTH.
  return name.substr(0, low) + u"...";
}

void ContextHud::tickContents(double time, double step) {
  if (!hudIsClient()) return;
  Context::tickContents(time, step);
  PlayerInfo* player = localPlayer();
  if (!player) return;
  const GameWorld* gc = currentGameController();

  crosshair.setPosition(player->localPointer.x, player->localPointer.y, player->localPointer.z);
  // The scoreboard's last column changes every 3 s: time 7 gives column 2, time 9 is back at 0.
  column = int32_t(std::fmod(std::floor(time / 3.0), 3.0));
  tickNotices(time, step);

  // The target is one beyond the score, in double so that a score near the
  // top of the int range cannot overflow.
  const float target = float(double(player->score) + 3.0);
  // Given only when the score has changed, so the easing under way is left alone on other ticks.
  if (target != rollingScore.to) rollingScore.setTarget(target, 0.0f);
  rollingScore.tick(time, step);

  const PlayerShip* ship = player->getShip();
  // The reading is 1 when cool and falls as the weapon heats, so without a ship the gauge is
  // empty; h below turns it round.
  const float g = ship ? ship->getHeat() : 1.0f;
  const bool bOverheated = ship && ship->isOverheated();
  const double h = 1.0 - double(g);
  for (int32_t k = 0; k < HEAT_BARS; ++k) {
    ProgressBar* bar = heatBars[size_t(k)].get();
    if (!bar) continue;
    // Layer k starts at h = 0.1k and is full at 0.96 + 0.01k, so the layers grow one behind the
    // other: at h = 0.5 the first stands at 0.52 and the second at 0.46.
    bar->setValue(float((h - 0.1 * k) / (0.96 - 0.09 * k)));
    bar->color = bOverheated ? OVERHEATED_BAR_COLOUR : 0xFFFFFFFFu;
  }

  if (gc && gc->unlockables[kUnlockableDestructionMeter]) tickDestruction(*player, time, step);
  // The test for health spawned also guards the division at the start of a wave.
  if (progressBar && gc && gc->waveStats.enemyHealthSpawned > 0)
    progressBar->setValue(float(gc->waveStats.enemyDamageDealt) / float(gc->waveStats.enemyHealthSpawned));

  // Two thresholds keep the beep from repeating while the heat hovers: it sounds once below 0.15
  // and is armed again only above 0.3.
  if (g > 0.3f) bOverheatBeepArmed = true;
  if (g < 0.15f && bOverheatBeepArmed) {
    if (!hudIsSecondLocalClient())
      if (auto* beep = dynamic_cast<Sound*>(hudResource(u"overheatBeep"))) GameObject::playSound(beep, 1.0f);
    // Disarmed even where the second local client stays silent or the sound is missing.
    bOverheatBeepArmed = false;
  }
  boards.tick(time, step);
}

void ContextHud::tickNotices(double time, double step) {
  int32_t i = 0;
  HudElement* first = nullptr;
  // Only the first SHOWN_NOTICES are placed and ticked. The rest wait, and renderContents leaves
  // out those whose timeInState is still 0.
  for (ChildIterator it(&bonusNotices); !it.bAtEnd && i < SHOWN_NOTICES; it.step(), ++i) {
    auto* notice = it.get<HudElement>();
    if (i == 0) first = notice;
    // The first notice rests 60 + 16 + 14 = 90 below the top edge and each next one 30 lower. The
    // scroll is cut to whole pixels.
    const float y =
        float(kHudH / 2 + int32_t(noticeScroll)) - kTopPanelHeight - kNoticeGap - kNoticeHalfHeight - kNoticeStep * float(i);
    notice->base = V3(float((kHudW * side) / 2), y, 0.0f);
    notice->tick(time, step);
  }
  // The stack starts to scroll once the first notice's timeInState has passed 1.
  if (!first || !(first->timeInState > 1.0)) return;
  noticeScroll += float(step * 30.0);
  // This must match kNoticeStep: after 30 pixels each notice stands where the one before it stood,
  // so dropping the first and resetting the scroll causes no jump.
  if (noticeScroll > 30.0f) {
    noticeScroll = 0.0f;
    // Taken out of the list before it is deleted, so the list holds no dangling child.
    bonusNotices.removeChild(first);
    delete first;
  }
}

void ContextHud::tickDestruction(PlayerInfo& player, double time, double step) {
  if (player.damageDealt > 0) {
    destructionRecords.addChild(new HudDamageRecord(float(player.damageDealt), time));
    // The count is consumed here: each amount goes into one record, and the next tick sees only
    // new damage.
    player.damageDealt = 0;
  }
  float sum = 0.0f;
  for (ChildIterator it(&destructionRecords); !it.bAtEnd; it.step()) {
    auto* record = it.get<HudDamageRecord>();
    // Only marked here, so that the list does not change while it is being walked.
    if (time - 0.25 > record->time) record->bDead = true;
    else sum += record->amount;
  }
  destructionRecords.tick(time, step);
  // The records span a quarter of a second, hence the factor 4: 500 damage in that window is 2000
  // a second.
  const float rate = 4.0f * sum;
  destructionLevel.tick(time, step);
  // 2000 a second gives 0.25 + 0.025 = 0.275, and from about 7800 the gauge is full. The 0.025
  // keeps a sliver visible at rest.
  const float level = std::min(rate / 8000.0f + 0.025f, 1.0f);
  // Rises are taken at once and falls are eased, so a short burst stays readable.
  if (level > destructionLevel.value) {
    destructionLevel.set(level);
    destructionLevel.setTarget(0.0f, 0.0f);
  }
  if (!destructionGauge) return;
  destructionGauge->setValue(destructionLevel.value);
  destructionLabel.text.clear();
  if (rate > 0.0f) {
    const UString number = formatString(u"%d", int32_t(rate));
    // The extra character goes on the gauge's side of the number: first on the left, last on the
    // right.
    destructionLabel.text = side < 0 ? UString(1, u'\x04') + number : number + UString(1, u'\x03');
  }
  destructionLabel.color = lerpColour(0xFF004080u, 0xFF00FFFFu, destructionLevel.value);
  const V3 at = destructionGauge->position;
  const float skinHeight = destructionGauge->pSkin ? destructionGauge->pSkin->height : 0.0f;
  // The label rides at the level's height, measured from the gauge's middle: 0.275 puts it 0.225
  // of the height below. The upper limit of 0.45 stops it short of the end.
  destructionLabel.setPosition(at.x - float(side), at.y + skinHeight * std::clamp(destructionLevel.value - 0.5f, -0.5f, 0.45f),
                               at.z);
}

// Sets the place and scale but not the colour, so placer must be left white by other code that
// uses it. A missing skin draws nothing.
void ContextHud::drawSkin(const char16_t* name, V3 at, float scaleX) {
  auto* skin = dynamic_cast<Skin*>(hudResource(name));
  if (!skin) return;
  placer.set(skin, &at, nullptr, nullptr, nullptr, nullptr);
  placer.setScale(scaleX, 1.0f, 1.0f);
  placer.render();
}

void ContextHud::renderContents() {
  if (!hudIsClient()) return;
  Context::renderContents();
  PlayerInfo* player = localPlayer();
  if (!player) return;
  const GameWorld* gc = currentGameController();
  const auto* controller = dynamic_cast<const GameController*>(gc);
  const bool bSecond = hudIsSecondLocalClient();
  const float s = float(side);

  for (ChildIterator it(&bonusNotices); !it.bAtEnd; it.step()) {
    auto* notice = it.get<HudElement>();
    if (notice->timeInState != 0.0) notice->render();
  }

  // One picture serves both sides by mirroring, while the bottom panel has a picture for each side
  // and is drawn unmirrored.
  drawSkin(u"hud:0", topPanelAt(), -s);
  drawSkin(bottomPanelName(), bottomPanelAt(), 1.0f);
  // The icons are skins 4 and up of the sheet, in the order of the counts in readouts.
  for (int32_t i = 0; i < COUNTS; ++i) drawSkin(formatString(u"hud:%d", 4 + i).c_str(), iconAt(i), 1.0f);
  for (const Readout& r : readouts(*player)) hudText(r.font, r.at.x, r.at.y, r.colour, r.flags, r.text);
  for (const auto& bar : heatBars)
    if (bar) bar->render();

  if (gc && gc->unlockables[kUnlockableDestructionMeter] && destructionGauge) {
    destructionGauge->render();
    if (destructionLabel.font) destructionLabel.render();
  }

  // The second local client leaves out the wave's progress, as it does the boards and tips further
  // down.
  if (!bSecond && controller && controller->isProgressIndicatorShown() && progressBar) {
    progressBar->render();
    if (progressBar->value > 0.0f)
      hudText(hudFont(u"fontSmall"), progressBar->position.x, progressBar->position.y, 0xFFFFFFFFu, 0x14,
              formatString(u"%.2lf%%", double(progressBar->value) * 100.0));
  }

  const int32_t type = hudGameType();
  if (type >= 2 && type <= 4) renderScoreboard();

  const GameServices::InputSettings settings = GameServices::get().inputSettings();
  const bool bTouch = hudInputMode() == kInputModeTouch;
  if (bTouch) {
    drawSkin(u"hud-touchscreen:1", touchPointA, 1.0f);
    // Shown only while there is a missile to fire; the touch point itself stays the same.
    if (player->missiles > 0) drawSkin(u"hud-touchscreen:3", touchPointB, 1.0f);
    if (settings.firingMethod == 1 || settings.firingMethod == 2) drawSkin(u"hud-touchscreen:4", touchPointC, 1.0f);
  }
  if (player->bPointerSteering && settings.controlMethod == 0 && bTouch) crosshair.render();

  if (gc && qelCore && (qelCore->debugLevel & kDebugHudLines)) renderDebugLines(*gc);
  if (bSecond) return;
  // Drawn before the boards, so that the plate lies under the text.
  renderTipsPlate();
  boards.render();
}

V3 ContextHud::topPanelAt() const { return V3(float((kHudW * side) / 2), float(kHudH / 2), 0.0f); }

V3 ContextHud::bottomPanelAt() const { return V3(float((kHudW * side) / 2), float(-(kHudH / 2)), 0.0f); }

const char16_t* ContextHud::bottomPanelName() const { return side == -1 ? u"hud:1" : u"hud:2"; }

namespace {

// The top-left corner of the bottom panel on the side.
V3 hudBottomPanelCorner(int32_t side) {
  // Placed by its left edge on both sides, so on the right the panel's width is taken off.
  const float left = side == -1 ? -float(kHudW / 2) : float(kHudW / 2) - kBottomPanelWidth;
  return V3(left, kBottomPanelHeight - float(kHudH / 2), 0.0f);
}

// The middle of the left edge of count i's slot.
V3 hudSlot(int32_t side, int32_t i) {
  const V3 corner = hudBottomPanelCorner(side);
  // Even counts are in the left column and the second pair in the lower row: count 3 lies 6 + 92 =
  // 98 right of the corner and 20 + 32 = 52 below it.
  return V3(corner.x + kSlotLeft + kSlotWidth * float(i % 2), corner.y - kSlotMiddle - kSlotHeight * float(i / 2), 0.0f);
}

}  // namespace

V3 ContextHud::iconAt(int32_t i) const { return hudSlot(side, i) + V3(kIconMiddle, 0.0f, 0.0f); }

std::array<ContextHud::Readout, 1 + ContextHud::COUNTS> ContextHud::readouts(const PlayerInfo& player) const {
  std::array<Readout, 1 + COUNTS> out;
  const V3 top = topPanelAt();
  FontQuad* font = hudFont(u"fontMedium");
  // Anchored at the panel's inner end, 204 from the screen's edge; the alignment flips with the
  // side so that the digits run back over the panel.
  out[0] = {font, V3(top.x - kScoreEnd * float(side), top.y - kScoreMiddle, 0.0f), side == -1 ? kReadoutRight : kReadoutLeft,
            kReadoutColour, GameServices::get().formatPoints(shownScore(player))};
  const PlayerShip* ship = player.getShip();
  // The order must match the icons that renderContents draws. Without a ship the power level reads
  // 0.
  const int32_t counts[COUNTS] = {player.lives, player.missiles, ship ? ship->getWeaponPowerLevel() : 0, player.food};
  for (int32_t i = 0; i < COUNTS; ++i)
    out[size_t(1 + i)] = {font, hudSlot(side, i) + V3(kCountLeft, 0.0f, 0.0f), kReadoutLeft, kReadoutColour,
                          formatString(u"%d", counts[i])};
  return out;
}

void ContextHud::renderTipsPlate() {
  const Messenger& m = messengers[size_t(kTipsSlot)];
  auto* skin = dynamic_cast<Skin*>(hudResource(u"hud:8"));
  const UString text = shownText(kTipsSlot);
  // The skin's sizes are divided by below, so an empty one is refused here together with a missing
  // board or an expired text.
  if (!skin || !m.area || !m.area->pFont || text.empty() || !(skin->width > 0.0f) || !(skin->height > 0.0f)) return;
  const double age = localTime - m.shownAt;
  // Rises over the first second and falls over the last: in a 6 s message it is 0.5 at age 0.5 and
  // 0.25 at 5.75. A message under 2 s does not reach full strength.
  const double fade = std::clamp(std::min(age, m.duration - age) / kTipsFade, 0.0, 1.0);
  // Lays the text out again with the board's font and wrap width, to learn the size the plate has
  // to cover.
  const TextLine block(m.area->pFont, text, m.area->wrapWidth, kTipsLineSpacing * float(m.area->pFont->fontHeight));
  // The text stands on its position, so half the block's height up is the plate's middle.
  const V3 at(m.area->textPosition.x, m.area->textPosition.y + 0.5f * block.height, 0.0f);
  placer.set(skin, &at, nullptr, nullptr, nullptr, nullptr);
  placer.setScale((block.width + 2.0f * kTipsPlateMargin) / skin->width, (block.height + kTipsPlateMargin) / skin->height,
                  1.0f);
  // Only the alpha byte is set, which leaves black: 255 * 0.65 rounds to 166 at full fade.
  placer.color = uint32_t(std::lround(255.0 * double(kTipsPlateAlpha) * fade)) << 24;
  placer.render();
  // drawSkin does not set the colour, so later pictures would otherwise keep this dark tint.
  placer.color = 0xFFFFFFFFu;
}

void ContextHud::renderScoreboard() {
  QelBase* list = GameServices::get().playerInfoList();
  if (!list) return;
  const float s = hudReadingSign();
  const int32_t n = list->getChildCount();
  placer.set(dynamic_cast<Skin*>(hudResource(u"gui-game-scoreboard:0")), nullptr, nullptr, nullptr, nullptr, nullptr);
  if (placer.pSkin) {
    // Leaves room for a title row and one row for each child of the list: three players put it 96
    // below the top edge.
    const V3 at(float(kHudW / 2 - 210) * s, float(kHudH / 2 - 24 * (n + 1)), 0.0f);
    placer.set(nullptr, &at, nullptr, nullptr, nullptr, nullptr);
    placer.setScale(s, 1.0f, 1.0f);
    placer.render();
  }
  FontQuad* font = hudFont(u"fontSmall");
  if (!font) return;
  const V3 p(float(kHudW / 2 - 1) * s, float(kHudH / 2 - 2), 0.0f);
  // The start and end of a line swap their alignment bits in a right-to-left language, as the x
  // offsets swap their sign.
  const uint32_t readingStart = (s > 0.0f ? 0x02u : 0x08u) | 0x01u;
  const uint32_t readingEnd = (s > 0.0f ? 0x08u : 0x02u) | 0x01u;
  static const char16_t* const kColumnTitles[3] = {u"SCORE", u"LIVES", u"PING"};
  hudText(font, p.x - 200.0f * s, p.y, kScoreboardValueColour, readingStart, hudLanguageText(kColumnTitles[column]));
  float y = p.y - 24.0f;
  const uint32_t nameFlags = readingStart | 0x201u;
  // The row step is in the loop header, so a child that is no player still takes up the row
  // counted for it above.
  for (ChildIterator it(list); !it.bAtEnd; it.step(), y -= 24.0f) {
    auto* player = dynamic_cast<PlayerInfo*>(it.get<QelBase>());
    if (!player) continue;
    // Halves the paint's alpha, 0xFF becoming 0x7F, the same as the values' colour.
    const UColor nameColour = (player->shipPaintColour & 0x00FFFFFFu) | ((player->shipPaintColour >> 25) << 24);
    hudText(font, p.x - 200.0f * s, y, nameColour, nameFlags, cutName(font, nameFlags, player->name));
    UString value;
    if (column == 0) value = GameServices::get().formatPoints(player->score);
    else if (column == 1) value = formatString(u"%d", player->lives);
    else value = formatString(u"%dms", int32_t(player->latency * 1000.0f));
    hudText(font, p.x, y, kScoreboardValueColour, readingEnd, value);
  }
}

void ContextHud::renderDebugLines(const GameWorld& gc) {
  FontQuad* font = hudFont(u"fontSmall");
  if (!font) return;
  int32_t collectibles = 0;
  // The layer may hold other objects, so each child is tested by its type instead of taking the
  // child count.
  if (gc.dropLayer)
    for (ChildIterator it(gc.dropLayer); !it.bAtEnd; it.step())
      if (dynamic_cast<Collectible*>(it.get<QelBase>())) ++collectibles;
  const float top = float(kHudH / 2);
  const struct {
    UString text;
    UColor colour;
  } lines[] = {
      {formatString(u"planet %d (%.2lf%%)", gc.planet, double(gc.planetProgress) * 100.0), 0xFFFFFFFFu},
      {formatString(u"wave %d (%.2lf%%)", gc.wave, double(gc.waveProgress) * 100.0), 0xFFFFFFFFu},
      {formatString(u"waveInPlanet %d-%d", gc.planet, gc.waveInPlanet), 0xFFFFFFFFu},
      {formatString(u"primaryEnemies %d", gc.requiredEnemyCount), 0x80FFFFFFu},
      {formatString(u"secondaryEnemies %d", gc.optionalEnemyCount), 0x80FFFFFFu},
      {formatString(u"enemyTargetAreas %d", gc.enemyHitSphereList.getChildCount()), 0x80FFFFFFu},
      {formatString(u"collectibles %d", collectibles), 0x80FFFFFFu},
  };
  float y = top - 10.0f;
  // The lines start 10 below the top edge, 20 apart; a new entry in the array needs no other
  // change.
  for (const auto& line : lines) {
    hudText(font, 0.0f, y, line.colour, 0x04, line.text);
    y -= 20.0f;
  }
}
