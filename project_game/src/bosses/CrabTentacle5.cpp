/*
 * Turns a kind number into a chain of joints and swings that chain with one call. buildSegments
 * and aim only send; the work is done in local_buildSegments and local_aim. buildPlainSegments is
 * kept apart from the virtual local_buildSegments, so a subclass can build the same joints and
 * append members of its own. The member list is the chain: the first child is the root, which tick
 * ties to the arm, and joints are added in their order along it.
 */
#include "bosses/CrabTentacle5.h"

#include "bosses/CrabTentacle5Segment.h"
#include "nav/Navigator.h"
#include "object/QelBaseRPC.h"
#include "object/ReplicationRole.h"
#include "rpc/CrabTentacle5RPCTable.h"

QEL_REGISTER_CLASS(CrabTentacle5, EnemyGroup, QEL_FACTORY(CrabTentacle5));

namespace CrabTentacle5File {

struct Joint {
  float x, scale, size;
};
// Only the first count entries of joints are filled; the others are zero and must not be built.
struct Kind {
  int32_t count;
  Joint joints[3];
};
// By kind 1 to 3: each joint's place along its predecessor's axis, scale and size.
constexpr Kind kKinds[3] = {
    {1, {{0.0f, 0.75f, 1.0f}}},
    {2, {{0.0f, 1.0f, 1.0f}, {CrabTentacle5::kJointSpacing, 0.75f, 1.0f}}},
    {3, {{0.0f, 1.0f, 1.0f}, {CrabTentacle5::kJointSpacing, 0.75f, 1.0f}, {CrabTentacle5::kJointSpacing, 0.75f, 0.75f}}},
};

}  // namespace CrabTentacle5File

CrabTentacle5::CrabTentacle5() = default;

void CrabTentacle5::tick(double time, double delta) {
  if (auto* first = dynamic_cast<Renderable*>(static_cast<QelBase*>(pFirstChild))) first->setPostXform(xform);
  EnemyGroup::tick(time, delta);
}

bool CrabTentacle5::acceptsCall(const RPC& call, UString& why) const {
  if (dynamic_cast<const RPC_QelBase_releaseChildren*>(&call) || dynamic_cast<const RPC_QelBase_removeChild*>(&call)) {
    why = u"the release of a crab arm's joints";
    return false;
  }
  return EnemyGroup::acceptsCall(call, why);
}

void CrabTentacle5::buildPlainSegments(V3 at, float angle, int32_t kind) {
  Enemy::local_construct();
  if (navigator) navigator->local_setPosition(V3(at.x, at.y, 0.0f), angle, nullptr);
  // Placed at once too, so that the arm's frame is right before its first tick.
  position = V3(at.x, at.y, 0.0f);
  rotation.z = angle;
  updateXform();
  // Checked before the table is read, as kind - 1 is the index. An arm of another kind has been
  // constructed and placed by now, but gets no plain joints.
  if (kind < 1 || kind > 3) return;
  const bool mirrored = at.x < 0.0f;
  const CrabTentacle5File::Kind& k = CrabTentacle5File::kKinds[kind - 1];
  for (int32_t i = 0; i < k.count; ++i) {
    const CrabTentacle5File::Joint& j = k.joints[i];
    auto* segment = new CrabTentacle5Segment();
    if (ReplicationRole::current) ReplicationRole::current->registerObject(segment);
    segment->place(V3(j.x, 0.0f, 0.0f), j.scale, j.size, mirrored);
    segment->sendNetPostReplicate();
    segment->sendNetPostReplicateLate();
    addMember(segment);
  }
}

void CrabTentacle5::local_buildSegments(V3 at, float angle, int32_t kind) { buildPlainSegments(at, angle, kind); }

void CrabTentacle5::local_aim(float a0, float a1, float a2, float a3, float rate) {
  const float angles[4] = {a0, a1, a2, a3};
  int32_t index = getChildCount() - 1;
  float r = rate;
  float d = 1.0f / rate;
  float t = 0.0f;
  for (BasicLink* p = pFirstChild; p; p = p->pNext, --index) {
    auto* segment = dynamic_cast<CrabSegment5*>(static_cast<QelBase*>(p));
    // A member that is no joint still uses up an index, yet adds nothing to the delay.
    if (!segment) continue;
    segment->setAngle(angles[index < 3 ? (index < 0 ? 0 : index) : 3], t, r);
    // With rate 2 the turns last 0.5, 0.375 and 0.28125 s and start at 0, 0.0625 and 0.109375 s.
    // The delay grows by the old d, so this must come before d shrinks.
    t = t + 0.125f * d;
    d = 0.75f * d;
    r = 1.0f / d;
  }
}

void CrabTentacle5::buildSegments(V3 at, float angle, int32_t kind) {
  RPC_CrabTentacle5_buildSegments::call(this, at, angle, kind);
}

void CrabTentacle5::aim(float a0, float a1, float a2, float a3, float rate) {
  RPC_CrabTentacle5_aim::call(this, a0, a1, a2, a3, rate);
}
