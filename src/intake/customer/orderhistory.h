#pragma once
// Where an opened order has been: its status history ("CS01_16_V01" delivery and take-out orders,
// "CS01_36_V01" same-day orders, "CS01_57_V01" store app and table orders), the lines its discount is made
// of ("CS01_15_V01"), and the two photo addresses that come with some orders. The requests are sent and
// the replies read here, without a window; the modify page (and the app-order panel) only show the rows.
// Every column is read safely: a short row reads its missing columns as empty, a broken page ends the
// reading with the rows read so far.

#include "foundation/system/services.h"
#include "intake/page/intakecalls.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class QWidget;

namespace kv::intake {

inline const QString kOrderHistProc = QStringLiteral("CS01_16_V01");
inline const QString kSameDayHistProc = QStringLiteral("CS01_36_V01");
inline const QString kStoreOrderHistProc = QStringLiteral("CS01_57_V01");
inline const QString kDiscountDetailProc = QStringLiteral("CS01_15_V01");
inline const QString kHistoryCallType = QStringLiteral("ADM1");
inline const QString kHistoryPageCount = QStringLiteral("3000");

enum class HistoryKind
{
    Delivery,  // delivery and take-out orders
    SameDay,   // same-day orders (order type "1009")
    StoreOrder // store app and table orders (order type "2")
};
// The history kind of a page's order type.
HistoryKind historyKindOf(const QString &orderType);
QString historyProc(HistoryKind kind);
// Order number, user ID and list kind ("1" live, "2" past); the same-day history sends no list kind.
// Nothing when a value holds the separator.
std::optional<QString> historyParams(HistoryKind kind, const QString &ordNo, const QString &userId,
                                     const QString &listKind);

// Columns of a history row, in the grid's order.
enum HistoryColumn
{
    HC_TIME,      // "일시": "mm-dd hh:nn:ss"
    HC_STATUS,    // "상태": status code
    HC_USER,      // "사용자ID"
    HC_USER_KIND, // "사용자구분": "C", "W", "3", "5", "7", "9", "1"
    HC_CHANGE,    // "수정내역"
    HC_RAW_TIME,  // "변경일시" (hidden): the time as received
    HC_PHONE,     // "연락처" (hidden): the user's phone, formatted (not filled for store orders)
    kHistoryColumnCount
};
// One history object (its columns C_0, C_1, ...) as a grid row. A store employee ("2") in a delivery
// history and a rider ("W") in a store-order history are shown by their name (C_6) instead of their ID.
QStringList historyRowOf(HistoryKind kind, const QStringList &c);
// Caption of a user kind of the history ("고객", "배송원", ...); the code itself when unknown.
QString historyUserKindText(const QString &code);
// What a history cell shows: the status and the user kind by their captions, the rest as it is.
QString historyCellText(int column, const QString &value);

struct HistoryLoad
{
    enum Outcome
    {
        NoReply, // nothing came back: the grid keeps its rows
        Loaded,  // every page read
        Refused, // a page whose "OUT_CODE" is not "1": pages after it are not read
        Broken   // a page that cannot be read: the rows before it stay
    };
    Outcome outcome = NoReply;
    QList<QStringList> rows; // the grid's new rows (for every outcome but NoReply)
    QString logLine;         // what the log gets for NoReply, Refused and Broken
    bool replaceRows() const { return outcome != NoReply; }
};
HistoryLoad readOrderHistory(HistoryKind kind, const QStringList &pages);
// Sends the history request and reads the reply; the failure is logged through calls, never shown.
HistoryLoad loadOrderHistory(IntakeCalls &calls, HistoryKind kind, const QString &ordNo, const QString &userId,
                             const QString &listKind);

// The discount detail: C_0, " : " and C_1 of every row, lines joined by a line feed and a carriage return.
struct DiscountLoad
{
    bool replied = false; // false: nothing came back, the page changes nothing
    QString hint;         // the text of the last page read (empty after a refused first page)
    QString logLine;
};
DiscountLoad readDiscountDetail(const QStringList &pages);
DiscountLoad loadDiscountDetail(IntakeCalls &calls, const QString &ordNo, const QString &userId,
                                const QString &listKind);

// ---- Photos ----
// Addresses that come from the server are opened only when they are http or https addresses under the
// configured image root (gs_UrlImageDown): same scheme, host and port, and a path inside the root's path
// once "." and ".." are resolved. An empty URL otherwise.
QUrl photoAddressUnderRoot(const QString &address, const QString &imageRoot);
// The destination photo: the image root followed by the file name the order carries.
QUrl destinationPhotoUrl(const QString &imageRoot, const QString &file);

// Opens a photo address in the default browser; the program installs it.
kv::Hook<void(const QUrl &url)> &photoOpenHook();
// Shows a photo page in the modal browser page window owned by owner; the program installs it.
kv::Hook<void(QWidget *owner, const QUrl &url)> &photoPageHook();

} // namespace kv::intake
