#include "object/PropertyUColor.h"

QEL_REGISTER_CLASS(PropertyUColor, Property, QEL_NO_FACTORY);

PropertyUColor::PropertyUColor(const UString& name_, uint32_t flags_, UColor* member)
    : PropertyDWORD(name_, flags_, member) {}
