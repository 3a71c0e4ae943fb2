/*
 * Reads an order's change history and discount detail from the server and builds the address of a
 * destination photo. The order type gives a HistoryKind, which decides the procedure, its
 * parameters and how reply columns become grid columns. The load functions join the parameters,
 * make the call and log failures; they pass the page texts to the read functions, which do no
 * calls of their own. Photo addresses are returned only if they lie under the image root, and an
 * empty QUrl stands for a refusal.
 */
#include "intake/customer/orderhistory.h"

#include "channel/reply.h"
#include "foundation/system/weblink.h"
#include "foundation/text/captions.h"
#include "foundation/text/datetime.h"
#include "foundation/text/params.h"
#include "foundation/text/phone.h"
#include "session/lists/codetables.h"

namespace kv::intake {

namespace {

// A reply row shorter than expected gives empty cells instead of an index out of range.
QString historyCol(const QStringList &c, int i)
{
    return i >= 0 && i < c.size() ? c.at(i) : QString();
}

QString failLine(const QString &proc, const kv::ServerReply &r)
{
    return proc + QStringLiteral(" is Fail ") + r.code() + QStringLiteral(":") + r.msg();
}

QString brokenLine(const QString &proc)
{
    return proc + QStringLiteral(" Exception Err the reply page is not a JSON object");
}

// Fills in the usual port when none is written, so an https address with port 443 and one without
// a port compare as equal.
int defaultPort(const QUrl &u)
{
    return u.port(u.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace

// Any type other than the two listed, an empty one included, is read as a delivery order.
HistoryKind historyKindOf(const QString &orderType)
{
    if (orderType == QLatin1String("1009"))
        return HistoryKind::SameDay;
    if (orderType == QLatin1String("2"))
        return HistoryKind::StoreOrder;
    return HistoryKind::Delivery;
}

QString historyProc(HistoryKind kind)
{
    switch (kind) {
    case HistoryKind::SameDay:
        return kSameDayHistProc;
    case HistoryKind::StoreOrder:
        return kStoreOrderHistProc;
    case HistoryKind::Delivery:
        break;
    }
    return kOrderHistProc;
}

// The same-day procedure takes two values and the others three, with listKind last. An empty
// result means the values could not be joined, and the caller must not make the call.
std::optional<QString> historyParams(HistoryKind kind, const QString &ordNo, const QString &userId,
                                     const QString &listKind)
{
    QStringList v{ordNo, userId};
    if (kind != HistoryKind::SameDay)
        v << listKind;
    return kv::joinParams(v);
}

QStringList historyRowOf(HistoryKind kind, const QStringList &c)
{
    const QString userKind = historyCol(c, 3);
    // The code that marks a user shown by column 6 differs by kind: "W" for store orders, "2" for
    // the rest. A delivery row with "2" shows column 6, a store order row with "2" shows column 2.
    const QLatin1String byName(kind == HistoryKind::StoreOrder ? "W" : "2");
    QStringList row(kHistoryColumnCount, QString());
    row[HC_TIME] = DateTimeToStr(historyCol(c, 0), 5);
    row[HC_STATUS] = historyCol(c, 1);
    row[HC_USER] = userKind == byName ? historyCol(c, 6) : historyCol(c, 2);
    row[HC_USER_KIND] = userKind;
    row[HC_CHANGE] = historyCol(c, 4);
    row[HC_RAW_TIME] = historyCol(c, 0);
    // Store order rows leave the phone cell empty.
    if (kind != HistoryKind::StoreOrder)
        row[HC_PHONE] = func_FormatTelNo(historyCol(c, 5), 0);
    return row;
}

QString historyUserKindText(const QString &code)
{
    return kv::captions::historyUserKind(code);
}

// Only the status and user kind hold codes that need a caption; the rows keep the raw codes, and
// the text is made on display.
QString historyCellText(int column, const QString &value)
{
    if (column == HC_STATUS)
        return kv::codeItemCaption(kv::codePickers().CCB_O2, value);
    if (column == HC_USER_KIND)
        return historyUserKindText(value);
    return value;
}

// Stops at the first page that is broken or refused. Rows of earlier pages stay in the result, so
// a caller must look at the outcome before it takes the rows as complete.
HistoryLoad readOrderHistory(HistoryKind kind, const QStringList &pages)
{
    HistoryLoad out;
    const QString proc = historyProc(kind);
    if (pages.isEmpty()) {
        out.logLine = proc + QStringLiteral(" ERR[NO RESULT]");
        return out;
    }
    out.outcome = HistoryLoad::Loaded;
    for (const QString &text : pages) {
        const kv::ServerReply r = kv::ServerReply::parse(text, true);
        if (!r.isValid()) {
            out.outcome = HistoryLoad::Broken;
            out.logLine = brokenLine(proc);
            return out;
        }
        if (!r.isSuccess()) {
            out.outcome = HistoryLoad::Refused;
            out.logLine = failLine(proc, r);
            return out;
        }
        for (int i = 0; i < r.rowCount(1); ++i)
            out.rows << historyRowOf(kind, r.rowColumns(1, i));
    }
    return out;
}

HistoryLoad loadOrderHistory(IntakeCalls &calls, HistoryKind kind, const QString &ordNo, const QString &userId,
                             const QString &listKind)
{
    const QString proc = historyProc(kind);
    const std::optional<QString> params = historyParams(kind, ordNo, userId, listKind);
    // A value that contains the separator would shift the parameters after it, so nothing is sent
    // and the reason is logged.
    if (!params) {
        HistoryLoad none;
        none.logLine = proc + QStringLiteral(" ERR[SEPARATOR IN VALUE]");
        calls.log(none.logLine);
        return none;
    }
    HistoryLoad load = readOrderHistory(
        kind, kv::pageTexts(calls.pages(proc, kHistoryCallType, *params, kHistoryPageCount, kIntakeTimeoutMs)));
    if (load.outcome != HistoryLoad::Loaded)
        calls.log(load.logLine);
    return load;
}

DiscountLoad readDiscountDetail(const QStringList &pages)
{
    DiscountLoad out;
    if (pages.isEmpty()) {
        out.logLine = kDiscountDetailProc + QStringLiteral(" ERR[NO RESULT]");
        return out;
    }
    // Says only that pages came back; a broken or refused page still leaves this true and is told
    // by logLine.
    out.replied = true;
    for (const QString &text : pages) {
        const kv::ServerReply r = kv::ServerReply::parse(text, true);
        if (!r.isValid()) {
            out.logLine = brokenLine(kDiscountDetailProc);
            return out;
        }
        if (!r.isSuccess()) {
            out.logLine = failLine(kDiscountDetailProc, r);
            return out;
        }
        QStringList lines;
        // Columns 0 and 1 make one line per row: "Coupon" and "1000" give "Coupon : 1000".
        for (int i = 0; i < r.rowCount(1); ++i)
            lines << r.rowValue(1, i, 0) + QStringLiteral(" : ") + r.rowValue(1, i, 1);
        out.hint = lines.join(QStringLiteral("\n\r"));
    }
    return out;
}

DiscountLoad loadDiscountDetail(IntakeCalls &calls, const QString &ordNo, const QString &userId,
                                const QString &listKind)
{
    const std::optional<QString> params = kv::joinParams({ordNo, userId, listKind});
    if (!params) {
        DiscountLoad none;
        none.logLine = kDiscountDetailProc + QStringLiteral(" ERR[SEPARATOR IN VALUE]");
        calls.log(none.logLine);
        return none;
    }
    DiscountLoad load = readDiscountDetail(kv::pageTexts(
        calls.pages(kDiscountDetailProc, kHistoryCallType, *params, kHistoryPageCount, kIntakeTimeoutMs)));
    // The log line is filled on failures only, so it serves as the failure mark here.
    if (!load.logLine.isEmpty())
        calls.log(load.logLine);
    return load;
}

// Accepts an address only with the root's scheme, host and port, without user info, and with a
// path at or below the root's path.
QUrl photoAddressUnderRoot(const QString &address, const QString &imageRoot)
{
    if (address.trimmed().isEmpty() || address.contains(QLatin1Char('\\')))
        return {};
    // Both sides are normalised first, so "/img/a/../1.jpg" is compared as "/img/1.jpg".
    const QUrl root = QUrl(imageRoot.trimmed()).adjusted(QUrl::NormalizePathSegments);
    const QUrl url = QUrl(address.trimmed()).adjusted(QUrl::NormalizePathSegments);
    if (!kv::isWebAddress(root) || !kv::isWebAddress(url))
        return {};
    if (url.scheme().toLower() != root.scheme().toLower() || url.host().toLower() != root.host().toLower() ||
        defaultPort(url) != defaultPort(root) || !url.userInfo().isEmpty())
        return {};
    // The closing slash makes the comparison stop at a folder name: with root "/img", "/img/1.jpg"
    // fits but "/img2/1.jpg" does not.
    QString rootPath = root.path();
    if (!rootPath.endsWith(QLatin1Char('/')))
        rootPath += QLatin1Char('/');
    const QString path = url.path();
    // A ".." that climbs above the root stays in the normalised path.
    if (path.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return {};
    if (!QString(path + QLatin1Char('/')).startsWith(rootPath) && path != root.path())
        return {};
    return url;
}

// Root and file are joined without a slash, so one of them must bring it: "/img" and "1.jpg" give
// "/img1.jpg", which is refused as outside the root.
QUrl destinationPhotoUrl(const QString &imageRoot, const QString &file)
{
    if (file.trimmed().isEmpty())
        return {};
    return photoAddressUnderRoot(imageRoot.trimmed() + file.trimmed(), imageRoot);
}

namespace {
kv::Hook<void(const QUrl &)> g_photoOpen{"intake.photoOpen"};
kv::Hook<void(QWidget *, const QUrl &)> g_photoPage{"intake.photoPage"};
} // namespace

// Returns the hook by reference, so whoever installs a handler and whoever calls it use the same
// object.
kv::Hook<void(const QUrl &url)> &photoOpenHook()
{
    return g_photoOpen;
}

kv::Hook<void(QWidget *owner, const QUrl &url)> &photoPageHook()
{
    return g_photoPage;
}

} // namespace kv::intake
