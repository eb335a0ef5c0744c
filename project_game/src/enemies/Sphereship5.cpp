#include "enemies/Sphereship5.h"

QEL_REGISTER_CLASS(Sphereship5, Enemy, QEL_FACTORY(Sphereship5));

void Sphereship5::construct() { RPC_Sphereship5_construct::call(this); }
