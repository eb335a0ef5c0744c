#pragma once
// Plain operations on UString paths and texts in front of the operating system.
// They keep no state: every call asks the system again.

#include <cstdint>
#include <vector>

#include "base/UString.h"

// "WIN": the platform field of the network test's form, which the web service expects.
UString getPlatformName();
// "ZK5 v5.00vkr.b " (product code, version, build letter, an empty text).
UString getVersionString();
// The per-user application data root without a trailing "/"; "." when there is none.
UString getCommonAppDataFolder();
// The data folder: root + "/Kolvenor studios/ZK5/5.00vkr/", each level created
// with owner-only access when it is new.
UString getUserDataFolder();
// The executable's full path up to, not including, its last "/".
UString getExecutableFolder();
// getExecutableFolder() + "/".
UString getProgramFolder();
// The working folder; "Unknown" when it cannot be read or is longer than 1023 characters.
UString getCurrentFolder();
// True when the file can be opened for reading.
bool fileExists(const UString& path);
// Copies the file, replacing the destination; the outcome is not reported.
void copyFile(const UString& from, const UString& to);
// Creates the folder with owner-only access; failures are not reported.
void createFolderForUsers(const UString& path);
// ISO 639 code of the user's language ("en", "de"); "" when unknown.
UString getSystemLanguageCode();
// The application shell keeps the command-line parameters (without the program name).
void setCommandLineParameters(const std::vector<UString>& parameters);
const std::vector<UString>& getCommandLineParameters();
// True when one parameter equals the text exactly.
bool hasCommandLineParameter(const UString& text);
// Suspends the calling thread for at least that long.
void sleepMs(uint32_t milliseconds);
// "%Y-%m-%d %H.%M.%S" in UTC.
UString formatTimestamp(int64_t secondsSinceEpoch);
