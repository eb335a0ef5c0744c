#include "enemies/Jellyfish.h"

QEL_REGISTER_CLASS(Jellyfish, Enemy, QEL_FACTORY(Jellyfish));

void Jellyfish::construct() { RPC_Jellyfish_construct::call(this); }
