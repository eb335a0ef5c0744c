#pragma once
// A player drawn at random from the session root's list by the session's
// synchronised generator, for enemies that aim at one where every side draws
// alike (a draw among players with a ship by the game generator, where only
// the server draws, is PlayerInfo::randomWithShip).

class PlayerInfo;

class PlayerPick {
 public:
  // One draw of the session's generator over the list's length, then the
  // player at that place among the list's players (none past their end, or
  // without a list, a role or a player).
  static PlayerInfo* synchronised();
  // The same by one draw of the game generator, for a choice that only the
  // server makes.
  static PlayerInfo* local();
};
