#pragma once
// The photon swarm's own part of the weapon type scheme (type 8,
// WeaponPhotonSwarm in WeaponOfType.h): four photons at every level from a
// row across the ship's tail, each on a course of its own through three
// points ahead that the synchronised generator scatters sideways, so that
// every peer lays the same courses.

#include "weapons/Weapon.h"

// The photon swarm's volleys: four weak photons at every level (below 0
// too), four strong ones from 20, at 1000 a second along their courses.
VolleyTable photonSwarmVolleys();
