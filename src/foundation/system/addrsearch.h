#pragma once
// The address-search web service client and the seventeen province switches.
//
// func_PostGisXY posts a form (name=value pairs) to gs_UrlGeocode and returns the reply with its first and
// last characters dropped (the service wraps its JSON in one character on each side), or "" on any failure:
// no answer within the read time-out or the whole-reply deadline, a reply over its size, a network error, an error
// status, a reply too short to hold anything.
//
// The province switches live in "addr_info.ini" beside the program, section AREA, keys ADDR1..ADDR17 (each
// preceded by "T" for the test server), "Y" or "N"; gs_AreaYN[n] mirrors key n.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The service's read time-out (no byte for this long), the deadline of its whole reply and the reply's
// largest size (an answer holds a few hundred addresses at most).
inline constexpr int kGisReadTimeoutMs = 3000;
inline constexpr int kGisWholeTimeoutMs = 10000;
inline constexpr qint64 kGisMaxReplyBytes = 4 * 1024 * 1024;

QString func_PostGisXY(const QStringList &fields);

// Writes gs_AreaYN[1..17] under the keys of serverMode ("T": test keys); true when all seventeen were written.
bool func_SaveAddrInfo(const QString &serverMode);

namespace kv {

// Reads the seventeen switches of serverMode into gs_AreaYN; a missing key reads "N".
void loadAddressConfig(const QString &serverMode);

// The province names by switch number: 1 "서울" ... 17 "제주".
const QStringList &provinceNames();
// The switch number (1..17) of a province name, 0 for a name that is none of them.
int provinceNumber(const QString &name);

// The address-search reply as callers read it: "RETURN_CODE" "1" means found.
struct GisReply
{
    bool valid = false; // the text parsed as a JSON object
    QString code;
    QString message;
    QString value;
    QList<QJsonObject> rows; // "OUT_ROW1"
};
GisReply parseGisReply(const QString &prepared);

} // namespace kv
