/*
 * Keeps the look and motion of the backdrop behind the play field. The public setters only send
 * calls; the local_ methods that carry them out store the values and hand new targets to the
 * starfields and the fade. Each tick then advances the layers of the current scenery style, and
 * rendering picks its layers by the same style, so a new style needs a case in both switches.
 * Camera height drives the underwater tint and the earth's scroll, and nothing past the children
 * is animated on the server.
 */
#include "ingame/ContextBackground.h"

#include <algorithm>

#include "audio/Sound.h"
#include "base/ErrorManager.h"
#include "base/Format.h"
#include "base/GameRandom.h"
#include "base/Logger.h"
#include "base/LogicalScreen.h"
#include "base/StringUtils.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fx/DriftingSprite.h"
#include "fx/EffectHooks.h"
#include "gfx/Camera.h"
#include "gfx/QelGraphics.h"
#include "gfx/Renderable.h"
#include "gfx/Skin.h"
#include "gfx/VertexBuffer.h"
#include "ingame/StarfieldBackground.h"
#include "ingame/StormForeground.h"
#include "ingame/WaterCaustics.h"
#include "input/QelInput.h"
#include "object/Packet.h"
#include "object/ServerScope.h"
#include "plat/KeyCodes.h"
#include "rpc/ContextBackgroundRPCTable.h"
#include "world/GameObject.h"
#include "world/GameWorld.h"
#include "world/SceneryLevel.h"

QEL_REGISTER_CLASS(ContextBackground, ContextBlender, QEL_FACTORY(ContextBackground));

namespace {

constexpr int32_t kLinearEasing = 1;
constexpr UColor kDebugViewColour = 0x800000FF;
constexpr UColor kSparkTop = 0x800000FF;
constexpr UColor kSparkLow = 0x80A1CDFF;
// The cave wall behind the cave's play field: its texture darkened to a
// dusky rock, at twice its size.
constexpr UColor kCaveWallColour = 0xFF403A33;
constexpr float kCaveWallScale = 2.0f;

// A skin of the resource manager; a missing one is its fatal error.
Skin* backgroundSkin(const char16_t* name) { return static_cast<Skin*>(qel->pResourceManager->find(true, name)); }

// A backdrop of the skin, its transform up to date.
std::unique_ptr<Renderable> makeBackdrop(const char16_t* skinName) {
  auto backdrop = std::make_unique<Renderable>();
  Skin* skin = backgroundSkin(skinName);
  if (backdrop->pSkin != skin) backdrop->setSkin(skin);
  backdrop->updateXform();
  return backdrop;
}

// Replaces the top byte and keeps the colour. The value is masked to 8 bits, so callers must stay
// within 0 to 255: 256 would wrap to fully transparent.
void setAlpha(Renderable& r, int alpha) { r.color = (r.color & 0x00FFFFFFu) | UColor(alpha & 0xFF) << 24; }

bool isBackgroundDebugView() {
  return qel && !qel->bDebugLocked && qel->pQelInput && qel->pQelInput->isKeyDown(plat::KEY_F3);
}

} // namespace

// On false, y is left as the caller had it.
bool ContextBackground::levelCameraY(float& y) {
  const GameWorld* gc = currentGameController();
  if (!gc || !gc->level) return false;
  y = gc->level->getCameraPosition().y;
  return true;
}

ContextBackground::ContextBackground()
    : hyperspaceFade(0.25f, kLinearEasing), lightningFlash(1.0f, 2) {
  starfield = std::make_unique<StarfieldBackground>(false);
  underwaterBackdrop = makeBackdrop(u"underwaterBG:0");
  underwaterBackdrop->setScale(4.0f, 4.0f, underwaterBackdrop->scale.z);
  stormBackdrop = makeBackdrop(u"storm1:0");
  lightningBackdrop = makeBackdrop(u"storm2:0");
  earthBackdrop = makeBackdrop(u"earthBG:0");
  caveBackdrop = std::make_unique<StarfieldBackground>(false);
  caveBackdrop->setSkin(backgroundSkin(u"caveWallLower:0"));
  caveBackdrop->setScale(kCaveWallScale, kCaveWallScale, caveBackdrop->scale.z);
  caveBackdrop->color = kCaveWallColour;
  ServerScope scope;
  // Otherwise the pointer stays null, which is why each use of the hyperspace starfield tests it
  // first.
  if (!scope.bActive && EffectHooks::detail() >= 1) {
    hyperspaceStarfield = std::make_unique<StarfieldBackground>(true);
    setAlpha(*hyperspaceStarfield, 0);
  }
}

ContextBackground::~ContextBackground() = default;

// The order of the two floats is the wire format, so both ends must change together. The scenery
// style is not part of it.
void ContextBackground::netSerializeState(Packet& packet) {
  QelBase::netSerializeState(packet);
  packet.doFloat16(&speed);
  packet.doFloat16(&direction);
}

void ContextBackground::netPostReplicate() {
  BackgroundScreen::netPostReplicate();
  // By now speed and direction hold the replicated values; the starfield has to be told, as it
  // keeps targets of its own.
  starfield->scrollSpeed.setTarget(speed, 0.0f);
  starfield->scrollAngle.setTarget(direction, 0.0f);
}

// Fills in the reason only when it refuses. Refusing a style here keeps a peer's call from
// reaching the assertion in local_setStarfieldStyle. Scenery styles 0 to 5 pass and 6, the count
// itself, does not; other calls are left to the base class.
bool ContextBackground::acceptsCall(const RPC& call, UString& why) const {
  if (const auto* set = dynamic_cast<const RPC_ContextBackground_setStarfieldStyle*>(&call)) {
    const int32_t style = std::get<0>(set->args);
    if (style != STARFIELD_DEFAULT) {
      why = formatString(u"starfield style %d", style);
      return false;
    }
  } else if (const auto* scenery = dynamic_cast<const RPC_ContextBackground_setSceneryStyle*>(&call)) {
    const int32_t style = std::get<0>(scenery->args);
    if (style < 0 || style >= SCENERY_STYLE_COUNT) {
      why = formatString(u"scenery style %d", style);
      return false;
    }
  }
  return BackgroundScreen::acceptsCall(call, why);
}

void ContextBackground::local_setSceneryStyle(int32_t style) {
  if (style == sceneryStyle) return;
  // Stored before the foreground is looked up, so the backdrop changes even when there is no
  // effects screen to fill.
  sceneryStyle = style;
  GameWorld* gc = currentGameController();
  Context* effects = gc ? gc->contextForeground : nullptr;
  if (!effects) return;
  effects->releaseChildren();
  ServerScope scope;
  if (scope.bActive || EffectHooks::detail() <= 0) return;
  if (style == SCENERY_UNDERWATER) effects->addChild(new WaterCaustics());
  else if (style == SCENERY_STORM) effects->addChild(new StormForeground());
}

void ContextBackground::local_setStarfieldStyle(int32_t _style) {
  QEL_ASSERT(_style==STARFIELD_DEFAULT);
  const GameWorld* gc = currentGameController();
  // The first switch that is on wins, and look 4 stands for none of them or no game: with switches
  // 1 and 3 on, the look is 1.
  int look = 4;
  for (int i = 0; i < 4; ++i)
    if (gc && gc->unlockables[i]) {
      look = i;
      break;
    }
  starfield->setStyle(look);
}

void ContextBackground::local_setStarfieldSpeed(float newSpeed, bool bHyperspace) {
  // Kept besides the targets because this field is what gets replicated.
  speed = newSpeed;
  starfield->scrollSpeed.setTarget(newSpeed, 0.0f);
  caveBackdrop->scrollSpeed.setTarget(newSpeed, 0.0f);
  if (hyperspaceStarfield) hyperspaceStarfield->scrollSpeed.setTarget(newSpeed, 0.0f);
  hyperspaceFade.setTarget(bHyperspace ? 1.0f : 0.0f, 0.0f);
}

void ContextBackground::local_setStarfieldDirection(float angle) {
  direction = angle;
  starfield->scrollAngle.setTarget(angle, 0.0f);
  caveBackdrop->scrollAngle.setTarget(angle, 0.0f);
  if (hyperspaceStarfield) hyperspaceStarfield->scrollAngle.setTarget(angle, 0.0f);
}

// These senders change no field themselves; the work is in the local_ methods.
void ContextBackground::setStarfieldStyle(int32_t style) { RPC_ContextBackground_setStarfieldStyle::call(this, style); }
void ContextBackground::setSceneryStyle(int32_t style) { RPC_ContextBackground_setSceneryStyle::call(this, style); }
void ContextBackground::setStarfieldDirection(float angle) {
  RPC_ContextBackground_setStarfieldDirection::call(this, angle);
}
void ContextBackground::setStarfieldSpeed(float newSpeed, bool bHyperspace) {
  RPC_ContextBackground_setStarfieldSpeed::call(this, newSpeed, bHyperspace);
}

void ContextBackground::tickContents(double time, double dt) {
  BackgroundScreen::tickContents(time, dt);
  ServerScope scope;
  if (scope.bActive) return;
  // Runs in every style, so a fade started elsewhere is already under way when the space layers
  // are shown.
  hyperspaceFade.tick(time, dt);
  float y = 0.0f;
  switch (sceneryStyle) {
    case SCENERY_SPACE:
      starfield->tick(time, dt);
      if (hyperspaceStarfield) {
        hyperspaceStarfield->tick(time, dt);
        setAlpha(*hyperspaceStarfield, int(hyperspaceFade.value * 255.0f));
      }
      break;
    case SCENERY_BLACK:
      caveBackdrop->tick(time, dt);
      break;
    case SCENERY_UNDERWATER:
      if (levelCameraY(y)) {
        // White at height 240 and above, darkest at -1200 and below. At -480, f is 0.5 and the
        // grey is 255 - 63.5, cut to 191. Without a level the last tint stays.
        const float f = std::clamp((y - 240.0f) / -1440.0f, 0.0f, 1.0f);
        const auto grey = UColor(int(255.0f - 127.0f * f));
        underwaterBackdrop->color = 0xFF000000u | grey << 16 | grey << 8 | grey;
      }
      break;
    case SCENERY_STORM:
      tickStorm(dt);
      break;
    case SCENERY_EARTH:
      // Without a level camera the sparks stand still too, since tickEarth also ticks their layer.
      if (levelCameraY(y)) tickEarth(time, dt, y);
      break;
    default:
      break;
  }
}

void ContextBackground::tickStorm(double dt) {
  // Counts only while the storm is the style, so nextThunder is compared with storm time and not
  // with the game's clock.
  stormClock += dt;
  if (stormClock > nextThunder) {
    const float r1 = gameRandomFloat();
    lightningFlash.set(1.0f);
    lightningFlash.setTarget(0.0f, 0.5f + 0.5f * r1);
    const float r2 = gameRandomFloat();
    // The next strike comes 5 to 30 s of storm time later; the first one waits for the initial 10
    // s.
    nextThunder = stormClock + 5.0 + 25.0 * double(r2);
    if (auto* thunder = dynamic_cast<Sound*>(qel->pResourceManager->find(false, u"thunder1")))
      GameObject::playSound(thunder, 1.0f);
  }
  lightningFlash.tick(0.0, dt);
  // The clamp keeps the alpha within the byte that setAlpha masks to.
  setAlpha(*lightningBackdrop, int(255.0f * std::clamp(lightningFlash.value, 0.0f, 1.0f)));
}

void ContextBackground::tickEarth(double time, double dt, float cameraY) {
  // Unclamped for the spark test below, clamped in f for the scroll: height 720 gives 0, 0 gives
  // 0.5 and -720 gives 1.
  const float d = (cameraY - 720.0f) / -1440.0f;
  const float f = std::clamp(d, 0.0f, 1.0f);
  const float halfH = float(kLogicalScreenHeight / 2), halfW = float(kLogicalScreenWidth / 2);
  const float h = earthBackdrop->pSkin ? earthBackdrop->pSkin->height : 0.0f;
  // At f = 0 the picture's top edge meets the top of the screen, at f = 1 its bottom edge meets
  // the bottom; in between it slides by the height that does not fit.
  earthBackdrop->setPosition(0.0f, (halfH - h / 2) + f * (h - 2.0f * halfH), 0.0f);
  // Sparks come only while the camera is above -432, where d reaches 0.8. At most one is added a
  // tick, however long the step was.
  if (EffectHooks::detail() >= 1 && time > nextSpark && d < 0.8f) {
    const float y = -halfH + gameRandomFloat() * 2.0f * halfH;
    const float x = -halfW + gameRandomFloat() * 2.0f * halfW;
    const float sparkSpeed = 100.0f + 700.0f * gameRandomFloat();
    // The colour has fully changed to the low one at d = 0.5, which is height 0.
    const UColor colour = lerpColour(kSparkTop, kSparkLow, std::clamp(d / 0.5f, 0.0f, 1.0f));
    sparkLayer.addChild(
        new DriftingSprite(backgroundSkin(u"spark:0"), V3(x, y, 0.0f), InterpolatedValue::HALF_PI, colour, 4.0, sparkSpeed));
    nextSpark = time + 0.05 + 0.15 * double(gameRandomFloat());
  }
  // Outside the test, so that sparks already flying go on when no new ones may start.
  sparkLayer.tick(time, dt);
}

void ContextBackground::renderContents() {
  ServerScope scope;
  if (!scope.bActive && isBackgroundDebugView() && camera) {
    // The eye sits at negative z and half the view's width equals its distance: with z -640 and an
    // aspect of 0.5625 the half sizes are 640 and 360.
    const float halfW = -camera->eye.z, halfH = halfW * camera->aspect;
    const V3& c = camera->target;
    drawFilledRect(c.x - halfW, c.y + halfH, c.x + halfW, c.y - halfH, kDebugViewColour);
    return;
  }
  BackgroundScreen::renderContents();
  switch (sceneryStyle) {
    case SCENERY_SPACE:
      starfield->render();
      if (hyperspaceStarfield) hyperspaceStarfield->render();
      break;
    case SCENERY_UNDERWATER:
      underwaterBackdrop->render();
      break;
    case SCENERY_BLACK:
      // Clears whatever the children have just drawn, then lays the wall over plain black.
      qel->pQelGraphics->clear(0xFF000000u);
      caveBackdrop->render();
      break;
    case SCENERY_STORM:
      stormBackdrop->render();
      // At alpha 0 the lightning picture would add nothing, so its draw is skipped between
      // strikes.
      if (EffectHooks::detail() >= 1 && (lightningBackdrop->color >> 24) != 0) lightningBackdrop->render();
      break;
    case SCENERY_EARTH:
      earthBackdrop->render();
      sparkLayer.render();
      break;
    default:
      break;
  }
}
