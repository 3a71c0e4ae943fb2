#pragma once
// A rider calling the office: finding the rider by the call's numbers and the popup's data from the server
// ("CS07_38_V01": name, branch and phone in OUT_ROW1, today's dispatch counts in OUT_ROW2).

#include "foundation/records/records_reference.h"

#include <QString>
#include <QVector>

namespace kv::cid {

// Row of riders whose phone (dashes ignored) is the calling number, else the called number; -1: neither.
int findRiderByPhone(const QVector<TWK_TEL_LIST> &riders, const QString &calling, const QString &called);

struct RiderCallInfo
{
    bool hasRider = false; // OUT_ROW1 gave one row with more than one value
    QString name, branch, phone;
    bool hasCounts = false;
    QString counts; // "배차:n/출발:n/완료:n"
};

// Asks the server (the session's connection, time-out 30000 ms); failures are logged and give an empty
// record.
RiderCallInfo fetchRiderCallInfo(const QString &wkCode);
// Reads the reply pages (what fetchRiderCallInfo does with the server's answer).
RiderCallInfo readRiderCallPages(const QStringList &pages);

} // namespace kv::cid
