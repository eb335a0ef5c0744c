#pragma once
// The menus' sounds, found by their names in the resource catalogue; a name
// the catalogue lacks plays nothing.

// At the sound's own pitch.
void playMenuSound(const char16_t* name);
// At that frequency factor.
void playMenuSoundAt(const char16_t* name, float factor);
