/*
 * Keeps one player's record and moves its input and counters between machines. The owning client's
 * tick gathers keys, mouse and touches into local fields and sends them on net ticks; the server
 * clamps them and derives button edges that last a frame. The plain mutators only start remote
 * calls, whose local_ bodies change the fields. The counters feed each other: food turns into
 * missiles, bonuses add points, and points crossing a threshold give lives and a further bonus.
 * The client also keeps the positions it sent, from which it works out a delayed display position.
 */
#include "world/GameObject.h"
#include "world/GameWorld.h"
#include "world/WorldCalls.h"
#include "world/PlayerInfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "audio/Sound.h"
#include "base/Easing.h"
#include "base/GameRandom.h"
#include "base/ErrorManager.h"
#include "base/LogicalScreen.h"
#include "base/Logger.h"
#include "engine/Console.h"
#include "engine/Qel.h"
#include "engine/TimeKeeper.h"
#include "input/QelInput.h"
#include "input/Touch.h"
#include "gfx/Camera.h"
#include "language/Language.h"
#include "net/NetRole.h"
#include "net/Node.h"
#include "net/PointerPacket.h"
#include "object/ChildIterator.h"
#include "object/EngineHooks.h"
#include "object/QelCore.h"
#include "object/Packet.h"
#include "engine/ContextBlender.h"
#include "world/ColourSet.h"
#include "world/CreateByClass.h"
#include "world/CurrentProfile.h"
#include "world/FloatingTextLabel.h"
#include "world/HudScreen.h"
#include "world/InputSample.h"
#include "world/PlayerShip.h"
#include "world/ShipDockRecord.h"
#include "world/ShipWeapon.h"
#include "world/ProfileData.h"
#include "world/GameServices.h"

QEL_REGISTER_CLASS(PlayerInfo, QelBase, QEL_FACTORY(PlayerInfo));


namespace {

// The mission handicaps, as switches of the game controller.
constexpr int kOneLife = 19;
constexpr int kNoExtraLives = 20;
constexpr int kHalvedMissiles = 21;
constexpr int kNoPowerUps = 22;
// The switch that shows the points of each award over the ship.
constexpr int kPointsIndicator = 12;

constexpr int32_t kFirstWeaponType = 10;
// Language keys of the first bonus title, weapon name and satellite name.
constexpr int64_t kBonusNameKey = 1119;
constexpr int64_t kWeaponNameKey = 1102;
constexpr int64_t kSatelliteNameKey = 1115;
// A text that the game font draws as its medal glyph.
constexpr char16_t kMedalGlyph = u'\u000C';

// Sums and products of the score rules are taken in 64 bits and brought back
// into the counters' range.
int32_t toInt32(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Without a network role the process counts as the server. A false result therefore also proves
// that THEROLE is set, which local_giveBonus relies on.
bool isServerSide() { return !THEROLE || THEROLE->isServer(); }

// The text of a language key, empty outside the table.
UString languageTextById(int64_t key) {
  // Callers add a received value to a base key, so the key comes in 64 bits and is checked before
  // it is narrowed.
  if (!qelCore || !qelCore->pLanguage || key < 0 || key > std::numeric_limits<int32_t>::max()) return UString();
  return qelCore->pLanguage->getTextById(int32_t(key));
}

double engineTime() { return qel && qel->pTimeKeeper ? qel->pTimeKeeper->getTime() : 0.0; }

int32_t engineFrame() { return qelCore ? qelCore->frameNumber : 0; }

// The logical screen every peer shares, screen units from the centre.
constexpr float kScreenHalfWidth = 0.5f * float(kLogicalScreenWidth);
constexpr float kScreenHalfHeight = 0.5f * float(kLogicalScreenHeight);

// World units per screen unit of the play field.
float playfieldScale(const GameWorld* gc) {
  // The camera's eye.z is taken as negative, so the negation gives a positive scale: an eye at
  // minus twice the half width gives 2. Without a play field camera cameraDistance stands in, and
  // without a world the scale is 1.
  if (!gc) return 1.0f;
  if (gc->contextPlayfield && gc->contextPlayfield->camera)
    return -gc->contextPlayfield->camera->eye.z / kScreenHalfWidth;
  return gc->cameraDistance;
}
// Touch roles, kept in the touch's usage.
enum TouchRole : int32_t { TOUCH_FREE, TOUCH_PAUSE, TOUCH_MISSILE, TOUCH_STEER, TOUCH_FIRE };
constexpr float kTouchButtonRadius = 55.0f;
// Touch steering moves the target at most this fast, screen units per second.
constexpr float kTouchSteeringSpeed = 1024.0f;
// Indexed by the drag sensitivity clamped to 0 to 4: 0 moves the ship three quarters of the
// finger's way, 4 moves it four times as far.
constexpr float kDragFactor[5] = {0.75f, 1.0f, 2.0f, 3.0f, 4.0f};
constexpr int32_t kKeyEscape = 1;

// The controller's ship area; before the controller has placed it, the
// area it has at the play field's scale.
GameWorld::Rect shipAreaOf(const GameWorld& gc) {
  if (gc.shipArea.right > gc.shipArea.left && gc.shipArea.top > gc.shipArea.bottom) return gc.shipArea;
  const float s = playfieldScale(&gc);
  // The order is left, top, right, bottom with y up. At a scale of 2 the area spans -760 to 760 in
  // x and -380 to 420 in y.
  return {-380.0f * s, 210.0f * s, 380.0f * s, -190.0f * s};
}

// A point of the input service's logical screen as the HUD's camera shows
// it: screen units from the centre, y up.
V3 hudPointOf(const GameWorld* gc, const V3& logical) {
  const HudScreen* hud = gc ? gc->contextHud : nullptr;
  if (!hud || !hud->camera) return V3(logical.x - kScreenHalfWidth, logical.y - kScreenHalfHeight, 0.0f);
  // The camera's mapping is p = k c + offset; worldToCursor is its inverse.
  const V3 origin = hud->worldToCursor(V3());
  // Mapping the points 0 and 1 gives the offset and the scale of the camera. If they land at x 400
  // and 402, the scale is 2 and a logical x of 500 becomes 50. The x scale serves y as well.
  const V3 unit = hud->worldToCursor(V3(1.0f, 0.0f, 0.0f));
  const float perUnit = unit.x - origin.x;
  // A scale of 0 has no inverse, so the point is only centred, as it is without a HUD camera.
  if (!(perUnit != 0.0f)) return V3(logical.x - kScreenHalfWidth, logical.y - kScreenHalfHeight, 0.0f);
  return V3((logical.x - origin.x) / perUnit, (logical.y - origin.y) / perUnit, 0.0f);
}

bool nearButton(const V3& p, const V3& button) {
  return lengthSquared(V3(p.x - button.x, p.y - button.y, 0.0f)) < kTouchButtonRadius * kTouchButtonRadius;
}

void playerConsoleLine(const UString& text) {
  if (qel && qel->pConsole) qel->pConsole->printLine(text);
  else QEL_LOG(u"%s", text);
}

// A call that a client sent and the server runs goes on to every client, so
// that the other machines get the sender's paint too (the sender runs it
// again, to the same effect).
template <class Call, class... A>
void forwardToClients(PlayerInfo* target, const A&... args) {
  NetRole* role = THEROLE;
  // Only a call that reached the server from a sender is passed on; one that the server started
  // itself ends here.
  if (!role || !role->isServer() || !role->getCallSender()) return;
  Call call;
  call.target = target;
  call.args = typename Call::Arguments(args...);
  role->sendRPC(call);
}

// One row of the bonus table: the points for the value, the colour, the sound.
struct BonusRow {
  // Worked out in 64 bits, since value can be any 32-bit number; local_giveBonus brings the result
  // back into range.
  int64_t (*points)(int64_t value, const GameWorld* gc);
  uint32_t colour;
  const char16_t* sound;
};

int64_t noPoints(int64_t, const GameWorld*) { return 0; }
template <int64_t Factor, int64_t Offset>
int64_t pointsOfValue(int64_t value, const GameWorld*) {
  // The offset is added before the factor applies: with factor 1000 and offset 1, a value of 2
  // gives 3000 points.
  return (value + Offset) * Factor;
}
template <int64_t Points>
int64_t fixedPoints(int64_t, const GameWorld*) {
  return Points;
}
// Planet 0 gives 1000 points and planet 11 gives 12000; without a world it counts as planet 0.
int64_t earlyBirdPoints(int64_t, const GameWorld* gc) { return (int64_t(gc ? gc->planet : 0) + 1) * 1000; }

// Indexed by bonus kind, so the rows must keep the order of the BONUS_ constants. A row without
// points still brings its notice and sound.
constexpr BonusRow kBonusRows[PlayerInfo::BONUS_COUNT] = {
    {pointsOfValue<500, 0>, 0x800080FFu, u"bonusBeep"},   {fixedPoints<50000>, 0x80FF0000u, u"extraLife"},
    {noPoints, 0x80FF0000u, u"extraMissile"},             {fixedPoints<100000>, 0x80FFFFFFu, u"bonusBeep"},
    {pointsOfValue<1000, 1>, 0x80FF8000u, u"bonusBeep"},  {pointsOfValue<100, 10>, 0x80FF8000u, u"bonusBeep"},
    {pointsOfValue<100, 0>, 0x80FF00FFu, u"bonusBeep"},   {noPoints, 0x80808080u, u"bonusBeep"},
    {noPoints, 0x80FFFF00u, u"bonusBeep"},                {pointsOfValue<150, 0>, 0x8000FF00u, u"bonusBeep"},
    {earlyBirdPoints, 0x8000FFFFu, u"bonusBeep"},         {noPoints, 0xCC0000FFu, u"bonusBeep"},
    {noPoints, 0xFFFFD000u, u"bonusBeep"},                {noPoints, 0xCCFF8000u, u"bonusBeep"},
};

} // namespace

PlayerInfo::PlayerInfo() : ship(this) {
  // The second local player steers with its keys only.
  if (THEROLE && THEROLE->bSecondLocalClient) bPointerSteering = false;
}

// Frees the input samples, then the ship. The link is cleared before the release, so the record no
// longer refers to the ship while that goes away.
PlayerInfo::~PlayerInfo() {
  inputHistory.releaseChildren();
  if (QelBase* s = ship.get()) {
    ship.set(nullptr);
    s->release();
  }
}

// Null when there is no ship, so callers test the result before they use it.
PlayerShip* PlayerInfo::getShip() const { return dynamic_cast<PlayerShip*>(ship.get()); }

// Collects the players that have a ship and picks one by remainder: with 3 of them, a random 7
// takes index 1. The test for an empty list keeps the remainder from dividing by 0, and then no
// random number is drawn.
PlayerInfo* PlayerInfo::randomWithShip() {
  QelBase* list = GameServices::get().playerInfoList();
  if (!list) return nullptr;
  std::vector<PlayerInfo*> players;
  for (ChildIterator it(list); !it.bAtEnd; it.step())
    if (auto* player = dynamic_cast<PlayerInfo*>(it.get<QelBase>()); player && player->getShip())
      players.push_back(player);
  if (players.empty()) return nullptr;
  return players[gameRandomNext() % uint32_t(players.size())];
}

// The same calls write and read, so their order is the wire format and both ends must agree on it.
// A linked object of another class fails the read and is never stored as the ship.
void PlayerInfo::netSerializeState(Packet& packet) {
  QelBase::netSerializeState(packet);
  packet.doU32(&hostUID);
  QelBase* shipObject = ship.get();
  packet.doPointer2(&shipObject);
  if (!packet.isWriting() && !packet.hasError()) {
    if (shipObject && !dynamic_cast<PlayerShip*>(shipObject)) packet.failRead(u"a ship that is no player's ship");
    else ship.set(shipObject);
  }
  Wire::ioMember<Wire::Text<MAX_NAME_LENGTH>>(packet, name);
  packet.doVarInt(&playerID);
  packet.doU32(&shipPaintColour);
  packet.doBoolean(&bOutOfLives);
  for (int32_t* counter : {&score, &lives, &food, &missiles, &nextExtraLifeScore, &extraLifeStep})
    packet.doVarInt(counter);
}

// The server closes kill streaks, ends button edges, sends the pointer and latency at intervals
// and returns. A client goes on only for a record of its own host. Without a role just the base
// tick runs.
void PlayerInfo::tick(double time, double delta) {
  QelBase::tick(time, delta);
  NetRole* role = THEROLE;
  if (!role) return;
  GameWorld* gc = currentGameController();

  if (role->isServer()) {
    // Each kill moves lastKillTime on, so a streak ends after more than a second without one. It
    // counts only while the wave's missile tally is 0: then 4 kills bring the bonus and 3 do not,
    // though both can raise the largest multikill. The count starts again from 0 either way.
    if (gc && engineTime() > lastKillTime + 1.0) {
      if (gc->waveStats.missilesUsed == 0) {
        if (killCount > 3) giveBonus(BONUS_MULTI_KILL, killCount);
        gc->waveStats.largestMultikill = std::max(gc->waveStats.largestMultikill, killCount);
      }
      killCount = 0;
    }
    // An edge lives only through the frame in which its input arrived.
    if (bClearInput || engineFrame() > lastInputFrame) {
      bFirePressed = bFireReleased = false;
      bSatelliteFirePressed = bSatelliteFireReleased = false;
      bMissilePressed = bMissileReleased = false;
      lastKey = 0;
      lastChar = 0;
      bClearInput = false;
    }
    if (role->bNetTick && role->netTickCount % 10 == 0) RPC_PlayerInfo_syncPosition::call(this, pointer);
    if (role->bNetTick && role->netTickCount % 20 == 0 && hostUID != PLACEHOLDER_HOST_UID) {
      // A record without a connection (the server's own players have their
      // emulated one) keeps the latency it had.
      if (const Node* node = role->findNode(hostUID))
        RPC_PlayerInfo_setLatency::call(this, float(node->ping));
    }
    return;
  }

  // Only the machine that owns this record gathers input for it; the other clients' copies change
  // through calls alone.
  if (role->hostUID != hostUID) return;
  // 0 means that no paint has arrived yet. The call below stores its eighth colour, here word 8 of
  // the set, in shipPaintColour, so once that is not 0 this step is over. The paint jobs, words 2,
  // 4 and 6, go in a call of their own.
  if (shipPaintColour == 0) {
    ColourSet set;
    set.fromProfile(CurrentProfile::get());
    const uint32_t* w = set.words;
    RPC_PlayerInfo_setSpaceshipCustomization::call(this, w[0], w[1], w[3], w[5], w[7], w[10], w[11], w[8], w[9]);
    RPC_PlayerInfo_setPaintJobs::call(this, int32_t(w[2]), int32_t(w[4]), int32_t(w[6]));
  }
  gatherInput(delta);
}

V3 PlayerInfo::getPointerTarget(const V3& screenPoint) const {
  const float s = playfieldScale(currentGameController());
  // The offset is added in screen units, before the scale: a y of 100 with an offset of 50 at a
  // scale of 2 gives 300. Touch steering uses it to hold the ship above the finger.
  return V3(screenPoint.x, screenPoint.y + float(pointerOffset), screenPoint.z) * s;
}

// Runs on each tick of the owning client but sends only on net ticks. Until then buttons are
// gathered with |= and the first key and character are held, so a short press between two sends is
// not lost. Steering comes first, then the clamp to the ship area, the display position and the
// send.
void PlayerInfo::gatherInput(double delta) {
  NetRole* role = THEROLE;
  GameWorld* gc = currentGameController();
  QelInput* input = qelCore ? qelCore->pQelInput.get() : nullptr;
  const InputSettings settings = GameServices::get().inputSettings();
  const bool bMuted = role && role->bSecondLocalClient;
  const int keySet = bMuted ? 1 : 0;
  const float s = playfieldScale(gc);
  const float dt = float(delta);
  const int mode = input ? input->getInputMode() : 0;

  // The pointer follows the mouse even while input is blocked; the steering and the buttons below
  // do not.
  if (input && mode == QelInput::INPUT_MOUSE) {
    localPointer = hudPointOf(gc, input->getCursor());
  }

  if (input && !GameServices::get().isInputBlocked()) {
    auto held = [&](int action) { return input->isKeyDown(settings.keys[action][keySet]); };
    // Keyboard steering: acceleration against half as much friction, capped.
    const float a = 2048.0f + 8192.0f * float(std::clamp(settings.keyboardSensitivity, 0, 4)) / 4.0f;
    // Sensitivity 0 gives an acceleration of 2048 and 4 gives 10240 screen units per second
    // squared. Opposite keys held together cancel out, which leaves only the friction.
    if (held(InputSettings::LEFT)) localVelocity.x -= a * dt;
    if (held(InputSettings::RIGHT)) localVelocity.x += a * dt;
    if (held(InputSettings::UP)) localVelocity.y += a * dt;
    if (held(InputSettings::DOWN)) localVelocity.y -= a * dt;
    for (float* v : {&localVelocity.x, &localVelocity.y}) {
      // Friction stops at 0, so it can't push the ship backwards. At an acceleration of 2048 and a
      // step of 0.01 s, a held key adds 20.48 and friction takes 10.24 of it.
      if (*v > 0.0f) *v = std::min(std::max(*v - 0.5f * a * dt, 0.0f), maxSpeed);
      else if (*v < 0.0f) *v = std::max(std::min(*v + 0.5f * a * dt, 0.0f), -maxSpeed);
    }
    // The velocity is in screen units, so the scale turns the step into world units.
    localPosition += localVelocity * (s * dt);
    bLocalFire |= held(InputSettings::FIRE);
    bLocalSatelliteFire |= held(InputSettings::SATELLITE_FIRE);
    bLocalMissile |= held(InputSettings::MISSILE);

    if (!bMuted) {
      // Steering with the keys switches the pointer off; otherwise the ship would be pulled back
      // to the pointer in the same tick. A new touch or mouse click switches it on again.
      if (bPointerSteering && localVelocity.length() > 1.0f) bPointerSteering = false;
      else if (!bPointerSteering && (input->anyTouchWentDown() || input->mouseButtonWentDown(0) ||
                                     input->mouseButtonWentDown(1) || input->mouseButtonWentDown(2) ||
                                     input->mouseButtonWentDown(3)))
        bPointerSteering = true;
      if (mode == QelInput::INPUT_TOUCH) gatherTouches(*input, settings, gc, s);
      // With touch, only control method 0 follows the finger here; method 1 has already moved the
      // ship by the finger's drag in gatherTouches.
      if (bPointerSteering && (mode == QelInput::INPUT_MOUSE || settings.controlMethod == 0)) {
        pointerOffset = mode == QelInput::INPUT_MOUSE ? 0 : 50;
        const V3 target = getPointerTarget(localPointer);
        const float step = kTouchSteeringSpeed * s * dt;
        const V3 d = target - localPosition;
        // A touch target farther off than one step is approached at the speed limit, 10.24 screen
        // units in 0.01 s. A nearer one, and the mouse's, is reached at once.
        if (mode == QelInput::INPUT_TOUCH && lengthSquared(d) > step * step) {
          const float angle = std::atan2(d.y, d.x);
          localPosition += V3(std::cos(angle), std::sin(angle), 0.0f) * step;
        } else {
          localPosition = target;
        }
      }
      if (mode == QelInput::INPUT_TOUCH) {
        // No touch role stands for satellite fire, so the satellites fire along with the ship.
        bLocalSatelliteFire |= bLocalFire;
      } else if (mode == QelInput::INPUT_MOUSE) {
        auto button = [&](int control) {
          const int b = settings.mouseButtons[control];
          // A setting outside the range of buttons counts as not bound.
          return b >= 0 && b < QelInput::MOUSE_BUTTONS && input->isMouseButtonDown(b);
        };
        bLocalFire |= button(0);
        bLocalSatelliteFire |= button(1);
        bLocalMissile |= button(2);
      }
      if (localKey == 0) localKey = input->getPressedKey();
      if (localChar == 0) localChar = input->typedChar;
    }
  }

  // Comes after keys, touches and mouse, so that auto fire follows whichever of them set the fire
  // flag.
  if (settings.bSatelliteAutoFire) bLocalSatelliteFire |= bLocalFire;
  // The server clamps to the ship area too, so a position clamped here should pass there unchanged
  // and the two sides agree.
  if (gc) localPosition = shipAreaOf(*gc).clamp(localPosition);
  updateDisplayPosition(delta);

  if (role && role->bNetTick) {
    // The sample holds the same position as the call below, so the display can later be worked out
    // from what the server was told.
    inputHistory.addChild(new InputSample(engineTime(), localPosition));
    RPC_PlayerInfo_setInput::call(this, localPointer, localPosition, bLocalFire, bLocalSatelliteFire, bLocalMissile,
                                  localKey, localChar);
    // Cleared only once sent; clearing on every tick would drop presses made between net ticks.
    bLocalFire = bLocalSatelliteFire = bLocalMissile = false;
    localKey = 0;
    localChar = 0;
  }
}

// Works in two passes: the first gives each free touch a role, the second acts on the roles. A
// touch with a role is not sorted again, so a finger that slides off a button keeps its meaning.
// Buttons are tried before steering, and a second finger away from them fires only with firing
// method 3.
void PlayerInfo::gatherTouches(QelInput& input, const InputSettings& settings, const GameWorld* gc, float s) {
  const HudScreen* hud = gc ? gc->contextHud : nullptr;
  for (int i = 0; Touch* touch = input.getTouch(i); ++i) {
    if (touch->getUsage() != TOUCH_FREE) continue;
    const V3 p = hudPointOf(gc, touch->getPos());
    if (hud && nearButton(p, hud->getTouchPoint(HudScreen::TOUCH_BUTTON_MISSILE))) touch->setUsage(TOUCH_MISSILE);
    else if (hud && nearButton(p, hud->getTouchPoint(HudScreen::TOUCH_BUTTON_PAUSE))) touch->setUsage(TOUCH_PAUSE);
    else if (hud && (settings.firingMethod == 1 || settings.firingMethod == 2) &&
             nearButton(p, hud->getTouchPoint(HudScreen::TOUCH_BUTTON_FIRE)))
      touch->setUsage(TOUCH_FIRE);
    else if (input.countTouchesWithUsage(TOUCH_STEER) == 0) touch->setUsage(TOUCH_STEER);
    else if (input.countTouchesWithUsage(TOUCH_STEER) == 1 && settings.firingMethod == 3) touch->setUsage(TOUCH_FIRE);
  }
  for (int i = 0; Touch* touch = input.getTouch(i); ++i) {
    switch (touch->getUsage()) {
      case TOUCH_PAUSE:
        // Pause travels as an Escape key press and replaces a key still waiting to be sent. Like
        // the missile, it acts only when the finger goes down, while fire and steering last as
        // long as the touch.
        if (touch->wentDown()) localKey = kKeyEscape;
        break;
      case TOUCH_MISSILE:
        if (touch->wentDown()) bLocalMissile = true;
        break;
      case TOUCH_FIRE: bLocalFire = true; break;
      case TOUCH_STEER:
        localPointer = hudPointOf(gc, touch->getPos());
        if (settings.controlMethod == 1)
          localPosition += touch->getDelta() * (kDragFactor[std::clamp(settings.dragSensitivity, 0, 4)] * s);
        // With firing method 0 the steering finger fires as well.
        if (settings.firingMethod == 0) bLocalFire = true;
        break;
      default: break;
    }
  }
}

// Finds where the ship was one ping ago. With samples at 10.0 and 10.1 s, a clock at 10.2 and a
// ping of 0.125, t is 10.075 and the fraction between the two is 0.75. Without a role or a peer
// the display stays as it was.
void PlayerInfo::updateDisplayPosition(double delta) {
  NetRole* role = THEROLE;
  if (!role) return;
  const std::vector<Node*> peers = role->getNodes();
  if (peers.empty()) return;
  const double now = engineTime();
  const double t = now - peers.front()->ping;
  const V3 oldDisplay = displayPosition;
  displayVelocity = V3();

  while (auto* oldest = static_cast<InputSample*>(inputHistory.pFirstChild)) {
    // The history runs from oldest to newest, so the first sample young enough ends the clean-up.
    // What lies more than a second before t goes, taken out of the list before its release.
    if (!(oldest->time < t - 1.0)) break;
    inputHistory.removeChild(oldest);
    oldest->release();
  }
  if (!inputHistory.pFirstChild) return;

  InputSample* e = nullptr;
  // Searches back from the newest sample for the last one before t, which starts the span to
  // interpolate.
  for (auto* it = static_cast<InputSample*>(inputHistory.pLastChild); it; it = static_cast<InputSample*>(it->pPrev))
    if (it->time < t) {
      e = it;
      break;
    }
  if (e) {
    const auto* n = static_cast<InputSample*>(e->pNext);
    // When no later sample exists, the span ends at the present time and the current local
    // position.
    const double nTime = n ? n->time : now;
    const V3 nPosition = n ? n->position : localPosition;
    const double span = nTime - e->time;
    // Two samples with the same time would divide by 0, so the later position is taken.
    const double f = span > 0.0 ? std::clamp((t - e->time) / span, 0.0, 1.0) : 1.0;
    displayPosition = ease(e->position, nPosition, 1, float(f));
  } else {
    // All samples are at or after t, so the oldest is the nearest there is.
    displayPosition = static_cast<InputSample*>(inputHistory.pFirstChild)->position;
  }
  // This is the way moved since the last call, not a speed; the bank below divides it by delta.
  displayVelocity = displayPosition - oldDisplay;
  // Without time passing there is no speed to bank by: the banks stay.
  if (delta > 0.0 && maxSpeed > 0.0f) {
    auto bank = [&](float v) {
      // Maps speeds from -maxSpeed to maxSpeed onto -1 to 1 and holds faster ones at the ends:
      // with a maxSpeed of 1000, a speed of 500 gives 0.5.
      return 2.0f * std::clamp((v / float(delta) + maxSpeed) / (2.0f * maxSpeed), 0.0f, 1.0f) - 1.0f;
    };
    bankX = bank(displayVelocity.x);
    bankY = bank(displayVelocity.y);
  }
}

// Writes and reads through the same calls, so their order is the save format. Kind 0 carries the
// other counters too; any other kind has only the missiles and the weapon state.
void PlayerInfo::serializeSavegame(int32_t kind, PointerPacket& packet) {
  packet.doKnownObject(this);
  ProfileData& profile = CurrentProfile::get();
  if (kind == 0) {
    for (int32_t* counter : {&score, &lives, &food, &nextExtraLifeScore, &extraLifeStep}) packet.doVarInt(counter);
    // local_setLives keeps this value up to date in a local game. A save made with 3 lives, loaded
    // after one was lost, therefore gives back 2.
    if (packet.isWriting()) profile.livesAtSave = lives;
  }
  packet.doVarInt(&missiles);
  if (!packet.isWriting() && !packet.hasError() &&
      (score < 0 || lives < 0 || food < 0 || missiles < 0 || nextExtraLifeScore < 0 || extraLifeStep < 0))
    packet.failRead(u"a player's counter below 0");
  // Lives lost after the save are not given back.
  if (kind == 0 && !packet.isWriting() && !packet.hasError())
    lives = std::max(0, std::min(lives, profile.livesAtSave));
  if (PlayerShip* s = getShip()) {
    s->serializeWeaponState(kind, packet);
  } else {
    // Without a ship no weapon is written and the weapon type and level are
    // checked when read; then the records of as many docks as a ship has, through
    // docks of its own that go again afterwards (with a satellite read).
    packet.doKnownObject(nullptr);
    int32_t type = ShipWeapon::kTypes, level = -1;
    packet.doVarInt(&type);
    packet.doVarInt(&level);
    if (const char16_t* fault = packet.hasError() ? nullptr : ShipWeapon::savedWeaponFault(type, level))
      packet.failRead(fault);
    for (int32_t i = 0; i < PlayerShip::kDocks && !packet.hasError(); ++i) {
      std::unique_ptr<QelBase> dock(createObjectOfClass(GameClass::Dock));
      if (auto* record = dynamic_cast<ShipDockRecord*>(dock.get())) record->netSerializeExtra(false, packet);
    }
  }
}

// Sets up the counters and the identity first and then builds the ship. If none can be created,
// the record remains without one, a state that the users of getShip allow for.
void PlayerInfo::local_construct(uint32_t newHostUID, int32_t newPlayerID, const UString& newName) {
  GameWorld* GC = currentGameController();
  if (!GC) {
    if (THEROLE) THEROLE->rejectCall(u"a player record outside a game");
    return;
  }
  QEL_ASSERT(GC->difficulty<=2);
  static constexpr int32_t kExtraLifeStep[] = {1000 * 1000, 3000 * 1000, 10000 * 1000};
  // Difficulty 0, 1 or 2 puts the first extra life at 1, 3 or 10 million points, and a negative
  // one counts as 0. The step is the same amount, so later lives come at its multiples.
  nextExtraLifeScore = kExtraLifeStep[std::max(GC->difficulty, 0)];
  extraLifeStep = nextExtraLifeScore;
  if (GC->missionUnlockables[kOneLife]) setLives(1);
  local_setIdentity(newHostUID, newName);
  playerID = newPlayerID;

  // The ship, built above the records, goes by its class.
  PlayerShip* newShip = createByClass<PlayerShip>(GameClass::PlayerObject);
  if (!newShip) return;
  if (THEROLE) THEROLE->registerObject(newShip);
  newShip->createAttachments(this);
  newShip->sendNetPostReplicate();
  newShip->sendNetPostReplicateLate();
  if (GC->shipLayer) GC->shipLayer->sendAddChild(newShip);
  ship.set(newShip);
  newShip->setWeapon(kFirstWeaponType, 0);
}

void PlayerInfo::local_setIdentity(uint32_t newHostUID, const UString& newName) {
  hostUID = newHostUID;
  // The name is cut to the length that netSerializeState gives its text field.
  name = newName.substr(0, size_t(MAX_NAME_LENGTH));
}

// Keeps each connection to its own player: the server logs and drops a call from one that may not
// act for this record's host. Clients, and a process without a role, accept everything here.
bool PlayerInfo::acceptsClientCall(const char16_t* what) const {
  const NetRole* role = THEROLE;
  if (!role || !role->isServer() || role->isCallAllowedFor(hostUID)) return true;
  QEL_LOG(u"Dropped %s for player '%s' from another player's connection.", UString(what), name);
  return false;
}

void PlayerInfo::local_setInput(V3 newPointer, V3 newPosition, bool bFire, bool bSatelliteFire, bool bMissile,
                                int32_t key, int32_t character) {
  if (!acceptsClientCall(u"an input")) return;
  // What a client sends is held to what its own machine could send: a
  // position inside the ship area, a pointer on the screen, a key code and a
  // character of their ranges.
  if (const GameWorld* gc = currentGameController()) newPosition = shipAreaOf(*gc).clamp(newPosition);
  newPointer.x = std::clamp(newPointer.x, -kScreenHalfWidth, kScreenHalfWidth);
  newPointer.y = std::clamp(newPointer.y, -kScreenHalfHeight, kScreenHalfHeight);
  if (key < 0 || key >= QelInput::KEY_CODES) key = 0;
  if (character < 0 || character > 0xFFFF) character = 0;

  const int32_t frame = engineFrame();
  // Taken before lastInputFrame is updated. The first input of a frame saves the buttons as the
  // last frame left them, and later ones compare against that same state.
  const bool bFirstOfFrame = frame > lastInputFrame;
  if (bFirstOfFrame) {
    previousButtons[0] = bFireDown;
    previousButtons[1] = bSatelliteFireDown;
    previousButtons[2] = bMissileDown;
    lastKey = key;
    lastChar = character;
  } else if (lastKey == 0) {
    // A later input of the same frame brings its key only if none has been noted yet, so the first
    // key press wins.
    lastKey = key;
    lastChar = character;
  }
  pointer = newPointer;
  const V3 oldPosition = position;
  position = newPosition;
  // Counts as still when the ship moved less than one unit since the previous input.
  bStationary = lengthSquared(position - oldPosition) < 1.0f;
  bFireDown = bFire;
  bSatelliteFireDown = bSatelliteFire;
  bMissileDown = bMissile;
  // Edges are against the previous frame; a further input of the same frame
  // adds its edges, so that a press and release within one frame is seen.
  auto edge = [bFirstOfFrame](bool& flag, bool value) { flag = value || (!bFirstOfFrame && flag); };
  // If the button was up and one frame brings a down and then an up, the first input sets
  // bFirePressed and the second leaves it set, although bFireDown ends false.
  edge(bFirePressed, bFireDown && !previousButtons[0]);
  edge(bFireReleased, previousButtons[0] && !bFireDown);
  edge(bSatelliteFirePressed, bSatelliteFireDown && !previousButtons[1]);
  edge(bSatelliteFireReleased, previousButtons[1] && !bSatelliteFireDown);
  edge(bMissilePressed, bMissileDown && !previousButtons[2]);
  edge(bMissileReleased, previousButtons[2] && !bMissileDown);
  // The server's tick compares this with the current frame and drops the edges as soon as a later
  // frame has begun.
  lastInputFrame = frame;
}

void PlayerInfo::local_sendChatMessage(const UString& text) {
  if (!acceptsClientCall(u"a chat message")) return;
  // Cut before its first use, so the console, the system message and the ship's speech all show
  // the same text.
  const UString line = text.substr(0, size_t(MAX_CHAT_LENGTH));
  playerConsoleLine(formatString(u"Chat message: %s", line));
  GameServices::get().systemMessage(true, formatString(u"%s: %s", name, line));
  if (PlayerShip* s = getShip()) s->say(0, line, 3.0);
}

void PlayerInfo::local_setSpaceshipCustomization(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                                                 uint32_t c5, uint32_t c6, uint32_t c7, uint32_t c8) {
  if (!acceptsClientCall(u"a ship's paint")) return;
  // Passed on only after the check above, so a dropped paint does not reach the other clients.
  forwardToClients<RPC_PlayerInfo_setSpaceshipCustomization>(this, c0, c1, c2, c3, c4, c5, c6, c7, c8);
  // Kept in the record as well, so that it travels with netSerializeState and tells tick that the
  // paint has been sent.
  shipPaintColour = c7;
  if (PlayerShip* s = getShip()) s->setPaintColours({c0, c1, c2, c3, c4, c5, c6, c7, c8});
}

void PlayerInfo::local_setPaintJobs(int32_t fuselage, int32_t pods, int32_t wing) {
  if (!acceptsClientCall(u"a ship's paint jobs")) return;
  forwardToClients<RPC_PlayerInfo_setPaintJobs>(this, fuselage, pods, wing);
  if (PlayerShip* s = getShip()) s->applyPaintJobs(fuselage, pods, wing);
}

// The clients' copies keep it as their received pointer too: what the other
// machines show of this player's pointer.
void PlayerInfo::local_syncPosition(V3 newPointer) {
  syncedPointer = newPointer;
  pointer = newPointer;
}

void PlayerInfo::local_setLatency(float newLatency) { latency = newLatency; }

void PlayerInfo::local_setLives(int32_t newLives) {
  // Running out of lives is final for these calls: later lives and points are ignored, so an extra
  // life that arrives late does not bring the player back.
  if (bOutOfLives) return;
  lives = newLives;
  // Keeps the limit that serializeSavegame applies on loading in step with the lives of a local
  // game.
  if (THEROLE && THEROLE->isServer() && THEROLE->gameType == NetRole::GAME_LOCAL)
    CurrentProfile::get().livesAtSave = newLives;
  if (lives <= 0) bOutOfLives = true;
}

void PlayerInfo::local_setExtraLifeScore(int32_t next, int32_t last) {
  nextExtraLifeScore = next;
  lastExtraLifeScore = last;
}

void PlayerInfo::local_addPoints(int32_t points) {
  if (bOutOfLives) return;
  GameWorld* gc = currentGameController();
  const bool* handicaps = gc ? gc->missionUnlockables : nullptr;
  int64_t percentage = 100;
  // Each handicap raises the award: one life and no power-ups together make 130 percent, so 1000
  // points count as 1300. All four make 150 percent.
  if (handicaps) {
    for (int i : {kOneLife, kNoExtraLives, kHalvedMissiles})
      if (handicaps[i]) percentage += 10;
    if (handicaps[kNoPowerUps]) percentage += 20;
  }
  // The division drops fractions: 5 points at 110 percent stay 5.
  const int32_t awarded = toInt32(int64_t(points) * percentage / 100);
  score = toInt32(int64_t(score) + awarded);
  if (gc) gc->waveStats.score = toInt32(int64_t(gc->waveStats.score) + awarded);

  // The bonus points of an extra life come back here; the loop that gave it
  // goes on with them, so that a huge award does not nest a loop per life.
  if (!(handicaps && handicaps[kNoExtraLives]) && !bGivingExtraLives) {
    bGivingExtraLives = true;
    // Each round moves the threshold up, so the loop ends even where the
    // threshold can go no higher.
    while (score >= nextExtraLifeScore && extraLifeStep > 0) {
      const int32_t next = toInt32(int64_t(nextExtraLifeScore) + extraLifeStep);
      if (next <= nextExtraLifeScore) break;
      // The threshold moves before the bonus is given, so the bonus points are measured against
      // the new one. From a threshold and step of 1 million, an award that brings the score to 2.5
      // million gives two lives and leaves the threshold at 3 million.
      RPC_PlayerInfo_setExtraLifeScore::call(this, next, toInt32(int64_t(lastExtraLifeScore) + extraLifeStep));
      giveBonus(BONUS_EXTRA_LIFE, 0);
      setLives(toInt32(int64_t(lives) + 1));
    }
    bGivingExtraLives = false;
  }

  // The rest only draws the label, which is for clients that have the indicator switched on.
  if (isServerSide() || !gc || !gc->unlockables[kPointsIndicator] || awarded <= 0) return;
  PlayerShip* s = getShip();
  if (!s || !gc->effectLayer) return;
  // Size and movement both take the play field's scale, so the label looks the same on screen at
  // any camera distance.
  const float scale = playfieldScale(gc);
  auto* label = new FloatingTextLabel(GameServices::get().gameFont(u"fontSmall"), s->position, formatString(u"+%d", awarded),
                                      0xFF00FF00u, V3{0.0f, 64.0f * scale, 0.0f}, 0.75);
  label->setScale(scale, scale, scale);
  gc->effectLayer->addChild(label);
}

void PlayerInfo::local_giveBonus(int32_t kind, int32_t value) {
  // The kind indexes both the bonus table and the mission's tallies, so it is checked before
  // anything else.
  if (kind < 0 || kind >= BONUS_COUNT) {
    QEL_LOG(u"WARNING: an unknown bonus %d for player '%s' dropped.", kind, name);
    return;
  }
  GameWorld* gc = currentGameController();
  const BonusRow& row = kBonusRows[kind];
  const UString title = languageTextById(kBonusNameKey + kind);
  UString subtitle;
  switch (kind) {
    // The value counts from the first name's key: 2 asks for key 1104.
    case BONUS_WEAPON_SWITCH: subtitle = languageTextById(kWeaponNameKey + value); break;
    case BONUS_SATELLITE: subtitle = languageTextById(kSatelliteNameKey + value); break;
    case BONUS_MEDALS:
    case BONUS_KEY: subtitle = formatString(u"(%s%d)", UString(1, kMedalGlyph), value); break;
    default: break;
  }
  const int32_t points = toInt32(row.points(value, gc));
  if (points > 0) {
    addPoints(points);
    // Shows the points from the table, before local_addPoints raises them for handicaps.
    if (subtitle.empty()) subtitle = GameServices::get().formatPoints(points);
  }

  if (gc && THEROLE && THEROLE->isServer() && THEROLE->gameType == NetRole::GAME_LOCAL) {
    MissionProgress::countOne(gc->progress.bonuses[kind]);
  }

  // Notice and sound are only for the player's own machine; points and tally are done by now on
  // every side that runs the call.
  if (isServerSide() || THEROLE->hostUID != hostUID) return;
  if (gc) {
    if (HudScreen* hud = gc->contextHud) hud->addNotice(title, subtitle, row.colour);
  }
  if (EngineHooks::findResource)
    if (auto* sound = dynamic_cast<Sound*>(EngineHooks::findResource(row.sound))) GameObject::playSound(sound, 1.0f);
}

// Takes the new total, not an amount to add. At 50, or 100 with halved missiles, the food turns
// into one missile and the count starts again from 0.
void PlayerInfo::local_addFood(int32_t total) {
  food = total;
  const GameWorld* gc = currentGameController();
  const int32_t threshold = gc && gc->missionUnlockables[kHalvedMissiles] ? 100 : 50;
  if (food < threshold) return;
  setMissiles(toInt32(int64_t(missiles) + 1));
  giveBonus(BONUS_EXTRA_MISSILE, 0);
  food = 0;
}

void PlayerInfo::local_setMissiles(int32_t newMissiles) { missiles = newMissiles; }

// Counts the kill for the streak that tick closes on the server, and decides there on the early
// bird bonus.
void PlayerInfo::onEnemyKilled() {
  ++killCount;
  lastKillTime = engineTime();
  if (!isServerSide()) return;
  const GameWorld* gc = currentGameController();
  // The bonus is for the wave's first kill within 5 seconds of flight. The tally must still be 0
  // here, so this has to run before the kill is added to it.
  if (!gc || gc->waveStats.enemiesKilled != 0 || !(gc->waveStats.flightTime < 5.0)) return;
  // Also from inside a call that runs on every side: the clients take the
  // bonus from the server, as only the server decides it.
  RPC_PlayerInfo_giveBonus bonus;
  bonus.target = this;
  bonus.args = {BONUS_EARLY_BIRD, 0};
  if (THEROLE && (RPC::executeRemotely(bonus) || THEROLE->bExecutesOnClient)) THEROLE->sendRPC(bonus);
  RPC::execute(bonus);
}

// This and the methods below only start the remote call of their name; the fields change in the
// matching local_ body, so code that must act on every side belongs there.
void PlayerInfo::construct(uint32_t newHostUID, int32_t newPlayerID, const UString& newName) {
  RPC_PlayerInfo_construct::call(this, newHostUID, newPlayerID, newName);
}
void PlayerInfo::setIdentity(uint32_t newHostUID, const UString& newName) {
  RPC_PlayerInfo_setIdentity::call(this, newHostUID, newName);
}
void PlayerInfo::setInput(V3 newPointer, V3 newPosition, bool bFire, bool bSatelliteFire, bool bMissile, int32_t key,
                          int32_t character) {
  RPC_PlayerInfo_setInput::call(this, newPointer, newPosition, bFire, bSatelliteFire, bMissile, key, character);
}
void PlayerInfo::sendChatMessage(const UString& text) { RPC_PlayerInfo_sendChatMessage::call(this, text); }
void PlayerInfo::addPoints(int32_t points) { RPC_PlayerInfo_addPoints::call(this, points); }
void PlayerInfo::giveBonus(int32_t kind, int32_t value) { RPC_PlayerInfo_giveBonus::call(this, kind, value); }
void PlayerInfo::addFood(int32_t total) { RPC_PlayerInfo_addFood::call(this, total); }
void PlayerInfo::setLives(int32_t newLives) { RPC_PlayerInfo_setLives::call(this, newLives); }
void PlayerInfo::setMissiles(int32_t newMissiles) { RPC_PlayerInfo_setMissiles::call(this, newMissiles); }
