/*
 * Reuses PropertyDWORD whole, handing it the colour's address as the member.
 */
#include "object/PropertyUColor.h"

QEL_REGISTER_CLASS(PropertyUColor, Property, QEL_NO_FACTORY);

PropertyUColor::PropertyUColor(PropertyName name_, uint32_t flags_, UColor* member)
    : PropertyDWORD(std::move(name_), flags_, member) {}
