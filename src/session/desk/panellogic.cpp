/*
 * Computes what the side panels show from the lists passed in, keeping no state between calls.
 * branchTicksAfterClick() settles the picker's ticks and tickedBranchCodes() turns ticks into
 * codes, the form in which countRiders() takes its branch filter. storeStatusRows() asks
 * branchDvryType() for the branch's type, picks the stores by it and formats each one;
 * connectionFooter() adds up the flags of such rows.
 */
#include "session/desk/panellogic.h"

#include "foundation/system/messages.h"
#include "foundation/text/phone.h"
#include "foundation/text/strutil.h"

#include <algorithm>

namespace kv::panels {

RiderCounts countRiders(const QVector<TMyWorker> &riders, const QStringList &branches)
{
    RiderCounts c;
    for (const TMyWorker &w : riders) {
        if (!branches.contains(w.BrCode))
            continue;
        // Orders are added before the state is looked at, so a rider whose state is None still
        // brings in orders but is missing from the four totals that riders() sums.
        c.work3001 += w.Wk3001Cnt;
        c.work3003 += w.Wk3003Cnt;
        c.work4001 += w.Wk4001Cnt;
        // The rule the rider merge moves these counters by, so that its answers carry on from this count.
        switch (kv::riderCountState(w.DataStatus, w.WkAttendCD, w.Wk3001Cnt, w.Wk3003Cnt)) {
        case kv::RiderCountState::Driving:
            ++c.driving;
            break;
        case kv::RiderCountState::Waiting:
            ++c.waiting;
            break;
        case kv::RiderCountState::OffWork:
            ++c.offWork;
            break;
        case kv::RiderCountState::Resting:
            ++c.resting;
            break;
        case kv::RiderCountState::None:
            break;
        }
    }
    return c;
}

QStringList tickedBranchCodes(const QList<bool> &ticked, const QStringList &codes)
{
    QStringList out;
    // The shorter list sets the end, so a tick without a code, or a code without a tick, is passed
    // over.
    for (int i = 0; i < ticked.size() && i < codes.size(); ++i)
        if (ticked.at(i) && codes.at(i) != QLatin1String("0"))
            out.append(codes.at(i));
    return out;
}

// Expects ticks that already carry the click's own change and corrects the others around it. With
// on, on, off, on after item 2 was unticked, item 0 goes off; with all four off after the same
// click, item 2 comes back on.
QList<bool> branchTicksAfterClick(QList<bool> t, int clicked)
{
    if (clicked < 0 || clicked >= t.size())
        return t;
    if (t.size() == 1) {
        t[0] = true;
        return t;
    }
    if (clicked == 0) {
        if (t.at(0)) {
            for (bool &b : t)
                b = true;
        } else {
            // Index 1 exists here: an empty list fails the range check above, and a one-item list
            // has already returned.
            t[1] = true;
            for (int i = 2; i < t.size(); ++i)
                t[i] = false;
        }
        return t;
    }
    bool all = true, none = true;
    for (int i = 1; i < t.size(); ++i) {
        all = all && t.at(i);
        none = none && !t.at(i);
    }
    t[0] = all;
    if (none)
        t[clicked] = true;
    return t;
}

QString branchDvryType(const QVector<THD_LIST> &hds, const QString &branchCode)
{
    for (const THD_LIST &hd : hds) {
        for (const TBR_LIST &br : hd.BR_LIST) {
            if (br.BR_CODE.str() == branchCode) {
                if (!br.DVRY_TYPE_CD.str().isEmpty())
                    return br.DVRY_TYPE_CD.str();
                // Leaves only this head office's branches. A matching branch with an empty type
                // does not end the search, so a later head office with the same branch code can
                // still give one.
                break;
            }
        }
    }
    return {};
}

namespace {

// A store's money as the server gives it; a text that is no amount, "nan", "inf" or beyond 64 bits shows 0.
qint64 money(const QString &text)
{
    return func_WholeAmount(text).value_or(0);
}

QString kindWord(const QString &multiType)
{
    if (multiType == QLatin1String("M"))
        return LAN_MAIN;
    if (multiType == QLatin1String("S"))
        return LAN_SUB;
    return LAN_GENERAL;
}

} // namespace

QString workTimeText(const QString &t)
{
    // No hours known: nothing to show, not the bare separators.
    if (t.trimmed().isEmpty())
        return {};
    // Padding gives every cut below its two characters: "0900" comes out as "09:00~  :  ", with
    // blanks for the missing closing time.
    const QString s = t.leftJustified(8, QLatin1Char(' '));
    return s.mid(0, 2) + QLatin1Char(':') + s.mid(2, 2) + QLatin1Char('~') + s.mid(4, 2) + QLatin1Char(':') +
           s.mid(6, 2);
}

QVector<StoreStatusRow> storeStatusRows(const QVector<TST_LIST> &stores, const QStringList &storeCodes,
                                        const QVector<THD_LIST> &hds, const QString &branchCode)
{
    const QString type = branchDvryType(hds, branchCode);
    QVector<StoreStatusRow> rows;
    // Rows past the store codes are room the store load kept for rows it skipped: no store.
    const int loaded = int(std::min<qsizetype>(stores.size(), storeCodes.size()));
    for (int i = 0; i < loaded; ++i) {
        const TST_LIST &st = stores.at(i);
        const bool own = st.BR_CODE.str() == branchCode;
        // An own store passes whatever its type. Another branch's store needs the same type, and
        // the empty test keeps a branch without a type from drawing in every store that has none
        // either.
        if (!own && (type.isEmpty() || st.DVRY_TYPE_CD.str() != type))
            continue;
        StoreStatusRow r;
        r.name = st.ST_NAME;
        // The codes run parallel to stores, so the index must be that of the source row, not of
        // the rows kept so far.
        r.code = storeCodes.at(i);
        r.tel = func_FormatTelNo(st.ST_TEL.str(), 0);
        r.vbank = st.VBank_Name.str() + QLatin1Char(' ') + st.VBank.str();
        r.type = (own ? QString() : QStringLiteral("공유-")) + kindWord(st.MULTI_TYPE.str());
        r.pay = money(st.CASH_ST.str());
        r.cashOstd = money(st.CASH_OSTD.str());
        r.status = st.DATA_STAUS.str();
        r.workTime = workTimeText(st.ORD_WORK_TIME.str());
        r.workDay = func_WeekFlagsToText(st.ORD_WORK_DAY.str());
        r.exAdd = st.ADD_EX_YN.str() == QLatin1String("Y") ? st.ADD_EX_CHARGE.str() : QStringLiteral("미적용");
        const bool conn = st.ST_CONN_YN.str() == QLatin1String("Y");
        r.conn = conn ? QStringLiteral("접속중") : QStringLiteral("미접속");
        // Exactly one of the two flags is 1 in each row, so the footer's two sums add up to the
        // number of rows.
        r.conY = conn ? 1 : 0;
        r.conN = conn ? 0 : 1;
        rows.append(r);
    }
    return rows;
}

QString connectionFooter(const QVector<StoreStatusRow> &rows)
{
    int y = 0, n = 0;
    for (const StoreStatusRow &r : rows) {
        y += r.conY;
        n += r.conN;
    }
    return QStringLiteral("접속 : ") + QString::number(y) + QStringLiteral(", 미접속 : ") + QString::number(n);
}

} // namespace kv::panels
