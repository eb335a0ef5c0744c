/*
 * Exposes both vectors of the vertex as property groups that work directly on its members.
 */
#include "editor/BezierVertex.h"

#include <utility>

#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "object/PropertyName.h"

QEL_REGISTER_CLASS(BezierVertex, QelBase, QEL_FACTORY(BezierVertex));

namespace {

// The two floats are given the addresses of the member's x and y, so the vertex has to outlive the
// container.
void addPlanarVector(PropertyContainer& container, PropertyName name, V3* member) {
  PropertyContainer* group = container.add(new PropertyContainer(std::move(name), 0));
  group->add(new PropertyFloat(u"x", 0, &member->x));
  group->add(new PropertyFloat(u"y", 0, &member->y));
}

} // namespace

void BezierVertex::addPropertiesTo(PropertyContainer& container) {
  QelBase::addPropertiesTo(container);
  addPlanarVector(container, u"vertex", &vertex);
  addPlanarVector(container, u"tangent", &tangent);
}
