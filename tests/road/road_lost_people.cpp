#include "road_lost_people.h"

namespace kv::road {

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
    return boxes.shownCount() - before;
}

} // namespace kv::road
