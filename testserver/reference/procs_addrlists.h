#pragma once
// The reference lists of addresses, phones, riders, sharing rules and configuration of the test server,
// and its address-search endpoint.

#include "dataset.h"
#include "testserver.h"

namespace kvts::addrlists {

// Puts the demo rows back into the tables the procedures read.
void seedDemo(Dataset &data);

// Registers the procedures and the address-search routes and seeds the demo rows.
void install(TestServer &server);

} // namespace kvts::addrlists
