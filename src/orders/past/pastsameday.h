#pragma once
// The same-day parcels of past days for the past-order window's grid grdA3View: the request for a period
// (with the user's same-day scope and the "완료일" choice), the reply rows appended in arrival order, the
// tab's five counters and the grid's filter lists. Without widgets: the window binds the model, collects
// the filter inputs and calls the search.

#include "orders/grids/criteriafilter.h"
#include "orders/past/pastsearch.h"
#include "orders/sameday/samedayfilter.h"
#include "orders/sameday/samedaymodel.h"

#include <QDate>

#include <array>

namespace kv::orders {

// The five counters of the same-day tab: all, completed (4001), waiting (1002, 1007), cancelled (4002),
// enquiry (4003).
class PastSameDayCounter
{
public:
    enum
    {
        All,
        Completed,
        Waiting,
        Cancelled,
        Enquiry
    };
    // procSameCounter: adds iIncDec to the all counter and to the status's counter; the status "0" resets
    // all five.
    void add(int iIncDec, const QString &sStatusCode);
    const std::array<int, 5> &counts() const { return m_counts; }
    // The label texts in counter order.
    QStringList texts() const;

private:
    std::array<int, 5> m_counts{};
};

class PastSameDaySearch
{
public:
    PastSameDaySearch();

    inline static const QString kProc = QStringLiteral("CS01_49_V02");
    inline static const QString kCallType = QStringLiteral("ADM3");
    // Values every row must hold (items 0 to 90 are always read).
    static constexpr int kMinValues = 91;

    TextRowModel *model() { return &m_model; }
    PastSameDayCounter &counter() { return m_counter; }
    static QStringList designOrder();

    // The same-day scope value of the request: "1" for a head office, else from the normal and local-leg
    // flags ("3" both, "1" normal, "2" local leg, empty neither).
    static QString scopeValue(QChar userKind, bool normal, bool jisun);
    // The request's parameter text for the period; finishDate: "완료일" is checked.
    static QString requestParams(const QDate &from, const QDate &to, bool finishDate);
    // Sends the request (blocking, 30000 ms) and applies the reply.
    PastSearchEnd search(const QDate &from, const QDate &to, bool finishDate);
    // Applies reply pages: no page leaves rows and counters as they are; otherwise both are reset and the
    // rows read are appended and counted. Rows read before a refusal or a broken row stay counted.
    PastSearchEnd apply(const QList<QByteArray> &pages);

    static QList<QVariant> rowCells(const QStringList &items);

private:
    TextRowModel m_model;
    PastSameDayCounter m_counter;
};

// The inputs of the same-day tab's filter.
struct PastSameDayFilterInputs
{
    QString branch;        // the window's branch choice (FSELECT_BR_CODE), empty: none
    bool statusAll = true; // "전체" of the tab's status buttons is down
    QStringList statuses;  // the tags of the status buttons that are down ("4001", "1002", "4002", "4003")
    QString ordNo;         // the texts of the search boxes that count (else empty)
    QString wkName;        // rider or customer name
    QString stName;        // ordering store name
    QString addr;          // destination
};

// The six lists fA3filter1 to fA3filter6 of the past same-day grid.
FilterLists pastSameDayFilterLists(const PastSameDayFilterInputs &in, const SameDayScope &scope);

} // namespace kv::orders
