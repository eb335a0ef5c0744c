#include "editor/EditorMarkerOverlay.h"

#include <algorithm>
#include <vector>

#include "base/ClassInfo.h"
#include "base/LogicalScreen.h"
#include "editor/EditorIconLabel.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fonts/FontQuad.h"
#include "gfx/Camera.h"
#include "gfx/Skin.h"
#include "input/EventDispatcher.h"
#include "input/QelInput.h"
#include "world/GameServices.h"

namespace editor_marker_overlay {

constexpr int32_t kHalfW = kLogicalScreenWidth / 2;
constexpr int32_t kHalfH = kLogicalScreenHeight / 2;
constexpr float kMargin = 20.0f;
constexpr int kMiddleButton = 2;
constexpr char16_t kBackspace = 8;
constexpr int32_t kBlinkFrames = 8;
constexpr uint32_t kNameFlags = 3;
constexpr UColor kNameColour = 0xFFFFFFFF;

bool startsWith(const UString& text, const UString& prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The icon scale: half size, and a longer side above 80 shrunk to 40.
float iconScale(float w, float h) {
  const float m = std::max(w, h) / 20.0f;
  const float s = 1.0f / m <= 0.25f ? 4.0f / m : 1.0f;
  return 0.5f * s;
}

}  // namespace editor_marker_overlay

EditorMarkerOverlay::EditorMarkerOverlay() : target(nullptr) { clearColour = CLEAR_COLOUR; }

EditorMarkerOverlay::~EditorMarkerOverlay() = default;

QelBase* EditorMarkerOverlay::currentValue() const { return value.address ? value.get(value.address) : nullptr; }

EditorIconLabel* EditorMarkerOverlay::firstIcon() const {
  return pFirstChild ? static_cast<EditorIconLabel*>(static_cast<QelBase*>(pFirstChild)) : nullptr;
}

void EditorMarkerOverlay::setTarget(QelBase* newTarget, const PointerMember& newValue,
                                    const ClassInfo* newClass) {
  filterText.clear();
  target.set(newTarget);
  value = newValue;
  if (newClass != resourceClass) {
    resourceClass = newClass;
    rebuildIcons();
    camera->eye.x = camera->eye.y = 0.0f;
    camera->target.x = camera->target.y = 0.0f;
  }
  camera->eye.z = -float(editor_marker_overlay::kHalfW);
}

void EditorMarkerOverlay::rebuildIcons() {
  using namespace editor_marker_overlay;
  releaseChildren();
  if (!resourceClass || !qel || !qel->pResourceManager) return;
  ResourceManager& resources = *qel->pResourceManager;
  std::vector<EditorIconLabel*> found;
  Skin* generic = nullptr;
  for (size_t i = 0; i < resources.getEntryCount(); ++i) {
    QelBase* resource = resources.getEntryResource(i);
    if (!resource || !resource->getClass()->isKindOf(resourceClass)) continue;
    auto* label = new EditorIconLabel(resources.getEntryName(i));
    auto* skin = dynamic_cast<Skin*>(resource);
    if (!skin) {
      if (!generic) generic = dynamic_cast<Skin*>(resources.find(true, u"editor_icons:0"));
      skin = generic;
    }
    if (!skin) {
      delete label;
      continue;
    }
    label->icon.setSkin(skin);
    found.push_back(label);
  }
  float x = float(-kHalfW) + kMargin, y = float(kHalfH) - kMargin, h = 0.0f;
  const float z = 0.0f;
  while (!found.empty()) {
    // The smallest name; among equal names the first found.
    auto next = found.begin();
    for (auto it = found.begin() + 1; it != found.end(); ++it)
      if ((*it)->name < (*next)->name) next = it;
    EditorIconLabel* label = *next;
    found.erase(next);
    addChild(label);
    Renderable& icon = label->icon;
    const Skin& skin = *icon.pSkin;
    const float w = skin.width, hs = skin.height;
    const float scale = iconScale(w, hs);
    icon.scale.x = icon.scale.y = scale;
    h = std::max(h, hs * scale);
    icon.setPosition(x + skin.origin.x * scale + w * 0.5f * scale, y + skin.origin.y * scale - hs * 0.5f * scale,
                     z + skin.origin.z * scale);
    x += w * scale;
    if (x > float(kHalfW) - kMargin) {
      y -= h;
      x = float(-kHalfW) + kMargin;
      h = 0.0f;
    }
  }
}

void EditorMarkerOverlay::tickContents(double time, double step) {
  using namespace editor_marker_overlay;
  Context::tickContents(time, step);
  if (!qel || !qel->pQelInput) return;
  QelInput& input = *qel->pQelInput;
  const V3 motion = input.getCursorDelta();
  if (motion.z != 0.0f) {
    const V3 m = getMousePosition();
    const float dx = m.x - camera->eye.x, dy = m.y - camera->eye.y;
    const float f = motion.z > 0.0f ? 0.5f : -1.0f;
    camera->eye.x += dx * f;
    camera->eye.y += dy * f;
    camera->target.x += dx * f;
    camera->target.y += dy * f;
    camera->eye.z *= motion.z > 0.0f ? 0.5f : 2.0f;
    camera->eye.z = std::clamp(camera->eye.z, ZOOM_FARTHEST, ZOOM_NEAREST);
  }
  if (input.isMouseButtonDown(kMiddleButton)) {
    const float k = -camera->eye.z / (float(kLogicalScreenWidth) * 0.5f);
    camera->eye.x -= motion.x * k;
    camera->eye.y -= motion.y * k;
    camera->eye.z -= motion.z * k;
    camera->target.x = camera->eye.x;
    camera->target.y = camera->eye.y;
  }
  if (input.touchWentDown(0)) {
    for (BasicLink* p = pFirstChild; p; p = p->pNext) {
      auto* label = static_cast<EditorIconLabel*>(static_cast<QelBase*>(p));
      if (!label->bHovered) continue;
      QelBase* resource = qel->pResourceManager->find(true, label->name);
      QelBase* edited = target.get();
      if (!edited || !value.address) continue;
      value.put(value.address, resource);
      if (qel->pEventDispatcher) qel->pEventDispatcher->sendEvent(EVENT_PICKED, edited, edited);
    }
    bCloseRequested = true;
  }
  if (const char16_t typed = input.typedChar) {
    if (typed == kBackspace) filterText.clear();
    else filterText.push_back(typed);
  }
  for (BasicLink* p = pFirstChild; p; p = p->pNext) {
    auto* label = static_cast<EditorIconLabel*>(static_cast<QelBase*>(p));
    label->icon.bHidden = !filterText.empty() && !startsWith(label->name, filterText);
  }
}

void EditorMarkerOverlay::renderContents() {
  using namespace editor_marker_overlay;
  Context::renderContents();
  const QelBase* current = currentValue();
  const bool bMarkerShown = (qel->frameNumber / kBlinkFrames) % 2 == 0;
  for (BasicLink* p = pFirstChild; p; p = p->pNext) {
    auto* label = static_cast<EditorIconLabel*>(static_cast<QelBase*>(p));
    if (bMarkerShown && current && label->icon.pSkin == current) {
      Renderable marker;
      marker.setSkin(dynamic_cast<Skin*>(qel->pResourceManager->find(true, u"editor_circle:0")));
      marker.setPosition(label->icon.position.x, label->icon.position.y, label->icon.position.z);
      marker.render();
    }
    if (label->bHovered)
      if (FontQuad* font = GameServices::get().gameFont(u"fontMedium")) {
        const V3 at = getMousePosition() + V3(10.0f, -10.0f, 0.0f);
        font->drawTextAt(at.x, at.y, at.z, kNameColour, kNameFlags, label->name);
      }
  }
}
