#pragma once
// Test only: a plant every outcome made from a reply (Outcome::fromReply, which the checked call and callForOutcome use
// too) passes through, which may change it: a planted fault of the console that the soak must find. Inert unless test
// code installs one; the program never does.

#include <QString>

namespace kv {

class Outcome;

using OutcomePlant = void (*)(Outcome &outcome);
// nullptr removes the plant.
void installOutcomePlant(OutcomePlant plant);

// Test only, beside it: asked with the procedure before a single call leaves the console (the one place every
// call that is not paged passes); true keeps the call from being sent, as when there is no connection, and the
// caller tells the user what it tells then. Inert unless test code installs one; the program never does.
using SendPlant = bool (*)(const QString &procedure);
// nullptr removes the plant.
void installSendPlant(SendPlant plant);
// Whether the installed send plant keeps the call back (false without one).
bool sendPlanted(const QString &procedure);

} // namespace kv
