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
        proc_WriteLog(proc + QStringLiteral(" ERR[NO RESULT]"));
        return false;
    }
    for (const QString &page : pages) {
        const ServerReply reply = ServerReply::parse(page);
        if (!reply.isValid()) {
            proc_WriteLog(proc + QStringLiteral(" is Fail ") + QStringLiteral("unreadable page"));
            break;
        }
        if (!reply.isSuccess()) {
            proc_WriteLog(proc + QStringLiteral(" is Fail ") + reply.code() + QStringLiteral(":") + reply.msg());
            break;
        }
        for (int i = 0; i < reply.rowCount(1); ++i) {
            if (reply.rowIsObject(1, i)) {
                proc_WriteLog(proc + QStringLiteral(" row skipped: not a value text"));
                continue;
            }
            take(func_SplitUnescape(gs_Sep, reply.rowText(1, i)));
        }
    }
    return true;
}

} // namespace

void applyStoreTelPages(const QString &proc, const QStringList &pages)
{
    QVector<TST_TEL_LIST> table;
    QStringList numbers;
    const bool arrived = walkTextRows(proc, pages, [&](const QStringList &v) {
        const QString tel = func_RemoveDash(v.value(1)).trimmed();
        if (tel.isEmpty()) {
            proc_WriteLog(proc + QStringLiteral(" row without a number skipped"));
            return;
        }
        TST_TEL_LIST r;
        r.ST_CODE = v.value(0);
        r.ST_TEL = tel;
        r.ACT_TYPE = QStringLiteral("1");
        r.ST_Idx = int(gsl_StNo.indexOf(r.ST_CODE.str()));
        table.append(r);
        numbers.append(r.ST_TEL.str());
    });
    if (!arrived)
        return;
    ST_TEL_LIST = table;
    gsl_StTelNo.clear();
    for (const QString &n : std::as_const(numbers))
        gsl_StTelNo.append(n);
}

void applyRiderTelPages(const QString &proc, const QStringList &pages)
{
    QVector<TWK_TEL_LIST> table;
    QStringList numbers;
    const bool arrived = walkTextRows(proc, pages, [&](const QStringList &v) {
        const QString tel = func_RemoveDash(v.value(1)).trimmed();
        if (tel.isEmpty()) {
            proc_WriteLog(proc + QStringLiteral(" row without a number skipped"));
            return;
        }
        TWK_TEL_LIST r;
        r.WK_CODE = v.value(0);
        r.WK_TEL = tel;
        r.HD_CODE = v.value(2);
        r.BR_CODE = v.value(3);
        table.append(r);
        numbers.append(r.WK_TEL.str());
    });
    if (!arrived)
        return;
    WK_TEL_LIST = table;
    gsl_WkTelNo.clear();
    for (const QString &n : std::as_const(numbers))
        gsl_WkTelNo.append(n);
}

void proc_Load_TelList()
{
    const QString proc = QStringLiteral("CS00_14_V01");
    applyStoreTelPages(proc, func_ServerCallRows(go_TcpClient, proc, QStringLiteral("ADM3"), orgParams(),
                                                 QStringLiteral("3000"), 30000));
}

void proc_Load_WkTelList()
{
    const QString proc = QStringLiteral("CS00_15_V01");
    applyRiderTelPages(proc, func_ServerCallRows(go_TcpClient, proc, QStringLiteral("ADM3"), orgParams(),
                                                 QStringLiteral("3000"), 30000));
}

} // namespace kv
