/*
 * Works the groups tab with mouse clicks and compares four views of one change: the grids before
 * the save, the requests in the journal, the server's data and the grids after the reload.
 * groupsTab leads; its helpers read a grid into a list and pick the first group. Grid contents are
 * copied into lists at set moments, because the save reloads the tab and the lists then remain as
 * the record of what was shown. Results go out through the callback add, and the return value is
 * the number of boxes shown on the way.
 */
#include "road_goodsgroups.h"

namespace kv::road::goodsedit {

// The goods numbers a grid of the tab lists, in its order.
QStringList groupTabGoods(const kv::TextRowModel &model)
{
    // Both goods grids are read at column 2, so groupGoods and allGoods must keep the goods number
    // in the same place. An empty grid gives an empty list.
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.cell(r, 2).toString();
    return out;
}

// Clicks the first shown group; the shown group's name, or "" when the tab shows none.
QString clickFirstGroup(kv::stores::GroupTab *tab)
{
    // With no row there is nothing to click; the empty name tells groupsTab to stop.
    if (tab->shownGroups->rowCount() < 1)
        return {};
    roadui::clickCell(tab->cxGridProductGrpGrp, tab->shownGroups->index(0, 0));
    return tab->shownGroups->index(0, 0).data().toString();
}

// Adds a single failed check and leaves when the tab has too little to work with. Otherwise it
// adds three: the group's request, the request for the order of all goods, and the state after the
// reload.
int groupsTab(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
              const std::function<void(const QString &, bool, const QString &)> &add)
{
    const int shown = boxes.shownCount();
    kv::stores::GroupTab *tab = FRM_PRODUCT->tabGoodsGroup;
    roadui::clickTab(FRM_PRODUCT->cxPageControl1, tab);
    QTest::mouseClick(tab->btnGrpSearch, Qt::LeftButton); // "조회": the tab's store as the program holds it
    const QString st = tab->edit.stCode;
    const int groupCount = tab->groups.rowCount();
    const QString name = clickFirstGroup(tab);
    const int grpRow = tab->FIGRP_SELECT_GRP_ROW;
    // The steps below index edit.model with grpRow and take the last of all goods, so a missing
    // group, a row of -1 or an empty list has to stop here. The detail text sets the server's
    // group count beside the tab's.
    if (name.isEmpty() || grpRow < 0 || tab->allGoods.rowCount() < 3) {
        add(QStringLiteral("the groups tab lists the store's groups and goods"), false,
            QStringLiteral("store %1: %2 groups, %3 of the picked type, %4 goods; the server holds %5 groups")
                .arg(st)
                .arg(groupCount)
                .arg(tab->shownGroups->rowCount())
                .arg(tab->allGoods.rowCount())
                .arg(fx.server().data().findRows(QStringLiteral("ref_goods_grp"), 0, st).size()));
        return boxes.shownCount() - shown;
    }
    const QString grpNo = tab->edit.model.at(grpRow).number;
    // Read before the add button is clicked: the first check expects exactly this list with the
    // added goods at its end.
    const QStringList before = groupTabGoods(tab->groupGoods);
    // A goods the group lacks is checked in the all-goods grid and added with "<<추가".
    const QStringList all = groupTabGoods(tab->allGoods);
    // Finds the first goods the group does not hold. With all goods A, B, C and a group of A, row
    // 0 leaves pick at -1, row 1 sets it to 1 and the loop ends. If the group already holds them
    // all, pick stays -1 and the first check fails.
    int pick = -1;
    for (int r = 0; r < all.size() && pick < 0; ++r)
        pick = before.contains(all.at(r)) ? -1 : r;
    const QString added = pick >= 0 ? all.at(pick) : QString();
    if (pick >= 0)
        roadui::clickSourceCell(tab->cxGridProductGrpAllGoods, tab->allGoods.index(pick, 0));
    QTest::mouseClick(tab->cxButton13, Qt::LeftButton);
    const QStringList shownGoods = groupTabGoods(tab->groupGoods);
    // The last of all goods moved to the top with "처음".
    const QString moved = all.constLast();
    roadui::clickSourceRow(tab->cxGridProductGrpAllGoods, &tab->allGoods, int(all.size()) - 1);
    QTest::mouseClick(tab->findChild<QPushButton *>(QStringLiteral("btnAllGoodsMove1")), Qt::LeftButton);
    const QStringList order = groupTabGoods(tab->allGoods);

    // Taken after the edits and right before the save, so sentSince counts what this click sends
    // and nothing earlier.
    const qsizetype mark = fx.journal().size();
    QTest::mouseClick(tab->btnGrpInfoSave, Qt::LeftButton);
    const roadjournal::Sent groupsSent = roadjournal::sentSince(fx, mark, QStringLiteral("CS05_05_V01"));
    const roadjournal::Sent goods = roadjournal::sentSince(fx, mark, QStringLiteral("CS05_06_V02"));
    const roadjournal::Sent sorted = roadjournal::sentSince(fx, mark, QStringLiteral("CS05_08_V01"));
    // The request's values are one flat list, five to a row: group, flag, goods, position, store.
    // Position counts from 0, so the row starting at i = 5 must carry "1". A partial row at the
    // end is skipped by the loop but still fails the size test: 12 values give n = 2, and 12 is
    // not 5 * 2.
    QStringList sentGoods, flags;
    bool rowsAgree = true;
    for (qsizetype i = 0; i + 4 < goods.values.size(); i += 5) {
        sentGoods << goods.values.at(i + 2);
        flags << goods.values.at(i + 1);
        rowsAgree = rowsAgree && goods.values.at(i) == grpNo && goods.values.at(i + 4) == st &&
                    goods.values.at(i + 3) == QString::number(i / 5);
    }
    const qsizetype n = sentGoods.size();
    // No group save is expected, since just the group's goods changed. The first row carries flag
    // "0" and the later ones "1". The test n > 0 must stay ahead of QStringList(n - 1, ...), which
    // would otherwise be built with a size of -1.
    add(QStringLiteral("a goods added to a group with \"<<추가\" and saved goes out in one request of 5 values a row"),
        pick >= 0 && shownGoods == before + QStringList{added} && groupsSent.count == 0 && goods.count == 1 && n > 0 &&
            goods.itemCount == QString::number(n) && goods.colCount == QLatin1String("5") &&
            goods.values.size() == 5 * n && sentGoods == shownGoods && rowsAgree &&
            flags.value(0) == QLatin1String("0") && flags.mid(1) == QStringList(n - 1, QStringLiteral("1")),
        QStringLiteral("group %1 of %2, added %3; %4 group saves; %5 sent, %6 x %7 [%8] flags %9")
            .arg(grpNo, st, added)
            .arg(groupsSent.count)
            .arg(goods.count)
            .arg(goods.itemCount, goods.colCount, sentGoods.join(','), flags.join(',')));
    QStringList sortGoods;
    bool sortAgree = true;
    // Here a row is four values: store, goods, position from 0, user. The row starting at i = 8 is
    // the third and must carry position "2".
    for (qsizetype i = 0; i + 3 < sorted.values.size(); i += 4) {
        sortGoods << sorted.values.at(i + 1);
        sortAgree = sortAgree && sorted.values.at(i) == st && sorted.values.at(i + 2) == QString::number(i / 4) &&
                    sorted.values.at(i + 3) == USER_INFO.ID;
    }
    add(QStringLiteral("the order of all goods, the last moved to the top, goes out in one request of 4 values a row"),
        order.value(0) == moved && sorted.count == 1 && sorted.itemCount == QString::number(order.size()) &&
            sorted.colCount == QLatin1String("4") && sorted.values.size() == 4 * order.size() && sortGoods == order &&
            sortAgree,
        QStringLiteral("%1 sent, %2 x %3 [%4]")
            .arg(sorted.count)
            .arg(sorted.itemCount, sorted.colCount, sortGoods.join(',')));

    QStringList members, held;
    for (const kvts::Dataset::Row &m : fx.server().data().findRows(QStringLiteral("goods_members"), 0, st))
        if (m.value(1) == grpNo)
            members << m.value(2);
    // The rows are taken in the order the server's data holds them, so the first one shows whether
    // the moved goods really leads.
    for (const kvts::Dataset::Row &g : fx.server().data().findRows(QStringLiteral("ref_goods"), 0, st))
        held << g.value(1);
    // The reference reload after the save brings the order board to the front: "상품" and the groups tab again.
    const bool boardInFront = !tab->isVisible();
    QTest::mouseClick(FRM_MAIN->btnMainTopProduct, Qt::LeftButton);
    const bool back = QTest::qWaitFor([] { return FRM_PRODUCT && FRM_PRODUCT->isVisible(); }, 5000);
    roadui::clickTab(FRM_PRODUCT->cxPageControl1, tab);
    // After the reload the tab lists every group again, the group with its added goods, all goods in the new order.
    clickFirstGroup(tab);
    const QStringList reloaded = groupTabGoods(tab->groupGoods);
    // Members on the server are compared by content and number, the reloaded grid also by order.
    // QString::arg fills the lowest numbered place first, so boardInFront, passed last, lands in
    // %7 although that stands early in the text. It is reported but does not decide the check.
    add(QStringLiteral("the server holds the group's goods and the new order; the reloaded tab shows both"),
        members.contains(added) && members.size() == shownGoods.size() && back && tab->isVisible() &&
            held.value(0) == moved && tab->groups.rowCount() == groupCount && reloaded == shownGoods &&
            groupTabGoods(tab->allGoods).value(0) == moved,
        QStringLiteral("server: group [%1], goods first %2; board in front after the save %7; tab: %3 groups (%4 "
                       "before), group [%5], first goods %6")
            .arg(members.join(','), held.value(0))
            .arg(tab->groups.rowCount())
            .arg(groupCount)
            .arg(reloaded.join(','), groupTabGoods(tab->allGoods).value(0))
            .arg(boardInFront));
    return boxes.shownCount() - shown;
}

} // namespace kv::road::goodsedit
