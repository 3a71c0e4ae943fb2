#pragma once
// The resend of a rider assignment that the server asked the user to confirm.

#include "channel/channel_globals.h"
#include "channel/outcome.h"

#include <QString>

// Sends the assignment again with the confirmation "2" appended to params (the values sent before, less
// the last, each followed by gs_Sep): "CS01_46_V01" for order type "1009", else "CS01_18_V03". Returns its
// outcome (a refusal or a lost reply is logged) and shows no box: the caller tells it, so that the
// assignment counts as made only when the server accepted the resend.
kv::Outcome proc_ResendOrdStatus(const QString &params, const QString &ordType);
