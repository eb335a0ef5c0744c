#pragma once
// The size of the screen mode that the graphics run in, for the local
// decorations that fill the screen or sit by its size; the logical screen's
// size before a mode is chosen.

int screenModeWidth();
int screenModeHeight();
