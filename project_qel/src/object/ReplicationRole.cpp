/*
 * Starts with no current role and keeps the destructor out of line.
 */
#include "object/ReplicationRole.h"

ReplicationRole* ReplicationRole::current = nullptr;

ReplicationRole::~ReplicationRole() = default;
