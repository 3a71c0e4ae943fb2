/*
 * Guards the courier's fee request with checks on the window, destination, order path, count and
 * group, then hands it to the shared intake call and translates its outcome. It also builds the
 * delivery-group list: the store's own group comes first, the delivery-out groups follow, and a
 * second pass fills in each row's state, delay and surcharge. Both parts work on data the caller
 * owns, so the count text, the last sent parameters and the group table change in place.
 */
#include "courier/quickfee.h"

#include "foundation/text/phone.h"

#include <cmath>

namespace kv::courier {

namespace {

bool isNumber(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) && v != -1;
}

// Compares texts, which matches time order only while all three are zero-padded "hhnn". An end
// before the start means the window crosses midnight: from "2200" to "0300", "0130" is inside and
// "1200" is not. Both ends belong to the window.
bool inWindow(const QString &now, const QString &from, const QString &to)
{
    return to < from ? (now <= to || now >= from) : (now >= from && now <= to);
}

} // namespace

// The order of the checks decides which outcome is reported when several apply. An early return
// leaves lastSent and out untouched, and only a bad count shows a box.
QuickFeeOutcome requestQuickFee(intake::IntakeCalls &calls, intake::FeeInputs in, const QString &orderPath,
                                bool allowed, QString &delCnt, QString &lastSent, intake::FeeResult &out)
{
    if (!allowed)
        return QuickFeeOutcome::NotAllowed;
    if (!isNumber(in.cuMapX) || !isNumber(in.cuMapY))
        return QuickFeeOutcome::NoPosition;
    if (orderPath == kNoFeeOrderPath)
        return QuickFeeOutcome::NoFeePath;
    // An empty count fails the conversion too, so it is reset to "1" and this call sends nothing;
    // the next call can go through with the new text.
    bool ok = false;
    delCnt.trimmed().toInt(&ok);
    if (!ok) {
        delCnt = QStringLiteral("1");
        calls.showMsg(kDeliveryCountRefused, QStringLiteral("I"));
        return QuickFeeOutcome::BadCount;
    }
    if (in.dvryType.isEmpty())
        return QuickFeeOutcome::NoGroup;
    in.delCnt = delCnt;
    in.ordCount.clear();
    intake::FeeContext ctx;
    ctx.rowRequired = true; // a success without a fee row leaves the fee fields as they are
    switch (intake::requestDeliveryFee(calls, in, ctx, false, true, lastSent, out)) {
    case intake::FeeOutcome::Applied:
        return QuickFeeOutcome::Applied;
    case intake::FeeOutcome::Unchanged:
        return QuickFeeOutcome::Unchanged;
    case intake::FeeOutcome::NoPosition:
        // A value that holds the separator: nothing can be sent.
        return QuickFeeOutcome::NoPosition;
    default:
        return QuickFeeOutcome::Failed;
    }
}

// Up to 15 significant digits without trailing zeros: 1500.0 gives "1500" and 1234.5 gives
// "1234.5".
QString distanceMetresText(double metres)
{
    return QString::number(metres, 'g', 15);
}

void refreshQuickGroupRow(QuickGroupRow &row, const QVector<TDVRY_GRP_INFO> &groups, const QStringList &outList,
                          const QString &nowHhnn)
{
    // The lookup can yield an index outside the table, so both ends are checked before use.
    // Clearing the three texts keeps an earlier refresh from showing through; name, code and phone
    // stay.
    const int at = intake::groupRecordOf(row.code, groups, outList);
    if (at < 0 || at >= groups.size()) {
        row.state.clear();
        row.delay.clear();
        row.surcharge.clear();
        return;
    }
    const TDVRY_GRP_INFO &g = groups.at(at);
    row.state = g.STATUS_TYPE.str();
    row.delay = intake::delayText(g.DELAY_TIME);
    row.surcharge = intake::surchargeText(g, nowHhnn);
}

QuickGroupList loadQuickGroups(const TST_LIST &store, QVector<TDVRY_GRP_INFO> &groups, const QStringList &outList,
                               const std::function<QString(const QString &)> &nameOf, const QString &nowHhnn)
{
    QuickGroupList list;
    const QString own = store.DVRY_TYPE_CD.str();
    list.items.append({own, QStringLiteral("선택안함(내그룹만)")});
    list.rows.append(
        {QStringLiteral("(내그룹)") + nameOf(own), own, {}, {}, {}, func_FormatTelNo(store.DVRY_BR_TEL.str(), 0)});
    for (const TDVRY_LIST &out : store.DVRY_OUT_LIST) {
        const QString code = out.DVRY_TYPE_CD.str();
        list.items.append({code, out.DT_NAME});
        list.rows.append({nameOf(code), code, {}, {}, {}, func_FormatTelNo(out.BR_TEL.str(), 0)});
        const int at = intake::groupRecordOf(code, groups, outList);
        if (at < 0 || at >= groups.size())
            continue;
        TDVRY_GRP_INFO &g = groups[at];
        const QString from = g.MNG_STIME.str().trimmed();
        const QString to = g.MNG_ETIME.str().trimmed();
        // The flag is false only when the group has "Y", both times are filled and now lies
        // outside them. With "0900" to "1800", "2000" gives false, while a missing end time gives
        // true.
        g.MNG_YN = !(g.BMNG_TIME.str() == QLatin1String("Y") && !from.isEmpty() && !to.isEmpty()) ||
                   inWindow(nowHhnn, from, to);
    }
    // Runs after the loop so that the rows are filled from a group table whose windows are already
    // recomputed.
    for (QuickGroupRow &row : list.rows)
        refreshQuickGroupRow(row, groups, outList, nowHhnn);
    return list;
}

bool groupNameMatches(const QString &name, const QString &search)
{
    const QString s = search.trimmed();
    return s.isEmpty() || name.contains(s);
}

// A code not in the table falls back to the first group, and an empty table gives 0. A delay of 20
// with "A" gives 20; with any mark other than "Y" or "A" it gives 0.
int quickGroupDelayMin(const QString &code, const QVector<TDVRY_GRP_INFO> &groups)
{
    if (groups.isEmpty())
        return 0;
    const TDVRY_GRP_INFO *found = &groups.at(0);
    for (const TDVRY_GRP_INFO &g : groups)
        if (g.DVRY_TYPE_CD.str() == code) {
            found = &g;
            break;
        }
    const QString add = found->ADD_DELAY_TIME_YN.str();
    return found->DELAY_TIME > 0 && (add == QLatin1String("Y") || add == QLatin1String("A")) ? found->DELAY_TIME : 0;
}

} // namespace kv::courier
