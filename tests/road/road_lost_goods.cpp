/*
 * Saves a new goods and a new block while the server stores them and drops the reply, then saves
 * again from the same editor. The point of both steps is the record number: the first request goes
 * out without one, the program finds it by reading the list again, and the second request has to
 * carry it so that the server changes the record and does not make another. Both steps use
 * heldNumbers to ask the server which live records have the typed name. Each takes separate
 * journal marks for the first and the second save.
 */
#include "road_lost_goods.h"

namespace kv::road {

namespace lostgoods {

// The two tables keep the same facts in different columns; these positions let heldNumbers search
// both with one piece of code.
inline const Columns kGoodsColumns{QStringLiteral("ref_goods"), 0, 1, 2, 3};
inline const Columns kBlockColumns{QStringLiteral("ST_BLOCKS"), 2, 0, 1, 3};

// The numbers of the store's live records of that name the server holds.
QStringList heldNumbers(kv::test::ServerFixture &fx, const Columns &c, const QString &store, const QString &name)
{
    // Returns the numbers and not just a count, so the caller can also compare the number in the
    // editor. Rows with status "0" are left out, and a record stored twice gives two entries.
    QStringList out;
    for (const kvts::Dataset::Row &r : fx->data().findRows(c.table, c.store, store))
        if (r.value(c.name) == name && r.value(c.status) != QLatin1String("0"))
            out << r.value(c.number);
    return out;
}

// Picks with the keyboard, in the goods tab's store picker, the first store the program holds that takes
// new goods (no convenience store); its code, or "" when the picker offers none.
QString chooseStoreTakingGoods(kv::stores::StoreBar *bar)
{
    // Besides skipping shop type "2", a store must stand at the same position in both lists. A
    // code at index 3 here whose first match in gsl_StNo is index 1, or which is missing there, is
    // passed over.
    for (qsizetype s = 0; s < ST_LIST.size(); ++s) {
        const QString code = ST_LIST.at(s).ST_CODE.str();
        if (ST_LIST.at(s).SHOP_TYPE.str() == QLatin1String("2") || gsl_StNo.indexOf(code) != s)
            continue;
        // The picker is searched by the item's value, and a store it does not offer lets the loop
        // go on to the next one.
        if (roadui::chooseItem(bar->store, [bar, &code](int i) { return i >= 0 && bar->store->itemValue(i) == code; }))
            return code;
    }
    return {};
}

// The new goods is recognised by an empty number in the editor and in the first request; after the
// lost reply the editor must have taken over the number the server gave.
int goodsStep(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const Check &add)
{
    QTest::mouseClick(FRM_MAIN->btnMainTopProduct, Qt::LeftButton);
    if (!QTest::qWaitFor([] { return FRM_PRODUCT && FRM_PRODUCT->isVisible(); }, 5000)) {
        add(QStringLiteral("\"상품\" shows the goods screen for the lost goods save"), false, {});
        return 0;
    }
    kv::stores::GoodsPage *page = FRM_PRODUCT->tabGoods;
    roadui::clickTab(FRM_PRODUCT->cxPageControl1, page);
    // Chosen before "추가" is pressed, so the editor opens for a store that accepts new goods.
    const QString store = chooseStoreTakingGoods(page->bar);
    const int shown = boxes.shownCount();
    QTest::mouseClick(page->btnGoodsGoodsAdd, Qt::LeftButton);
    TFRM_PROD_ADMIN_GOODS *editor = page->FRM_PROD_ADMIN_GOODS;
    // An editor already holding a goods number would change that goods on saving, so the step
    // stops unless the number is empty.
    if (store.isEmpty() || !editor || !editor->isVisible() || !editor->FSGOODS_ST_GOODS_NO.isEmpty()) {
        add(QStringLiteral("\"추가\" opens the goods editor on a new goods"), false,
            QStringLiteral("store %1 (shown %2), \"추가\" %3, editor %4 on \"%5\"; boxes %6")
                .arg(store, page->FSGOODS_SELECT_ST_CODE,
                     page->btnGoodsGoodsAdd->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                     editor && editor->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"),
                     editor ? editor->FSGOODS_ST_GOODS_NO : QString(),
                     boxes.texts().mid(shown).join(QStringLiteral(" / "))));
        return boxes.shownCount() - shown;
    }
    const QString name = QStringLiteral("도로 잃은 답 상품");
    roadui::typeInto(editor->edtGoodsNM, name);
    roadui::typeInto(editor->ordGroup->price, QStringLiteral("4500"));

    // The server makes the goods, then the reply is lost.
    fx->scriptFault(QStringLiteral("CS05_02_V01"), kvts::Fault::appliedThenDrop());
    const qsizetype mark = fx.journal().size();
    boxes.ok(); // the unknown outcome
    QTest::mouseClick(editor->btnGoodsBaseSave, Qt::LeftButton);
    const roadjournal::Sent first = roadjournal::sentSince(fx, mark, QStringLiteral("CS05_02_V01"));
    const roadjournal::Sent reread = roadjournal::sentSince(fx, mark, QStringLiteral("CS00_06_V04"));
    const QStringList held = heldNumbers(fx, kGoodsColumns, store, name);
    const QString opened = editor->FSGOODS_ST_GOODS_NO;
    // The number has to agree in three places: the server's single record, the editor and the
    // page's goods list. The second value of the request is the goods number, empty for a new
    // goods.
    add(QStringLiteral("a new goods whose reply is lost: one request, the unknown outcome told, the store's goods "
                       "read again, and the editor opens the goods the server made"),
        first.count == 1 && first.values.value(1).isEmpty() && boxes.last().text == kv::unknownOutcomeText() &&
            reread.count >= 1 && held.size() == 1 && opened == held.value(0) && page->model.rowOfGoods(opened) >= 0 &&
            editor->isVisible(),
        QStringLiteral("%1 sent; %2 reads; the server holds %3; the editor shows \"%4\"; box \"%5\"")
            .arg(first.count)
            .arg(reread.count)
            .arg(held.join(QLatin1Char(',')), opened, boxes.last().text));

    // The second "저장" changes that goods; "아니오" to more data closes the editor.
    const qsizetype secondMark = fx.journal().size();
    boxes.no();
    QTest::mouseClick(editor->btnGoodsBaseSave, Qt::LeftButton);
    // Counted from its own mark, so the first save's request does not enter the result.
    const roadjournal::Sent second = roadjournal::sentSince(fx, secondMark, QStringLiteral("CS05_02_V01"));
    const QStringList after = heldNumbers(fx, kGoodsColumns, store, name);
    // Comparing with a list of exactly one number catches both a second record and a record that
    // was replaced by one with another number.
    add(QStringLiteral("the second \"저장\" changes the goods the first made: the server holds it once"),
        second.count == 1 && !opened.isEmpty() && second.values.value(1) == opened && after == QStringList{opened} &&
            !editor->isVisible(),
        QStringLiteral("%1 sent for [%2]; the server holds %3")
            .arg(second.count)
            .arg(second.values.value(1), after.join(QLatin1Char(','))));
    return boxes.shownCount() - shown;
}

// Saving a block takes two requests, the block itself and then its points. With the first reply
// lost no points may go out; they follow with the second save, under the number that was read
// again.
int blockStep(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const Check &add)
{
    QTest::mouseClick(FRM_MAIN->btnMainTopMyInfo, Qt::LeftButton);
    if (!QTest::qWaitFor([] { return FRM_STOREINFO && FRM_STOREINFO->isVisible(); }, 5000)) {
        add(QStringLiteral("\"가맹점\" shows the store screen for the lost block save"), false, {});
        return 0;
    }
    kv::stores::BlockPage *page = FRM_STOREINFO->tbBlockAdmin;
    roadui::clickTab(FRM_STOREINFO->CPC_STORE, page);
    // Uses the store the page has already selected; an empty code ends the step below.
    const QString store = page->FSBLOCK_SELECT_ST_CODE;
    const int shown = boxes.shownCount();
    QTest::mouseClick(page->btnBlockAdd, Qt::LeftButton);
    TFRM_STORE_BLOCK *editor = page->editor();
    // The outline is drawn before the name and price are typed, and a missing editor leaves this
    // false without being used.
    const bool drawn = editor && ::road::drawTriangle(editor);
    if (store.isEmpty() || !drawn) {
        add(QStringLiteral("\"추가\" opens the block editor on the drawing page"), false, store);
        return boxes.shownCount() - shown;
    }
    const QString name = QStringLiteral("도로 잃은 답 블록");
    roadui::typeInto(editor->edtBlockNm, name);
    roadui::typeInto(editor->edtBlockPrice, QStringLiteral("2,000"));

    // The server makes the block, then the reply is lost.
    fx->scriptFault(QStringLiteral("CS08_03_V02"), kvts::Fault::appliedThenDrop());
    const qsizetype mark = fx.journal().size();
    // The box may come after the click has returned, so the count is remembered here and the step
    // waits up to 10 seconds for it to rise.
    const int before = boxes.shownCount();
    boxes.ok(); // the unknown outcome
    QTest::mouseClick(editor->btnSave, Qt::LeftButton);
    (void)QTest::qWaitFor([&] { return boxes.shownCount() > before; }, 10000);
    const roadjournal::Sent first = roadjournal::sentSince(fx, mark, QStringLiteral("CS08_03_V02"));
    const roadjournal::Sent points = roadjournal::sentSince(fx, mark, QStringLiteral("CS08_05_V01"));
    const roadjournal::Sent reread = roadjournal::sentSince(fx, mark, QStringLiteral("CS08_01_V01"));
    const QStringList held = heldNumbers(fx, kBlockColumns, store, name);
    // The number held by the editor's logic decides whether the next save changes this block or
    // makes a new one.
    const QString opened = editor->logic().blockNo();
    // Exactly one additional box is allowed, and its kind is checked as well as its text.
    add(QStringLiteral("a new block whose reply is lost: one request, no points, the unknown outcome told in the "
                       "box that waits, the blocks read again, and the editor holds the block the server made"),
        first.count == 1 && first.values.value(2).isEmpty() && points.count == 0 && boxes.shownCount() == before + 1 &&
            boxes.last().text == kv::unknownOutcomeText() && boxes.last().kind == kv::notDoneBoxKind() &&
            reread.count >= 1 && held.size() == 1 && opened == held.value(0) && editor->isVisible(),
        QStringLiteral("%1 sent, %2 points; %3 reads; the server holds %4; the editor holds \"%5\"; %6 boxes, the "
                       "last %7 \"%8\"")
            .arg(first.count)
            .arg(points.count)
            .arg(reread.count)
            .arg(held.join(QLatin1Char(',')), opened)
            .arg(boxes.shownCount() - before)
            .arg(boxes.last().kind, boxes.last().text));

    // The second "저장" changes that block and gives it its points.
    const qsizetype secondMark = fx.journal().size();
    const int beforeSecond = boxes.shownCount();
    boxes.ok(); // "저장했습니다."
    // The wait after this click needs both a new box and a hidden editor, because the check below
    // also reads the editor's visibility.
    QTest::mouseClick(editor->btnSave, Qt::LeftButton);
    (void)QTest::qWaitFor([&] { return boxes.shownCount() > beforeSecond && !editor->isVisible(); }, 10000);
    const roadjournal::Sent second = roadjournal::sentSince(fx, secondMark, QStringLiteral("CS08_03_V02"));
    const roadjournal::Sent secondPoints = roadjournal::sentSince(fx, secondMark, QStringLiteral("CS08_05_V01"));
    const QStringList after = heldNumbers(fx, kBlockColumns, store, name);
    // The block request and the points request must both carry the number found after the lost
    // reply, and the server must hold that one number alone under the name.
    add(QStringLiteral("the second \"저장\" changes the block the first made: the server holds it once"),
        second.count == 1 && !opened.isEmpty() && second.values.value(2) == opened && secondPoints.count == 1 &&
            secondPoints.values.value(1) == opened && after == QStringList{opened} && !editor->isVisible(),
        QStringLiteral("%1 sent for [%2], %3 points; the server holds %4")
            .arg(second.count)
            .arg(second.values.value(2))
            .arg(secondPoints.count)
            .arg(after.join(QLatin1Char(','))));
    return boxes.shownCount() - shown;
}

} // namespace lostgoods

int lostGoodsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const lostgoods::Check &add)
{
    // Each step opens its own screen and takes its own marks and box counts, so neither needs
    // results of the other; C++ leaves open which of the two calls runs first.
    return lostgoods::goodsStep(fx, boxes, add) + lostgoods::blockStep(fx, boxes, add);
}

} // namespace kv::road
