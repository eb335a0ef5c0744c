#include "object/PropertyUColor.h"

QEL_REGISTER_CLASS(PropertyUColor, Property, QEL_NO_FACTORY);

PropertyUColor::PropertyUColor(UString name_, uint32_t flags_, UColor* member)
    : PropertyDWORD(std::move(name_), flags_, member) {}
