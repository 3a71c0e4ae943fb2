/*
 * Clicks through the store screen's block and place pages and holds the results against the
 * server: polygons on the map against the reply's points, a saved order and deletions against the
 * requests in the journal and, for places, the server's own rows. The road opens the screen, stops
 * early when fewer than two blocks are listed, then runs the map, the priority save and the place
 * deletions. A journal mark taken before a click limits a check to what was sent after it. The
 * place step empties the store's places and is the only one that answers boxes.
 */
#include "road_blocks.h"
#include "channel/outcome.h"
#include "foundation/records/globals.h"
#include "foundation/records/rowmodel.h"
#include "mainwindow/desk/frm_main.h"
#include "msgboxanswerer.h"
#include "road_journal.h"
#include "road_stores.h"
#include "road_ui.h"
#include "serverfixture.h"
#include "stores/blocks/blockpage.h"
#include "stores/frm_storeinfo.h"
#include "stores/places/storenamespage.h"
#include <QPushButton>
#include <QTest>
#include <functional>

namespace kv::road {

namespace blocks {

// The polygons the block map page draws, each as its number of points ("" before the page answers).
QString drawnPolygons(kv::stores::BlockPage *page)
{
    // The typeof guard keeps a page without kvDrawn from raising a reference error. Two polygons
    // of 5 and 4 points give "5,4"; numbers of points are compared, not coordinates.
    return roadui::pageValue(page->Chromium1,
                             QStringLiteral("typeof kvDrawn == 'undefined' ? '' : kvDrawn.map(function (p) {"
                                            " return p.length; }).join(',')"))
        .toString();
}

void points(kv::test::ServerFixture &fx, kv::stores::BlockPage *page, const Check &add)
{
    // The user clicks a block once the map page shows (it draws nothing before it has loaded).
    (void)QTest::qWaitFor(
        [page] {
            // typeof gives "object" for an array and "undefined" while kvDrawn does not exist. The
            // wait's result is dropped, as a page that never loads fails the drawing check below.
            return roadui::pageValue(page->Chromium1, QStringLiteral("typeof kvDrawn")).toString() ==
                   QLatin1String("object");
        },
        20000);
    const qsizetype mark = fx.journal().size();
    roadui::clickSourceRow(page->cxGridBlockMapList, page->cxGridBlockMapList->model(), 0);
    const kv::stores::StoreBlock block = page->blocks().value(0);
    const roadjournal::Sent one = roadjournal::sentSince(fx, mark, QStringLiteral("CS08_02_V01"));
    // The clicked block is one polygon with a point for each reply row, so a reply of 6 rows
    // should be drawn as "6".
    const QString wanted = QString::number(one.rows.size());
    (void)QTest::qWaitFor([&] { return drawnPolygons(page) == wanted; }, 5000);
    const QString drawn = drawnPolygons(page);
    add(QStringLiteral("a block clicked sends one request of 1 value and draws the server's points"),
        one.count == 1 && one.values == QStringList{block.blockNo} && !one.rows.isEmpty() && drawn == wanted &&
            page->edtBlockNm->text() == block.name,
        QStringLiteral("%1 sent [%2]; %3 points; drawn %4").arg(one.count).arg(one.values.join('|'), wanted, drawn));

    const qsizetype allMark = fx.journal().size();
    QTest::mouseClick(page->btnAdminBlockSetAllShow, Qt::LeftButton);
    const roadjournal::Sent all = roadjournal::sentSince(fx, allMark, QStringLiteral("CS08_06_V01"));
    // The points block after block: one polygon for each run of one block number.
    QStringList perBlock;
    QString last;
    for (const QStringList &r : all.rows) {
        // Rows of blocks A, A, A, B, B give "3" and "2", joined as "3,2". A block number that
        // comes back after another starts a new entry. The isEmpty test opens the first entry even
        // when the first row's number is empty, like the initial `last`.
        if (perBlock.isEmpty() || r.value(0) != last)
            perBlock << QStringLiteral("0");
        perBlock.last() = QString::number(perBlock.last().toInt() + 1);
        last = r.value(0);
    }
    const QString allWanted = perBlock.join(QLatin1Char(','));
    (void)QTest::qWaitFor([&] { return drawnPolygons(page) == allWanted; }, 5000);
    const QString allDrawn = drawnPolygons(page);
    add(QStringLiteral("\"설정블록 전체보기(정상)\" sends one request of 1 value and draws every block"),
        all.count == 1 && all.values == QStringList{page->FSBLOCK_SELECT_ST_CODE} && perBlock.size() >= 2 &&
            allDrawn == allWanted,
        QStringLiteral("%1 sent [%2]; drawn %3, the server's %4")
            .arg(all.count)
            .arg(all.values.join('|'), allDrawn, allWanted));
}

// Expects the list's order with its last block moved to the front, both in the saved request and
// in the list the page shows afterwards. The caller has already made sure of two blocks.
void priority(kv::test::ServerFixture &fx, kv::stores::BlockPage *page, const Check &add)
{
    const qsizetype n = page->blocks().size();
    QStringList wanted;
    for (const kv::stores::StoreBlock &b : page->blocks())
        wanted << b.blockNo;
    // Blocks A, B, C become C, A, B here, worked out apart from the page so that its own move can
    // be compared with it.
    wanted.move(n - 1, 0);
    roadui::clickSourceRow(page->cxGridBlockMapList, page->cxGridBlockMapList->model(), int(n - 1));
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("btnBlockFirst")), Qt::LeftButton);
    // Taken after the move, so that only what the save sends is counted.
    const qsizetype mark = fx.journal().size();
    QTest::mouseClick(page->btnAdminBlockViewSave, Qt::LeftButton);
    const roadjournal::Sent sent = roadjournal::sentSince(fx, mark, QStringLiteral("CS08_04_V01"));
    QStringList rows;
    // The values lie flat, three to a row: block number, position, user. C, 0, user, A, 1, user
    // becomes "C:0" and "A:1". The i + 2 bound skips an incomplete last row, which the size test
    // below catches.
    for (qsizetype i = 0; i + 2 < sent.values.size(); i += 3)
        rows << sent.values.at(i) + QLatin1Char(':') + sent.values.at(i + 1);
    QStringList expected, shown;
    for (int i = 0; i < wanted.size(); ++i)
        expected << wanted.at(i) + QLatin1Char(':') + QString::number(i);
    for (const kv::stores::StoreBlock &b : page->blocks())
        shown << b.blockNo;
    bool user = true;
    for (qsizetype i = 2; i < sent.values.size(); i += 3)
        user = user && sent.values.at(i) == USER_INFO.ID;
    add(QStringLiteral("the last block moved first and \"우선순위저장\" send every block at its position, in a bulk "
                       "request whose rows agree with its counts"),
        n >= 2 && sent.count == 1 && sent.itemCount == QString::number(n) && sent.colCount == QLatin1String("3") &&
            sent.values.size() == 3 * n && rows == expected && user &&
            !roadjournal::allSentSince(fx, mark, QStringLiteral("CS08_01_V01")).isEmpty() && shown == wanted,
        QStringLiteral("%1 sent, %2 x %3 of %4 values: %5; listed again %6")
            .arg(sent.count)
            .arg(sent.itemCount, sent.colCount)
            .arg(sent.values.size())
            .arg(rows.join(QLatin1Char(',')), shown.join(QLatin1Char(','))));
}

// The places the server holds for a store.
int heldPlaces(kv::test::ServerFixture &fx, const QString &store)
{
    return int(fx.server().data().findRows(QStringLiteral("ref_fav_place"), 0, store).size());
}

// Runs three deletions on one store: two chosen places, then all with the reply lost, then all
// again. Returns the number of boxes shown during them, or 0 when the list is too short to start.
int places(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const Check &add)
{
    roadui::clickTab(FRM_STOREINFO->CPC_STORE, FRM_STOREINFO->cxPageControl1);
    roadui::clickTab(FRM_STOREINFO->cxPageControl1, FRM_STOREINFO->cxTabSheet5);
    kv::stores::StoreNamesPage *page = FRM_STOREINFO->cxTabSheet5;
    QTest::mouseClick(page->cxButton15, Qt::LeftButton);
    kv::TextRowModel *rows = page->places();
    const int listed = rows->rowCount();
    const QString store = page->bar->storeCode();
    // Two places go in the first deletion, so a third is needed for the lost-reply deletion to
    // have something to remove.
    if (listed < 3) {
        add(QStringLiteral("\"내가게명칭\" \"조회\" lists the store's places"), false,
            QStringLiteral("store %1, %2 places").arg(store).arg(listed));
        return 0;
    }
    const int shown = boxes.shownCount();
    QStringList gone;
    for (int r : {0, 1}) {
        roadui::clickSourceCell(page->cxGridAddr, rows->index(r, 1));
        // Cells 9 and 10 together stand for the place. They are read before the deletion takes the
        // rows away, and matched later with the last two of the four values in each request row
        // and with fields 1 and 2 of the server's rows.
        gone << rows->cell(r, 9).toString() + QLatin1Char('/') + rows->cell(r, 10).toString();
    }
    const qsizetype mark = fx.journal().size();
    boxes.yes().ok(); // the question, "삭제했습니다."
    QTest::mouseClick(page->cxButton4, Qt::LeftButton);
    const roadjournal::Sent sent = roadjournal::sentSince(fx, mark, QStringLiteral("CS08_09_V01"));
    QStringList sentRows;
    for (qsizetype i = 0; i + 3 < sent.values.size(); i += 4)
        sentRows << sent.values.at(i + 2) + QLatin1Char('/') + sent.values.at(i + 3);
    QStringList left;
    // Collects the deleted places the server still has; the check wants none.
    for (const kvts::Dataset::Row &r : fx.server().data().findRows(QStringLiteral("ref_fav_place"), 0, store))
        if (gone.contains(r.value(1) + QLatin1Char('/') + r.value(2)))
            left << r.value(2);
    add(QStringLiteral("two places checked and deleted with \"삭제\": one bulk request of 2 rows of 4 values"),
        sent.count == 1 && sent.itemCount == QLatin1String("2") && sent.colCount == QLatin1String("4") &&
            sent.values.size() == 8 && sentRows == gone && sent.values.value(0) == store &&
            sent.values.value(1) == USER_INFO.ID && left.isEmpty() && rows->rowCount() == listed - 2,
        QStringLiteral("%1 sent, %2 x %3: %4; the server keeps %5; %6 places shown; boxes %7")
            .arg(sent.count)
            .arg(sent.itemCount, sent.colCount, sentRows.join(QLatin1Char(',')), left.join(QLatin1Char(',')))
            .arg(rows->rowCount())
            .arg(boxes.texts().mid(shown).join(QStringLiteral(" / "))));

    // "전체삭제" whose reply is lost after the server removed the places: told unknown in the box that waits,
    // the places read again (the page shows none), and one request.
    const qsizetype lostMark = fx.journal().size();
    // Set before the click whose reply it drops. The last step presses the same button and expects
    // an ordinary answer, so the fault has to be spent here.
    fx->scriptFault(QStringLiteral("CS08_10_V01"), kvts::Fault::appliedThenDrop());
    boxes.yes().ok(); // the question, the unknown outcome
    QTest::mouseClick(page->cxButton2, Qt::LeftButton);
    const roadjournal::Sent lost = roadjournal::sentSince(fx, lostMark, QStringLiteral("CS08_10_V01"));
    // A count of one shows that the request was not repeated after the lost reply; consumed
    // answers show that both boxes came up.
    add(QStringLiteral("\"전체삭제\" whose reply is lost is told unknown in the box that waits and the places are "
                       "read again"),
        lost.count == 1 && heldPlaces(fx, store) == 0 && rows->rowCount() == 0 &&
            boxes.last().text == kv::unknownOutcomeText() && boxes.last().kind == kv::notDoneBoxKind() &&
            boxes.allAnswersConsumed(),
        QStringLiteral("%1 sent; the server holds %2, %3 shown; last box %4 \"%5\"")
            .arg(lost.count)
            .arg(heldPlaces(fx, store))
            .arg(rows->rowCount())
            .arg(boxes.last().kind, boxes.last().text.left(30)));

    const int beforeAll = boxes.shownCount();
    const qsizetype allMark = fx.journal().size();
    boxes.yes().ok().ok(); // the question, "저장했습니다.", the server's message
    QTest::mouseClick(page->cxButton2, Qt::LeftButton);
    const roadjournal::Sent all = roadjournal::sentSince(fx, allMark, QStringLiteral("CS08_10_V01"));
    // The store is already empty by now, so the weight of this check lies in the request's two
    // values and the three boxes of an answered deletion.
    add(QStringLiteral("\"전체삭제\" sends one request of 2 values and the store keeps no place"),
        all.count == 1 && all.values == QStringList{store, USER_INFO.ID} && heldPlaces(fx, store) == 0 &&
            rows->rowCount() == 0 && boxes.allAnswersConsumed(),
        QStringLiteral("%1 sent [%2]; the server holds %3, %4 shown; boxes %5")
            .arg(all.count)
            .arg(all.values.join('|'))
            .arg(heldPlaces(fx, store))
            .arg(rows->rowCount())
            .arg(boxes.texts().mid(beforeAll).join(QStringLiteral(" / "))));
    // Gives 7 when the steps raise just the boxes queued for them: 2, 2 and 3.
    return boxes.shownCount() - shown;
}

} // namespace blocks

int blocksPlacesRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const blocks::Check &add)
{
    QTest::mouseClick(FRM_MAIN->btnMainTopMyInfo, Qt::LeftButton);
    // The pointer is tested before its visibility, because the screen may not exist yet when the
    // wait begins.
    if (!QTest::qWaitFor([] { return FRM_STOREINFO && FRM_STOREINFO->isVisible(); }, 5000)) {
        add(QStringLiteral("\"가맹점\" shows the store screen"), false, {});
        return 0;
    }
    kv::stores::BlockPage *page = FRM_STOREINFO->tbBlockAdmin;
    roadui::clickTab(FRM_STOREINFO->CPC_STORE, page);
    // Both block steps need two: the map check wants at least two polygons, and the priority check
    // a last block that differs from the first.
    if (page->blocks().size() < 2) {
        add(QStringLiteral("the block page lists two blocks or more"), false,
            QStringLiteral("%1 blocks").arg(page->blocks().size()));
        return 0;
    }
    blocks::points(fx, page, add);
    blocks::priority(fx, page, add);
    return blocks::places(fx, boxes, add);
}

} // namespace kv::road
