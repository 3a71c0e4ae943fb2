/*
 * Takes a warned or restricted rider from the store screen's limit page, checks his history
 * against the server's log and clears his state. The list click must send one history request; the
 * clear button must send one save and one reload of the list. Afterwards the server's record, the
 * list row, the button and the history are checked together in a single reported step. Each click
 * has its own journal mark, so the requests of the two are counted apart.
 */
#include "road_storelimit.h"

namespace kv::road {

int storeLimitRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    const int before = boxes.shownCount();
    const QString title =
        QStringLiteral("\"가맹점\", \"배차제한관리\": a click on a warned or restricted rider shows his "
                       "history as the server holds it; \"없음변경\" clears his state");
    QTest::mouseClick(FRM_MAIN->btnMainTopMyInfo, Qt::LeftButton);
    const bool opened = QTest::qWaitFor([] { return FRM_STOREINFO && FRM_STOREINFO->isVisible(); }, 5000);
    // Stays null when the screen did not open in time, and the test below then stops before
    // clickTab reads FRM_STOREINFO.
    kv::stores::LimitPage *page = opened ? FRM_STOREINFO->cxTabSheet1 : nullptr;
    if (!page || !roadui::clickTab(FRM_STOREINFO->CPC_STORE, page)) {
        add(title, false, QStringLiteral("the store screen or its page did not show"));
        return boxes.shownCount() - before;
    }
    QTableView *list = page->cxGridWkLimitList;
    const QAbstractItemModel *m = list->model();
    const auto cell = [](const QAbstractItemModel *model, int r, int c) {
        return model->index(r, c).data(Qt::EditRole).toString();
    };
    // List columns: store code, store, rider, rider code, group, warnings, restrictions, state.
    int row = -1;
    (void)QTest::qWaitFor(
        [&] {
            for (int r = 0; r < m->rowCount() && row < 0; ++r)
                if (cell(m, r, 7) == QLatin1String("1") || cell(m, r, 7) == QLatin1String("2"))
                    row = r;
            return row >= 0;
        },
        5000);
    if (row < 0) {
        add(title, false, QStringLiteral("no warned or restricted rider among %1 rows").arg(m->rowCount()));
        return boxes.shownCount() - before;
    }
    // Copied before anything is clicked: saving reloads the list, so the row number may no longer
    // fit. Later lookups go by rider and store together.
    const QString store = cell(m, row, 0), rider = cell(m, row, 3), state = cell(m, row, 7);
    const qsizetype mark = fx.journal().size();
    roadui::clickCell(list, m->index(row, 2));
    const QAbstractItemModel *h = page->cxGridWkLimitHistory->model();
    // The server's log of the pair: number, date, user, rider, store, state, reason.
    QStringList logged;
    for (const kvts::Dataset::Row &r : fx->data().rows(QStringLiteral("WK_RSTR_LOG")))
        if (r.value(3) == rider && r.value(4) == store)
            logged << r.value(2) + QLatin1Char('|') + r.value(6);
    QStringList shown;
    // Waiting for the row count gives the history time to fill. If the counts never meet within
    // three seconds, the step goes on, collects what is there and fails with both lists in the
    // message.
    const bool history = QTest::qWaitFor([&] { return h->rowCount() == logged.size(); }, 3000);
    for (int r = 0; r < h->rowCount(); ++r)
        shown << cell(h, r, 2) + QLatin1Char('|') + cell(h, r, 3);
    // Both sides hold "date|reason" texts and are sorted, so the order in which the page shows its
    // history is not checked.
    logged.sort();
    shown.sort();
    const roadjournal::Sent read = roadjournal::sentSince(fx, mark, QStringLiteral("CS07_33_V01"));
    // Remembered now because the button must be hidden again after the save, when the final check
    // asks for its visibility a second time.
    const bool offered = page->btnWkLimitRSTR_0->isVisible();

    const qsizetype mark2 = fx.journal().size();
    if (offered) {
        boxes.ok(); // "저장했습니다." with the server's word
        QTest::mouseClick(page->btnWkLimitRSTR_0, Qt::LeftButton);
    }
    const roadjournal::Sent saved = roadjournal::sentSince(fx, mark2, QStringLiteral("CS07_35_V01"));
    const int reloads = roadjournal::sentSince(fx, mark2, QStringLiteral("CS07_34_V01")).count;
    // Stays empty if the server has no record of the pair, and so does listed below for the list;
    // neither then equals "0" and the step fails.
    QString held;
    for (const kvts::Dataset::Row &r : fx->data().rows(QStringLiteral("WK_RSTR")))
        if (r.value(0) == rider && r.value(1) == store)
            held = r.value(2);
    QString listed;
    for (int r = 0; r < m->rowCount(); ++r)
        if (cell(m, r, 3) == rider && cell(m, r, 0) == store)
            listed = cell(m, r, 7);
    // An empty log fails as well, so the history comparison cannot pass on two empty lists. After
    // the save the state must be "0" on both sides and the history empty.
    add(title,
        history && !logged.isEmpty() && shown == logged && read.count == 1 &&
            read.values == QStringList{rider, store} && offered && saved.count == 1 &&
            saved.values == QStringList{USER_INFO.ID, rider, store, QStringLiteral("0"), QString()} && reloads == 1 &&
            held == QLatin1String("0") && listed == QLatin1String("0") && !page->btnWkLimitRSTR_0->isVisible() &&
            h->rowCount() == 0,
        QStringLiteral("rider %1 at %2 in state %3; read %4 [%5]; history shown [%6], the server's [%7]; "
                       "\"없음변경\" offered %8; saved %9 [%10]; list read again %11 times; the server holds %12, the "
                       "list shows %13; boxes %14")
            .arg(rider, store, state)
            .arg(read.count)
            .arg(read.values.join(QLatin1Char('|')), shown.join(QStringLiteral(", ")),
                 logged.join(QStringLiteral(", ")), offered ? QStringLiteral("yes") : QStringLiteral("no"))
            .arg(saved.count)
            .arg(saved.values.join(QLatin1Char('|')))
            .arg(reloads)
            .arg(held, listed, boxes.report()));
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    return boxes.shownCount() - before;
}

} // namespace kv::road
