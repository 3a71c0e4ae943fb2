/*
 * Turns search inputs and the user's scope into keyed filter lists for the live, completed and hub
 * grids, and applies them to the proxies attached for those grids. The list builders are free
 * functions that touch no proxy; proc_A3Filter and proc_HUBFilter compare the inputs with the
 * remembered ones, call the builders and hand the result to applyLists, which keeps the old lists
 * for a rollback. A grid needs its proxy attached first, otherwise applyLists skips it. Small
 * helpers give the status group, order type, in/out and counter texts.
 */
#include "orders/sameday/samedayfilter.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/log.h"
#include "foundation/system/services.h"
#include "orders/sameday/samedayrecords.h"

#include <exception>
#include <utility>

namespace kv::orders {

namespace {

// Must stay identical to the texts HubLegList::apply writes into the inout column, because
// hubFilterLists searches that column for them.
const QString kIn = QStringLiteral("입고");
const QString kOut = QStringLiteral("출고");

// Every column "like" the text; nothing when the text is empty.
FilterList likeAny(const QString &prefix, const QStringList &suffixes, const QString &text)
{
    FilterList l = orList();
    if (text.isEmpty())
        return l;
    // Prefix and suffix join into the full column name: "grdA3Col_" and "ORD_NO" give
    // "grdA3Col_ORD_NO".
    for (const QString &s : suffixes)
        l.add(prefix + s, FilterOp::Contains, text);
    return l;
}

// One equality per value on the same column: the groups "1" and "3" give two conditions on
// StaGroup. No values give an empty list.
FilterList equalEach(const QString &column, const QStringList &values)
{
    FilterList l = orList();
    for (const QString &v : values)
        l.add(column, FilterOp::Equal, v);
    return l;
}

} // namespace

// The bucket number as text, the same form HubLegList::apply stores in its StaGroup cells, so the
// two can be compared for equality.
QString procSameDayGroup(int iStandard, const QString &sStatus)
{
    Q_UNUSED(iStandard)
    return QString::number(sameDayBucket(sStatus));
}

// Both flags set give six codes; neither gives an empty list, from which equalEach builds no
// condition.
QStringList sameDayOrderTypes(bool oneDay, bool parcel)
{
    QStringList out;
    if (oneDay)
        out << QStringLiteral("1011") << QStringLiteral("1012") << QStringLiteral("1013") << QStringLiteral("1009");
    if (parcel)
        out << QStringLiteral("1014") << QStringLiteral("1015");
    return out;
}

// With both flags the two words are joined, a text equal to neither kIn nor kOut, so
// hubFilterLists adds no condition for it, just as for the empty text.
QString sameDayInOutText(bool in, bool out)
{
    return (in ? kIn : QString()) + (out ? kOut : QString());
}

// Takes a copy of the global user settings, so that the filter routines can compare it with the
// scope of their last run and notice a changed setting even when the search inputs are the same.
SameDayScope SameDayScope::current()
{
    SameDayScope s;
    s.userKind = kv::userKind(USER_INFO.USER_TYPE_CD);
    s.searchSameDay = USER_SET.SEARCHSAMEDAY.str() == QLatin1String("Y");
    s.normal = USER_INFO.SAMEDAY_NORMAL_TYPE == 1;
    s.jisun = USER_INFO.SAMEDAY_JISUN_TYPE == 1;
    s.gansun = USER_INFO.SAMEDAY_GANSUN_TYPE == 1;
    s.br = USER_INFO.BR;
    s.stDvryTypeCd = USER_INFO.ST_DVRY_TYPE_CD;
    s.brStCode = USER_INFO.BR_ST_CODE;
    return s;
}

// The prefix p selects the grid: it starts each column name and also decides the key names. User
// kinds other than the two handled below, or those kinds without their flags, get an empty area
// list.
FilterLists sameDayFilterLists(const QString &p, const SameDayFilterInputs &in, const SameDayScope &scope)
{
    FilterList area = orList();
    if (scope.userKind == QLatin1Char('7') && scope.searchSameDay) {
        // Orders a checked branch took or dispatched.
        for (const QString &b : in.branches) {
            area.add(p + QStringLiteral("ORD_BR_CODE"), FilterOp::Equal, b);
            area.add(p + QStringLiteral("CTH_BR_CODE"), FilterOp::Equal, b);
        }
    } else if (scope.userKind == QLatin1Char('5') && (scope.jisun || scope.normal)) {
        for (const char *s : {"LOC_BR_CODE", "ORD_BR_CODE", "CTH_BR_CODE", "CTH_MNG_BR_CODE"})
            area.add(p + QLatin1String(s), FilterOp::Equal, scope.br);
        area.add(p + QStringLiteral("DVRY_TYPE_CD"), FilterOp::Equal, scope.stDvryTypeCd);
        if (scope.normal)
            area.add(p + QStringLiteral("DVRY_GRP_TYPE"), FilterOp::NotEqual, QStringLiteral("2"));
    }
    // Only this exact prefix counts as the completed grid; any other gets the live grid's keys.
    // Both grids search the same four order columns, merely in a different sequence.
    const bool completed = p == QLatin1String("grdEndCol_");
    const QStringList orderCols = completed ? QStringList{QStringLiteral("ORD_NO"), QStringLiteral("EA_ADDR_4"),
                                                          QStringLiteral("EA_ADDR_6"), QStringLiteral("ExtSubCode")}
                                            : QStringList{QStringLiteral("ORD_NO"), QStringLiteral("EA_ADDR_6"),
                                                          QStringLiteral("EA_ADDR_4"), QStringLiteral("ExtSubCode")};
    const QStringList riderCols{QStringLiteral("CTH_WK_NAME"),      QStringLiteral("CTH_WK_TEL"),
                                QStringLiteral("CTH_SOL_WK_NAME"),  QStringLiteral("CTH_SOL_WK_TEL"),
                                QStringLiteral("CTH_LOGI_WK_NAME"), QStringLiteral("CTH_LOGI_WK_TEL"),
                                QStringLiteral("CTH_LOC_WK_NAME"),  QStringLiteral("CTH_LOC_WK_TEL")};
    // The digit completes the key, so the order search of the live grid is "fA3Filter2" and that
    // of the completed grid "fEndFilter2".
    const QString f = completed ? QStringLiteral("fEndFilter") : QStringLiteral("fA3Filter");
    return {
        {f + QLatin1Char('0'), area},
        {f + QLatin1Char('1'), equalEach(p + QStringLiteral("StaGroup"), in.groups)},
        {f + QLatin1Char('2'), likeAny(p, orderCols, in.order)},
        {f + QLatin1Char('3'), likeAny(p, {QStringLiteral("ORD_ST_NAME")}, in.store)},
        {f + QLatin1Char('4'), likeAny(p, riderCols, in.rider)},
        {f + QLatin1Char('5'), likeAny(p, {QStringLiteral("ORD_CU_NAME")}, in.customer)},
        {f + QLatin1Char('6'), equalEach(p + QStringLiteral("ORD_TYPE_CD"), in.orderTypes)},
    };
}

FilterLists hubFilterLists(const HubFilterInputs &in, const SameDayScope &scope)
{
    const QString p = QStringLiteral("grdHUBCol_");
    FilterList area = orList();
    if (scope.gansun) {
        // Legs that start or end at the user's own branch store.
        area.add(p + QStringLiteral("SA_CODE"), FilterOp::Equal, scope.brStCode);
        area.add(p + QStringLiteral("EA_CODE"), FilterOp::Equal, scope.brStCode);
    }
    FilterList inOut = orList();
    // Only one box checked restricts; both or neither leave the column alone.
    if (in.inOut == kIn || in.inOut == kOut)
        inOut.add(p + QStringLiteral("inout"), FilterOp::Contains, in.inOut);
    // The area list has to stay first, as proc_HUBFilter reads the first entry to learn whether
    // the scope restricted anything.
    return {
        {QStringLiteral("fHUBFilter0"), area},
        {QStringLiteral("fHUBFilter1"), equalEach(p + QStringLiteral("StaGroup"), in.groups)},
        {QStringLiteral("fHUBFilter2"), likeAny(p, {QStringLiteral("ORD_NO"), QStringLiteral("EA_NAME")}, in.order)},
        {QStringLiteral("fHUBFilter3"), orList()},
        {QStringLiteral("fHUBFilter4"),
         likeAny(p, {QStringLiteral("CTH_WK_NAME"), QStringLiteral("CTH_WK_TEL")}, in.rider)},
        {QStringLiteral("fHUBFilter5"), inOut},
    };
}

// Gives twelve texts, for counters 0 to 11. Until the completed list is loaded, items 5 and 7 show
// a dash instead of a number.
QStringList sameDayCountTexts(const std::array<int, 21> &counts, bool completedLoaded)
{
    QStringList out;
    for (int i = 0; i <= 11; ++i)
        out << QString::number(counts.at(i));
    if (!completedLoaded) {
        out[5] = QStringLiteral("-");
        out[7] = QStringLiteral("-");
    }
    return out;
}

void SameDayFilter::attach(Grid grid, GridFilterProxy *proxy)
{
    m_proxies.at(grid) = proxy;
}

bool SameDayFilter::applyLists(Grid grid, const FilterLists &lists, const std::function<void()> &beforeApply,
                               const QString &routine)
{
    GridFilterProxy *proxy = m_proxies.at(grid);
    if (!proxy)
        return false;
    // What the grid holds now, put back when the new lists cannot be applied: the grid is never left
    // half-changed, and the bracket is always closed.
    QList<QPair<QString, FilterList>> before;
    // Only the keys about to be replaced are saved; lists the proxy holds under other keys are not
    // touched here.
    for (const auto &[key, list] : lists)
        before.append({key, proxy->list(key)});
    kv::callService(updating, "board.sameDayUpdating", grid, true);
    bool ok = true;
    try {
        for (const auto &[key, list] : lists)
            proxy->setList(key, list);
        // Runs after the new lists are set but before they take effect; an exception from it also
        // leads to the rollback.
        if (beforeApply)
            beforeApply();
        proxy->apply();
    } catch (const std::exception &e) {
        ok = false;
        proc_WriteLog(routine + QLatin1Char(' ') + proxy->objectName() + QStringLiteral(" Except ") +
                      QString::fromUtf8(e.what()));
    } catch (...) {
        ok = false;
        proc_WriteLog(routine + QLatin1Char(' ') + proxy->objectName() + QStringLiteral(" Except"));
    }
    // Setting the old lists is not enough: the proxy has to apply them again, since the failure
    // may have come during its own apply.
    if (!ok) {
        for (const auto &[key, list] : std::as_const(before))
            proxy->setList(key, list);
        proxy->apply();
    }
    kv::callService(updating, "board.sameDayUpdating", grid, false);
    return ok;
}

// Returns false without touching the grids when neither inputs nor scope changed since the last
// run. The m_a3Applied flag makes the first call run even if its inputs equal the default values.
bool SameDayFilter::proc_A3Filter(const SameDayFilterInputs &in, const SameDayScope &scope)
{
    if (m_a3Applied && in == m_a3 && scope == m_a3Scope)
        return false;
    applyLists(Live, sameDayFilterLists(QStringLiteral("grdA3Col_"), in, scope), {}, QStringLiteral("proc_A3Filter"));
    applyLists(Completed, sameDayFilterLists(QStringLiteral("grdEndCol_"), in, scope), {},
               QStringLiteral("proc_A3Filter"));
    m_a3 = in;
    m_a3Scope = scope;
    m_a3Applied = true;
    return true;
}

bool SameDayFilter::proc_HUBFilter(const HubFilterInputs &in, const SameDayScope &scope)
{
    if (m_hubScoped && in == m_hub && scope == m_hubScope)
        return false;
    const FilterLists lists = hubFilterLists(in, scope);
    if (!applyLists(Hub, lists, beforeHubApply, QStringLiteral("proc_HUBFilter")))
        return false; // the inputs stay unremembered: the next call tries again
    m_hub = in;
    m_hubScope = scope;
    // True only when the area list holds conditions, which needs scope.gansun. Without them the
    // early return above is not taken, so each call applies the lists again even with equal
    // inputs.
    m_hubScoped = !lists.constFirst().second.isEmpty();
    return true;
}

} // namespace kv::orders
