#pragma once
// A sound of the running engine made from a one-second 22050 Hz tone that
// is written as a WAV file into the folder: plays audibly on the null output.

#include <string>

class Sound;

// The caller owns the sound; it may play at once.
Sound* makeToneSound(const std::string& folder);
