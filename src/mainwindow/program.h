#pragma once
// The program's main body: single-instance marker, edition, server mode, the windows that live for the
// whole run in their fixed order, and the message loop. main() creates the application object and the
// services the windows report through, then calls runProgram().

#include <QString>
#include <QStringList>

namespace kv {

// Name of the cross-process marker every copy of the console opens.
inline constexpr const char *kInstanceMarkerName = "KELVORATORV";

// Opens the marker and returns the first-instance flag (1 first copy, 0 another copy holds it).
int openInstanceMarker(const QString &name = QString::fromLatin1(kInstanceMarkerName));

// Everything of the main body before the message loop, on an existing QApplication: the marker
// (gi_FirstInstance), the edition, the server mode and the long-lived windows in order. Returns false when the main
// window's creation asked the program to end (an update was started).
bool startProgram();

// The services the running program needs that are not installed (each by name); empty once startProgram()
// and the start-up after the login have installed everything.
QStringList missingServices();
// Logs each of them; the start-up after the login calls it once every service should be in place.
void logMissingServices();

// Frees the long-lived windows again and ends the session's connection (tests and the end of runProgram).
void destroyProgramWindows();

// The whole main body on an existing QApplication; returns the message loop's exit code.
int runProgram();

} // namespace kv
