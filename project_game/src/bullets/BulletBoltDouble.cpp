/*
 * Adds a second drawn layer to the bolt while leaving movement and hits to BulletBolt. Both layers
 * read the one framePhase, which the base tick advances, so they stay in step even if their sheets
 * hold different numbers of skins. The front layer is rendered after the bolt and takes its place
 * from the bolt's transform.
 */
#include "bullets/BulletBoltDouble.h"

#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "object/Packet.h"
#include "rpc/BulletBoltDoubleRPCTable.h"

QEL_REGISTER_CLASS(BulletBoltDouble, BulletBolt, QEL_FACTORY(BulletBoltDouble));

const BulletBolt::Variant BulletBoltDouble::variants[3] = {
    {"BulletBoltDouble", nullptr, nullptr},
    {"BulletBoltDouble1", u"bulletBolt1Back", u"bulletBolt1Front"},
    {"BulletBoltDouble2", u"bulletBolt2Back", u"bulletBolt2Front"},
};

template class BulletVariant<BulletBoltDouble, 1>;
template class BulletVariant<BulletBoltDouble, 2>;

BulletBoltDouble::BulletBoltDouble() = default;

void BulletBoltDouble::applyVariant(const Variant& variant) {
  BulletBolt::applyVariant(variant);
  frontFrameSheet = frameSheetNamed(variant.frontFrameSheet);
}

void BulletBoltDouble::tick(double time, double delta) {
  BulletBolt::tick(time, delta);
  // The base tick returns nothing, so bDead is how a bolt that ended during it is noticed here.
  if (decidesHits() || bDead || !pSkin || !hasFrames(frontFrameSheet)) return;
  // The local offset is set before the bolt's world transform is applied on top; this runs after
  // the base tick so that the layer uses the moved position.
  frontLayer.position = pSkin->origin;
  frontLayer.updateXform();
  frontLayer.setPostXform(xform);
  Skin* frame = frameOf(*frontFrameSheet, framePhase);
  if (frame != frontLayer.pSkin) frontLayer.setSkin(frame);
}

void BulletBoltDouble::render() {
  GameObject::render();
  if (!bNoRender) frontLayer.render();
}

void BulletBoltDouble::netSerializeState(Packet& packet) {
  BulletBolt::netSerializeState(packet);
  packet.doU32(&frontLayer.color);
}

void BulletBoltDouble::local_launchDouble(V3 at, float angle, float newSpeed, float newScale, UColor colour,
                                          UColor frontColour) {
  local_launch(at, angle, newSpeed, newScale, colour);
  frontLayer.color = frontColour;
}

void BulletBoltDouble::launchDouble(V3 at, float angle, float newSpeed, float newScale, UColor colour,
                                    UColor frontColour) {
  RPC_BulletBoltDouble_launchDouble::call(this, at, angle, newSpeed, newScale, colour, frontColour);
}
