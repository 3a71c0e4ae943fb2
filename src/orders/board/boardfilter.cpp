/*
 * Translates the filter panel's inputs into criteria lists and hands them to the attached grids'
 * proxies. For each run, filterStates condenses the inputs into one text per group, and
 * BoardFilter::run compares these with the texts each grid was last built from. For a group that
 * differs, groupLists builds the keyed lists, using col to turn a shared column id into the grid's
 * own component name. The proxy applies them once, after the last list is set. searchCriteriaText
 * reads the same inputs separately, to tell the user which criteria are in force.
 */
#include "orders/board/boardfilter.h"

#include "foundation/system/log.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace kv::orders {

namespace {

using Join = FilterList::Join;

QString flag(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// The component name of a column on a grid, by the live grid's column id.
QString col(BoardGrid grid, const char *id)
{
    // Ids follow the live grid's spelling, and the special cases cover names that do not come from
    // prefix plus id. On the completed grid DRVY_TYPE_CD turns into DVRY_TYPE_CD; on the live grid
    // the payment column lacks the underscore after MAIN. Store columns carry ORD_ once:
    // TODAY_ALL_NO gets it added, ORD_ST_NAME already has it.
    const QLatin1String i(id);
    switch (grid) {
    case BoardGrid::Live:
        if (i == QLatin1String("PAY_TYPE_CD"))
            return QStringLiteral("CTV_MAINPAY_TYPE_CD");
        return QStringLiteral("CTV_MAIN_") + i;
    case BoardGrid::Completed:
        if (i == QLatin1String("DRVY_TYPE_CD"))
            return QStringLiteral("CTV_MAIN_COMP_DVRY_TYPE_CD");
        return QStringLiteral("CTV_MAIN_COMP_") + i;
    case BoardGrid::Store:
        if (i == QLatin1String("PAY_TYPE_CD"))
            return QStringLiteral("CTV_TAKEOUT_PAY_TYPE_CD");
        if (i == QLatin1String("CU_TEL2"))
            return QStringLiteral("CTV_TAKEOUT_ORD_CU_TEL");
        if (i.startsWith(QLatin1String("ORD_")))
            return QStringLiteral("CTV_TAKEOUT_") + i;
        return QStringLiteral("CTV_TAKEOUT_ORD_") + i;
    }
    return {};
}

// The range is Unicode's block of composed Hangul syllables. A lone consonant such as ㄱ lies
// outside it, so a text of initials only gives false.
bool hasSyllable(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; });
}

// Contains criteria of the text on the columns; the last column holds the initial consonants of the
// first, which hold no Hangul syllable, so a text with one is not looked for there.
void contains(FilterList &l, BoardGrid g, std::initializer_list<const char *> ids, const QString &text,
              bool lastIsInitials = false)
{
    if (text.isEmpty())
        return;
    // For the columns ADDR4 and SearchAddr4, "강남" is looked for in ADDR4 alone, while "ㄱㄴ" is
    // looked for in both. The counter i advances only when the last column is to be skipped.
    const bool skipLast = lastIsInitials && hasSyllable(text);
    int i = 0;
    for (const char *id : ids)
        if (!(skipLast && ++i == int(ids.size())))
            l.add(col(g, id), FilterOp::Contains, text);
}

// The step number written to the log when building a group fails. Groups 0 and 7 share "1-2", so
// that step alone does not tell which of them failed.
QString stepOf(int group)
{
    switch (group) {
    case 1:
        return QStringLiteral("1-1");
    case 0:
    case 7:
        return QStringLiteral("1-2");
    case 2:
        return QStringLiteral("1-3");
    case 3:
        return QStringLiteral("1-4");
    case 4:
        return QStringLiteral("1-5");
    case 5:
        return QStringLiteral("1-6");
    default:
        return QStringLiteral("1-7");
    }
}

FilterList payment(BoardGrid g, const BoardFilterInputs &in)
{
    // With no button pressed the list stays empty just as with payAll, and an empty list clears
    // its key: payment then does not narrow the grid.
    FilterList l;
    if (in.payAll)
        return l;
    const QString c = col(g, "PAY_TYPE_CD");
    if (in.payCash)
        l.add(c, FilterOp::Contains, QStringLiteral("현금"));
    if (in.payCard)
        l.add(c, FilterOp::Contains, QStringLiteral("카드"));
    if (in.payPre)
        l.add(c, FilterOp::Contains, QStringLiteral("선결제"));
    return l;
}

FilterList status(BoardGrid g, const BoardFilterInputs &in)
{
    FilterList l;
    if (in.stAll)
        return l;
    const QString c = col(g, "STATUS_CD");
    // The codes of the pressed buttons gather in one list on the same column. A button for a
    // status the grid does not hold adds nothing, so with only stEnd pressed the live grid's list
    // is empty and its status key is cleared.
    auto add = [&](bool on, std::initializer_list<const char *> codes) {
        if (on)
            for (const char *code : codes)
                l.add(c, FilterOp::Equal, QLatin1String(code));
    };
    // Completed and cancelled orders live in the completed grid; waiting, dispatched and started ones
    // never reach the store-order grid.
    switch (g) {
    case BoardGrid::Live:
        add(in.stAcc, {"1001"});
        add(in.stReady, {"2001", "2002"});
        add(in.stBaecha, {"3001"});
        add(in.stPickup, {"3003"});
        add(in.stWait, {"1002", "1007"});
        add(in.stQue, {"4003"});
        break;
    case BoardGrid::Completed:
        add(in.stEnd, {"4001"});
        add(in.stCancel, {"4002"});
        break;
    case BoardGrid::Store:
        add(in.stAcc, {"1001"});
        add(in.stReady, {"2001", "2002"});
        add(in.stEnd, {"4001"});
        add(in.stCancel, {"4002"});
        break;
    }
    return l;
}

// Own group, shared group or designated dispatch; the store-order grid has none.
QList<QPair<QString, FilterList>> shareLists(BoardGrid g, const BoardFilterInputs &in)
{
    // The default join keeps a row that meets one criterion; the And lists need all of them. All
    // three are returned even when empty, so changing the mode clears the keys the previous mode
    // had filled.
    FilterList inList, outList(Join::And), designated(Join::And);
    const QString type = col(g, "DRVY_TYPE_CD"), grpType = col(g, "DVRY_GRP_TYPE");
    const bool live = g == BoardGrid::Live;
    // Applies only when exactly one of the two buttons is pressed; with both or neither, the
    // own/shared split puts on no criteria.
    if (in.ordInEnabled && in.ordIn != in.wkIn) {
        // The shared view is the complement of the own-group view.
        const FilterOp op = in.ordIn ? FilterOp::Equal : FilterOp::NotEqual;
        // Negating every criterion and joining with And gives the exact complement. With types A
        // and B, the own view keeps a row of type A, type B or group type 2; the shared view keeps
        // a row that is none of these.
        FilterList &target = in.ordIn ? inList : outList;
        if (live)
            for (const BoardFilterInputs::Share &s : in.shareGroups)
                if (s.dvryShareType == QLatin1String("1"))
                    target.add(type, op, s.dvryType);
        for (const BoardFilterInputs::Branch &b : in.checkedBranches)
            target.add(type, op, b.dvryType);
        target.add(grpType, op, QStringLiteral("2"));
    } else if (in.selectBaeCha && in.myReadyCall && (live || in.selectBaeChaEnabled)) {
        if (live) {
            for (const BoardFilterInputs::Branch &b : in.checkedBranches)
                inList.add(type, FilterOp::Equal, b.dvryType);
        } else {
            for (const QString &t : in.selDvryTypeCd)
                inList.add(type, FilterOp::Equal, t);
        }
        // Delivery types that share into a selected branch's type.
        for (const BoardFilterInputs::Share &s : in.shareGroups)
            for (const BoardFilterInputs::Branch &b : in.checkedBranches)
                if (b.dvryType == s.shDvryType)
                    inList.add(type, FilterOp::Equal, s.dvryType);
        // Both conditions must hold: the order is still in a requested status, and its SHARE_OVER
        // lies before nowText. The format of nowText runs from year to second at fixed width, so
        // its text order is also its time order.
        designated.addIn(col(g, "STATUS_CD"), {QStringLiteral("2001"), QStringLiteral("2002")});
        designated.add(col(g, "SHARE_OVER"), FilterOp::Less, in.nowText);
    }
    return {{QStringLiteral("shareIn"), inList},
            {QStringLiteral("shareOut"), outList},
            {QStringLiteral("designated"), designated}};
}

} // namespace

std::array<QString, kFilterGroups> filterStates(const BoardFilterInputs &in)
{
    // A control character that typed text is not expected to hold marks where one value ends, so
    // tel "12" with addr "3" gives another state than tel "1" with addr "23". The flags are one
    // character each and need no separator.
    const QChar sep(0x1F);
    std::array<QString, kFilterGroups> s;
    s[0] = flag(in.allBranchesChecked) + sep + in.selBrCode.join(sep);
    s[1] = QStringList{in.tel, in.addr, in.name, in.wk, in.ordNo}.join(sep);
    s[2] = flag(in.ordIn) + flag(in.wkIn) + flag(in.ordInEnabled) + flag(in.myReadyCall) + flag(in.selectBaeCha) +
           flag(in.selectBaeChaEnabled) + sep + in.selDvryTypeCd.join(sep);
    s[3] = flag(in.payAll) + flag(in.payCash) + flag(in.payCard) + flag(in.payPre);
    s[4] = flag(in.stAll) + flag(in.stAcc) + flag(in.stReady) + flag(in.stBaecha) + flag(in.stPickup) + flag(in.stEnd) +
           flag(in.stCancel) + flag(in.stWait) + flag(in.stQue);
    // Twelve significant digits, the same form groupLists writes into the criterion, so distances
    // that give the same criterion also give the same state.
    s[5] = QString::number(in.distance, 'g', 12);
    s[6] = flag(in.selectGrp) + flag(in.selectGrpEnabled);
    s[7] = in.pathText + sep + in.posText + sep + in.pathTags.join(sep) + sep + in.posTags.join(sep);
    return s;
}

// Returns the keys a group owns on this grid, including those whose list is empty, because setting
// an empty list is what removes an earlier criterion. A group that returns no pair leaves the
// proxy's lists untouched.
QList<QPair<QString, FilterList>> groupLists(BoardGrid g, int group, const BoardFilterInputs &in)
{
    const bool agent = in.userKind == QLatin1Char('1');
    switch (group) {
    case 0: {
        FilterList l;
        // A head office that checked "전체" sees every live row it loaded; the completed grid stays
        // restricted to the checked branches.
        const bool applies = g == BoardGrid::Completed ? !agent
                                                       : g == BoardGrid::Live && !agent &&
                                                             in.userKind != QLatin1Char('5') && !in.allBranchesChecked;
        // Two criteria per branch in one list: a row stays when either its order branch or its
        // dispatch branch is checked. When the rule does not apply, or no branch is checked, the
        // empty list lifts the restriction.
        if (applies)
            for (const BoardFilterInputs::Branch &b : in.checkedBranches) {
                l.add(col(g, "BR_CODE"), FilterOp::Equal, b.code);
                l.add(col(g, "CTH_BR_CODE"), FilterOp::Equal, b.code);
            }
        return {{QStringLiteral("br"), l}};
    }
    case 1: {
        // The three texts share one list here, so a row matching any filled box stays. The other
        // grids get a separate list for name, address and rider.
        if (g == BoardGrid::Store) {
            // Store orders have neither a destination nor a rider to search.
            FilterList l;
            contains(l, g, {"CU_TEL2"}, in.tel);
            contains(l, g, {"ORD_ST_NAME"}, in.name);
            contains(l, g, {"TODAY_ALL_NO"}, in.ordNo);
            return {{QStringLiteral("search"), l}};
        }
        // The order number shares the phone's list: either text found keeps the row.
        FilterList tel, name, addr, wk;
        contains(tel, g, {"CU_TEL2"}, in.tel);
        contains(tel, g, {"TODAY_ALL_NO", "EXT_ORD_NO"}, in.ordNo);
        contains(addr, g, {"ADDR4", "SearchAddr4"}, in.addr, true);
        contains(name, g, {"ORD_ST_NAME", "SearchSTNAME"}, in.name, true);
        contains(wk, g, {"WK_NAME", "WK_TEL2", "SearchWKNAME"}, in.wk, true);
        return {{QStringLiteral("tel"), tel},
                {QStringLiteral("name"), name},
                {QStringLiteral("addr"), addr},
                {QStringLiteral("wk"), wk}};
    }
    case 2:
        if (g == BoardGrid::Store)
            return {};
        return shareLists(g, in);
    case 3:
        return {{QStringLiteral("pay"), payment(g, in)}};
    case 4:
        return {{QStringLiteral("status"), status(g, in)}};
    case 5: {
        FilterList l;
        if (g != BoardGrid::Store)
            l.add(col(g, "ORD_ST_DISTANCE"), FilterOp::LessEqual, QString::number(in.distance, 'g', 12));
        return {{QStringLiteral("distance"), l}};
    }
    case 7: {
        FilterList l;
        // For users who are not agents the list stays empty and clears the key; their rows are
        // restricted by branch in group 0 instead.
        if (agent) {
            for (const QString &t : in.pathTags)
                l.add(col(g, "ORD_PATH_CD"), FilterOp::Equal, t);
            // A row passes when its path or its POS type is checked; store orders have no POS type.
            if (g != BoardGrid::Store)
                for (const QString &t : in.posTags)
                    l.add(col(g, "POS_TYPE_CD"), FilterOp::Equal, t);
        }
        return {{QStringLiteral("path"), l}};
    }
    // Group 6 ends here: a change of the group mode is recorded and reported in changedGroups, but
    // it puts no criteria on a grid.
    default:
        return {};
    }
}

void BoardFilter::attach(BoardGrid grid, GridFilterProxy *proxy)
{
    // Attaching a proxy again replaces its old entry, so a grid never has two. The new entry
    // starts with every valid flag false, which makes the next run build all groups for it.
    detach(proxy);
    m_targets.append({grid, proxy, {}, {}});
}

void BoardFilter::detach(GridFilterProxy *proxy)
{
    // Entries whose proxy has been destroyed go as well, since the QPointer is null by then. The
    // lists already set on a detached proxy stay on it.
    m_targets.removeIf([proxy](const Target &t) { return t.proxy == proxy || !t.proxy; });
}

BoardFilter::RunResult BoardFilter::run(const BoardFilterInputs &in)
{
    RunResult r;
    const std::array<QString, kFilterGroups> states = filterStates(in);
    // Must come before the loop, which uses the proxies without checking them again.
    m_targets.removeIf([](const Target &t) { return !t.proxy; });
    for (Target &t : m_targets) {
        QList<int> changed;
        // The valid flag marks a group as built at least once for this grid; the text comparison
        // counts only after that.
        for (int g = 0; g < kFilterGroups; ++g)
            if (!t.valid[g] || t.built[g] != states[g])
                changed << g;
        if (changed.isEmpty())
            continue;
        QString step;
        try {
            for (int g : std::as_const(changed)) {
                // Noted before the build, so a group that throws is reported too. The check keeps
                // a group that changed for several grids from appearing twice.
                if (!r.changedGroups.contains(g))
                    r.changedGroups << g;
                step = stepOf(g);
                if (beforeBuild)
                    beforeBuild(t.grid, g);
                for (const auto &[key, list] : groupLists(t.grid, g, in))
                    t.proxy->setList(key, list);
                // Marked as built only after all the group's lists are set. If groups 1, 3 and 4
                // changed and 3 throws, 1 is done, while 3 and 4 still differ and come up again in
                // the next run.
                t.built[g] = states[g];
                t.valid[g] = true;
            }
            step = QStringLiteral("1-7");
        } catch (const std::exception &e) {
            // What was built stays; the failed groups are built again on the next run.
            r.failed = true;
            const QString msg = QString::fromUtf8(e.what());
            proc_WriteLog(t.grid == BoardGrid::Completed
                              ? QString(QStringLiteral("proc_filter_comp ") + msg)
                              : QStringLiteral("proc_filter ") + step + QLatin1Char(' ') + msg);
        }
        // The filter is applied in every case, so a failure never leaves a grid half switched.
        if (t.proxy->apply())
            ++r.rebuiltGrids;
    }
    // Grids add their groups in turn: if the first changed only in group 4 and a newly attached
    // second one in all, the order before sorting is 4, 0, 1, 2 and so on.
    std::sort(r.changedGroups.begin(), r.changedGroups.end());
    return r;
}

QString searchCriteriaText(const BoardFilterInputs &in)
{
    const std::pair<const char16_t *, const QString *> boxes[] = {
        {u"도착지", &in.addr},  {u"배송원", &in.wk},      {u"가맹점명", &in.name},
        {u"고객전화", &in.tel}, {u"접수번호", &in.ordNo},
    };
    QStringList parts;
    for (const auto &[caption, text] : boxes)
        if (!text->isEmpty())
            parts << QString::fromUtf16(caption) + QStringLiteral(" [") + *text + QLatin1Char(']');
    // Pressed buttons alone give no text; they are named only beside a search text. Name "데모" with
    // only stReady pressed gives "가맹점명 [데모], 상태 [요청]".
    if (parts.isEmpty())
        return {};
    // A text is looked for only among the orders the status and payment buttons let through: the
    // buttons that narrow the list are named beside it, so an empty list does not hide why.
    const auto named = [](std::initializer_list<std::pair<bool, const char16_t *>> buttons) {
        QStringList on;
        for (const auto &[pressed, caption] : buttons)
            if (pressed)
                on << QString::fromUtf16(caption);
        return on.join(QStringLiteral(", "));
    };
    if (!in.stAll) {
        const QString on = named({{in.stAcc, u"접수"},
                                  {in.stReady, u"요청"},
                                  {in.stBaecha, u"배차"},
                                  {in.stPickup, u"출발"},
                                  {in.stEnd, u"완료"},
                                  {in.stCancel, u"취소"},
                                  {in.stWait, u"대기"},
                                  {in.stQue, u"문의"}});
        // With neither stAll nor another status button pressed there is nothing to name, which
        // fits the empty list status() builds in that case.
        if (!on.isEmpty())
            parts << QStringLiteral("상태 [") + on + QLatin1Char(']');
    }
    if (!in.payAll) {
        const QString on = named({{in.payCash, u"현금"}, {in.payCard, u"카드"}, {in.payPre, u"선결제"}});
        if (!on.isEmpty())
            parts << QStringLiteral("결제 [") + on + QLatin1Char(']');
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace kv::orders
