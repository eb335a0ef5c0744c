#pragma once
// A player's ship enters play through its life cycle: it waits, flies in
// and is in play two seconds after it was made, under the entry's shield
// ring for two seconds more. Tests that need ships in play run the session
// through the entry with these.

class GameSessionHarness;

// Runs frames until every player's ship is in play on the server and on
// every client (and, with bShieldGone, no longer shielded there), at most
// maxFrames or until the worlds differ; whether that was reached.
bool runUntilShipsInPlay(GameSessionHarness& h, bool bShieldGone = false, int maxFrames = 600);
