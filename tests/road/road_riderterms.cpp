/*
 * Walks one rider through the person editor: saves an address, saves pay terms, pages through the
 * cash history, then reopens the editor to see whether the saved values return. Before each action
 * that sends requests, the journal's size is noted, so the check that follows sees just the
 * requests sent since. The steps share one editor and build on each other, because the last check
 * expects the address and pay typed in the first two.
 */
#include "road_riderterms.h"

namespace kv::road {

int riderTermsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                   const std::function<void(const QString &, bool, const QString &)> &add)
{
    const int before = boxes.shownCount();
    TFRM_PEOPLE_NEW *screen =
        peopleScreenInFront(QStringLiteral("the rider terms road starts on the people screen"), add);
    if (!screen)
        return 0;
    const QString wk = QStringLiteral("W00002"); // the test server's rider with 120 cash rows
    // Searches again on each call, focuses the rider's row and presses the opener. If the rider is
    // not listed, no row is clicked, so the caller has to compare personCode before relying on the
    // editor.
    const auto open = [&] {
        roadui::clickTab(screen->pageControl, 0);
        roadui::click(screen->CBT_SEARCH0);
        for (int r = 0; r < screen->ridersModel()->rowCount(); ++r)
            if (screen->ridersModel()->rider(r).wkCode == wk)
                roadui::clickSourceRow(screen->CTV_PEOPLE_VIEW, screen->ridersModel(), r);
        // The program keeps this opener hidden; the road presses it as the program does.
        screen->cxButton6->click();
        return screen->personEditor();
    };
    TFRM_PPL_MNG *e = open();
    if (!e || !e->isVisible() || e->personCode != wk) {
        add(QStringLiteral("the hidden \"배송원 수정\" opens the focused rider"), false,
            e ? e->personCode : QStringLiteral("no editor"));
        return boxes.shownCount() - before;
    }
    // Brings the tab page holding the button to the front first, as a button on a hidden page
    // cannot take a mouse click. The editor pointer is copied here, so this serves the first
    // editor and not the one opened again at the end.
    const auto press = [e](QWidget *button) {
        for (int i = 0; i < e->pageControl->count(); ++i)
            if (e->pageControl->currentIndex() != i && e->pageControl->widget(i)->isAncestorOf(button))
                roadui::clickTab(e->pageControl, i);
        roadui::click(button);
    };

    // 1. The address changed and saved.
    const QString address = QStringLiteral("서울시 도로구 19");
    roadui::typeInto(e->CTE_PA_ADD, address);
    qsizetype mark = fx.journal().size();
    // The answer has to be waiting before the save is pressed, since the message box appears
    // during it.
    boxes.ok();
    press(e->CBT_SAVE_WORKER);
    const roadjournal::Sent changed = roadjournal::sentSince(fx, mark, QStringLiteral("CS07_19_V03"));
    // The address is checked in three places: the message, value 13 of the one 17-value request,
    // and the server's own record. Values 0 and 1 are the user and the rider.
    add(QStringLiteral("the rider's changed address saved says \"저장했습니다.\" and is the server's"),
        boxes.last().text == QStringLiteral("저장했습니다.") && changed.count == 1 && changed.values.size() == 17 &&
            changed.values.value(0) == USER_INFO.ID && changed.values.value(1) == wk &&
            changed.values.value(13) == address && staff::saved(fx, wk, "addr") == address,
        QStringLiteral("%1; %2; server %3")
            .arg(boxes.last().text, staff::sentText(changed), staff::saved(fx, wk, "addr")));

    // 2. The pay terms: 주급, 2,550,000.
    roadui::clickTab(e->pageControl, 1);
    // The button at index 1 is sent as "2" in value 5, and the amount goes in value 8 as plain
    // digits.
    roadui::click(e->grpCalcType->buttons().value(1));
    roadui::typeInto(e->CCE_PA_PAYAMT, QStringLiteral("2550000"));
    mark = fx.journal().size();
    boxes.ok();
    press(e->cxButton9);
    const roadjournal::Sent terms = roadjournal::sentSince(fx, mark, QStringLiteral("CS07_20_V01"));
    const QString held = staff::saved(fx, wk, "terms");
    add(QStringLiteral("the rider's pay terms saved on \"추가정보\" are the server's"),
        boxes.last().text == QStringLiteral("저장했습니다.") && terms.count == 1 && terms.values.size() == 11 &&
            terms.values.value(1) == wk && terms.values.value(5) == QStringLiteral("2") &&
            terms.values.value(8) == QStringLiteral("2550000") && staff::termsHeld(held, terms.values),
        QStringLiteral("%1; %2; server %3").arg(boxes.last().text, staff::sentText(terms), held));

    // 3. "내역": the cash history, fifty rows a page; ">>" fetches the next fifty until the last.
    mark = fx.journal().size();
    press(e->CBT_VELTAPAY_LIST);
    TFRM_PPL_HISTORY *h = e->history(1);
    QStringList pages;
    bool paged = h && h->isVisible() && h->windowTitle() == QStringLiteral("배송원 캐쉬 내역");
    if (paged) {
        pages << QStringLiteral("%1 rows, >> %2").arg(h->model()->rowCount()).arg(h->CBT_NEXT1->isEnabled());
        // The first page must be full with more to come. Two presses then take the 120 rows from
        // 50 to 100 to 120, after which the button must be disabled.
        paged = h->model()->rowCount() == 50 && h->CBT_NEXT1->isEnabled();
        for (int i = 0; i < 2 && paged; ++i) {
            roadui::click(h->CBT_NEXT1);
            pages << QStringLiteral("%1 rows, >> %2").arg(h->model()->rowCount()).arg(h->CBT_NEXT1->isEnabled());
        }
        paged = paged && h->model()->rowCount() == 120 && !h->CBT_NEXT1->isEnabled();
        roadui::click(h->CBT_PEOPLE_POINT_CLOSE);
    }
    QStringList positions;
    // Value 0 of each request is the row it starts from, so three pages must ask from 0, 50 and
    // 100.
    for (const QStringList &v : roadjournal::allSentSince(fx, mark, QStringLiteral("CS07_22_V01")))
        positions << QStringLiteral("%1 values from %2").arg(v.size()).arg(v.value(0));
    // paged is tested first because h may be null when it is false.
    add(QStringLiteral("\"내역\" lists the rider's cash fifty rows at a time and \">>\" fetches the rest"),
        paged && !h->isVisible() &&
            positions == QStringList{QStringLiteral("5 values from 0"), QStringLiteral("5 values from 50"),
                                     QStringLiteral("5 values from 100")},
        pages.join(QStringLiteral("; ")) + QStringLiteral(" / ") + positions.join(QStringLiteral(", ")));

    // 4. Opened again, the rider shows what the server kept.
    roadui::clickTab(e->pageControl, 0);
    e->close();
    // e now points to whatever this opening returned, which may be null, so the check and the
    // closing below test it.
    e = open();
    add(QStringLiteral("the rider opened again shows the saved address and pay"),
        e && e->CTE_PA_ADD->text() == address && e->CCE_PA_PAYAMT->value() == 2550000 &&
            e->grpCalcType->buttons().value(1)->isChecked(),
        e ? QStringLiteral("%1, %2").arg(e->CTE_PA_ADD->text()).arg(e->CCE_PA_PAYAMT->value()) : QString());
    if (e)
        e->close();
    return boxes.shownCount() - before;
}

} // namespace kv::road
