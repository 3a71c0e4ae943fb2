// The server configuration list: web addresses that replace the built-in ones, the daily time windows of
// statistics and settlement, the branch-contract date, the log-upload target and the map kind.
#include "channel/channel_globals.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/log.h"
#include "foundation/text/strutil.h"
#include "session/lists/reflists.h"
#include "session/lists/reflists_apply.h"
#include "session/lists/reflists_common.h"

namespace kv {

namespace {

// Says which editions a key of the address table is meant for. Row2 and NotRow2 exclude each
// other, which lets two entries share one target, as ADMIN_PAGE and its variant do with
// gs_UrlSpeedLogin.
enum class Only
{
    Any,
    NotRow2,
    Row2,
    GroupA,
    Index24,
    Index27
};

struct UrlKey
{
    QString key;
    // Points at the global address to overwrite; the entry does not own it.
    QString *target;
    Only only;
};

bool isRow2Edition()
{
    const QString row2 = EDITION_TABLE()[2].productId;
    // Both emptiness tests are needed: two empty product ids would compare equal and make the
    // edition count as row 2.
    return !gs_ProductId.isEmpty() && !row2.isEmpty() && gs_ProductId == row2;
}

bool applies(Only only)
{
    const int idx = gi_EditionIndex;
    switch (only) {
    case Only::Any:
        return true;
    case Only::NotRow2:
        return !isRow2Edition();
    case Only::Row2:
        return isRow2Edition();
    case Only::GroupA:
        // Indexes 20 to 23 and 29 to 32 belong to the group, both ends included; 24 and 27 lie
        // outside it and have cases of their own.
        return (idx >= 20 && idx <= 23) || (idx >= 29 && idx <= 32);
    case Only::Index24:
        return idx == 24;
    case Only::Index27:
        return idx == 27;
    }
    return false;
}

// In the order that decides when a key could match twice.
QList<UrlKey> urlKeys()
{
    auto k = [](const char *key) { return QString::fromLatin1(key); };
    // Built anew on each call, so the variant keys follow the edition table as it is then. A
    // variant key is empty when the table has no edition code, and applyRow passes over such an
    // entry.
    return {
        {k("ADMIN_PAGE"), &gs_UrlSpeedLogin, Only::NotRow2},
        {k("ADMIN_PAGE2"), &gs_UrlAdminPage2, Only::NotRow2},
        {row2VariantKey(k("ADMIN_PAGE_")), &gs_UrlSpeedLogin, Only::Row2},
        {kAdminPageGroupA, &gs_UrlAdminPageA, Only::GroupA},
        {kAdminPageIdx24, &gs_UrlAdminPageB, Only::Index24},
        {kAdminPageIdx27, &gs_UrlAdminPageC, Only::Index27},
        {k("WORK_ATTEND"), &gs_UrlWorkAttend, Only::NotRow2},
        {row2VariantKey(k("WORK_ATTEND_")), &gs_UrlWorkAttend, Only::Row2},
        {k("ADDR_MAP"), &gs_UrlAddrMap, Only::Any},
        {k("ADDR_WK_VIEW"), &gs_UrlAddrWkView, Only::Any},
        {k("STORE_AROUND_DELIVERY"), &gs_UrlStoreAroundMap, Only::Any},
        {k("WORK_CONTROL"), &gs_UrlWorkControlMap, Only::Any},
        {k("WORK_CONTROL2"), &gs_UrlWorkControl2Map, Only::Any},
        {k("MAIN_HOME"), &gs_UrlMainHome, Only::Any},
        {k("ADDR_URL"), &gs_UrlAddr, Only::Any},
        {k("POLYGON_VIEW"), &gs_UrlPolygonView, Only::Any},
        {k("POLYGON_DRAW"), &gs_UrlPolygonDraw, Only::Any},
        {k("ADDR_SEARCH2"), &gs_UrlGeocode, Only::Any},
        {k("ADDR_WORD_ADD"), &gs_UrlWordAddrAdd, Only::Any},
        {k("IMAGE_FILE_DEL"), &gs_UrlImageDelete, Only::Any},
        {k("IMAGE_FILE_UP"), &gs_UrlImageUpload, Only::Any},
        {k("IMAGE_FILE_DOWN"), &gs_UrlImageDown, Only::Any},
        {k("PAY_SEND_URL"), &gs_UrlPaySend, Only::Any},
    };
}

// value is the row's whole value: an address longer than the table's field must not arrive cut.
void applyRow(const TCONFIG_CODE_LIST &row, const QString &value)
{
    const QString type = row.CFG_TYPE.str();
    if (type == QLatin1String("CAURL")) {
        for (const UrlKey &u : urlKeys()) {
            // The test for an empty key keeps a row without a name from matching an unset variant
            // key. A key whose edition does not apply is passed over and the search goes on.
            if (!u.key.isEmpty() && u.key == row.CFG_NAME && applies(u.only)) {
                *u.target = value;
                return;
            }
        }
    } else if (type == QLatin1String("ATIM")) {
        // A window is two four-character halves: "09001800" gives from "0900" and to "1800". With
        // any other length the window set before stays.
        if (value.size() != 8)
            return;
        if (row.CFG_NAME == QLatin1String("STATS_LIMIT_TIME")) {
            gs_StatsLimitFrom = value.left(4);
            gs_StatsLimitTo = value.mid(4, 4);
        } else if (row.CFG_NAME == QLatin1String("CASH_LIMIT_TIME")) {
            gs_CashLimitFrom = value.left(4);
            gs_CashLimitTo = value.mid(4, 4);
        }
    } else if (type == QLatin1String("CALOG")) {
        // This kind and BRCONTRACT ignore CFG_NAME, so when several rows of the kind arrive, the
        // last one wins.
        gs_LogUploadTarget = value;
    } else if (type == QLatin1String("BRCONTRACT")) {
        gs_BrContractDate = value;
    }
}

} // namespace

QString row2VariantKey(const QString &prefix)
{
    // Reads the same table row as isRow2Edition. With the code "X", "WORK_ATTEND_" becomes
    // "WORK_ATTEND_X"; without a code the result is empty rather than the bare prefix.
    const QString code = EDITION_TABLE()[2].editionCode;
    return code.isEmpty() ? QString() : prefix + code;
}

void applyConfigPages(const QString &proc, const QStringList &pages)
{
    // Having no pages counts as a lost read and returns before the clear, so the list loaded
    // earlier survives.
    if (pages.isEmpty()) {
        reflists::logNoResult(proc);
        return;
    }
    // From here on the old rows are gone: a failed first page leaves the list empty, a later one
    // leaves the rows read so far. The globals set by applyRow are not reset, so a setting absent
    // from the reply keeps its value.
    CONFIG_CODE_LIST.clear();
    reflists::forEachReplyPage(proc, pages, false, [&proc](const ServerReply &reply) {
        for (int i = 0; i < reply.rowCount(1); ++i) {
            // An object row becomes an empty list, so the test for a missing kind below logs and
            // skips it.
            const QStringList v =
                reply.rowIsObject(1, i) ? QStringList() : func_SplitUnescape(gs_Sep, reply.rowText(1, i));
            if (v.value(0).isEmpty()) {
                proc_WriteLog(proc + QStringLiteral(" row skipped: no kind"));
                continue;
            }
            TCONFIG_CODE_LIST row;
            // value() gives an empty text past the end, so a short row leaves its last fields
            // empty instead of failing.
            row.CFG_TYPE = v.value(0);
            row.CFG_NAME = v.value(1);
            row.CFG_VALUE = v.value(2);
            row.REF_CODE = v.value(3);
            row.MOD_DATE = v.value(4);
            row.DATA_STATUS = v.value(5);
            CONFIG_CODE_LIST.append(row);
            // Set with each row kept, so a reply without a usable row leaves the earlier value.
            USER_INFO.MAP_GUBUN = QStringLiteral("1");
            applyRow(row, v.value(2));
        }
    });
}

void loadServerConfig()
{
    const QString proc = QStringLiteral("CS00_10_V01");
    // Four values, each followed by the separator: empty, empty, "1", empty.
    const QString params = gs_Sep + gs_Sep + QStringLiteral("1") + gs_Sep + gs_Sep;
    // This request goes straight to the connection; a source installed with setPageSource is not
    // asked. Prepared pages can be given to applyConfigPages directly.
    applyConfigPages(
        proc, func_ServerCallRows(go_TcpClient, proc, QStringLiteral("ADM3"), params, QStringLiteral("3000"), 30000));
}

} // namespace kv
