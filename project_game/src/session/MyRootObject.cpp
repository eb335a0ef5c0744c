#include "session/MyRootObject.h"

#include "base/Logger.h"

QEL_REGISTER_CLASS(MyRootObject, NetRoleSync, QEL_FACTORY(MyRootObject));

void MyRootObject::addSystemMessage(const UString& text) { QEL_LOG(u"System message: %s", text); }
