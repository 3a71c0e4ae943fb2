/*
 * Reads the user's ID from the global USER_INFO at each call.
 */
#include "devices/printcalls.h"

#include "foundation/records/globals.h"

namespace kv::devices {

QString sessionUserId()
{
    return USER_INFO.ID;
}

} // namespace kv::devices
