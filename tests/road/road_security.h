#pragma once
// The office has pinned the server's key in its deployment settings. A server that answers with another
// key (a machine in the middle, or the wrong server) is refused at the login window before the session
// key or the login leaves the console: the user reads why, and the log holds both fingerprints. Once the
// office pins the key the server really has, the next press of the login button goes through to the
// live board. One program run of the branch user.

#include "road_logins.h"

#include "channel/keyexchange.h"

#include <QDirIterator>

namespace roadrun {

void pinnedServerKeyRun();

} // namespace roadrun
