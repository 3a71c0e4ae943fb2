#pragma once
// The day's caller-ID history as the side strip's "CID내역" tab lists it: the lines the incoming-call
// routine appends to CID/<yyyyMMdd>.log, newest first. No widgets here.

#include "foundation/records/records_devices.h"

#include <QString>
#include <QVector>

namespace kv::panels {

struct CidHistoryRow
{
    QString at;       // when the call was logged, "yyyy-MM-dd HH:mm:ss"
    QString sendTime; // the device's own time of the call
    QString mainLine; // the number that was called
    QString telNo;    // the caller
    QString line;     // the line of the device
};

// The rows of a history file's text, newest first. The file is written by this console but lives on
// disk: a line that is not of the expected form is skipped.
QVector<CidHistoryRow> cidHistoryRows(const QString &text);

// Reads the history file (8-bit Korean text); an absent or unreadable file gives no rows.
QVector<CidHistoryRow> readCidHistory(const QString &fileName);

// The call record that routes a history row again: a record of spaces with the kind "117", the result "00",
// the row's numbers without dashes, its line and time, and the caller-ID server's extension as station.
HEADER replayedCall(const CidHistoryRow &row, const QString &extension);

} // namespace kv::panels
