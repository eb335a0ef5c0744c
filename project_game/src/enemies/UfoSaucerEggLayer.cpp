#include "enemies/UfoSaucerEggLayer.h"

QEL_REGISTER_CLASS(UfoSaucerEggLayer, Enemy, QEL_FACTORY(UfoSaucerEggLayer));

void UfoSaucerEggLayer::construct() { RPC_UfoSaucerEggLayer_construct::call(this); }
