/*
 * Takes one new employee through the person editor and compares three views of each save: the box
 * shown, the request in the journal and the row the server holds. A journal mark is taken before
 * an action and sentSince reads from that mark, so earlier requests of the same procedure are not
 * counted. The employee code read after the first save is the key to the later server lookups, so
 * the steps have to run in this order. Failed checks are reported through add and the road goes
 * on; it stops early when the screen or the editor does not come up.
 */
#include "road_employee.h"

namespace kv::road {

int employeeEditorRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                       const std::function<void(const QString &, bool, const QString &)> &add)
{
    const int before = boxes.shownCount();
    TFRM_PEOPLE_NEW *screen =
        peopleScreenInFront(QStringLiteral("the employee editor's road starts on the people screen"), add);
    if (!screen)
        return 0;
    roadui::clickTab(screen->pageControl, 0);
    // The program keeps this opener hidden; the road presses it as the program does.
    screen->CBT_PEOPLE_ADD0->click();
    TFRM_PPL_MNG *e = screen->personEditor();
    // The title is part of the condition because the same editor class also serves riders, under
    // the title "배송원 관리".
    if (!e || !e->isVisible() || e->windowTitle() != QStringLiteral("종업원 관리")) {
        add(QStringLiteral("the hidden \"종업원 등록\" opens \"종업원 관리\""), false,
            e ? e->windowTitle() : QString());
        return boxes.shownCount() - before;
    }
    const auto press = [e](QWidget *button) {
        for (int i = 0; i < e->pageControl->count(); ++i)
            if (e->pageControl->currentIndex() != i && e->pageControl->widget(i)->isAncestorOf(button))
                roadui::clickTab(e->pageControl, i);
        roadui::click(button);
    };
    // The store selected in the editor decides whose staff is searched, as the number check is
    // sent together with this store.
    const QString st = e->CICB_PA_ST->currentData().toString();
    QString takenId, takenEno;
    // Takes the login ID and the number from one and the same row, the first of the store with a
    // non-empty ID. With no such row both stay empty and the check below fails on takenId.
    for (const kvts::Dataset::Row &r : fx->data().findRows(staff::table, staff::Store, st))
        if (takenId.isEmpty()) {
            takenId = r.value(staff::Id);
            takenEno = r.value(staff::Eno);
        }

    // 1. "중복체크" of the login ID and of the employee number: a used one is refused, a free one passes.
    qsizetype mark = fx.journal().size();
    roadui::typeInto(e->CTE_PA_ID, takenId);
    boxes.ok();
    press(e->CBT_AUTH_ID);
    const QString idTaken = boxes.last().text;
    // Read between the two presses: a refusal leaves the button enabled, while a pass disables it,
    // so after the second press this state is gone.
    const bool idRefused = e->CBT_AUTH_ID->isEnabled();
    roadui::typeInto(e->CTE_PA_ID, QStringLiteral("roadclerk1"));
    boxes.ok();
    press(e->CBT_AUTH_ID);
    const QString idFree = boxes.last().text;
    // Both presses lie after the mark, so the count is 2 and the values are those of the last
    // request, the free ID.
    const roadjournal::Sent ids = roadjournal::sentSince(fx, mark, QStringLiteral("CS06_51_V01"));
    mark = fx.journal().size();
    roadui::typeInto(e->CTE_PA_ENO, takenEno);
    boxes.ok();
    press(e->CBT_AUTH_ENO);
    const QString enoTaken = boxes.last().text;
    const bool enoRefused = e->CBT_AUTH_ENO->isEnabled();
    roadui::typeInto(e->CTE_PA_ENO, QStringLiteral("R902"));
    boxes.ok();
    press(e->CBT_AUTH_ENO);
    const QString enoFree = boxes.last().text;
    // The number check sends the store before the number, so the expected values are a pair,
    // unlike the single value of the ID check.
    const roadjournal::Sent enos = roadjournal::sentSince(fx, mark, QStringLiteral("CS06_50_V01"));
    add(QStringLiteral("\"중복체크\" refuses the store's used login ID and employee number and passes free ones"),
        !takenId.isEmpty() && idTaken == QStringLiteral("이미 사용중인 아이디입니다.") && idRefused &&
            idFree == QStringLiteral("사용 가능합니다.") && !e->CBT_AUTH_ID->isEnabled() && ids.count == 2 &&
            ids.values == QStringList{QStringLiteral("roadclerk1")} &&
            enoTaken == QStringLiteral("이미 사용중인 사번입니다.") && enoRefused &&
            enoFree == QStringLiteral("사용 가능합니다.") && !e->CBT_AUTH_ENO->isEnabled() && enos.count == 2 &&
            enos.values == QStringList{st, QStringLiteral("R902")},
        QStringLiteral("ID %1: \"%2\", \"%3\"; %4 / number %5: \"%6\", \"%7\"; %8")
            .arg(takenId, idTaken, idFree, staff::sentText(ids), takenEno, enoTaken, enoFree, staff::sentText(enos)));

    // 2. The new employee saved: a code, and the server's staff set holds the employee.
    roadui::typeInto(e->CTE_PA_PASS, QStringLiteral("clerk123"));
    roadui::typeInto(e->CTE_PA_NAME, QStringLiteral("도로점원"));
    roadui::typeInto(e->CTE_PA_AUTH_PHONE, QStringLiteral("010-7100-2345"));
    roadui::typeInto(e->CTE_PA_PHONE, QStringLiteral("010-7100-2345"));
    // The mark moves forward before each save, which lets the checks demand exactly one request
    // for one press.
    mark = fx.journal().size();
    boxes.ok();
    press(e->CBT_SAVE_WORKER);
    const QString code = e->personCode;
    const roadjournal::Sent created = roadjournal::sentSince(fx, mark, QStringLiteral("CS06_52_V01"));
    // An unknown code gives no row, so the check tests row before it reads through it.
    auto row = fx->data().findRow(staff::table, staff::Code, code);
    // The phone number is typed with dashes and must leave without them: "010-7100-2345" is
    // expected as "01071002345" in item 6. The ID is compared both in the request and in the
    // stored row, so a value lost on either side shows.
    add(QStringLiteral("a new employee saved says \"저장했습니다.\", shows its code and is in the server's staff"),
        boxes.last().text == QStringLiteral("저장했습니다.") && !code.isEmpty() && e->CTE_PA_WORK_CD->text() == code &&
            created.count == 1 && created.values.size() == 13 && created.values.value(0) == USER_INFO.ID &&
            created.values.value(1) == st && created.values.value(2) == QStringLiteral("roadclerk1") &&
            created.values.value(6) == QStringLiteral("01071002345") && row &&
            row->value(staff::Kind) == QStringLiteral("E") && row->value(staff::Id) == QStringLiteral("roadclerk1") &&
            row->value(staff::Eno) == QStringLiteral("R902") && row->value(staff::Name) == QStringLiteral("도로점원"),
        QStringLiteral("%1, code %2; %3").arg(boxes.last().text, code, staff::sentText(created)));

    // 3. Changed and saved again: the change goes to the server as the employee's.
    roadui::typeInto(e->CTE_PA_NAME, QStringLiteral("도로점원이"));
    roadui::typeInto(e->CTE_PA_ADD, QStringLiteral("서울시 도로구 2"));
    mark = fx.journal().size();
    boxes.ok();
    press(e->CBT_SAVE_WORKER);
    // A second save must go out as CS06_55_V01 with the existing code in item 1, not as another
    // CS06_52_V01, which created the employee.
    const roadjournal::Sent changed = roadjournal::sentSince(fx, mark, QStringLiteral("CS06_55_V01"));
    // Looked up again, so that the name compared is the one held after this save.
    row = fx->data().findRow(staff::table, staff::Code, code);
    add(QStringLiteral("the employee changed and saved again is changed on the server"),
        boxes.last().text == QStringLiteral("저장했습니다.") && changed.count == 1 && changed.values.size() == 14 &&
            changed.values.value(1) == code && changed.values.value(2) == QStringLiteral("1") && row &&
            row->value(staff::Name) == QStringLiteral("도로점원이") &&
            staff::saved(fx, code, "addr") == QStringLiteral("서울시 도로구 2"),
        QStringLiteral("%1; %2; server name %3, address %4")
            .arg(boxes.last().text, staff::sentText(changed), row ? row->value(staff::Name) : QString(),
                 staff::saved(fx, code, "addr")));

    // 4. A photo through the image store, registered as the employee's.
    kv::FileDialogSeam::activate();
    // The file is queued before the button is pressed, so the dialog seam has its answer ready.
    // The seam is switched off again right after the upload.
    kv::FileDialogSeam::queue(QFINDTESTDATA("../data/people/rider.png"));
    mark = fx.journal().size();
    boxes.ok();
    press(e->CBT_PA_PEOPLE_PICTURE);
    kv::FileDialogSeam::deactivate();
    const roadjournal::Sent photo = roadjournal::sentSince(fx, mark, QStringLiteral("CS06_53_V01"));
    row = fx->data().findRow(staff::table, staff::Code, code);
    // The stored photo must equal item 1 of the request, and that item must not be empty, or two
    // empty values would pass as a registered photo.
    add(QStringLiteral("\"사진 등록\" registers the employee's photo: \"종업원 이미지가 정상적으로 등록되었습니다\""),
        boxes.last().text == QStringLiteral("종업원 이미지가 정상적으로 등록되었습니다") && photo.count == 1 &&
            photo.values.size() == 2 && photo.values.value(0) == code && row &&
            row->value(staff::Photo) == photo.values.value(1) && !photo.values.value(1).isEmpty(),
        QStringLiteral("%1; %2").arg(boxes.last().text, staff::sentText(photo)));

    // 5. The pay terms on "추가정보": 시급, 아르바이트, paid weekly, 12,000 an hour, in the hall.
    roadui::clickTab(e->pageControl, 1);
    // The number sent is the button's index in its group plus one: indexes 3, 2 and 1 here are
    // expected as "4", "3" and "2" in the request.
    roadui::click(e->grpCalcType->buttons().value(3));
    roadui::click(e->grpPayType->buttons().value(2));
    roadui::click(e->grpPayment->buttons().value(1));
    roadui::typeInto(e->CCE_PA_PAYAMT, QStringLiteral("12000"));
    roadui::chooseData(e->CICB_MOVE_TYPE, QStringLiteral("2"));
    roadui::typeInto(e->CTE_PA_ACCOUNT_OWNER, QStringLiteral("도로점원이"));
    mark = fx.journal().size();
    boxes.ok();
    press(e->cxButton9);
    const roadjournal::Sent terms = roadjournal::sentSince(fx, mark, QStringLiteral("CS06_57_V01"));
    const QString held = staff::saved(fx, code, "terms");
    // Items 4 to 8 are the account owner, the three button numbers and the amount in that order,
    // and item 10 is the choice made in CICB_MOVE_TYPE. termsHeld then compares the request with
    // what the server stored.
    add(QStringLiteral("the employee's pay terms saved on \"추가정보\" are the server's"),
        boxes.last().text == QStringLiteral("저장했습니다.") && terms.count == 1 && terms.values.size() == 11 &&
            terms.values.value(1) == code &&
            terms.values.mid(4, 5) == QStringList{QStringLiteral("도로점원이"), QStringLiteral("4"),
                                                  QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("12000")} &&
            terms.values.value(10) == QStringLiteral("2") && staff::termsHeld(held, terms.values),
        QStringLiteral("%1; %2; server %3").arg(boxes.last().text, staff::sentText(terms), held));
    // The first tab is brought back before closing, so the editor is not left on "추가정보".
    roadui::clickTab(e->pageControl, 0);
    e->close();
    return boxes.shownCount() - before;
}

} // namespace kv::road
