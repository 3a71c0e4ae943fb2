/*
 * Reads caller records, address history and order history from the server for the courier window,
 * and moves address data between a side, a place and a history row. Each read joins its
 * parameters, fetches the pages through calls and turns them into rows. The two history loads
 * return nothing on a failed read instead of part of a list, so an empty list means that the
 * server had no rows. The functions on QuickSide only copy texts in memory, and fields they do not
 * name keep their old values.
 */
#include "courier/quickcustomer.h"

#include "channel/reply.h"
#include "foundation/records/orderhelpers.h"
#include "foundation/system/messages.h"
#include "foundation/text/datetime.h"
#include "foundation/text/params.h"
#include "foundation/text/phone.h"
#include "foundation/text/strutil.h"
#include "intake/customer/addrfind.h"

#include <QSet>

#include <exception>

namespace kv::courier {

namespace {

const QString kCallType = QStringLiteral("ADM1");
const QString kPageCount = QStringLiteral("3000");

// Reads the pages in order; stops at the first refused or unreadable page (logged). Returns false then.
template <typename RowFn>
bool readPages(const QStringList &pages, const QString &proc, intake::IntakeCalls &calls, RowFn &&onPage)
{
    // The try block also covers onPage, so an exception thrown while rows are being built ends the
    // read as a failure. Rows from the pages before a bad one have already been handed over by
    // then; the caller has to discard them.
    try {
        for (const QString &page : pages) {
            const ServerReply reply = ServerReply::parse(page, true);
            const ReplyFault fault = replyFault(reply);
            // Readability is checked before success, because the code and message logged for a
            // refusal can only be trusted to exist in a reply that could be parsed.
            if (fault != ReplyFault::None) {
                calls.log(proc + QStringLiteral(" Exception Err ") + replyFaultLogText(fault));
                return false;
            }
            if (!reply.isSuccess()) {
                calls.log(proc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') + reply.msg());
                return false;
            }
            // A callback that returns false ends the reading early, and this still counts as a
            // complete read.
            if (!onPage(reply))
                return true;
        }
    } catch (const std::exception &e) {
        calls.log(proc + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

QString key(const ServerReply &reply, int row, int n)
{
    // Columns are addressed by name, so n = 4 reads "C_4" from the same block 1 whose rows the
    // callers count.
    return reply.rowValue(1, row, QStringLiteral("C_") + QString::number(n));
}

} // namespace

// Reduces a typed number to its digits, so "02-123 4567" becomes "021234567". Both the number sent
// and the one on the card pass through here, so they compare equal however they were typed.
QString quickLookupPhone(const QString &phoneText)
{
    QString p = phoneText;
    p.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    return func_DigitsOnly(p);
}

QuickLookup lookupQuickCustomer(intake::IntakeCalls &calls, const QString &stCode, const QString &phoneText,
                                const QString &cardPhone)
{
    QuickLookup r;
    const QString phone = quickLookupPhone(phoneText);
    // With no digits nothing is sent, and the result keeps sent false so that the caller can tell
    // this from a lookup that failed.
    if (phone.isEmpty())
        return r;
    const std::optional<QString> params = joinParams({stCode, phone});
    if (!params) {
        calls.log(intake::kCustomerLookupProc + QStringLiteral(" Exception Err ") + kSeparatorRefused);
        return r;
    }
    r.sent = true;
    const QStringList pages = kv::pageTexts(
        calls.pages(intake::kCustomerLookupProc, kQuickLookupCallType, *params, kPageCount, intake::kIntakeTimeoutMs));
    if (pages.isEmpty()) {
        calls.log(intake::kCustomerLookupProc + QStringLiteral(" ERR[NO RESULT]"));
        // Told as a failed read: the empty card it leaves for a new phone is no caller's record.
        calls.showMsg(LAN_NET_FAIL, QStringLiteral("I"));
        // With no reply, the card is cleared only if it belongs to another number. A card for
        // "02-123-4567" survives a failed lookup of "021234567", but not one of a different phone.
        r.clearCard = phone != quickLookupPhone(cardPhone);
        return r;
    }
    r.answered = true;
    const intake::CustomerLookupResult read = intake::readCustomerPages(pages, nullptr, calls);
    r.record = read.record;
    r.orders = read.orders;
    r.failed = read.failed;
    // A found record never clears the card. Without one, a clean read clears it even for the same
    // number, since the server knows no such customer; a failed read clears it only when the
    // number differs from the card's.
    r.clearCard = !r.record && (!read.failed || phone != quickLookupPhone(cardPhone));
    return r;
}

QList<QStringList> readAddressHistory(const QStringList &pages, intake::IntakeCalls &calls, bool *complete)
{
    QList<QStringList> rows;
    QSet<QString> taken;
    const bool read = readPages(pages, kAddrHistoryProc, calls, [&](const ServerReply &reply) {
        for (int i = 0; i < reply.rowCount(1); ++i) {
            // C_4 and C_5 are the position that takeHistoryRow later puts into y and x, so rows at
            // the same point count as one place and the first of them stays.
            const QString k = key(reply, i, 4) + QLatin1Char(',') + key(reply, i, 5);
            if (taken.contains(k))
                continue;
            // At most three different places are kept over all pages together, as taken is shared
            // between them. The break leaves only this page's loop: later pages are still checked
            // and can still make the read fail, but they add no rows.
            if (taken.size() >= 3)
                break;
            taken.insert(k);
            // Creates kHistoryColumns empty texts to be filled by index. Indexes 0 to 13 are
            // written below, so the constant must be at least 14.
            QStringList row(kHistoryColumns);
            // The row does not follow the server's order for its first columns: 1 to 5 come from
            // C_5, C_4, C_1, C_3 and C_2, while 6 to 13 keep their own number. takeHistoryRow
            // reads by these positions, so the two must change together.
            row[1] = key(reply, i, 5);
            row[2] = key(reply, i, 4);
            row[3] = key(reply, i, 1);
            row[4] = key(reply, i, 3);
            row[5] = key(reply, i, 2);
            row[6] = key(reply, i, 6);
            row[7] = key(reply, i, 7);
            row[8] = key(reply, i, 8);
            for (int n = 9; n <= 13; ++n)
                row[n] = key(reply, i, n);
            // The place name is added to the shown address only when it is not in it already; the
            // comparison ignores blanks, and a position below 1 means not found.
            QString shown = func_AddrJoinShort(row[5], row[6]);
            if (!row[11].isEmpty() && func_PosNoSpace(row[11], shown) < 1)
                shown += row[11];
            row[0] = shown;
            rows << row;
        }
        return true;
    });
    // Callers that pass no flag get the rows read so far and no sign of a failure.
    if (complete)
        *complete = read;
    return rows;
}

std::optional<QList<QStringList>> loadAddressHistory(intake::IntakeCalls &calls, const QString &storeCode,
                                                     const QString &customerNo)
{
    bool ok = false;
    // The customer number must be a whole number other than zero. An empty text, "0" or "12a" ends
    // here without a request or a message.
    const qlonglong no = customerNo.trimmed().toLongLong(&ok);
    if (!ok || no == 0)
        return std::nullopt;
    const std::optional<QString> params = joinParams({storeCode, customerNo});
    if (!params)
        return std::nullopt;
    const QStringList pages =
        kv::pageTexts(calls.pages(kAddrHistoryProc, kCallType, *params, kPageCount, intake::kIntakeTimeoutMs));
    if (pages.isEmpty()) {
        calls.log(kAddrHistoryProc + QStringLiteral(" ERR[NO RESULT]"));
        calls.showMsg(LAN_NET_FAIL, QStringLiteral("I"));
        return std::nullopt;
    }
    bool complete = false;
    QList<QStringList> rows = readAddressHistory(pages, calls, &complete);
    // An incomplete history is dropped as a whole and reported like a missing reply, so a
    // shortened list is not shown as the full one.
    if (!complete) {
        calls.showMsg(LAN_NET_FAIL, QStringLiteral("I"));
        return std::nullopt;
    }
    return rows;
}

std::optional<QList<QStringList>> loadOrderHistory(intake::IntakeCalls &calls, const QString &ordNo,
                                                   const QString &userId, const QString &origin, bool tellFailure)
{
    const std::optional<QString> params = joinParams({ordNo, userId, origin});
    if (!params)
        return std::nullopt;
    const QStringList pages =
        kv::pageTexts(calls.pages(kOrderHistoryProc, kCallType, *params, kPageCount, intake::kIntakeTimeoutMs));
    if (pages.isEmpty()) {
        calls.log(kOrderHistoryProc + QStringLiteral(" ERR[NO RESULT]"));
        return std::nullopt;
    }
    QList<QStringList> rows;
    const bool complete = readPages(pages, kOrderHistoryProc, calls, [&](const ServerReply &reply) {
        for (int i = 0; i < reply.rowCount(1); ++i) {
            const QString at = key(reply, i, 0);
            const QString kind = key(reply, i, 3);
            // The time stands twice in the row, formatted in column 0 and as received in column 5.
            // For kind "2" the third column comes from C_6, for other kinds from C_2.
            rows << QStringList{DateTimeToStr(at, 1),
                                key(reply, i, 1),
                                kind == QLatin1String("2") ? key(reply, i, 6) : key(reply, i, 2),
                                kind,
                                key(reply, i, 4),
                                at,
                                func_FormatTelNo(key(reply, i, 5), 0)};
        }
        return true;
    });
    // A refused or unreadable page: the rows before it are not the order's history, and an empty list would
    // say the order never changed. The window keeps what it showed.
    if (!complete) {
        if (tellFailure)
            calls.showMsg(LAN_NET_FAIL, QStringLiteral("I"));
        return std::nullopt;
    }
    return rows;
}

intake::PastOrderOpen quickPastOrderToOpen(const QStringList &row, const QDateTime &now, const QString &bizToday)
{
    // The type is changed on a copy, so the caller's row keeps 1004. value() gives an empty text
    // for a row that is too short, which then goes on unchanged.
    QStringList r = row;
    // Type 1004 is a courier kind too; the delivery intake's rule knows 1005 to 1007.
    if (r.value(intake::PO_ORD_TYPE_CD) == QLatin1String("1004") && r.size() > intake::PO_ORD_TYPE_CD)
        r[intake::PO_ORD_TYPE_CD] = QStringLiteral("1005");
    return intake::pastOrderToOpen(r, now, bizToday);
}

// The joined text goes to addr1 for showing, while both addresses are also kept apart for
// placeOfSide. detail and area7 are not touched, so a detail entered earlier stays with the new
// place.
void applyPlace(QuickSide &s, const TMSG_ADDR &a)
{
    s.name = a.ADDR_10;
    s.addr1 = func_AddrJoin(a.ADDR_4, a.ADDR_6);
    s.addr1Hint = a.ADDR_3;
    s.x = a.ADDR_LAT_X.str();
    s.y = a.ADDR_LAT_Y.str();
    s.addrNew = a.ADDR_6;
    s.addrOld = a.ADDR_4;
    s.area1 = a.ADDR_1;
    s.area2 = a.ADDR_2;
    s.addr8 = a.ADDR_8;
    s.addr9 = a.ADDR_9;
    s.addr10 = a.ADDR_10;
    s.addr11 = a.ADDR_11;
    s.addr12 = a.ADDR_12;
}

// The way back from applyPlace. It reads the separate parts and not name or addr1, so edits made
// only to those two shown texts do not reach the place.
TMSG_ADDR placeOfSide(const QuickSide &s)
{
    TMSG_ADDR a;
    a.ADDR_1 = s.area1;
    a.ADDR_2 = s.area2;
    a.ADDR_3 = s.addr1Hint;
    a.ADDR_4 = s.addrOld;
    a.ADDR_6 = s.addrNew;
    a.ADDR_8 = s.addr8;
    a.ADDR_9 = s.addr9;
    a.ADDR_10 = s.addr10;
    a.ADDR_11 = s.addr11;
    a.ADDR_12 = s.addr12;
    // Positions are cut to 20 characters before they go into the place; shorter ones pass whole.
    a.ADDR_LAT_X = s.x.left(20);
    a.ADDR_LAT_Y = s.y.left(20);
    return a;
}

void swapSides(QuickSide &a, QuickSide &b)
{
    std::swap(a.area1, b.area1);
    std::swap(a.area2, b.area2);
    std::swap(a.area7, b.area7);
    std::swap(a.addr8, b.addr8);
    std::swap(a.addr9, b.addr9);
    std::swap(a.addr10, b.addr10);
    std::swap(a.addr11, b.addr11);
    std::swap(a.addr12, b.addr12);
    // The position changes sides together with its address, so neither address is left with the
    // other's coordinates.
    std::swap(a.x, b.x);
    std::swap(a.y, b.y);
    std::swap(a.addr1, b.addr1);
    std::swap(a.name, b.name);
    std::swap(a.detail, b.detail);
    std::swap(a.addrOld, b.addrOld);
    std::swap(a.addrNew, b.addrNew);
}

void clearDestination(QuickSide &d)
{
    d.name.clear();
    d.addrOld.clear();
    d.addrNew.clear();
    d.x.clear();
    d.y.clear();
    d.detail.clear();
    d.addr1Hint.clear();
}

void takeHistoryRow(QuickSide &d, const QStringList &row)
{
    // The name is set first because the detail below is cleaned with it. value() gives an empty
    // text for a missing column, so a short row empties fields instead of failing.
    d.name = row.value(11);
    d.addr1 = func_AddrJoin(row.value(5), row.value(6));
    d.addr1Hint = row.value(3);
    // The stored detail can repeat the place name, which already has its own field: with the name
    // "Tower", "Tower 3F" becomes "3F".
    QString detail = row.value(4);
    if (!d.name.isEmpty())
        detail.remove(d.name);
    d.detail = detail.trimmed();
    d.x = row.value(1);
    d.y = row.value(2);
    d.addrNew = row.value(6);
    d.addrOld = row.value(5);
    d.area1 = row.value(7);
    d.area2 = row.value(8);
    d.addr8 = row.value(9);
    d.addr9 = row.value(10);
    d.addr10 = row.value(11);
    d.addr11 = row.value(12);
    d.addr12 = row.value(13);
}

QUrl routeMapUrl(const QString &mapPage, const QuickSide &start, const QuickSide &destination, QString *message)
{
    // The destination is checked first, so when both positions are missing the message is about
    // the destination. message may be null, and it is left untouched when a URL is returned.
    if (!destination.hasPosition()) {
        if (message)
            *message = QStringLiteral("도착 위치가 없습니다.");
        return {};
    }
    if (!start.hasPosition()) {
        if (message)
            *message = QStringLiteral("출발 위치가 없습니다.");
        return {};
    }
    // customerMapUrl takes the destination's position before the start's, the reverse of this
    // function's own parameters.
    return intake::customerMapUrl(mapPage, destination.x, destination.y, start.x, start.y);
}

} // namespace kv::courier
