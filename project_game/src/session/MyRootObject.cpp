/*
 * Runs the shared state of a session on the server's and the client's copies, with the role that
 * is current deciding which branches apply. Public requests such as showing an overlay go out as
 * calls and take effect in the local_ methods. The tick ties these together: it first handles what
 * was put off (refused peers, a waiting overlay stack), then runs either the overlay or the world,
 * and last looks for a pause key. Player records in the list are the common ground: connection,
 * resuming, lookups and pausing all work on them.
 */
#include "session/MyRootObject.h"

#include <cstring>
#include <vector>

#include "audio/Sound.h"
#include "base/ErrorManager.h"
#include "base/Format.h"
#include "base/GameRandom.h"
#include "base/Logger.h"
#include "engine/Console.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "input/QelInput.h"
#include "net/NetRole.h"
#include "net/Node.h"
#include "net/PointerPacket.h"
#include "object/ChildIterator.h"
#include "object/EngineHooks.h"
#include "object/Packet.h"
#include "object/PropertyContainer.h"
#include "object/PropertyLink.h"
#include "overlays/ContextOverlay.h"
#include "overlays/OverlayStack.h"
#include "overlays/PauseOverlay.h"
#include "session/ContextChatEntry.h"
#include "session/MyGlobal.h"
#include "session/SessionClient.h"
#include "world/GameController.h"
#include "menus/MessageViewer.h"
#include "world/GameObject.h"
#include "world/PlayerInfo.h"

QEL_REGISTER_CLASS(MyRootObject, NetRoleSync, QEL_FACTORY(MyRootObject));

namespace {

// A line on the engine console, which keeps it and logs it; the log alone
// without an engine.
void consoleLine(const UString& text) {
  if (qel && qel->pConsole) qel->pConsole->printLine(text);
  else QEL_LOG(u"%s", text);
}

UString languageText(const char16_t* key) {
  return EngineHooks::languageText ? EngineHooks::languageText(key) : UString();
}

// Code that runs on the server's copy of the session.
bool inServerCode() { return THEROLE && THEROLE->isServer(); }

// An object reference of a replicated state into a weak link: a reference to
// an object of another class makes the packet malformed and leaves the link.
template <class C>
void doLink(Packet& packet, TargetLink& link) {
  // One call serves both directions: when writing, object only feeds the packet, and the link is
  // left alone. When reading, a null reference passes the class test and clears the link.
  QelBase* object = link.get();
  packet.doPointer2(&object);
  if (packet.isWriting() || packet.hasError()) return;
  if (object && !dynamic_cast<C*>(object)) {
    packet.failRead(u"object of the wrong class");
    return;
  }
  link.set(object);
}

// The session root of the role that runs now.
MyRootObject* activeRoot() { return THEROLE ? dynamic_cast<MyRootObject*>(THEROLE->root) : nullptr; }

void playSound(const char16_t* name) {
  if (!qel || !qel->pResourceManager) return;
  if (auto* sound = dynamic_cast<Sound*>(qel->pResourceManager->find(true, name))) sound->play();
}

} // namespace

MyRootObject::MyRootObject() = default;

MyRootObject::~MyRootObject() {
  // Each link is emptied before the release, so nothing reached from there finds the overlay
  // through this root. The waiting stack is included because it may never have been shown.
  for (TargetLink* link : {&contextOverlay, &pendingStack})
    if (QelBase* overlay = link->get()) {
      link->set(nullptr);
      overlay->release();
    }
}

void MyRootObject::addPropertiesTo(PropertyContainer& container) {
  NetRoleSync::addPropertiesTo(container);
  container.add(new PropertyLink<GameController>(u"gameController", 0, &gameController));
  container.add(new PropertyLink<QelBase>(u"playerInfoList", 0, &playerInfoList));
  container.add(new PropertyLink<ContextOverlay>(u"contextOverlay", 0, &contextOverlay));
}

void MyRootObject::netSerializeState(Packet& packet) {
  // The order of these fields is the packet's layout for both writing and reading, so a field
  // moved or added here changes what the other side must expect.
  QelBase::netSerializeState(packet);
  doLink<GameController>(packet, gameController);
  doLink<QelBase>(packet, playerInfoList);
  doLink<ContextOverlay>(packet, contextOverlay);
  if (THEROLE) {
    THEROLE->doNextObjectUID(packet);
  } else {
    // Without a role a zero stands in the place of the next UID, so that the packet still has a
    // value there.
    uint32_t none = 0;
    packet.doUVarInt(&none);
  }
}

GameController* MyRootObject::getGameController() const {
  return dynamic_cast<GameController*>(gameController.get());
}

GameWorld* MyRootObject::getGameWorld() const { return getGameController(); }
QelBase* MyRootObject::getPlayerInfoList() const { return playerInfoList.get(); }
ContextOverlay* MyRootObject::getContextOverlay() const {
  return dynamic_cast<ContextOverlay*>(contextOverlay.get());
}

// The result is a copy of the pointers, so callers can work on it without holding an iterator on
// the list. Children that are no player records are skipped, and a missing list gives an empty
// result.
std::vector<PlayerInfo*> MyRootObject::livePlayers() const {
  std::vector<PlayerInfo*> out;
  if (QelBase* list = getPlayerInfoList())
    for (ChildIterator it(list, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* pi = dynamic_cast<PlayerInfo*>(it.get<QelBase>())) out.push_back(pi);
  return out;
}

// Both parts must stand before a save is tried: resumeFromSavegame fills the controller, and
// addPlayerInfo hangs the saved player in the list.
void MyRootObject::start() {
  auto* list = new QelBase();
  THEROLE->registerObject(list);
  playerInfoList.set(list);
  sendAddChild(list);

  auto* controller = new GameController();
  THEROLE->registerObject(controller);
  gameController.set(controller);
  controller->construct();
  controller->sendNetPostReplicate();
  controller->sendNetPostReplicateLate();
  sendAddChild(controller);

  if (THEROLE->gameType != NetRole::GAME_LOCAL) return;
  // The wave save first; a corrupted one gives way to the planet save.
  for (int32_t kind : {0, 1}) {
    std::unique_ptr<PointerPacket> savePacket = loadSavegamePacket(kind);
    if (savePacket && resumeFromSavegame(kind, *savePacket)) return;
  }
}

std::unique_ptr<PointerPacket> MyRootObject::loadSavegamePacket(int32_t kind) const {
  return theGlobal ? theGlobal->profileManager.loadSavegamePacket(kind) : nullptr;
}

bool MyRootObject::resumeFromSavegame(int32_t kind, PointerPacket& savePacket) {
  consoleLine(formatString(u"Found savegame type %d. ", kind));
  GameController* controller = getGameController();
  QEL_ASSERT(controller!=NULL);
  // A first reading into objects of no session: the game is applied only
  // when both parts read cleanly to the end of the packet.
  {
    // The trial reads a copy of the bytes, so savePacket keeps its own read position for the real
    // reading below.
    const int32_t length = savePacket.getLength();
    PointerPacket trial(savePacket.flags, length);
    if (length > 0) std::memcpy(trial.buffer, savePacket.buffer, size_t(length));
    trial.startReading(length);
    GameController trialController;
    PlayerInfo trialPlayer;
    trialController.serializeSavegame(kind, trial);
    // The player's part follows the controller's in the same packet, so it is read only when the
    // first part left no error. Data left over after both parts counts as corruption too.
    if (!trial.hasError()) trialPlayer.serializeSavegame(kind, trial);
    if (trial.hasError() || trial.remaining() != 0) {
      consoleLine(u"Corrupted saved game. Discarding.");
      return false;
    }
  }
  // From here on the session changes. The reading repeats the trial's order, the controller now
  // and the player once a record exists for it.
  controller->serializeSavegame(kind, savePacket);
  controller->sceneryPlanet = controller->planet;
  controller->bResumed = true;
  controller->cameraDistance = 1.0f;
  controller->gotoState(0, 0.0);
  // A wave save resumes at its chapter's introduction; a planet save, kept
  // as its chapter begins, at the chapter's set-up, which shows the
  // chapter's story stack as a chapter reached in play does.
  controller->gotoState(kind == 1 ? GameController::GAMESTATE_PLANET_SETUP : GameController::GAMESTATE_PLANET_INTRO,
                        0.25);

  // The saved player needs a record before anyone has connected. server_playerConnected later
  // finds it by this host UID and gives it the identity of the peer that joins.
  PlayerInfo* placeholder = addPlayerInfo(PLACEHOLDER_HOST_UID, u"DummyPlayer");
  placeholder->serializeSavegame(kind, savePacket);
  QEL_ASSERT(savePacket.remaining()==0);
  return true;
}

PlayerInfo* MyRootObject::addPlayerInfo(uint32_t hostUID, const UString& name) {
  auto* pi = new PlayerInfo();
  THEROLE->registerObject(pi);
  // The id is chosen before the record enters the list, so the scan sees the other records alone.
  // With no id free it would be -1, which is why server_playerConnected tests for that before it
  // calls this.
  pi->construct(hostUID, getAvailablePlayerID(), name);
  pi->sendNetPostReplicate();
  pi->sendNetPostReplicateLate();
  getPlayerInfoList()->sendAddChild(pi);
  return pi;
}

void MyRootObject::server_playerConnected(PeerLink* node) {
  const UString name = node->getPeerName();
  PlayerInfo* pi = findPlayerInfoByHost(PLACEHOLDER_HOST_UID);
  // The placeholder is tried before the test for a free id, because its record already carries
  // one.
  if (pi) {
    pi->setIdentity(node->getPeerUID(), name);
  } else if (getAvailablePlayerID() < 0) {
    // Every player id is taken: the peer is refused at the next tick, when
    // the transport is no longer busy with it.
    consoleLine(formatString(u"Player '%s' refused: %s", name, languageText(u"ERRORSERVERISFULL")));
    refusedHosts.push_back(node->getPeerUID());
    return;
  } else {
    pi = addPlayerInfo(node->getPeerUID(), name);
  }
  consoleLine(formatString(u"Player '%s' joined.", name));
  addSystemMessage(false, formatString(languageText(u"PLAYERJOINED"), pi->name));
  // The draws are two statements because C++ leaves the order of two calls within one expression
  // open. With low 0x1234 and high 0x0056 the seed sent is 0x00561234.
  const uint32_t low = gameRandomNext();
  const uint32_t high = gameRandomNext();
  sendNetRandomSeed(low | (high << 16));
  // The joiner has had the whole state.
  if (THEROLE) {
    // The objects are gathered first, so that server_onStateCopySent never runs while objectMap is
    // being walked; an insertion there could otherwise upset the iteration.
    std::vector<GameObject*> copied;
    for (const auto& entry : THEROLE->objectMap)
      if (auto* object = dynamic_cast<GameObject*>(entry.second)) copied.push_back(object);
    for (GameObject* object : copied) object->server_onStateCopySent();
  }
}

void MyRootObject::server_playerDisconnected(PeerLink* node) {
  PlayerInfo* pi = findPlayerInfoByHost(node->getPeerUID());
  // A peer that was refused never got a record, so its departure ends here without an announcement
  // to the players.
  if (!pi) {
    QEL_LOG(u"WARNING: a peer without a player record left: %s", node->getPeerName());
    return;
  }
  consoleLine(formatString(u"Player '%s' left.", pi->name));
  addSystemMessage(false, formatString(languageText(u"PLAYERLEFT"), pi->name));
  // The release comes last, as both messages above still read the record's name.
  pi->release();
}

void MyRootObject::dropRefusedPeers() {
  std::vector<uint32_t> refused;
  // Swapping empties the member first, so a host refused while this loop runs waits for the next
  // tick instead of changing the vector under the loop.
  refused.swap(refusedHosts);
  for (uint32_t host : refused) {
    Node* node = THEROLE->findNode(host);
    // The peer may have left by itself since it was refused.
    if (!node) continue;
    // The refusal is sent before the disconnect, while the node's address is still at hand.
    THEROLE->sendRefusal(node->address, languageText(u"ERRORSERVERISFULL"));
    node->disconnect();
  }
}

bool MyRootObject::allowsPeerDeletion(const QelBase& part) const {
  if (&part == gameController.get() || &part == playerInfoList.get()) return false;
  const auto* record = dynamic_cast<const PlayerInfo*>(&part);
  // Only the record of this role's own host is held back here; another player's record falls
  // through to the base class's rule.
  if (record && THEROLE && record->hostUID == THEROLE->hostUID) return false;
  return NetRoleSync::allowsPeerDeletion(part);
}

PlayerInfo* MyRootObject::findPlayerInfoByHost(uint32_t hostUID) const {
  for (PlayerInfo* pi : livePlayers())
    if (pi->hostUID == hostUID) return pi;
  return nullptr;
}

PlayerInfo* MyRootObject::findLocalPlayerInfo() const {
  QEL_ASSERT(THEROLE->isClient());
  return findPlayerInfoByHost(THEROLE->hostUID);
}

PlayerInfo* MyRootObject::findSoloPlayerInfo() const {
  QEL_ASSERT(THEROLE->gameType==NetRole::GAME_LOCAL);
  // A placeholder is not counted, so this also demands that the record of a resumed game has been
  // taken over by its player.
  QEL_ASSERT(countPlayers()==1);
  const std::vector<PlayerInfo*> players = livePlayers();
  return players.empty() ? nullptr : players.front();
}

PlayerInfo* MyRootObject::findRandomPlayerInfo() const {
  QelBase* list = getPlayerInfoList();
  const uint32_t n = list ? uint32_t(list->getChildCount()) : 0;
  if (n == 0) return nullptr;
  // Each call with a non-empty list uses up one draw, so all sides must call this at the same
  // point and with the same list order, or their generators drift apart.
  const uint32_t i = THEROLE->netRandom.getI(n);
  const std::vector<PlayerInfo*> players = livePlayers();
  return i < players.size() ? players[i] : nullptr;
}

PlayerInfo* MyRootObject::findRandomPlayerInfo_local() const {
  // Code that runs on both sides must use findRandomPlayerInfo instead, since this draw would
  // differ between them.
  QEL_ASSERT(!(THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient));
  QelBase* list = getPlayerInfoList();
  const uint32_t n = list ? uint32_t(list->getChildCount()) : 0;
  if (n == 0) return nullptr;
  // With three children and a draw of 17, 17 % 3 gives index 2, the third record.
  const uint32_t i = gameRandomNext() % n;
  const std::vector<PlayerInfo*> players = livePlayers();
  return i < players.size() ? players[i] : nullptr;
}

// A resumed game whose player has not connected counts 0, and that keeps tick from running the
// world without him.
int32_t MyRootObject::countPlayers() const {
  int32_t n = 0;
  for (const PlayerInfo* pi : livePlayers())
    if (pi->hostUID != PLACEHOLDER_HOST_UID) ++n;
  return n;
}

// With ids 0, 1 and 3 in use the result is 2. A placeholder's id counts as taken as well.
int32_t MyRootObject::getAvailablePlayerID() const {
  const std::vector<PlayerInfo*> players = livePlayers();
  for (int32_t id = 0; id < MAX_PLAYERS; ++id) {
    bool bTaken = false;
    for (const PlayerInfo* pi : players) bTaken = bTaken || pi->playerID == id;
    if (!bTaken) return id;
  }
  return -1;
}

void MyRootObject::showOverlay(ContextOverlay* overlay) { RPC_MyRootObject_showOverlay::call(this, overlay); }
void MyRootObject::hideOverlay() { RPC_MyRootObject_hideOverlay::call(this); }
void MyRootObject::hideOverlayIfCurrent(int32_t overlayUID) {
  RPC_MyRootObject_hideOverlayIfCurrent::call(this, overlayUID);
}
void MyRootObject::addSystemMessage(bool bBeep, const UString& text) {
  // The call carries the text first, the reverse of this method's parameters.
  RPC_MyRootObject_addSystemMessage::call(this, text, bBeep);
}

void MyRootObject::showOverlayStack(int32_t stackID) {
  // Being static, this finds the session through the role that is running, which must be the
  // server's.
  MyRootObject* root = activeRoot();
  QEL_ASSERT(root!=NULL && inServerCode());
  auto* stack = new OverlayStack();
  THEROLE->registerObject(stack);
  // The stack ID is set before the two sends that follow, which have the stack built from it.
  stack->setStackID(stackID);
  stack->sendNetPostReplicate();
  stack->sendNetPostReplicateLate();
  if (root->bTickingWorld)
    root->pendingStack.set(stack);
  else
    root->showOverlay(stack);
}

void MyRootObject::local_showOverlay(QelBase* object) {
  // The overlay arrives as a plain object, so its class is tested here. A null fails the same
  // test, and the link then keeps its old value.
  auto* overlay = dynamic_cast<ContextOverlay*>(object);
  if (!overlay) {
    if (THEROLE) THEROLE->rejectCall(u"an overlay that is no overlay");
    return;
  }
  // The server's copy only records which overlay is shown; the screen fade and the activation
  // belong to the side that draws.
  if (!inServerCode()) {
    if (theGlobal && theGlobal->contextManager && ContextManagerHooks::setScreenFadeTarget &&
        theGlobal->contextManager->screenFade)
      ContextManagerHooks::setScreenFadeTarget(theGlobal->contextManager->screenFade, 0.0f);
    overlay->onActivate(true);
  }
  contextOverlay.set(overlay);
}

void MyRootObject::local_hideOverlay() {
  ContextOverlay* overlay = getContextOverlay();
  // Hiding twice does no harm: the second call finds no overlay and stops.
  if (!overlay) return;
  if (!inServerCode()) {
    if (theGlobal && theGlobal->contextManager && ContextManagerHooks::setScreenFadeTarget &&
        theGlobal->contextManager->screenFade)
      ContextManagerHooks::setScreenFadeTarget(theGlobal->contextManager->screenFade, 0.0f);
    overlay->onDeactivate(true);
  }
  contextOverlay.set(nullptr);
  overlay->release();
  // Player records go on ticking under an overlay, so the server flags each one to clear its input
  // as the world resumes.
  if (inServerCode())
    for (PlayerInfo* pi : livePlayers()) pi->bClearInput = true;
}

void MyRootObject::local_hideOverlayIfCurrent(int32_t overlayUID) {
  const ContextOverlay* overlay = getContextOverlay();
  // The UID guards against a late request: one meant for overlay 40 does nothing once overlay 41
  // is shown. A match goes through hideOverlay, so it is sent on as a call of its own.
  if (overlay && overlay->objectUID == overlayUID) hideOverlay();
}

void MyRootObject::local_addSystemMessage(const UString& text, bool bBeep) {
  QEL_ASSERT(THEROLE->isClient());
  // A client that has no message list yet still leaves the text in the log.
  if (auto* client = dynamic_cast<SessionClient*>(THEROLE); client && client->messageList)
    client->messageList->addMessage(text);
  else
    QEL_LOG(u"System message: %s", text);
  if (bBeep) playSound(u"messageBeep");
}

void MyRootObject::tick(double time, double delta) {
  // This stands before the player test below, so refused peers are dropped even while no player
  // counts as connected.
  if (inServerCode()) dropRefusedPeers();
  if (countPlayers() == 0) return;
  if (auto* stack = dynamic_cast<ContextOverlay*>(pendingStack.get()); stack && inServerCode()) {
    // The link is emptied before the stack is shown; otherwise the next tick would show it again,
    // and the pause test below would stay blocked.
    pendingStack.set(nullptr);
    showOverlay(stack);
  }

  if (!inServerCode() && THEROLE && (THEROLE->gameType == 2 || THEROLE->gameType == 3)) {
    if (!chatEntry && theGlobal && qel && qel->pQelInput &&
        qel->pQelInput->wasKeyReleased(theGlobal->gameConfiguration.chatKey))
      chatEntry = std::make_unique<ContextChatEntry>();
    // A finished entry is deleted before the tick below, so it is never ticked after it asked to
    // close.
    if (chatEntry && chatEntry->bCloseRequested) chatEntry.reset();
    if (chatEntry) chatEntry->tick(time, delta);
  }

  if (ContextOverlay* overlay = getContextOverlay()) {
    // The records tick even though the world stands still under the overlay.
    if (QelBase* list = getPlayerInfoList()) list->tick(time, delta);
    if (!inServerCode()) overlay->tick(time, delta);
  } else {
    // While this is set, showOverlayStack called from a child parks its stack in pendingStack
    // instead of showing it at once.
    bTickingWorld = true;
    QelBase::tick(time, delta);
    bTickingWorld = false;
  }

  // The overlay is looked up again, because the world's tick may have brought one up or left a
  // stack waiting, and the pause menu must not take its place.
  if (inServerCode() && !getContextOverlay() && !pendingStack.get()) {
    for (const PlayerInfo* pi : livePlayers()) {
      if (pi->lastKey != KEY_ESCAPE && pi->lastKey != KEY_PAUSE) continue;
      auto* pause = new PauseOverlay();
      THEROLE->registerObject(pause);
      showOverlay(pause);
      // One menu is enough: when two players press Escape in the same tick, only the first in the
      // list opens it.
      break;
    }
  }
}

void MyRootObject::render() {
  if (ContextOverlay* overlay = getContextOverlay()) {
    if (!(THEROLE && THEROLE->bSecondLocalClient)) overlay->render();
  } else {
    QelBase::render();
  }
  // Drawn last, so the chat entry lies over the overlay or the world.
  if (chatEntry) chatEntry->render();
}
