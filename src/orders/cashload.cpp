// The money balances without a window.
#include "orders/cashload.h"

#include "channel/channel_globals.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "foundation/globals.h"
#include "foundation/log.h"

#include <exception>

namespace kv::orders {

namespace {

// Column 0 picks the list and column 1 is the code looked up in it. QStringList::value gives an
// empty string past the end, so a short row blanks the later fields instead of failing. Column 5
// is not read.
void applyRow(const QStringList &c)
{
    const QString kind = c.value(0);
    const QString code = c.value(1);
    // Tested before the kind, because the branches below return early on an unlisted code. A row
    // with the user's code therefore updates USER_INFO whatever its kind, and may update a list
    // entry as well.
    if (code == USER_INFO.USER_CODE.str()) {
        USER_INFO.GRP_CASH = c.value(3);
        USER_INFO.CASH_DEPOSIT = c.value(4);
        USER_INFO.CASH_OSTD = c.value(6);
    }
    if (kind == QLatin1String("1")) {
        // The position in gsl_HdNo is used as the position in HD_LIST, so both must keep the same
        // order. The size check covers a code list longer than its records.
        const qsizetype i = gsl_HdNo.indexOf(code);
        if (i < 0 || i >= HD_LIST.size())
            return;
        THD_LIST &hd = HD_LIST[i];
        hd.DATA_STATUS = c.value(2);
        hd.CASH_HD = c.value(3);
        hd.CASH_DEPOSIT = c.value(4);
        hd.CASH_OSTD = c.value(6);
    } else if (kind == QLatin1String("2")) {
        // Branches are nested in their head offices, so each office is searched in turn. The first
        // one holding both the code and its record takes the row and ends the search.
        for (THD_LIST &hd : HD_LIST) {
            const qsizetype i = hd.SL_BRLIST.indexOf(code);
            if (i < 0 || i >= hd.BR_LIST.size())
                continue;
            TBR_LIST &br = hd.BR_LIST[i];
            br.DATA_STATUS = c.value(2);
            br.CASH_BR = c.value(3);
            br.CASH_DEPOSIT = c.value(4);
            br.CASH_OSTD = c.value(6);
            return;
        }
    } else if (kind == QLatin1String("3")) {
        const qsizetype i = gsl_StNo.indexOf(code);
        if (i < 0 || i >= ST_LIST.size())
            return;
        TST_LIST &st = ST_LIST[i];
        st.DATA_STAUS = c.value(2);
        st.CASH_ST = c.value(3);
        st.CASH_DEPOSIT = c.value(4);
        st.CASH_OSTD = c.value(6);
        st.ADD_EX_YN = c.value(7);
        st.ADD_EX_CHARGE = c.value(8);
        st.ST_CONN_TIME = c.value(9);
    }
}

} // namespace

QString cashParams(const QString &stamp)
{
    const QChar sep(0x2502);
    const QStringList values{USER_INFO.ID,
                             USER_INFO.USER_TYPE_CD.str(),
                             USER_INFO.HD.str(),
                             USER_INFO.BR.str(),
                             USER_INFO.ST.str(),
                             USER_INFO.MULTI_TYPE.str(),
                             stamp,
                             QStringLiteral("0")};
    QString out;
    // The separator follows the last value too: eight values give eight separators, and an empty
    // stamp still keeps its place.
    for (const QString &v : values)
        out += v + sep;
    return out;
}

bool applyCashPages(const QList<QByteArray> &pages, QString &stamp)
{
    if (pages.isEmpty()) {
        proc_WriteLog(kCashProc + QStringLiteral(" Cash Info ERR[NO RESULT]"));
        gb_Connected = false;
        return false;
    }
    try {
        for (int p = 0; p < pages.size(); ++p) {
            const ServerReply reply = ServerReply::parse(pages.at(p), true);
            // A refused page ends the loop, but rows of earlier pages stay applied and the result
            // is still true. If page 0 is refused, the stamp keeps its old value.
            if (!reply.isSuccess()) {
                proc_WriteLog(kCashProc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') + reply.msg());
                break;
            }
            if (p == 0)
                stamp = reply.val();
            for (int r = 0; r < reply.rowCount(1); ++r)
                applyRow(reply.rowColumns(1, r));
        }
    } catch (const std::exception &e) {
        proc_WriteLog(kCashProc + QStringLiteral(" Cash Info Exception Err ") + QString::fromUtf8(e.what()));
    }
    return true;
}

bool proc_Load_Cash(QString &stamp)
{
    try {
        const QList<QByteArray> pages = serverCallPages(go_TcpClient, kCashProc, QStringLiteral("CMM8"),
                                                        cashParams(stamp), QStringLiteral("3000"), 30000);
        return applyCashPages(pages, stamp);
    } catch (const std::exception &e) {
        proc_WriteLog(kCashProc + QStringLiteral(" Cash Info Exception Err ") + QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace kv::orders
