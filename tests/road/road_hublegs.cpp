/*
 * Drives the board's hub-leg tab as a user would and judges it by the fixture's own record of
 * requests and answers. hubReplies turns the journal into answers keyed by request sequence, which
 * hubLegsRoad replays in order to work out the stamp each request should carry and the legs the
 * grid should hold. hubSelectionRoad compares selection and scroll position before and after
 * further loads. Both roads turn the settings switch on first, since the board shows the tab only
 * then, reach the tab through clickHubTab, and turn the switch off at the end.
 */
#include "road_hublegs.h"

namespace kv::road {

// Keyed by sequence so that a request can be paired with its own answer; a request without a key
// here has not been answered yet.
QHash<int, HubReply> hubReplies(kv::test::ServerFixture &fx)
{
    QHash<int, HubReply> out;
    for (const kvts::JournalEntry &e : fx.journal()) {
        if (!e.isReply() || e.procedure != kv::orders::HubLegList::kProc)
            continue;
        HubReply reply;
        for (int p = 0; p < e.payloads.size(); ++p) {
            const QJsonObject page = QJsonDocument::fromJson(e.payloads.at(p).toUtf8()).object();
            // Each page overwrites the stamp, so the one on the last page stands.
            reply.stamp = page.value(QStringLiteral("OUT_VAL")).toString();
            // Only the first page decides whether the answer is a full list; later pages just add
            // rows.
            if (p == 0)
                reply.full = page.value(QStringLiteral("OUT_MSG")).toString().startsWith(QLatin1Char('A'));
            for (const QJsonValue &row : page.value(QStringLiteral("OUT_ROW1")).toArray()) {
                // A row is one string with cells separated by U+2502. Cells "1001", "2" and "30"
                // become the key "1001_2" with status "30"; a missing cell reads as empty text.
                const QStringList items = row.toString().split(QChar(0x2502));
                reply.rows.append({items.value(0) + QLatin1Char('_') + items.value(1), items.value(2)});
            }
        }
        out.insert(e.sequence, reply);
    }
    return out;
}

bool clickHubTab()
{
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    const int index = pages->indexOf(FRM_ORD->tbHUBSameDay);
    QTabBar *bar = pages->tabBar();
    // The tab's whole rectangle must lie inside the bar before it is clicked. Ten clicks at most
    // keep a bar that never brings it in from looping forever.
    for (int i = 0; i < 10 && !bar->rect().contains(bar->tabRect(index)); ++i) {
        QToolButton *right = nullptr;
        for (QToolButton *b : bar->findChildren<QToolButton *>())
            if (b->arrowType() == Qt::RightArrow && b->isVisible())
                right = b;
        if (!right)
            break;
        QTest::mouseClick(right, Qt::LeftButton);
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    bar->setFocus(Qt::TabFocusReason);
    // Runs only if the click did not bring the tab to front. Going from tab 2 to tab 5 takes three
    // Right presses; the number of pages bounds the walk.
    for (int i = 0; i < pages->count() && pages->currentIndex() != index; ++i)
        QTest::keyClick(bar, pages->currentIndex() < index ? Qt::Key_Right : Qt::Key_Left);
    return pages->currentWidget() == FRM_ORD->tbHUBSameDay;
}

// Takes key, selection and scroll position right after its own click, then waits for more loads
// and compares. The key identifies the leg, so a selection that merely keeps its row number while
// another leg moves there fails.
int hubSelectionRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    using kv::orders::HubLegList;
    const int shownBefore = boxes.shownCount();
    const bool switched = roadrun::setSettingsSwitch("chkSameDayHub", true);
    const bool onTab = clickHubTab();
    QTableView *view = FRM_ORD->grdHUBView;
    QAbstractItemModel *m = view->model();
    (void)roadrun::waitPolls([&] { return m->rowCount() > 1; }, 4);
    const int keyCol = FRM_ORD->sameDayBoard()->hub.model()->columnOf(QStringLiteral("grdHUBCol_Key"));
    const int noCol = FRM_ORD->sameDayBoard()->hub.model()->columnOf(QStringLiteral("grdHUBCol_ORD_NO"));
    // The second row if there is one, else the first. An empty grid gives -1, hence an empty key,
    // and the check fails.
    const int row = std::min(1, m->rowCount() - 1);
    const QModelIndex at = m->index(row, noCol);
    view->scrollTo(at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
    const QString key = m->index(row, keyCol).data().toString();
    // Read after scrollTo and the click, so the road's own scrolling does not count as movement.
    const int scrolled = view->verticalScrollBar()->value();
    const auto selectedKeys = [&] {
        QStringList out;
        for (const QModelIndex &i : view->selectionModel()->selectedRows(keyCol))
            out << i.data().toString();
        return out;
    };
    const QStringList before = selectedKeys();
    const int asked = int(fx->requests(HubLegList::kProc).size());
    // The request record is cumulative, so the target is relative: with 5 requests so far, it
    // waits for the 7th.
    const bool polled = roadrun::waitPolls([&] { return fx->requests(HubLegList::kProc).size() >= asked + 2; }, 4);
    QTest::qWait(200); // the last answer applied
    const QStringList after = selectedKeys();
    add(QStringLiteral("\"물류 배송 현황\": the leg the user clicked stays selected and the grid stays where it was "
                       "scrolled while the next loads come in"),
        switched && onTab && !key.isEmpty() && before == QStringList{key} && polled && after == before &&
            view->verticalScrollBar()->value() == scrolled,
        QStringLiteral("tab %8; clicked row %1 (%2), selected %3; after %4 more loads selected %5; scroll %6 -> %7")
            .arg(row)
            .arg(key, before.join(QLatin1Char(',')))
            .arg(int(fx->requests(HubLegList::kProc).size()) - asked)
            .arg(after.join(QLatin1Char(',')))
            .arg(scrolled)
            .arg(view->verticalScrollBar()->value())
            .arg(onTab ? QStringLiteral("shown") : QStringLiteral("not shown")));
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(FRM_ORD->tbOrdNow)).center());
    // Switched off whatever it was on entry; hubLegsRoad does the same, and each road switches it
    // on for itself.
    roadrun::setSettingsSwitch("chkSameDayHub", false);
    return boxes.shownCount() - shownBefore;
}

int hubLegsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    using kv::orders::HubLegList;
    const int before = boxes.shownCount();
    const QString title = QStringLiteral("\"물류 배송 현황\": each load sends the stamp of the last answer and the "
                                         "grid holds the legs the server sent");
    // "설정", "물류배송" on: the board shows the tab.
    const bool switched = roadrun::setSettingsSwitch("chkSameDayHub", true);
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    // Counted before the tab is clicked, so that loads caused by the click are included.
    const int sent = int(fx->requests(HubLegList::kProc).size());
    const int index = pages->indexOf(FRM_ORD->tbHUBSameDay);
    QTabBar *bar = pages->tabBar();
    const bool onTab = clickHubTab();
    // Two new requests are needed because the second can show that the first answer's stamp was
    // sent back. The newest must also have its answer in the journal.
    const auto answered = [&] {
        const QList<kvts::Request> asked = fx->requests(HubLegList::kProc);
        const auto replies = hubReplies(fx);
        return asked.size() >= sent + 2 && replies.contains(asked.constLast().sequence);
    };
    const bool loaded = onTab && roadrun::waitPolls(answered, 4);
    // What the requests sent and what the grid should hold by the answers, compared with the grid; the
    // next load may be under way, so the comparison is made again until it holds.
    int requests = 0;
    QStringList wrong, differ;
    QMap<QString, QString> legs, shown; // order_leg -> status: the last sent for it, and shown
    TextRowModel *model = FRM_ORD->sameDayBoard()->hub.model();
    // Safe to repeat, as it clears its results and rebuilds them from the whole journal on each
    // call.
    const auto compare = [&] {
        const QList<kvts::Request> asked = fx->requests(HubLegList::kProc);
        const QHash<int, HubReply> replies = hubReplies(fx);
        requests = int(asked.size());
        wrong.clear();
        differ.clear();
        legs.clear();
        shown.clear();
        QString lastStamp;
        // Starts at the first request recorded, not at the click, because both the stamp and the
        // grid's contents build on earlier answers.
        for (int i = 0; i < asked.size(); ++i) {
            const kvts::Request &r = asked.at(i);
            const QStringList wanted = {USER_INFO.ID,
                                        QString(kv::userKind(USER_INFO.USER_TYPE_CD)),
                                        USER_INFO.HD.str(),
                                        USER_INFO.BR.str(),
                                        USER_INFO.BR_ST_CODE.str(),
                                        QStringLiteral("1"),
                                        i == 0 ? QString() : lastStamp};
            if (r.values != wanted)
                wrong << QStringLiteral("#%1 [%2], wanted [%3]")
                             .arg(r.sequence)
                             .arg(r.values.join(QLatin1Char('|')), wanted.join(QLatin1Char('|')));
            // This request's own stamp was still checked above; without its answer, the stamp for
            // the next one is unknown.
            if (!replies.contains(r.sequence))
                break; // not answered yet
            const HubReply &reply = replies[r.sequence];
            lastStamp = reply.stamp;
            // A full list replaces everything, others only update. After a full A_1:10, B_1:10, a
            // partial A_1:20 leaves A_1:20 and B_1:10.
            if (reply.full)
                legs.clear();
            for (const auto &[key, status] : reply.rows)
                legs.insert(key, status);
        }
        const int keyCol = model->columnOf(QStringLiteral("grdHUBCol_Key"));
        const int stCol = model->columnOf(QStringLiteral("grdHUBCol_ORD_STATUS_CD"));
        for (int r = 0; r < model->rowCount(); ++r)
            shown.insert(model->cell(r, keyCol).toString(), model->cell(r, stCol).toString());
        for (auto it = legs.cbegin(); it != legs.cend(); ++it)
            if (shown.value(it.key(), QStringLiteral("(none)")) != it.value())
                differ << it.key() + QLatin1Char(':') + shown.value(it.key(), QStringLiteral("(none)")) +
                              QStringLiteral(" for ") + it.value();
        // The sizes catch what differ cannot: a leg the server never sent makes shown larger than
        // legs, and two rows with one key make rowCount larger than shown.
        return wrong.isEmpty() && !legs.isEmpty() && differ.isEmpty() && shown.size() == legs.size() &&
               model->rowCount() == legs.size();
    };
    // If the switch or the load failed, compare never runs and the report shows 0 requests and 0
    // legs sent.
    const bool held = switched && loaded && roadrun::waitPolls(compare, 2);
    add(title, held,
        QStringLiteral("tab \"%1\" (%10 of %11, enabled %12, visible %13) %2; %3 requests (%4 since the click), wrong: "
                       "%5; the server sent %6 legs, the "
                       "grid holds %7 (%8 rows); differing: %9")
            .arg(pages->tabText(index), onTab ? QStringLiteral("shown") : QStringLiteral("not shown"))
            .arg(requests)
            .arg(requests - sent)
            .arg(wrong.isEmpty() ? QStringLiteral("none") : wrong.join(QStringLiteral("; ")))
            .arg(legs.size())
            .arg(shown.size())
            .arg(model->rowCount())
            .arg(differ.isEmpty() ? QStringLiteral("none") : differ.mid(0, 5).join(QStringLiteral(", ")))
            .arg(index)
            .arg(pages->currentIndex())
            .arg(bar->isTabEnabled(index) ? 1 : 0)
            .arg(pages->isTabVisible(index) ? 1 : 0));
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(FRM_ORD->tbOrdNow)).center());
    roadrun::setSettingsSwitch("chkSameDayHub", false);
    return boxes.shownCount() - before;
}

} // namespace kv::road
