/*
 * Clicks through the people screen and compares what its models show with what the test server
 * received or holds. The steps run in one fixed order on one screen: the rider list loaded first
 * supplies the rider for the grade change and again for the restriction, while the attendance step
 * picks its own person from the sheet. A step whose data is missing fails through add with a text
 * saying how far it got, and the next step still runs. Only a screen that never appears ends the
 * road early.
 */
#include "road_people.h"

namespace kv::road {

TFRM_PEOPLE_NEW *peopleScreenInFront(const QString &road, const AddCheck &add)
{
    if (!FRM_PEOPLE_NEW || !FRM_PEOPLE_NEW->isVisible())
        roadui::click(FRM_MAIN->btnMainTopWorker);
    // The global is read after the click, since the click may be what creates the screen. Callers
    // must test the returned pointer for null.
    TFRM_PEOPLE_NEW *screen = FRM_PEOPLE_NEW;
    if (!screen || !screen->isVisible()) {
        add(road, false,
            QStringLiteral("\"직원\" shows no people screen (button enabled %1)")
                .arg(FRM_MAIN->btnMainTopWorker->isEnabled()));
        return nullptr;
    }
    return screen;
}

int peopleRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const AddCheck &add)
{
    using namespace kv::people;
    // Taken before the first click, so a box raised while the screen opens is counted in the
    // result too.
    const int before = boxes.shownCount();
    const bool enabled = FRM_MAIN->btnMainTopWorker->isEnabled();
    roadui::click(FRM_MAIN->btnMainTopWorker);
    TFRM_PEOPLE_NEW *screen = FRM_PEOPLE_NEW;
    add(QStringLiteral("\"직원\" opens the people screen"), enabled && screen && screen->isVisible(),
        QStringLiteral("button enabled %1").arg(enabled));
    if (!screen)
        return boxes.shownCount() - before;

    // 1. The riders of the branch's master store with their grades.
    roadui::clickTab(screen->pageControl, 0);
    roadui::click(screen->CBT_SEARCH0);
    RidersModel *riders = screen->ridersModel();
    // Starting from the row count makes an empty list fail; the loop alone would leave a true
    // value untouched.
    bool graded = riders->rowCount() > 0;
    for (int r = 0; r < riders->rowCount(); ++r)
        graded = graded && riders->rider(r).stCode == screen->FPPL_ADMIN_SELECT_ST_CODE &&
                 riders->rider(r).grade.endsWith(QStringLiteral("등급"));
    // "출퇴근" names each rider's attendance by its caption, never by its code.
    int attendColumn = -1;
    // If no header matches, the column stays -1. The index is then invalid, its data reads as an
    // empty string, and the caption check below fails.
    for (int c = 0; c < riders->columnCount(); ++c)
        if (riders->headerData(c, Qt::Horizontal).toString() == QStringLiteral("출퇴근"))
            attendColumn = c;
    const QStringList captions{QStringLiteral("출근"), QStringLiteral("퇴근"), QStringLiteral("휴식")};
    QStringList attendance;
    for (int r = 0; r < riders->rowCount(); ++r)
        attendance << riders->index(r, attendColumn).data().toString();
    // all_of is true for an empty list, so it is graded that rejects a screen without riders.
    const bool named = std::all_of(attendance.cbegin(), attendance.cend(),
                                   [&captions](const QString &a) { return captions.contains(a); });
    add(QStringLiteral("the riders of the master store appear with their grades and attendance captions"),
        graded && named,
        QStringLiteral("%1 riders of store %2; attendance %3")
            .arg(riders->rowCount())
            .arg(screen->FPPL_ADMIN_SELECT_ST_CODE, attendance.join(QLatin1Char(','))));

    // 2. A grade change: a double-click on the "등급" cell opens the grade list, a grade chosen with the
    //    keyboard and Enter takes it, and a click on the row's "변경" cell sends it.
    if (riders->rowCount() > 0) {
        // A copy, because the model's own row changes during the edit while the rider's code is
        // still needed to check the request.
        const RiderRow before0 = riders->rider(0);
        // The target always differs from the present grade, so an edit that does nothing cannot
        // pass: "B등급" becomes "D등급", and any other grade, such as "C등급", becomes "B등급".
        const QString next =
            before0.grade == QStringLiteral("B등급") ? QStringLiteral("D등급") : QStringLiteral("B등급");
        QTableView *view = screen->CTV_PEOPLE_VIEW;
        // The first click of the double-click presses the cell, the second opens its list.
        roadui::clickSourceCell(view, riders->index(0, RidersModel::gradeColumn()));
        roadui::clickSourceCell(view, riders->index(0, RidersModel::gradeColumn()), true);
        // The cell's list is looked up as a child of the viewport. If the double-click opened
        // none, the pointer is null, listed stays false and no key is sent.
        auto *list = view->viewport()->findChild<QComboBox *>();
        const bool listed = list && list->isVisible() && roadui::chooseText(list, next);
        if (list)
            QTest::keyClick(list, Qt::Key_Return);
        // The cell's text before sending goes into the report only; the verdict reads the grade
        // again after "변경".
        const bool shown = riders->rider(0).grade == next;
        // The answer is queued ahead of the click, because the box comes up while the click is
        // still being handled.
        boxes.ok();
        roadui::clickSourceCell(view, riders->index(0, RidersModel::gradeButtonColumn()));
        const kvts::Request sent = fx->lastRequest(kv::people::kGradeProc);
        // Both grade and gradeAtLoad must equal the new one, so the row counts as saved and not
        // merely edited. The request carries just the letter: "B등급" is sent as "B".
        add(QStringLiteral("a grade chosen in the \"등급\" cell and sent with \"변경\" says \"변경되었습니다.\", "
                           "shows the new grade and the server gets it"),
            listed && boxes.last().text == QStringLiteral("변경되었습니다.") && riders->rider(0).grade == next &&
                riders->rider(0).gradeAtLoad == next &&
                sent.values == QStringList{USER_INFO.ID, before0.wkCode, next.left(1), QStringLiteral("3")},
            QStringLiteral("list %1, cell %2; %3 / %4; sent [%5]")
                .arg(listed)
                .arg(shown)
                .arg(boxes.last().text, riders->rider(0).grade, sent.values.join(QLatin1Char('|'))));
    }

    // 3. A day of the attendance sheet set to 2 h 30 and saved: the first rider the sheet shows, on his
    //    first day without a confirmed time, double-clicked where the grid draws that day; the server then
    //    holds that rider's day with 150 minutes.
    roadui::clickTab(screen->pageControl, 1);
    roadui::click(screen->CBT_SEARCH2);
    AttendanceModel *sheet = screen->attendModel();
    bool saved = false;
    QString seen = QStringLiteral("%1 persons, none of them a rider the sheet shows with a day to confirm")
                       .arg(sheet->persons().size());
    // -1 and 0 mean nothing found yet. Days count from 1 while the days array counts from 0, hence
    // d - 1 below.
    int person = -1, day = 0;
    // Both loops stop at the first hit. If days 1 and 2 have a confirmed time and day 3 has none,
    // day becomes 3 and person is set. A person with no open day leaves day at 0, so the search
    // goes on cleanly with the next one.
    for (int p = 0; p < sheet->persons().size() && person < 0; ++p) {
        const AttPerson &candidate = sheet->persons().at(p);
        if (candidate.sGB != QLatin1String("W") || !sheet->personPasses(p))
            continue;
        for (int d = 1; d <= sheet->lastDay() && !day; ++d)
            if (candidate.days[d - 1].fixMin.isEmpty())
                day = d;
        if (day)
            person = p;
    }
    if (person >= 0) {
        // A copy of the person as he was before saving; his kind and code identify his rows on the
        // server afterwards.
        const AttPerson rider = sheet->persons().at(person);
        const int firstRow = person * AttendanceModel::kRowsPerPerson;
        const QString date = QDate(sheet->year(), sheet->month(), day).toString(QStringLiteral("yyyyMMdd"));
        // The chosen day has no confirmed time yet, so saving 150 minutes must raise this total by
        // exactly 150, for example from 480 to 630.
        const qint64 total = totalsOf(rider).fixMinutes;
        // Collects the minutes of each server row that matches kind, code and date. A duplicate
        // row would give two values and fail the comparison with the single "150".
        const auto heldMinutes = [&] {
            QStringList out;
            for (const kvts::Dataset::Row &r : fx->data().rows(QStringLiteral("ppl_days")))
                if (r.value(0) == rider.sGB && r.value(1) == rider.sCode && r.value(2) == date)
                    out << r.value(3);
            return out;
        };
        const QStringList heldBefore = heldMinutes();
        // The first click of the double-click presses the cell, the second opens the day.
        const QModelIndex dayCell = sheet->index(firstRow, AttendanceModel::dayColumn(day));
        // The second click is tried only if the first found the cell. The result serves the
        // failure text alone; whether the editor is visible decides the step.
        const bool drawn = roadui::clickSourceCell(screen->TCG_COMMUTE_BV, dayCell) &&
                           roadui::clickSourceCell(screen->TCG_COMMUTE_BV, dayCell, true);
        TFRM_PPL_ATTEND *editor = screen->dayEditor();
        if (!editor || !editor->isVisible()) {
            seen = QStringLiteral("rider %1, day %2: the cell is %3 and a double-click opens no day editor")
                       .arg(rider.sCode)
                       .arg(day)
                       .arg(drawn ? QStringLiteral("drawn") : QStringLiteral("not drawn"));
        } else {
            // The entries are chosen by their stored value, not by their caption. 02 and 30 make 2
            // * 60 + 30 = 150 minutes.
            roadui::chooseData(editor->CICB_DAILYFIX_H, QStringLiteral("02"), kv::ImageComboBox::ValueRole);
            roadui::chooseData(editor->CICB_DAILYFIX_M, QStringLiteral("30"), kv::ImageComboBox::ValueRole);
            boxes.ok();
            roadui::click(editor->CBT_STOCKAMOUNT_APPLY);
            // A person fills kRowsPerPerson consecutive rows, and the confirmed time is read from
            // the third of them, hence the offset of 2.
            const QString cell = sheet->cell(firstRow + 2, AttendanceModel::dayColumn(day)).toString();
            // The person is fetched from the model again, since the copy made above still holds
            // the old days.
            const qint64 after = totalsOf(sheet->persons().at(person)).fixMinutes;
            const QStringList held = heldMinutes();
            saved = cell == QStringLiteral("02:30") && after == total + 150 && editor->isHidden() &&
                    held == QStringList{QStringLiteral("150")};
            seen = QStringLiteral("rider %1, %2: the sheet shows %3, confirmed minutes %4 -> %5; the server holds "
                                  "[%6] (before [%7])")
                       .arg(rider.sCode, date, cell)
                       .arg(total)
                       .arg(after)
                       .arg(held.join(QLatin1Char(',')), heldBefore.join(QLatin1Char(',')));
        }
    }
    add(QStringLiteral("a rider's day set to 2 h 30 and saved shows 02:30, the rider's total grows and the server "
                       "holds that rider's day with 150 minutes"),
        saved, seen);

    // 4. A rider restricted at a store on the register page; the view page reads the state.
    roadui::clickTab(screen->pageControl, 6);
    roadui::clickTab(screen->limitPages, 1);
    bool restricted = false;
    seen = QStringLiteral("%1 stores on the register page, %2 riders on the first page")
               .arg(screen->regStoresModel()->rowCount())
               .arg(riders->rowCount());
    if (screen->regStoresModel()->rowCount() > 0 && riders->rowCount() > 0) {
        const QString wk = riders->rider(0).wkCode;
        roadui::clickSourceRow(screen->grdWKLimitRegStList, screen->regStoresModel(), 0);
        // Read after the row click, as the code of the store the click selected; the view page is
        // searched for this same code later.
        const QString st = screen->FPPL_WK_LIMIT_ST_CODE;
        roadui::chooseData(screen->ccbWKLimitRegWKList, QStringLiteral("1"), kv::ImageComboBox::ValueRole);
        roadui::typeInto(screen->edtWKLimitRegWKSearch, wk);
        roadui::click(screen->btnLimitRegWkSearch);
        seen = QStringLiteral("rider %1 searched at %2: %3 rows listed, not the one rider")
                   .arg(wk, st)
                   .arg(screen->regRidersModel()->rowCount());
        // The next click goes to row 0, so a search that lists several riders must stop here, or
        // the restriction could land on someone else.
        if (screen->regRidersModel()->rowCount() == 1) {
            roadui::clickSourceCell(screen->grdWKLimitRegWkList, screen->regRidersModel()->index(0, 8));
            // Clicked only when unchecked, because a click on a checked toggle could switch it off
            // again.
            if (!screen->btnStateLimit->isChecked())
                roadui::click(screen->btnStateLimit);
            // Two boxes are expected in this order, a question and then the report, so the last
            // text read below is the report's.
            boxes.yes().ok();
            roadui::click(screen->btnStateApply);
            const bool told = boxes.last().text == QStringLiteral("처리 되었습니다.");
            roadui::clickTab(screen->limitPages, 0);
            QString state;
            for (int r = 0; r < screen->limitRidersModel()->rowCount(); ++r)
                if (screen->limitRidersModel()->cell(r, QStringLiteral("WL_WK_CODE")).toString() == wk)
                    roadui::clickSourceRow(screen->cxGridWkLimitWKList, screen->limitRidersModel(), r);
            // The rider's row was clicked first so that this list shows his stores. If the store
            // is not among them, state stays empty and the check fails.
            for (int r = 0; r < screen->limitStoresModel()->rowCount(); ++r)
                if (screen->limitStoresModel()->cell(r, QStringLiteral("WS_ST_CODE")).toString() == st)
                    state = screen->limitStoresModel()->index(r, 2).data().toString();
            restricted = told && state == QStringLiteral("배차제한");
            seen = QStringLiteral("rider %1 at %2: told %3, \"현재 상태\" %4").arg(wk, st).arg(told).arg(state);
        }
    }
    add(QStringLiteral("a rider restricted at a store shows \"처리 되었습니다.\" and \"현재 상태\" reads \"배차제한\""),
        restricted, seen);
    return boxes.shownCount() - before;
}

} // namespace kv::road
