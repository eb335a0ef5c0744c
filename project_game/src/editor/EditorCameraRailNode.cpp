/*
 * Keeps one stop of the camera rail as a level item and draws the rail piece by piece. In the
 * editor the node's home is the level's rail list, and nextNode follows the sibling links to find
 * where the rail goes on. Each node draws its own view and the stretch up to that next node, so
 * the last one draws no stretch.
 */
#include "editor/EditorCameraRailNode.h"

#include "base/Format.h"
#include "base/LogicalScreen.h"
#include "editor/EditorLevel.h"
#include "fonts/FontQuad.h"
#include "gfx/VertexBuffer.h"
#include "object/PropertyContainer.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"
#include "object/QelCore.h"
#include "world/GameServices.h"

QEL_REGISTER_CLASS(EditorCameraRailNode, A99Object, QEL_FACTORY(EditorCameraRailNode));

// A99Object is the first base, so the position it inherits is already constructed when
// CameraRailNode receives it.
EditorCameraRailNode::EditorCameraRailNode() : CameraRailNode(Renderable::position) {
  editorSkin = findEditorSkin(u"editor_icons:3");
}

void EditorCameraRailNode::addPropertiesTo(PropertyContainer& container) {
  EditorObject::addPropertiesTo(container);
  container.add(new PropertyEnum(u"nodeType", 0, &nodeType, 3, nullptr));
  container.add(new PropertyFloat(u"cameraSpeed", 0, &cameraSpeed));
  container.add(new PropertyFloat(u"cameraAcceleration", 0, &cameraAcceleration));
  container.add(new PropertyFloat(u"cameraZoomFactor", 0, &cameraZoomFactor));
  container.add(new PropertyFloat(u"cameraZoomTimeFactor", 0, &cameraZoomTimeFactor));
  container.add(new PropertyFloat(u"directionOfTravel", 0, &directionOfTravel));
}

void EditorCameraRailNode::netPostReplicate() {
  A99Object::netPostReplicate();
  if (isEditorActive()) homeList = theLevel()->cameraRailNodeList;
}

EditorCameraRailNode* EditorCameraRailNode::nextNode() const {
  for (BasicLink* link = pNext; link; link = link->pNext) {
    // Stepping over dead and hidden nodes makes the drawn rail join their neighbours directly.
    if (link->bDead || link->bHidden) continue;
    if (auto* node = dynamic_cast<EditorCameraRailNode*>(static_cast<QelBase*>(link))) return node;
  }
  return nullptr;
}

void EditorCameraRailNode::render() {
  A99Object::render();
  if (!isEditorActive() && !(qelCore && (qelCore->debugLevel & DEBUG_BIT))) return;
  // The view grows with the zoom factor: at 2 each half extent is a whole logical screen side.
  const float halfW = float(kLogicalScreenWidth) * cameraZoomFactor * 0.5f;
  const float halfH = float(kLogicalScreenHeight) * cameraZoomFactor * 0.5f;
  const V3 p = position;
  drawRectOutline(p.x - halfW, p.y - halfH, p.x + halfW, p.y + halfH, 0x8000ffff);
  const bool bWaveStart = nodeType == NODE_WAVE_START;
  if (bWaveStart) {
    drawCircleMarker(p, 32.0f, 0xff00ffff);
    if (FontQuad* font = GameServices::get().gameFont(u"fontTiny"))
      font->drawTextAt(p.x, p.y, p.z, 0xff00ffff, 5, formatString(u"%d", waveIndex));
  }
  const EditorCameraRailNode* next = nextNode();
  if (!next) return;
  const V3 q = next->position;
  drawOutline(p, q, bWaveStart ? 0xff00ffff : 0x8000ffff, 0);
  // The band's edges run from the two corners farthest out across the step.
  const V3 step = q - p;
  // For a step of (100, 50) the signs agree, sy is 1 and the corners are (-halfW, halfH) and
  // (halfW, -halfH); opposite signs take the other diagonal. Both ends use this node's extents, so
  // the next node's zoom does not show.
  const float sy = (step.x >= 0.0f) == (step.y >= 0.0f) ? 1.0f : -1.0f;
  const V3 corners[2] = {V3(-halfW, halfH * sy, 0.0f), V3(halfW, -halfH * sy, 0.0f)};
  for (const V3& c : corners) drawLine(p.x + c.x, p.y + c.y, q.x + c.x, q.y + c.y, 0x4000ffff, 0);
}
