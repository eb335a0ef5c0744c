#pragma once
// The travel of a movement that cruises and then brakes to rest at a set
// distance, shared by the actors and the game's helpers.

// The distance covered at time t by a movement starting at speed v that
// brakes at a to come to rest exactly at distance D; *bArrived (when given)
// is set once it has.
float calcAcceleratedTravel(double t, float D, float v, float a, bool* bArrived = nullptr);
