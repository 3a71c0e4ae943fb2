/*
 * Keeps one rider selected and mirrors his assigned and departed orders in the rider-order grid
 * and on the map. FLastWkCode is the shared state: it is empty when nobody is selected, and the
 * markers, the check mark and the order rows follow it. A click enters at riderClick, which moves
 * or ends the selection and hands the resulting code to proc_WorkOrder. That method prunes the
 * rider's lists and passes each remaining order to proc_WorkOrderJsonParse, which draws it and
 * writes its row. The row methods at the end work on the rows left by that pass.
 */
#include "dispatch/mapboard/mapselection.h"

#include "dispatch/mapboard/boardcolumns.h"
#include "dispatch/mapboard/mapboardlogic.h"
#include "dispatch/mapordercells.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/syshelpers.h"
#include "foundation/text/datetime.h"
#include "orders/delivery/ordermodel.h"

namespace kv::dispatch {

namespace {

// Gives the position in MyWorkerWkArray, which callers use directly on MyWorkerArray, so the two
// must stay parallel. A code that is not listed gives a negative index, and it has to be tested
// before use.
int selectionRiderIndex(const QString &code)
{
    return MY_WORKER.MyWorkerWkArray.indexOf(code);
}

} // namespace

MapSelectedRider::MapSelectedRider(MapBoardLogic &board) : m_board(board), m_model(riderOrderColumns())
{
    m_model.setCheckColumn(QStringLiteral("CTV_WK_ORD_CHK"), false);
    m_model.setFormat(QStringLiteral("CTV_WK_ORD_DISTANCE"), [](const QVariant &v) { return formatKm(v, 3); });
    m_model.setFormat(QStringLiteral("CTV_WK_ORD_DVRY_AMT"), formatThousands);
    m_model.setCodeCaption(QStringLiteral("CTV_WK_ORD_STATUS_CD"),
                           &kv::orders::DeliveryOrderModel::designStatusCaption);
    m_model.setFormat(QStringLiteral("CTV_WK_ORD_EX_CHARGE"), formatThousands);
    // The look is worked out from the status cell at the time of asking, so a rewritten status
    // changes the colour without further steps. The lambda holds this, so the object must stay at
    // its address.
    m_model.setRowLook([this](int row) {
        kv::RowLook look;
        look.background = rowColour(m_model.text(row, QStringLiteral("CTV_WK_ORD_STATUS_CD")));
        return look;
    });
    m_proxy.setSourceModel(&m_model);
    // The sort cell holds the order number as an integer, written by proc_WorkOrderJsonParse, so 9
    // and 10 are compared by value and not as text.
    m_proxy.setSortKeys({{QStringLiteral("CTV_WK_ORD_ORD_NO2"), true}});
    reloadColours();
}

// Keeps both status colours in members so that rowColour reads no ini file. A changed setting has
// no effect here until this runs again.
void MapSelectedRider::reloadColours()
{
    m_c3001 =
        func_ReadIniColor(gs_IniFile, QStringLiteral("Status"), QStringLiteral("CB_3001"), QStringLiteral("clWhite"));
    m_c3003 =
        func_ReadIniColor(gs_IniFile, QStringLiteral("Status"), QStringLiteral("CB_3003"), QStringLiteral("clWhite"));
}

QColor MapSelectedRider::rowColour(const QString &status) const
{
    bool ok = false;
    int s = status.toInt(&ok);
    // Empty or unreadable status text counts as 1001, which matches neither colour below and so
    // ends as white.
    if (!ok)
        s = 1001;
    if (s == 3001)
        return m_c3001;
    if (s == 3003)
        return m_c3003;
    return QColor(Qt::white);
}

// Toggles the selection. With A selected, a click on B gives A his normal marker, marks B and
// loads B's orders; a second click on B deselects him and empties the grid. The attendance test
// applies only to a newly clicked rider, so one who has gone off duty can still be deselected. A
// refused click returns before the markers, the orders and FLastWkCode are touched.
RiderClickResult MapSelectedRider::riderClick(const QString &wkCode, const QString &attendCode, bool rightButton,
                                              int gridTag)
{
    RiderClickResult result;
    try {
        FMapCenterCount = 0;
        if (wkCode != FLastWkCode) {
            if (attendCode != QLatin1String("0001")) {
                func_ShowMsg(QStringLiteral("출근된 기사가 아닙니다."), QStringLiteral("I"));
                result.refused = true;
                result.refocusWkCode = FLastWkCode;
                return result;
            }
            // An empty code only clears: the former rider's orders leave the grid and the map
            // before the markers change.
            proc_WorkOrder(QString(), false);
            const int prev = selectionRiderIndex(FLastWkCode);
            if (!FLastWkCode.isEmpty() && prev >= 0) {
                const TMyWorker &p = MY_WORKER.MyWorkerArray.at(prev);
                m_board.drawing.changeRiderMarker(p.WkCode, riderNormalImage(p), riderCaption(p));
            }
            const int i = selectionRiderIndex(wkCode);
            if (i >= 0) {
                const TMyWorker &w = MY_WORKER.MyWorkerArray.at(i);
                m_board.drawing.changeRiderMarker(w.WkCode, QStringLiteral("WK_13.png"), riderCaption(w));
                // The selection moves only after the rider was found in the table, as the marker
                // and the label are made from his record.
                FLastWkCode = wkCode;
                label = riderCaption(w);
            }
        } else {
            // The orders can be left alone here because FLastWkCode is empty afterwards, and the
            // proc_WorkOrder call below then clears them.
            clearSelection(false);
        }
        proc_WorkOrder(FLastWkCode, false);
        // A rider is listed once however often he is clicked, and a deselection adds nothing.
        if (!FLastWkCode.isEmpty() && !gsl_WkPosChange.contains(FLastWkCode))
            gsl_WkPosChange.append(FLastWkCode);
        m_board.drawing.riderMarkerPass(FLastWkCode);
        if (gridTag != 2)
            m_board.drawing.getInfo(QStringLiteral("1"));
        // Takes the clicked code and not FLastWkCode, so the menu has its rider even when this
        // same click deselected him.
        if (rightButton) {
            FSELECT_WK_CODE = wkCode;
            result.openMessageMenu = true;
        }
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("CTV_DVRYCellClick:Err:") + QString::fromUtf8(e.what()));
    }
    return result;
}

// Rewrites the mark of every rider row, so the former mark disappears without anyone remembering
// its row. The test for an empty selection matters: without it, a row with an empty code would
// match an empty FLastWkCode and be marked.
void MapSelectedRider::markSelectedRow()
{
    MapGridModel *riders = m_board.riders.model();
    riders->beginQuiet();
    for (int r = 0; r < riders->rowCount(); ++r) {
        const bool sel = !FLastWkCode.isEmpty() && riders->text(r, QStringLiteral("CTV_DVRY_WK_CODE")) == FLastWkCode;
        riders->setValue(r, QStringLiteral("CTV_DVRY_CHK"), sel ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    riders->endQuiet();
    m_board.riders.proxy()->resort();
}

// The marker has to be restored while FLastWkCode still names the rider. A rider who is no longer
// in the table is forgotten without a marker change. The check mark in the rider grid is not
// written here; markSelectedRow does that.
void MapSelectedRider::clearSelection(bool clearDisplay)
{
    const int i = selectionRiderIndex(FLastWkCode);
    if (!FLastWkCode.isEmpty() && i >= 0) {
        const TMyWorker &w = MY_WORKER.MyWorkerArray.at(i);
        m_board.drawing.changeRiderMarker(w.WkCode, riderNormalImage(w), riderCaption(w));
    }
    FLastWkCode.clear();
    label.clear();
    if (clearDisplay)
        proc_WorkOrder(QString(), false);
}

// Works in three steps: clear, prune the rider's lists, then drop grid rows without an order.
// Without refresh the rows are rebuilt from nothing; with it they stay and are updated in place.
// Say the rider holds A (3001) and B (4001) and the grid shows both: B leaves his lists and the
// map, A is written again, and the last loop removes B's row because its number is no longer
// listed. An empty code stops after clearing.
void MapSelectedRider::proc_WorkOrder(const QString &wkCode, bool refresh)
{
    leaveVisible = false;
    try {
        if (!refresh || wkCode.isEmpty()) {
            // The fields of the clicked order go together with the rows they were read from, or
            // they would name an order that the grid no longer holds.
            FORDER_NO.clear();
            FSTATUS_CD.clear();
            FTODAY_ALL_NO.clear();
            FWORK_CODE.clear();
            FORD_TYPE_CD.clear();
            m_board.drawing.clearRiderOrderDrawing();
            FSLWkSelectOrdNo.clear();
            FSLWkViewOrdNo.clear();
            m_model.clearRows();
            panelHeight = 1;
            if (wkCode.isEmpty())
                return;
        }
    } catch (const std::exception &e) {
        panelHeight = 1;
        proc_WriteLog(QStringLiteral("proc_WorkOrder Error : ") + QString::fromUtf8(e.what()));
        return;
    }
    // From here on each way out has to call endQuiet: the return for an unknown rider, the catch
    // and the normal end.
    m_model.beginQuiet();
    try {
        const int i = selectionRiderIndex(wkCode);
        if (i < 0) {
            m_model.endQuiet();
            return;
        }
        {
            const TMyWorker &w = MY_WORKER.MyWorkerArray.at(i);
            leaveVisible = w.WkAttendCD == QLatin1String("0001") && QString(w.ConnectYN) == QLatin1String("N");
        }
        m_board.drawing.moveRiderMarker(wkCode);
        // Only assigned and departed orders stay in the rider's own lists.
        TMyWorker &w = MY_WORKER.MyWorkerArray[selectionRiderIndex(wkCode)];
        // Runs backwards, since removing entry k shifts those after it but not those still to
        // come.
        for (int k = w.WKOrders->count() - 1; k >= 0; --k) {
            // A shared pointer of its own keeps the record alive after the rider's list has let go
            // of it.
            const PA1Order o = w.WKOrders->at(k);
            if (!o)
                continue;
            if (o->ORD_STATUS_CD() != QLatin1String("3001") && o->ORD_STATUS_CD() != QLatin1String("3003")) {
                m_board.drawing.eraseOrder(o);
                // WkOrderNo is treated as parallel to WKOrders, so the same index leaves both; the
                // size test covers a shorter number list.
                if (k < w.WkOrderNo.size())
                    w.WkOrderNo.removeAt(k);
                w.WKOrders->removeAt(k);
            } else {
                proc_WorkOrderJsonParse(o);
            }
        }
        // Catches rows whose order was pruned above as well as those that left the rider's list
        // before this call. Backwards again because rows are removed.
        for (int r = m_model.rowCount() - 1; r >= 0; --r) {
            const QString no = m_model.text(r, QStringLiteral("CTV_WK_ORD_ORD_NO"));
            if (w.WkOrderNo.contains(no))
                continue;
            // The order record may be gone by now, so a substitute with the row's own values tells
            // the drawing what to erase. It must be filled before the row is removed.
            auto stub = std::make_shared<TA1ORDER>();
            stub->set(A1::ORD_NO, no);
            stub->set(A1::ORD_ST_CODE, m_model.text(r, QStringLiteral("CTV_WK_ORD_ORD_ST_CODE")));
            stub->ORD_TODAY_ALL_NO = m_model.value(r, QStringLiteral("CTV_WK_ORD_TODAY_ALL_NO")).toInt();
            stub->set(A1::CTH_WK_CODE, wkCode);
            m_board.drawing.eraseOrder(stub);
            m_model.removeRowAt(r);
            FSLWkViewOrdNo.removeAll(no);
        }
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("proc_WorkOrder2 Error : ") + QString::fromUtf8(e.what()));
        m_model.endQuiet();
        panelHeight = 1;
        return;
    }
    m_model.endQuiet();
    panelHeight = m_model.rowCount() > 0 ? 110 : 1;
}

// Recomputes only the panel height, by the same rule that ends proc_WorkOrder; no order is read
// again.
void MapSelectedRider::proc_GetWorkOrder()
{
    panelHeight = m_model.rowCount() > 0 ? 110 : 1;
}

// The index may be stale, so it counts only if the record at that place still has the given code.
// The selected rider keeps his WK_13 picture and gets just the new caption.
void MapSelectedRider::proc_SelWkMarkerRefresh(const QString &wkCode, int index)
{
    if (wkCode.isEmpty() || index < 0 || index >= MY_WORKER.MyWorkerArray.size())
        return;
    const TMyWorker &w = MY_WORKER.MyWorkerArray.at(index);
    if (w.WkCode != wkCode)
        return;
    const QString image = wkCode == FLastWkCode ? QStringLiteral("WK_13.png") : riderNormalImage(w);
    m_board.drawing.changeRiderMarker(wkCode, image, riderCaption(w));
}

// Takes a ready order record. The order is drawn first, then its row is found or added, and the
// cells are written only for a newer stamp. The elapsed and ready times are written on each call
// because they change with the clock while the stamp stays the same.
void MapSelectedRider::proc_WorkOrderJsonParse(const PA1Order &order)
{
    try {
        const TA1ORDER &o = *order;
        if (!FSLWkViewOrdNo.contains(o.ORD_NO()))
            FSLWkViewOrdNo.append(o.ORD_NO());
        if (selectionRiderIndex(o.CTH_WK_CODE()) < 0)
            return;
        int row = m_model.findRow(QStringLiteral("CTV_WK_ORD_ORD_NO"), o.ORD_NO());
        const bool hasRow = row >= 0;
        // Has to be decided before the cells are rewritten, while the row still holds the old
        // coordinates.
        const bool moved = hasRow && (m_model.text(row, QStringLiteral("CTV_WK_ORD_EA_LNG_X")) != o.EA_LNG_X() ||
                                      m_model.text(row, QStringLiteral("CTV_WK_ORD_EA_LAT_Y")) != o.EA_LAT_Y());
        m_board.drawing.drawRiderOrder(order, hasRow, moved);
        // The drawing may have listed the order already.
        row = m_model.findRow(QStringLiteral("CTV_WK_ORD_ORD_NO"), o.ORD_NO());
        // The starting stamp "0" lets the comparison below succeed for a new row. Stamps are
        // compared as text, so they need one common form to sort by age; an empty stamp does not
        // exceed "0" and leaves the cells unwritten.
        if (row < 0) {
            row = m_model.appendRow({});
            m_model.setValue(row, QStringLiteral("CTV_WK_ORD_CHK"), QStringLiteral("N"));
            m_model.setValue(row, QStringLiteral("CTV_WK_ORD_MOD_DATE"), QStringLiteral("0"));
        }
        auto set = [&](const char *name, const QVariant &v) { m_model.setValue(row, QString::fromLatin1(name), v); };
        if (o.MOD_DATE_STAMP() > m_model.text(row, QStringLiteral("CTV_WK_ORD_MOD_DATE"))) {
            writeRiderOrderCells(m_model, row, o);
            set("CTV_WK_ORD_TODAY_ALL_NO", o.ORD_TODAY_ALL_NO);
            set("CTV_WK_ORD_TYPE_CD", o.ORD_TYPE_CD());
            set("CTV_WK_ORD_MOD_DATE", o.MOD_DATE_STAMP());
            set("CTV_WK_ORD_TYPE", o.ORD_TYPE());
            // Without a distance the cell gets an empty value rather than 0, which would read as a
            // real distance.
            const std::optional<double> km = orderDistanceKm(o.DVRY_DISTANCE);
            set("CTV_WK_ORD_DISTANCE", km ? QVariant(*km) : QVariant());
            set("CTV_WK_ORD_DVRY_AMT", o.DVRY_AMT);
            set("CTV_WK_ORD_EX_CHARGE", o.DVRY_EX_CHARGE);
        }
        set("CTV_WK_ORD_ORD_NO2", o.ORD_NO().toLongLong());
        set("CTV_WK_ORD_TIME", orderElapsedMinutes(o));
        // Stays empty for a departed order, which clears the time its row showed while it was
        // assigned. The unit is cut off, so only the number remains.
        QString ready;
        if (o.ORD_STATUS_CD() == QLatin1String("3001"))
            ready = func_StatusMinText(o.ORD_STATUS_CD(), o.READY_CHANGE_DATE(), o.READY_TIME(), QString(), 1)
                        .remove(QStringLiteral("분"));
        set("CTV_WK_ORD_READY_TIME", ready);
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("proc_WorkOrderJsonParse Error : ") + QString::fromUtf8(e.what()));
    }
}

// Copies the row's values into the F fields. The checks come first, so a refused click leaves the
// values of the earlier order in place.
bool MapSelectedRider::orderRowClick(int row)
{
    if (!func_HasAuthGrade(4) || row < 0 || row >= m_model.rowCount())
        return false;
    try {
        FORDER_NO = m_model.text(row, QStringLiteral("CTV_WK_ORD_ORD_NO"));
        FSTATUS_CD = m_model.text(row, QStringLiteral("CTV_WK_ORD_STATUS_CD"));
        FTODAY_ALL_NO = m_model.text(row, QStringLiteral("CTV_WK_ORD_TODAY_ALL_NO"));
        FWORK_CODE = m_model.text(row, QStringLiteral("CTV_WK_ORD_CTH_WK_CODE"));
        FORD_TYPE_CD = m_model.text(row, QStringLiteral("CTV_WK_ORD_TYPE_CD"));
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("CTV_WK_ORDCellClick Error : ") + QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// The status picks the cancel items, then the delivery group decides which of them remain. For a
// row with status 3003 of the user's own group, startCancel, orderCancel and orderModify are on;
// for another group only startCancel stays. checkedDispatch depends on the ticks of all rows, not
// on the clicked one.
RiderOrderMenu MapSelectedRider::orderMenu(int row) const
{
    RiderOrderMenu m;
    const bool departed = m_model.text(row, QStringLiteral("CTV_WK_ORD_STATUS_CD")) == QLatin1String("3003");
    m.startCancel = departed;
    m.dispatchCancel = !departed;
    m.cancelToWait = !departed;
    const bool ownGroup =
        QString(USER_INFO.BR_DVRY_YN) == QLatin1String("Y") &&
        m_model.text(row, QStringLiteral("CTV_WK_ORD_DRVY_TYPE_CD")) == QString(USER_INFO.MNG_DVRY_TYPE_CD);
    if (ownGroup) {
        m.orderCancel = true;
        m.orderModify = true;
    } else {
        m.dispatchCancel = m.orderCancel = m.orderModify = m.cancelToWait = false;
    }
    for (int r = 0; r < m_model.rowCount(); ++r)
        m.checkedDispatch =
            m.checkedDispatch || m_model.text(r, QStringLiteral("CTV_WK_ORD_CHK")) == QLatin1String("Y");
    return m;
}

// FLastWkOrdNo decides the direction, not the tick in the cell. Clicking A, then B marks both; A
// clicked again is marked once more and becomes the last one, and only the next click on A unmarks
// it. That repeated marking is why the list is searched before the number is appended.
void MapSelectedRider::markOrderRow(int row)
{
    if (row < 0 || row >= m_model.rowCount())
        return;
    const QString no = m_model.text(row, QStringLiteral("CTV_WK_ORD_ORD_NO"));
    if (no != FLastWkOrdNo) {
        m_model.setValue(row, QStringLiteral("CTV_WK_ORD_CHK"), QStringLiteral("Y"));
        FLastWkOrdNo = no;
        if (!FSLWkSelectOrdNo.contains(no))
            FSLWkSelectOrdNo.append(no);
    } else {
        m_model.setValue(row, QStringLiteral("CTV_WK_ORD_CHK"), QStringLiteral("N"));
        FLastWkOrdNo.clear();
        FSLWkSelectOrdNo.removeAll(no);
    }
}

} // namespace kv::dispatch
