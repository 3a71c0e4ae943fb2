// The rider list and the sharing rules between delivery types.
#include "channel/channel_globals.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/services.h"
#include "foundation/text/strutil.h"
#include "session/lists/reflists.h"
#include "session/lists/reflists_apply.h"
#include "session/lists/reflists_common.h"

namespace kv {

// Loads the riders and the delivery-type sharing rules into the global tables. Each load function
// builds its request from USER_INFO and hands the reply's pages to its apply function, which fills
// local tables and copies them to the globals only if a page arrived. An empty reply therefore
// leaves the earlier data untouched. New riders also reset the rider-list stamp and call the grid
// hook; new sharing rules only replace their two lists.
kv::Hook<void(bool)> updateWorkerGridHook{"riders.updateWorkerGrid"};

namespace {

// Walks the pages of a reply: each good page goes to take; a failing or unreadable page is logged and ends
// the walk. False when no page arrived.
bool walkPages(const QString &proc, const QStringList &pages, bool unescape,
               const std::function<void(const ServerReply &)> &take)
{
    // Only a reply with no pages at all gives false. If the first page is unreadable the answer is
    // still true, and the callers then replace their tables with whatever was gathered, possibly
    // nothing.
    if (pages.isEmpty()) {
        reflists::logNoResult(proc);
        return false;
    }
    reflists::forEachReplyPage(proc, pages, unescape, take);
    return true;
}

// The rider row's values: HdCode, HdName, BrCode, BrName, DvryTypeCD, WkCode, Wkname, DataStatus.
constexpr int kRiderValues = 8;

} // namespace

void applyRiderPages(const QString &proc, const QStringList &pages)
{
    TMyWorkerArray loaded;
    const bool arrived = walkPages(proc, pages, false, [&](const ServerReply &reply) {
        for (int i = 0; i < reply.rowCount(1); ++i) {
            QStringList v;
            // An object row is not split, so v stays empty and the check below logs it as skipped
            // with 0 values.
            if (!reply.rowIsObject(1, i))
                proc_SplitTextTo(gs_Sep, reply.rowText(1, i), v);
            if (v.size() < kRiderValues || v.at(5).isEmpty()) {
                proc_WriteLog(proc + QStringLiteral(" row skipped: ") + QString::number(v.size()) +
                              QStringLiteral(" values"));
                continue;
            }
            // Riders with status "0" are left out without a log line, unlike rows that are too
            // short or lack a rider code.
            if (v.at(7) == QLatin1String("0"))
                continue;
            TMyWorker w;
            w.HdCode = v.at(0);
            w.HdName = v.at(1);
            w.BrCode = v.at(2);
            w.BrName = v.at(3);
            w.DvryTypeCD = v.at(4);
            w.WkCode = v.at(5);
            w.Wkname = v.at(6);
            w.DataStatus = v.at(7);
            w.WKChangeYN = 2;
            w.WkCash = QStringLiteral("0");
            w.WKCashOSTD = QStringLiteral("0");
            loaded.MyWorkerArray.append(w);
            // The code goes in at the same position as the rider's row, so an index found among
            // the codes is also the index of the rider.
            loaded.MyWorkerWkArray.append(w.WkCode);
        }
    });
    if (!arrived)
        return;
    MY_WORKER.MyWorkerArray = loaded.MyWorkerArray;
    // The codes are appended in table order to keep them parallel to MyWorkerArray, which has just
    // been replaced.
    MY_WORKER.MyWorkerWkArray.clear();
    for (const QString &code : std::as_const(loaded.MyWorkerWkArray))
        MY_WORKER.MyWorkerWkArray.append(code);
    // The new table holds identities only: the riders' states come from the rider-list load, which must
    // then answer every rider (no stamp), and its counters start again from this table.
    ++MY_WORKER.Generation;
    gs_DvryListStamp.clear();
    // The hook is called last, so that whatever it runs finds the new table, the raised Generation
    // and the empty stamp.
    callService(updateWorkerGridHook, "riders.updateWorkerGrid", true);
}

void applyShareGroupPages(const QString &proc, const QStringList &pages)
{
    QVector<TSHARE_GROUP> rules;
    QStringList sharing;
    const bool arrived = walkPages(proc, pages, true, [&](const ServerReply &reply) {
        for (int i = 0; i < reply.rowCount(1); ++i) {
            if (!reply.rowIsObject(1, i)) {
                proc_WriteLog(proc + QStringLiteral(" row skipped: not an object"));
                continue;
            }
            // Rows of another kind than "S" are passed over without a log line, so a reply holding
            // none of them empties both sharing lists.
            if (reply.rowValue(1, i, QStringLiteral("C_0")) != QLatin1String("S"))
                continue;
            TSHARE_GROUP g;
            g.SHARE_TYPE = QStringLiteral("S");
            g.DVRY_TYPE_CD = reply.rowValue(1, i, QStringLiteral("C_1"));
            g.SH_DVRY_TYPE_CD = reply.rowValue(1, i, QStringLiteral("C_2"));
            bool ok = false;
            const int seconds = reply.rowValue(1, i, QStringLiteral("C_3")).trimmed().toInt(&ok);
            // The fallback of 10 applies only when the text is not a whole number: " 30 " gives
            // 30, an empty text gives 10, and "0" stays 0.
            g.SHARE_TIME = ok ? seconds : 10;
            g.DVRY_SHARE_TYPE = reply.rowValue(1, i, QStringLiteral("C_4")).trimmed();
            rules.append(g);
            // Every "S" rule is kept in SHARE_GROUP_LIST, but only those with share type "1" put
            // their delivery type in gsl_ShareGroup. A type with two such rules is listed there
            // twice.
            if (g.DVRY_SHARE_TYPE == "1")
                sharing.append(g.DVRY_TYPE_CD.str());
        }
    });
    if (!arrived)
        return;
    SHARE_GROUP_LIST = rules;
    gsl_ShareGroup = sharing;
}

void loadRiders()
{
    const QString proc = QStringLiteral("CS00_16_V01");
    // The values are positional, each closed by a separator; the two separators at the end send an
    // empty fifth value.
    const QString params = USER_INFO.ID + gs_Sep + USER_INFO.USER_TYPE_CD.str() + gs_Sep + USER_INFO.HD.str() + gs_Sep +
                           USER_INFO.BR.str() + gs_Sep + gs_Sep;
    applyRiderPages(
        proc, func_ServerCallRows(go_TcpClient, proc, QStringLiteral("ADM3"), params, QStringLiteral("3000"), 30000));
}

void loadShareGroups()
{
    const QString proc = QStringLiteral("CS00_09_V01");
    // The fifth value is sent empty, so that the managing delivery type stays sixth.
    // rebuildDvryGroups can fill that type from the first branch during a store load, so a call
    // made before the stores are loaded may send it empty.
    const QString params = USER_INFO.USER_TYPE_CD.str() + gs_Sep + USER_INFO.HD.str() + gs_Sep + USER_INFO.BR.str() +
                           gs_Sep + USER_INFO.ST.str() + gs_Sep + gs_Sep + USER_INFO.MNG_DVRY_TYPE_CD.str() + gs_Sep;
    applyShareGroupPages(
        proc, func_ServerCallRows(go_TcpClient, proc, QStringLiteral("ADM1"), params, QStringLiteral("3000"), 30000));
}

} // namespace kv
