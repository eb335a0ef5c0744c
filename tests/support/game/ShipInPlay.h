#pragma once
// Puts the ships of a started session into play at once, without their
// entry: a ship's construction leaves it waiting (state 1) with its hit
// spheres disabled. On the server every ship's spheres are enabled and the
// ship goes to state 3; then frames run until every client has it there
// too. False without a ship on the server, when that took longer than
// maxFrames or when the worlds differed (the harness's first difference
// says which).

class GameSessionHarness;

bool putShipsInPlay(GameSessionHarness& h, int maxFrames = 30);
