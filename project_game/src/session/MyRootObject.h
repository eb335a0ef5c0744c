#pragma once
// The replicated root of a game session, registered under UID 1 on every
// side: it owns the list of player records and the game controller, keeps
// the in-game overlay that is shown, admits and removes players on the
// server, resumes a saved solo game, routes system messages to the client's
// message list, opens the chat entry in network games and the pause menu on
// Escape or Pause, and answers which player is local, solo, random or free.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/UString.h"
#include "net/NetRoleSync.h"
#include "object/TargetLink.h"

class ContextChatEntry;
class ContextOverlay;
class GameController;
class GameWorld;
class PlayerInfo;
class PointerPacket;

class MyRootObject : public NetRoleSync {
  QEL_DECLARE_CLASS(MyRootObject)

 public:
  // The host UID of a player record that stands for a player who is not
  // connected yet: the player of a resumed game.
  static constexpr uint32_t PLACEHOLDER_HOST_UID = 0xFEFDFCFBu;
  // Player ids are 0 .. MAX_PLAYERS - 1.
  static constexpr int32_t MAX_PLAYERS = 16;
  // The key codes that open the pause menu: Escape and Pause.
  static constexpr int32_t KEY_ESCAPE = 1;
  static constexpr int32_t KEY_PAUSE = 197;

  MyRootObject();
  // Releases the overlay that is shown and deletes the chat entry.
  ~MyRootObject() override;

  // NetRoleSync's, then "gameController", "playerInfoList", "contextOverlay".
  void addPropertiesTo(PropertyContainer& container) override;
  // The child list; references to the game controller, the player list and
  // the overlay; the role's next object UID, so that a client goes on with
  // the server's numbering.
  void netSerializeState(Packet& packet) override;
  // Nothing while no player is connected; only the players (and on a client
  // the overlay) while an overlay is shown; the chat entry in network games;
  // on the server the pause menu when a player pressed Escape or Pause.
  void tick(double time, double delta) override;
  // The overlay alone while one is shown (nothing for a muted role), else the
  // children; then the chat entry.
  void render() override;

  // The player list and the game controller; in a solo game the saved game,
  // the wave save before the planet save.
  void start() override;
  // The first placeholder record becomes the new player, or a new record is
  // made; then the join is announced and the synchronised generator reseeded.
  // With every id taken the peer is refused as the server is full.
  void server_playerConnected(PeerLink* node) override;
  // The player's record is announced as gone and released; a peer without a
  // record is logged and ignored.
  void server_playerDisconnected(PeerLink* node) override;
  // A peer deletes neither the root, nor the controller, nor the player list,
  // nor the record of this machine's own player: the session holds them.
  bool allowsPeerDeletion(const QelBase& part) const override;

  // Resumes the session from a saved game of that kind when the packet holds
  // a valid game controller's part and player's part and nothing more; else
  // logs "Corrupted saved game. Discarding." and changes nothing. True when
  // the game was resumed.
  bool resumeFromSavegame(int32_t kind, PointerPacket& savePacket);
  // The current profile's saved game of a kind, or none.
  virtual std::unique_ptr<PointerPacket> loadSavegamePacket(int32_t kind) const;

  // The lookups; each gives none when nothing fits.
  PlayerInfo* findPlayerInfoByHost(uint32_t hostUID) const;
  PlayerInfo* findLocalPlayerInfo() const;
  PlayerInfo* findSoloPlayerInfo() const;
  // The same player on every side: a draw of the synchronised generator.
  PlayerInfo* findRandomPlayerInfo() const;
  // A choice of one side alone: a draw of the game random generator.
  PlayerInfo* findRandomPlayerInfo_local() const;
  // Live records that are no placeholder.
  int32_t countPlayers() const;
  // The smallest id that no live record carries, or -1 when all are taken.
  int32_t getAvailablePlayerID() const;

  // Each sends its call and runs it here.
  void showOverlay(ContextOverlay* overlay);
  void hideOverlay();
  void hideOverlayIfCurrent(int32_t overlayUID);
  void addSystemMessage(bool bBeep, const UString& text);

  // On the server: a new overlay stack for that story sequence, registered
  // (so every client gets one), given its stack ID, built on every side and
  // shown. The game controller calls it when it sets up a planet and when
  // the mission is won. Asked for while the world ticks, the stack is shown
  // at the start of the server's next tick, before the world would tick: a
  // client takes the call before its own tick of the frame, so a stack shown
  // in the middle of the server's tick would stop the client's world one
  // tick before the server's.
  static void showOverlayStack(int32_t stackID);

  void local_showOverlay(QelBase* overlay);
  void local_hideOverlay();
  void local_hideOverlayIfCurrent(int32_t overlayUID);
  void local_addSystemMessage(const UString& text, bool bBeep);

  GameController* getGameController() const;
  // The same, as its game objects see it.
  GameWorld* getGameWorld() const;
  QelBase* getPlayerInfoList() const;
  ContextOverlay* getContextOverlay() const;

  // Weak links: the controller and the list are children of the root, the
  // overlay hangs in no tree; a link clears itself when its object goes.
  TargetLink gameController;
  TargetLink playerInfoList;
  TargetLink contextOverlay;
  // On the server, the stack made during the world's tick and shown at the
  // start of the next tick; never replicated.
  TargetLink pendingStack;
  // While the root ticks its children (the player list and the world).
  bool bTickingWorld = false;
  // This machine's chat entry; never replicated.
  std::unique_ptr<ContextChatEntry> chatEntry;

 private:
  // The live records of the list, in list order.
  std::vector<PlayerInfo*> livePlayers() const;
  // A new record, registered, constructed on every side and added to the list.
  PlayerInfo* addPlayerInfo(uint32_t hostUID, const UString& name);
  // Sends the refusal to the peers refused since the last tick and drops them.
  void dropRefusedPeers();

  // Host UIDs of peers that found the session full.
  std::vector<uint32_t> refusedHosts;
};

#include "rpc/SessionRPCTable.h"
