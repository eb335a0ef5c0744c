#include "enemies/Submarine.h"

QEL_REGISTER_CLASS(Submarine, Enemy, QEL_FACTORY(Submarine));

void Submarine::local_construct(int32_t placeholderUID) {
  Enemy::local_construct();
  editorObjectUID = placeholderUID;
}

void Submarine::construct(int32_t placeholderUID) { RPC_Submarine_construct::call(this, placeholderUID); }
