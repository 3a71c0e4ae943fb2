#pragma once
// Test only: a plant every outcome made from a reply (Outcome::fromReply, which the checked call and callForOutcome use
// too) passes through, which may change it: a planted fault of the console that the soak must find. Inert unless test
// code installs one; the program never does.

namespace kv {

class Outcome;

using OutcomePlant = void (*)(Outcome &outcome);
// nullptr removes the plant.
void installOutcomePlant(OutcomePlant plant);

} // namespace kv
