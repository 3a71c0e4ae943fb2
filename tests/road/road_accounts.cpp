/*
 * Drives the people screen through its own widgets and then compares three views of the result:
 * the last box shown, the models behind the grids and the rows of the test server. The account
 * step stands alone, while the rider step depends on the group step through groupValue, which
 * stays empty until the new group is found in the list. Each step starts with a failing flag and a
 * note of the state it found, so a step that cannot run is reported as failed with that note.
 * Names carry the time of day, so the checks look for what this run wrote.
 */
#include "road_accounts.h"

#include "people/accounts/useraccount.h"
#include "procs_deduct.h"

#include <QLabel>

namespace kv::road {

namespace {

// A row of a test server table whose column `key` holds `value` (empty: none).
QStringList serverRow(kv::test::ServerFixture &fx, const QString &table, int key, const QString &value)
{
    // The first matching row wins. value() gives an empty string for a row shorter than key, so
    // short rows are passed over unless the wanted value is itself empty.
    for (const QStringList &r : fx->data().rows(table))
        if (r.value(key) == value)
            return r;
    // Callers read columns from the result with value(n), which on this empty list gives an empty
    // string, so a missing row fails their comparisons and needs no check of its own.
    return {};
}

} // namespace

// Apart from the early return for a missing screen, the road runs to its end whatever fails on the
// way. It then reports three results, plus one for the lost save when the own account's editor
// could be opened.
int accountsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                 const std::function<void(const QString &, bool, const QString &)> &add)
{
    using namespace kv::people;
    // The answerer may have counted boxes of earlier roads, so only the difference from this mark
    // is returned.
    const int before = boxes.shownCount();
    if (!FRM_PEOPLE_NEW)
        roadui::click(FRM_MAIN->btnMainTopWorker);
    TFRM_PEOPLE_NEW *screen = FRM_PEOPLE_NEW;
    // Everything below uses the screen's tabs, so without it one failure is reported and the other
    // steps are left out.
    if (!screen) {
        add(QStringLiteral("the people screen is open for the accounts road"), false, QString());
        return boxes.shownCount() - before;
    }

    // 1. The own account's guidance memo.
    roadui::clickTab(screen->pageControl, 5);
    UsersTab *users = screen->usersTab();
    const QString memo = QStringLiteral("야간 연락 ") + QTime::currentTime().toString(QStringLiteral("HHmmss"));
    // Stays -1 when the account is not listed; the edit is then skipped and the step fails with
    // this number in its note.
    int own = -1;
    for (int r = 0; r < users->model()->rowCount(); ++r)
        if (users->model()->cell(r, QStringLiteral("UUM_UserID")).toString() == QStringLiteral("demo"))
            own = r;
    QString seen = QStringLiteral("%1 accounts, own row %2").arg(users->model()->rowCount()).arg(own);
    bool saved = false;
    if (own >= 0) {
        roadui::clickSourceCell(users->cxGridUserManager, users->model()->index(own, 1));
        roadui::click(users->btnUserMod);
        TFRM_PPL_USER *editor = users->editor();
        if (editor && editor->isVisible()) {
            roadui::typeInto(editor->edtTelMemo, memo);
            // A first save whose request dies before the server had it: told unknown in the box that waits,
            // the editor keeps what was typed; once the accounts were read again the same save goes (below).
            const qsizetype lostMark = fx->requests(kAccountSaveProc).size();
            fx->scriptFault(kAccountSaveProc, kvts::Fault::dropBeforeReply());
            boxes.ok();
            roadui::click(editor->btnUsrSave);
            // Taken before the second save, so the retry is not counted. With 4 requests at the
            // mark and 5 now, the result is 1, the one save expected.
            const qsizetype lostSent = fx->requests(kAccountSaveProc).size() - lostMark;
            const bool lostTold = boxes.last().text.startsWith(kv::unknownOutcomeText()) &&
                                  boxes.last().kind == kv::notDoneBoxKind() && editor->isVisible() &&
                                  editor->edtTelMemo->text() == memo;
            add(QStringLiteral("a save of the own account whose request dies is told unknown and the editor keeps "
                               "the memo"),
                lostSent == 1 && lostTold,
                QStringLiteral("%1 sent; last box %2 \"%3\"; editor shown %4")
                    .arg(lostSent)
                    .arg(boxes.last().kind, boxes.last().text.left(30))
                    .arg(editor->isVisible()));
            // The answer is prepared before the click, because the box comes up while the click is
            // handled and the lines after it already read the outcome.
            boxes.ok();
            roadui::click(editor->btnUsrSave);
            QString listed;
            for (int r = 0; r < users->model()->rowCount(); ++r)
                if (users->model()->cell(r, QStringLiteral("UUM_UserID")).toString() == QStringLiteral("demo"))
                    listed = users->model()->cell(r, QStringLiteral("UUM_UserMngMemo")).toString();
            // The server's account record (ppl_accounts: ID, ..., guidance memo at 13) holds the new memo.
            const QString held = serverRow(fx, QStringLiteral("ppl_accounts"), 0, QStringLiteral("demo")).value(13);
            // The box alone is not enough: the server's row and the reloaded list must both hold
            // the memo typed above, and the editor must have closed.
            saved = boxes.last().text == LAN_DONE && held == memo && listed == memo && editor->isHidden();
            seen = boxes.last().text + QStringLiteral(" / the server holds \"") + held +
                   QStringLiteral("\" / \"노출메모\" ") + listed;
        }
    }
    add(QStringLiteral("the own account's new \"안 내 메 모\" is saved and shows in \"노출메모\""), saved, seen);

    // 2. A fee-range group with a 10% rule.
    roadui::clickTab(screen->pageControl, 3);
    WkGrpTab *tab = screen->wkGrpTab();
    const QString name = QStringLiteral("구간차감 ") + QTime::currentTime().toString(QStringLiteral("HHmmss"));
    roadui::click(tab->btnWkGrpAdd);
    bool ruled = false;
    seen = QStringLiteral("store %1, %2 groups").arg(tab->FPPL_WKGRP_SELECT_ST_CODE).arg(tab->groupModel()->rowCount());
    QString groupValue;
    if (tab->groupEditor() && tab->groupEditor()->isVisible()) {
        roadui::typeInto(tab->groupEditor()->edtWkGrpName, name);
        roadui::chooseData(tab->groupEditor()->cbWkGrpType, QStringLiteral("3"), kv::ImageComboBox::ValueRole);
        boxes.ok();
        roadui::click(tab->groupEditor()->btnUsrSave);
        // Finds the new group by its name, since its number is not known beforehand. The number is
        // kept behind the type digit: group 12 of type 3 becomes "312", the form the riders' group
        // box is searched for later.
        for (int r = 0; r < tab->groupModel()->rowCount(); ++r)
            if (tab->groupModel()->cell(r, 0).toString() == name) {
                roadui::clickSourceCell(tab->cxGridPeopleWkGrp, tab->groupModel()->index(r, 0));
                groupValue = QStringLiteral("3") + tab->groupModel()->cell(r, kGroupNoColumn).toString();
            }
        roadui::click(tab->btnWkGrpRuleAdd);
        if (!groupValue.isEmpty() && tab->ruleEditor() && tab->ruleEditor()->isVisible()) {
            roadui::chooseData(tab->ruleEditor()->cbChargeType, QStringLiteral("2"), kv::ImageComboBox::ValueRole);
            roadui::typeInto(tab->ruleEditor()->edtCharge, QStringLiteral("10"));
            roadui::typeInto(tab->ruleEditor()->edtCntPayS, QStringLiteral("0"));
            roadui::typeInto(tab->ruleEditor()->edtCntPayE, QStringLiteral("5000"));
            boxes.ok();
            roadui::click(tab->ruleEditor()->btnWkGrpRuleSave);
            // The charge is read only when the grid has exactly one rule; otherwise it stays empty
            // and the step fails.
            const bool one = tab->ruleModel()->rowCount() == 1;
            const QString charge = one ? tab->ruleModel()->cell(0, 3).toString() : QString();
            // The server holds the group (ppl_wkgrp: no, name, date, user, status, type, ...) of the fee-range
            // kind, and one rule of it (ppl_wkgrp_rule: ..., charge at 7, group at 11) charging 10.
            const QStringList group = serverRow(fx, QStringLiteral("ppl_wkgrp"), 1, name);
            // Collects the charge of each rule of the group. The check for an empty group matters:
            // its number would read as an empty string and match rules that have no group.
            QStringList rules;
            for (const QStringList &r : fx->data().rows(QStringLiteral("ppl_wkgrp_rule")))
                if (!group.isEmpty() && r.value(11) == group.value(0))
                    rules << r.value(7);
            // The grid shows the charge as "10%" while the server keeps "10". Comparing with a
            // one-item list also fails when the group has a second rule.
            ruled = one && charge == QStringLiteral("10%") &&
                    tab->lbRangeBand->text() == QStringLiteral("배달대행료") && group.value(5) == QLatin1String("3") &&
                    QStringLiteral("3") + group.value(0) == groupValue && rules == QStringList{QStringLiteral("10")};
            seen =
                QStringLiteral("group %1: %2 rules, band %3, charge %4; the server holds group [%5], rules [%6]")
                    .arg(groupValue)
                    .arg(tab->ruleModel()->rowCount())
                    .arg(tab->lbRangeBand->text(), charge, group.join(QLatin1Char('|')), rules.join(QLatin1Char(',')));
        }
    }
    add(QStringLiteral("a \"대행료구간별\" group with a 정률 10 rule shows \"배달대행료\" and \"10%\""), ruled, seen);

    // 3. Two riders put into the group from the riders tab.
    roadui::clickTab(screen->pageControl, 0);
    roadui::click(screen->CBT_SEARCH0);
    RidersModel *riders = screen->ridersModel();
    bool assigned = false;
    seen = QStringLiteral("%1 riders").arg(riders->rowCount());
    // Depends on the group having been found, not on its rule having passed, so riders are still
    // assigned after a failed rule check.
    if (riders->rowCount() >= 2 && !groupValue.isEmpty()) {
        // "전체선택" cleared (checked first when it is not), then the first two rows' boxes ticked in the grid.
        if (!screen->chkWkAdmin->isChecked())
            roadui::click(screen->chkWkAdmin);
        roadui::click(screen->chkWkAdmin);
        QTableView *view = screen->CTV_PEOPLE_VIEW;
        const auto ticked = [riders](int r) {
            return riders->index(r, RidersModel::checkColumn()).data(Qt::CheckStateRole).toInt() == Qt::Checked;
        };
        // A click toggles the box, so a row that is already ticked is left alone. The riders'
        // index is first turned into one of the view's own model, which the click needs.
        for (int r = 0; r < 2; ++r)
            if (!ticked(r))
                roadui::clickCheckBox(view,
                                      roadui::viewIndex(view->model(), riders->index(r, RidersModel::checkColumn())));
        // Counts over the whole list, so a tick left on a third row gives 3 and fails the step.
        int tickedRows = 0;
        for (int r = 0; r < riders->rowCount(); ++r)
            tickedRows += ticked(r) ? 1 : 0;
        // The codes are kept before the assignment, and the riders are looked up by them
        // afterwards, so the check does not rely on the rows keeping their order.
        const QString a = riders->rider(0).wkCode, b = riders->rider(1).wkCode;
        roadui::click(screen->cxButton7);
        // The window is searched for among the visible top-level widgets, which passes over a
        // hidden one of the same class. If none is found, the step stays failed.
        TFRM_PPL_WK_WKGRP *w = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<TFRM_PPL_WK_WKGRP *>(top); found && found->isVisible())
                w = found;
        if (w) {
            roadui::chooseData(w->cbWkGrpNo, groupValue, kv::ImageComboBox::ValueRole);
            boxes.ok();
            roadui::click(w->cxButton12);
            QStringList names;
            for (int r = 0; r < riders->rowCount(); ++r)
                if (riders->rider(r).wkCode == a || riders->rider(r).wkCode == b)
                    names << riders->rider(r).wkGrpName;
            // The server puts both riders, and only they, into the group.
            const QString groupNo = groupValue.mid(1);
            // Asks the server about each listed rider, not just the two chosen, so a third one put
            // into the group by mistake makes the lists differ.
            QStringList inGroup;
            for (int r = 0; r < riders->rowCount(); ++r)
                if (kvts::deduct::riderGroupNo(fx->data(), riders->rider(r).wkCode) == groupNo)
                    inGroup << riders->rider(r).wkCode;
            // Both lists are sorted because the order of the riders in the grid says nothing about
            // the result.
            inGroup.sort();
            QStringList wanted{a, b};
            wanted.sort();
            assigned = boxes.last().text == QStringLiteral("정상적으로 처리되었습니다.") && tickedRows == 2 &&
                       inGroup == wanted && names.size() == 2 && names.at(0) == name && names.at(1) == name;
            seen = boxes.last().text + QStringLiteral(" / ") + names.join(QLatin1Char(',')) +
                   QStringLiteral(" / %1 rows ticked; the server's group %2 holds [%3]")
                       .arg(tickedRows)
                       .arg(groupNo, inGroup.join(QLatin1Char(',')));
        }
    }
    add(QStringLiteral("two riders put into the group show \"정상적으로 처리되었습니다.\" and the new \"차감그룹명\""),
        assigned, seen);
    return boxes.shownCount() - before;
}

} // namespace kv::road
