#pragma once
// Players drawn at random from the session root's list, for enemies that aim
// at one: from the game generator among the players that have a ship (where
// only the server draws), or from the session's synchronised generator among
// all players (where every side draws alike).

class PlayerInfo;

class PlayerPick {
 public:
  // A player that has a ship, drawn from the game generator, or none.
  static PlayerInfo* withShip();
  // One draw of the session's generator over the list's length, then the
  // player at that place among the list's players (none past their end, or
  // without a list, a role or a player).
  static PlayerInfo* synchronised();
};
