/*
 * Runs a list of story overlays one at a time from its front. The stack ID arrives by packet or
 * RPC, netPostReplicate() turns it into the overlay list on a client, and tickContents() then
 * activates, ticks and releases the first entry until none is left. The list owns the overlays,
 * while activeOverlay only remembers which one has already been activated.
 */
#include "overlays/OverlayStack.h"

#include "rpc/OverlaysRPCTable.h"

#include "audio/QelAudio.h"
#include "audio/SoundStream.h"
#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "input/QelInput.h"
#include "menus/ScreenFade.h"
#include "net/NetRole.h"
#include "object/Packet.h"
#include "world/GameServices.h"

QEL_REGISTER_CLASS(OverlayStack, ContextOverlay, QEL_FACTORY(OverlayStack));

namespace {

// How long the story's music takes to fade out when the stack goes.
constexpr double MUSIC_FADE_SECONDS = 1.0;

} // namespace

OverlayStack::OverlayStack() = default;

OverlayStack::~OverlayStack() {
  // Cleared before the loop because it points into the list being emptied.
  activeOverlay = nullptr;
  while (overlayList.pLastChild) overlayList.pLastChild->release();
}

void OverlayStack::netSerializeState(Packet& packet) {
  QelBase::netSerializeState(packet);
  int32_t id = stackID;
  packet.doVarInt(&id);
  // The ID goes through a local copy, so a failed read leaves stackID untouched.
  if (packet.isWriting() || packet.hasError()) return;
  if (!isKnownStackID(id)) {
    QEL_LOG(u"WARNING: overlay stack %d read with the unknown stack ID %d; it shows nothing.", objectUID, id);
    id = 0;
  }
  stackID = id;
}

void OverlayStack::netPostReplicate() {
  ContextOverlay::netPostReplicate();
  // The server's copy stays empty and is never ticked.
  const NetRole* role = THEROLE;
  // An ID reset to 0 while reading ends at the next test: the list stays empty and the first tick
  // asks to close.
  if (role && role->isServer()) return;
  if (!isKnownStackID(stackID)) return;
  GameServices::get().buildStoryOverlays(stackID, overlayList);
  // Black at once: the screen fades in when the first overlay is activated.
  // A stack without a sequence yet closes at once and leaves the screen be.
  if (!overlayList.pFirstChild) return;
  ContextManager* manager = GameServices::get().contextManager();
  if (manager && manager->screenFade) {
    manager->screenFade->target = 1.0f;
    manager->screenFade->level = 1.0f;
  }
}

void OverlayStack::setStackID(int32_t id) {
  if (!isKnownStackID(id)) QEL_FATAL(u"Unknown overlay stack");
  // Checked before sending, because a receiver merely logs an unknown ID and drops it.
  RPC_OverlayStack_setStackID::call(this, id);
}

void OverlayStack::local_setStackID(int32_t id) {
  if (!isKnownStackID(id)) {
    QEL_LOG(u"WARNING: overlay stack %d was sent the unknown stack ID %d; it shows nothing.", objectUID, id);
    return;
  }
  stackID = id;
}

Context* OverlayStack::getCurrentOverlay() const { return static_cast<Context*>(overlayList.pFirstChild); }

bool OverlayStack::skipPressed() {
  const QelInput& input = *qel->pQelInput;
  int fire1 = ContextManager::DEFAULT_FIRE_KEY_1, fire2 = ContextManager::DEFAULT_FIRE_KEY_2;
  if (ContextManagerHooks::getFireKeys) ContextManagerHooks::getFireKeys(&fire1, &fire2);
  return input.anyTouchWentUp() || input.wasKeyReleased(fire1) || input.wasKeyReleased(fire2);
}

void OverlayStack::tickContents(double time, double step) {
  ContextOverlay::tickContents(time, step);
  Context* current = getCurrentOverlay();
  if (current) {
    // Skipping is held off during chat entry, where the fire keys may be part of the typing. It
    // only sets the flag, so a skip and an overlay's own wish to close take the same path below.
    if (!GameServices::get().isChatEntryOpen() && skipPressed()) current->bCloseRequested = true;
    if (current->bCloseRequested) {
      current->onDeactivate(true);
      // Must happen before the release, or the pointer would outlive the overlay.
      if (activeOverlay == current) activeOverlay = nullptr;
      current->release();
    }
  }
  // Read again, so that the next overlay starts in the same tick in which the last one was
  // released.
  current = getCurrentOverlay();
  if (!current) {
    bCloseRequested = true;
    return;
  }
  // True once for an overlay, before its first tick, as activeOverlay is set at the end. Fading to
  // 0 here lifts the black set in netPostReplicate().
  if (current != activeOverlay) {
    current->onActivate(true);
    ContextManager* manager = GameServices::get().contextManager();
    if (manager && manager->screenFade) manager->screenFade->target = 0.0f;
  }
  current->doTick(localTime, timeStep);
  activeOverlay = current;
}

void OverlayStack::renderContents() {
  ContextOverlay::renderContents();
  if (Context* current = getCurrentOverlay()) current->doRender();
}

void OverlayStack::onDeactivate(bool bClosing) {
  ContextOverlay::onDeactivate(bClosing);
  if (Context* current = getCurrentOverlay()) current->onDeactivate(true);
  QelAudio* audio = qel ? qel->pQelAudio.get() : nullptr;
  if (audio && audio->pCurrentMusic) {
    audio->pCurrentMusic->setVolume(0.0f, MUSIC_FADE_SECONDS);
    // With the stream let go, a second deactivation finds no music and starts no second fade.
    audio->pCurrentMusic = nullptr;
  }
}
