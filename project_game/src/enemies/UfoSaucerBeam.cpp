#include "enemies/UfoSaucerBeam.h"

#include "base/LogicalScreen.h"
#include "fx/ArcEffect.h"
#include "fx/ArcQuad.h"
#include "fx/EffectRules.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "world/CreateByClass.h"
#include "world/FiredTaperBeam.h"
#include "world/GameWorld.h"
#include "rpc/UfoSaucerBeamRPCTable.h"

QEL_REGISTER_CLASS(UfoSaucerBeam, Enemy, QEL_FACTORY(UfoSaucerBeam));

namespace UfoSaucerBeamFile {

constexpr float kStraightDown = -1.5708f;
// The strip starts at its position and runs along its x axis.
constexpr int kStartAligned = 4;

}  // namespace UfoSaucerBeamFile

UfoSaucerBeam::UfoSaucerBeam() { applyKind(kinds[KIND_BEAM]); }

UfoSaucerBeam::~UfoSaucerBeam() = default;

void UfoSaucerBeam::local_construct() {
  UfoSaucer::local_construct();
  setKindHealth(kinds[KIND_BEAM]);
}

void UfoSaucerBeam::local_attack(V3 at, int32_t attackType) {
  namespace F = UfoSaucerBeamFile;
  GameWorld* controller = currentGameController();
  if (attackType == kWarning) {
    ServerScope server;
    if (server.bActive || !controller || !controller->underlayLayer) return;
    if (ArcEffect* warning = makeWarning(this, at, controller->cameraDistance))
      controller->underlayLayer->addChild(warning);
    return;
  }
  if (attackType != kBeam) return;
  auto* beam = createByClass<FiredTaperBeam>(GameClass::BulletTaper1);
  if (!beam) return;
  auto* object = dynamic_cast<QelBase*>(beam);
  if (ReplicationRole::current) ReplicationRole::current->registerObject(object);
  beam->launch(this, at, F::kStraightDown, kBeamSpread, kBeamRate, kBeamFade);
  object->sendNetPostReplicate();
  object->sendNetPostReplicateLate();
  if (controller && controller->enemyBulletLayer) {
    controller->enemyBulletLayer->sendAddChild(object);
    // Fired by an attack command in the server's tick, after the walk of the
    // shots' layer: the server's beam takes this frame's step at once, as
    // the clients' copies, which arrive before their ticks, take it there.
    controller->tickAddedInLayerTick(object, this);
  }
}

ArcEffect* UfoSaucerBeam::makeWarning(QelBase* saucer, V3 at, float cameraDistance) {
  namespace F = UfoSaucerBeamFile;
  Skin* source = EffectRules::findSkin(u"warningBeam:0");
  if (!source) return nullptr;
  auto* warning = new ArcEffect(source, kWarningScroll);
  warning->link.set(saucer);
  warning->followTarget = true;
  warning->arcQuad()->setLength(float(kLogicalScreenHeight));
  warning->arcQuad()->setAlignment(F::kStartAligned);
  warning->position = at;
  warning->rotation = V3(0.0f, 0.0f, F::kStraightDown);
  warning->setScaleXY(cameraDistance);
  warning->life = kWarningLife;
  warning->color = kWarningColour;
  warning->updateXform();
  return warning;
}

void UfoSaucerBeam::construct() { RPC_UfoSaucerBeam_construct::call(this); }
