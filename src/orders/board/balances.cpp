/*
 * Requests cash balances and store connection flags, and writes the replies into the shared
 * USER_INFO, HD_LIST and ST_LIST. BalanceLoads queues a request, BalanceLists supplies its
 * parameters and applies the rows, and a signal then reports the outcome. Each request carries a
 * stamp, gsSyncCashDate or gsSyncStDate, that moves on only after a complete read. The code lists
 * must be filled before a reply is applied, because rows with unknown codes are skipped.
 */
#include "orders/board/balances.h"

#include "channel/channel_globals.h"
#include "channel/reply.h"
#include "channel/requestqueue.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/log.h"
#include "foundation/system/services.h"

#include <QLocale>

namespace kv::orders {

namespace {

const QChar kFieldSep(0x2502); // "│"

// Text that is not a whole number counts as 0: " 12000 " gives 12000, while "12,000" and an empty
// text give 0.
qint64 whole(const QString &v)
{
    bool ok = false;
    const qint64 n = v.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

QString grouped(qint64 n)
{
    // The fixed locale keeps the comma grouping whatever the system's settings: 1234567 becomes
    // "1,234,567".
    return QLocale(QLocale::English).toString(n);
}

// Walks the pages: rows to take, and the stamp of the first page once every page was read (a list cut
// short by a failed page keeps the stamp sent, so the next load asks for the same changes again instead of
// losing those of the pages not read); false when no page came.
bool walk(const QString &proc, const QStringList &pages, QString &stamp,
          const std::function<void(const ServerReply &, int row)> &take)
{
    if (pages.isEmpty())
        return false;
    QString first;
    for (int p = 0; p < pages.size(); ++p) {
        const ServerReply reply = ServerReply::parse(pages.at(p), true);
        // A bad page ends the walk but still returns true, since a reply did come. If the second
        // of three pages fails, the rows of the first stay applied and the third is not read.
        if (!reply.isValid() || !reply.isSuccess()) {
            proc_WriteLog(proc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') + reply.msg());
            return true;
        }
        // Kept aside until the loop is through; writing it to stamp here would move the stamp even
        // when a later page fails.
        if (p == 0)
            first = reply.val();
        for (int r = 0; r < reply.rowCount(1); ++r)
            take(reply, r);
    }
    stamp = first;
    return true;
}

} // namespace

QString BalanceLists::cashParams() const
{
    // The server reads the values by position: the stamp is seventh, "0" is eighth, and a
    // separator also follows the last value.
    const QString sep = gs_Sep;
    return USER_INFO.ID + sep + USER_INFO.USER_TYPE_CD.str() + sep + USER_INFO.HD.str() + sep + USER_INFO.BR.str() +
           sep + USER_INFO.ST.str() + sep + USER_INFO.MULTI_TYPE.str() + sep + gsSyncCashDate + sep +
           QStringLiteral("0") + sep;
}

QString BalanceLists::statusParams() const
{
    const QString sep = gs_Sep;
    // The two separators in a row send an empty fourth value, which keeps the stamp in fifth
    // place.
    return QStringLiteral("3") + sep + USER_INFO.HD.str() + sep + USER_INFO.BR.str() + sep + sep + gsSyncStDate + sep;
}

// Value 0 chooses the list and value 1 is the code to look up. value() gives an empty text past
// the end, so a short row blanks fields instead of failing.
void BalanceLists::applyCashRow(const QStringList &items)
{
    const QString kind = items.value(0), code = items.value(1);
    // The user's own row updates USER_INFO and then goes on to the lists below. The test for an
    // empty code keeps a user without a code from matching a row without one.
    if (!code.isEmpty() && code == USER_INFO.USER_CODE.str()) {
        USER_INFO.GRP_CASH = items.value(3);
        USER_INFO.CASH_DEPOSIT = items.value(4);
        USER_INFO.CASH_OSTD = items.value(6);
        if (func_HasAuthGrade(2)) {
            const qint64 g = whole(USER_INFO.GRP_CASH.str()), d = whole(USER_INFO.CASH_DEPOSIT.str()),
                         o = whole(USER_INFO.CASH_OSTD.str());
            // With 100000 in cash, a deposit of 30000 and 5000 outstanding, the two figures are
            // 95000 and 65000.
            kv::callService(showIntakeBalances, "board.showIntakeBalances", g - o, g - d - o);
        }
    }
    if (kind == QLatin1String("1")) {
        // gsl_HdNo and HD_LIST run in parallel: the position of the code in one is the index into
        // the other. The range check covers an unknown code (-1) and lists of different length.
        const qsizetype i = gsl_HdNo.indexOf(code);
        if (i < 0 || i >= HD_LIST.size())
            return;
        THD_LIST &hd = HD_LIST[i];
        hd.DATA_STATUS = items.value(2);
        hd.CASH_HD = items.value(3);
        hd.CASH_DEPOSIT = items.value(4);
        hd.CASH_OSTD = items.value(6);
    } else if (kind == QLatin1String("2")) {
        // Branch codes are kept per HD_LIST entry, so the entries are searched in turn and the
        // first match ends the search.
        for (THD_LIST &hd : HD_LIST) {
            const qsizetype i = hd.SL_BRLIST.indexOf(code);
            if (i < 0 || i >= hd.BR_LIST.size())
                continue;
            TBR_LIST &br = hd.BR_LIST[i];
            br.DATA_STATUS = items.value(2);
            br.CASH_BR = items.value(3);
            br.CASH_DEPOSIT = items.value(4);
            br.CASH_OSTD = items.value(6);
            break;
        }
    } else if (kind == QLatin1String("3")) {
        // Same parallel lookup as for kind "1", but these rows carry three more values, 7 to 9.
        const qsizetype i = gsl_StNo.indexOf(code);
        if (i < 0 || i >= ST_LIST.size())
            return;
        TST_LIST &st = ST_LIST[i];
        st.DATA_STAUS = items.value(2);
        st.CASH_ST = items.value(3);
        st.CASH_DEPOSIT = items.value(4);
        st.CASH_OSTD = items.value(6);
        st.ADD_EX_YN = items.value(7);
        st.ADD_EX_CHARGE = items.value(8);
        st.ST_CONN_TIME = items.value(9);
    }
}

bool BalanceLists::applyCash(const QStringList &pages)
{
    // The stamp goes in by reference, so walk itself moves gsSyncCashDate on.
    return walk(kCashProc, pages, gsSyncCashDate,
                [this](const ServerReply &reply, int r) { applyCashRow(reply.rowText(1, r).split(kFieldSep)); });
}

bool BalanceLists::applyStatus(const QStringList &pages)
{
    return walk(kStatusProc, pages, gsSyncStDate, [](const ServerReply &reply, int r) {
        const QStringList cols = reply.rowColumns(1, r);
        const qsizetype i = gsl_StNo.indexOf(cols.value(0));
        // A store that is not in the list is passed over; the other rows still apply.
        if (i >= 0 && i < ST_LIST.size())
            ST_LIST[i].ST_CONN_YN = cols.value(1);
    });
}

QString BalanceLists::balanceText(const QString &moneyWord)
{
    // Without grade 2 the amount is masked, so callers can show the text as it is.
    if (!func_HasAuthGrade(2))
        return moneyWord + QStringLiteral(":????");
    QString t = moneyWord + QLatin1Char(':') + grouped(whole(USER_INFO.GRP_CASH.str()));
    const qint64 o = whole(USER_INFO.CASH_OSTD.str());
    // 150000 in cash and 20000 outstanding give ":150,000(20,000)" after the money word; at zero
    // or below the brackets are left out.
    if (o > 0)
        t += QLatin1Char('(') + grouped(o) + QLatin1Char(')');
    return t;
}

BalanceLoads::BalanceLoads(QObject *parent) : QObject(parent)
{
}

void BalanceLoads::proc_Load_Cash()
{
    QueuedCall call;
    call.proc = BalanceLists::kCashProc;
    call.callType = BalanceLists::kCashCallType;
    call.timeoutMs = timeoutMs;
    call.kind = kCashKind;
    // The stamp as the request goes out.
    call.params = [this] { return m_lists.cashParams(); };
    queueServerCall(std::move(call), this, [this](const QList<QByteArray> &pages, bool ok) { takeCash(pages, ok); });
}

void BalanceLoads::takeCash(const QList<QByteArray> &pages, bool ok)
{
    // No reply counts as a lost connection: the flag drops, the hook is told, and listeners get
    // false. Lists and stamp stay as they were.
    if (!ok || pages.isEmpty()) {
        proc_WriteLog(BalanceLists::kCashProc + QStringLiteral(" Cash Info ERR[NO RESULT]"));
        gb_Connected = false;
        kv::callService(noReply, "board.balanceNoReply");
        emit cashLoaded(false);
        return;
    }
    m_lists.applyCash(pageTexts(pages));
    // Must follow applyCash, because the text is made from the USER_INFO values it has just
    // written.
    kv::callService(showBalance, "board.showBalance", BalanceLists::balanceText(moneyWord));
    // True means that a reply came. A page that failed inside it shows only in the log and in the
    // unchanged stamp.
    emit cashLoaded(true);
}

void BalanceLoads::procLoadStStatus()
{
    QueuedCall call;
    call.proc = BalanceLists::kStatusProc;
    call.callType = BalanceLists::kStatusCallType;
    call.timeoutMs = timeoutMs;
    call.kind = kStatusKind;
    // Built late like the cash parameters, so a status reply applied while this call waits is
    // reflected in its stamp.
    call.params = [this] { return m_lists.statusParams(); };
    queueServerCall(std::move(call), this, [this](const QList<QByteArray> &pages, bool ok) { takeStatus(pages, ok); });
}

void BalanceLoads::takeStatus(const QList<QByteArray> &pages, bool ok)
{
    // Handled as in takeCash, with the same flag and the same hook, so either request can mark the
    // connection as lost.
    if (!ok || pages.isEmpty()) {
        proc_WriteLog(BalanceLists::kStatusProc + QStringLiteral(" Status Info ERR[NO RESULT]"));
        gb_Connected = false;
        kv::callService(noReply, "board.balanceNoReply");
        emit statusLoaded(false);
        return;
    }
    m_lists.applyStatus(pageTexts(pages));
    emit statusLoaded(true);
}

} // namespace kv::orders
