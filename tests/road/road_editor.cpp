/*
 * Walks one person editor through numbered steps in which later steps rely on what earlier ones
 * left. The code read after the first save identifies the rider in the list, in the reopened
 * editor and in the history window, and the fee group left unsaved in step 3 is what raises the
 * question in step 4. Answers are queued in boxes before the click that brings the box up. Results
 * go to add as a name, a pass flag and a detail; a failed check does not stop the road, while a
 * missing screen or editor does.
 */
#include "road_editor.h"

namespace kv::road {

int personEditorRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                     const std::function<void(const QString &, bool, const QString &)> &add)
{
    // The return value is a difference from this count, so boxes answered by earlier roads are not
    // included.
    const int before = boxes.shownCount();
    TFRM_PEOPLE_NEW *screen =
        peopleScreenInFront(QStringLiteral("the person editor's road starts on the people screen"), add);
    if (!screen)
        return 0;
    roadui::clickTab(screen->pageControl, 0);

    // 1. A new rider through the hidden button.
    // The program keeps this opener hidden; the road presses it as the program does.
    screen->cxButton5->click();
    TFRM_PPL_MNG *e = screen->personEditor();
    if (!e) {
        add(QStringLiteral("the hidden \"배송원 등록\" opens the person editor"), false, QString());
        return boxes.shownCount() - before;
    }
    // A button is clicked on its tab, which the user brings to the front first.
    const auto press = [e](QWidget *button) {
        // Finds the tab page that contains the button and brings it forward unless it is already
        // current. A button outside the pages is clicked with no tab change.
        for (int i = 0; i < e->pageControl->count(); ++i)
            if (e->pageControl->currentIndex() != i && e->pageControl->widget(i)->isAncestorOf(button))
                roadui::clickTab(e->pageControl, i);
        roadui::click(button);
    };
    roadui::typeInto(e->CTE_JUMINNUM, QStringLiteral("880512"));
    roadui::typeInto(e->CTE_JUMINNUM2, QStringLiteral("1234567"));
    roadui::typeInto(e->edtRealNM, QStringLiteral("도로주행"));
    roadui::typeInto(e->CTE_PA_ID, QStringLiteral("roadrider1"));
    boxes.ok();
    press(e->CBT_AUTH_ID);
    roadui::typeInto(e->CTE_PA_ENO, QStringLiteral("R901"));
    boxes.ok();
    press(e->CBT_AUTH_ENO);
    roadui::typeInto(e->CTE_PA_PASS, QStringLiteral("road1234"));
    roadui::typeInto(e->CTE_PA_NAME, QStringLiteral("도로주행"));
    roadui::typeInto(e->CTE_PA_AUTH_PHONE, QStringLiteral("010-7000-1234"));
    roadui::typeInto(e->CTE_PA_PHONE, QStringLiteral("010-7000-1234"));
    boxes.ok();
    press(e->CBT_SAVE_WORKER);
    // Steps 4 to 6 look the rider up by this code, so it is read right after the save.
    const QString code = e->personCode;
    add(QStringLiteral("the hidden \"배송원 등록\" saves a new rider: \"저장했습니다.\" and a code"),
        e->windowTitle() == QStringLiteral("배송원 관리") && boxes.last().text == QStringLiteral("저장했습니다.") &&
            !code.isEmpty() && e->CTE_PA_WORK_CD->text() == code,
        boxes.last().text + QStringLiteral(" / code ") + code);

    // 2. A photo and a contract through the image store.
    kv::FileDialogSeam::activate();
    // The same picture serves twice: it is queued once for the photo and again for the contract.
    const QString png = QFINDTESTDATA("../data/people/rider.png");
    kv::FileDialogSeam::queue(png);
    boxes.ok();
    press(e->CBT_PA_PEOPLE_PICTURE);
    // Judged before the contract is uploaded, because boxes.last() then belongs to the second
    // upload.
    const bool photo = boxes.last().text == QStringLiteral("배송원 이미지가 정상적으로 등록되었습니다");
    kv::FileDialogSeam::queue(png);
    boxes.ok();
    press(e->CBT_WORKIMG_UPLOAD);
    kv::FileDialogSeam::deactivate();
    // The empty check comes first, so first() is not called on a list without thumbnails.
    const bool thumb = !e->thumbs(0).isEmpty() && !e->thumbs(0).first()->picture.isNull();
    add(QStringLiteral("\"사진 등록\" and \"계약서 등록\" reach the image store; the contract shows as a thumbnail"),
        photo && thumb && fx->httpRequests(QStringLiteral("/linkage/fileUpload.asp")).size() >= 2,
        QStringLiteral("photo %1, thumbnail %2, uploads %3")
            .arg(photo)
            .arg(thumb)
            .arg(fx->httpRequests(QStringLiteral("/linkage/fileUpload.asp")).size()));

    // 3. A deduction saved twice is one row; the fee group's rules.
    press(e->CBT_CHARGE_ADD);
    boxes.ok();
    press(e->CBT_CHARGE_SAVE);
    boxes.ok();
    press(e->CBT_CHARGE_SAVE);
    // One insert is expected for two presses of save: the second press must not send CS07_11_V01
    // again.
    const int inserts = fx->requests(QStringLiteral("CS07_11_V01")).size();
    // The group combo is on tab 2. The choice is not saved here, and step 4 needs it pending for
    // its question to appear.
    roadui::clickTab(e->pageControl, 2);
    roadui::chooseData(e->CCB_WK_GRP_NO, QStringLiteral("312"));
    add(QStringLiteral("a deduction saved twice is one row; the fee group's rules show \"배달대행료\""),
        inserts == 1 && e->deductions()->rowCount() == 1 && e->lblRangeBand->text() == QStringLiteral("배달대행료") &&
            e->rules()->rowCount() > 0,
        QStringLiteral("%1 inserts, %2 rows, band %3, %4 rules")
            .arg(inserts)
            .arg(e->deductions()->rowCount())
            .arg(e->lblRangeBand->text())
            .arg(e->rules()->rowCount()));
    roadui::clickTab(e->pageControl, 0);
    e->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/road_person_editor.png"));
    roadui::clickTab(e->pageControl, 3);
    e->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/road_person_editor_documents.png"));

    // 4. The hidden "배송원 수정" reopens the rider.
    roadui::click(screen->CBT_SEARCH0);
    // The row number belongs to the riders model, not to the view's own order, so the click goes
    // through clickSourceRow with that model.
    for (int r = 0; r < screen->ridersModel()->rowCount(); ++r)
        if (screen->ridersModel()->rider(r).wkCode == code)
            roadui::clickSourceRow(screen->CTV_PEOPLE_VIEW, screen->ridersModel(), r);
    // The group chosen on "배달설정" was not saved: opening the rider again asks before it is dropped.
    boxes.yes();
    // The program keeps this opener hidden; the road presses it as the program does.
    screen->cxButton6->click();
    // Kept at once, so the check compares the question raised by this opening.
    const QString asked = boxes.last().text;
    add(QStringLiteral("opening the rider again over the unsaved group asks before dropping it"),
        asked == kv::kDiscardChangesQuestion, asked);
    // The reopened rider is read through the pointer from step 1, so this also needs the screen to
    // use the same editor again.
    add(QStringLiteral("the hidden \"배송원 수정\" reopens the rider with these values"),
        e->personCode == code && e->CTE_PA_NAME->text() == QStringLiteral("도로주행") &&
            e->CTE_JUMINNUM->text() == QStringLiteral("880512") && e->thumbs(0).size() >= 1,
        QStringLiteral("code %1, name %2").arg(e->personCode, e->CTE_PA_NAME->text()));

    // 5. "평가내역" opens the rider's rating history and loads it.
    roadui::clickTab(e->pageControl, 0);
    press(e->CBT_GRADE_LIST);
    // The history window is found among the application's top-level widgets. Its rider and row
    // count are copied before it is closed, and it is closed so that it does not stay over the
    // editor in the next step.
    QString shownFor;
    int ratingRows = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *h = qobject_cast<TFRM_PPL_HISTORY *>(w); h && h->isVisible()) {
            shownFor = h->sWk_Code;
            ratingRows = h->model()->rowCount();
            h->close();
        }
    // Item 4 of the last CS07_23_V01 request must carry the rider's code, which ties the rows
    // shown to this rider and not just to the window's own field.
    add(QStringLiteral("\"평가내역\" opens the rider's rating history and lists the ratings"),
        shownFor == code && ratingRows > 0 && fx->lastRequest(QStringLiteral("CS07_23_V01")).value(4) == code,
        QStringLiteral("history of \"%1\", %2 rows").arg(shownFor).arg(ratingRows));

    // 6. A group saved on "배달설정" is the rider's "차감그룹명" in the next riders list.
    roadui::clickTab(e->pageControl, 2);
    // Chosen again because the reopening in step 4 dropped the earlier choice.
    roadui::chooseData(e->CCB_WK_GRP_NO, QStringLiteral("312"));
    const QString groupName = e->CCB_WK_GRP_NO->currentText();
    boxes.ok();
    press(e->cxButton12);
    const QString saved = boxes.last().text;
    // The list is searched again after the save, since the rows loaded earlier hold the group name
    // from before it.
    roadui::click(screen->CBT_SEARCH0);
    QString listed;
    for (int r = 0; r < screen->ridersModel()->rowCount(); ++r)
        if (screen->ridersModel()->rider(r).wkCode == code)
            listed = screen->ridersModel()->rider(r).wkGrpName;
    // An empty group name is ruled out, because a rider missing from the list leaves listed empty
    // and the two would then compare equal.
    add(QStringLiteral("a group saved on \"배달설정\" shows as the rider's \"차감그룹명\""),
        saved == QStringLiteral("저장했습니다.") && !groupName.isEmpty() && listed == groupName,
        QStringLiteral("%1; listed \"%2\" for \"%3\"").arg(saved, listed, groupName));
    roadui::clickTab(e->pageControl, 0);
    // In Qt, hide() sends no close event, so nothing tied to closing the editor runs here.
    e->hide();
    return boxes.shownCount() - before;
}

} // namespace kv::road
