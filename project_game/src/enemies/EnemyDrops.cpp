// The enemies' drops: the container's queued drops go to the world when the
// enemy dies, and the drop tables are rolled into the container. Neither
// drops anything yet.
#include "world/Enemy.h"

void Enemy::releaseDrops() {}

void Enemy::generateDrops() {}
