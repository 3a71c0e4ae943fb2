/*
 * Fetches the store orders of a past period and turns the reply into grid rows. One column table
 * drives the grid's columns, their design order and the cells of a row, so the three stay aligned.
 * A search builds the parameter text, waits for the reply pages and hands them to apply, which
 * refills the model row by row. The status counters and stage times are free functions that work
 * on the texts they are given and touch no model.
 */
#include "orders/past/paststoreorders.h"

#include "channel/channel_globals.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/text/datetime.h"
#include "foundation/text/phone.h"
#include "orders/sameday/storeorders.h"

namespace kv::orders {

namespace {

// Ties a position in the reply row to a grid column. Array order is column order, and because item
// 5 is skipped, the two numbers part there: item 4 is column 4, item 6 is column 5.
struct PastStoreColumn
{
    int item;
    const char *col;
    const char16_t *caption;
    char kind; // 'u' user, 'n' number, 'h' hidden at first, 's' system
};

// In reply order; item 5 is not shown.
const PastStoreColumn kColumns[] = {
    {0, "ORD_NO", u"주문번호", 'u'},
    {1, "ORG_ORD_NO", u"매장별순번", 'u'},
    {2, "ORD_DATA_YN", u"서비스", 'u'},
    {3, "ORD_CONFIRM_TYPE", u"주문확인", 'u'},
    {4, "MOD_DATE", u"수정시간", 'u'},
    {6, "MOD_USER_ID", u"수정아이디", 'u'},
    {7, "ORD_TODAY_ALL_NO", u"당일 접수번호", 'u'},
    {8, "ORD_TODAY_NO", u"오늘 주문번호", 'u'},
    {9, "ORD_TODAY_ADD_NO", u"오늘 부가주문번호", 'u'},
    {10, "ORD_STATUS_CD", u"주문상태", 'u'},
    {11, "ORD_PATH_CD", u"주문경로", 'u'},
    {12, "ORD_ST_CODE", u"가맹점코드", 'u'},
    {13, "ORD_ST_NAME", u"가맹점이름", 'u'},
    {14, "ORD_MASTER_ST_CODE", u"마스터가맹점코드", 'u'},
    {15, "ORD_CU_TEL", u"고객전화번호", 'u'},
    {16, "ORD_CU_END_CNT", u"고객완료횟수", 'u'},
    {17, "ORD_CU_MULTI_END_CNT", u"고객멀티완료횟수", 'u'},
    {18, "ORD_CU_NAME", u"고객명", 'u'},
    {19, "STAMP_CU_TEL", u"스탬프고객전화번호", 'u'},
    {20, "STAMP_CNT", u"스탬프횟수", 'u'},
    {21, "STAMP_GOAL_CNT", u"스탬프목표횟수", 'u'},
    {22, "ORD_DATE", u"주문시간", 'u'},
    {23, "ORD_TYPE", u"주문구분", 'u'},
    {24, "TABLE_NO", u"테이블번호", 'u'},
    {25, "TAKEOUT_DATE", u"매장방문시간", 'u'},
    {26, "ARR_TIME", u"주방발주시간", 'u'},
    {27, "ORD_MEMO", u"메모", 'u'},
    {28, "END_DATE", u"완료시간", 'u'},
    {29, "ORD_AMT", u"주문금액", 'n'},
    {30, "DISCOUNT_AMT", u"할인금액", 'n'},
    {31, "CHARGE_TYPE", u"결제구분", 'u'},
    {32, "CHARGE_HISTORY", u"결제방식변경내역", 'u'},
    {33, "PAY_TYPE_CD", u"결제종류", 'u'},
    {34, "PAY_AMT", u"지불금액", 'n'},
    {35, "PAY_MILEAGE", u"지불마일리지", 'n'},
    {36, "GOODS_NAMES", u"상품이름", 'u'},
    {37, "ORD_BR_NAME", u"발주총판명", 'u'},
    {38, "ORD_BR_CODE", u"발주총판코드", 'h'},
    {39, "CU_TEL2", u"", 's'},
};

QList<GridColumn> pastStoreColumns()
{
    QList<GridColumn> cols;
    // The flags follow from kind alone: 'n' is shown like 'u' but also numeric, 's' is a system
    // column, and 'h' sets no flag, so it is hidden without being a system column.
    for (const PastStoreColumn &c : kColumns)
        cols.append(GridColumn{QStringLiteral("CTV_TAKEOUT_") + QLatin1String(c.col), QString::fromUtf16(c.caption),
                               c.kind == 'u' || c.kind == 'n', c.kind == 's', c.kind == 'n'});
    return cols;
}

} // namespace

PastStoreOrderSearch::PastStoreOrderSearch() : m_model(pastStoreColumns())
{
    // The match is exact. A code other than N or Y, an empty one included, gives a null text.
    m_model.setCodeCaption(QStringLiteral("CTV_TAKEOUT_ORD_DATA_YN"), [](const QString &code) {
        if (code == QLatin1String("N"))
            return QStringLiteral("배달");
        if (code == QLatin1String("Y"))
            return QStringLiteral("테이크아웃");
        return QString();
    });
}

QStringList PastStoreOrderSearch::designOrder()
{
    QStringList out;
    for (const PastStoreColumn &c : kColumns)
        out << QStringLiteral("CTV_TAKEOUT_") + QLatin1String(c.col);
    return out;
}

QString PastStoreOrderSearch::requestParams(const QDate &from, const QDate &to)
{
    // Values are told apart by position, so an empty one still takes its place; gs_Sep closes each
    // of the seven, the last one too.
    const QString sep = gs_Sep;
    return USER_INFO.ID + sep + USER_INFO.USER_TYPE_CD.str() + sep + USER_INFO.HD.str() + sep + USER_INFO.BR.str() +
           sep + USER_INFO.ST.str() + sep + yyyymmdd(from) + sep + yyyymmdd(to) + sep;
}

QList<QVariant> PastStoreOrderSearch::rowCells(const QStringList &items)
{
    // Phones in their masked form, the customer's name masked, and the optional items 37 to 39.
    static const StoreOrderLooks looks{1, {15, 19, 39}, {18}, {37, 38, 39}};
    QList<QVariant> cells;
    cells.reserve(int(std::size(kColumns)));
    // Looking up by c.item rather than by a running index keeps cells and columns in step across
    // the skipped item.
    for (const PastStoreColumn &c : kColumns)
        cells.append(storeOrderCell(items, c.item, looks));
    return cells;
}

PastSearchEnd PastStoreOrderSearch::apply(const QList<QByteArray> &pages)
{
    // Leaving before beginBulk and clearRows is what keeps the old rows.
    if (pages.isEmpty()) {
        proc_WriteLog(kProc + QStringLiteral(" ERR[NO RESULT]"));
        PastSearchEnd end;
        end.kind = PastSearchEnd::NoReply;
        return end;
    }
    proc_WriteLog(QStringLiteral("Send and Recv Succ"));
    m_model.beginBulk();
    m_model.clearRows();
    // Each insert at 0 pushes the earlier rows down: rows received as 1, 2, 3 end up as 3, 2, 1.
    const PastSearchEnd end = readPastPages(kProc, pages, kMinValues, [this](const QStringList &items) {
        const int row = m_model.insertRowAt(0);
        m_model.setRow(row, rowCells(items));
    });
    // A refusal or broken row comes back in end, so the bulk opened above is closed for that
    // outcome too.
    m_model.endBulk();
    return end;
}

PastSearchEnd PastStoreOrderSearch::search(const QDate &from, const QDate &to)
{
    return apply(
        kv::serverCallPages(go_TcpClient, kProc, kCallType, requestParams(from, to), QStringLiteral("3000"), 30000));
}

std::optional<std::array<int, 9>> pastStoreCounts(const QStringList &statuses)
{
    // Statuses 1001, 4001, 4002 and 3001 give {4,1,0,0,0,1,0,1,1}: slot 0 counts each status, and
    // one of slots 1, 5, 7 or 8 counts it again.
    std::array<int, 9> n{};
    // Used in the log text only: 2 while the first status is read, 3 after that.
    int step = 2;
    for (const QString &s : statuses) {
        bool ok = false;
        const int code = s.trimmed().toInt(&ok);
        if (!ok) {
            proc_WriteLog(QStringLiteral("proc_Chk_Cnt2 ProcNum:") + QString::number(step) +
                          QStringLiteral(": Exception Err '") + s + QStringLiteral("' is not a valid integer value"));
            return std::nullopt;
        }
        ++n[0];
        switch (code) {
        case 1001:
        case 1002:
        case 2001:
            ++n[1];
            break;
        case 4001:
            ++n[5];
            break;
        case 4002:
            ++n[7];
            break;
        default:
            ++n[8];
        }
        step = 3;
    }
    return n;
}

PastStageTimes pastStageTimes(const QString &status, const QString &ordDate, const QString &readyChangeDate,
                              const QString &pickupDate, const QString &cthDate, const QString &endDate,
                              const QString &cancelDate)
{
    const QString end = status == QLatin1String("4002") ? cancelDate : endDate;
    int all = -1;
    QString addTime, tmReq, tmCth, tmStart, tmEnd;
    // The end time goes in before cthDate, unlike the order of this function's own parameters. A
    // value of all left at -1 gives an empty addTimeAll below.
    DateTimeToAddStr4(all, addTime, tmReq, tmCth, tmStart, tmEnd, status, ordDate, readyChangeDate, pickupDate, end,
                      cthDate);
    PastStageTimes t;
    bool ok = false;
    const int minutes = addTime.trimmed().toInt(&ok);
    // -5 gives "-5분"; an unreadable text or -999999 leaves addTime unset.
    if (ok && minutes >= -999998)
        t.addTime = QString::number(minutes) + QStringLiteral("분");
    t.addTimeAll = all < 0 ? QString() : QString::number(all) + QStringLiteral("분");
    t.readyChange = tmReq;
    t.cth = tmCth;
    t.pickup = tmStart;
    t.end = tmEnd;
    return t;
}

} // namespace kv::orders
