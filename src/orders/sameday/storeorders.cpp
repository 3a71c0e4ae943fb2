/*
 * Turns the pages of a store-order reply into grid rows and keeps the row order numbers, the
 * status counters and the orders waiting for the alarm in step with them. apply() drives it: each
 * row is split into items, its grid row is found by order number, and that row is removed,
 * inserted or overwritten with the cells storeOrderCell() makes. The sync stamp sets the mode:
 * requestParams() sends it, and an empty stamp or a reply marked "A" rebuilds the whole grid,
 * while otherwise changes are merged in. Item i of the number list must stay the order of model
 * row i.
 */
#include "orders/sameday/storeorders.h"

#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/services.h"
#include "foundation/text/datetime.h"
#include "foundation/text/phone.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/delivery/orderrecords.h"

#include <utility>

namespace kv::orders {

namespace {

const QChar kFieldSep(0x2502); // "│"

// Columns in reply order; item 5 of a row is not shown.
const char *const kCols[] = {"ORD_NO",
                             "ORG_ORD_NO",
                             "ORD_DATA_YN",
                             "ORD_CONFIRM_TYPE",
                             "MOD_DATE",
                             "MOD_USER_ID",
                             "ORD_TODAY_ALL_NO",
                             "ORD_TODAY_NO",
                             "ORD_TODAY_ADD_NO",
                             "ORD_STATUS_CD",
                             "ORD_PATH_CD",
                             "ORD_ST_CODE",
                             "ORD_ST_NAME",
                             "ORD_MASTER_ST_CODE",
                             "ORD_CU_TEL",
                             "ORD_CU_END_CNT",
                             "ORD_CU_MULTI_END_CNT",
                             "ORD_CU_NAME",
                             "STAMP_CU_TEL",
                             "STAMP_CNT",
                             "STAMP_GOAL_CNT",
                             "ORD_DATE",
                             "ORD_TYPE",
                             "TABLE_NO",
                             "TAKEOUT_DATE",
                             "ARR_TIME",
                             "ORD_MEMO",
                             "END_DATE",
                             "ORD_AMT",
                             "DISCOUNT_AMT",
                             "CHARGE_TYPE",
                             "CHARGE_HISTORY",
                             "PAY_TYPE_CD",
                             "PAY_AMT",
                             "PAY_MILEAGE",
                             "GOODS_NAMES",
                             "ORD_BR_NAME",
                             "ORD_BR_CODE",
                             "CU_TEL2",
                             "ORD_ST_TEL"};
// The reply item of each column.
const int kItem[] = {0,  1,  2,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                     21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};

// The grid's captions and kinds by column: system columns are never shown, the branch code is hidden
// until a layout shows it, day numbers and amounts are numbers.
struct StoreCaption
{
    const char *col;
    const char16_t *caption;
    char kind; // 'u' user, 's' system, 'h' hidden at first, 'n' number
};
// The order of this table matters: designOrder() takes the first layout from it, while the cells
// follow kCols. The two are joined by name, so a column in kCols needs its entry here to get a
// caption.
const StoreCaption kCaptions[] = {
    {"ORD_TODAY_NO", u"오늘 주문번호", 'n'},
    {"ORD_STATUS_CD", u"주문상태", 'u'},
    {"ORD_BR_NAME", u"발주총판명", 'u'},
    {"ORD_BR_CODE", u"발주총판코드", 'h'},
    {"ORD_PATH_CD", u"주문경로", 'u'},
    {"ORD_DATE", u"주문시간", 'u'},
    {"TABLE_NO", u"테이블번호", 'u'},
    {"TAKEOUT_DATE", u"매장방문시간", 'u'},
    {"END_DATE", u"완료시간", 'u'},
    {"ORD_CU_TEL", u"고객전화번호", 'u'},
    {"ORD_CU_END_CNT", u"고객완료횟수", 'u'},
    {"ORD_CU_NAME", u"고객명", 'u'},
    {"STAMP_CU_TEL", u"스탬프고객전화번호", 'u'},
    {"STAMP_CNT", u"스탬프횟수", 'u'},
    {"STAMP_GOAL_CNT", u"스탬프목표횟수", 'u'},
    {"ORD_MEMO", u"메모", 'u'},
    {"ORD_AMT", u"주문금액", 'n'},
    {"DISCOUNT_AMT", u"할인금액", 'n'},
    {"PAY_TYPE_CD", u"결제종류", 'u'},
    {"MOD_DATE", u"수정시간", 'u'},
    {"ORD_ST_NAME", u"가맹점이름", 'u'},
    {"ORD_TYPE", u"주문구분", 'u'},
    {"ORD_NO", u"주문번호", 'u'},
    {"CHARGE_HISTORY", u"결제방식변경내역", 'u'},
    {"PAY_AMT", u"지불금액", 'n'},
    {"PAY_MILEAGE", u"지불마일리지", 'n'},
    {"ORD_TODAY_ADD_NO", u"오늘 부가주문번호", 's'},
    {"MOD_USER_ID", u"수정아이디", 's'},
    {"CHARGE_TYPE", u"결제구분", 's'},
    {"ORD_CONFIRM_TYPE", u"주문확인", 's'},
    {"ORD_DATA_YN", u"서비스", 's'},
    {"ORG_ORD_NO", u"매장별순번", 's'},
    {"GOODS_NAMES", u"상품이름", 'u'},
    {"ORD_ST_CODE", u"가맹점코드", 'u'},
    {"ORD_MASTER_ST_CODE", u"마스터가맹점코드", 'u'},
    {"ARR_TIME", u"주방발주시간", 'u'},
    {"ORD_TODAY_ALL_NO", u"당일 접수번호", 'n'},
    {"ORD_CU_MULTI_END_CNT", u"고객멀티완료횟수", 'u'},
    {"CU_TEL2", u"수령고객전화번호", 'u'},
    {"ORD_ST_TEL", u"가맹점전화번호", 'u'},
};

// Builds the columns in kCols order, because writeRow() pairs column c with kItem[c] without a
// range check; kCols and kItem therefore need the same length (40 each).
QList<GridColumn> storeColumns()
{
    QList<GridColumn> cols;
    for (const char *c : kCols) {
        GridColumn col{QStringLiteral("CTV_TAKEOUT_") + QLatin1String(c), QLatin1String(c), true, false, false};
        for (const StoreCaption &k : kCaptions) {
            if (qstrcmp(k.col, c) != 0)
                continue;
            col.caption = QString::fromUtf16(k.caption);
            col.shown = k.kind != 'h' && k.kind != 's';
            col.system = k.kind == 's';
            col.number = k.kind == 'n';
        }
        cols.append(col);
    }
    return cols;
}

// Surrounding blanks are ignored, and an empty or non-numeric text gives the fallback: " 12 " is
// 12, "" with fallback 1 is 1, but a readable "0" stays 0.
int cellIntOr(const QString &v, int fallback)
{
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return ok ? n : fallback;
}

} // namespace

// Works by reply item, not by grid column: from item 6 on the two differ by one, as item 5 has no
// column. An item beyond the end of a short row reads as empty.
QVariant storeOrderCell(const QStringList &items, int item, const StoreOrderLooks &looks)
{
    const QString v = items.value(item);
    switch (item) {
    case 1:
    case 7:
    case 8:
    case 9:
        return cellIntOr(v, 1);
    case 24:
        return cellIntOr(v, 0);
    case 4: {
        const QString t = DateTimeToStr(v, 1);
        return t.trimmed().isEmpty() ? DateTimeToStr(items.value(22), 1) : t;
    }
    case 22:
    case 25:
    case 28:
        return DateTimeToStr(v, 1);
    case 33:
        return storeOrderPayText(items);
    default:
        break;
    }
    // Splitting gives one piece more than there are separators, the last being the rest after the
    // final one. With item 40 optional, 41 pieces make item 40 that rest and the cell stays empty;
    // from 42 pieces on it is a real value.
    if (looks.optional.contains(item) && items.size() <= item + 1)
        return QString();
    if (looks.phones.contains(item))
        return func_FormatTelNo(v, looks.phoneMode);
    if (looks.maskedNames.contains(item))
        return func_MaskName(v, 1);
    return v;
}

// The charge type is tested before the pay type: charge type "2" with pay type "1001" is prepaid,
// not cash. A pay type other than 1001 and 1002 ends as prepaid too.
QString storeOrderPayText(const QStringList &items)
{
    const QString payType = items.value(33);
    auto prepaid = [&]() -> QString {
        const QString caption = payTypeCaption(payType);
        if (gsl_O3Flag1.contains(items.value(11)) && !caption.isEmpty())
            return QStringLiteral("선결제(") + caption + QLatin1Char(')');
        return QStringLiteral("선결제");
    };
    if (items.value(31) == QLatin1String("2"))
        return prepaid();
    if (payType == QLatin1String("1001"))
        return QStringLiteral("현금");
    if (payType == QLatin1String("1002"))
        return QStringLiteral("카드");
    return prepaid();
}

StoreOrderList::StoreOrderList() : m_model(storeColumns())
{
}

QStringList StoreOrderList::designOrder()
{
    QStringList out;
    for (const StoreCaption &k : kCaptions)
        out << QStringLiteral("CTV_TAKEOUT_") + QLatin1String(k.col);
    return out;
}

// An empty stamp still keeps its place between two separators, so the fields after it do not
// shift.
QString StoreOrderList::requestParams() const
{
    const QString sep = gs_Sep;
    return USER_INFO.ID + sep + USER_INFO.USER_TYPE_CD.str() + sep + USER_INFO.HD.str() + sep + USER_INFO.BR.str() +
           sep + USER_INFO.ST.str() + sep + USER_INFO.MULTI_TYPE.str() + sep + m_syncStamp + sep + QStringLiteral("1") +
           sep + sep + sep;
}

// The results index m_allRowCounts, so a new value must stay below its size of 9. Element 0 is the
// row total, which apply() counts separately.
int StoreOrderList::element(const QString &status)
{
    if (status == QLatin1String("1001") || status == QLatin1String("1002") || status == QLatin1String("2001"))
        return 1;
    if (status == QLatin1String("4001"))
        return 5;
    if (status == QLatin1String("4002"))
        return 7;
    return -1;
}

bool StoreOrderList::excluded(const QStringList &items)
{
    const QString type = items.value(23), status = items.value(10);
    return type == QLatin1String("1016") || type == QLatin1String("1017") || status == QLatin1String("1004") ||
           status == QLatin1String("1009") || status == QLatin1String("4005");
}

// Leaves m_newOrders and the stamp alone: orders already waiting for the alarm stay known, so a
// rebuild does not announce them again.
void StoreOrderList::clearAll()
{
    m_allRowCounts.fill(0);
    m_rowOrderNos.clear();
    m_model.clearRows();
}

// Overwrites the whole row, so the old status has to be read from the grid before this runs.
void StoreOrderList::writeRow(int row, const QStringList &items)
{
    QList<QVariant> cells;
    cells.reserve(m_model.columnCount());
    static const StoreOrderLooks looks{0, {15}, {}, {kStTelItems - 1}};
    for (int c = 0; c < m_model.columnCount(); ++c)
        cells.append(storeOrderCell(items, kItem[c], looks));
    m_model.setRow(row, cells);
}

// The result tells only whether a page came: a failed page still ends in true, with the rows of
// the pages before it written.
bool StoreOrderList::apply(const QStringList &pages)
{
    if (pages.isEmpty()) {
        proc_WriteLog(kProc + QStringLiteral(" ERR[NO RESULT]"));
        return false;
    }
    // A reply to an empty stamp is the whole list even when it is not marked: the grid, the numbers and
    // the counters are emptied together so that they stay in step.
    bool incremental = !m_syncStamp.isEmpty();
    QStringList newOrders;
    int written = 0;
    // A change list is written row by row, so that the grid keeps the rows the user selected; a whole list
    // (emptied, written and sorted) and the first fill of an empty grid are written in one go.
    bool bulk = false;
    const auto whole = [this, &bulk] {
        // std::exchange gives back the old flag, so beginBulk() runs once even when a whole list
        // is started twice, and the single endBulk() below matches it.
        if (!std::exchange(bulk, true))
            m_model.beginBulk();
        clearAll();
    };
    if (m_model.rowCount() == 0 && !std::exchange(bulk, true))
        m_model.beginBulk();
    if (!incremental)
        whole();
    QString stamp;
    bool allRead = true;
    for (int p = 0; p < pages.size(); ++p) {
        const ServerReply reply = ServerReply::parse(pages.at(p), true);
        if (!reply.isValid() || !reply.isSuccess()) {
            proc_WriteLog(kProc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') + reply.msg() +
                          QStringLiteral(" - page ") + QString::number(p + 1) + QLatin1Char('/') +
                          QString::number(pages.size()));
            allRead = false;
            break;
        }
        if (p == 0) {
            // Only the first page supplies the stamp and the mark, and both are read before any
            // row is handled, so emptying the grid here loses no row of this reply.
            stamp = reply.val();
            if (reply.msg().startsWith(QLatin1Char('A'))) {
                incremental = false;
                whole();
            }
        }
        for (int r = 0; r < reply.rowCount(1); ++r) {
            const QStringList items = reply.rowText(1, r).split(kFieldSep);
            const QString ordNo = items.value(0);
            if (ordNo.isEmpty())
                continue;
            storeIndex(items.value(12)); // an unknown store is registered
            const QString status = items.value(10);
            // Found by number alone, so a row sent again after a list was cut short overwrites its
            // first copy instead of adding a second.
            int row = int(m_rowOrderNos.indexOf(ordNo));
            if (excluded(items)) {
                // An order that moves out of the board's statuses or types leaves it with its count.
                if (row >= 0) {
                    // Column 9 holds item 10, the status code as it came. The counter to lower is
                    // that of the status still in the grid, not of the new one: 1002 changing to
                    // 4005 lowers elements 0 and 1.
                    const int old = element(m_model.cell(row, 9).toString());
                    --m_allRowCounts[0];
                    if (old > 0)
                        --m_allRowCounts[size_t(old)];
                    m_rowOrderNos.removeAt(row);
                    m_model.removeRowAt(row);
                }
                m_newOrders.removeAll(ordNo);
                continue;
            }
            if (row < 0) {
                // In a change list the later of two new orders ends above the earlier; a whole
                // list is appended and sorted at the end. The number list and the model must take
                // the row at the same place.
                row = incremental ? 0 : int(m_rowOrderNos.size());
                m_rowOrderNos.insert(row, ordNo);
                m_model.insertRowAt(row);
                // An order waits for the alarm when it is new to the grid with status 1001 and
                // item 3 "0". The member list lasts over replies; the local one holds those added
                // by this reply and decides on the sound.
                if (status == QLatin1String("1001") && items.value(3) == QLatin1String("0") &&
                    !m_newOrders.contains(ordNo)) {
                    m_newOrders.append(ordNo);
                    newOrders.append(ordNo);
                }
                ++m_allRowCounts[0];
                const int e = element(status);
                if (e > 0)
                    ++m_allRowCounts[size_t(e)];
            } else {
                const QString oldStatus = m_model.cell(row, 9).toString();
                m_newOrders.removeAll(ordNo);
                // Moves the order between counters: 1002 to 4001 takes one from element 1 and adds
                // one to element 5, while 1001 to 1002 takes and adds on element 1 and so changes
                // nothing.
                if (oldStatus != status) {
                    const int o = element(oldStatus), e = element(status);
                    if (o > 0)
                        --m_allRowCounts[size_t(o)];
                    if (e > 0)
                        ++m_allRowCounts[size_t(e)];
                }
            }
            writeRow(row, items);
            ++written;
        }
    }
    // The stamp moves on only when every page was read: a change list cut short keeps the stamp sent, so the
    // next poll asks for the same changes again; a whole list cut short has emptied the grid, so the stamp is
    // emptied and the next poll brings the whole list.
    if (allRead)
        m_syncStamp = stamp;
    else if (!incremental)
        m_syncStamp.clear();
    if (written > 0 && !incremental) {
        // Sorting moves the model's rows only, so the number list is read back from column 0;
        // without that, later changes would hit the wrong rows.
        m_model.sortRows(0, true);
        m_rowOrderNos.clear();
        for (int r = 0; r < m_model.rowCount(); ++r)
            m_rowOrderNos.append(m_model.cell(r, 0).toString());
    }
    // Reached after a failed page too, as the loop leaves by break, not by return.
    if (bulk)
        m_model.endBulk();
    // One sound for the whole reply, however many orders are new.
    if (!newOrders.isEmpty())
        kv::callService(playSound, "board.storeOrderSound", 3);
    return true;
}

} // namespace kv::orders
