/*
 * Moves an egg on every side but lets just the side that is no pure client end it. launch and
 * breakEgg send the calls, local_launch and local_breakEgg carry them out. The checks in tick run
 * in order: visibility, break line, then the ships, so an egg that ends as invisible makes no
 * splash and one that breaks can no longer hit.
 */
#include "bullets/Egg5.h"

#include <cmath>

#include "audio/Sound.h"
#include "base/GameRandom.h"
#include "base/LogicalScreen.h"
#include "engine/ResourceManager.h"
#include "fx/EffectRules.h"
#include "fx/EggBreak.h"
#include "gfx/Texture.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "rpc/Egg5RPCTable.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"

QEL_REGISTER_CLASS(Egg5, Bullet, QEL_FACTORY(Egg5));

Egg5::Egg5() : breakOffset(gameRandomFloat() * 16.0f - 16.0f) { setSkin(EffectRules::findSkin(u"egg:0")); }

Egg5::SizeFrame Egg5::sizeFrame(int32_t n, float scale, bool bEvenSkin) {
  SizeFrame f{0, scale};
  // With n = 6 and scale 4 the loop gives skin 2 at scale 2, then skin 4 at scale 1. With n = 4 it
  // stops at skin 2 and leaves scale 2 to be drawn. The 1.01 keeps a scale of 1 with a rounding
  // error from being halved.
  while (f.scale > 1.01f && f.skin < n - 2) {
    f.scale *= 0.5f;
    f.skin += 2;
  }
  if (!bEvenSkin) ++f.skin;
  return f;
}

float Egg5::breakLine(const GameWorld& controller) const {
  // The play field's world units per logical pixel.
  const float s = controller.visibleRect.right / float(kLogicalScreenWidth / 2);
  // With s = 1 the amount added to bottom is 25 plus an offset in [-16, 0), so from 9 to just
  // under 25.
  return controller.visibleRect.bottom + kBreakDepth * (1.0f + s) + breakOffset;
}

void Egg5::tick(double, double delta) {
  if (waitsForNextFrame()) return;
  position = position + velocity * float(delta);
  updateXform();
  if (isPureClient()) return;
  if (endIfInvisible()) return;
  GameWorld* controller = currentGameController();
  if (!controller) return;
  if (position.y < breakLine(*controller)) {
    {
      // The splash is the clients': the call goes to them.
      ClientScope client;
      breakEgg();
    }
    bDead = true;
    return;
  }
  hitFirstTarget(playerSpheres(*controller), [this](const HitSphere& s) { return s.sweepContains(position, 0.0f); });
}

void Egg5::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  velocity.z = 0.0f;
  packet.doFloat16(&velocity.x);
  packet.doFloat16(&velocity.y);
  velocity.z = 0.0f;
}

void Egg5::local_launch(V3 at, float angle, float speed, float scale, bool bEvenSkin) {
  launchStraight(at.x, at.y, angle);
  // Pairs with waitsForNextFrame in tick, which holds the egg still during the frame of its
  // launch.
  noteLaunchFrame();
  velocity = headingDir * speed;
  Texture* sheet = EffectRules::findSheet(u"egg");
  const int32_t n = int32_t(sheet->skins.size());
  const SizeFrame f = sizeFrame(n, scale, bEvenSkin);
  // A sheet with an odd number of skins can end up here: n = 3, scale 2 and bEvenSkin false give
  // skin 3.
  if (f.skin >= n) QEL_FATAL(u"Could not find resource '%s:%d'.", u"egg", f.skin);
  setScaleXY(f.scale);
  setSkin(sheet->skins[size_t(f.skin)]);
}

void Egg5::local_breakEgg() {
  GameWorld* controller = currentGameController();
  if (controller && controller->underlayLayer) controller->underlayLayer->addChild(new EggBreak(position));
  ResourceManager* resources = qelCore ? qelCore->pResourceManager.get() : nullptr;
  if (auto* sound = resources ? dynamic_cast<Sound*>(resources->find(false, u"eggBreakSound")) : nullptr)
    playSoundAt(sound, position, -0.25f, 0.0f);
}

void Egg5::launch(V3 at, float angle, float speed, float scale, bool bEvenSkin) {
  RPC_Egg5_launch::call(this, at, angle, speed, scale, bEvenSkin);
}

void Egg5::breakEgg() { RPC_Egg5_breakEgg::call(this); }
