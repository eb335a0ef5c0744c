#pragma once
// What an enemy needs of the group that owns it: the group hears of each
// member's death. The groups themselves are built over the enemies.

class Enemy;

class EnemyGroupInterface {
 public:
  virtual ~EnemyGroupInterface() = default;
  // Run on the server when a member dies.
  virtual void onMemberKilled(Enemy* member) = 0;
};
