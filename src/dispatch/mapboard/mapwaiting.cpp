/*
 * Fills the waiting-order grid from the order records, decides which of its rows show, and builds
 * a second grid of orders near a chosen one. reloadWaiting appends a row for each record,
 * SetReadyCallUpdate writes it and proc_Readycall_filter applies the filters. A row job draws or
 * erases its order on the map; with a dispatch distance set it also stores the order in
 * A1SelectOrd, around which proc_Dvry_Wk_Filter narrows riders and nearby orders.
 * FWORK_CONTROL_ORD_NO and FWORK_CONTROL_ORD_NO2 run parallel to the rows of the two grids, so a
 * row and its number must come and go together.
 */
#include "dispatch/mapboard/mapwaiting.h"

#include "dispatch/mapboard/boardcolumns.h"
#include "dispatch/mapboard/mapboardlogic.h"
#include "dispatch/mapboard/mapriders.h"
#include "dispatch/mapordercells.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/syshelpers.h"
#include "foundation/text/datetime.h"

#include <cmath>
#include <stdexcept>

namespace kv::dispatch {

namespace {

using kv::orders::FilterList;
using kv::orders::FilterOp;

// Type "2" also comes from displayType, which puts it in place of the record's own type for status
// 1002. Codes not listed here are shown as they are.
QString orderTypeCaption(const QVariant &v)
{
    const QString t = v.toString();
    if (t == QLatin1String("0"))
        return QStringLiteral("배달");
    if (t == QLatin1String("1"))
        return QStringLiteral("당일");
    if (t == QLatin1String("2"))
        return QStringLiteral("대기");
    return t;
}

QString pickupCaption(const QVariant &v)
{
    return v.toString() == QLatin1String("1") ? QStringLiteral("완료") : QString();
}

// A coordinate as the server wrote it; "nan" and "inf", which read as numbers, are no position either.
std::optional<double> numberOf(const QString &text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// Throws where numberOf returns nothing, so that an unreadable position reaches the caller's
// handler instead of being tested against the box as 0.
double toNumber(const QString &text)
{
    const std::optional<double> d = numberOf(text);
    if (!d)
        throw std::runtime_error("'" + text.toStdString() + "' is not a valid floating point value");
    return *d;
}

// An order with status 1002 is shown as type "2" whatever its own type says. The filter behind
// waitShown relies on this value.
QString displayType(const TA1ORDER &o)
{
    return o.ORD_STATUS_CD() == QLatin1String("1002") ? QStringLiteral("2") : o.ORD_TYPE();
}

// Without a readable time the cell stays null, which the colour rules keep apart from 0 minutes.
QVariant cookingCell(const TA1ORDER &o)
{
    const std::optional<int> c = orderCookingMinutes(o);
    return c ? QVariant(*c) : QVariant();
}

} // namespace

// Gives whole minutes since READY_CHANGE_DATE: from 10:00:00 to 10:02:59 are 179 seconds, so 2. An
// unreadable date is replaced by the present moment and gives 0. A date in the future gives a
// negative count, cut towards zero: 90 seconds ahead is -1.
int orderElapsedMinutes(const TA1ORDER &o)
{
    if (o.ORD_DATE().isEmpty())
        return 0;
    const QDateTime now = kv::wallNow();
    const std::optional<QDateTime> t = kv::parseDateTime(o.READY_CHANGE_DATE());
    return int(t.value_or(now).secsTo(now) / 60);
}

// With view type "2" the order's READY_TIME is read as it stands; otherwise the status text
// supplies the number once its unit is removed. Text that is no whole number gives no value. The
// result may be negative, and the colour rules test for that.
std::optional<int> orderCookingMinutes(const TA1ORDER &o)
{
    QString text;
    if (QString(USER_SET.COOK_VIEW_TYPE) == QLatin1String("2"))
        text = o.READY_TIME();
    else
        text = func_StatusMinText(o.ORD_STATUS_CD(), o.READY_CHANGE_DATE(), o.READY_TIME(), QString(), 1)
                   .remove(QStringLiteral("분"));
    bool ok = false;
    const int m = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(m) : std::nullopt;
}

// Adds the row and its number in one step. The returned row is also the number's place in the
// index as long as both lists are changed only in pairs.
int appendWaitingRow(MapGridModel &m, QStringList &index, const QString &ordNo)
{
    const int row = m.appendRow({});
    index.append(ordNo);
    return row;
}

// A row out of range changes neither list. The index gets its own size test because it is a
// separate list and could be shorter than the grid.
void removeWaitingRow(MapGridModel &m, QStringList &index, int row)
{
    if (row < 0 || row >= m.rowCount())
        return;
    m.removeRowAt(row);
    if (row < index.size())
        index.removeAt(row);
}

void clearWaitingRows(MapGridModel &m, QStringList &index)
{
    m.clearRows();
    index.clear();
}

// Writes the cells that do not depend on the clock or on the map view. Each write sets
// DMO_CLICK_SORT, the first sort key, back to 100000; rows that tie on it are ordered by
// DMO_ADD_TIME.
void writeWaitingOrder(MapGridModel &m, int row, const TA1ORDER &o)
{
    m.setValue(row, QStringLiteral("DMO_CLICK_SORT"), 100000);
    // A row written again for the order's change keeps the user's tick; a new row starts unticked.
    if (m.text(row, QStringLiteral("DMO_ORD_CHK")) != QLatin1String("Y"))
        m.setValue(row, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("N"));
    writeWaitingOrderCells(m, row, o);
    m.setValue(row, QStringLiteral("DMO_DVRY_TYPE_CD"), o.DVRY_TYPE_CD());
}

// Writes the clock-dependent cells. An empty change date leaves the shown time as it was, while an
// unreadable one blanks it. Unless anyCookType is set, view types other than "1" and "2" leave the
// cooking cell untouched.
void writeWaitingTimes(MapGridModel &m, int row, const TA1ORDER &o, bool anyCookType)
{
    // Over the full difference: a day and an hour are 1500 minutes, not 60.
    m.setValue(row, QStringLiteral("DMO_ADD_TIME"), orderElapsedMinutes(o));
    if (!o.READY_CHANGE_DATE().isEmpty()) {
        const std::optional<QDateTime> t = kv::parseDateTime(o.READY_CHANGE_DATE());
        m.setValue(row, QStringLiteral("DMO_READY_CHANGE_DATE_VIEW"),
                   t ? kv::formatDateTime(*t, QStringLiteral("hh:nn")) : QString());
    }
    const QString cook = USER_SET.COOK_VIEW_TYPE.str();
    if (anyCookType || cook == QLatin1String("1") || cook == QLatin1String("2"))
        m.setValue(row, QStringLiteral("DMO_READY_TIME"), cookingCell(o));
}

// Finds each row's record by order number and hands it to write. Rows whose order has left
// gsl_A1OrdNo or go_A1Orders are passed over, not removed. The try encloses the whole loop, so an
// exception ends the pass for the remaining rows, but endQuiet still runs.
void refreshWaitingTimes(MapGridModel &m, const std::function<void(int, const TA1ORDER &)> &write,
                         const std::function<void(const QString &)> &log)
{
    m.beginQuiet();
    try {
        for (int row = 0; row < m.rowCount(); ++row) {
            const QString no = m.text(row, QStringLiteral("DMO_ORD_NO"));
            if (no.isEmpty() || !gsl_A1OrdNo.contains(no))
                continue;
            const PA1Order o = go_A1Orders.find(no);
            if (o && !o->ORD_NO().isEmpty())
                write(row, *o);
        }
    } catch (const std::exception &e) {
        log(QStringLiteral("proc_ChangeAddTime : ") + QString::fromUtf8(e.what()));
    }
    m.endQuiet();
}

// Copies the texts out of the row, so the result keeps its values when the row is later rewritten,
// moved or removed.
WaitingRow waitingRowAt(const MapGridModel &m, int row)
{
    const auto t = [&](const char *column) { return m.text(row, QString::fromLatin1(column)); };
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
    w.grpNo2 = t("DMO_ORD_GRP_NO2"); // empty where the grid has no bundles
    return w;
}

// Stays empty unless a branch user has chosen a share setting. Setting 1 keeps the orders whose
// delivery type equals the first selected one; any higher value keeps those that differ from it.
FilterList waitingShareFilter(bool branchUser, int shareCall)
{
    FilterList l;
    if (branchUser && shareCall > 0)
        l.add(QStringLiteral("DMO_DVRY_TYPE_CD"), shareCall == 1 ? FilterOp::Equal : FilterOp::NotEqual,
              gsl_SelDvryTypeCd.value(0));
    return l;
}

// An edit that still shows its hint adds no condition. The typed text is trimmed, so blanks around
// a search word do not spoil the match.
FilterList waitingTextFilter(const QString &eaText, const QString &eaHint, const QString &stText, const QString &stHint)
{
    // Typed text is matched as typed: "%" and "_" are letters, not patterns.
    FilterList l;
    if (isSearchText(eaText, eaHint))
        l.add(QStringLiteral("DMO_CU_ADDR"), FilterOp::Contains, eaText.trimmed());
    if (isSearchText(stText, stHint))
        l.add(QStringLiteral("DMO_ST_NAME"), FilterOp::Contains, stText.trimmed());
    return l;
}

// The box reaches level times 0.012 to each side in x and level times 0.009 in y. Level 2 around
// 127.0 / 37.5 covers 126.976 to 127.024 and 37.482 to 37.518.
GeoBox orderViewBox(double centreX, double centreY, int level)
{
    return {centreX - level * 0.012, centreX + level * 0.012, centreY - level * 0.009, centreY + level * 0.009};
}

// Much narrower than orderViewBox for the same level. Level 3 around 127.0 / 37.5 covers
// 126.996595 to 127.003405 and 37.4973 to 37.5027.
GeoBox dispatchBox(double x, double y, int level)
{
    return {x - level * 0.001135, x + level * 0.001135, y - level * 0.0009, y + level * 0.0009};
}

MapWaitingOrders::MapWaitingOrders(MapBoardLogic &board)
    : m_board(board), m_model(readyOrderColumns()), m_filtered(nearOrderColumns())
{
    m_model.setCheckColumn(QStringLiteral("DMO_ORD_CHK"), true);
    m_model.setFormat(QStringLiteral("DMO_ORD_TYPE"), orderTypeCaption);
    m_model.setFormat(QStringLiteral("DMO_PICKUP_READY_TYPE"), pickupCaption);
    m_model.setFormat(QStringLiteral("DMO_DVRY_AMT"), formatThousands);
    m_model.setFormat(QStringLiteral("DMO_ORD_AMT"), formatThousands);
    m_model.setFormat(QStringLiteral("DMO_ST_CU_DIS"), [](const QVariant &v) { return formatKm(v, 2); });
    // The lambda holds this, as does the one for the second grid, so the object must stay where it
    // was built. An invalid colour means no rule applies and leaves the default background alone.
    m_model.setRowLook([this](int row) {
        kv::RowLook look;
        const QColor c = waitingColour(row);
        if (c.isValid())
            look.background = c;
        return look;
    });
    m_proxy.setSourceModel(&m_model);
    m_proxy.setSortKeys({{QStringLiteral("DMO_CLICK_SORT"), true}, {QStringLiteral("DMO_ADD_TIME"), true}});

    m_filtered.setCheckColumn(QStringLiteral("cxGrid_ORD_CHK"), false);
    m_filtered.setFormat(QStringLiteral("cxGrid_ORD_TYPE"), orderTypeCaption);
    m_filtered.setFormat(QStringLiteral("cxGrid_PICKUP_READY_TYPE"), pickupCaption);
    m_filtered.setRowLook([this](int row) {
        kv::RowLook look;
        const QColor c = filteredColour(row);
        if (c.isValid())
            look.background = c;
        return look;
    });
    m_filteredProxy.setSourceModel(&m_filtered);
    m_filteredProxy.setSortKeys({{QStringLiteral("cxGrid_ORD_ADD_TIME"), true}});
    reloadColours();
}

// The colour is kept in a member, so waitingColour does not read the ini file for each row it is
// asked about.
void MapWaitingOrders::reloadColours()
{
    m_c1002 =
        func_ReadIniColor(gs_IniFile, QStringLiteral("Status"), QStringLiteral("CB_1002"), QStringLiteral("clWhite"));
}

int MapWaitingOrders::appendWaiting(const QString &ordNo)
{
    return appendWaitingRow(m_model, FWORK_CONTROL_ORD_NO, ordNo);
}

// Returns the stamp that SetReadyCallUpdate stored on its last write of the row, not the one the
// record has now.
QString MapWaitingOrders::waitingStamp(int row) const
{
    return m_model.text(row, QStringLiteral("DMO_ORD_MOD_DATE"));
}

void MapWaitingOrders::removeWaiting(int row)
{
    removeWaitingRow(m_model, FWORK_CONTROL_ORD_NO, row);
}

// Without alsoSelection the list of drawn orders survives the emptied grid. Nothing is erased from
// the map in either case.
void MapWaitingOrders::clearWaiting(bool alsoSelection)
{
    clearWaitingRows(m_model, FWORK_CONTROL_ORD_NO);
    if (alsoSelection)
        FSLSelectOrdNo.clear();
}

// The place found in the number list is used as the grid row, which holds only while both are
// parallel. Removing the last number also hides the second grid.
void MapWaitingOrders::removeSecondOrder(const QString &ordNo)
{
    const qsizetype i = FWORK_CONTROL_ORD_NO2.indexOf(ordNo);
    if (i < 0)
        return;
    FWORK_CONTROL_ORD_NO2.removeAt(i);
    m_filtered.removeRowAt(int(i));
    if (FWORK_CONTROL_ORD_NO2.isEmpty())
        orderViewShown = false;
}

// Ticks count only while the second grid is shown; rows left in a hidden grid must not pass as
// chosen.
bool MapWaitingOrders::filteredTicked(const QString &ordNo) const
{
    if (!orderViewShown || ordNo.isEmpty())
        return false;
    for (int row = 0; row < m_filtered.rowCount(); ++row)
        if (m_filtered.text(row, QStringLiteral("cxGrid_ORD_NO")) == ordNo &&
            m_filtered.text(row, QStringLiteral("cxGrid_ORD_CHK")) == QLatin1String("Y"))
            return true;
    return false;
}

// Tells the two grids apart by the model's address. cookColumn is used for the second grid only,
// as writeWaitingTimes knows the column of the first.
void MapWaitingOrders::writeTimes(MapGridModel &m, int row, const TA1ORDER &o, const char *cookColumn)
{
    if (&m == &m_model) {
        // Every cooking type but "2" counts like "1" here.
        writeWaitingTimes(m, row, o, true);
        return;
    }
    m.setValue(row, QStringLiteral("cxGrid_ORD_ADD_TIME"), orderElapsedMinutes(o));
    m.setValue(row, QString::fromLatin1(cookColumn), cookingCell(o));
}

// Sets DMO_ORD_VIEW, which proc_Readycall_filter reads: "1" without a box or a radius, otherwise
// by the row's pick-up point. An unreadable point throws before any cell was changed, so the
// caller decides what happens to the row.
void MapWaitingOrders::writeOrderView(int row, const std::optional<GeoBox> &box)
{
    if (!box || iOrdDistance < 1) {
        m_model.setValue(row, QStringLiteral("DMO_ORD_VIEW"), QStringLiteral("1"));
        return;
    }
    const double x = toNumber(m_model.text(row, QStringLiteral("DMO_ST_LNG_X")));
    const double y = toNumber(m_model.text(row, QStringLiteral("DMO_ST_LAT_Y")));
    if (box->contains(x, y)) {
        m_model.setValue(row, QStringLiteral("DMO_ORD_VIEW"), QStringLiteral("1"));
        return;
    }
    m_model.setValue(row, QStringLiteral("DMO_ORD_VIEW"), QStringLiteral("0"));
    // A row leaving the view loses its tick and its drawing, so that no hidden order remains
    // ticked. The substitute order is built from the row's own cells, so no record has to be
    // looked up.
    if (m_model.text(row, QStringLiteral("DMO_ORD_CHK")) == QLatin1String("Y")) {
        m_model.setValue(row, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("N"));
        auto stub = std::make_shared<TA1ORDER>();
        stub->set(A1::ORD_NO, m_model.text(row, QStringLiteral("DMO_ORD_NO")));
        stub->set(A1::ORD_ST_CODE, m_model.text(row, QStringLiteral("DMO_ST_CODE")));
        stub->ORD_TODAY_ALL_NO = m_model.value(row, QStringLiteral("DMO_ORD_TODAY_ALL_NO")).toInt();
        m_board.drawing.eraseOrder(stub);
    }
}

// Writes one order into an existing row; the row must have been appended before. It does not run
// the filter, so a caller that wants a changed view or type to take effect runs
// proc_Readycall_filter afterwards, as reloadWaiting does.
void MapWaitingOrders::SetReadyCallUpdate(int row, const PA1Order &order)
{
    if (!order || row < 0 || row >= m_model.rowCount())
        return;
    try {
        const TA1ORDER &o = *order;
        // Until the page told its centre, the order-view radius hides nothing.
        std::optional<GeoBox> box;
        const std::optional<double> cx = numberOf(sMapCenterX), cy = numberOf(sMapCenterY);
        if (iOrdDistance > 0 && cx && cy)
            box = orderViewBox(*cx, *cy, iOrdDistance);
        auto set = [&](const char *name, const QVariant &v) { m_model.setValue(row, QString::fromLatin1(name), v); };
        // The shared cells come first because writeOrderView below reads the position back from
        // the row. DMO_ORD_GRP_NO gets four characters from the ninth on, so ABCDEFGH0012 shows as
        // 0012 and a number of eight characters or fewer shows empty, while DMO_ORD_GRP_NO2 keeps
        // the full number.
        writeWaitingOrder(m_model, row, o);
        set("DMO_PICKUP_READY_TYPE", o.PICKUP_READY_TYPE());
        set("DMO_ORD_TYPE_CD", o.ORD_TYPE_CD());
        set("DMO_ORD_BR_NAME", o.BR_NAME());
        set("DMO_PAY_TYPE", o.GetPayType());
        set("DMO_ORD_GRP_NO", o.ORD_GRP_NO().mid(8, 4));
        set("DMO_ORD_GRP_NO2", o.ORD_GRP_NO());
        // This step has a try of its own, since an exception reaching the outer one would skip the
        // remaining cells, the change stamp among them.
        try {
            writeOrderView(row, box);
        } catch (const std::exception &e) {
            // An order without a readable pick-up point stays in view rather than being lost.
            set("DMO_ORD_VIEW", QStringLiteral("1"));
            proc_WriteLog(QStringLiteral("SetReadyCallUpdate ") + o.ORD_NO() +
                          QStringLiteral(": the pick-up point is unreadable: ") + QString::fromUtf8(e.what()));
        }
        set("DMO_ORD_TYPE", displayType(o));
        set("DMO_ST_CU_DIS", orderDistanceKm(o.DVRY_DISTANCE).value_or(0.0));
        set("DMO_ORD_MOD_DATE", o.MOD_DATE_STAMP());
        writeTimes(m_model, row, o, "DMO_READY_TIME");
        set("DMO_DVRY_LOCK_TIME", o.DVRY_LOCK_TIME);
    } catch (const std::exception &) {
        // A row that cannot be written keeps what it had; the next change writes it again.
    }
}

// Brings only the time cells up to date from the records. The change stamp, the view flag and the
// ticks stay as they are, and the filter is not run.
void MapWaitingOrders::proc_ChangeAddTime()
{
    refreshWaitingTimes(
        m_model, [this](int row, const TA1ORDER &o) { writeTimes(m_model, row, o, "DMO_READY_TIME"); },
        [](const QString &line) { proc_WriteLog(line); });
}

// Builds five separate lists: share setting, selected branches, search texts, order view and
// waiting orders. User kind '5' gets the share list and no branch list; for other kinds the branch
// list applies unless BTOB_YN is "Y". All five are handed over on each call, even when empty, so
// that a condition no longer wanted does not linger from the call before.
void MapWaitingOrders::proc_Readycall_filter()
{
    const QString userType = USER_INFO.USER_TYPE_CD;
    const QChar kind = userType.isEmpty() ? QChar() : userType.at(0);
    const FilterList l1 = waitingShareFilter(kind == QLatin1Char('5'), shareCall);
    const FilterList l3 = waitingTextFilter(eaText, kEaHint, stText, kStHint);
    FilterList l2, l4, l5;
    if (QString(USER_INFO.BTOB_YN) != QLatin1String("Y") && kind != QLatin1Char('5')) {
        for (const QString &br : std::as_const(gsl_SelBrCode))
            l2.add(QStringLiteral("DMO_ORD_BR_CODE"), FilterOp::Equal, br);
    }
    l4.add(QStringLiteral("DMO_ORD_VIEW"), FilterOp::Equal, QStringLiteral("1"));
    // Type "2" is what displayType writes for status 1002, so this hides those orders by the cell
    // and not by the status.
    if (!waitShown)
        l5.add(QStringLiteral("DMO_ORD_TYPE"), FilterOp::NotEqual, QStringLiteral("2"));
    m_proxy.setList(QStringLiteral("1"), l1);
    m_proxy.setList(QStringLiteral("2"), l2);
    m_proxy.setList(QStringLiteral("3"), l3);
    m_proxy.setList(QStringLiteral("4"), l4);
    m_proxy.setList(QStringLiteral("5"), l5);
    m_proxy.apply();
}

// Rebuilds the grid and its number list together. A row is appended before it is written because
// SetReadyCallUpdate ignores rows that do not exist. The filter runs last, when the view flags and
// types it tests are in place.
void MapWaitingOrders::reloadWaiting()
{
    FSLSelectOrdNo.clear();
    FWORK_CONTROL_ORD_NO.clear();
    m_model.beginBulk();
    m_model.clearRows();
    for (const PA1Order &o : go_A1Orders.items()) {
        if (!o)
            continue;
        const int row = appendWaiting(o->ORD_NO());
        SetReadyCallUpdate(row, o);
    }
    m_model.endBulk();
    proc_Readycall_filter();
}

// False means the choice is already applied: radius 0 shows all rows at once. True means that only
// the radius is stored and the map has been asked for information; the rows are decided when
// setMapCenter runs.
bool MapWaitingOrders::orderDistanceChosen(int position)
{
    if (position < 1) {
        iOrdDistance = 0;
        proc_Ord_Distance();
        return false;
    }
    iOrdDistance = position;
    m_board.drawing.getInfo(QStringLiteral("2"));
    return true;
}

// The centre is kept as text and parsed at each use, so an unreadable value is stored here and
// dealt with there.
void MapWaitingOrders::setMapCenter(const QString &x, const QString &y)
{
    sMapCenterX = x;
    sMapCenterY = y;
    proc_Ord_Distance();
}

// Decides the view flag of all rows again and then filters by it. With a radius but no readable
// centre it returns before touching a row, so the former view stays. With radius 0 the box stays
// empty, which sets each row to "1".
void MapWaitingOrders::proc_Ord_Distance()
{
    std::optional<GeoBox> box;
    if (iOrdDistance > 0) {
        const std::optional<double> x = numberOf(sMapCenterX), y = numberOf(sMapCenterY);
        if (!x || !y) {
            proc_WriteLog(QStringLiteral("proc_Ord_Distance_err : the map centre is not known"));
            return;
        }
        box = orderViewBox(*x, *y, iOrdDistance);
    }
    m_model.beginQuiet();
    for (int row = 0; row < m_model.rowCount(); ++row) {
        try {
            writeOrderView(row, box);
        } catch (const std::exception &e) {
            // A row without a readable pick-up point keeps its view; the others are still decided.
            proc_WriteLog(QStringLiteral("proc_Ord_Distance_err : ") + QString::fromUtf8(e.what()));
        }
    }
    m_model.endQuiet();
    proc_Readycall_filter();
}

// Switching off takes effect at once through proc_Dvry_Wk_Filter. Otherwise only the level is
// stored, one above the position (position 1 gives level 2), and the selected rider and his orders
// are cleared; the narrowing itself is not run on this path.
void MapWaitingOrders::dispatchDistanceChosen(int position)
{
    if (position <= 0) {
        iDvyDistance = 0;
        orderViewShown = false;
        proc_Dvry_Wk_Filter();
        return;
    }
    iDvyDistance = position + 1;
    m_board.selection.clearSelection(true);
}

// A rider passes only if he is in the table, on duty and has data status 1 or 9. Without a chosen
// order or a level that is enough. Otherwise something of his must lie in the box around the
// chosen order's SA point: his own position if he has no orders, else a point of one of his
// orders. If the chosen order's point is unreadable, nobody passes.
bool MapWaitingOrders::fn_View_Work_Radius(const QString &wkCode) const
{
    const int i = MY_WORKER.MyWorkerWkArray.indexOf(wkCode);
    if (i < 0)
        return false;
    const TMyWorker &w = MY_WORKER.MyWorkerArray.at(i);
    if ((w.DataStatus != QLatin1String("1") && w.DataStatus != QLatin1String("9")) ||
        w.WkAttendCD != QLatin1String("0001"))
        return false;
    if (A1SelectOrd->ORD_NO().isEmpty() || iDvyDistance == 0)
        return true;
    const std::optional<double> sx = numberOf(A1SelectOrd->SA_LNG_X()), sy = numberOf(A1SelectOrd->SA_LAT_Y());
    if (!sx || !sy)
        return false;
    const GeoBox box = dispatchBox(*sx, *sy, iDvyDistance);
    auto inBox = [&](const QString &x, const QString &y) {
        const std::optional<double> px = numberOf(x), py = numberOf(y);
        return px && py && box.contains(*px, *py);
    };
    // His own position counts only while he has no orders. A rider with orders elsewhere fails
    // even when he stands inside the box.
    if (w.WkOrderNo.isEmpty())
        return inBox(QString(w.WkLanX), QString(w.WkLatY));
    for (const PA1Order &o : w.WKOrders->items()) {
        if (!o)
            continue;
        if (inBox(o->EA_LNG_X(), o->EA_LAT_Y()))
            return true;
        // The SA point counts only for an assigned order (3001); once the order has departed, its
        // EA point alone decides.
        if (o->ORD_STATUS_CD() == QLatin1String("3001") && inBox(o->SA_LNG_X(), o->SA_LAT_Y()))
            return true;
    }
    return false;
}

// Narrows both riders and orders to the surroundings of A1SelectOrd. Callers must set A1SelectOrd
// and iDvyDistance first, since both halves read them. The rider flags are written before the
// rider filter runs. Ending the selection here leaves the rider's rows in the order grid.
void MapWaitingOrders::proc_Dvry_Wk_Filter()
{
    MapGridModel *riders = m_board.riders.model();
    riders->beginQuiet();
    for (int r = 0; r < riders->rowCount(); ++r) {
        const QString code = riders->text(r, QStringLiteral("CTV_DVRY_WK_CODE"));
        riders->setValue(r, QStringLiteral("CTV_DVRY_VIEW"),
                         fn_View_Work_Radius(code) ? QStringLiteral("1") : QStringLiteral("0"));
    }
    riders->endQuiet();
    // The rider shown as selected goes back to his own picture when the selection ends here.
    m_board.selection.clearSelection(false);
    m_board.riders.proc_wk_filter();
    filterWaiting();
}

// Rebuilds the second grid with the orders whose SA point lies in the box around the chosen order.
// Without a chosen order, a level or a readable point the grid just ends up empty. An exception is
// logged inside, so endBulk and the decision on orderViewShown are still reached.
void MapWaitingOrders::filterWaiting()
{
    FWORK_CONTROL_ORD_NO2.clear();
    m_filtered.beginBulk();
    m_filtered.clearRows();
    try {
        const std::optional<double> sx = numberOf(A1SelectOrd->SA_LNG_X()), sy = numberOf(A1SelectOrd->SA_LAT_Y());
        if (!A1SelectOrd->ORD_NO().isEmpty() && iDvyDistance > 0 && sx && sy) {
            const GeoBox box = dispatchBox(*sx, *sy, iDvyDistance);
            for (const PA1Order &o : go_A1Orders.items()) {
                // The chosen order would always lie in its own box, so it is left out by its
                // number.
                if (!o || o->ORD_NO() == A1SelectOrd->ORD_NO())
                    continue;
                const std::optional<double> x = numberOf(o->SA_LNG_X()), y = numberOf(o->SA_LAT_Y());
                if (!x || !y || !box.contains(*x, *y))
                    continue;
                const int row = m_filtered.appendRow({});
                m_filtered.setValue(row, QStringLiteral("cxGrid_ORD_CHK"), QStringLiteral("N"));
                m_filtered.setValue(row, QStringLiteral("cxGrid_ORD_TYPE"), displayType(*o));
                writeTimes(m_filtered, row, *o, "cxGrid_ORD_READY_TIME");
                m_filtered.setValue(row, QStringLiteral("cxGrid_ORD_ST_NAME"), o->ORD_ST_NAME());
                m_filtered.setValue(row, QStringLiteral("cxGrid_ORD_CU_ADDR"), o->GetAddr());
                m_filtered.setValue(row, QStringLiteral("cxGrid_ORD_NO"), o->ORD_NO());
                m_filtered.setValue(row, QStringLiteral("cxGrid_PICKUP_READY_TYPE"), o->PICKUP_READY_TYPE());
                // Appended in the same pass as the row, which keeps the list parallel to the grid
                // as removeSecondOrder needs.
                FWORK_CONTROL_ORD_NO2.append(o->ORD_NO());
            }
        }
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("filterWaiting Error : ") + QString::fromUtf8(e.what()));
    }
    m_filtered.endBulk();
    orderViewShown = m_filtered.rowCount() > 0;
}

// waitingRowJob switches the drawing over, so a tick on a row that is already drawn must not start
// it, or the job would erase the order. Taking the tick away always starts the job.
bool MapWaitingOrders::tickStartsJob(int row, const QString &value) const
{
    if (value == QLatin1String("N"))
        return true;
    return m_model.text(row, QStringLiteral("DMO_ORD_CHK_VIEW")) != QLatin1String("Y");
}

// Keeps copies of the clicked row's values, which stay valid after the row has moved or gone.
void MapWaitingOrders::keepClicked(int row)
{
    FO_ORD_NO = m_model.text(row, QStringLiteral("DMO_ORD_NO"));
    FO_ORD_STATUS_CD = m_model.text(row, QStringLiteral("DMO_ORD_STATUS"));
    FO_ORD_TYPE_CD = m_model.text(row, QStringLiteral("DMO_ORD_TYPE_CD"));
}

// An order that has left the records is erased through a substitute that carries only its number.
// The number also leaves FSLSelectOrdNo, so a caller looping over that list must work on a copy or
// backwards.
void MapWaitingOrders::removeDrawing(const QString &ordNo)
{
    PA1Order o = go_A1Orders.find(ordNo);
    if (!o) {
        o = std::make_shared<TA1ORDER>();
        o->set(A1::ORD_NO, ordNo);
    }
    m_board.drawing.eraseOrder(o);
    FSLSelectOrdNo.removeAll(ordNo);
}

// Puts an empty record in place rather than a null pointer, because A1SelectOrd is dereferenced
// without a check; an empty order number stands for no choice. The refilter then brings back the
// riders the box had hidden.
void MapWaitingOrders::dropSelectedOrder()
{
    A1SelectOrd = std::make_shared<TA1ORDER>();
    proc_Dvry_Wk_Filter();
}

// Makes a separate record with just the number, shop code, positions and address. The box
// therefore stays where it was when the listed order later changes or is removed.
void MapWaitingOrders::selectOrder(const TA1ORDER &o)
{
    auto s = std::make_shared<TA1ORDER>();
    s->set(A1::ORD_NO, o.ORD_NO());
    s->set(A1::ORD_ST_CODE, o.ORD_ST_CODE());
    s->set(A1::SA_LAT_Y, o.SA_LAT_Y());
    s->set(A1::SA_LNG_X, o.SA_LNG_X());
    s->set(A1::EA_LAT_Y, o.EA_LAT_Y());
    s->set(A1::EA_LNG_X, o.EA_LNG_X());
    s->set(A1::SA_ADDR8, o.SA_ADDR8());
    A1SelectOrd = s;
}

// Switches a row's drawing by DMO_ORD_CHK_VIEW, not by the tick. If the order has left the list,
// its drawing and row are removed. A row not yet drawn is drawn; with a dispatch level set, all
// others are undrawn first and this order becomes the chosen one. A drawn row is erased and any
// chosen order is dropped.
void MapWaitingOrders::waitingRowJob(int row)
{
    if (row < 0 || row >= m_model.rowCount())
        return;
    try {
        const QString no = m_model.text(row, QStringLiteral("DMO_ORD_NO"));
        if (!gsl_A1OrdNo.contains(no)) {
            FLastOrdNo.clear();
            if (FSLSelectOrdNo.contains(no)) {
                // Built from the row because the order's number is no longer in the list of
                // current orders.
                auto stub = std::make_shared<TA1ORDER>();
                stub->set(A1::ORD_NO, no);
                stub->ORD_TODAY_ALL_NO = m_model.value(row, QStringLiteral("DMO_ORD_TODAY_ALL_NO")).toInt();
                m_board.drawing.eraseOrder(stub);
                FSLSelectOrdNo.removeAll(no);
            }
            // Ticked on a row whose order had left the lists: the next press tells it was not sent.
            leftTicks.noteLeaving(m_model, row);
            // Comes last, since the stub and noteLeaving above still need the row at this index.
            removeWaiting(row);
            return;
        }
        const PA1Order o = go_A1Orders.find(no);
        if (!o)
            return;
        if (m_model.text(row, QStringLiteral("DMO_ORD_CHK_VIEW")) != QLatin1String("Y")) {
            // Without a level several orders may be drawn side by side, and a choice left from an
            // earlier level is dropped.
            if (iDvyDistance < 1) {
                if (!A1SelectOrd->ORD_NO().isEmpty())
                    dropSelectedOrder();
            } else {
                // A copy, because removeDrawing takes numbers out of FSLSelectOrdNo during the
                // loop.
                const QStringList shown = FSLSelectOrdNo;
                for (const QString &s : shown) {
                    removeDrawing(s);
                    const int r = waitingRow(s);
                    if (r >= 0)
                        m_model.setValue(r, QStringLiteral("DMO_ORD_CHK_VIEW"), QStringLiteral("N"));
                }
                FSLSelectOrdNo.clear();
                // When the same order is drawn again, the riders and the second grid are already
                // narrowed around it and need no new pass.
                if (A1SelectOrd->ORD_NO() != no) {
                    selectOrder(*o);
                    proc_Dvry_Wk_Filter();
                }
            }
            m_model.setValue(row, QStringLiteral("DMO_ORD_CHK_VIEW"), QStringLiteral("Y"));
            FLastOrdNo = no;
            drawClicked(no, o);
        } else {
            m_model.setValue(row, QStringLiteral("DMO_ORD_CHK_VIEW"), QStringLiteral("N"));
            undrawClicked(no);
            if (!A1SelectOrd->ORD_NO().isEmpty())
                dropSelectedOrder();
        }
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("Timer2Timer Error : ") + QString::fromUtf8(e.what()));
    }
}

// Here the tick cell itself is the state that is switched. A1SelectOrd is left alone, so the grid
// being clicked is not rebuilt under the user.
void MapWaitingOrders::filteredRowJob(int row)
{
    if (row < 0 || row >= m_filtered.rowCount())
        return;
    const QString no = m_filtered.text(row, QStringLiteral("cxGrid_ORD_NO"));
    const PA1Order o = go_A1Orders.find(no);
    if (!o)
        return;
    if (m_filtered.text(row, QStringLiteral("cxGrid_ORD_CHK")) != QLatin1String("Y")) {
        m_filtered.setValue(row, QStringLiteral("cxGrid_ORD_CHK"), QStringLiteral("Y"));
        drawClicked(no, o);
    } else {
        m_filtered.setValue(row, QStringLiteral("cxGrid_ORD_CHK"), QStringLiteral("N"));
        undrawClicked(no);
    }
}

// Lists the number once and passes 1 on the first drawing, 2 when the order was listed already.
void MapWaitingOrders::drawClicked(const QString &ordNo, const PA1Order &o)
{
    if (!FSLSelectOrdNo.contains(ordNo)) {
        FSLSelectOrdNo.append(ordNo);
        m_board.drawing.drawWaitingOrder(o, 1);
    } else {
        m_board.drawing.drawWaitingOrder(o, 2);
    }
}

// Forgets the last clicked order whichever order is erased, then removes the drawing and the list
// entry.
void MapWaitingOrders::undrawClicked(const QString &ordNo)
{
    FLastOrdNo.clear();
    removeDrawing(ordNo);
}

// Empties the searches, unticks both grids and erases the drawn orders. The search texts are
// cleared first because the filter at the end reads them, and that filter runs even after an
// exception.
void MapWaitingOrders::resetOrders()
{
    eaText.clear();
    stText.clear();
    leftTicks.forget();
    try {
        // Every ticked row of both grids is unticked and its order taken off the map.
        const auto untick = [this](MapGridModel &m, const char *check, const char *number, const char *view) {
            m.beginQuiet();
            for (int row = 0; row < m.rowCount(); ++row) {
                if (m.text(row, QString::fromLatin1(check)) != QLatin1String("Y"))
                    continue;
                m.setValue(row, QString::fromLatin1(check), QStringLiteral("N"));
                const QString no = m.text(row, QString::fromLatin1(number));
                // The tick is already gone at this point; the view mark and the drawing are
                // handled only for orders still in the records.
                if (!go_A1Orders.contains(no))
                    continue;
                if (view)
                    m.setValue(row, QString::fromLatin1(view), QStringLiteral("N"));
                undrawClicked(no);
            }
            m.endQuiet();
        };
        untick(m_model, "DMO_ORD_CHK", "DMO_ORD_NO", "DMO_ORD_CHK_VIEW");
        untick(m_filtered, "cxGrid_ORD_CHK", "cxGrid_ORD_NO", nullptr);
        orderViewShown = false;
        FLastOrdNo.clear();
        // Takes up orders that were drawn without a tick and so escaped the loops above. It runs
        // backwards because removeDrawing shortens the list.
        for (qsizetype i = FSLSelectOrdNo.size() - 1; i >= 0; --i) {
            const QString no = FSLSelectOrdNo.value(i);
            if (!go_A1Orders.contains(no))
                continue;
            const int r = waitingRow(no);
            if (r >= 0)
                m_model.setValue(r, QStringLiteral("DMO_ORD_CHK_VIEW"), QStringLiteral("N"));
            removeDrawing(no);
        }
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("cxButton1Click Error : ") + QString::fromUtf8(e.what()));
    }
    proc_Readycall_filter();
}

// Showing the waiting orders only changes the filter. Hiding them also unticks and undraws all
// rows of the model, not just those of type "2" and including rows the filter already hides.
void MapWaitingOrders::setWaitShown(bool shown)
{
    waitShown = shown;
    proc_Readycall_filter();
    if (shown)
        return;
    leftTicks.forget();
    m_model.beginQuiet();
    for (int row = 0; row < m_model.rowCount(); ++row) {
        m_model.setValue(row, QStringLiteral("DMO_ORD_CHK_VIEW"), QStringLiteral("N"));
        m_model.setValue(row, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("N"));
        const QString no = m_model.text(row, QStringLiteral("DMO_ORD_NO"));
        if (go_A1Orders.contains(no))
            undrawClicked(no);
    }
    m_model.endQuiet();
}

// Status 1002 has the colour from the ini file; status 2001 gets a fixed one once a cooking time
// of 0 or more is known. The null test is needed because an empty value converts to 0 and would
// pass as a time. An invalid colour means no special background.
QColor MapWaitingOrders::waitingColour(int row) const
{
    const QString status = m_model.text(row, QStringLiteral("DMO_ORD_STATUS"));
    if (status == QLatin1String("1002"))
        return m_c1002;
    const QVariant cook = m_model.value(row, QStringLiteral("DMO_READY_TIME"));
    if (status == QLatin1String("2001") && !cook.isNull() && cook.toInt() >= 0)
        return QColor(0xFF, 0xA9, 0x80);
    return {};
}

// The second grid is given no status, so the cooking time alone decides: 0 or more is coloured, a
// negative or missing one is not.
QColor MapWaitingOrders::filteredColour(int row) const
{
    const QVariant cook = m_filtered.value(row, QStringLiteral("cxGrid_ORD_READY_TIME"));
    if (!cook.isNull() && cook.toInt() >= 0)
        return QColor(0xFF, 0xA9, 0x80);
    return {};
}

} // namespace kv::dispatch
