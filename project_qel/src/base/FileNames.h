#pragma once
// Names of the program's files, all composed from the product file stem "ZK5".

#include "base/UString.h"

UString getProductFileStem();
// The data folder (getUserDataFolder).
UString getDataFolder();
UString getUserConfigFileName();
UString getStaticConfigFileName();
UString getCrashNetLogFileName();
UString getCrashNetLogPath();
