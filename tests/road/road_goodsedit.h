#pragma once
// The goods editors and the option upload of "상품", after the goods screen's first road: two options added
// in the goods editor and saved in bulk, the extras saved; two add-on goods checked in the add-on editor
// and saved; on the groups tab a goods added to a group and the last goods moved first, then "저장"; the
// option and add-on workbook, written here cell by cell, uploaded behind the hidden keypad, and the
// template downloaded afterwards holding exactly the uploaded rows.

#include "foundation/records/globals.h"
#include "mainwindow/desk/frm_main.h"
#include "msgboxanswerer.h"
#include "road_goodsupload.h"
#include "road_journal.h"
#include "road_ui.h"
#include "serverfixture.h"
#include "stores/frm_product.h"
#include "stores/goods/frm_prod_admin_addgoods.h"
#include "stores/goods/frm_prod_admin_goods.h"
#include "stores/goods/goodspage.h"
#include "stores/goods/grouptab.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <functional>

namespace kv::road {

namespace goodsedit {

using Check = std::function<void(const QString &, bool, const QString &)>;

inline int goodsEditor(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, kv::stores::GoodsPage *page,
                       const Check &add)
{
    const int shown = boxes.shownCount();
    roadui::clickSourceRow(page->cxGridProductGoods, &page->model, 0);
    const QString goods = page->model.goodsNo(0);
    QTest::mouseClick(page->cxButton31, Qt::LeftButton);
    TFRM_PROD_ADMIN_GOODS *editor = page->FRM_PROD_ADMIN_GOODS;
    if (!editor || !editor->isVisible() || editor->FSGOODS_ST_GOODS_NO != goods) {
        add(QStringLiteral("\"수정\" opens the goods editor on the clicked goods"), false, goods);
        return boxes.shownCount() - shown;
    }
    roadui::clickTab(editor->pageControl, editor->tabOption);
    const QStringList names = {QStringLiteral("도로옵션곱빼기"), QStringLiteral("도로옵션맵게")};
    for (int i = 0; i < names.size(); ++i) {
        roadui::chooseText(editor->cbGoodsOpType, QStringLiteral("옵션%1").arg(i + 1));
        roadui::typeInto(editor->edtGoodsOpName, names.at(i));
        roadui::typeInto(editor->edtGoodsOpPrice, QString::number(500 * (i + 1)));
        roadui::click(editor->radGoodsOpShow);
        QTest::mouseClick(editor->btnGoodsOpAdd, Qt::LeftButton);
    }
    const qsizetype mark = fx.journal().size();
    boxes.ok(); // "저장했습니다." and the server's message
    QTest::mouseClick(editor->btnGoodsOpSave, Qt::LeftButton);
    const roadjournal::Sent saved = roadjournal::sentSince(fx, mark, QStringLiteral("CS05_03_V01"));
    const roadjournal::Sent recount = roadjournal::sentSince(fx, mark, QStringLiteral("CS05_11_V01"));
    QStringList sentNames, shownNames, held;
    for (qsizetype i = 0; i + 8 < saved.values.size(); i += 9)
        sentNames << saved.values.at(i + 6);
    const int nameCol = editor->optionModel.columnOf(QStringLiteral("GDS_OPT_NM"));
    for (int r = 0; r < editor->optionModel.rowCount(); ++r)
        shownNames << editor->optionModel.cell(r, nameCol).toString();
    for (const kvts::Dataset::Row &r : fx.server().data().findRows(QStringLiteral("goods_options"), 1, goods))
        if (r.value(0) == page->FSGOODS_SELECT_ST_CODE && r.value(3) != QLatin1String("0"))
            held << r.value(5);
    const auto holdsAll = [&names](const QStringList &in) {
        return std::all_of(names.begin(), names.end(), [&in](const QString &n) { return in.contains(n); });
    };
    add(QStringLiteral("two options added in the goods editor go out in one bulk save of 2 x 9 values, then the "
                       "recount of 2 values"),
        saved.count == 1 && saved.itemCount == QLatin1String("2") && saved.colCount == QLatin1String("9") &&
            saved.values.size() == 18 && sentNames == names && recount.count == 1 &&
            recount.values == QStringList{goods, QStringLiteral("1")} && holdsAll(shownNames) && holdsAll(held),
        QStringLiteral("%1 sent, %2 x %3 [%4]; recount [%5]; the editor shows %6; the server holds %7")
            .arg(saved.count)
            .arg(saved.itemCount, saved.colCount, sentNames.join(','), recount.values.join('|'),
                 shownNames.join(','), held.join(',')));

    roadui::clickTab(editor->pageControl, editor->tabExtra);
    const qsizetype extraMark = fx.journal().size();
    boxes.ok(); // "상품 추가정보를 저장하였습니다."
    QTest::mouseClick(editor->btnGoodsAdd1Save, Qt::LeftButton);
    const roadjournal::Sent extra = roadjournal::sentSince(fx, extraMark, QStringLiteral("CS05_04_V01"));
    add(QStringLiteral("the goods editor's extras go out in one save of 16 values"),
        extra.count == 1 && extra.values.size() == 16 && extra.values.value(0) == page->FSGOODS_SELECT_ST_CODE &&
            extra.values.value(1) == goods && extra.values.value(2) == USER_INFO.ID,
        QStringLiteral("%1 sent [%2]").arg(extra.count).arg(extra.values.join('|')));
    QTest::mouseClick(editor->btnClose, Qt::LeftButton);
    return boxes.shownCount() - shown;
}

inline int addOnEditor(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, kv::stores::GoodsPage *page,
                       const Check &add)
{
    const int shown = boxes.shownCount();
    roadui::clickSourceRow(page->cxGridProductGoods, &page->model, 0);
    const QString goods = page->model.goodsNo(0);
    QTest::mouseClick(page->btnGoodsAddGoodsAdmin, Qt::LeftButton);
    TFRM_PROD_ADMIN_ADDGOODS *w = page->FRM_PROD_ADMIN_ADDGOODS;
    if (!w || !w->isVisible() || w->model.rowCount() < 2) {
        add(QStringLiteral("the add-on editor lists two goods or more"), false, {});
        return boxes.shownCount() - shown;
    }
    // Two goods not yet offered, checked by a click on their boxes.
    QStringList picked;
    for (int r = 0; r < w->model.rowCount() && picked.size() < 2; ++r)
        if (!w->model.isChecked(r)) {
            roadui::clickSourceCell(w->cxGridProductAddGoods, w->model.index(r, kv::stores::AddOnGridModel::Check));
            if (w->model.isChecked(r))
                picked << w->model.cell(r, kv::stores::AddOnGridModel::GoodsNo).toString();
        }
    int checked = 0;
    for (int r = 0; r < w->model.rowCount(); ++r)
        checked += w->model.isChecked(r) ? 1 : 0;
    const qsizetype mark = fx.journal().size();
    boxes.ok(); // "저장했습니다." and the server's message
    QTest::mouseClick(w->btnAddGoodsSave, Qt::LeftButton);
    const roadjournal::Sent sent = roadjournal::sentSince(fx, mark, QStringLiteral("CS05_07_V01"));
    const roadjournal::Sent recount = roadjournal::sentSince(fx, mark, QStringLiteral("CS05_11_V01"));
    QStringList lines;
    for (qsizetype i = 0; i + 4 < sent.values.size(); i += 5)
        if (sent.values.at(i + 1) == QLatin1String("1") && sent.values.at(i + 2) == goods)
            lines << sent.values.at(i + 3);
    add(QStringLiteral("two add-on goods checked and saved go out in one bulk request of 5 values a row, then the "
                       "recount"),
        picked.size() == 2 && sent.count == 1 && sent.itemCount == QString::number(checked) &&
            sent.colCount == QLatin1String("5") && sent.values.size() == 5 * checked &&
            std::all_of(picked.begin(), picked.end(), [&lines](const QString &g) { return lines.contains(g); }) &&
            recount.values == QStringList{goods, QStringLiteral("2")} && !w->isVisible(),
        QStringLiteral("picked %1; %2 sent, %3 x %4, checked %5; recount [%6]")
            .arg(picked.join(','))
            .arg(sent.count)
            .arg(sent.itemCount, sent.colCount, lines.join(','), recount.values.join('|')));
    return boxes.shownCount() - shown;
}

inline void groupGoods(kv::test::ServerFixture &fx, const Check &add)
{
    roadui::clickTab(FRM_PRODUCT->cxPageControl1, FRM_PRODUCT->tabGoodsGroup);
    kv::stores::GroupTab *tab = FRM_PRODUCT->tabGoodsGroup;
    if (tab->shownGroups->rowCount() == 0 || tab->allGoods.rowCount() < 2) {
        add(QStringLiteral("the groups tab lists a group and two goods"), false, {});
        return;
    }
    roadui::clickSourceCell(tab->cxGridProductGrpGrp, tab->shownGroups->index(0, 0));
    const QString group = tab->shownGroups->index(0, 2).data(Qt::EditRole).toString();
    const int before = tab->groupGoods.rowCount();
    // The last of all goods checked and added, then moved to the top of all goods.
    const int last = tab->allGoods.rowCount() - 1;
    const QString moved = tab->allGoods.cell(last, 2).toString();
    roadui::clickSourceCell(tab->cxGridProductGrpAllGoods, tab->allGoods.index(last, 0));
    QTest::mouseClick(tab->cxButton13, Qt::LeftButton);
    const int inGroup = tab->groupGoods.rowCount();
    roadui::clickSourceCell(tab->cxGridProductGrpAllGoods, tab->allGoods.index(last, 1));
    QTest::mouseClick(tab->findChild<QPushButton *>(QStringLiteral("btnAllGoodsMove1")), Qt::LeftButton);
    const int all = tab->allGoods.rowCount();
    const qsizetype mark = fx.journal().size();
    QTest::mouseClick(tab->btnGrpInfoSave, Qt::LeftButton);
    const roadjournal::Sent members = roadjournal::sentSince(fx, mark, QStringLiteral("CS05_06_V02"));
    const roadjournal::Sent order = roadjournal::sentSince(fx, mark, QStringLiteral("CS05_08_V01"));
    QStringList sentMembers;
    for (qsizetype i = 0; i + 4 < members.values.size(); i += 5)
        sentMembers << members.values.at(i + 2);
    add(QStringLiteral("a goods added to a group is saved with the group's goods, 5 values a row"),
        inGroup == before + 1 && members.count == 1 && members.itemCount == QString::number(inGroup) &&
            members.colCount == QLatin1String("5") && members.values.size() == 5 * inGroup &&
            members.values.value(0) == group && sentMembers.contains(moved),
        QStringLiteral("group %1: %2 -> %3 goods; %4 sent, %5 x %6 [%7]")
            .arg(group)
            .arg(before)
            .arg(inGroup)
            .arg(members.count)
            .arg(members.itemCount, members.colCount, sentMembers.join(',')));
    add(QStringLiteral("the last goods moved first is saved with every goods at its position, 4 values a row"),
        order.count == 1 && order.itemCount == QString::number(all) && order.colCount == QLatin1String("4") &&
            order.values.size() == 4 * all && order.values.value(1) == moved && order.values.value(2) == "0" &&
            order.values.value(3) == USER_INFO.ID,
        QStringLiteral("%1 sent, %2 x %3; first [%4]")
            .arg(order.count)
            .arg(order.itemCount, order.colCount, order.values.mid(0, 4).join('|')));
}

} // namespace goodsedit

inline int goodsEditorsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                            const goodsedit::Check &add)
{
    QTest::mouseClick(FRM_MAIN->btnMainTopProduct, Qt::LeftButton);
    if (!QTest::qWaitFor([] { return FRM_PRODUCT && FRM_PRODUCT->isVisible(); }, 5000)) {
        add(QStringLiteral("\"상품\" shows the goods screen"), false, {});
        return 0;
    }
    kv::stores::GoodsPage *page = FRM_PRODUCT->tabGoods;
    roadui::clickTab(FRM_PRODUCT->cxPageControl1, page);
    if (page->model.rowCount() < 3) {
        add(QStringLiteral("the goods tab lists three goods or more"), false, {});
        return 0;
    }
    int answered = goodsedit::goodsEditor(fx, boxes, page, add);
    answered += goodsedit::addOnEditor(fx, boxes, page, add);
    answered += goodsUploadRoad(fx, boxes, page, add);
    goodsedit::groupGoods(fx, add);
    return answered;
}

} // namespace kv::road
