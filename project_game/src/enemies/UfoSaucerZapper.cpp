#include "enemies/UfoSaucerZapper.h"

QEL_REGISTER_CLASS(UfoSaucerZapper, Enemy, QEL_FACTORY(UfoSaucerZapper));

void UfoSaucerZapper::construct() { RPC_UfoSaucerZapper_construct::call(this); }
