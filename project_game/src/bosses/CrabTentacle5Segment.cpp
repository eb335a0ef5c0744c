/*
 * Adds a hit sphere and a skin to the common joint, both chosen by the side the arm is on.
 */
#include "bosses/CrabTentacle5Segment.h"

#include "enemies/ObstacleRules.h"
#include "fx/EffectRules.h"
#include "rpc/CrabTentacle5SegmentRPCTable.h"

QEL_REGISTER_CLASS(CrabTentacle5Segment, CrabSegment5, QEL_FACTORY(CrabTentacle5Segment));

void CrabTentacle5Segment::local_place(V3 at, float newScale, float newSize, bool mirrored) {
  CrabSegment5::local_place(at, newScale, newSize, mirrored);
  // The base step runs first; the sphere's y is then 5 for a mirrored joint and -5 otherwise.
  ObstacleRules::addHitSphere(*this, V3(kSphereX, mirrored ? kSphereSide : -kSphereSide, 0.0f), kSphereRadius);
}

void CrabTentacle5Segment::netPostReplicate() {
  CrabSegment5::netPostReplicate();
  setSkin(EffectRules::findSkin(bMirrored ? u"bossCrab5Tentacle:1" : u"bossCrab5Tentacle:0"));
}

void CrabTentacle5Segment::place(V3 at, float newScale, float newSize, bool mirrored) {
  RPC_CrabTentacle5Segment_place::call(this, at, newScale, newSize, mirrored);
}
