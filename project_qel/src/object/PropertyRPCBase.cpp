/*
 * Starts as an empty container with the given name and flags.
 */
#include "object/PropertyRPCBase.h"

QEL_REGISTER_CLASS(PropertyRPCBase, PropertyContainer, QEL_NO_FACTORY);

PropertyRPCBase::PropertyRPCBase(PropertyName name_, uint32_t flags_) : PropertyContainer(std::move(name_), flags_) {}
