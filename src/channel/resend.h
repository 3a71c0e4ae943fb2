#pragma once
// The resend of a rider assignment that the server asked the user to confirm.

#include "channel/channel_globals.h"

#include <QString>

// Sends the assignment again with the confirmation "2" appended to params (the values sent before, less
// the last, each followed by gs_Sep): "CS01_46_V01" for order type "1009", else "CS01_18_V03". Shows the
// outcome as an information box and returns it, so the caller reports success only when the server
// accepted the resend: code "1" on success, the server's code and message on a refusal, "999" with the
// network text when no usable reply came.
kv::ResendResult proc_ResendOrdStatus(const QString &params, const QString &ordType);
