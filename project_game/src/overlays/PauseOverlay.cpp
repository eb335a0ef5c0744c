/*
 * Builds the pause menu from three items and polls their activation flags in each tick. Resuming
 * only asks this overlay to close, while quitting records a reason on the network role. Drawing
 * puts the shared game and menu picture down first and the other players' pointers on top.
 */
#include "overlays/PauseOverlay.h"

#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fonts/FontQuad.h"
#include "gfx/Renderable.h"
#include "gfx/Skin.h"
#include "language/Language.h"
#include "menus/MenuButton.h"
#include "menus/MenuItem.h"
#include "menus/MenuPanel.h"
#include "menus/SoundCheckBox.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "world/PlayerInfo.h"
#include "world/GameServices.h"

QEL_REGISTER_CLASS(PauseOverlay, ModalOverlay, QEL_FACTORY(PauseOverlay));

namespace {

constexpr float PANEL_WIDTH = 384.0f;
// Where a player's name stands from the player's pointer, and how.
constexpr float NAME_OFFSET_X = 35.0f;
constexpr float NAME_OFFSET_Y = -30.0f;
constexpr uint32_t NAME_TEXT_FLAGS = 0x203;

UString text(const char16_t* key) { return qel->pLanguage->getText(key); }

// A player's name colour: the paint last applied to the ship, white before one.
UColor playerColour(const PlayerInfo& player) {
  // Paint 0 means none was applied; otherwise the alpha is forced to opaque, so 0x00102030 becomes
  // 0xFF102030.
  return player.shipPaintColour ? (player.shipPaintColour | 0xFF000000u) : 0xFFFFFFFFu;
}

} // namespace

PauseOverlay::PauseOverlay() {
  const float s = float(itemSpacing);
  addChild(new MenuPanel(V3(0.0f, 0.0f, 0.0f), PANEL_WIDTH, PANEL_WIDTH - s, false, text(u"PAUSED")));
  resumeButton = new MenuButton(V3(0.0f, s, 0.0f), text(u"RESUME"), text(u"RESUMEHINT"));
  addItem(resumeButton);
  quitButton = new MenuButton(V3(0.0f, 0.0f, 0.0f), text(u"QUITGAME"), text(u"QUITGAMEHINT"));
  addItem(quitButton);
  // The check box is given the flag's address and not its value, so that it can work on the
  // setting itself.
  bool* mute = GameServices::get().muteAudioFlag();
  muteCheckBox = new SoundCheckBox(V3(-103.0f, -2.0f * s, 0.0f), mute, text(u"MUTEAUDIO"), text(u"MUTEAUDIOHINT"));
  muteCheckBox->captionLocation = readingOrder.skinAlignEnd;
  addItem(muteCheckBox);
}

void PauseOverlay::tickContents(double time, double step) {
  ModalOverlay::tickContents(time, step);
  if (resumeButton->bActivated) {
    // Cleared at once, so that one press acts once.
    resumeButton->bActivated = false;
    bCloseRequested = true;
  }
  if (quitButton->bActivated) {
    // Cleared even when the press came too early: such a press is dropped, not acted on later.
    quitButton->bActivated = false;
    // A press that came with the key that opened the menu does not quit.
    if (timeInState > minimumShowTime && THEROLE) THEROLE->quitReason = QUIT_USERQUIT;
  }
}

void PauseOverlay::renderContents() {
  renderOverGame();
  renderRemotePointers();
}

void PauseOverlay::renderRemotePointers() {
  const NetRole* role = THEROLE;
  // Without a role, or in game types 0 and 1, no pointers are drawn.
  if (!role || role->gameType == 0 || role->gameType == 1) return;
  QelBase* list = GameServices::get().playerInfoList();
  auto* picture = dynamic_cast<Skin*>(qel->pResourceManager->find(false, u"mousePointer:0"));
  if (!list || !picture) return;
  const bool bEveryPlayer = role->gameType == NetHost::GAME_TYPE_PLAYBACK;
  FontQuad* font = MenuItem::gameFont(u"fontSmall");
  // One renderable serves for all the players and is moved from one to the next.
  Renderable pointer;
  pointer.setSkin(picture);
  for (ChildIterator it(list, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    const auto* player = dynamic_cast<PlayerInfo*>(it.get<QelBase>());
    // The player with this machine's host UID is left out, except in a playback, where everyone is
    // shown.
    if (!player || (!bEveryPlayer && player->hostUID == role->hostUID)) continue;
    const V3& at = player->pointer;
    pointer.setPosition(at.x, at.y, 0.0f);
    pointer.render();
    font->drawTextAt(at.x + NAME_OFFSET_X, at.y + NAME_OFFSET_Y, 0.0f, playerColour(*player), NAME_TEXT_FLAGS,
                     player->name);
  }
  // Detaches the picture that came from the resource manager before the local renderable is
  // destroyed.
  pointer.setSkin(nullptr);
}
