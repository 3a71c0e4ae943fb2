// Store and rider phone lists for matching incoming calls.
#include "channel/channel_globals.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/text/phone.h"
#include "foundation/text/strutil.h"
#include "session/lists/reflists.h"
#include "session/lists/reflists_apply.h"
#include "session/lists/reflists_common.h"

namespace kv {

namespace {

QString orgParams()
{
    return USER_INFO.USER_TYPE_CD.str() + gs_Sep + USER_INFO.HD.str() + gs_Sep + USER_INFO.BR.str() + gs_Sep +
           USER_INFO.ST.str() + gs_Sep;
}

// Walks the good pages and hands each row's values to take; false when no page arrived.
bool walkTextRows(const QString &proc, const QStringList &pages, const std::function<void(const QStringList &)> &take)
{
    if (pages.isEmpty()) {
        reflists::logNoResult(proc);
        return false;
    }
    reflists::forEachTextRow(proc, pages, take);
    return true;
}

} // namespace

namespace {

// Reads a phone list: each row with a number becomes a record through fill, which answers the number as
// the record keeps it. The list and its parallel numbers are replaced only when pages arrived.
template <class Row, class Fill>
void applyTelPages(const QString &proc, const QStringList &pages, QVector<Row> &list, CodeList &listNumbers, Fill fill)
{
    QVector<Row> table;
    QStringList numbers;
    const bool arrived = walkTextRows(proc, pages, [&](const QStringList &v) {
        const QString tel = func_RemoveDash(v.value(1)).trimmed();
        if (tel.isEmpty()) {
            proc_WriteLog(proc + QStringLiteral(" row without a number skipped"));
            return;
        }
        Row r;
        numbers.append(fill(r, v, tel));
        table.append(r);
    });
    if (!arrived)
        return;
    list = table;
    listNumbers.clear();
    for (const QString &n : std::as_const(numbers))
        listNumbers.append(n);
}

} // namespace

void applyStoreTelPages(const QString &proc, const QStringList &pages)
{
    applyTelPages(proc, pages, ST_TEL_LIST, gsl_StTelNo, [](TST_TEL_LIST &r, const QStringList &v, const QString &tel) {
        r.ST_CODE = v.value(0);
        r.ST_TEL = tel;
        r.ACT_TYPE = QStringLiteral("1");
        r.ST_Idx = int(gsl_StNo.indexOf(r.ST_CODE.str()));
        return r.ST_TEL.str();
    });
}

void applyRiderTelPages(const QString &proc, const QStringList &pages)
{
    applyTelPages(proc, pages, WK_TEL_LIST, gsl_WkTelNo, [](TWK_TEL_LIST &r, const QStringList &v, const QString &tel) {
        r.WK_CODE = v.value(0);
        r.WK_TEL = tel;
        r.HD_CODE = v.value(2);
        r.BR_CODE = v.value(3);
        return r.WK_TEL.str();
    });
}

void loadStorePhones()
{
    const QString proc = QStringLiteral("CS00_14_V01");
    applyStoreTelPages(proc, func_ServerCallRows(go_TcpClient, proc, QStringLiteral("ADM3"), orgParams(),
                                                 QStringLiteral("3000"), 30000));
}

void loadRiderPhones()
{
    const QString proc = QStringLiteral("CS00_15_V01");
    applyRiderTelPages(proc, func_ServerCallRows(go_TcpClient, proc, QStringLiteral("ADM3"), orgParams(),
                                                 QStringLiteral("3000"), 30000));
}

} // namespace kv
