/*
 * Runs the editors opened from the goods tab and compares what they show with the requests the
 * server fixture journals. goodsEditorsRoad first gets a store whose goods tab lists at least
 * three goods, then runs the goods editor, the add-on editor, the groups tab and the upload in
 * turn, adding up the boxes each one answered. Every save in the two editors is preceded by a mark
 * of the journal's length, so that only the requests of that save are judged. The goods editor
 * works on the first row and the add-on editor on the second, which is why the row count is
 * checked beforehand.
 */
#include "road_goodsedit.h"

#include "widgets/inputs/imagecombobox.h"

namespace kv::road {

namespace goodsedit {

// Selects the first store with three goods or more in the program's own list and returns its code,
// or an empty string when none can be chosen. The goods are counted in ST_LIST, not in the grid.
QString chooseStoreWithGoods(kv::stores::StoreBar *bar)
{
    for (qsizetype s = 0; s < ST_LIST.size(); ++s) {
        const QString code = ST_LIST.at(s).ST_CODE.str();
        // The code's first place in gsl_StNo must be the store's own place in ST_LIST. A code
        // found first at 2 is therefore skipped when it turns up again at 7, so a lookup by code
        // leads to the same store.
        if (ST_LIST.at(s).SL_GOODS_NO.size() < 3 || gsl_StNo.indexOf(code) != s)
            continue;
        // The combo box may not offer the store; the search then goes on with the next one. The
        // test for i >= 0 keeps itemValue from being asked for a negative index.
        if (roadui::chooseItem(bar->store, [bar, &code](int i) { return i >= 0 && bar->store->itemValue(i) == code; }))
            return code;
    }
    return {};
}

// Adds two options to the goods in row 0, saves them, saves the extras and closes the editor. The
// caller has made sure that the row exists. The return value is the number of boxes shown
// meanwhile, also on the early way out.
int goodsEditor(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, kv::stores::GoodsPage *page,
                const Check &add)
{
    const int shown = boxes.shownCount();
    roadui::clickSourceRow(page->cxGridProductGoods, &page->model, 0);
    // Read before the editor opens, so that the editor can be held against the goods that was
    // clicked.
    const QString goods = page->model.goodsNo(0);
    QTest::mouseClick(page->cxButton31, Qt::LeftButton);
    TFRM_PROD_ADMIN_GOODS *editor = page->FRM_PROD_ADMIN_GOODS;
    // Visibility alone is not enough: the editor must also be on the clicked goods, or the saves
    // below would be compared with the wrong number.
    if (!editor || !editor->isVisible() || editor->FSGOODS_ST_GOODS_NO != goods) {
        add(QStringLiteral("\"수정\" opens the goods editor on the clicked goods"), false, goods);
        return boxes.shownCount() - shown;
    }
    roadui::clickTab(editor->pageControl, editor->tabOption);
    const QStringList names = {QStringLiteral("도로옵션곱빼기"), QStringLiteral("도로옵션맵게")};
    // The first pass adds type "옵션1" at 500, the second "옵션2" at 1000.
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
    // The bulk save's values form one flat list, nine to an option, with the name seventh: indexes
    // 6 and 15 for two options. The bound leaves out an incomplete last group.
    for (qsizetype i = 0; i + 8 < saved.values.size(); i += 9)
        sentNames << saved.values.at(i + 6);
    const int nameCol = editor->optionModel.columnOf(QStringLiteral("GDS_OPT_NM"));
    for (int r = 0; r < editor->optionModel.rowCount(); ++r)
        shownNames << editor->optionModel.cell(r, nameCol).toString();
    // The rows are found by goods number in column 1 and then narrowed to the selected store, as
    // column 0 holds the store code.
    for (const kvts::Dataset::Row &r : fx.server().data().findRows(QStringLiteral("goods_options"), 1, goods))
        if (r.value(0) == page->FSGOODS_SELECT_ST_CODE && r.value(3) != QLatin1String("0"))
            held << r.value(5);
    // The editor and the server may hold other options of this goods too, so only the presence of
    // both names is asked for. The request itself is compared exactly, names and order.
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
            .arg(saved.itemCount, saved.colCount, sentNames.join(','), recount.values.join('|'), shownNames.join(','),
                 held.join(',')));

    roadui::clickTab(editor->pageControl, editor->tabExtra);
    // A fresh mark keeps the option save out of the extras' check.
    const qsizetype extraMark = fx.journal().size();
    boxes.ok(); // "상품 추가정보를 저장하였습니다."
    QTest::mouseClick(editor->btnGoodsAdd1Save, Qt::LeftButton);
    const roadjournal::Sent extra = roadjournal::sentSince(fx, extraMark, QStringLiteral("CS05_04_V01"));
    // Besides the number of values, the first three are checked: store, goods and user, in that
    // order.
    add(QStringLiteral("the goods editor's extras go out in one save of 16 values"),
        extra.count == 1 && extra.values.size() == 16 && extra.values.value(0) == page->FSGOODS_SELECT_ST_CODE &&
            extra.values.value(1) == goods && extra.values.value(2) == USER_INFO.ID,
        QStringLiteral("%1 sent [%2]").arg(extra.count).arg(extra.values.join('|')));
    // Counted while the editor is still open, to be compared with the list after closing.
    const int listed = page->model.rowCount();
    QTest::mouseClick(editor->btnClose, Qt::LeftButton);
    add(QStringLiteral("the goods editor closed, the goods tab lists every goods it listed before"),
        !editor->isVisible() && page->model.rowCount() == listed,
        QStringLiteral("%1 goods before, %2 after").arg(listed).arg(page->model.rowCount()));
    return boxes.shownCount() - shown;
}

// Flips one add-on goods for the goods in row 1 and saves it. The check works from either starting
// state, so it does not matter whether the add-on was already offered. Returns the number of boxes
// shown meanwhile.
int addOnEditor(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, kv::stores::GoodsPage *page,
                const Check &add)
{
    const int shown = boxes.shownCount();
    // Another goods than the editor's: the goods screen reloaded its list when the editor closed.
    roadui::clickSourceRow(page->cxGridProductGoods, &page->model, 1);
    const QString goods = page->model.goodsNo(1);
    QTest::mouseClick(page->btnGoodsAddGoodsAdmin, Qt::LeftButton);
    TFRM_PROD_ADMIN_ADDGOODS *w = page->FRM_PROD_ADMIN_ADDGOODS;
    // The window can be missing altogether; the failure text then shows -1 rows, which tells that
    // case from an empty list.
    if (!w || !w->isVisible() || w->model.rowCount() < 1) {
        add(QStringLiteral("the add-on editor lists the store's other goods"), false,
            QStringLiteral("goods %1 of store %4, %2 rows; boxes %3")
                .arg(goods)
                .arg(w ? w->model.rowCount() : -1)
                .arg(boxes.texts().mid(shown).join(QStringLiteral(" / ")))
                .arg(page->FSGOODS_SELECT_ST_CODE));
        return boxes.shownCount() - shown;
    }
    // The first goods of the list clicked on its box: offered when it was not, no longer offered when it was.
    const bool was = w->model.isChecked(0);
    // The goods number is kept now because the save is expected to close the window.
    const QString toggled = w->model.cell(0, kv::stores::AddOnGridModel::GoodsNo).toString();
    // The press lands on the box the cell draws at its left, where the user clicks.
    const QRect box = w->cxGridProductAddGoods->visualRect(
        roadui::viewIndex(w->cxGridProductAddGoods->model(), w->model.index(0, kv::stores::AddOnGridModel::Check)));
    QTest::mouseClick(w->cxGridProductAddGoods->viewport(), Qt::LeftButton, {},
                      QPoint(box.left() + 10, box.center().y()));
    const bool now = w->model.isChecked(0);
    // A save is expected to carry the ticked rows and also those marked as changed, so an add-on
    // just unticked still counts. With three ticked and one of them clicked off, two ticked and
    // one changed make 3 rows, or 15 values. A row that is both ticked and changed counts once.
    int checked = 0;
    for (int r = 0; r < w->model.rowCount(); ++r)
        checked += w->model.isChecked(r) ||
                           w->model.cell(r, kv::stores::AddOnGridModel::Changed).toString() == QLatin1String("Y")
                       ? 1
                       : 0;
    const qsizetype mark = fx.journal().size();
    boxes.ok(); // "저장했습니다." and the server's message
    QTest::mouseClick(w->btnAddGoodsSave, Qt::LeftButton);
    const roadjournal::Sent sent = roadjournal::sentSince(fx, mark, QStringLiteral("CS05_07_V01"));
    const roadjournal::Sent recount = roadjournal::sentSince(fx, mark, QStringLiteral("CS05_11_V01"));
    QStringList lines;
    // Each row takes five values. The third is the goods being edited, and the fourth and second
    // are joined as add-on number and state, such as "number:1".
    for (qsizetype i = 0; i + 4 < sent.values.size(); i += 5)
        if (sent.values.at(i + 2) == goods)
            lines << sent.values.at(i + 3) + QLatin1Char(':') + sent.values.at(i + 1);
    const QString wanted = toggled + (now ? QStringLiteral(":1") : QStringLiteral(":0"));
    // Comparing was with now proves that the click reached the box; otherwise an unchanged row
    // could be mistaken for a saved one. The recount's second value is 2 here, where the option
    // save sends 1.
    add(QStringLiteral("an add-on goods clicked and saved goes out in one bulk request of 5 values a row, then the "
                       "recount"),
        was != now && sent.count == 1 && sent.itemCount == QString::number(checked) &&
            sent.colCount == QLatin1String("5") && sent.values.size() == 5 * checked && lines.contains(wanted) &&
            recount.values == QStringList{goods, QStringLiteral("2")} && !w->isVisible(),
        QStringLiteral("%1 %2; %3 sent, %4 x %5 [%6]; recount [%7]")
            .arg(toggled, now ? QStringLiteral("checked") : QStringLiteral("unchecked"))
            .arg(sent.count)
            .arg(sent.itemCount, sent.colCount, lines.join(','), recount.values.join('|')));
    return boxes.shownCount() - shown;
}

} // namespace goodsedit

// Expects the main window to be up already. The early returns give 0 because no editor has been
// opened by then.
int goodsEditorsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const goodsedit::Check &add)
{
    QTest::mouseClick(FRM_MAIN->btnMainTopProduct, Qt::LeftButton);
    if (!QTest::qWaitFor([] { return FRM_PRODUCT && FRM_PRODUCT->isVisible(); }, 5000)) {
        add(QStringLiteral("\"상품\" shows the goods screen"), false, {});
        return 0;
    }
    kv::stores::GoodsPage *page = FRM_PRODUCT->tabGoods;
    // Another tab may be in front from earlier use of the screen, and the clicks below need the
    // goods tab visible.
    roadui::clickTab(FRM_PRODUCT->cxPageControl1, page);
    // A store that may add goods (a convenience store may not), as the goods screen's road leaves it.
    for (int i = 1; !page->btnExcelAddGoods->isEnabled() && i < page->bar->store->count(); ++i)
        roadui::chooseItem(page->bar->store, [i](int at) { return at == i; });
    (void)QTest::qWaitFor([page] { return page->model.rowCount() >= 3; }, 5000);
    if (page->model.rowCount() < 3) {
        add(QStringLiteral("the goods tab lists three goods or more"), false,
            QStringLiteral("store %1, %2 goods").arg(page->FSGOODS_SELECT_ST_CODE).arg(page->model.rowCount()));
        return 0;
    }
    // Answers are queued ahead of the boxes, so one left over would go to the first box here and
    // shift all that follow.
    add(QStringLiteral("no answer left over before the goods editors"), boxes.allAnswersConsumed(),
        QStringLiteral("%1 pending").arg(boxes.pendingAnswers()));
    // The order counts: the goods editor has to be closed before the add-on editor is opened from
    // the same tab.
    int answered = goodsedit::goodsEditor(fx, boxes, page, add);
    answered += goodsedit::addOnEditor(fx, boxes, page, add);
    answered += goodsedit::groupsTab(fx, boxes, add);
    // The groups step leaves the goods tab, so it is brought back before a store is picked on it.
    roadui::clickTab(FRM_PRODUCT->cxPageControl1, page);
    // The upload works on the goods the program holds for a store.
    const QString store = goodsedit::chooseStoreWithGoods(page->bar);
    // The page's own selected code is compared as well, which shows that the choice in the combo
    // box reached the goods list.
    add(QStringLiteral("a store the program holds with three goods or more is picked on the goods tab"),
        !store.isEmpty() && page->FSGOODS_SELECT_ST_CODE == store && page->model.rowCount() >= 3,
        QStringLiteral("store %1, %2 goods").arg(page->FSGOODS_SELECT_ST_CODE).arg(page->model.rowCount()));
    answered += goodsUploadRoad(fx, boxes, page, add);
    return answered;
}

} // namespace kv::road
