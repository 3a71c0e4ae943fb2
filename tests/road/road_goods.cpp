/*
 * Drives the goods screen by clicks and keystrokes through its goods, matching and groups tabs,
 * and reports each expectation through add. The steps build on one another: the workbook upload
 * brings in the goods that the download and the goods editor then look for. The road ends early
 * when the screen does not open, the goods list stays empty, the workbook cannot be written or the
 * matching tab has no rows. Saves are judged by what the models show afterwards and, for links and
 * groups, also by the fixture's data or journal.
 */
#include "road_goods.h"

#include <QLineEdit>

namespace road {

void goodsScreenRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, int &answered,
                     const std::function<void(const QString &, bool, const QString &)> &add)
{
    QTest::mouseClick(FRM_MAIN->btnMainTopProduct, Qt::LeftButton);
    // The pointer is tested before isVisible because it can still be null while the wait is
    // polling.
    const bool opened = QTest::qWaitFor([] { return FRM_PRODUCT && FRM_PRODUCT->isVisible(); }, 5000);
    add(QStringLiteral("\"상품\" opens the goods screen"), opened, {});
    if (!opened)
        return;
    // The loop below tries the entries from 1 upward and stops once the upload button is enabled,
    // so a store that already may add goods is kept. When no entry enables it, the loop ends with
    // the list.
    kv::stores::GoodsPage *page = FRM_PRODUCT->tabGoods;
    // A store that may add goods (a convenience store may not).
    for (int i = 1; !page->btnExcelAddGoods->isEnabled() && i < page->bar->store->count(); ++i)
        roadui::chooseItem(page->bar->store, [i](int at) { return at == i; });
    const bool listed = QTest::qWaitFor([page] { return page->model.rowCount() > 0; }, 5000);
    add(QStringLiteral("the goods tab lists the store's goods"), listed,
        QStringLiteral("store %1, %2 goods").arg(page->FSGOODS_SELECT_ST_CODE).arg(page->model.rowCount()));

    // The user's own workbook: the upload's captions over three goods, one with a price that is no number.
    QTemporaryDir folder;
    // The same caption list heads the test workbook and is later compared with the first row of
    // the downloaded file.
    const QStringList header = kv::stores::goodsSheetCaptions();
    // The captions fill sheet row 1, so the goods priced "12,000" stands in row 3 with its price
    // in the third cell, column C. That is where the "3행 C열" expected in the report comes from.
    const QList<QStringList> rows{
        header, {"0", "도로상품하나", "4000"}, {"1", "도로잘못된가격", "12,000"}, {"2", "도로상품둘", "5000", "4500"}};
    const QString file = folder.filePath(QStringLiteral("goods.xlsx"));
    if (!kv::road::writeTestWorkbook(file, rows)) {
        add(QStringLiteral("the test writes its goods workbook"), false, file);
        return;
    }
    // The path has to be queued before the click, because the file is asked for while the click is
    // being handled.
    kv::FileDialogSeam::queue(file);
    // The answerer counts over the whole run, so this mark separates the boxes of this upload from
    // earlier ones, both for the count and for the texts.
    const int shown = boxes.shownCount();
    boxes.yes().ok().ok(); // the question, the price problems, the summary
    QTest::mouseClick(page->btnExcelAddGoods, Qt::LeftButton);
    answered += boxes.shownCount() - shown;
    const QStringList texts = boxes.texts().mid(shown);
    // The size is tested first, which keeps at(1) in range when fewer than three boxes appeared.
    add(QStringLiteral("the upload report names the row with the bad price"),
        texts.size() == 3 && texts.at(1).contains(QStringLiteral("3행 C열 (도로잘못된가격)")), texts.join(" / "));
    // The upload reloads the reference lists, which brings the order board to the front: "상품" shows the
    // goods screen again.
    QTest::mouseClick(FRM_MAIN->btnMainTopProduct, Qt::LeftButton);
    add(QStringLiteral("after the upload \"상품\" shows the goods screen again"),
        QTest::qWaitFor([page] { return page->isVisible(); }, 5000), {});
    // One name is added per model row, in row order, so a position in this list is also a row of
    // the model. The editor step below relies on that.
    QStringList names;
    for (int r = 0; r < page->model.rowCount(); ++r)
        names << page->model.cell(r, QStringLiteral("GDS_GOODS_NAME")).toString();
    add(QStringLiteral("the two good goods appear on the goods tab"),
        names.contains(QStringLiteral("도로상품하나")) && names.contains(QStringLiteral("도로상품둘")) &&
            !names.contains(QStringLiteral("도로잘못된가격")),
        QStringLiteral("%1 goods").arg(names.size()));

    // "엑셀다운" writes the list just shown, a file the upload would take again.
    const QString saved = folder.filePath(QStringLiteral("downloaded.xlsx"));
    kv::FileDialogSeam::queue(saved);
    QTest::mouseClick(page->cxButton8, Qt::LeftButton);
    const kv::sheet::SheetResult back = kv::sheet::readFirstSheetFile(saved);
    // The file must hold one row more than the grid, for the captions: 12 goods make 13 rows. An
    // empty refusal from the upload's own planning shows that the file could be uploaded again.
    add(QStringLiteral("\"엑셀다운\" writes the goods tab's rows under the upload's captions"),
        back.ok() && back.sheet.rows.value(0) == header && back.sheet.rowCount() == 1 + page->model.rowCount() &&
            kv::stores::planGoodsUpload(back).refusal.isEmpty(),
        QStringLiteral("%1 rows for %2 goods; %3")
            .arg(back.sheet.rowCount())
            .arg(page->model.rowCount())
            .arg(back.detail));

    // The index is -1 when the upload did not bring the goods in. The editor step is then skipped,
    // as the check on the two goods has already failed.
    const int edited = int(names.indexOf(QStringLiteral("도로상품하나")));
    if (edited >= 0) {
        roadui::clickSourceCell(page->cxGridProductGoods, page->model.index(edited, 1));
        QTest::mouseClick(page->cxButton31, Qt::LeftButton);
        TFRM_PROD_ADMIN_GOODS *editor = page->FRM_PROD_ADMIN_GOODS;
        const bool editing =
            editor && editor->isVisible() && editor->edtGoodsNM->text() == QStringLiteral("도로상품하나");
        add(QStringLiteral("\"수정\" opens the goods editor on the selected goods"), editing, {});
        if (editing) {
            // The workbook gave this goods the price 4000, so 4200 in the grid can only come from
            // this edit.
            roadui::typeInto(editor->ordGroup->price, QStringLiteral("4200"));
            const int before = boxes.shownCount();
            boxes.no(); // no more data: the editor closes
            QTest::mouseClick(editor->btnGoodsBaseSave, Qt::LeftButton);
            answered += boxes.shownCount() - before;
            // The row is looked up again by goods number, as the old index need not hold after the
            // save. A goods no longer listed gives -1, and the price of 0 then fails the check.
            const int row = page->model.rowOfGoods(editor->FSGOODS_ST_GOODS_NO);
            const double price = row >= 0 ? page->model.cell(row, QStringLiteral("GDS_GOODS_ORD_AMT")).toDouble() : 0;
            add(QStringLiteral("the goods editor's saved price shows in the goods grid"),
                !editor->isVisible() && price == 4200.0, QStringLiteral("row %1, price %2").arg(row).arg(price));
        }
    }

    kv::stores::LinkPage *links = FRM_PRODUCT->tabGoodsLink;
    roadui::clickTab(FRM_PRODUCT->cxPageControl1, links);
    const bool linkRows = QTest::qWaitFor([links] { return links->model.rowCount() > 0; }, 5000);
    add(QStringLiteral("the matching tab lists the store's goods"), linkRows, {});
    if (!linkRows)
        return;
    // The first argument, 1, is the same one used when the slots are read back below. The two have
    // to agree, or the typed name would not be found.
    const int slot = kv::stores::LinkGridModel::nameColumn(1, 5);
    // The name typed into the first row's slot as the user does: the cell clicked, F2 opens its editor, the
    // text goes in and Enter ends the edit.
    QTableView *linkGrid = links->cxGridGoodsLink;
    // The view works with indexes of its own model, so the page model's index is translated before
    // the click.
    roadui::clickCell(linkGrid, roadui::viewIndex(linkGrid->model(), links->model.index(0, slot)));
    QTest::keyClick(linkGrid, Qt::Key_F2);
    // The view creates the cell's editor as a child of its viewport, so it is searched for there.
    // Hidden line edits are passed over.
    QLineEdit *editor = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (QLineEdit *e : linkGrid->viewport()->findChildren<QLineEdit *>())
                if (e->isVisible())
                    editor = e;
            return editor != nullptr;
        },
        2000);
    // Without an editor nothing is typed, and the check on the server's links reports the failure.
    if (editor) {
        roadui::typeInto(editor, QStringLiteral("도로매칭"));
        QTest::keyClick(editor, Qt::Key_Return);
    }
    const bool saveShown = links->CBT_LINK_GOODS_SAVE->isVisible(); // a user clicks only what is on screen
    QTest::mouseClick(links->CBT_LINK_GOODS_SAVE, Qt::LeftButton);
    // Every slot of the row is searched, so the check does not depend on the name staying in the
    // slot where it was typed. The number stays empty when the name is in none of them.
    QString linkNo;
    for (int s = 1; s <= kv::stores::kLinkSlots; ++s)
        if (links->model.cell(0, kv::stores::LinkGridModel::nameColumn(1, s)).toString() == QStringLiteral("도로매칭"))
            linkNo = links->model.cell(0, kv::stores::LinkGridModel::seqColumn(1, s)).toString();
    // These entries only feed the failure text. They cover the fixture's whole journal, not just
    // this save.
    QStringList journal;
    for (const kvts::JournalEntry &e : fx.journal())
        if (e.procedure == QLatin1String("CS05_10_V01") || e.procedure == QLatin1String("CS05_09_V01"))
            journal << e.dir + QLatin1Char(' ') + e.procedure + QLatin1Char(' ') + e.values.join(QLatin1Char('|')) +
                           e.outCode;
    // The server's links (goods_links: link no, store, goods, app, name): one of the store named so, whose
    // number the grid shows.
    QStringList serverLinks;
    for (const QStringList &r : fx->data().rows(QStringLiteral("goods_links")))
        if (r.value(1) == links->FSGMP_SELECT_ST_CODE && r.value(4) == QStringLiteral("도로매칭"))
            serverLinks << r.value(0);
    // Exactly one server link is required, which catches a name stored twice. It also keeps an
    // empty number in the grid from matching an empty value(0) when the server holds none.
    add(QStringLiteral("a name typed into a matching slot and saved: the server holds it once, and the grid shows "
                       "the server's link number"),
        saveShown && serverLinks.size() == 1 && linkNo == serverLinks.value(0),
        QStringLiteral("save button shown %1; link %2, the server's [%6]; rows %3, store %4; %5")
            .arg(saveShown)
            .arg(linkNo)
            .arg(links->model.rowCount())
            .arg(links->FSGMP_SELECT_ST_CODE, journal.join(QStringLiteral("; ")), serverLinks.join(QLatin1Char(','))));

    // On "상품그룹 및 순서" a group moved down with "아래" is saved with every group of the store, each at its
    // new position.
    kv::stores::GroupTab *groups = FRM_PRODUCT->tabGoodsGroup;
    // A move down needs a second group below the first, so the loop that follows goes through the
    // group types until two rows are shown.
    roadui::clickTab(FRM_PRODUCT->cxPageControl1, groups);
    for (int i = 0; groups->shownGroups->rowCount() < 2 && i < groups->cbGroupType->count(); ++i)
        roadui::chooseItem(groups->cbGroupType, [i](int at) { return at == i; });
    // Both names are read before the move, because afterwards these rows show other groups.
    const QString moved = groups->shownGroups->index(0, 0).data().toString();
    const QString next = groups->shownGroups->index(1, 0).data().toString();
    roadui::clickSourceCell(groups->cxGridProductGrpGrp, groups->shownGroups->index(0, 0));
    QTest::mouseClick(groups->findChild<QPushButton *>(QStringLiteral("btnGrpGrpMove3")), Qt::LeftButton);
    // The count comes from the full model, not from the shown rows, since the save is expected to
    // send the groups of every type.
    const int groupCount = groups->groups.rowCount();
    // Only journal entries after this mark belong to the save.
    const qsizetype seen = fx.journal().size();
    const bool groupSaveShown = groups->btnGrpInfoSave->isVisible();
    QTest::mouseClick(groups->btnGrpInfoSave, Qt::LeftButton);
    QStringList sent;
    QHash<QString, int> position;
    for (const kvts::JournalEntry &e : fx.journal().mid(seen))
        if (e.dir == QLatin1String("req") && e.procedure == QLatin1String("CS05_05_V01")) {
            // Value 2 of the request identifies the group and value 6 is its position.
            sent << e.values.value(6) + QLatin1Char(':') + e.values.value(2);
            position.insert(e.values.value(2), e.values.value(6).toInt());
        }
    // With A above B, moving A down should send for example B:1 and A:2, and 2 > 1 passes. A
    // missing group counts as -1, so the separate contains(next) is needed: without it, a request
    // lacking B would pass as well.
    add(QStringLiteral("a group moved down on the groups tab is saved with every group at its position"),
        groupSaveShown && groupCount >= 2 && sent.size() == groupCount &&
            position.value(moved, -1) > position.value(next, -1) && position.contains(next) &&
            !groups->edit.hasPending(),
        QStringLiteral("%1 groups; %2").arg(groupCount).arg(sent.join(QStringLiteral(", "))));
}

} // namespace road
