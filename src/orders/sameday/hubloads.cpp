#include "orders/sameday/hubloads.h"

#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/log.h"
#include "foundation/text/params.h"
#include "orders/sameday/samedayrecords.h"

#include <QSet>

namespace kv::orders {

namespace {

struct HubCol
{
    const char *suffix;
    const char16_t *caption;
    bool shown;
};

const HubCol kHubCols[] = {
    {"Key", u"", false},
    {"ORD_NO", u"주문 일련번호", true},
    {"LOGI_ORD_NO", u"물류 주문번호", true},
    {"ORD_STATUS_CD", u"주문 상태", true},
    {"DVRY_DISTANCE", u"배달_거리 (미터단위)", false},
    {"END_DATE", u"완료 일자", true},
    {"CANCEL_DATE", u"취소일자", true},
    {"ORD_BR_CODE", u"주문총판", false},
    {"CTH_WK_NAME", u"배차 배송원 명", true},
    {"DVRY_TYPE_CD", u"배달대행구분", true},
    {"CTH_DATE", u"배차일자", true},
    {"MOD_DATE", u"수정일자", true},
    {"CTH_DVRY_TYPE_CD", u"배차배달대행구분", true},
    {"PICKUP_DATE", u"출발일자", true},
    {"SA_LAT_Y", u"배달_거리 (미터단위)", false},
    {"SA_LNG_X", u"배달대행_금액", false},
    {"CTH_WK_CODE", u"주문_금액 (총액)", false},
    {"EA_LAT_Y", u"할인_금액 (총액)", false},
    {"EA_LNG_X", u"봉사료_금액", false},
    {"CTH_WK_TEL", u"배송원 연락처", true},
    {"ORD_MEMO", u"주문메모", true},
    {"ORD_HD_CODE", u"지불_금액 (총액)", false},
    {"SA_CODE", u"", false},
    {"EA_CODE", u"", false},
    {"SA_NAME", u"출발지 명", true},
    {"EA_NAME", u"도착지 명", true},
    {"ORD_TYPE_CD", u"주문구분", false},
    {"StaGroup", u"", false},
    {"inout", u"입출고", true},
    {"error", u"", false},
};

enum HubColumn
{
    Key = 0,
    ReplyFirst = 1, // reply items 0 to 25 fill columns 1 to 26
    ModDate = 11,
    StaGroup = 27,
    InOut = 28,
    Error = 29,
};

QList<GridColumn> hubColumns()
{
    QList<GridColumn> cols;
    for (const HubCol &c : kHubCols)
        cols.append({QStringLiteral("grdHUBCol_") + QLatin1String(c.suffix), QString::fromUtf16(c.caption), c.shown,
                     false, false});
    return cols;
}

} // namespace

HubLegList::HubLegList() : m_model(hubColumns())
{
}

QString HubLegList::requestParams() const
{
    const QString sep = gs_Sep;
    return USER_INFO.ID + sep + QString(kv::userKind(USER_INFO.USER_TYPE_CD)) + sep + USER_INFO.HD.str() + sep +
           USER_INFO.BR.str() + sep + USER_INFO.BR_ST_CODE.str() + sep + QStringLiteral("1") + sep + m_syncStamp + sep;
}

bool HubLegList::apply(const QStringList &pages)
{
    if (pages.isEmpty())
        return false;
    const bool branchUser = kv::userKind(USER_INFO.USER_TYPE_CD) == QLatin1Char('5');
    const QString ownStore = USER_INFO.BR_ST_CODE.str();
    // Rows are written, added and removed one by one, so that a view keeps its selected row (by the row,
    // not its place) and its scroll position across every reply; only the first fill of an empty grid is
    // written in one go.
    const bool firstFill = m_model.rowCount() == 0;
    if (firstFill)
        m_model.beginBulk();
    bool full = false;
    QSet<QString> listed; // the keys of a whole list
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
        stamp = reply.val();
        if (p == 0 && reply.msg().startsWith(QLatin1Char('A')))
            full = true;
        for (int r = 0; r < reply.rowCount(1); ++r) {
            const QStringList items = reply.rowText(1, r).split(kParamSep);
            const QString key = items.value(0) + QLatin1Char('_') + items.value(1);
            int row = int(m_rowKeys.indexOf(key));
            if (full)
                listed.insert(key);
            if (row < 0) {
                m_rowKeys.append(key);
                row = m_model.insertRowAt(m_model.rowCount());
            } else {
                if (m_model.cell(row, Key).toString() != key) {
                    // The key list and the grid disagree: mark the row broken rather than write over it.
                    m_model.setCell(row, Error, QStringLiteral("1"));
                    continue;
                }
                // A whole list writes every row it holds; a change list only rows newer than shown.
                if (!full && !(items.value(10) > m_model.cell(row, ModDate).toString()))
                    continue;
            }
            QList<QVariant> cells(m_model.columnCount());
            cells[Key] = key;
            for (int i = 0; i <= 25; ++i)
                cells[ReplyFirst + i] = items.value(i);
            cells[StaGroup] = QString::number(sameDayBucket(items.value(2)));
            QString inout;
            if (branchUser && !ownStore.isEmpty()) {
                if (ownStore == items.value(21))
                    inout = QStringLiteral("입고");
                else if (ownStore == items.value(22))
                    inout = QStringLiteral("출고");
            }
            cells[InOut] = inout;
            cells[Error] = QString();
            m_model.setRow(row, cells);
        }
    }
    // A list cut short keeps the stamp sent: the next poll asks for the same changes again.
    if (allRead)
        m_syncStamp = stamp;
    // A whole list holds every leg there is: the rows it did not list are gone. A whole list cut short
    // removes nothing, as the legs of the pages not read are not known.
    if (full && allRead) {
        for (int row = m_model.rowCount() - 1; row >= 0; --row) {
            if (listed.contains(m_rowKeys.value(row)))
                continue;
            m_model.removeRowAt(row);
            m_rowKeys.removeAt(row);
        }
    }
    if (firstFill)
        m_model.endBulk();
    return true;
}

} // namespace kv::orders
