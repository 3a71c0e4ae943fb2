#pragma once
// The filters of the board's same-day grids (live grdA3View, completed grdEndView) and of the hub grid
// grdHUBView, and the texts of the same-day counter labels. Without widgets: the window collects the
// panel's inputs and the user's scope, this class turns them into the grids' criteria lists. Each filter
// remembers the inputs it last applied and does nothing when they come again unchanged (the applier
// re-runs it after every batch).

#include "foundation/system/services.h"
#include "orders/grids/criteriafilter.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace kv::orders {

// The status group of a status code as text ("1" to "12", "-1" outside the groups); iStandard is unused.
QString procSameDayGroup(int iStandard, const QString &sStatus);

// The order types the two order-type buttons select ("당일배송": 1011, 1012, 1013, 1009; "택배": 1014, 1015).
QStringList sameDayOrderTypes(bool oneDay, bool parcel);

// The in/out text of the hub panel's check boxes: the captions of the checked ones, joined.
QString sameDayInOutText(bool in, bool out);

// Who the user is, as far as the same-day scope criteria ask.
struct SameDayScope
{
    QChar userKind;                                     // '5' branch, '7' head office, ...
    bool searchSameDay = false;                         // the head office's same-day setting is "Y"
    bool normal = false, jisun = false, gansun = false; // SAMEDAY_NORMAL/JISUN/GANSUN_TYPE = 1
    QString br, stDvryTypeCd, brStCode;
    bool operator==(const SameDayScope &) const = default;

    // The session's user (USER_INFO, USER_SET).
    static SameDayScope current();
};

struct SameDayFilterInputs
{
    QStringList branches;                  // codes of the checked branches
    QStringList groups;                    // tags of the pressed group buttons; empty while "전체" is down
    QStringList orderTypes;                // from the order-type buttons
    QString order, store, rider, customer; // the texts of the search boxes that count (else empty)
    bool operator==(const SameDayFilterInputs &) const = default;
};

struct HubFilterInputs
{
    QStringList groups; // groups 1 to 8 and the hidden same-day button (9); empty while "전체" is down
    QString order, rider, inOut;
    bool operator==(const HubFilterInputs &) const = default;
};

// The criteria lists of one grid, under the keys the proxy holds them by.
using FilterLists = QList<QPair<QString, FilterList>>;
// prefix: "grdA3Col_" or "grdEndCol_".
FilterLists sameDayFilterLists(const QString &prefix, const SameDayFilterInputs &in, const SameDayScope &scope);
FilterLists hubFilterLists(const HubFilterInputs &in, const SameDayScope &scope);

// The twelve label texts (total, then groups 1 to 11) of the counters; before the completed list was
// loaded the 완료 and 취소 counters show "-".
QStringList sameDayCountTexts(const std::array<int, 21> &counts, bool completedLoaded);

class SameDayFilter
{
public:
    enum Grid
    {
        Live,
        Completed,
        Hub
    };
    void attach(Grid grid, GridFilterProxy *proxy);

    // The window's update bracket of a grid: opened (true) before its lists change, closed (false) after,
    // also when applying failed.
    kv::Hook<void(Grid, bool)> updating{"board.sameDayUpdating"};
    // Test seam: runs after the hub lists were set and before they apply (may throw). The program has
    // nothing to do there, so it stays unset and is no service.
    std::function<void()> beforeHubApply;

    // Apply the inputs to both same-day grids (the hub grid); false when they equal the remembered ones
    // and nothing was done.
    bool proc_A3Filter(const SameDayFilterInputs &in, const SameDayScope &scope);
    bool proc_HUBFilter(const HubFilterInputs &in, const SameDayScope &scope);

    const SameDayFilterInputs &appliedA3() const { return m_a3; }
    const HubFilterInputs &appliedHub() const { return m_hub; }

private:
    bool applyLists(Grid grid, const FilterLists &lists, const std::function<void()> &beforeApply,
                    const QString &routine);

    std::array<QPointer<GridFilterProxy>, 3> m_proxies;
    SameDayFilterInputs m_a3;
    HubFilterInputs m_hub;
    SameDayScope m_a3Scope, m_hubScope;
    bool m_a3Applied = false;
    bool m_hubScoped = false; // the hub scope list holds criteria
};

} // namespace kv::orders
