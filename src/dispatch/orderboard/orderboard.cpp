// The order-driven board: riders, cards, filters, counters and the waiting strip.

#include "dispatch/orderboard/orderboard.h"

#include "dispatch/mapordercells.h"
#include "dispatch/orderboard/orderboardcolumns.h"
#include "dispatch/orderpins.h"
#include "foundation/records/globals.h"
#include "foundation/text/datetime.h"
#include "orders/delivery/ordermodel.h"

#include <exception>

namespace kv::dispatch {

using kv::orders::FilterList;
using kv::orders::FilterOp;

namespace {

QString errorText(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

// The statuses an order may have in the waiting strip. The test decides both on adding and on
// staying: an order that has moved to "4001" is taken out at its next recheck.
bool stripStatus(const QString &st)
{
    return st == QLatin1String("2001") || st == QLatin1String("2002") || st == QLatin1String("3001") ||
           st == QLatin1String("3003");
}

// gsl_A1OrdNo and go_A1Orders run in parallel, so the position of the number is that of the order.
// An unknown number gives a null pointer, which callers must test.
PA1Order readyOrder(const QString &ordNo)
{
    const int i = int(gsl_A1OrdNo.indexOf(ordNo));
    return i >= 0 ? go_A1Orders.at(i) : PA1Order();
}

} // namespace

// The two map pages keep the addresses of their sinks, so these must outlive the board.
OrderBoard::OrderBoard(MapActionServices &services, PageSink &allRidersSink, PageSink &riderSink)
    : services(services), riderRows(orderBoardRiderColumns()), cardRows(orderBoardCardColumns()),
      stripRows(orderBoardStripColumns()), riderOrderRows(orderBoardRiderOrderColumns()), page1(&allRidersSink),
      page2(&riderSink)
{
    riderProxy.setSourceModel(&riderRows);
    // Attendance first, then name. The cards get the matching keys below, so a row number means
    // the same place in both views when the window switches between them.
    riderProxy.setSortKeys({{QStringLiteral("CTV_DVRY_ATTEND"), false}, {QStringLiteral("CTV_DVRY_WK_NAME"), false}});
    cardProxy.setSourceModel(&cardRows);
    cardProxy.setSortKeys(
        {{QStringLiteral("CTV_DVRY_CARD_ATTEND"), false}, {QStringLiteral("CTV_DVRY_CARD_WK_NAME"), false}});
    stripRows.setCheckColumn(QStringLiteral("DMO_ORD_CHK"), true);
    stripRows.setCodeCaption(QStringLiteral("DMO_ORD_STATUS"), &kv::orders::DeliveryOrderModel::designStatusCaption);
    stripRows.setPictureColumn(QStringLiteral("DMO_ORD_STATUS"), statusPictures(), true);
    stripRows.setFormat(QStringLiteral("DMO_DVRY_AMT"), formatThousands);
    stripRows.setFormat(QStringLiteral("DMO_ORD_AMT"), formatThousands);
    stripRows.setFormat(QStringLiteral("DMO_EX_CHARGE"), formatThousands);
    stripRows.setFormat(QStringLiteral("DMO_ORD_TODAY_ALL_NO"), formatThousands);
    stripProxy.setSourceModel(&stripRows);
    // The click order ranks before the order number, which only decides between equal entries.
    stripProxy.setSortKeys({{QStringLiteral("DMO_CLICK_SORT"), true}, {QStringLiteral("DMO_ORD_TODAY_ALL_NO"), false}});
    riderOrderRows.setCodeCaption(QStringLiteral("CTV_WK_ORD_STATUS_CD"),
                                  &kv::orders::DeliveryOrderModel::designStatusCaption);
    riderOrderRows.setPictureColumn(QStringLiteral("CTV_WK_ORD_STATUS_CD"), statusPictures(), true);
}

// One table for the strip and for the rider's orders, so a status has the same colour in both. It
// is built on the first call; returning it by value is cheap because QHash shares its data.
QHash<QString, QColor> OrderBoard::statusPictures()
{
    static const QHash<QString, QColor> pictures{
        {QStringLiteral("1001"), QColor(0x8a, 0x8a, 0x8a)}, {QStringLiteral("1002"), QColor(0xf0, 0x8c, 0x00)},
        {QStringLiteral("2001"), QColor(0xd8, 0x30, 0x30)}, {QStringLiteral("2002"), QColor(0xe8, 0x60, 0x60)},
        {QStringLiteral("3001"), QColor(0x2f, 0x6f, 0xd6)}, {QStringLiteral("3003"), QColor(0x2e, 0xa0, 0x43)},
        {QStringLiteral("3005"), QColor(0x20, 0x80, 0x80)}, {QStringLiteral("4001"), QColor(0x40, 0x40, 0x40)},
        {QStringLiteral("4002"), QColor(0x90, 0x20, 0x20)}, {QStringLiteral("4003"), QColor(0x80, 0x40, 0xb0)},
    };
    return pictures;
}

OrderBoard::~OrderBoard() = default;

// Puts selection, tables, panel heights and buttons into their starting state and reports it with
// panelsChanged, so the receiver should be connected before the call.
void OrderBoard::setUp()
{
    m_selectedRider.clear();
    m_menuOrder.ordNo.clear();
    m_menuOrder.status.clear();
    // The level numbers run in opposite directions: for "1" the rider page gets the smaller one (6
    // against 7), otherwise the larger (9 against 8). A level of one kind must not be used with
    // the other.
    const bool one = USER_INFO.MAP_GUBUN == QLatin1String("1");
    mapLevelAll = one ? QStringLiteral("7") : QStringLiteral("8");
    mapLevelRider = one ? QStringLiteral("6") : QStringLiteral("9");
    // Needed before the first rider row is written, because attendText() takes its names from
    // here.
    loadComCodes();
    riderRows.clearRows();
    cardRows.clearRows();
    m_riderCodes.clear();
    m_loadRiderPage = true;
    // changeRiderInfo() moves the rider map only when the count is exactly 1. Starting at 999 and
    // counting up, it stays idle until the count is set back.
    m_centreCount = 999;
    m_buildAllRiders = false;
    // 1 means closed for the rider's orders and 0 means hidden for the strip, as the window reads
    // them.
    riderOrderHeight = 1;
    stripHeight = 0;
    // The status buttons start down; "퇴근" is released and the rule run, so off-duty riders are hidden at
    // start and "전체" is up.
    btnAll = btnDrive = btnWait = btnRest = btnOut = true;
    statusButtonPressed(4, false);
    // Raised once tables and filters are ready; the window's destructor lowers it again.
    gb_WorkControlO = true;
    emit panelsChanged();
}

// Collects the names of group "WA" by code. Clearing first keeps names of an earlier setUp() from
// staying behind; of two entries with the same code the later one wins.
void OrderBoard::loadComCodes()
{
    attendNames.clear();
    for (const TCOM_CODE_LIST &c : std::as_const(COM_CODE_LIST)) {
        if (c.SY_CODE.str() == QLatin1String("WA"))
            attendNames.insert(c.DT_CODE.str(), c.DT_NAME);
    }
}

// Only "0001" is split further, by WkAttendWorkWait: 1 is waiting and 2 is driving. Other codes
// give their "WA" name, or an empty text if there is none. No value at all tells writeRiderRow()
// to leave the cell as it is.
std::optional<QString> OrderBoard::attendText(const TMyWorker &w) const
{
    if (w.WkAttendCD.trimmed() != QLatin1String("0001"))
        return attendNames.value(w.WkAttendCD.trimmed());
    if (w.WkAttendWorkWait == 1)
        return QStringLiteral("대기");
    if (w.WkAttendWorkWait == 2)
        return QStringLiteral("운행");
    return std::nullopt;
}

// Builds the text from the two counts, so 2 and 1 make "2/1", and stores it in the rider. Only a
// change of the text puts the rider on gsl_WkPosChange.
void OrderBoard::cntMsgRule(TMyWorker &w)
{
    const QString t = QString::number(w.Wk3001Cnt) + QLatin1Char('/') + QString::number(w.Wk3003Cnt);
    if (t != w.WkCntMsg.str()) {
        // The rider is listed once, however often the counts change before the list is worked off.
        if (!gsl_WkPosChange.contains(w.WkCode))
            gsl_WkPosChange.append(w.WkCode);
        w.WkCntMsg = t;
    }
}

// Fills the slots from 1 up; j runs on through the three passes. With orders of status 3001, 3003
// and 3001 at positions 0, 1 and 2, and both ticks set, slot 1 gets position 2, slot 2 position 0
// and slot 3 position 1.
void OrderBoard::writeCardSlot(int row, const TMyWorker &w)
{
    int j = 1;
    auto pass = [&](const char *status, bool on) {
        if (!on || !w.WKOrders)
            return;
        // Runs from the last order to the first and stops when the slots are full. The length
        // comes from WkOrderNo and the orders from WKOrders, so the two must run in parallel.
        for (qsizetype k = w.WkOrderNo.size() - 1; k >= 0 && j <= kCardSlots; --k) {
            const PA1Order o = w.WKOrders->at(int(k));
            if (!o || o->ORD_STATUS_CD() != QLatin1String(status))
                continue;
            // Only orders in 3001 or 3003 with a change date show elapsed time. For the others an
            // empty text overwrites what the slot showed before.
            const bool timed = !o->READY_CHANGE_DATE().isEmpty() && (o->ORD_STATUS_CD() == QLatin1String("3001") ||
                                                                     o->ORD_STATUS_CD() == QLatin1String("3003"));
            cardRows.setValue(row, slotTimeColumn(j),
                              timed ? func_ElapsedMinText(o->READY_CHANGE_DATE(), true) : QString());
            cardRows.setValue(row, slotStatusColumn(j), o->ORD_STATUS_CD());
            cardRows.setValue(row, slotAddrColumn(j), o->GetAddr());
            ++j;
        }
    };
    // The order of the calls is the priority: when slots run out, the 4001 orders are the first to
    // be left off.
    pass("3001", chk3001);
    pass("3003", chk3003);
    pass("4001", chk4001);
    // Empties the slots not used this time, which would otherwise keep the addresses of earlier
    // orders. All kCardSlots are written, whatever number the view shows.
    for (; j <= kCardSlots; ++j) {
        cardRows.setValue(row, slotTimeColumn(j), QString());
        cardRows.setValue(row, slotStatusColumn(j), QString());
        cardRows.setValue(row, slotAddrColumn(j), QString());
    }
}

// Reduces a status to one of the three with a slot colour, or 0: " 3003 " gives 3003 and "2001"
// gives 0.
int OrderBoard::slotLegend(const QString &status)
{
    bool ok = false;
    const int n = status.trimmed().toInt(&ok);
    // Text that is not a number counts as 1001, which has no slot colour, so it ends as 0 too.
    const int st = ok ? n : 1001;
    return st == 3001 || st == 3003 || st == 4001 ? st : 0;
}

// Writes one rider into the same row of both models, so the caller must have appended the row to
// both.
void OrderBoard::writeRiderRow(int row, const TMyWorker &w, bool firstRead)
{
    auto set = [&](const char *name, const QVariant &v) { riderRows.setValue(row, QString::fromLatin1(name), v); };
    auto card = [&](const char *name, const QVariant &v) { cardRows.setValue(row, QString::fromLatin1(name), v); };
    set("CTV_DVRY_WK_NAME", w.Wkname);
    set("CTV_DVRY_BIZ_NUM", w.WkBizNum);
    set("CTV_DVRY_BR_CODE", w.BrCode);
    const std::optional<QString> attend = attendText(w);
    // Without a new text the old one stays in both rows, and the status filter, which compares
    // this text, goes on using it.
    if (attend) {
        set("CTV_DVRY_ATTEND_VIEW", *attend);
        card("CTV_DVRY_CARD_ATTEND_VIEW", *attend);
    }
    set("CTV_DVRY_ATTEND", w.WkAttendCD);
    set("CTV_DVRY_STATUS_3001", QString::number(w.Wk3001Cnt));
    set("CTV_DVRY_STATUS_3003", QString::number(w.Wk3003Cnt));
    set("CTV_DVRY_STATUS_4001", QString::number(w.Wk4001Cnt));
    set("CTV_DVRY_WK_CODE", w.WkCode);
    set("CTV_DVRY_WK_BAECHA", QStringLiteral("배차"));
    // An empty order list skips this block, so the last address stays as it was.
    if (!w.WkOrderNo.isEmpty() && w.WKOrders && w.WKOrders->count() > 0) {
        const int last = w.WKOrders->count() - 1;
        if (const PA1Order o = w.WKOrders->at(last))
            set("CTV_DVRY_LAST_ADDR", o->GetAddr());
        // The order number is written on the full read only; later updates leave that cell alone.
        if (firstRead)
            set("CTV_DVRY_ORD_NO", w.WkOrderNo.value(last));
    }
    // Changes the caller's rider in spite of the const parameter. It must run before the count
    // cell of the card is written below, which shows the text stored here.
    cntMsgRule(const_cast<TMyWorker &>(w));
    card("CTV_DVRY_CARD_WK_NAME", w.Wkname);
    card("CTV_DVRY_CARD_BAECHA_BTN", QStringLiteral("배차"));
    card("CTV_DVRY_CARD_ATTEND", w.WkAttendCD);
    card("CTV_DVRY_CARD_WK_CODE", w.WkCode);
    card("CTV_DVRY_CARD_DVRY_CNT", w.WkCntMsg.str());
    // Every card carries its branch, also one appended by a re-read: the branch filter would hide it.
    card("CTV_DVRY_CARD_BR_CODE", w.BrCode);
    writeCardSlot(row, w);
}

// Rebuilds everything from MyWorkerArray. Codes, list rows and card rows are appended together,
// which keeps one index valid for all three.
void OrderBoard::readAllRiders()
{
    // Holds back the models' notifications during the loop. endQuiet() stands after the catch, so
    // it is also reached when reading throws a std::exception.
    riderRows.beginQuiet();
    cardRows.beginQuiet();
    try {
        riderRows.clearRows();
        cardRows.clearRows();
        m_riderCodes.clear();
        for (TMyWorker &w : MY_WORKER.MyWorkerArray) {
            m_riderCodes.append(w.WkCode);
            riderRows.appendRow({});
            const int row = cardRows.appendRow({});
            writeRiderRow(row, w, true);
        }
        // A full read covers every pending refresh. After an exception the list keeps its entries
        // for the next readRiderInfo().
        gsl_WkRefresh.clear();
    } catch (const std::exception &e) {
        services.log(QStringLiteral("proc_AllWorkFirstRead Error : ") + errorText(e));
    }
    riderRows.endQuiet();
    cardRows.endQuiet();
    // Applies the current buttons, name and branches to the new rows of both views.
    filterRiders();
}

// Brings only the riders named in gsl_WkRefresh up to date. Codes without a rider are skipped, and
// riders without a row are added at the end.
void OrderBoard::readRiderInfo()
{
    riderRows.beginQuiet();
    cardRows.beginQuiet();
    try {
        for (const QString &code : std::as_const(gsl_WkRefresh)) {
            const TMyWorker *w = riderByCode(code);
            if (!w)
                continue;
            int row = int(m_riderCodes.indexOf(code));
            if (row < 0) {
                // The new rider goes into all three lists, or the shared row number would no
                // longer match.
                row = riderRows.appendRow({});
                m_riderCodes.append(code);
                cardRows.appendRow({});
            }
            writeRiderRow(row, *w, false);
        }
        // Reached only when all riders were written; an exception leaves the whole list to be
        // tried again.
        gsl_WkRefresh.clear();
    } catch (const std::exception &e) {
        services.log(QStringLiteral("proc_WorkReadInfo Error : ") + errorText(e));
    }
    riderRows.endQuiet();
    cardRows.endQuiet();
    // The filter conditions are the same as before and only the rows have changed, so sorting
    // again takes the place of filterRiders().
    riderProxy.resort();
    cardProxy.resort();
}

// Rewrites the riders whose orders changed. It never adds rows and does not empty
// gsl_WkOrdChanged; changeRiderInfo() does that afterwards.
void OrderBoard::countRiders()
{
    riderRows.beginQuiet();
    cardRows.beginQuiet();
    try {
        for (const QString &code : std::as_const(gsl_WkOrdChanged)) {
            TMyWorker *w = riderByCode(code);
            const int row = int(m_riderCodes.indexOf(code));
            // Skips a rider that is gone or has no row yet; the row is made by readRiderInfo() or
            // readAllRiders().
            if (!w || row < 0)
                continue;
            writeRiderRow(row, *w, false);
        }
    } catch (const std::exception &e) {
        services.log(QStringLiteral("proc_WorkChangeCount Error : ") + errorText(e));
    }
    riderRows.endQuiet();
    cardRows.endQuiet();
}

void OrderBoard::changeRiderInfo()
{
    // The old value is tested, the new one stored. After a reset to 0 the first call sees 0, the
    // second sees 1 and moves the map, and later ones see 2 and more.
    const int c = m_centreCount;
    m_centreCount = c + 1;
    if (c == 1) {
        // With no rider selected, or one no longer known, the map stays where it is.
        if (const TMyWorker *w = riderByCode(m_selectedRider))
            page2.moveMap(w->WkLanX.str(), w->WkLatY.str(), QString());
    }
    if (!gsl_WkOrdChanged.isEmpty()) {
        // Asked before the list is cleared below. An empty selection must not match an empty entry
        // in it.
        if (gsl_WkOrdChanged.contains(m_selectedRider) && !m_selectedRider.isEmpty())
            reloadSelectedRiderOrders();
        countRiders();
        gsl_WkOrdChanged.clear();
    }
    // Runs on each call, also when no rider's orders have changed.
    loadRiderOrders(m_selectedRider, true);
    emit panelsChanged();
}

// Writes the slots again from the riders in memory, after the status ticks have changed. Riders
// without a row are passed over.
void OrderBoard::applySlotCount()
{
    cardRows.beginQuiet();
    try {
        for (const TMyWorker &w : std::as_const(MY_WORKER.MyWorkerArray)) {
            const int row = int(m_riderCodes.indexOf(w.WkCode));
            if (row < 0)
                continue;
            cardRows.setValue(row, QStringLiteral("CTV_DVRY_CARD_DVRY_CNT"), w.WkCntMsg.str());
            writeCardSlot(row, w);
        }
    } catch (const std::exception &e) {
        services.log(QStringLiteral("proc_WorkEAddrChange Error : ") + errorText(e));
    }
    cardRows.endQuiet();
}

// Accepts 2 to kCardSlots; "1", "abc" or an empty text give 3. The rows need no rewriting, since
// writeCardSlot() fills every slot and only the number shown changes.
void OrderBoard::setSlotCount(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    slotCount = ok && n >= 2 && n <= kCardSlots ? n : 3;
    emit panelsChanged();
}

OrderBoard::Counters OrderBoard::counters()
{
    Counters c;
    c.c3001 = gi_Work3001Cnt;
    c.c3003 = gi_Work3003Cnt;
    c.c4001 = gi_Work4001Cnt;
    c.work = gi_WkWorkCnt;
    c.wait = gi_WkWaitCnt;
    c.rest = gi_WkRestCnt;
    c.out = gi_WkWorkOutCnt;
    // The total is the sum of the four rider counts: 5 working, 2 waiting, 1 resting and 4 off
    // duty make 12. The three order counts do not enter into it.
    c.all = c.work + c.wait + c.rest + c.out;
    return c;
}

// ---- filters ----

void OrderBoard::riderFilter(MapGridProxy &proxy, const char *attendCol, const char *nameCol, const char *brCol)
{
    // Builds one list each for status, name and branch. A rider has one attendance text and one
    // branch, so the entries within those lists are alternatives.
    try {
        FilterList status, name, branch;
        const QString attend = QString::fromLatin1(attendCol);
        // Every button compares the attendance text: "휴식" and "퇴근" match the "WA" names themselves.
        if (btnWait)
            status.add(attend, FilterOp::Equal, QStringLiteral("대기"));
        if (btnRest)
            status.add(attend, FilterOp::Equal, QStringLiteral("휴식"));
        if (btnOut)
            status.add(attend, FilterOp::Equal, QStringLiteral("퇴근"));
        if (btnDrive)
            status.add(attend, FilterOp::Equal, QStringLiteral("운행"));
        // The name is matched as typed: "%" and "_" are letters, not patterns.
        const QString t = nameText.trimmed();
        // The hint standing in the name box counts as no name. Both sides are trimmed, so spaces
        // around it make no difference.
        if (!t.isEmpty() && t != kNameHint.trimmed())
            name.add(QString::fromLatin1(nameCol), FilterOp::Contains, t);
        for (const QString &br : std::as_const(gsl_SelBrCode))
            branch.add(QString::fromLatin1(brCol), FilterOp::Equal, br);
        // Each list is replaced even when it is empty, so a released button or a cleared name
        // leaves no old condition behind.
        proxy.setList(QStringLiteral("1"), status);
        proxy.setList(QStringLiteral("2"), name);
        proxy.setList(QStringLiteral("3"), branch);
    } catch (const std::exception &e) {
        services.log(QStringLiteral("proc_wk_filter Error : ") + errorText(e));
    }
    // Also runs after a logged error, with the lists the proxy holds at that point.
    proxy.apply();
}

// The same conditions go to both proxies under their own column names, so that list and cards show
// the same riders.
void OrderBoard::filterRiders()
{
    riderFilter(riderProxy, "CTV_DVRY_ATTEND_VIEW", "CTV_DVRY_WK_NAME", "CTV_DVRY_BR_CODE");
    riderFilter(cardProxy, "CTV_DVRY_CARD_ATTEND_VIEW", "CTV_DVRY_CARD_WK_NAME", "CTV_DVRY_CARD_BR_CODE");
}

// Limits the strip to the selected branches. Orders hidden this way stay in the records and in
// m_waitingOrders, and still count for the strip height.
void OrderBoard::filterWaitingOrders()
{
    try {
        FilterList branch;
        for (const QString &br : std::as_const(gsl_SelBrCode))
            branch.add(QStringLiteral("DMO_ORD_BR_CODE"), FilterOp::Equal, br);
        stripProxy.setList(QStringLiteral("2"), branch);
    } catch (const std::exception &) {
    }
    stripProxy.apply();
}

// Takes the button by number: 0 all, 1 driving, 2 waiting, 3 resting, and anything else off duty.
// It emits no signal, so the caller has to refresh the buttons.
void OrderBoard::statusButtonPressed(int which, bool down)
{
    switch (which) {
    case 0:
        btnAll = down;
        // The button for all takes the other four with it, down or up.
        btnDrive = btnWait = btnRest = btnOut = down;
        break;
    case 1:
        btnDrive = down;
        break;
    case 2:
        btnWait = down;
        break;
    case 3:
        btnRest = down;
        break;
    default:
        btnOut = down;
        break;
    }
    // Down only while all four are down: releasing one of them lifts it, and pressing the last one
    // puts it down again.
    if (which != 0)
        btnAll = btnDrive && btnWait && btnRest && btnOut;
    filterRiders();
}

// The text is kept, so later calls of filterRiders(), such as after a full read, still apply the
// name.
void OrderBoard::nameSearch(const QString &text)
{
    nameText = text;
    filterRiders();
}

void OrderBoard::nameReset()
{
    // The hint stands for no name, just as it does in the box.
    nameText = kNameHint;
    filterRiders();
}

QString OrderBoard::nameBoxOnEntry(const QString &text)
{
    return text == kNameHint ? QString() : text;
}

QString OrderBoard::nameBoxOnExit(const QString &text)
{
    // A box holding only spaces counts as empty and gets the hint back.
    return text.trimmed().isEmpty() ? kNameHint : text;
}

// ---- the waiting strip ----

void OrderBoard::updateStripHeight()
{
    // Shows 2 to 7 rows of 25 pixels plus 2: no rows give 52, 4 rows 102, 10 rows 177. The 25 is
    // the row height the window sets on the grid.
    stripHeight = std::clamp(stripRows.rowCount(), 2, 7) * 25 + 2;
    emit panelsChanged();
}

// The strip rows, the order numbers and the store codes share one index. The store is not known
// here, and the empty entry keeps the three lists equally long.
int OrderBoard::appendWaiting(const QString &ordNo)
{
    const int row = stripRows.appendRow({});
    stripRows.setValue(row, QStringLiteral("DMO_ORD_NO"), ordNo);
    m_waitingOrders.append(ordNo);
    m_waitingStores.append(QString());
    return row;
}

// Removes the row from all three lists but leaves the store pins alone; addOrRemoveWaitingOrder()
// is the way that also updates the maps.
void OrderBoard::removeWaiting(int row)
{
    if (row < 0 || row >= m_waitingOrders.size())
        return;
    stripRows.removeRowAt(row);
    m_waitingOrders.removeAt(row);
    m_waitingStores.removeAt(row);
    updateStripHeight();
}

// Empties the three lists together; the height then falls to that of two rows. Store pins are not
// changed here.
void OrderBoard::clearWaiting()
{
    stripRows.clearRows();
    m_waitingOrders.clear();
    m_waitingStores.clear();
    updateStripHeight();
}

// Fills an existing row and sets its tick to "N", so a caller that wants the row ticked must do so
// afterwards. A null order or a row outside the strip is ignored.
void OrderBoard::writeWaiting(int row, const PA1Order &order)
{
    if (!order || row < 0 || row >= stripRows.rowCount())
        return;
    try {
        const TA1ORDER &o = *order;
        auto set = [&](const char *name, const QVariant &v) { stripRows.setValue(row, QString::fromLatin1(name), v); };
        set("DMO_ORD_CHK", QStringLiteral("N"));
        writeWaitingOrderCells(stripRows, row, o);
        set("DMO_DVRY_LOCK_TIME", o.DVRY_LOCK_TIME);
    } catch (const std::exception &) {
    }
}

// To be called after the order has left m_waitingStores, or it would find its own store and stop.
// If another waiting order shares the store, the pin stays; if only the rider's orders use it, the
// picture goes back to ST_01.png; otherwise the pin is hidden on both pages.
void OrderBoard::storePinsAfterRemoval(const QString &stCode)
{
    if (m_waitingStores.contains(stCode))
        return;
    if (riderOrderRows.findRow(QStringLiteral("CTV_WK_ORD_ORD_ST_CODE"), stCode) >= 0) {
        page1.changeImgMarkers_v02(stCode, QStringLiteral("ST_01.png"), QString());
        page2.changeImgMarkers_v02(stCode, QStringLiteral("ST_01.png"), QString());
    } else {
        page1.hideMarkers(stCode);
        page2.hideMarkers(stCode);
    }
}

// An order in the strip is taken out, unless iType is 2 and its status still belongs there. An
// order not in the strip is added if its status allows it and iType is neither 2 nor 3.
void OrderBoard::addOrRemoveWaitingOrder(const QString &sOrderNo, int iType)
{
    const int r = int(m_waitingOrders.indexOf(sOrderNo));
    const PA1Order order = readyOrder(sOrderNo);
    // Status and store are read from the order, so a number missing from gsl_A1OrdNo changes
    // nothing, not even a row already in the strip.
    if (!order)
        return;
    const TA1ORDER &o = *order;
    const QString stCode = o.ORD_ST_CODE();
    if (r >= 0) {
        if (iType == 2 && stripStatus(o.ORD_STATUS_CD())) {
            updateStripHeight();
            return;
        }
        // The three lists lose the same index before the pins are worked out, because
        // storePinsAfterRemoval() looks at the orders that remain.
        stripRows.removeRowAt(r);
        m_waitingOrders.removeAt(r);
        m_waitingStores.removeAt(r);
        storePinsAfterRemoval(stCode);
    } else if (iType != 2 && iType != 3 && stripStatus(o.ORD_STATUS_CD())) {
        // Has to be found out before the store is appended to m_waitingStores below; afterwards it
        // would be true every time.
        const bool pinned = m_waitingStores.contains(stCode) ||
                            riderOrderRows.findRow(QStringLiteral("CTV_WK_ORD_ORD_ST_CODE"), stCode) >= 0;
        const int row = stripRows.appendRow({});
        m_waitingOrders.append(o.ORD_NO());
        m_waitingStores.append(stCode);
        const TST_LIST *st = storeByCode(stCode);
        // A store not yet on the maps gets a pin on both pages, which takes its position from the
        // store record. Without that record no pin can be placed, but the order still enters the
        // strip.
        if (!pinned && st) {
            for (MapPage *p : {&page1, &page2}) {
                p->addmapMarkers_V02(st->ST_LNG_X.str(), st->ST_LAT_Y.str(), QStringLiteral("ST_02.png"), st->ST_NAME,
                                     stCode, m_storeInfoBox);
                p->changeImgMarkers_v02(stCode, QStringLiteral("ST_02.png"), st->ST_NAME);
            }
        } else if (pinned) {
            // The pin already exists, so only its picture and name change; the name is empty when
            // the store is not found.
            const QString name = st ? st->ST_NAME : QString();
            page1.changeImgMarkers_v02(stCode, QStringLiteral("ST_02.png"), name);
            page2.changeImgMarkers_v02(stCode, QStringLiteral("ST_02.png"), name);
        }
        writeWaiting(row, order);
        // Comes after writeWaiting(), which has just set the tick to "N".
        stripRows.setValue(row, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("Y"));
        stripRows.setValue(row, QStringLiteral("DMO_CTH_WK_CODE"), o.CTH_WK_CODE());
        stripRows.setValue(row, QStringLiteral("DMO_EX_CHARGE"), o.DVRY_EX_CHARGE);
    }
    updateStripHeight();
}

void OrderBoard::refreshWaitingStrip(bool)
{
    try {
        // Loops over a copy, because the calls below emit signals and the global list could change
        // under the loop.
        const QStringList changed = gsl_OrdChangeMulti;
        for (const QString &ordNo : changed) {
            if (gsl_A1OrdNo.contains(ordNo))
                addOrRemoveWaitingOrder(ordNo, 2);
        }
        // Cleared only when all orders went through; after an error the list stays for the next
        // call.
        gsl_OrdChangeMulti.clear();
    } catch (const std::exception &e) {
        services.log(QStringLiteral("proc_GetWorkOrder Error : ") + errorText(e));
        // After an error the panel of the rider's orders is closed; updateStripHeight() below
        // reports the new height along with its own.
        riderOrderHeight = 1;
    }
    updateStripHeight();
}

void OrderBoard::removeTickedWaiting()
{
    // Goes from the last row to the first, since a removal shifts the rows after it: with rows 1
    // and 2 ticked, taking out 2 leaves 1 in place. These are record rows, so ticked orders hidden
    // by the branch filter go as well.
    for (int r = stripRows.rowCount() - 1; r >= 0; --r) {
        if (stripRows.text(r, QStringLiteral("DMO_ORD_CHK")) == QLatin1String("Y"))
            addOrRemoveWaitingOrder(stripRows.text(r, QStringLiteral("DMO_ORD_NO")), 3);
    }
}

} // namespace kv::dispatch
