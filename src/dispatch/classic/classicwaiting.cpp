// The classic board's waiting orders: the grid the order board's appliers keep, its times and filter.

#include "dispatch/classic/classicboard.h"

#include "dispatch/mapboard/mapwaiting.h"
#include "foundation/records/globals.h"
#include "foundation/text/datetime.h"

#include <exception>

namespace kv::dispatch {

namespace {

using kv::orders::FilterList;
using kv::orders::FilterOp;

} // namespace

int ClassicBoard::appendWaiting(const QString &ordNo)
{
    const int row = waitingRows.appendRow({});
    waitingRows.setValue(row, QStringLiteral("DMO_ORD_NO"), ordNo);
    FWORK_CONTROL_ORD_NO.append(ordNo);
    return row;
}

QString ClassicBoard::waitingStamp(int row) const
{
    return waitingRows.text(row, QStringLiteral("DMO_ORD_MOD_DATE"));
}

void ClassicBoard::removeWaiting(int row)
{
    if (row < 0 || row >= waitingRows.rowCount())
        return;
    waitingRows.removeRowAt(row);
    if (row < FWORK_CONTROL_ORD_NO.size())
        FWORK_CONTROL_ORD_NO.removeAt(row);
}

void ClassicBoard::clearWaiting()
{
    waitingRows.clearRows();
    FWORK_CONTROL_ORD_NO.clear();
}

void ClassicBoard::writeTimes(int row, const TA1ORDER &o)
{
    // Over the full difference: a day and an hour are 1500 minutes, not 60.
    waitingRows.setValue(row, QStringLiteral("DMO_ADD_TIME"), orderElapsedMinutes(o));
    if (!o.READY_CHANGE_DATE().isEmpty()) {
        const std::optional<QDateTime> t = kv::parseDateTime(o.READY_CHANGE_DATE());
        waitingRows.setValue(row, QStringLiteral("DMO_READY_CHANGE_DATE_VIEW"),
                             t ? kv::formatDateTime(*t, QStringLiteral("hh:nn")) : QString());
    }
    const QString cook = USER_SET.COOK_VIEW_TYPE.str();
    if (cook == QLatin1String("1") || cook == QLatin1String("2")) {
        const std::optional<int> m = orderCookingMinutes(o);
        waitingRows.setValue(row, QStringLiteral("DMO_READY_TIME"), m ? QVariant(*m) : QVariant());
    }
}

void ClassicBoard::SetReadyCallUpdate(int ARow, const PA1Order &A1Ord)
{
    if (!A1Ord || ARow < 0 || ARow >= waitingRows.rowCount())
        return;
    try {
        const TA1ORDER &o = *A1Ord;
        auto set = [&](const char *name, const QVariant &v) {
            waitingRows.setValue(ARow, QString::fromLatin1(name), v);
        };
        set("DMO_CLICK_SORT", 100000);
        set("DMO_ORD_CHK", QStringLiteral("N"));
        set("DMO_ORD_TYPE", o.ORD_TYPE());
        set("DMO_ORD_TODAY_ALL_NO", o.ORD_TODAY_ALL_NO);
        set("DMO_ST_NAME", o.ORD_ST_NAME());
        set("DMO_CU_ADDR", o.GetAddr());
        set("DMO_DVRY_AMT", o.DVRY_AMT);
        set("DMO_ORD_AMT", o.ORD_AMT);
        set("DMO_ST_CODE", o.ORD_ST_CODE());
        set("DMO_ST_LNG_X", o.SA_LNG_X());
        set("DMO_ST_LAT_Y", o.SA_LAT_Y());
        set("DMO_CU_LNG_X", o.EA_LNG_X());
        set("DMO_CU_LAT_Y", o.EA_LAT_Y());
        set("DMO_ORD_STATUS", o.ORD_STATUS_CD());
        set("DMO_ORD_NO", o.ORD_NO());
        set("DMO_ORD_DATE", o.ORD_DATE());
        set("DMO_READY_CHANGE_DATE", o.READY_CHANGE_DATE());
        set("DMO_DVRY_TYPE_CD", o.DVRY_TYPE_CD());
        set("DMO_ORD_BR_CODE", o.ORD_BR_CODE());
        set("DMO_ORD_MOD_DATE", o.MOD_DATE_STAMP());
        writeTimes(ARow, o);
        set("DMO_DVRY_LOCK_TIME", o.DVRY_LOCK_TIME);
    } catch (const std::exception &e) {
        services.log(QStringLiteral("proc_GetWorkAttendCode Error : ") + QString::fromUtf8(e.what()));
    }
}

void ClassicBoard::proc_ChangeAddTime()
{
    waitingRows.beginQuiet();
    try {
        for (int row = 0; row < waitingRows.rowCount(); ++row) {
            const QString no = waitingRows.text(row, QStringLiteral("DMO_ORD_NO"));
            if (no.isEmpty() || !gsl_A1OrdNo.contains(no))
                continue;
            const PA1Order o = go_A1Orders.find(no);
            if (o && !o->ORD_NO().isEmpty())
                writeTimes(row, *o);
        }
    } catch (const std::exception &e) {
        services.log(QStringLiteral("proc_ChangeAddTime : ") + QString::fromUtf8(e.what()));
    }
    waitingRows.endQuiet();
}

void ClassicBoard::proc_Readycall_filter()
{
    try {
        const QString type = USER_INFO.USER_TYPE_CD.str();
        const bool branchUser = type.startsWith(QLatin1Char('5'));
        FilterList l1, l2, l3;
        if (branchUser && shareCall > 0)
            l1.add(QStringLiteral("DMO_DVRY_TYPE_CD"), shareCall == 1 ? FilterOp::Equal : FilterOp::NotEqual,
                   gsl_SelDvryTypeCd.value(0));
        // Typed text is matched as typed: "%" and "_" are letters, not patterns.
        if (hasText(eaText, kEaHint))
            l3.add(QStringLiteral("DMO_CU_ADDR"), FilterOp::Contains, eaText.trimmed());
        if (hasText(stText, kStHint))
            l3.add(QStringLiteral("DMO_ST_NAME"), FilterOp::Contains, stText.trimmed());
        if (!branchUser) {
            for (const QString &br : std::as_const(gsl_SelBrCode))
                l2.add(QStringLiteral("DMO_ORD_BR_CODE"), FilterOp::Equal, br);
        }
        waitingProxy.setList(QStringLiteral("1"), l1);
        waitingProxy.setList(QStringLiteral("2"), l2);
        waitingProxy.setList(QStringLiteral("3"), l3);
    } catch (const std::exception &e) {
        services.log(QStringLiteral("proc_Readycall_filter Error : ") + QString::fromUtf8(e.what()));
    }
    waitingProxy.apply();
    if (!FLastWkCode.isEmpty())
        loadRiderPage();
    else
        drawing.proc_GetWorkControl(1, drawing.func_MakeTotalJson(QString()), FWkAll);
}

void ClassicBoard::cxButton1Click()
{
    eaText.clear();
    stText.clear();
    proc_Readycall_filter();
}

void ClassicBoard::DMO_ORD_CHKPropertiesEditValueChanged(int row)
{
    if (row < 0 || row >= waitingRows.rowCount())
        return;
    const QString no = waitingRows.text(row, QStringLiteral("DMO_ORD_NO"));
    if (!gsl_A1OrdNo.contains(no) || !drawing.map.FB_READY_DRAW)
        return;
    const PA1Order o = go_A1Orders.find(no);
    if (o)
        drawing.proc_GetWorkOrderJsonParse(o,
                                           waitingRows.text(row, QStringLiteral("DMO_ORD_CHK")) == QLatin1String("Y"));
}

QList<WaitingRow> ClassicBoard::waitingRowList() const
{
    QList<WaitingRow> out;
    out.reserve(waitingRows.rowCount());
    for (int r = 0; r < waitingRows.rowCount(); ++r) {
        auto t = [&](const char *name) { return waitingRows.text(r, QString::fromLatin1(name)); };
        WaitingRow w;
        w.chk = t("DMO_ORD_CHK");
        w.ordNo = t("DMO_ORD_NO");
        w.type = t("DMO_ORD_TYPE");
        w.todayAllNo = t("DMO_ORD_TODAY_ALL_NO");
        w.status = t("DMO_ORD_STATUS");
        w.readyChangeDate = t("DMO_READY_CHANGE_DATE");
        w.lockTime = t("DMO_DVRY_LOCK_TIME");
        w.stName = t("DMO_ST_NAME");
        w.cuAddr = t("DMO_CU_ADDR");
        out.append(w);
    }
    return out;
}

int ClassicBoard::waitingRowOfTodayNo(int todayAllNo) const
{
    for (int r = 0; r < waitingRows.rowCount(); ++r) {
        if (!waitingRows.value(r, QStringLiteral("DMO_ORD_TODAY_ALL_NO")).isNull() &&
            waitingRows.value(r, QStringLiteral("DMO_ORD_TODAY_ALL_NO")).toInt() == todayAllNo)
            return r;
    }
    return -1;
}

} // namespace kv::dispatch
