#pragma once
// Where the console keeps its files: the settings file, LOG, CID, GOODS, IMG and the address files.
// It is the executable's folder; the environment variable KELVORA_HOME replaces it (tests always set it).

#include <QString>

namespace kv {

// The program folder, without a trailing separator.
QString programFolder();

// A path inside the program folder ("LOG" -> "<folder>/LOG").
QString programPath(const QString &relative);

} // namespace kv
