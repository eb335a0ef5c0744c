#pragma once
// The coop boss's corn attack, for the tests until the boss throws it: on
// every side alike, as the boss's attack call builds it (the same draws of
// the session's generator, the same UIDs, no spawn command), a CornEnemy3 enters beyond the
// left or right border at the bottom of the visible play field and flies a
// four-second curve to a goal anywhere across it, from a quarter below the
// middle up to the top edge, with no kill command after it.

class CornEnemy3;
class GameSessionHarness;

// The cob made, registered, constructed, post-replicated, put into the enemy
// layer and started on its path on the server and on every client; the
// server's cob is returned.
CornEnemy3* throwCornEnemy3(GameSessionHarness& h);
