/*
 * Takes the grouping window through an interrupted edit: a group and an order are chosen, the
 * window is closed unsaved, opened again and saved with another group. The checks look for
 * leftovers of the first visit in the window's widgets, in the requests sent and in the members of
 * group 101 on the order board. Markers live in a web page, so they are counted and clicked by
 * script, while the combo and buttons get real mouse events. The road ends early when the window
 * does not open.
 */
#include "road_grouping.h"
#include "namedcontrol.h"

#include "dispatch/grouping/frm_work_control_group.h"
#include "msgboxanswerer.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardgroupbuttons.h"
#include "orders/sameday/samedayboard.h"
#include "road_common.h"
#include "serverfixture.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QWebEngineView>
#include <functional>

namespace road {

// Runs script on the grouping page and waits for its value.
QVariant groupingPageValue(TFRM_WORK_CONTROL_GROUP *w, const QString &script)
{
    return roadui::pageValue(w->Chromium1, script);
}

// Chooses item of a combo as the user does: a click opens its list, a click on the item closes it.
bool chooseComboItem(QComboBox *combo, int item)
{
    // QComboBox::findData gives -1 for a value that is not in the list, so callers pass its result
    // straight in and an unknown group comes back as false.
    if (item < 0 || item >= combo->count())
        return false;
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView *list = combo->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }, 3000))
        return false;
    // The list takes no release as a choice within a double-click time of opening, as for a user.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    // visualRect is in viewport coordinates, so the click has to go to the viewport and not to the
    // list itself. The index uses the combo's model column, the one its list displays.
    const QRect r = list->visualRect(list->model()->index(item, combo->modelColumn()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    // Both are needed: the list closed and the item current. A list that closes without taking the
    // choice counts as a failure.
    return QTest::qWaitFor([combo, item] { return !combo->view()->isVisible() && combo->currentIndex() == item; },
                           3000);
}

QStringList sameDayMembers(const QString &grpNo)
{
    const QAbstractItemModel *m = FRM_ORD->grdA3View->model();
    const int noCol = FRM_ORD->sameDayBoard()->live.columnOf(QStringLiteral("grdA3Col_ORD_NO"));
    const int grpCol = FRM_ORD->sameDayBoard()->live.columnOf(QStringLiteral("grdA3Col_ORD_GRP_NO"));
    QStringList out;
    // A view without a model gives an empty list. Cells are read with EditRole, and the result is
    // sorted so that a mere change of row order on the board does not look like a change of
    // members.
    for (int r = 0; m && r < m->rowCount(); ++r)
        if (m->index(r, grpCol).data(Qt::EditRole).toString() == grpNo)
            out << m->index(r, noCol).data(Qt::EditRole).toString();
    out.sort();
    return out;
}

// Clicks an ungrouped order's marker on the grouping page (skipping except); its order number.
QString clickUngroupedMarker(TFRM_WORK_CONTROL_GROUP *w, const QString &except = {})
{
    // The script filters the keys of kvMarkers for markers with no grp_no, clicks the first and
    // returns its key. With no such marker it returns '', which arrives as an empty string and
    // fails the caller's check.
    return groupingPageValue(
               w, QStringLiteral("(function () { var k = Object.keys(kvMarkers).filter(function (k) { return "
                                 "!kvMarkers[k].data.grp_no && k != '%1'; }); if (!k.length) return ''; "
                                 "kvMarkers[k[0]].el.click(); return k[0]; })()")
                      .arg(except))
        .toString();
}

// Needs a group 101 with members on the same-day board and a group 102 to switch to. An opening
// that fails is reported through add and ends the road, since the later steps use the window.
void groupingReopenRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, int pollCycleMs,
                        const DispatchCheck &add)
{
    (void)roadrun::sameDayTabInFront();
    const QString group = QStringLiteral("101");
    const QStringList membersBefore = sameDayMembers(group);

    // Clicks the button and hands back the window once it is visible and its page holds at least
    // one marker. Until kvMarkers exists the script yields -1, so a page still loading keeps the
    // wait going, for 20 seconds at most. The window pointer is read from the global on each call,
    // which is why w is assigned again after the close.
    const auto open = [] {
        QTest::mouseClick(kv::test::namedControl<QPushButton>(FRM_ORD, "btnA3Group"), Qt::LeftButton);
        TFRM_WORK_CONTROL_GROUP *w = FRM_WORK_CONTROL_GROUP;
        const bool shown =
            w && QTest::qWaitFor(
                     [w] {
                         return w->isVisible() &&
                                groupingPageValue(w, QStringLiteral("typeof kvMarkers == 'object' ? "
                                                                    "Object.keys(kvMarkers).length : -1"))
                                        .toInt() > 0;
                     },
                     20000);
        return shown ? w : nullptr;
    };
    TFRM_WORK_CONTROL_GROUP *w = open();
    add(QStringLiteral("\"묶음배송\" opens the grouping window again with its markers"), w != nullptr, {});
    if (!w)
        return;
    const bool chosen = chooseComboItem(w->ccbGroup, w->ccbGroup->findData(group));
    const QString first = clickUngroupedMarker(w);
    // The click happens in the page and its row appears in the program's table later, hence a wait
    // rather than an immediate look.
    const bool pending = QTest::qWaitFor([w] { return w->grdGroupTableView->model()->rowCount() > 0; }, 5000);
    add(QStringLiteral("a group chosen from the list and an order's marker clicked add the order"),
        chosen && !first.isEmpty() && pending,
        QStringLiteral("chosen %1, order \"%2\", rows %3")
            .arg(chosen)
            .arg(first)
            .arg(w->grdGroupTableView->model()->rowCount()));

    // The title bar's close: the window gets the same close request the window manager sends.
    const qsizetype journalBefore = fx.journal().size();
    // The journal's size is noted before the close, so a save sent by closing or reopening would
    // be counted too, not just one sent by the button.
    w->close();
    w = open();
    // Three traces of the first visit must be gone: the chosen group (index -1 means none), the
    // count in the label and the rows of the table.
    const bool fresh = w && w->ccbGroup->currentIndex() == -1 &&
                       w->lblRightTopOrd->text() == QStringLiteral("선택 0건") &&
                       w->grdGroupTableView->model()->rowCount() == 0;
    add(QStringLiteral("closed by the title bar and opened again, no group is chosen and nothing is pending"), fresh,
        w ? QStringLiteral("combo %1, \"%2\", rows %3")
                .arg(w->ccbGroup->currentIndex())
                .arg(w->lblRightTopOrd->text())
                .arg(w->grdGroupTableView->model()->rowCount())
          : QStringLiteral("not shown"));
    if (!w)
        return;
    const int shown = boxes.shownCount();
    // An order clicked with no group chosen is only redrawn; another group may be chosen at once.
    const QString second = clickUngroupedMarker(w);
    // A fixed wait, because this click is expected to add nothing that could be waited for; it
    // gives the page's click time to arrive before the group is chosen.
    QTest::qWait(300);
    const bool other = chooseComboItem(w->ccbGroup, w->ccbGroup->findData(QStringLiteral("102")));
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    (void)QTest::qWaitFor([&] { return sameDayMembers(group) == membersBefore; }, 2 * pollCycleMs);
    QStringList sent;
    const QList<kvts::JournalEntry> journal = fx.journal();
    // Just requests of this procedure are collected, from the mark set before the close; other
    // traffic, such as the board's polling, does not matter here.
    for (qsizetype i = journalBefore; i < journal.size(); ++i)
        if (journal.at(i).isRequest() && journal.at(i).procedure == QLatin1String("CS01_55_V01"))
            sent << journal.at(i).values.join(QLatin1Char('|'));
    // membersBefore must not be empty, or "unchanged" would also hold for a group that never had
    // members. The box count shows that neither the choice nor the save raised a question.
    add(QStringLiteral("then another group is chosen and \"묶음설정\" sends nothing: group 101 keeps its members"),
        !second.isEmpty() && other && boxes.shownCount() == shown && sent.isEmpty() &&
            sameDayMembers(group) == membersBefore && !membersBefore.isEmpty(),
        QStringLiteral("clicked \"%1\", group 102 chosen %2, boxes %3, sent [%4], members before %5 now %6")
            .arg(second)
            .arg(other)
            .arg(boxes.shownCount() - shown)
            .arg(sent.join(QStringLiteral("; ")), membersBefore.join(QLatin1Char(',')),
                 sameDayMembers(group).join(QLatin1Char(','))));
    // Leaves the window closed and the board's first page control back on tbOrdNow.
    w->close();
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(FRM_ORD->tbOrdNow)).center());
}

} // namespace road
