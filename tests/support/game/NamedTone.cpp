/*
 * The tone's lastPlayTime doubles as the played flag: it is set to -100, and any other value
 * counts as played.
 */
#include "support/game/NamedTone.h"

#include "audio/Sound.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "support/game/ToneSound.h"

namespace {

// Long before any frame of a test.
constexpr double kNeverPlayed = -100.0;

} // namespace

NamedTone::NamedTone(const std::string& folder, const char16_t* name) : sound(makeToneSound(folder)) {
  sound->minRepeatInterval = 0.0;
  sound->lastPlayTime = kNeverPlayed;
  qel->pResourceManager->addResource(sound, name);
}

NamedTone::~NamedTone() { delete sound; }

// The exact comparison of doubles holds because the marker is only assigned, never computed.
bool NamedTone::played() const { return sound->lastPlayTime != kNeverPlayed; }

void NamedTone::reset() { sound->lastPlayTime = kNeverPlayed; }
