#pragma once
// The detailed performance of one rider or one store, order by order, over at most one month, without
// widgets: the period's check, its 7-day windows (one "CS07_05_V02" each), the rows and the footer. A
// window the server refuses is named to the user, so a part never passes for the whole.

#include "people/peopleservices.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace kv::people {

inline const QString kDetailProc = QStringLiteral("CS07_05_V02");
inline const QString kPeriodTooLong = QStringLiteral("검색기간은 시작일로부터 최대 1개월입니다.");
inline const QString kFromAfterTo = QStringLiteral("시작일이 클 수 없습니다.");

// The refusal of a period, empty when it may be loaded: a to date before the from date, or a from date
// earlier than one calendar month before the to date.
QString checkDetailPeriod(const QDate &from, const QDate &to);
// The 7-day windows of a period (start, end), the last one ending at the to date.
QList<QPair<QDate, QDate>> detailWindows(const QDate &from, const QDate &to);

struct DetailRow
{
    QString orderDate, orderNo, brName, cthBrName, store, wkName, wkPhone, accountYn;
    double gross = 0, net = 0; // "배송료" and "수입"; the fee is their difference
    double km = 0;
    double fee() const { return gross - net; }
};
// A reply row ("C_0".."C_13"); findType "1" (a store) masks the rider's phone.
DetailRow detailRowOf(const QStringList &values, const QString &findType);
// "1.523Km": whole metres above 0 in kilometres, three decimals; 0.000Km otherwise.
QString distanceKm(const QString &metres);
QString kmText(double km);
// An amount shown ",0." (negative with "-").
QString detailAmount(double value);

struct DetailLoad
{
    QList<DetailRow> rows;
    QList<QPair<QDate, QDate>> missing; // refused windows
    bool stopped = false;               // no reply: the load stopped there
    double gross = 0, fee = 0, net = 0;
};
// Loads every window of the period (already checked); refused windows are logged and named to the user.
DetailLoad loadDetail(PeopleServices &services, const QString &code, const QString &findType, const QDate &from,
                      const QDate &to);
// How the window is laid out for a rider (find type "2") or a store ("1"): its width, and which columns
// show: the rider's name and phone for a store; the ordering store, the fee and the income for a rider.
struct DetailLayout
{
    int width = 0;
    bool riderColumns = false; // colOrderStore, colDvryFee, colDvryNetCost
    bool storeColumns = false; // colWkName, colWkPhone
};
DetailLayout detailLayout(const QString &findType);

// The message naming the refused windows.
QString missingWindowsText(const QList<QPair<QDate, QDate>> &missing);
// The footer: "전체 건수: n 건" and the three sums.
QString detailFooter(const DetailLoad &load);

} // namespace kv::people
