// Detailed performance of a rider or a store.

#include "people/detail/detailgrade.h"

#include "channel/reply.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "foundation/text/phone.h"
#include "people/peoplecommon.h"

#include <cmath>

namespace kv::people {

// Turns a period into rows, sums and display texts. The caller first runs checkDetailPeriod,
// because loadDetail does not check the dates again; loadDetail then sends one request for each
// span from detailWindows, converts the replies through detailRowOf and adds up the rows. A window
// cut short is noted and the load goes on, while a missing reply ends it, and in both cases the
// rows already read are kept.
QString checkDetailPeriod(const QDate &from, const QDate &to)
{
    if (!from.isValid() || !to.isValid() || to < from)
        return kFromAfterTo;
    // The month is a calendar one: for a to date of 31 March, addMonths gives the last day of
    // February, which is still accepted as the from date.
    if (from < to.addMonths(-1))
        return kPeriodTooLong;
    return QString();
}

QList<QPair<QDate, QDate>> detailWindows(const QDate &from, const QDate &to)
{
    QList<QPair<QDate, QDate>> windows;
    for (QDate start = from; start.isValid() && start <= to;) {
        // Both ends count, so six days on makes seven. The 1st to the 20th gives 1-7, 8-14 and
        // 15-20.
        const QDate candidate = start.addDays(6);
        if (candidate > to) {
            windows.append({start, to});
            break;
        }
        windows.append({start, candidate});
        start = candidate.addDays(1);
    }
    return windows;
}

QString kmText(double km)
{
    // Rounding to whole thousandths first lets a carry reach the kilometres: 1.9996 gives 2000 and
    // so "2.000Km". The padding turns a remainder of 5 into "005".
    const qint64 thousandths = std::llround(km * 1000);
    return groupedWhole(double(thousandths / 1000)) + QLatin1Char('.') +
           QString::number(thousandths % 1000).rightJustified(3, QLatin1Char('0')) + QStringLiteral("Km");
}

QString distanceKm(const QString &metres)
{
    const auto m = decimalOf(metres);
    // The upper limit keeps the later conversion to a 64-bit integer in range.
    if (!m || *m <= 0 || *m > 1e12)
        return kmText(0);
    return kmText(std::floor(*m) / 1000.0);
}

QString detailAmount(double value)
{
    return groupedWhole(value);
}

DetailRow detailRowOf(const QStringList &values, const QString &findType)
{
    // QStringList::value gives an empty string past the end, so a short row yields empty texts and
    // zero amounts.
    const auto v = [&values](int i) { return values.value(i); };
    DetailRow r;
    r.orderDate = v(0);
    r.orderNo = v(1);
    r.brName = v(2);
    r.cthBrName = v(13);
    r.store = v(4);
    r.wkName = v(6);
    r.wkPhone = func_FormatTelNo(v(7), findType == QLatin1String("1") ? 1 : 0);
    r.accountYn = v(8);
    r.gross = decimalOf(v(10)).value_or(0);
    r.net = decimalOf(v(12)).value_or(0);
    const auto m = decimalOf(v(9));
    r.km = m && *m > 0 && *m <= 1e12 ? std::floor(*m) / 1000.0 : 0;
    return r;
}

DetailLoad loadDetail(PeopleServices &services, const QString &code, const QString &findType, const QDate &from,
                      const QDate &to)
{
    DetailLoad load;
    for (const auto &window : detailWindows(from, to)) {
        const QString start = window.first.toString(QStringLiteral("yyyyMMdd"));
        const QString end = window.second.toString(QStringLiteral("yyyyMMdd"));
        const auto params = joinParams({code, findType, start, end});
        if (!params) {
            services.log(kDetailProc + QStringLiteral(" refused: the code holds the separator"));
            // The code is the same in every window, so trying the next one would be refused too.
            load.stopped = true;
            break;
        }
        const QList<QByteArray> pages =
            services.pages(kDetailProc, QStringLiteral("ADM1"), *params, kPageCount, kTimeoutMs);
        if (pages.isEmpty()) {
            services.log(kDetailProc + QStringLiteral(" ERR[NO RESULT]"));
            services.showMsg(LAN_NET_FAIL, QStringLiteral("I"));
            load.stopped = true;
            break;
        }
        const PageRead read = readPages(services, kDetailProc, pages, false);
        for (const ServerReply &reply : read.replies)
            for (int i = 0; i < reply.rowCount(1); ++i)
                load.rows << detailRowOf(reply.rowColumns(1, i), findType);
        // This window's rows are already in load.rows, so the sums include what did arrive.
        if (read.cutShort)
            load.missing.append(window);
    }
    for (const DetailRow &r : load.rows) {
        load.gross += r.gross;
        load.fee += r.fee();
        load.net += r.net;
    }
    if (!load.missing.isEmpty())
        services.showMsg(missingWindowsText(load.missing), QStringLiteral("I"));
    return load;
}

QString missingWindowsText(const QList<QPair<QDate, QDate>> &missing)
{
    QStringList spans;
    for (const auto &w : missing)
        spans << w.first.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" ~ ") +
                     w.second.toString(QStringLiteral("yyyy-MM-dd"));
    return QStringLiteral("다음 기간의 실적을 불러오지 못했습니다. 합계는 일부입니다.\r\n") +
           spans.join(QStringLiteral("\r\n"));
}

QString detailFooter(const DetailLoad &load)
{
    return QStringLiteral("전체 건수: %1 건   배송료: %2   배송 수수료: %3   수입: %4")
        .arg(groupedWhole(double(load.rows.size())), detailAmount(load.gross), detailAmount(load.fee),
             detailAmount(load.net));
}

DetailLayout detailLayout(const QString &findType)
{
    // Any type other than "1" gets the rider's layout.
    const bool store = findType == QLatin1String("1");
    return {store ? 1085 : 1191, !store, store};
}

} // namespace kv::people
