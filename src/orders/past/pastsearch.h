#pragma once
// What the past-order searches share: the period rule (at most 31 days), the reading of the paged reply
// row by row and how a search that did not end well is told to the user. A search never shows an empty
// list as if there were no orders when the server did not answer, refused or sent a row it could not
// read: the rows read before stay and the user learns that the list is missing or incomplete.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kv::orders {

// Shown when a row of a past search could not be read: the rows before it are listed.
QString pastListIncompleteText();

// Whether the two days lie more than 31 whole days apart (in either order): the delivery search's rule.
bool pastPeriodTooLong(const QDate &from, const QDate &to);
// The box of a period that is too long (kind "I").
void showPastPeriodTooLong();

// A day as the searches send it: "yyyyMMdd".
inline QString yyyymmdd(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

struct PastSearchEnd
{
    enum Kind
    {
        Complete, // every page read
        NoReply,  // no page came
        Refused,  // a page's code was not "1": the pages before it were read
        Broken    // a page or row could not be read: the rows before it were added
    };
    Kind kind = Complete;
    int rows = 0;   // rows added
    QString detail; // Refused: the server's message; Broken: what could not be read
};

// Reads the pages in order and hands every row of "OUT_ROW1", split at the separator, to addRow. A row
// holding fewer than minValues values, a page that is not JSON or a row that is not a text ends the
// reading (logged as proc + " Exception Err " + reason); a page whose code is not "1" ends it as well
// (logged as proc + " is Fail " + code + ":" + message).
PastSearchEnd readPastPages(const QString &proc, const QList<QByteArray> &pages, int minValues,
                            const std::function<void(const QStringList &items)> &addRow);

// Tells the user how a search ended when it did not end well: no reply LAN_NET_FAIL, a refusal the
// server's message (LAN_FAIL when it sent none), a broken reply that the list is incomplete.
void tellPastSearchEnd(const PastSearchEnd &end);

// The number of values in a row text split into items (the separator follows every value).
int pastRowValueCount(const QString &rowText, const QStringList &items);

} // namespace kv::orders
