/*
 * Runs a player's ship: its place, its life from waiting to destruction, its weapon and heat
 * gauge, its docks and shield rings, and what is replicated and saved of them. Each tick runs a
 * server part, which takes over the owner's position and tests for crashes, and a client part,
 * which shows the ship; where neither scope is active, both run. Changes go out through the
 * senders at the end and are carried out in the local_ bodies. local_onStateChange picks an enter
 * function, most of which book the next state with a delay. Docks, rings and the hit sphere depend
 * on local_createAttachments having run.
 */
#include "ship/PlayerObject.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "audio/Sound.h"
#include "base/ErrorManager.h"
#include "base/LogicalScreen.h"
#include "base/Logger.h"
#include "engine/ContextBlender.h"
#include "engine/ResourceManager.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "gfx/Camera.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "language/Language.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ChildIterator.h"
#include "object/ServerScope.h"
#include "net/PointerPacket.h"
#include "world/BackgroundScreen.h"
#include "world/CurrentProfile.h"
#include "world/DecidedPlace.h"
#include "world/SceneryLevel.h"
#include "world/FloatingTextLabel.h"
#include "world/GameWorld.h"
#include "world/GameObjectShell.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/ProfileData.h"
#include "ship/Dock.h"
#include "ship/ShieldRing.h"
#include "ship/SpaceshipModel.h"
#include "world/ShipWeapon.h"
#include "world/TextBubble.h"
#include "world/Wave.h"
#include "world/CreateByClass.h"
#include "world/GameServices.h"
#include "world/WorldCalls.h"

QEL_REGISTER_CLASS(PlayerObject, GameObject, QEL_FACTORY(PlayerObject));


namespace {

constexpr int32_t kGameSolo = 0;
constexpr int32_t kGameTwoPlayers = 1;
constexpr int32_t kGameInternet = 3;
constexpr int32_t kGamePlayback = 4;
// The heading kick eases out: start + (target - start)(1 - (1 - t)^2).
constexpr int32_t kEaseOut = 3;
constexpr int32_t kLinear = 1;
constexpr float kBankRate = 4.0f;
// The bubble sits this far up and right of the ship.
constexpr float kBubbleOffset = 10.0f;

// The result is above zero in every case, so the constructor can divide by it. Without a role, or
// with an interval of 0, it is 0.05 seconds.
double sendInterval() {
  const NetRole* role = THEROLE;
  return role && role->netTickInterval > 0.0 ? role->netTickInterval : 0.05;
}

int32_t gameType() { return THEROLE ? THEROLE->gameType : 0; }

// The background's current scroll speed in screen heights per second.
float backgroundScrollSpeed(const GameWorld* gc) {
  if (!gc || !gc->contextBackground) return 0.0f;
  return gc->contextBackground->getStarfieldSpeed() / float(kLogicalScreenHeight);
}

// Keeps a drawn part's size on screen whatever the play field's zoom.
float screenScale(const GameWorld* gc) {
  // Without a camera the part is drawn at scale 1. The negated comparison also catches a distance
  // that is no number, and it keeps zero out of the division below.
  if (!gc || !gc->contextPlayfield || !gc->contextPlayfield->camera || !(gc->cameraDistance > 0.0f)) return 1.0f;
  const float halfWidth = float(kLogicalScreenWidth / 2);
  // The eye stands at a negative z, hence the minus. With the eye at -halfWidth and a camera
  // distance of 2 the scale is 0.5; at twice that depth it is 1.
  return gc->contextPlayfield->camera->eye.z / -halfWidth / gc->cameraDistance;
}

// Reads a reference of the ship's state into the member when its object
// passes the check; otherwise the packet is corrupt and the member stays.
template <class Check>
void doCheckedRef(Packet& packet, TargetLink& member, Check&& isAcceptable, const char16_t* what) {
  QelBase* object = member.get();
  packet.doPointer2(&object);
  if (packet.isWriting() || packet.hasError()) return;
  if (object && !isAcceptable(object)) {
    packet.failRead(what);
    return;
  }
  member.set(object);
}

// A session without the game's sounds (a tool, a test) plays none.
Sound* findSound(const char16_t* name) {
  return qelCore && qelCore->pResourceManager ? dynamic_cast<Sound*>(qelCore->pResourceManager->find(false, name))
                                              : nullptr;
}

// The gauge's fraction of a number of millionths, as every side computes it.
float heatFraction(int32_t millionths) { return float(double(millionths) / double(PlayerObject::kHeatFull)); }

// Compares the exact class: an object of a derived class, which a dynamic_cast would let through,
// is refused as a holder.
bool isPlainHolder(const QelBase* o) { return o->getClass() == QelBase::staticClass(); }

// The six docks, in the ship's frame (x along the direction of flight, y to
// its left): a dock with an inner dock takes a satellite only after the
// inner one holds one; the wing's outer docks and the two aft ones are the
// career's extra docks, locked unless the game controller's switch is on.
struct DockPlace {
  float x, y;
  // Must be lower than the place's own index. local_createAttachments looks the inner dock up
  // among those already made, and a later index would give null, leaving the dock without its
  // condition.
  int32_t innerDock;   // index, or -1
  int32_t unlockable;  // the switch that opens the dock, or -1: always open
};
constexpr int32_t kUnlockableDockRearLeft = 23;
constexpr int32_t kUnlockableDockRearRight = 24;
constexpr int32_t kUnlockableDockLeft = 25;
constexpr int32_t kUnlockableDockRight = 26;
// The inner docks are named by position, so an entry put in or moved means renumbering: entries 1
// and 3 wait for entries 0 and 2.
constexpr DockPlace kDockPlaces[] = {
    {-20.0f, 50.0f, -1, -1},  {-40.0f, 90.0f, 0, kUnlockableDockLeft},
    {-20.0f, -50.0f, -1, -1}, {-40.0f, -90.0f, 2, kUnlockableDockRight},
    {-70.0f, 25.0f, -1, kUnlockableDockRearLeft}, {-70.0f, -25.0f, -1, kUnlockableDockRearRight},
};
static_assert(std::size(kDockPlaces) == size_t(PlayerShip::kDocks));
// The nearest dock's search starts above any squared distance in play.
constexpr float kNoDockYet = 1409865472.0f;

// Registered without a given UID, as every object that the ship makes.
void registerNew(QelBase* o) {
  if (ReplicationRole::current) ReplicationRole::current->registerObject(o);
}

// A holder of the ship's rings or docks: a plain object of the same UID on
// every side, which the ship ticks and draws.
QelBase* newHolder() {
  auto* holder = new QelBase();
  registerNew(holder);
  return holder;
}

// A dock that the docking aid shows: frame 0 of its sheet for a candidate,
// frame 1 for the target.
void showDock(Dock& dock, int32_t highlight) {
  // Called twice for the target dock, first as a candidate and then as the target, and the second
  // call wins. When the sheet lacks the frame, the dock keeps the skin it had.
  dock.highlight = highlight;
  dock.bHidden = false;
  const auto* sheet = dynamic_cast<const Texture*>(dock.skinFamily);
  const size_t frame = highlight == Dock::HIGHLIGHT_TARGET ? 1 : 0;
  if (sheet && frame < sheet->skins.size()) dock.setSkin(sheet->skins[frame]);
}

// Empties the link before the release, so that nothing reached during the release finds the old
// object through it. An empty link is left alone, which makes a second call harmless.
void releaseOwned(TargetLink& link) {
  QelBase* released = link.get();
  if (!released) return;
  link.set(nullptr);
  released->release();
}

}  // namespace

// The interpolator's rate is one over the sending interval: at 0.05 seconds it is 20 a second, so
// a ship glides to a new point in just the time until the next one is due. The heading kick's rate
// here is only a start value, which each kick replaces.
PlayerObject::PlayerObject()
    : syncInterpolator(kLinear, float(1.0 / sendInterval())), headingOffset(1.0f, kEaseOut) {
  model = std::make_unique<SpaceshipModel>();
  if (qelCore && qelCore->pResourceManager)
    predictionMarker.setSkin(static_cast<Skin*>(qelCore->pResourceManager->find(true, u"networkPredictor:0")));
  speechBubble.reset(GameServices::get().createTextBubble());
  predictionMarker.color = kPredictionMarkerColour;
  model->loadLayerSkins();
}

PlayerObject::~PlayerObject() {
  releaseOwned(attachments);
  releaseOwned(docks);
  releaseOwned(weapon);
  releaseOwned(missileLauncher);
}

PlayerInfo* PlayerObject::getOwner() const { return dynamic_cast<PlayerInfo*>(playerOwner.get()); }

PlayerObject* PlayerObject::of(const PlayerInfo* player) {
  return player ? dynamic_cast<PlayerObject*>(player->ship.get()) : nullptr;
}

// False without an owner or a role, so such a ship is treated as somebody else's and follows the
// interpolator.
bool PlayerObject::isOwnersMachine() const {
  const PlayerInfo* owner = getOwner();
  return owner && THEROLE && THEROLE->hostUID == owner->hostUID;
}

ShipWeapon* PlayerObject::getWeapon() const { return static_cast<ShipWeapon*>(weapon.get()); }
bool PlayerObject::showsPredictionMarker() const { return gameType() == kGameInternet && isOwnersMachine(); }

// A ship without a weapon answers with kTypes, one past the last type, and level -1.
// serializeWeaponState writes this pair as it is, and on reading it back makes no weapon.
int32_t PlayerObject::getWeaponType() const { return getWeapon() ? getWeapon()->getType() : ShipWeapon::kTypes; }
int32_t PlayerObject::getWeaponPowerLevel() const { return getWeapon() ? getWeapon()->getPowerLevel() : -1; }

// Quarter turns centred on the axes: 0 is right, 1 up, 2 left, 3 down, with borders at pi/4,
// 3pi/4, 5pi/4 and 7pi/4. Expects a heading from 0 up to 2pi; values on either side of that seam
// both fall to quadrant 0.
int32_t PlayerObject::getHeadingQuadrant() const {
  const float a = heading;
  if (a >= 0.7853982f && a < 2.3561945f) return 1;
  if (a >= 2.3561945f && a < 3.9269910f) return 2;
  if (a >= 3.9269910f && a < 5.4977875f) return 3;
  return 0;
}

void PlayerObject::placeShip() {
  const GameWorld* gc = currentGameController();
  // The base is clamped before anything is derived from it. The heading kick is added after that
  // and only to position, so it can draw the ship outside the area while netPosition stays inside:
  // heading 0 and a kick of -100 show it 100 to the left of its base.
  if (gc) netPosition = gc->shipArea.clamp(netPosition);
  const float a = gc ? gc->backgroundDirection.value : heading;
  heading = a;
  headingDir = V3(std::cos(a), std::sin(a), 0.0f);
  position = netPosition + headingDir * headingOffset.value;
  updateXform();
  rotation.z = a;
  updateXform();
}

void PlayerObject::tickServer(PlayerInfo* owner) {
  netPosition = owner->position;
  placeShip();
  // After placeShip, so the other sides get the clamped point. For a stationary owner the call is
  // forced, which makes the owner's own machine take the point too.
  if (THEROLE && THEROLE->bNetTick) syncPosition(netPosition, owner->bStationary);
  // local_createAttachments adds the primary sphere before any other, so it is looked for only in
  // the first place.
  const auto* primary = dynamic_cast<const HitSphere*>(hitSpheres.pFirstChild);
  if (!primary || !primary->bPrimary)
    ErrorManager::failedStatement("primary->bPrimary", "PlayerObject::tick", "src\\PlayerObject", 169);
  if (state == STATE_IN_PLAY) checkCrashes();
  // Pressing fire ends this state only while a wave is being played.
  if (state == STATE_OUT_OF_PLAY) {
    const GameWorld* gc = currentGameController();
    if (gc && gc->state == GameWorld::GAMESTATE_WAVE_PLAY && owner->bFirePressed) gotoState(1, 0.0);
  }
}

void PlayerObject::tickClient(PlayerInfo* owner, double time, double delta) {
  if (isOwnersMachine()) {
    // The player's own ship follows the owner's display position instead of waiting for the
    // server. In a playback no one steers, so netPosition keeps what local_syncPosition put there.
    if (gameType() != kGamePlayback) netPosition = owner->displayPosition;
    if (const GameWorld* gc = currentGameController()) netPosition = gc->shipArea.clamp(netPosition);
    predictionMarker.position = owner->localPosition;
    predictionMarker.updateXform();
  } else {
    syncInterpolator.tick(time, delta);
    netPosition = syncInterpolator.value;
  }
  placeShip();
  updateBank(*owner, delta);
  updateExhaust(*owner);
  if (model) {
    // Copied after placeShip; before it, the model would trail the ship by one tick.
    model->position = position;
    model->rotation = rotation;
    model->updateXform();
    model->tick(time, delta);
  }
  if (speechBubble) {
    speechBubble->position = position + V3(kBubbleOffset, kBubbleOffset, 0.0f);
    const float s = screenScale(currentGameController());
    speechBubble->scale = V3(s, s, s);
    speechBubble->updateXform();
    speechBubble->tick(time, delta);
  }
}

void PlayerObject::updateBank(const PlayerInfo& owner, double delta) {
  const V3 m = owner.displayVelocity;
  float sideways = 0.0f;
  // Turns the movement into the ship's own left and right, with right positive. Flying right
  // (quadrant 0) its left is +y, so a move upwards counts as negative; flying up (quadrant 1) a
  // move to +x counts as positive.
  switch (getHeadingQuadrant()) {
    case 0: sideways = -m.y; break;
    case 1: sideways = m.x; break;
    case 2: sideways = m.y; break;
    default: sideways = -m.x; break;
  }
  // With a tick of 0.05 seconds the step is 0.2, so a level ship is fully banked after 0.25
  // seconds. On the way back the step stops at 0: a bank of 0.1 becomes 0, not -0.1, and the ship
  // does not rock around level.
  const float step = kBankRate * float(delta);
  if (sideways > 0.0f) bank += step;
  else if (sideways < 0.0f) bank -= step;
  else if (bank > 0.0f) bank = std::max(0.0f, bank - step);
  else if (bank < 0.0f) bank = std::min(0.0f, bank + step);
  bank = std::clamp(bank, -1.0f, 1.0f);
  if (model) model->setBank(bank, 0);
}

void PlayerObject::updateExhaust(const PlayerInfo& owner) {
  if (!model) return;
  // The flame grows with the scroll speed: at half a screen height a second the base is 1 + 7 *
  // 0.5 = 4.5. In quadrant 0 a bankX of 1 raises that to 5 and one of -1 lowers it to 4, while
  // bankY adds half its size whichever way it points.
  const float base = 1.0f + 7.0f * backgroundScrollSpeed(currentGameController());
  const float u = owner.bankX, v = owner.bankY;
  float strength = base;
  switch (getHeadingQuadrant()) {
    case 0: strength = base + std::fabs(v) / 2.0f + u / 2.0f; break;
    case 1: strength = base + std::fabs(u) / 2.0f + v / 2.0f; break;
    case 2: strength = base + std::fabs(v) / 2.0f - u / 2.0f; break;
    default: strength = base + std::fabs(u) / 2.0f - v / 2.0f; break;
  }
  // Styles 1 and 2 differ in the first thrust value; under another style the exhaust keeps its
  // last setting.
  const int32_t style = model->getDisplayStyle();
  if (style == 1) model->setExhaustThrust(32.0f, strength);
  else if (style == 2) model->setExhaustThrust(64.0f, strength);
}

void PlayerObject::tick(double time, double delta) {
  GameObject::tick(time, delta);
  PlayerInfo* owner = getOwner();
  if (!owner) {
    // Without its player the ship keeps its place and follows the heading.
    placeShip();
  } else {
    {
      // The braces end this scope before the next one begins, so each part is decided by its own
      // scope alone.
      ClientScope client;
      if (!client.bActive) tickServer(owner);
    }
    {
      ServerScope server;
      if (!server.bActive) tickClient(owner, time, delta);
    }
  }
  // Advanced after the ship was placed, so a new kick is shown at its full size for one tick
  // before it starts to ease.
  headingOffset.tick(time, delta);
  for (TargetLink* owned : {&attachments, &docks, &weapon, &missileLauncher}) {
    // The targets are chosen before the docks tick, so a dock begins to spin in the same tick in
    // which it becomes the target.
    if (owned == &docks) {
      updateDockTargets();
      tickDocks(time, delta);
    } else if (QelBase* o = owned->get()) {
      o->tick(time, delta);
    }
  }
  // The gauge after the weapon's charge: a client takes the server's charge
  // before its own tick, so every side then adds the same recovery to the
  // same value; the server looks at the charged gauge first.
  if (owner) {
    ClientScope client;
    if (!client.bActive) checkOverheat();
  }
  recoverHeat(delta);
}

void PlayerObject::tickDocks(double time, double delta) {
  QelBase* holder = docks.get();
  if (!holder) return;
  // Free docks are hidden, and still follow the ship and tick their satellites.
  for (ChildIterator it(holder, CHILD_INCLUDE_HIDDEN | CHILD_RELEASE_DEAD); !it.bAtEnd; it.step())
    it.get<QelBase>()->tick(time, delta);
}

void PlayerObject::render() {
  // In the other states nothing at all is drawn, the docks' satellites and the speech bubble
  // included.
  if (state != STATE_ENTERING && state != STATE_IN_PLAY) return;
  bool bClient = false;
  {
    ServerScope server;
    bClient = !server.bActive;
  }
  // Hidden docks still draw their satellites.
  if (bClient && docks.get())
    for (ChildIterator it(docks.get(), CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) it.get<QelBase>()->render();
  GameObject::render();
  if (showsPredictionMarker()) predictionMarker.render();
  // The attachments that draw behind (the shield rings) go under the weapon
  // and the model, the others over them.
  renderAttachments(true);
  if (QelBase* w = weapon.get()) w->render();
  if (QelBase* launcher = missileLauncher.get()) launcher->render();
  if (model) model->render();
  renderAttachments(false);
  if (bClient && speechBubble) speechBubble->render();
}

void PlayerObject::renderAttachments(bool bBehind) {
  QelBase* holder = attachments.get();
  if (!holder) return;
  for (ChildIterator it(holder, CHILD_RELEASE_DEAD); !it.bAtEnd; it.step()) {
    auto* shell = dynamic_cast<GameObjectShell*>(it.get<QelBase>());
    // An attachment that is no GameObjectShell counts as not drawn behind, so it appears once, in
    // the pass over the model.
    if ((shell && shell->bDrawBehind) == bBehind) it.get<QelBase>()->render();
  }
}

void PlayerObject::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  float t = float(timeInState);
  packet.doFloat16(&t);
  timeInState = double(t);
  doCheckedRef(packet, attachments, isPlainHolder, u"a ship's attachments that are no plain holder");
  doCheckedRef(packet, docks, isPlainHolder, u"a ship's docks that are no plain holder");
  doCheckedRef(
      packet, weapon, [](QelBase* o) { return dynamic_cast<ShipWeapon*>(o) != nullptr; }, u"a ship's weapon that is no weapon");
  doCheckedRef(
      packet, missileLauncher, [](QelBase* o) { return isOfClass(o, GameClass::MissileLauncher); },
      u"a ship's missile launcher of another class");
  packet.doFloat16(&netPosition.x);
  packet.doFloat16(&netPosition.y);
  netPosition.z = 0.0f;
  // The gauge travels as whole millionths, and the reader turns them back with the same
  // heatFraction as local_setHeat and recoverHeat, so equal numbers give equal floats on both
  // sides.
  int32_t heatMillionths = getHeatMillionths();
  int32_t overheated = bOverheated ? 1 : 0;
  packet.doVarInt(&heatMillionths);
  packet.doVarInt(&heatRecoveryRate);
  packet.doVarInt(&overheated);
  if (!packet.isWriting() && !packet.hasError()) {
    // A number from outside the gauge's range is put at its nearest end. After a failed read this
    // block is skipped and the gauge stays as it was.
    heat = heatFraction(std::clamp(heatMillionths, 0, kHeatFull));
    bOverheated = overheated != 0;
  }
  if (model) model->netSerializeState(packet);
}

void PlayerObject::netPostReplicate() {
  if (GameWorld* gc = currentGameController()) getChildRefs(gc->playerHitSphereList);
  model->loadLayerSkins();
  // All three points start at the replicated place; otherwise a ship that has just arrived would
  // glide in from wherever the interpolator stood.
  syncInterpolator.value = syncInterpolator.from = syncInterpolator.to = netPosition;
  syncInterpolator.t = 0.0f;
  if (model) model->netPostReplicate();
}

void PlayerObject::serializeWeaponState(bool bKeepLevel, PointerPacket& packet) {
  packet.doKnownObject(this);
  // Filled from the ship for writing; a reading packet replaces both, and they are checked before
  // use.
  int32_t type = getWeaponType(), level = getWeaponPowerLevel();
  packet.doVarInt(&type);
  packet.doVarInt(&level);
  // Saved games are the solo player's: no other ship writes or reads the
  // stored level.
  const PlayerInfo* owner = getOwner();
  const bool bStoredLevel = gameType() == kGameSolo && owner && owner->playerID == 0;
  ProfileData& profile = CurrentProfile::get();
  if (packet.isWriting()) {
    if (bStoredLevel) profile.savedPowerLevel = level;
  } else if (!packet.hasError()) {
    // Checked before a weapon is made. A faulty pair ends the read here, with the old weapon in
    // place and the docks unread.
    if (const char16_t* fault = ShipWeapon::savedWeaponFault(type, level)) {
      packet.failRead(fault);
      return;
    }
    // The profile's level is the ceiling unless bKeepLevel is set: a record with level 8 and a
    // profile level of 5 gives a weapon of level 5, while a record with level 3 keeps its 3.
    if (!bKeepLevel && bStoredLevel && level > profile.savedPowerLevel) level = profile.savedPowerLevel;
    if (type < ShipWeapon::kTypes) setWeapon(type, level);
  }
  if (!docks.get()) return;
  // Hidden docks must be included, since updateDockTargets hides every dock that is not being
  // offered. The loop ends at the first error.
  for (ChildIterator it(docks.get(), CHILD_INCLUDE_HIDDEN); !it.bAtEnd && !packet.hasError(); it.step())
    if (auto* dock = dynamic_cast<Dock*>(it.get<QelBase>())) dock->netSerializeExtra(bKeepLevel, packet);
}

void PlayerObject::local_say(int32_t languageKey, const UString& text, double duration) {
  // Cut here as well as in say, since a call from a peer does not pass through this side's sender.
  // A language key of 1 or more then replaces the text, and a key without a text gives an empty
  // speech.
  speech = text.substr(0, kMaxSayLength);
  if (languageKey >= 1) {
    const char16_t* keyText = qelCore && qelCore->pLanguage ? qelCore->pLanguage->getTextById(languageKey) : nullptr;
    speech = keyText ? keyText : u"";
  }
  speechDuration = duration;
  if (speechBubble) speechBubble->setText(speech, 0.0f, duration);
  if (Sound* beep = findSound(u"speechBeep")) playSound(beep, 1.0f);
}

void PlayerObject::local_createAttachments(QelBase* player) {
  auto* owner = dynamic_cast<PlayerInfo*>(player);
  setPlayerOwner(owner);
  // The launcher, built beside the weapons, goes by its class.
  if (auto* launcher = createByClass<CarriedWeapon>(GameClass::MissileLauncher)) {
    registerNew(launcher);
    launcher->attach(owner);
    launcher->sendNetPostReplicate();
    launcher->sendNetPostReplicateLate();
    missileLauncher.set(launcher);
  }
  attachments.set(newHolder());
  docks.set(newHolder());

  auto* sphere = new HitSphere();
  registerNew(sphere);
  sphere->attach(this, V3(), kPrimaryRadius);
  sphere->sendNetPostReplicate();
  sphere->sendNetPostReplicateLate();
  RPC_HitSphere_setFlagB::call(sphere, true);
  // The first sphere to be added, which is where tickServer expects the primary one.
  hitSpheres.sendAddChild(sphere);
  // The ship cannot be hit until it enters.
  for (ChildIterator it(&hitSpheres, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* s = dynamic_cast<HitSphere*>(it.get<QelBase>())) s->setEnabled(false);

  const GameWorld* gc = currentGameController();
  Dock* made[std::size(kDockPlaces)] = {};
  for (size_t i = 0; i < std::size(kDockPlaces); ++i) {
    const DockPlace& place = kDockPlaces[i];
    Dock* dock = made[i] = new Dock();
    registerNew(dock);
    dock->setParameters(kDockKind, owner, place.innerDock >= 0 ? made[place.innerDock] : nullptr,
                        V3(place.x, place.y, 0.0f));
    dock->sendNetPostReplicate();
    dock->sendNetPostReplicateLate();
    docks.get()->sendAddChild(dock);
    // Without a game controller the switch counts as off, so the four extra docks start locked and
    // only entries 0 and 2 are open.
    if (place.unlockable >= 0 && !(gc && gc->unlockables[place.unlockable])) dock->setFlag(true);
  }
  local_gotoState(STATE_WAITING, 0.0);
  // Every side starts from the same place and heading, ticked or not.
  placeShip();
}

void PlayerObject::local_syncPosition(V3 point, bool bForce) {
  point.z = 0.0f;
  // The owner's machine already shows its own prediction, and a normal update would pull the ship
  // back to an older place. Only a forced call or a playback sets the point there.
  if (isOwnersMachine()) {
    if (bForce || gameType() == kGamePlayback) netPosition = point;
    return;
  }
  // This is the way since the last shown point, not a speed per second; updateBank only looks at
  // its sign. Moving from (100, 50) to (100, 60) at heading 0 gives (0, 10), and the ship banks to
  // the negative side.
  if (PlayerInfo* owner = getOwner()) owner->displayVelocity = point - netPosition;
  // Starts from the value shown now rather than from the old target, so a point that arrives early
  // does not make the ship jump.
  syncInterpolator.from = syncInterpolator.value;
  syncInterpolator.to = point;
  syncInterpolator.t = 0.0f;
}

void PlayerObject::local_setWeapon(int32_t type, int32_t powerLevel) {
  // This check and the next drop a call that came in from a peer before anything has changed, so
  // the ship keeps the weapon it has.
  if ((type < 0 || type >= ShipWeapon::kTypes) && THEROLE && THEROLE->getCallSender()) {
    QEL_LOG(u"Warning: weapon type %d is unknown; the call is dropped.", type);
    return;
  }
  if (!ShipWeapon::isPowerLevelInRange(powerLevel) && THEROLE && THEROLE->getCallSender()) {
    QEL_LOG(u"Warning: power level %d is out of range; the call is dropped.", powerLevel);
    return;
  }
  GameWorld* gc = currentGameController();
  const int32_t game = gameType();
  if ((game == kGameSolo || game == kGameTwoPlayers) && gc &&
      gc->unlockables[ShipWeapon::kMinimumPowerUnlockable])
    powerLevel = std::max(powerLevel, ShipWeapon::kMinimumPowerLevel);
  // Read before the release. Afterwards both getters would answer "no weapon", and the comparison
  // at the end would count every call as a change.
  const int32_t oldType = getWeaponType(), oldLevel = getWeaponPowerLevel();
  releaseOwned(weapon);
  ShipWeapon* w = createByClass<ShipWeapon>(ShipWeapon::classOfType(type));
  // The old weapon is gone by now, so when no object could be made the ship is left without one.
  if (!w) return;
  if (ReplicationRole::current) ReplicationRole::current->registerObject(w);
  weapon.set(w);
  w->attach(getOwner());
  w->sendNetPostReplicate();
  w->sendNetPostReplicateLate();
  w->setPowerLevel(powerLevel);
  // A new weapon starts with a full gauge, and checkOverheat then also ends an overheating that
  // the old one had caused.
  setHeat(1.0f);
  ClientScope client;
  // Setting the same type at the same level again is not counted. The level compared is the one
  // after the minimum was applied.
  if (!client.bActive && game == kGameSolo && gc && (type != oldType || powerLevel != oldLevel))
    MissionProgress::countOne(gc->progress.weapons[type]);
}

void PlayerObject::local_spawnShieldRing(double duration) {
  // Every side builds its own copy under the same UID; the ring has its
  // owner before it joins the attachments and is first ticked.
  QelBase* holder = attachments.get();
  if (!holder) return;
  auto* ring = new ShieldRing();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(ring, 0);
  ring->start(getOwner(), duration);
  ring->sendNetPostReplicate();
  ring->sendNetPostReplicateLate();
  holder->sendAddChild(ring);
}

bool PlayerObject::isShielded() const {
  const QelBase* holder = attachments.get();
  if (!holder) return false;
  // The iterator takes a mutable parent, hence the const_cast; nothing is changed here. Hidden
  // rings protect as well.
  for (ChildIterator it(const_cast<QelBase*>(holder), CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    const auto* shell = dynamic_cast<const GameObjectShell*>(it.get<QelBase>());
    if (shell && shell->bShield) return true;
  }
  return false;
}

HitSphere* PlayerObject::findPrimaryHitSphere() const {
  for (ChildIterator it(const_cast<QelBase*>(&hitSpheres), CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* sphere = dynamic_cast<HitSphere*>(it.get<QelBase>());
    if (sphere && sphere->bPrimary) return sphere;
  }
  return nullptr;
}

Dock* PlayerObject::findNearestFreeDock(const GameObject* satellite, float& squaredDistance) const {
  Dock* nearest = nullptr;
  float best = kNoDockYet;
  // Stays 0 when no dock is found, so a caller has to test the returned dock and not the distance.
  squaredDistance = 0.0f;
  QelBase* holder = docks.get();
  if (!holder) return nullptr;
  for (ChildIterator it(holder, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* dock = dynamic_cast<Dock*>(it.get<QelBase>());
    if (!dock || !dock->isFreeFor(satellite)) continue;
    const float d = lengthSquared(dock->position - satellite->position);
    // A strict comparison: of two docks equally far away, the first one visited is kept.
    if (d < best) {
      best = d;
      nearest = dock;
    }
  }
  if (nearest) squaredDistance = best;
  return nearest;
}

void PlayerObject::updateDockTargets() {
  QelBase* holder = docks.get();
  if (!holder) return;
  for (ChildIterator it(holder, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* dock = dynamic_cast<Dock*>(it.get<QelBase>())) {
      // Every tick starts from plain, hidden docks, so no dock stays lit when its satellite has
      // gone or the ship has left play.
      dock->highlight = Dock::HIGHLIGHT_NORMAL;
      dock->bHidden = true;
    }
  if (state != STATE_IN_PLAY) return;

  // The candidate: the free satellite nearest to a dock that takes it. One
  // that no dock takes is passed over, so that it never hides another.
  const GameWorld* gc = currentGameController();
  if (!gc || !gc->satelliteLayer) return;
  GameObject* candidate = nullptr;
  // Distances are compared squared, which saves the roots. As the comparison is strict, a
  // satellite at exactly kDockingRange is still out of reach.
  float candidateDistance = kDockingRange * kDockingRange;
  for (ChildIterator it(gc->satelliteLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* satellite = dynamic_cast<GameObject*>(it.get<QelBase>());
    float d = 0.0f;
    if (!satellite || !findNearestFreeDock(satellite, d)) continue;
    if (d < candidateDistance) {
      candidateDistance = d;
      candidate = satellite;
    }
  }
  if (!candidate) return;

  for (ChildIterator it(holder, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* dock = dynamic_cast<Dock*>(it.get<QelBase>());
    if (dock && dock->isFreeFor(candidate)) showDock(*dock, Dock::HIGHLIGHT_CANDIDATE);
  }
  // The target: the free dock nearest to the candidate.
  float targetDistance = 0.0f;
  Dock* target = findNearestFreeDock(candidate, targetDistance);
  if (!target) return;
  showDock(*target, Dock::HIGHLIGHT_TARGET);
  ClientScope client;
  // Every side shows the aid, but only a side outside the client scope installs the satellite, and
  // setSatellite then carries that out. Being the nearest is not enough: the candidate must have
  // reached the target dock itself.
  if (!client.bActive && target->isPointInsideCollisionBounds(candidate->position)) target->setSatellite(candidate);
}

void PlayerObject::local_setHeat(float fraction) {
  // A value that is no number (a peer's) counts as spent.
  const float f = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
  // Cut down to whole millionths, so that the value held here is one that a packet can carry
  // without loss.
  heat = heatFraction(int32_t(double(f) * double(kHeatFull)));
}

void PlayerObject::local_setOverheated(bool bValue) {
  bOverheated = bValue;
  ServerScope server;
  // The end of an overheating is silent; the label and the sound belong to its start, on a side
  // that shows the game.
  if (server.bActive || !bValue) return;
  GameWorld* gc = currentGameController();
  if (gc && gc->effectLayer) {
    const UString text = qelCore && qelCore->pLanguage ? UString(qelCore->pLanguage->getText(u"OVERHEAT")) : UString();
    auto* label = new FloatingTextLabel(GameServices::get().gameFont(u"fontMedium"),
                                        position + V3(0.0f, 20.0f, 0.0f), text, kOverheatColour,
                                        V3(0.0f, 64.0f, 0.0f), kOverheatLabelSeconds);
    const float s = screenScale(gc);
    label->setScale(s, s, s);
    gc->effectLayer->addChild(label);
  }
  if (Sound* sound = findSound(u"overheat")) playSoundAt(sound, position, 0.0f, 0.0f);
}

void PlayerObject::checkOverheat() {
  // The flag goes up at 0 and comes down only at 1: a gauge that has recovered to 0.5 is still
  // overheated. Between the two ends nothing is sent.
  if (!bOverheated && heat <= 0.0f) setOverheated(true);
  if (bOverheated && heat >= 1.0f) {
    setHeat(1.0f);
    setOverheated(false);
  }
}

void PlayerObject::recoverHeat(double delta) {
  // The rate is in millionths a second: 500000 over a tick of 0.25 seconds adds 0.125, so a gauge
  // at 0.5 goes to 0.625. The sum stops at 1.
  const float step = float(double(heatRecoveryRate) / double(kHeatFull) * delta);
  const float filled = std::min(1.0f, float(heat + step));
  heat = heatFraction(int32_t(double(filled) * double(kHeatFull)));
}

// Rounded, not cut: the float for a number of millionths can lie a little below it, and cutting
// would then lose one on each trip through a packet.
int32_t PlayerObject::getHeatMillionths() const { return int32_t(std::lround(double(heat) * double(kHeatFull))); }

void PlayerObject::local_teleport(V3 point) {
  point.z = 0.0f;
  netPosition = point;
  // All points move together, so on the other machines the ship jumps to the new place instead of
  // gliding across the screen.
  syncInterpolator.value = syncInterpolator.from = syncInterpolator.to = point;
  syncInterpolator.t = 0.0f;
}

void PlayerObject::local_shake(float amplitude, float speed) {
  // A weaker kick does not interrupt a stronger one that is still easing out. Written as a
  // negation, the test also turns away an amplitude that is no number.
  if (!(std::fabs(amplitude) >= std::fabs(headingOffset.value))) return;
  headingOffset.value = headingOffset.from = headingOffset.to = amplitude;
  headingOffset.t = 0.0f;
  headingOffset.rate = speed;
  // The kick starts at its full size and eases to 0. By the ease-out formula an amplitude of -200
  // has shrunk to -200 * (1 - 0.5)^2 = -50 halfway through.
  headingOffset.setTarget(0.0f, 0.0f);
}

void PlayerObject::setPaintColours(const uint32_t (&colours)[kPaintColours]) {
  std::copy(std::begin(colours), std::end(colours), paintColours);
  const uint32_t* c = paintColours;
  if (model) model->setPaintColours(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]);
}

void PlayerObject::applyPaintJobs(int32_t fuselage, int32_t pods, int32_t wing) {
  // The upper end is included, so each part has kPaintJobs + 1 possible values, from 0 to
  // kPaintJobs. The clamped values are kept even without a model.
  paintJobs[0] = std::clamp(fuselage, 0, kPaintJobs);
  paintJobs[1] = std::clamp(pods, 0, kPaintJobs);
  paintJobs[2] = std::clamp(wing, 0, kPaintJobs);
  if (model) model->applyPaintJobs(paintJobs[0], paintJobs[1], paintJobs[2]);
}

// ---- The ship's life: states, destruction, crashes ----

namespace {

constexpr float kPi = EffectRules::kPi;

// Where a ray from the origin (inside the rectangle) at the angle leaves it.
V3 rayExit(const GameWorld::Rect& r, V3 origin, float angle) {
  const float dx = std::cos(angle), dy = std::sin(angle);
  const float inf = std::numeric_limits<float>::infinity();
  // The distance along the ray to the side it runs towards, for each axis; a ray parallel to that
  // axis's sides never meets them, hence infinity. The nearer side is the exit: in a square from
  // -100 to 100, from (20, 0) at 45 degrees, tx is 113 and ty 141, so the ray leaves at (100, 80).
  const float tx = dx > 0.0f ? (r.right - origin.x) / dx : dx < 0.0f ? (r.left - origin.x) / dx : inf;
  const float ty = dy > 0.0f ? (r.top - origin.y) / dy : dy < 0.0f ? (r.bottom - origin.y) / dy : inf;
  // An origin already beyond the side stays where it is instead of being moved against the ray.
  const float t = std::max(0.0f, std::min(tx, ty));
  return V3(origin.x + dx * t, origin.y + dy * t, 0.0f);
}

// For a view 800 wide and 600 high this is the root of 400^2 + 300^2, which is 500.
float halfDiagonal(const GameWorld::Rect& r) {
  const float w = (r.right - r.left) / 2.0f, h = (r.top - r.bottom) / 2.0f;
  return std::sqrt(w * w + h * h);
}

template <class F>
void forEachSphere(QelBase& container, F&& f) {
  for (ChildIterator it(&container, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* sphere = dynamic_cast<HitSphere*>(it.get<QelBase>())) f(*sphere);
}

}  // namespace

void PlayerObject::local_onStateChange() {
  switch (state) {
    case STATE_WAITING: enterWaiting(); break;
    case STATE_ENTERING: enterEntering(); break;
    case STATE_DESTROYED: enterDestroyed(); break;
    case STATE_OUT_OF_PLAY: enterOutOfPlay(); break;
    default: break;
  }
}

void PlayerObject::enterWaiting() {
  // Waiting, entering and in play follow one another by delays, each state booking the next on
  // entry.
  gotoState(STATE_ENTERING, kWaitSeconds);
  // The rings of the last life go.
  if (QelBase* holder = attachments.get()) holder->sendReleaseChildren();
}

void PlayerObject::enterEntering() {
  if (model) model->resetExhaust();
  // The ship comes in from behind the screen's edge: its base jumps to the
  // point where a ray backwards leaves the entry rectangle, moved a quarter
  // of the view's half diagonal forward, and the heading kick draws it
  // beyond the view's edge from there, easing into place.
  if (const GameWorld* gc = currentGameController()) {
    const float back = heading + kPi;
    V3 a = rayExit(gc->shipAreaOuter, netPosition, back);
    a = a + headingDir * (0.25f * halfDiagonal(gc->visibleRect));
    const V3 b = rayExit(gc->visibleRect, netPosition, back);
    teleport(a);
    // With heading 0, a base at 0, the outer edge at -500, the view's edge at -400 and a half
    // diagonal of 500, a is -500 + 125 = -375 and b is -400. The kick is then -(25 +
    // kEntryMargin), which draws the ship just beyond the view's edge. Its rate makes it end after
    // kEntrySeconds, when the ship comes into play.
    shake(-((b - a).length() + kEntryMargin), float(1.0 / kEntrySeconds));
  }
  setHeat(1.0f);
  spawnShieldRing(kEntryShieldSeconds);
  // The spheres can be hit from here on, but damage returns 0 until the ship is in play, and after
  // that while the ring lasts.
  forEachSphere(hitSpheres, [](HitSphere& s) { s.setEnabled(true); });
  gotoState(STATE_IN_PLAY, kEntrySeconds);
}

void PlayerObject::enterDestroyed() {
  if (QelBase* holder = attachments.get()) holder->sendReleaseChildren();
  // Setting no satellite hands each one back to the satellite layer, where a free dock can take it
  // again.
  if (QelBase* holder = docks.get())
    for (ChildIterator it(holder, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* dock = dynamic_cast<Dock*>(it.get<QelBase>())) dock->setSatellite(nullptr);
  forEachSphere(hitSpheres, [](HitSphere& s) { s.setEnabled(false); });
  GameWorld* gc = currentGameController();
  if (getWeapon()) {
    const Wave* w = gc ? gc->getCurrentWave() : nullptr;
    // This builds a new weapon at the lowered level, so the next life also begins with a full
    // gauge.
    setWeapon(getWeaponType(), powerLevelAfterLoss(getWeaponPowerLevel(), w && w->bBossWave));
  }
  PlayerInfo* owner = getOwner();
  if (!owner) return;
  // A player who plays along without lives loses none and counts no loss.
  if (!owner->bOutOfLives) {
    owner->setLives(owner->lives - 1);
    if (gc) ++gc->waveStats.livesLost;
  }
  // The flag is read again because setLives comes between the two tests, and the loss of the last
  // life has to lead to the other branch.
  if (!owner->bOutOfLives) gotoState(STATE_WAITING, kRejoinDelaySeconds);
  else if (gameType() != kGameSolo) gotoState(STATE_OUT_OF_PLAY, kRejoinDelaySeconds);
  // A solo game stays here: its controller ends the game.
}

void PlayerObject::enterOutOfPlay() {
  GameWorld* gc = currentGameController();
  const PlayerInfo* owner = getOwner();
  if (gc && owner && gc->state == GameWorld::GAMESTATE_WAVE_PLAY)
    gc->setMessageWithText(owner->hostUID, kTipMessenger, kTipZombieKey, UString(), kTipZombieSeconds);
}

int32_t PlayerObject::powerLevelAfterLoss(int32_t level, bool bBossWave) {
  // Takes off 4 levels up to level 10 and 5 above it, but never more than half: 12 becomes 7, 10
  // becomes 6, and 5 becomes 2 rather than 1. In a boss wave the result is at least 2, so level 1
  // even rises.
  const int32_t lowered = std::max(level - (level <= 10 ? 4 : 5), level / 2);
  return bBossWave ? std::max(lowered, 2) : lowered;
}

int32_t PlayerObject::damage(GameObject*, int32_t amount, uint32_t, bool, V3, HitSphere*) {
  if (state != STATE_IN_PLAY || isShielded()) return 0;
  // Any hit that gets through destroys the ship, whatever the amount; the amount is only handed
  // back to the caller, where 0 means that the hit did nothing.
  gotoState(STATE_DESTROYED, 0.0);
  bool bClient = false;
  {
    ServerScope server;
    bClient = !server.bActive;
  }
  if (bClient) spawnDestructionEffects();
  return amount;
}

void PlayerObject::spawnDestructionEffects() {
  GameWorld* gc = currentGameController();
  if (!gc) return;
  const V3 at = position;
  // At detail 0 there is only a smaller smoke burst; from 1 on, debris and sparks join it. The
  // sound and the screen's shake do not depend on the detail.
  const int detail = EffectHooks::detail();
  if (QelBase* layer = gc->effectLayer) {
    layer->addChild(new SmokeBurst(EffectRules::findSheet(u"debrisPanel"), detail == 0 ? 2 : 5, at, kPi / 2.0f,
                                   1.5f * kPi, 200.0f, 400.0f, 0.5f, 1.0f, 0x80800000u, 0x00000000u, 0xFFFF0000u,
                                   0xFF800000u, 0x80FFFF00u, 0x80400000u, 1.0, 0.125));
    if (detail >= 1) {
      layer->addChild(new ParticleGroup(ParticleGroup::debris, 7, 10, at, kPi / 2.0f, 1.5f * kPi, 100.0f, 300.0f,
                                        1.0f, 1.0f, false, 1.0, 0.0));
      layer->addChild(new ParticleGroup(ParticleGroup::skins, EffectRules::findSkin(u"sparkB:0"), 10, at, 0.0f,
                                        EffectRules::kTwoPi, 200.0f, 800.0f, 0.5f, 1.0f, 1.0));
    }
  }
  if (Sound* sound = findSound(u"explosionPlayer")) playSoundAt(sound, at, 0.0f, 0.0f);
  gc->local_shakeScreen(kDestroyedShake, kDestroyedShakeSeconds);
}

void PlayerObject::local_onCrash(HitSphere* ownSphere, HitSphere* otherSphere) {
  // The other sphere is null when the ship hits the terrain. The place then falls back to the
  // ship's own sphere, and only the ship takes damage.
  GameObject* other = otherSphere ? otherSphere->getOwner() : nullptr;
  GameObject* self = ownSphere ? ownSphere->getOwner() : this;
  const V3 at = otherSphere ? otherSphere->center : ownSphere ? ownSphere->center : position;
  if (self) self->damage(other, kCrashDamage, 1, false, at, ownSphere);
  if (other) other->damage(this, kCrashDamage, 1, false, position, otherSphere);
}

void PlayerObject::checkCrashes() {
  // A shield skips both tests, so a shielded ship does not damage what it flies through either.
  if (isShielded()) return;
  checkCrashCollisions();
  checkTerrainCollisions();
}

void PlayerObject::checkTerrainCollisions() {
  if (!(ReplicationRole::current && ReplicationRole::current->isServer()))
    ErrorManager::failedStatement("THEROLE->isServer()", "PlayerObject::checkTerrainCollisions", "src\\PlayerObject",
                                  503);
  const GameWorld* gc = currentGameController();
  const SceneryLevel* level = gc ? gc->level.get() : nullptr;
  if (!level || !level->hasTerrain()) return;
  const V3 p = level->convertPoint(gc->contextPlayfield, position);
  forEachSphere(hitSpheres, [&](HitSphere& sphere) {
    if (sphere.bEnabled && level->isInTerrain(p)) crash(&sphere, nullptr);
  });
}

void PlayerObject::crash(HitSphere* ownSphere, HitSphere* otherSphere) {
  // Both places are taken at the moment of the decision and travel with the call, since ships and
  // enemies may stand elsewhere on another machine when it arrives.
  const DecidedPlace::Pose self = DecidedPlace::of(this);
  const DecidedPlace::Pose other = DecidedPlace::of(otherSphere ? otherSphere->getOwner() : nullptr);
  RPC_PlayerObject_onCrash::call(this, ownSphere, otherSphere, self.x, self.y, self.rotationZ, other.x, other.y,
                                 other.rotationZ);
}

void PlayerObject::createAttachments(PlayerInfo* player) { RPC_PlayerObject_createAttachments::call(this, player); }
void PlayerObject::setWeapon(int32_t type, int32_t powerLevel) {
  // Brings the level into range before sending, so a receiver's range check, which drops a peer's
  // call outright, does not refuse a call made here.
  RPC_PlayerObject_setWeapon::call(this, type, ShipWeapon::clampPowerLevel(powerLevel));
}
void PlayerObject::say(int32_t languageKey, const UString& text, double duration) {
  RPC_PlayerObject_say::call(this, languageKey, text.substr(0, kMaxSayLength), duration);
}
void PlayerObject::spawnShieldRing(double duration) { RPC_PlayerObject_spawnShieldRing::call(this, duration); }
void PlayerObject::setHeat(float fraction) { RPC_PlayerObject_setHeat::call(this, fraction); }
void PlayerObject::setOverheated(bool bValue) { RPC_PlayerObject_setOverheated::call(this, bValue); }
void PlayerObject::teleport(V3 point) { RPC_PlayerObject_teleport::call(this, point); }
void PlayerObject::shake(float amplitude, float speed) { RPC_PlayerObject_shake::call(this, amplitude, speed); }
void PlayerObject::syncPosition(V3 point, bool bForce) { RPC_PlayerObject_syncPosition::call(this, point, bForce); }
