/*
 * Adds a fixed prefix or suffix to one stem to build each name; getCrashNetLogPath inserts no
 * separator, so the folder must end in one.
 */
#include "base/FileNames.h"

#include "base/SystemUtils.h"

UString getProductFileStem() { return u"ZK5"; }
UString getDataFolder() { return getUserDataFolder(); }
UString getUserConfigFileName() { return getProductFileStem() + u".cfg"; }
UString getStaticConfigFileName() { return getProductFileStem() + u".cfg.static"; }
UString getCrashNetLogFileName() { return u"crash." + getProductFileStem() + u".net"; }
UString getCrashNetLogPath() { return getDataFolder() + getCrashNetLogFileName(); }
