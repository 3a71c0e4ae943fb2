#include "road_lost_people.h"

namespace kv::road {

namespace lostpeople {

// The codes of the people the server holds under a login ID.
QStringList heldWithId(kv::test::ServerFixture &fx, const QString &id)
{
    QStringList codes;
    for (const kvts::Dataset::Row &r : fx.server().data().rows(QStringLiteral("ppl_staff")))
        if (r.value(5) == id)
            codes << r.value(4);
    return codes;
}

// The numbers of the deductions the server holds for a person.
QStringList heldDeductions(kv::test::ServerFixture &fx, const QString &code)
{
    QStringList nos;
    for (const kvts::Dataset::Row &r : fx.server().data().rows(QStringLiteral("ped_deduct")))
        if (r.value(1) == code)
            nos << r.value(0);
    return nos;
}

} // namespace lostpeople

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
    roadui::clickTab(screen->pageControl, 0);
    // The program keeps this opener hidden; the road presses it as the program does.
    screen->cxButton5->click();
    TFRM_PPL_MNG *e = screen->personEditor();
    if (!e || !e->isVisible() || e->CCB_REG_GUBUN != 0) {
        add(QStringLiteral("the hidden \"배송원 등록\" opens a new rider"), false, QString());
        return boxes.shownCount() - before;
    }
    const auto press = [e](QWidget *button) {
        for (int i = 0; i < e->pageControl->count(); ++i)
            if (e->pageControl->currentIndex() != i && e->pageControl->widget(i)->isAncestorOf(button))
                roadui::clickTab(e->pageControl, i);
        roadui::click(button);
    };

    // 1. A new rider whose reply is lost after the server added him.
    const QString id = QStringLiteral("lostrider7");
    roadui::typeInto(e->CTE_JUMINNUM, QStringLiteral("910203"));
    roadui::typeInto(e->CTE_JUMINNUM2, QStringLiteral("1234567"));
    roadui::typeInto(e->edtRealNM, QStringLiteral("응답분실"));
    roadui::typeInto(e->CTE_PA_ID, id);
    boxes.ok();
    press(e->CBT_AUTH_ID);
    roadui::typeInto(e->CTE_PA_ENO, QStringLiteral("L907"));
    boxes.ok();
    press(e->CBT_AUTH_ENO);
    roadui::typeInto(e->CTE_PA_PASS, QStringLiteral("lost1234"));
    roadui::typeInto(e->CTE_PA_NAME, QStringLiteral("응답분실"));
    roadui::typeInto(e->CTE_PA_AUTH_PHONE, QStringLiteral("010-7100-2345"));
    roadui::typeInto(e->CTE_PA_PHONE, QStringLiteral("010-7100-2345"));
    const QString newProc = QStringLiteral("CS07_18_V03");
    const qsizetype inserts = fx->requests(newProc).size();
    const qsizetype staffReads = fx->requests(QStringLiteral("CS07_01_V02")).size();
    fx->scriptFault(newProc, kvts::Fault::appliedThenDrop());
    boxes.ok();
    press(e->CBT_SAVE_WORKER);
    const QString told = boxes.last().text;
    const qsizetype sent = fx->requests(newProc).size() - inserts;
    const bool reread = fx->requests(QStringLiteral("CS07_01_V02")).size() > staffReads;
    QStringList held = lostpeople::heldWithId(fx, id);
    add(QStringLiteral("a new rider whose reply is lost: one request, the unknown text, the staff list read again "
                       "and the rider the server holds opened"),
        sent == 1 && told == kv::unknownOutcomeText() && reread && held.size() == 1 && e->CCB_REG_GUBUN == 1 &&
            e->personCode == held.first() && e->CTE_PA_WORK_CD->text() == held.first() &&
            e->CTE_PA_NAME->text() == QStringLiteral("응답분실"),
        QStringLiteral("%1 sent, re-read %2, told \"%3\"; server holds [%4], editor shows %5 (mode %6)")
            .arg(sent)
            .arg(reread)
            .arg(told.left(20), held.join(QLatin1Char(',')), e->personCode)
            .arg(e->CCB_REG_GUBUN));
    const QString code = e->personCode;
    boxes.ok();
    press(e->CBT_SAVE_WORKER);
    held = lostpeople::heldWithId(fx, id);
    add(QStringLiteral("the second \"저장하기\" changes that rider: the server holds him once"),
        boxes.last().text == QStringLiteral("저장했습니다.") && fx->requests(newProc).size() - inserts == 1 &&
            held.size() == 1 && fx->lastRequest(QStringLiteral("CS07_19_V03")).value(1) == code,
        QStringLiteral("%1; %2 new-rider requests; server holds [%3]")
            .arg(boxes.last().text)
            .arg(fx->requests(newProc).size() - inserts)
            .arg(held.join(QLatin1Char(','))));

    // 2. A new deduction whose reply is lost after the server charged it.
    if (code.isEmpty()) {
        e->hide();
        return boxes.shownCount() - before;
    }
    const QString addProc = QStringLiteral("CS07_11_V01");
    const qsizetype charges = fx->requests(addProc).size();
    const qsizetype detailReads = fx->requests(QStringLiteral("CS07_16_V01")).size();
    press(e->CBT_CHARGE_ADD);
    fx->scriptFault(addProc, kvts::Fault::appliedThenDrop());
    boxes.ok();
    press(e->CBT_CHARGE_SAVE);
    const QString toldCharge = boxes.last().text;
    const qsizetype charged = fx->requests(addProc).size() - charges;
    const bool listRead = fx->requests(QStringLiteral("CS07_16_V01")).size() > detailReads;
    QStringList nos = lostpeople::heldDeductions(fx, code);
    const QString shownNo = e->deductions()->rowCount() == 1 ? e->deductions()->deduction(0).no : QString();
    add(QStringLiteral("a deduction whose reply is lost: one request, the unknown text, the list read again with "
                       "the server's number"),
        charged == 1 && toldCharge == kv::unknownOutcomeText() && listRead && nos.size() == 1 && shownNo == nos.first(),
        QStringLiteral("%1 sent, re-read %2, told \"%3\"; server holds [%4], grid %5 rows, number %6")
            .arg(charged)
            .arg(listRead)
            .arg(toldCharge.left(20), nos.join(QLatin1Char(',')))
            .arg(e->deductions()->rowCount())
            .arg(shownNo));
    boxes.ok();
    press(e->CBT_CHARGE_SAVE);
    nos = lostpeople::heldDeductions(fx, code);
    add(QStringLiteral("the second \"저장\" changes the deduction: the server charges it once"),
        boxes.last().text == QStringLiteral("저장했습니다.") && fx->requests(addProc).size() - charges == 1 &&
            nos.size() == 1 && e->deductions()->rowCount() == 1,
        QStringLiteral("%1; %2 inserts; server holds [%3]")
            .arg(boxes.last().text)
            .arg(fx->requests(addProc).size() - charges)
            .arg(nos.join(QLatin1Char(','))));
    roadui::clickTab(e->pageControl, 0);
    e->close();

    // 3. The deduction-group editor: a save lost before the server took it keeps the editor with the typed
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
