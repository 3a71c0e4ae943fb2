#pragma once
// The second group of reference lists of the test server (addresses, phones, riders, sharing rules,
// configuration) and its address-search endpoint.

#include "dataset.h"
#include "testserver.h"

namespace kvts::reference2 {

// Puts the demo rows back into the tables the procedures read.
void seedDemo(Dataset &data);

// Registers the procedures and the address-search routes and seeds the demo rows.
void install(TestServer &server);

} // namespace kvts::reference2
