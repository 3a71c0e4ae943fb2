#include "road_lost_people.h"

namespace kv::road {

namespace {

int listedGroups(kv::people::WkGrpTab *tab, const QString &name)
{
    int n = 0;
    for (int r = 0; r < tab->groupModel()->rowCount(); ++r)
        n += tab->groupModel()->cell(r, 0).toString() == name ? 1 : 0;
    return n;
}

// A group whose save's reply is lost after the server took it while the store's groups cannot be read
// either: one box that waits tells both; the next "저장" reads the list and, while it still fails, sends
// nothing and tells the user to wait in one box; once the list reads again the next "저장" finds the group
// and closes the editor, sending nothing.
void lostWhileListFails(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, kv::people::WkGrpTab *tab,
                        const std::function<void(const QString &, bool, const QString &)> &add)
{
    const QString name = QStringLiteral("목록없는차감 ") + QTime::currentTime().toString(QStringLiteral("HHmmss"));
    const auto held = [&fx, &name] {
        return int(fx.server().data().findRows(QStringLiteral("ppl_wkgrp"), 1, name).size());
    };
    const auto sent = [&fx](const QString &proc) { return int(fx->requests(proc).size()); };
    roadui::click(tab->btnWkGrpAdd);
    TFRM_PPL_WKGRP *ge = tab->groupEditor();
    if (!ge || !ge->isVisible()) {
        add(QStringLiteral("\"추가\" opens the deduction-group editor again"), false, QString());
        return;
    }
    roadui::typeInto(ge->edtWkGrpName, name);
    const int saves = sent(kv::people::kGroupSaveProc), lists = sent(kv::people::kGroupsProc);
    // The list read after the lost save and the next press's read get no reply (the tab does not read a list
    // just found unreadable).
    fx->scriptFault(kv::people::kGroupSaveProc, kvts::Fault::appliedThenDrop());
    fx->scriptFault(kv::people::kGroupsProc, kvts::Fault::dropBeforeReply(), 2);
    const int firstBox = boxes.shownCount();
    boxes.ok(); // the one box: unknown, and the list not read
    roadui::click(ge->btnUsrSave);
    const QList<kv::MsgBoxSeam::Shown> firstTold = boxes.shown().mid(firstBox);
    const bool oneBoxTold = firstTold.size() == 1 && firstTold.at(0).text == kv::people::unknownListUnreadText() &&
                            firstTold.at(0).kind == kv::notDoneBoxKind();
    add(QStringLiteral("a deduction group lost after the server took it while the groups cannot be read: told "
                       "unknown and the list not read in one box that waits, and the editor keeps the name"),
        sent(kv::people::kGroupSaveProc) == saves + 1 && sent(kv::people::kGroupsProc) == lists + 1 && oneBoxTold &&
            ge->isVisible() && ge->edtWkGrpName->text() == name && held() == 1,
        QStringLiteral("%1 sent, %2 list reads; %3 boxes [%4]; editor shown %5; the server holds %6")
            .arg(sent(kv::people::kGroupSaveProc) - saves)
            .arg(sent(kv::people::kGroupsProc) - lists)
            .arg(firstTold.size())
            .arg(boxes.texts().mid(firstBox).join(QStringLiteral(" / ")))
            .arg(ge->isVisible())
            .arg(held()));

    const QStringList waitTold = roadui::clickTold(boxes, ge->btnUsrSave); // the wait text
    add(QStringLiteral("the deduction group's \"저장\" pressed again while the groups still cannot be read reads "
                       "them, sends nothing and tells the user to wait in one box"),
        sent(kv::people::kGroupSaveProc) == saves + 1 && sent(kv::people::kGroupsProc) == lists + 2 &&
            waitTold == QStringList{kv::rereadPendingText()} && boxes.last().kind == QLatin1String("I") &&
            ge->isVisible() && held() == 1,
        QStringLiteral("%1 sent, %2 list reads; boxes [%3]; editor shown %4")
            .arg(sent(kv::people::kGroupSaveProc) - saves)
            .arg(sent(kv::people::kGroupsProc) - lists)
            .arg(waitTold.join(QStringLiteral(" / ")))
            .arg(ge->isVisible()));

    const int thirdBox = boxes.shownCount();
    roadui::click(ge->btnUsrSave);
    add(QStringLiteral("once the groups read again, the deduction group's \"저장\" finds the group, sends nothing "
                       "and closes the editor; the server holds the group once and the list shows it once"),
        sent(kv::people::kGroupSaveProc) == saves + 1 && boxes.shownCount() == thirdBox && !ge->isVisible() &&
            held() == 1 && listedGroups(tab, name) == 1 && boxes.allAnswersConsumed(),
        QStringLiteral("%1 sent; %2 boxes [%3]; editor shown %4; the server holds %5, listed %6")
            .arg(sent(kv::people::kGroupSaveProc) - saves)
            .arg(boxes.shownCount() - thirdBox)
            .arg(boxes.texts().mid(thirdBox).join(QStringLiteral(" / ")))
            .arg(ge->isVisible())
            .arg(held())
            .arg(listedGroups(tab, name)));
}

} // namespace

int lostPeopleRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                   const std::function<void(const QString &, bool, const QString &)> &add)
{
    const int before = boxes.shownCount();
    roadui::click(FRM_MAIN->btnMainTopWorker); // "직원"
    TFRM_PEOPLE_NEW *screen = FRM_PEOPLE_NEW;
    if (!screen || !screen->isVisible()) {
        add(QStringLiteral("\"직원\" opens the people screen for the lost replies"), false, QString());
        return boxes.shownCount() - before;
    }
    // The deduction-group editor: a save lost before the server took it keeps the editor with the typed
    // name (the list read again does not hold it), and the next "저장" saves it once; a save lost after the
    // server took it closes the editor as after done.
    roadui::clickTab(screen->pageControl, 3);
    kv::people::WkGrpTab *tab = screen->wkGrpTab();
    const QString groupProc = QStringLiteral("CS07_29_V01");
    const auto heldGroups = [&fx](const QString &name) {
        return int(fx.server().data().findRows(QStringLiteral("ppl_wkgrp"), 1, name).size());
    };
    const QString kept = QStringLiteral("분실전차감 ") + QTime::currentTime().toString(QStringLiteral("HHmmss"));
    roadui::click(tab->btnWkGrpAdd);
    TFRM_PPL_WKGRP *ge = tab->groupEditor();
    if (!ge || !ge->isVisible()) {
        add(QStringLiteral("\"추가\" opens the deduction-group editor"), false, QString());
        return boxes.shownCount() - before;
    }
    roadui::typeInto(ge->edtWkGrpName, kept);
    const qsizetype groupSaves = fx->requests(groupProc).size();
    fx->scriptFault(groupProc, kvts::Fault::dropBeforeReply());
    boxes.ok();
    roadui::click(ge->btnUsrSave);
    const QString toldKept = boxes.last().text;
    const bool stayed = ge->isVisible() && ge->edtWkGrpName->text() == kept && heldGroups(kept) == 0;
    boxes.ok();
    roadui::click(ge->btnUsrSave);
    add(QStringLiteral("a deduction group lost before the server took it: told unknown, the editor keeps the "
                       "name, and the next \"저장\" saves it once"),
        toldKept == kv::unknownOutcomeText() && stayed && boxes.last().text == LAN_DONE && !ge->isVisible() &&
            fx->requests(groupProc).size() - groupSaves == 2 && heldGroups(kept) == 1,
        QStringLiteral("told \"%1\", stayed %2, then \"%3\"; %4 sent, the server holds %5")
            .arg(toldKept.left(20))
            .arg(stayed)
            .arg(boxes.last().text)
            .arg(fx->requests(groupProc).size() - groupSaves)
            .arg(heldGroups(kept)));
    const QString landed = QStringLiteral("분실후차감 ") + QTime::currentTime().toString(QStringLiteral("HHmmss"));
    roadui::click(tab->btnWkGrpAdd);
    roadui::typeInto(ge->edtWkGrpName, landed);
    const qsizetype landedSaves = fx->requests(groupProc).size();
    fx->scriptFault(groupProc, kvts::Fault::appliedThenDrop());
    boxes.ok();
    roadui::click(ge->btnUsrSave);
    bool listed = false;
    for (int r = 0; r < tab->groupModel()->rowCount(); ++r)
        listed = listed || tab->groupModel()->cell(r, 0).toString() == landed;
    add(QStringLiteral("a deduction group lost after the server took it: told unknown, the list read again shows "
                       "it and the editor closes"),
        boxes.last().text == kv::unknownOutcomeText() && !ge->isVisible() && listed &&
            fx->requests(groupProc).size() - landedSaves == 1 && heldGroups(landed) == 1,
        QStringLiteral("told \"%1\", editor shown %2, listed %3; %4 sent, the server holds %5")
            .arg(boxes.last().text.left(20))
            .arg(ge->isVisible())
            .arg(listed)
            .arg(fx->requests(groupProc).size() - landedSaves)
            .arg(heldGroups(landed)));
    lostWhileListFails(fx, boxes, tab, add);
    return boxes.shownCount() - before;
}

} // namespace kv::road
