/*
 * Translates the window's inputs into named criteria lists for the delivery and store-order grids,
 * and moves the delivery grid's column layout between settings and columns. Both list builders
 * start from or-lists and add criteria only for inputs that restrict something, so an empty list
 * stands for no restriction. likeEach(), payList() and statusList() hold the rules both grids
 * share. takeSessionStores() has to fill the store lists before pastStoreFilterLists() can
 * recognise a checked store.
 */
#include "orders/past/pastfilters.h"

#include "foundation/records/globals.h"
#include "foundation/system/messages.h"

namespace kv::orders {

namespace {

// Adds one criterion per column. In an or-list a hit in one of the columns is enough, and an empty
// text adds nothing.
void likeEach(FilterList &l, const QStringList &columns, const QString &text)
{
    if (text.isEmpty())
        return;
    for (const QString &c : columns)
        l.add(c, FilterOp::Contains, text);
}

// Contains is used because the pay texts carry additions: "출발지-현금(P)" still counts as 현금. With
// payAll set the three single flags are ignored.
FilterList payList(const PastFilterInputs &in, const QString &column)
{
    FilterList l = orList();
    if (in.payAll)
        return l;
    if (in.payCash)
        l.add(column, FilterOp::Contains, QStringLiteral("현금"));
    if (in.payCard)
        l.add(column, FilterOp::Contains, QStringLiteral("카드"));
    if (in.payPre)
        l.add(column, FilterOp::Contains, QStringLiteral("선결제"));
    return l;
}

// stAll wins over the statuses collected; without it, each status becomes one alternative.
FilterList statusList(const PastFilterInputs &in, const QString &column)
{
    FilterList l = orList();
    if (!in.stAll)
        for (const QString &s : in.statuses)
            l.add(column, FilterOp::Equal, s);
    return l;
}

} // namespace

// Rebuilds two parallel lists. A store without an entry in ST_LIST still gets an empty branch, so
// that index i means the same store in both.
void PastFilterInputs::takeSessionStores()
{
    storeCodes.clear();
    storeBranches.clear();
    for (int i = 0; i < gsl_StNo.count(); ++i) {
        storeCodes << gsl_StNo.at(i);
        storeBranches << (i < ST_LIST.size() ? ST_LIST.at(i).BR_CODE.str() : QString());
    }
}

FilterLists pastMainFilterLists(const PastFilterInputs &in)
{
    FilterList groups = orList();
    // All three group buttons in the same state restrict nothing.
    const bool same = in.ordIn == in.wkIn && in.wkIn == in.cthWkOut;
    // With only ordIn set, the one criterion is the order's branch; with ordIn and wkIn set, a row
    // passes on either branch.
    if (!in.branch.isEmpty() && !same) {
        if (in.ordIn)
            groups.add(QStringLiteral("CTV_MAIN_BR_CODE"), FilterOp::Equal, in.branch);
        if (in.wkIn)
            groups.add(QStringLiteral("CTV_MAIN_CTH_BR_CODE"), FilterOp::Equal, in.branch);
        if (in.cthWkOut)
            groups.add(QStringLiteral("CTV_MAIN_ST_DVRY_TYPE_CD"), FilterOp::Equal, in.branchDvryType);
    }
    FilterList name = orList(), tel = orList(), addr = orList(), wk = orList();
    likeEach(name, {QStringLiteral("CTV_MAIN_ORD_ST_NAME"), QStringLiteral("CTV_MAIN_SearchSTNAME")}, in.stName);
    likeEach(tel, {QStringLiteral("CTV_MAIN_CU_TEL2")}, in.tel);
    likeEach(addr, {QStringLiteral("CTV_MAIN_ADDR4"), QStringLiteral("CTV_MAIN_SearchAddr4")}, in.addr);
    likeEach(wk,
             {QStringLiteral("CTV_MAIN_WK_NAME"), QStringLiteral("CTV_MAIN_WK_TEL2"),
              QStringLiteral("CTV_MAIN_SearchWKNAME")},
             in.wk);
    // A phone text and an order-number text are alternatives of one list.
    likeEach(tel, {QStringLiteral("CTV_MAIN_TODAY_ALL_NO"), QStringLiteral("CTV_MAIN_EXT_ORD_NO")}, in.ordNo);
    FilterList distance = orList();
    // This criterion is there at each slider position: "any distance" arrives as the limit 9999,
    // not as a missing criterion.
    distance.add(QStringLiteral("CTV_MAIN_ORD_ST_DISTANCE"), FilterOp::LessEqual, QString::number(in.distanceKm));
    return {
        {QStringLiteral("filter1"), groups},
        {QStringLiteral("filter2"), orList()},
        {QStringLiteral("filter3"), orList()},
        {QStringLiteral("filter5"), statusList(in, QStringLiteral("CTV_MAIN_STATUS_CD"))},
        {QStringLiteral("filter6"), orList()},
        {QStringLiteral("filter7"), payList(in, QStringLiteral("CTV_MAINPAY_TYPE_CD"))},
        {QStringLiteral("filter8"), distance},
        {QStringLiteral("fCuTel"), tel},
        {QStringLiteral("fCuName"), name},
        {QStringLiteral("fCuAddr"), addr},
        {QStringLiteral("fWkName"), wk},
    };
}

FilterLists pastStoreFilterLists(const PastFilterInputs &in)
{
    FilterList stores = orList();
    if (in.userKind != QLatin1Char('1')) {
        // The leading comma yields an empty first item. With two stores, ",A,B" gives three items
        // and no criterion, while ",A" gives two and restricts the grid to A.
        const QStringList items = in.chkStNo.split(QLatin1Char(','));
        // Every store checked gives one item more than there are stores: no criterion then.
        if (items.size() <= in.storeCodes.size()) {
            for (const QString &c : items) {
                if (c.isEmpty())
                    continue;
                const qsizetype at = in.storeCodes.indexOf(c);
                if (at < 0)
                    continue;
                // The position found in storeCodes also picks the branch, so both lists have to
                // stay in step.
                if (!in.branch.isEmpty() && in.storeBranches.value(at) != in.branch)
                    continue;
                stores.add(QStringLiteral("CTV_TAKEOUT_ORD_ST_CODE"), FilterOp::Equal, c);
            }
        }
    }
    // Name, phone and number share one or-list here, so a row passes when one of them matches; the
    // delivery grid keeps the name in a list of its own.
    FilterList boxes = orList();
    likeEach(boxes, {QStringLiteral("CTV_TAKEOUT_ORD_ST_NAME")}, in.stName);
    likeEach(boxes, {QStringLiteral("CTV_TAKEOUT_ORD_CU_TEL")}, in.tel);
    likeEach(boxes, {QStringLiteral("CTV_TAKEOUT_ORD_TODAY_ALL_NO")}, in.ordNo);
    return {
        {QStringLiteral("sA2Filter2"), boxes},
        {QStringLiteral("sA2Filter3"), stores},
        {QStringLiteral("sA2Filter5"), statusList(in, QStringLiteral("CTV_TAKEOUT_ORD_STATUS_CD"))},
        {QStringLiteral("sA2Filter7"), payList(in, QStringLiteral("CTV_TAKEOUT_PAY_TYPE_CD"))},
    };
}

// Position 2 gives 3 km, a negative position counts as 0 and gives 1 km, and 10 or more gives
// 9999.
double pastDistanceKm(int position)
{
    if (position >= 10)
        return 9999;
    return qMax(0, position) + 1;
}

// Clamps the same way as pastDistanceKm(), so the label and the limit agree.
QString pastDistanceLabel(int position)
{
    if (position >= 10)
        return LAN_UNLIMITED;
    return QString::number(qMax(0, position) + 1) + QStringLiteral("km");
}

void loadPastMainLayout(const IniFile &ini, GridColumns &cols)
{
    // Visibility goes by column, so the check column keeps its own whatever position the file gives it.
    const QSet<QString> hidden = hiddenColumnCaptions(ini);
    for (int i = 0; i < cols.count(); ++i) {
        if (cols.nameAt(i) == kPastCheckColumn)
            continue;
        // System columns stay hidden whatever the file says. The others are matched by caption, so
        // columns with the same caption are hidden together.
        cols.setHidden(i, cols.systemAt(i) || hidden.contains(cols.captionAt(i)));
    }
    placeGridColumns(ini, kPastMainSection, cols, kPastCheckColumn);
}

void savePastMainLayout(IniFile &ini, const GridColumns &cols)
{
    // The live board keeps its check column out of the shared section; so does this grid.
    saveGridLayout(ini, kPastMainSection, cols, kPastCheckColumn);
}

} // namespace kv::orders
