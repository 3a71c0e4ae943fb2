// The classic board's riders, selected rider and panels.

#include "dispatch/classic/classicboard.h"

#include "dispatch/classic/classiccolumns.h"
#include "dispatch/mapboard/mapriders.h"
#include "dispatch/orderpins.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/syshelpers.h"
#include "foundation/text/phone.h"
#include "orders/delivery/ordermodel.h"

#include <exception>

namespace kv::dispatch {

namespace {

using kv::orders::FilterList;
using kv::orders::FilterOp;

const QString kNotAtWork = QStringLiteral("출근된 기사가 아닙니다.");

// The bytes of what() are read as UTF-8, so a message in another encoding would reach the log
// garbled.
QString errorText(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

// The drawing and the actions receive *this and m_state while the board is still being built, and
// both pages keep a pointer to records. The declaration order in the class therefore matters: the
// grids, m_state and records have to stay ahead of the members that use them.
ClassicBoard::ClassicBoard(MapActionServices &s, PageSink &allRidersSink, PageSink &riderSink, int l)
    : services(s), layout(l), riderRows(classicRiderColumns()), waitingRows(classicWaitingColumns()),
      riderOrderRows(classicRiderOrderColumns()), page1(&allRidersSink, &records, MapPage::HideScope::RiderSide),
      page2(&riderSink, &records, MapPage::HideScope::OrderSide), drawing(*this, m_state), actions(*this, m_state)
{
    riderRows.setPictureColumn(QStringLiteral("CTV_DVRY_CONN"), {{QStringLiteral("Y"), QColor(0x2E, 0xB8, 0x4B)},
                                                                 {QStringLiteral("N"), QColor(0xD9, 0x3B, 0x3B)}});
    riderRows.setPictureColumn(QStringLiteral("CTV_DVRY_GPS"), {{QStringLiteral("Y"), QColor(0x2F, 0x6F, 0xD6)}});
    // The row colour is worked out from three cells of the row, not from the rider record, so a
    // change of attendance or of the 3001 and 3003 counts shows once writeRiderRow or countRiders
    // has written those cells.
    riderRows.setRowLook([this](int row) {
        kv::RowLook look;
        look.background =
            MapRiderPanel::rowColour(riderRows.text(row, QStringLiteral("CTV_DVRY_ATTEND")),
                                     riderRows.value(row, QStringLiteral("CTV_DVRY_STATUS_3001")).toInt(),
                                     riderRows.value(row, QStringLiteral("CTV_DVRY_STATUS_3003")).toInt());
        return look;
    });
    riderProxy.setSourceModel(&riderRows);
    riderProxy.setSortKeys({{QStringLiteral("CTV_DVRY_ATTEND"), false}});

    waitingRows.setCheckColumn(QStringLiteral("DMO_ORD_CHK"), true);
    // Only the shown text changes: "0" and "1" become captions and any other value is shown as it
    // is.
    waitingRows.setFormat(QStringLiteral("DMO_ORD_TYPE"), [](const QVariant &v) {
        const QString t = v.toString();
        return t == QLatin1String("0") ? QStringLiteral("배달") : t == QLatin1String("1") ? QStringLiteral("당일") : t;
    });
    waitingRows.setFormat(QStringLiteral("DMO_DVRY_AMT"), formatThousands);
    waitingRows.setFormat(QStringLiteral("DMO_ORD_AMT"), formatThousands);
    waitingProxy.setSourceModel(&waitingRows);
    waitingProxy.setSortKeys({{QStringLiteral("DMO_CLICK_SORT"), true}, {QStringLiteral("DMO_ADD_TIME"), true}});

    riderOrderRows.setCheckColumn(QStringLiteral("CTV_WK_ORD_CHK"), true);
    riderOrderRows.setCodeCaption(QStringLiteral("CTV_WK_ORD_STATUS_CD"),
                                  &kv::orders::DeliveryOrderModel::designStatusCaption);
    riderOrderRows.setFormat(QStringLiteral("CTV_WK_ORD_DISTANCE"), [](const QVariant &v) { return formatKm(v, 3); });
    riderOrderRows.setFormat(QStringLiteral("CTV_WK_ORD_DVRY_AMT"), formatThousands);
    riderOrderRows.setFormat(QStringLiteral("CTV_WK_ORD_EX_CHARGE"), formatThousands);
    // Orders in "3001" or "3003" take their background from the ini section Status, key CB_3001 or
    // CB_3003, with clWhite as the fallback. Other statuses keep the default look.
    riderOrderRows.setRowLook([this](int row) {
        kv::RowLook look;
        const QString st = riderOrderRows.text(row, QStringLiteral("CTV_WK_ORD_STATUS_CD"));
        if (st == QLatin1String("3001") || st == QLatin1String("3003"))
            look.background = func_ReadIniColor(gs_IniFile, QStringLiteral("Status"), QStringLiteral("CB_") + st,
                                                QStringLiteral("clWhite"));
        return look;
    });
}

ClassicBoard::~ClassicBoard() = default;

// Puts the shared state back to "no rider selected" before the first page is built, because the
// page document and the panel sizes are worked out from that state.
void ClassicBoard::setUp()
{
    const bool one = USER_INFO.MAP_GUBUN == QLatin1String("1");
    gs_MapLevel = one ? QStringLiteral("6") : QStringLiteral("9");
    gs_MapLevelWk = one ? QStringLiteral("5") : QStringLiteral("10");
    m_state.selectedRider.clear();
    m_state.pageOrder.clear();
    m_state.pageStatus.clear();
    drawing.setRiderPageShown(false);
    m_state.buildAllRiders = true;
    m_state.loadRiderPage = true;
    // Parks the counter beyond 1, the one value at which changeRiderInfo moves the rider map.
    // Choosing a rider sets it back to 0.
    m_state.centreCount = 999;
    // The rows have to be written before the counting: countRiders skips a code that has no row
    // yet and still takes it off its list.
    readRiderInfo();
    countRiders();
    drawing.showPage(1, drawing.pageDocument(QString()), m_state.buildAllRiders);
    // The flag is up just for this first build; later calls of showAllRiders pass it as false
    // unless setBuildAllRiders raised it again.
    m_state.buildAllRiders = false;
    riderOrderHeight = 1;
    if (layout == 1)
        waitingHeight = 0;
    btnOut = false;
    filterRiders();
    emit panelsChanged();
}

// ---- riders ----

void ClassicBoard::writeRiderRow(int row, const TMyWorker &w)
{
    // Fills the cells of a row that already exists, so callers append the row first. The name cell
    // holds two lines, the name and below it the formatted phone number in brackets.
    auto set = [&](const char *name, const QVariant &v) { riderRows.setValue(row, QString::fromLatin1(name), v); };
    set("CTV_DVRY_WK_NAME", QString(w.Wkname + QLatin1Char('\n') + QLatin1Char('[') +
                                    func_FormatTelNo(w.WkTel.str(), 0) + QLatin1Char(']')));
    set("CTV_DVRY_BR_CODE", w.BrCode);
    set("CTV_DVRY_BR_NAME", w.BrName);
    set("CTV_DVRY_BIZ_NUM", w.WkBizNum);
    set("CTV_DVRY_WK_STATUS", w.DataStatus);
    // A rider at work whose wait value is neither waiting nor driving keeps the label he had.
    const QString label = riderWorkLabel(w, false);
    // An empty label is written only for a rider whose attendance is not "0001"; that clears the
    // cell.
    if (!label.isEmpty() || w.WkAttendCD != QLatin1String("0001"))
        set("CTV_DVRY_ATTEND_VIEW", label);
    set("CTV_DVRY_ATTEND", w.WkAttendCD);
    set("CTV_DVRY_STATUS_3001", w.Wk3001Cnt);
    set("CTV_DVRY_STATUS_3003", w.Wk3003Cnt);
    set("CTV_DVRY_STATUS_4001", w.Wk4001Cnt);
    set("CTV_DVRY_WK_CODE", w.WkCode);
    set("CTV_DVRY_CONN", w.ConnectYN.str());
    set("CTV_DVRY_GPS", w.GPSUseYN.str());
}

// Runs the same pair as setUp in the same order, so that riders new to the list have their rows
// before their counts are written.
void ClassicBoard::riderListRead()
{
    readRiderInfo();
    countRiders();
    emit panelsChanged();
}

// Rebuilds the grid and riderCodes together, so that row i and riderCodes entry i are the same
// rider; the other methods find a rider's row through that index. The bulk span is closed after
// the catch, so it also ends when a rider fails, and the rows written up to then stay.
void ClassicBoard::readAllRiders()
{
    m_state.riderCodes.clear();
    riderRows.beginBulk();
    try {
        riderRows.clearRows();
        for (TMyWorker &w : MY_WORKER.MyWorkerArray) {
            const int row = riderRows.appendRow({});
            writeRiderRow(row, w);
            m_state.riderCodes.append(w.WkCode);
            // Stores the current count text, so that the next readRiderInfo sees a difference, and
            // asks for a new pin, only when the counts have really changed.
            w.WkCntMsg = riderCountText(w);
        }
    } catch (const std::exception &e) {
        services.log(QStringLiteral("proc_AllWorkFirstRead Error : ") + errorText(e));
    }
    riderRows.endBulk();
    riderProxy.apply();
    emit panelsChanged();
}

// Updates the riders named in gsl_WkRefresh and appends those the grid does not have yet. Codes
// without a rider record are skipped, and the list itself is left as it is.
void ClassicBoard::readRiderInfo()
{
    riderRows.beginQuiet();
    try {
        for (const QString &code : std::as_const(gsl_WkRefresh)) {
            TMyWorker *w = riderByCode(code);
            if (!w)
                continue;
            int row = int(m_state.riderCodes.indexOf(code));
            // A new rider's row is appended outside the quiet span, which is opened again right
            // after. His code joins riderCodes in the same step to keep the two in line.
            if (row < 0) {
                riderRows.endQuiet();
                row = riderRows.appendRow({});
                riderRows.beginQuiet();
                m_state.riderCodes.append(code);
            }
            writeRiderRow(row, *w);
            const QString count = riderCountText(*w);
            // A changed count text queues the rider's pin in gsl_WkPosChange, once even if his
            // code is already waiting there.
            if (w->WkCntMsg.str() != count) {
                if (!gsl_WkPosChange.contains(code))
                    gsl_WkPosChange.append(code);
                w->WkCntMsg = count;
            }
        }
    } catch (const std::exception &e) {
        services.log(QStringLiteral("proc_WorkReadInfo Error : ") + errorText(e));
    }
    riderRows.endQuiet();
    riderProxy.apply();
    // Comes after the loop because the loop may have added riders to gsl_WkPosChange.
    drawing.redrawMovedRiders();
    emit panelsChanged();
}

void ClassicBoard::changeRiderInfo()
{
    try {
        // Centres the map once, on the second call after a selection: riderClicked sets 0, the
        // first call sees 0 and stores 1, the second sees 1 and moves the map, later calls see 2,
        // 3 and so on and leave it alone. A missing rider record uses up that turn without a move.
        const int n = m_state.centreCount;
        m_state.centreCount = n + 1;
        if (n == 1) {
            if (const TMyWorker *w = riderByCode(m_state.selectedRider))
                page2.moveMap(w->WkLanX.str(), w->WkLatY.str(), QString());
        }
        // The counting may reload the selected rider's orders, so it runs before reloadRiderOrders
        // measures the rows.
        countRiders();
        reloadRiderOrders();
        updateWaitingTimes();
    } catch (const std::exception &e) {
        services.log(QStringLiteral("proc_WorkChangeInfo Error : ") + errorText(e));
    }
}

// Works through gsl_WkOrdChanged from the end, taking each code off as it goes. A code without a
// record or a row is dropped. Attendance itself is not written here, only its label and the
// counts.
void ClassicBoard::countRiders()
{
    riderRows.beginQuiet();
    try {
        while (!gsl_WkOrdChanged.isEmpty()) {
            const QString code = gsl_WkOrdChanged.takeLast();
            TMyWorker *w = riderByCode(code);
            const int row = int(m_state.riderCodes.indexOf(code));
            if (!w || row < 0)
                continue;
            // The selected rider's order grid follows his counts; true keeps his drawings and rows
            // and removes just the orders that have ended.
            if (code == m_state.selectedRider)
                loadRiderOrders(code, true);
            const QString label = riderWorkLabel(*w, false);
            if (!label.isEmpty() || w->WkAttendCD != QLatin1String("0001"))
                riderRows.setValue(row, QStringLiteral("CTV_DVRY_ATTEND_VIEW"), label);
            riderRows.setValue(row, QStringLiteral("CTV_DVRY_STATUS_3001"), w->Wk3001Cnt);
            riderRows.setValue(row, QStringLiteral("CTV_DVRY_STATUS_3003"), w->Wk3003Cnt);
            riderRows.setValue(row, QStringLiteral("CTV_DVRY_STATUS_4001"), w->Wk4001Cnt);
            const QString count = riderCountText(*w);
            if (w->WkCntMsg.str() != count)
                w->WkCntMsg = count;
            drawing.updateRiderPin(m_state.selectedRider,
                                   int(MY_WORKER.MyWorkerWkArray.indexOf(m_state.selectedRider)));
        }
    } catch (const std::exception &e) {
        services.log(QStringLiteral("proc_WorkChangeCount Error : ") + errorText(e));
    }
    // After an exception the codes not yet reached are dropped here too, so a failing entry cannot
    // come up again on the next call.
    gsl_WkOrdChanged.clear();
    riderRows.endQuiet();
    riderProxy.apply();
    emit panelsChanged();
}

// Sets four separate lists on the proxy: status buttons, name search, selected branches, and a
// fixed one that asks for "1" in the column writeRiderRow fills from DataStatus. All are built
// before the first is set, so a failure while building leaves the previous filters in force.
void ClassicBoard::filterRiders()
{
    try {
        const FilterList l1 = riderStatusFilter(btnWait, btnDrive, btnRest, btnOut);
        const FilterList l2 = riderNameFilter(nameText, kNameHint);
        FilterList l3, l4;
        for (const QString &br : std::as_const(gsl_SelBrCode))
            l3.add(QStringLiteral("CTV_DVRY_BR_CODE"), FilterOp::Equal, br);
        l4.add(QStringLiteral("CTV_DVRY_WK_STATUS"), FilterOp::Equal, QStringLiteral("1"));
        riderProxy.setList(QStringLiteral("1"), l1);
        riderProxy.setList(QStringLiteral("2"), l2);
        riderProxy.setList(QStringLiteral("3"), l3);
        riderProxy.setList(QStringLiteral("4"), l4);
    } catch (const std::exception &e) {
        services.log(QStringLiteral("proc_wk_filter Error : ") + errorText(e));
    }
    riderProxy.apply();
}

// Sets the four buttons together and filters once; allDown then follows from them, with no flag of
// its own.
void ClassicBoard::setAll(bool down)
{
    btnWait = btnDrive = btnRest = btnOut = down;
    filterRiders();
}

// Clears the name search alone; the status buttons and branches still apply.
void ClassicBoard::resetRiderSearch()
{
    nameText.clear();
    filterRiders();
}

// ---- the selected rider ----

void ClassicBoard::riderClicked(const QString &wkCode, bool leftButton)
{
    // The row is looked up by code in the model, not taken from the view, whose order and filter
    // differ. An empty or unknown code changes nothing.
    const int row = riderRows.findRow(QStringLiteral("CTV_DVRY_WK_CODE"), wkCode);
    if (wkCode.isEmpty() || row < 0)
        return;
    records.FSMARKER_LIST.clear();
    records.FSLINE_LIST.clear();
    records.FSMARKER_HIDE_LIST.clear();
    // A right click just remembers the rider for the menu and messages; the selected rider and his
    // page stay.
    if (!leftButton) {
        m_state.menuRider = wkCode;
        return;
    }
    // Only a rider with attendance "0001" can be selected. For others the focus goes back to the
    // rider selected before, if there is one, so grid and map keep showing the same rider.
    if (riderRows.text(row, QStringLiteral("CTV_DVRY_ATTEND")) != QLatin1String("0001")) {
        services.showMsg(kNotAtWork, QStringLiteral("I"));
        if (!m_state.selectedRider.isEmpty())
            emit focusRider(m_state.selectedRider);
        return;
    }
    // Arms the one-time centring in changeRiderInfo.
    m_state.centreCount = 0;
    m_state.selectedRider = wkCode;
    // Needs selectedRider already set: in layout 1 the waiting panel has height 0 while no rider
    // is selected.
    updateRiderOrderHeight();
    loadRiderPage();
}

void ClassicBoard::loadRiderPage()
{
    // The document is built for selectedRider, so callers set it first.
    drawing.showPage(2, drawing.pageDocument(m_state.selectedRider), m_state.loadRiderPage);
    // Building the page empties the rider-order grid: his orders are written into it again.
    loadRiderOrders(m_state.selectedRider, true);
}

void ClassicBoard::riderOrderPanel(int rows)
{
    // 27 per row plus 2, capped at six rows: 0 rows give 1 (collapsed), 1 gives 29, 6 give 164,
    // and 7 or more also give 164.
    riderOrderHeight = rows == 0 ? 1 : rows > 6 ? 164 : rows * 27 + 2;
}

// Brings the order grid and the map in line with the rider's order list. An empty code just
// clears; AKeep false clears and then fills again; AKeep true keeps what is there and removes
// ended orders. The record is looked up through selectedRider, so a non-empty AWkCode has to be
// that rider.
void ClassicBoard::loadRiderOrders(const QString &AWkCode, bool AKeep)
{
    try {
        // Hidden first, so the early returns below leave the off-duty button hidden.
        leaveVisible = false;
        if (!AKeep || AWkCode.isEmpty()) {
            // Runs backwards because entries are removed on the way. Markers starting with D go,
            // and those starting with S go unless func_ViewStCode still reports them.
            for (qsizetype i = records.FSMARKER_LIST.size() - 1; i >= 0; --i) {
                const QString id = records.FSMARKER_LIST.at(i);
                if (id.startsWith(QLatin1Char('D')) ||
                    (id.startsWith(QLatin1Char('S')) && !drawing.map.func_ViewStCode(id, false))) {
                    page2.hideMarkers(id);
                    records.FSMARKER_LIST.removeAt(i);
                }
            }
            for (qsizetype i = records.FSLINE_LIST.size() - 1; i >= 0; --i) {
                const QString id = records.FSLINE_LIST.at(i);
                if (id.startsWith(QLatin1Char('D'))) {
                    page2.hidePolyLine(id);
                    records.FSLINE_LIST.removeAt(i);
                }
            }
            drawing.map.FSL_WORK_ORD_DEST.clear();
            drawing.map.FSL_WORK_ORD_LINE.clear();
            m_state.riderPicks.clear();
            drawing.map.FSLWkViewOrdNo.clear();
            riderOrderRows.clearRows();
            if (AWkCode.isEmpty()) {
                riderOrderHeight = 1;
                emit panelsChanged();
                return;
            }
        }
        TMyWorker *w = riderByCode(m_state.selectedRider);
        if (!w) {
            riderOrderRows.clearRows();
            riderOrderPanel(0);
            updateRiderOrderHeight();
            return;
        }
        // The button is offered for a rider who is at work but not connected.
        leaveVisible = w->WkAttendCD == QLatin1String("0001") && w->ConnectYN.str() == QLatin1String("N");
        // Backwards again, since ended orders leave the list. With A in 3001, B in 4001 and C in
        // 3003, C and A are passed to the map, B is erased and removed, and WkOrderNo ends as A,
        // C.
        for (qsizetype i = w->WKOrders->count() - 1; i >= 0; --i) {
            const PA1Order o = w->WKOrders->at(int(i));
            const QString st = o ? o->ORD_STATUS_CD() : QString();
            if (st == QLatin1String("3001") || st == QLatin1String("3003")) {
                drawing.map.proc_WorkOrderJsonParse(o);
                continue;
            }
            // Erased from the map while the order is still at hand; a null entry has an empty
            // status and is simply removed.
            if (o)
                drawing.eraseOrder(o);
            w->WKOrders->removeAt(int(i));
            // WkOrderNo runs parallel to WKOrders, so the same index goes from both; the check
            // covers a shorter number list.
            if (i < w->WkOrderNo.size())
                w->WkOrderNo.removeAt(i);
        }
        // Must follow the loop above, which shortened WkOrderNo: a row whose number is no longer
        // in it belongs to an order that has left the rider.
        for (int r = riderOrderRows.rowCount() - 1; r >= 0; --r) {
            const QString no = riderOrderRows.text(r, QStringLiteral("CTV_WK_ORD_ORD_NO"));
            if (w->WkOrderNo.contains(no))
                continue;
            auto stub = std::make_shared<TA1ORDER>();
            stub->set(A1::ORD_NO, no);
            stub->set(A1::CTH_WK_CODE, AWkCode);
            stub->set(A1::ORD_ST_CODE, riderOrderRows.text(r, QStringLiteral("CTV_WK_ORD_ORD_ST_CODE")));
            stub->ORD_TODAY_ALL_NO = riderOrderRows.value(r, QStringLiteral("CTV_WK_ORD_TODAY_ALL_NO")).toInt();
            drawing.eraseOrder(stub);
            riderOrderRows.removeRowAt(r);
            drawing.map.FSLWkViewOrdNo.removeAll(no);
        }
        riderOrderPanel(riderOrderRows.rowCount());
        updateRiderOrderHeight();
    } catch (const std::exception &e) {
        // On failure the panel is collapsed; rows already written stay in the grid.
        services.log(QStringLiteral("proc_WorkOrder2 Error : ") + errorText(e));
        riderOrderHeight = 1;
        emit panelsChanged();
    }
}

void ClassicBoard::reloadRiderOrders()
{
    // Reads no orders; it sizes the panel from the rows already in the grid. There is no cap here,
    // unlike riderOrderPanel: 10 rows give 272.
    const int rows = riderOrderRows.rowCount();
    riderOrderHeight = rows == 0 ? 1 : rows * 27 + 2;
    emit panelsChanged();
}

// Sets the height of the waiting panel, and in layout 1 only. The signal goes out in either
// layout, and loadRiderOrders relies on it to announce its own changes.
void ClassicBoard::updateRiderOrderHeight()
{
    if (layout == 1) {
        if (m_state.selectedRider.isEmpty()) {
            waitingHeight = 0;
        } else {
            // Counts the rows left after filtering, at most seven: 1 row gives 59, 7 or more give
            // 209, none hides the panel.
            const int r = qMin(waitingProxy.rowCount(), 7);
            waitingHeight = r == 0 ? 0 : r * 25 + 34;
        }
    }
    emit panelsChanged();
}

void ClassicBoard::showAllRiders()
{
    // The empty code takes the clearing path of loadRiderOrders, which removes the rider's
    // drawings and rows before the other page comes to the front.
    loadRiderOrders(QString(), false);
    drawing.showPage(1, drawing.pageDocument(QString()), m_state.buildAllRiders);
    updateRiderOrderHeight();
}

void ClassicBoard::centreAllRidersPage()
{
    drawing.centreAllRidersPage();
}

void ClassicBoard::setDrawWaiting(bool checked)
{
    // Stored even with no rider selected, so the choice already holds when a rider page is built
    // later.
    drawing.map.FB_READY_DRAW = checked;
    if (m_state.selectedRider.isEmpty())
        return;
    records.FSMARKER_LIST.clear();
    records.FSLINE_LIST.clear();
    records.FSMARKER_HIDE_LIST.clear();
    m_state.centreCount = 0;
    loadRiderPage();
    updateRiderOrderHeight();
    // Uses up the first count after the reset to 0, so the call after this one centres the map.
    changeRiderInfo();
}

void ClassicBoard::riderOrderClicked(int row)
{
    services.log(QStringLiteral("CTV_WK_ORDCellClick"));
    // Needs authority grade 4 and an existing row; otherwise the page stays as it is.
    if (!func_HasAuthGrade(4) || row < 0 || row >= riderOrderRows.rowCount())
        return;
    services.log(QStringLiteral("AButton = mbLeft"));
    records.FSMARKER_LIST.clear();
    records.FSLINE_LIST.clear();
    records.FSMARKER_HIDE_LIST.clear();
    auto cell = [&](const char *name) { return riderOrderRows.text(row, QString::fromLatin1(name)); };
    const QString ordNo = cell("CTV_WK_ORD_ORD_NO");
    QString dest;
    // The address comes from the order record, not the grid; it stays empty when the rider or the
    // order is not found.
    if (const TMyWorker *w = riderByCode(m_state.selectedRider)) {
        if (const PA1Order o = w->WKOrders->find(ordNo))
            dest = o->GetAddr();
    }
    // Loads the page unconditionally, where loadRiderPage passes the shared flag, and leaves the
    // rows of the order grid to the drawing.
    drawing.showPage(2,
                     drawing.pageDocument(cell("CTV_WK_ORD_CTH_WK_CODE"), cell("CTV_WK_ORD_TODAY_ALL_NO"),
                                          cell("CTV_WK_ORD_EA_LNG_X"), cell("CTV_WK_ORD_EA_LAT_Y"),
                                          cell("CTV_WK_ORD_ORD_ST_CODE"), cell("CTV_WK_ORD_STATUS_CD"),
                                          cell("CTV_WK_ORD_READY_TIME2"), cell("CTV_WK_ORD_CTH_DATE2"),
                                          cell("CTV_WK_ORD_PICKUP_DATE"), dest),
                     true);
    services.log(QStringLiteral("proc_GetWorkControl"));
}

bool ClassicBoard::riderItemVisible(const TMyWorker &w, const QString &orderRider)
{
    // WkLanX alone decides whether the rider counts as having a position.
    return w.WkAttendCD == QLatin1String("0001") && !w.WkLanX.str().isEmpty() && w.WkCode != orderRider;
}

ClassicBoard::OrderMenu ClassicBoard::orderMenuFor(int row)
{
    OrderMenu m;
    // The codes are listed even when no row was hit, but riderVisible is filled only for a row, so
    // the two lists match only when open is true.
    for (const TMyWorker &w : std::as_const(MY_WORKER.MyWorkerArray))
        m.riderItems.append(w.WkCode);
    if (row < 0 || row >= riderOrderRows.rowCount())
        return m;
    m.open = true;
    auto cell = [&](const char *name) { return riderOrderRows.text(row, QString::fromLatin1(name)); };
    // These keys stay in the shared state for the action chosen later; a click outside the rows
    // leaves the previous ones in place.
    m_state.menuOrder.ordNo = cell("CTV_WK_ORD_ORD_NO");
    m_state.menuOrder.status = cell("CTV_WK_ORD_STATUS_CD");
    m_state.menuOrder.todayNo = cell("CTV_WK_ORD_TODAY_ALL_NO");
    m_state.menuOrder.rider = cell("CTV_WK_ORD_CTH_WK_CODE");
    m_state.menuOrder.type = cell("CTV_WK_ORD_TYPE_CD");
    // The order counts as the user's own when his branch flag is "Y" and the order's delivery type
    // equals his.
    const bool own = USER_INFO.BR_DVRY_YN.str() == QLatin1String("Y") &&
                     cell("CTV_WK_ORD_DRVY_TYPE_CD") == USER_INFO.MNG_DVRY_TYPE_CD.str();
    for (const TMyWorker &w : std::as_const(MY_WORKER.MyWorkerArray))
        m.riderVisible.append(riderItemVisible(w, m_state.menuOrder.rider));
    // "지정배차" is hidden from the window's creation on and never shown on this board.
    m.chgDvry = false;
    // An order in "3003" can no longer be taken back from the rider, though it can still be
    // cancelled or modified if it is the user's own.
    m.dvryCancel = m_state.menuOrder.status != QLatin1String("3003");
    m.orderCancel = m.orderModify = true;
    if (!own)
        m.dvryCancel = m.orderCancel = m.orderModify = false;
    int checked = 0;
    for (int r = 0; r < riderOrderRows.rowCount(); ++r)
        checked += riderOrderRows.text(r, QStringLiteral("CTV_WK_ORD_CHK")) == QLatin1String("Y") ? 1 : 0;
    // Needs at least two ticked rows; a single tick does not offer the item.
    m.chkChgDvry = checked > 1;
    return m;
}

} // namespace kv::dispatch
