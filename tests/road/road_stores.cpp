/*
 * Drives the store screen with simulated mouse and keyboard input and compares the outcome with
 * the widgets' models, the server's journal and the server's stored rows. Both road functions work
 * on the global FRM_STOREINFO, report each step through the Check callback and return early when
 * later steps would have nothing to work on. The first takes a new block and then a new group from
 * creation to saving. The second changes two existing groups, saves, reorders one and saves again,
 * using serverGroupPlaces to see what was really stored. It opens the store screen itself if that
 * is not visible, so it does not depend on the first having run.
 */
#include "road_stores.h"
#include "foundation/records/globals.h"
#include "foundation/records/rowmodel.h"
#include "mainwindow/desk/frm_main.h"
#include "msgboxanswerer.h"
#include "road_ui.h"
#include "serverfixture.h"
#include "stores/blocks/blockpage.h"
#include "stores/blocks/frm_store_block.h"
#include "stores/frm_storeinfo.h"
#include "stores/groups/addrcolumns.h"
#include "stores/groups/frm_grp_msg.h"
#include "stores/groups/grouppage.h"
#include "widgets/web/webviewsink.h"
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QWebEngineView>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace road {

// True means that the browser view became visible. Whether the points were taken shows later, when
// the caller saves the block and reads the point counts from the journal.
bool drawTriangle(TFRM_STORE_BLOCK *editor)
{
    if (!QTest::qWaitFor([editor] { return editor->Chromium1->isVisible(); }, 15000))
        return false;
    QTest::mouseClick(editor->btnDraw, Qt::LeftButton);
    (void)QTest::qWaitFor(
        [editor] {
            // The typeof guard keeps the script from throwing while the page has not defined
            // kvDrawing yet. The mode is polled because the page reacts to the button
            // asynchronously.
            return roadui::pageValue(editor->Chromium1,
                                     QStringLiteral("typeof kvDrawing == 'undefined' ? '' : kvDrawing"))
                       .toString() == QLatin1String("POLYGON");
        },
        5000);
    // The events are dispatched straight to the map element, in the page's client coordinates. A
    // dispatched dblclick brings no click events of its own, so the page gets exactly three
    // clicks, and the double-click falls on the third point. pageValue waits for the script's
    // answer, so the events have normally been handled before the function returns.
    roadui::pageValue(
        editor->Chromium1,
        QStringLiteral("(function () { var m = document.getElementById('map');"
                       " [[100, 100], [220, 110], [160, 210]].forEach(function (p) {"
                       " m.dispatchEvent(new MouseEvent('click', {clientX: p[0], clientY: p[1], bubbles: true})); });"
                       " m.dispatchEvent(new MouseEvent('dblclick', {clientX: 160, clientY: 210, bubbles: true}));"
                       " return kvPoints.length; })()"));
    return true;
}

// Row and column count in the view's own model, not in a source model behind a proxy. Nothing is
// scrolled here, so the cell must already lie inside the visible part of the grid.
void clickCell(QTableView *view, int row, int column)
{
    // visualRect answers in viewport coordinates, which is why the click goes to the viewport and
    // not to the view.
    const QRect r = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
}

void storeScreenRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, int &answered, const Check &add)
{
    // The journal's length when the step starts: what it checks is what it sent itself, so the step can run
    // again on the same server.
    const qsizetype mark = fx.journal().size();
    QTest::mouseClick(FRM_MAIN->btnMainTopMyInfo, Qt::LeftButton);
    // The global pointer is read anew at each poll and tested for null first, as the window need
    // not exist before the click.
    const bool opened = QTest::qWaitFor([] { return FRM_STOREINFO && FRM_STOREINFO->isVisible(); }, 5000);
    add(QStringLiteral("\"가맹점\" opens the store screen"), opened, {});
    if (!opened)
        return;
    kv::stores::BlockPage *page = FRM_STOREINFO->tbBlockAdmin;
    const QString store = page->FSBLOCK_SELECT_ST_CODE;
    const bool listed = QTest::qWaitFor([page] { return !page->blocks().isEmpty(); }, 5000);
    // The order of the conditions matters: first() may only be called once the list is known to
    // have a block.
    add(QStringLiteral("the block page lists the first store's blocks"),
        listed && !store.isEmpty() && page->blocks().first().storeCode == store,
        QStringLiteral("store %1, %2 blocks").arg(store).arg(page->blocks().size()));
    // The save is recognised by this count growing by exactly one, so blocks left from earlier
    // runs do no harm.
    const qsizetype before = page->blocks().size();

    // "추가": the editor's drawing page is centred a second after it loaded; three points, a double-click.
    QTest::mouseClick(page->btnBlockAdd, Qt::LeftButton);
    TFRM_STORE_BLOCK *editor = page->editor();
    const bool drawn = editor && drawTriangle(editor);
    add(QStringLiteral("\"추가\" opens the block editor on the drawing page"), drawn, {});
    if (!drawn)
        return;
    // The Hangul in the name makes typeInto commit it as one input method event; the price is
    // plain ASCII and is typed key by key.
    roadui::typeInto(editor->edtBlockNm, QStringLiteral("도로 \"테스트\" 블록"));
    roadui::typeInto(editor->edtBlockPrice, QStringLiteral("1,500"));
    // The answer is queued before the click because the box can come up while the click is still
    // being handled. The count taken here lets the boxes really shown be added to answered, not
    // the answers queued.
    const int shown = boxes.shownCount();
    boxes.ok(); // "저장했습니다."
    QTest::mouseClick(editor->btnSave, Qt::LeftButton);
    const bool saved =
        QTest::qWaitFor([&] { return !editor->isVisible() && page->blocks().size() == before + 1; }, 10000);
    answered += boxes.shownCount() - shown;
    add(QStringLiteral("the saved block closes the editor and is listed"), saved,
        QStringLiteral("%1 blocks, editor %2").arg(page->blocks().size()).arg(editor->isVisible() ? "open" : "closed"));

    QStringList order;
    QString counts;
    const QList<kvts::JournalEntry> journal = fx.journal();
    for (const kvts::JournalEntry &e : journal.mid(mark)) {
        // Replies and other procedures are skipped. Further CS08_ requests pass this test but are
        // left out of the order below, so they cannot disturb the comparison.
        if (!e.isRequest() || !e.procedure.startsWith(QLatin1String("CS08_")))
            continue;
        if (e.procedure == QLatin1String("CS08_03_V02") || e.procedure == QLatin1String("CS08_05_V01") ||
            e.procedure == QLatin1String("CS08_19_V01"))
            order << e.procedure;
        if (e.procedure == QLatin1String("CS08_05_V01"))
            counts = e.itemCount + QLatin1Char('x') + e.colCount;
    }
    // The whole list is compared, so a missing, repeated or swapped request fails: a second
    // CS08_05_V01, for example, would make four entries instead of three.
    add(QStringLiteral("the journal holds the record, 3 points of 5 values, then the notice"),
        order == QStringList{"CS08_03_V02", "CS08_05_V01", "CS08_19_V01"} && counts == QLatin1String("3x5"),
        order.join(QLatin1Char(',')) + QLatin1Char(' ') + counts);

    // "그룹관리": a new group, a place moved into it, "저장".
    roadui::clickTab(FRM_STOREINFO->CPC_STORE, 1);
    // clickTab refuses a tab bar that is not visible, so the outer tab is brought to the front
    // before the inner one.
    roadui::clickTab(FRM_STOREINFO->cxPageControl1, FRM_STOREINFO->cxTabSheet7);
    kv::stores::GroupPage *groups = FRM_STOREINFO->cxTabSheet7;
    const bool groupsShown = QTest::qWaitFor([groups] { return groups->model().count() > 0; }, 5000);
    const qsizetype groupCount = groups->model().count();
    // A name no group of the store has yet: the group of an earlier run of the step stays on the server.
    QString name = QStringLiteral("도로그룹");
    // Numbering starts at 2: with "도로그룹" and "도로그룹2" taken, the new group becomes "도로그룹3".
    for (int n = 2; groups->model().indexOfName(name) >= 0; ++n)
        name = QStringLiteral("도로그룹%1").arg(n);
    QTest::mouseClick(groups->cxButton20, Qt::LeftButton);
    // If the name window does not show, nothing is typed, the name stays unknown to the model and
    // the check below fails on row -1.
    if (groups->FRM_GRP_MSG && groups->FRM_GRP_MSG->isVisible()) {
        roadui::typeInto(groups->FRM_GRP_MSG->CTE_GRP_NAME, name);
        QTest::mouseClick(groups->FRM_GRP_MSG->btnGoodsGrpApply, Qt::LeftButton);
    }
    const int row = groups->model().indexOfName(name);
    add(QStringLiteral("\"추가\" on the group page adds a group"), groupsShown && row >= 0,
        QStringLiteral("%1 groups").arg(groups->model().count()));
    if (row < 0)
        return;
    clickCell(groups->cxGridProductGrpGrp, row, 0);
    QTest::mouseClick(groups->btnGrpAllSearch, Qt::LeftButton);
    const bool found = QTest::qWaitFor([groups] { return groups->allAddresses()->rowCount() > 0; }, 3000);
    QString place;
    if (found) {
        clickCell(groups->cxGridADDRGrpAll, 0, kv::stores::A_CHECK);
        // The place is noted before the move, so a change the move makes to the address list
        // cannot alter which place is looked for after the save.
        place = groups->allAddresses()->cell(0, kv::stores::A_NO).toString();
        QTest::mouseClick(groups->cxButton13, Qt::LeftButton);
    }
    const bool moved = groups->entries()->rowCount() == 1;
    add(QStringLiteral("\"<<추가\" moves a place into the group"), found && moved,
        QStringLiteral("%1 addresses, %2 entries")
            .arg(groups->allAddresses()->rowCount())
            .arg(groups->entries()->rowCount()));
    QTest::mouseClick(groups->btnAreaGrpInfoSave, Qt::LeftButton);
    // The row is looked up again by name, since the reload may have put the group elsewhere. There
    // is no wait here, so the check relies on saving and reloading being done when the click
    // returns.
    const int after = groups->model().indexOfName(name);
    // The test on after must come first, as it guards each at(after). The comma before the place
    // forces a match of the whole last part of the key: place 12 is not found in a key ending in
    // ",112".
    const bool kept = after >= 0 && !groups->model().at(after).isTemporary() &&
                      groups->model().count() == groupCount + 1 && groups->model().shownKeys(after).size() == 1 &&
                      groups->model().shownKeys(after).first().endsWith(QLatin1Char(',') + place) &&
                      !groups->model().hasPending();
    add(QStringLiteral("the group and its place are there after \"저장\" and the reload"), kept,
        after >= 0 ? groups->model().at(after).number + QLatin1Char(' ') +
                         groups->model().shownKeys(after).join(QLatin1Char(';'))
                   : QStringLiteral("no group"));
}

// The places of each group of a store as the server holds them, in their order: number -> places.
QMap<QString, QStringList> serverGroupPlaces(kv::test::ServerFixture &fx, const QString &store)
{
    QList<kvts::Dataset::Row> rows = fx->data().findRows(QStringLiteral("ref_fav_place"), 0, store);
    // Rows under "*" are used only when the store has none of its own; the two sets are never
    // mixed.
    if (rows.isEmpty())
        rows = fx->data().findRows(QStringLiteral("ref_fav_place"), 0, QStringLiteral("*"));
    // Column 16 is compared as a number, so 9 comes before 10; text that is no number counts as 0.
    // The stable sort leaves rows of equal rank in the order the server's data gave them.
    std::stable_sort(rows.begin(), rows.end(), [](const kvts::Dataset::Row &a, const kvts::Dataset::Row &b) {
        return a.value(16).toInt() < b.value(16).toInt();
    });
    QMap<QString, QStringList> out;
    // Column 1 is the group's number and column 2 the place. The sort ran over all groups
    // together, but appending keeps the relative order within each group.
    for (const kvts::Dataset::Row &r : rows)
        out[r.value(1)] << r.value(2);
    return out;
}

void groupReorderRoad(kv::test::ServerFixture &fx, const Check &add)
{
    if (!FRM_STOREINFO || !FRM_STOREINFO->isVisible()) {
        QTest::mouseClick(FRM_MAIN->btnMainTopMyInfo, Qt::LeftButton);
        (void)QTest::qWaitFor([] { return FRM_STOREINFO && FRM_STOREINFO->isVisible(); }, 5000);
    }
    if (!FRM_STOREINFO) {
        add(QStringLiteral("\"가맹점\" opens the store screen for the group page"), false, {});
        return;
    }
    const auto clickTab = [](QTabWidget *tabs, QWidget *page) {
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tabs->indexOf(page)).center());
    };
    clickTab(FRM_STOREINFO->CPC_STORE, FRM_STOREINFO->CPC_STORE->widget(1));
    clickTab(FRM_STOREINFO->cxPageControl1, FRM_STOREINFO->cxTabSheet7);
    kv::stores::GroupPage *groups = FRM_STOREINFO->cxTabSheet7;
    (void)QTest::qWaitFor([groups] { return groups->model().count() > 0; }, 5000);
    const QString store = groups->bar->storeCode();
    const int regular = groups->model().indexOfName(QStringLiteral("단골"));
    const int office = groups->model().indexOfName(QStringLiteral("관공서"));
    add(QStringLiteral("the group page lists the groups \"단골\" and \"관공서\""), regular >= 0 && office >= 0,
        QStringLiteral("store %1, %2 groups").arg(store).arg(groups->model().count()));
    if (regular < 0 || office < 0)
        return;
    // The numbers are kept because the server's rows are keyed by them, while a row in the model
    // may change with a reload.
    const QString regularNo = groups->model().at(regular).number;
    const QString officeNo = groups->model().at(office).number;

    // Two places into "단골", one into "관공서", saved: the server then holds each group's places of before
    // with the ticked ones added, each once.
    const QMap<QString, QStringList> held = serverGroupPlaces(fx, store);
    // A group without places on the server starts with an empty list here.
    QMap<QString, QStringList> wanted{{regularNo, held.value(regularNo)}, {officeNo, held.value(officeNo)}};
    // Ticks the given address rows for one group and presses "<<추가" once, without saving, so the
    // changes of both groups go out with the single save that follows. Rows beyond the end of the
    // list are skipped.
    const auto addPlaces = [&](int group, const QString &groupNo, const QList<int> &rows) {
        clickCell(groups->cxGridProductGrpGrp, group, 0);
        QTest::mouseClick(groups->btnGrpAllSearch, Qt::LeftButton);
        (void)QTest::qWaitFor([groups] { return groups->allAddresses()->rowCount() > 2; }, 3000);
        for (int r : rows)
            if (r < groups->allAddresses()->rowCount()) {
                clickCell(groups->cxGridADDRGrpAll, r, kv::stores::A_CHECK);
                const QString place = groups->allAddresses()->cell(r, kv::stores::A_NO).toString();
                // With 5 and 7 held, ticking 7 and 9 gives 5, 7, 9: a place already in the group
                // is not expected twice.
                if (!wanted[groupNo].contains(place))
                    wanted[groupNo] << place;
            }
        QTest::mouseClick(groups->cxButton13, Qt::LeftButton);
    };
    addPlaces(regular, regularNo, {0, 1});
    addPlaces(office, officeNo, {2});
    QTest::mouseClick(groups->btnAreaGrpInfoSave, Qt::LeftButton);
    const QMap<QString, QStringList> saved = serverGroupPlaces(fx, store);
    const auto sorted = [](QStringList l) {
        l.sort();
        return l;
    };
    // Order is ignored here, but a duplicate still makes the lists differ. The size comparisons
    // demand that each group really gained a place; without them, a run that ticked nothing new
    // would pass.
    const bool first = sorted(saved.value(regularNo)) == sorted(wanted.value(regularNo)) &&
                       sorted(saved.value(officeNo)) == sorted(wanted.value(officeNo)) &&
                       wanted.value(regularNo).size() > held.value(regularNo).size() &&
                       wanted.value(officeNo).size() > held.value(officeNo).size();
    add(QStringLiteral("\"<<추가\" into two groups and \"저장\": the server holds the places of both"), first,
        QStringLiteral("단골 [%1] (wanted [%3]), 관공서 [%2] (wanted [%4])")
            .arg(saved.value(regularNo).join(QLatin1Char(',')), saved.value(officeNo).join(QLatin1Char(',')),
                 wanted.value(regularNo).join(QLatin1Char(',')), wanted.value(officeNo).join(QLatin1Char(','))));
    if (!first)
        return;

    // "단골": its first place shown to the end ("마지막"); "관공서" clicked; "저장".
    clickCell(groups->cxGridProductGrpGrp, groups->model().indexOfName(QStringLiteral("단골")), 0);
    const int entries = groups->entries()->rowCount();
    // A single entry cannot be reordered. The name then stays empty, which makes the check at the
    // end fail.
    const QString moved = entries > 1 ? groups->entries()->cell(0, kv::stores::A_NO).toString() : QString();
    if (entries > 1) {
        clickCell(groups->CTV_GRP_ADDR_DATA, 0, kv::stores::A_TEXT);
        QTest::mouseClick(groups->findChild<QPushButton *>(QStringLiteral("btnAddrMove4")), Qt::LeftButton);
    }
    // The other group is clicked while the new order is still unsaved, so the save has to carry a
    // change of a group that is no longer the current one.
    clickCell(groups->cxGridProductGrpGrp, groups->model().indexOfName(QStringLiteral("관공서")), 0);
    QTest::mouseClick(groups->btnAreaGrpInfoSave, Qt::LeftButton);
    const QMap<QString, QStringList> after = serverGroupPlaces(fx, store);
    QStringList regularBefore = saved.value(regularNo), regularAfter = after.value(regularNo);
    QStringList officeBefore = saved.value(officeNo), officeAfter = after.value(officeNo);
    // This must be worked out before the sorts below destroy the order. If 4, 6, 9 was saved and 4
    // moved, the server should hold 6, 9, 4: the last is 4, and sorted both lists are equal.
    // Places the grid does not show count too, so the moved one must come after them as well.
    const bool movedLast = !moved.isEmpty() && regularAfter.value(regularAfter.size() - 1) == moved;
    regularBefore.sort();
    regularAfter.sort();
    officeBefore.sort();
    officeAfter.sort();
    // The message reads saved and after again instead of the sorted copies, so a failure shows the
    // order the server really holds.
    add(QStringLiteral("places reordered in one group, another group clicked, \"저장\": every place of both groups "
                       "is kept, the moved one last"),
        movedLast && regularAfter == regularBefore && officeAfter == officeBefore,
        QStringLiteral("moved %1 of %2 shown; 단골 [%3] -> [%4]; 관공서 [%5] -> [%6]")
            .arg(moved)
            .arg(entries)
            .arg(saved.value(regularNo).join(QLatin1Char(',')), after.value(regularNo).join(QLatin1Char(',')),
                 saved.value(officeNo).join(QLatin1Char(',')), after.value(officeNo).join(QLatin1Char(','))));
}

} // namespace road
