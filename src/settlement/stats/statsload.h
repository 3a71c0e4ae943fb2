#pragma once
// A statistics search's reply pages into its grid's rows, read as they arrived (UTF-8, in one pass, the
// pages kept as read and no text made per value): shared by the statistics screen and what measures it.

#include "session/money/servercalls.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kv::settlement {

class StatsModel;

enum class StatsRead
{
    Complete,
    Refused,  // a page was refused: the server's message shown, the rows before it kept
    ShortRow, // a row shorter than the grid's columns ended the reading: the rows before it kept
};

// Appends the rows of every page to the model (inside its bulk change): each row mapped onto its tab's
// columns as statsRowCells maps it, the riders' distances computed (procAvDistance). A refused page or a
// short row ends the reading with the message and log line of the screen (gridName names the grid).
StatsRead readStatsPages(session::ServerCalls &calls, const QString &proc, const char *gridName,
                         const QList<QByteArray> &pages, StatsModel &model);

} // namespace kv::settlement
