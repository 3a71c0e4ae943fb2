#pragma once
// The person editor's road, as the demo branch user on "배송원 관리": the hidden "배송원 등록" opens the
// editor, a new rider passes the checks and is saved with a code; a photo and a contract go to the image
// store (the file dialog answered) and the contract shows as a thumbnail; a deduction saved twice is one
// row on the server and the fee group's rules show "배달대행료"; the hidden "배송원 수정" reopens the rider;
// a group saved on "배달설정" is the rider's "차감그룹명" in the next riders list.
// The editor is saved as pictures beside the test ("road_person_editor.png", its photo, and
// "road_person_editor_documents.png", its thumbnails). Returns the boxes answered.

#include "foundation/system/filedialogs.h"
#include "msgboxanswerer.h"
#include "people/editor/deductionmodel.h"
#include "people/editor/frm_ppl_mng.h"
#include "people/frm_people_new.h"
#include "people/history/frm_ppl_history.h"
#include "serverfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QtTest>

#include <functional>

namespace kv::road {

inline int personEditorRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                            const std::function<void(const QString &, bool, const QString &)> &add)
{
    const int before = boxes.shownCount();
    TFRM_PEOPLE_NEW *screen = FRM_PEOPLE_NEW;
    if (!screen)
        return 0;
    screen->pageControl->setCurrentIndex(0);

    // 1. A new rider through the hidden button.
    screen->cxButton5->click();
    TFRM_PPL_MNG *e = screen->personEditor();
    if (!e) {
        add(QStringLiteral("the hidden \"배송원 등록\" opens the person editor"), false, QString());
        return boxes.shownCount() - before;
    }
    e->CTE_JUMINNUM->setText(QStringLiteral("880512"));
    e->CTE_JUMINNUM2->setText(QStringLiteral("1234567"));
    e->edtRealNM->setText(QStringLiteral("도로주행"));
    e->CTE_PA_ID->setText(QStringLiteral("roadrider1"));
    boxes.ok();
    e->CBT_AUTH_ID->click();
    e->CTE_PA_ENO->setText(QStringLiteral("R901"));
    boxes.ok();
    e->CBT_AUTH_ENO->click();
    e->CTE_PA_PASS->setText(QStringLiteral("road1234"));
    e->CTE_PA_NAME->setText(QStringLiteral("도로주행"));
    e->CTE_PA_AUTH_PHONE->setText(QStringLiteral("010-7000-1234"));
    e->CTE_PA_PHONE->setText(QStringLiteral("010-7000-1234"));
    boxes.ok();
    e->CBT_SAVE_WORKER->click();
    const QString code = e->CTE_CODE;
    add(QStringLiteral("the hidden \"배송원 등록\" saves a new rider: \"저장했습니다.\" and a code"),
        e->windowTitle() == QStringLiteral("배송원 관리") && boxes.last().text == QStringLiteral("저장했습니다.") &&
            !code.isEmpty() && e->CTE_PA_WORK_CD->text() == code,
        boxes.last().text + QStringLiteral(" / code ") + code);

    // 2. A photo and a contract through the image store.
    kv::FileDialogSeam::activate();
    const QString png = QFINDTESTDATA("../data/people/rider.png");
    kv::FileDialogSeam::queue(png);
    boxes.ok();
    e->CBT_PA_PEOPLE_PICTURE->click();
    const bool photo = boxes.last().text == QStringLiteral("배송원 이미지가 정상적으로 등록되었습니다");
    kv::FileDialogSeam::queue(png);
    boxes.ok();
    e->CBT_WORKIMG_UPLOAD->click();
    kv::FileDialogSeam::deactivate();
    const bool thumb = !e->thumbs(0).isEmpty() && !e->thumbs(0).first()->picture.isNull();
    add(QStringLiteral("\"사진 등록\" and \"계약서 등록\" reach the image store; the contract shows as a thumbnail"),
        photo && thumb && fx->httpRequests(QStringLiteral("/linkage/fileUpload.asp")).size() >= 2,
        QStringLiteral("photo %1, thumbnail %2, uploads %3")
            .arg(photo)
            .arg(thumb)
            .arg(fx->httpRequests(QStringLiteral("/linkage/fileUpload.asp")).size()));

    // 3. A deduction saved twice is one row; the fee group's rules.
    e->CBT_CHARGE_ADD->click();
    boxes.ok();
    e->CBT_CHARGE_SAVE->click();
    boxes.ok();
    e->CBT_CHARGE_SAVE->click();
    const int inserts = fx->requests(QStringLiteral("CS07_11_V01")).size();
    e->pageControl->setCurrentIndex(2);
    e->CCB_WK_GRP_NO->setCurrentIndex(e->CCB_WK_GRP_NO->findData(QStringLiteral("312")));
    add(QStringLiteral("a deduction saved twice is one row; the fee group's rules show \"배달대행료\""),
        inserts == 1 && e->deductions()->rowCount() == 1 && e->lblRangeBand->text() == QStringLiteral("배달대행료") &&
            e->rules()->rowCount() > 0,
        QStringLiteral("%1 inserts, %2 rows, band %3, %4 rules")
            .arg(inserts)
            .arg(e->deductions()->rowCount())
            .arg(e->lblRangeBand->text())
            .arg(e->rules()->rowCount()));
    e->pageControl->setCurrentIndex(0);
    e->grab().save(QStringLiteral("road_person_editor.png"));
    e->pageControl->setCurrentIndex(3);
    e->grab().save(QStringLiteral("road_person_editor_documents.png"));

    // 4. The hidden "배송원 수정" reopens the rider.
    screen->CBT_SEARCH0->click();
    for (int r = 0; r < screen->ridersModel()->rowCount(); ++r)
        if (screen->ridersModel()->rider(r).wkCode == code)
            screen->CTV_PEOPLE_VIEW->setCurrentIndex(
                screen->ridersFilter()->mapFromSource(screen->ridersModel()->index(r, 1)));
    screen->cxButton6->click();
    add(QStringLiteral("the hidden \"배송원 수정\" reopens the rider with these values"),
        e->CTE_CODE == code && e->CTE_PA_NAME->text() == QStringLiteral("도로주행") &&
            e->CTE_JUMINNUM->text() == QStringLiteral("880512") && e->thumbs(0).size() >= 1,
        QStringLiteral("code %1, name %2").arg(e->CTE_CODE, e->CTE_PA_NAME->text()));

    // 5. "평가내역" opens the rider's rating history and loads it.
    e->pageControl->setCurrentIndex(0);
    e->CBT_GRADE_LIST->click();
    QString shownFor;
    int ratingRows = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *h = qobject_cast<TFRM_PPL_HISTORY *>(w); h && h->isVisible()) {
            shownFor = h->sWk_Code;
            ratingRows = h->model()->rowCount();
            h->close();
        }
    add(QStringLiteral("\"평가내역\" opens the rider's rating history and lists the ratings"),
        shownFor == code && ratingRows > 0 && fx->lastRequest(QStringLiteral("CS07_23_V01")).value(4) == code,
        QStringLiteral("history of \"%1\", %2 rows").arg(shownFor).arg(ratingRows));

    // 6. A group saved on "배달설정" is the rider's "차감그룹명" in the next riders list.
    e->pageControl->setCurrentIndex(2);
    e->CCB_WK_GRP_NO->setCurrentIndex(e->CCB_WK_GRP_NO->findData(QStringLiteral("312")));
    const QString groupName = e->CCB_WK_GRP_NO->currentText();
    boxes.ok();
    e->cxButton12->click();
    const QString saved = boxes.last().text;
    screen->CBT_SEARCH0->click();
    QString listed;
    for (int r = 0; r < screen->ridersModel()->rowCount(); ++r)
        if (screen->ridersModel()->rider(r).wkCode == code)
            listed = screen->ridersModel()->rider(r).wkGrpName;
    add(QStringLiteral("a group saved on \"배달설정\" shows as the rider's \"차감그룹명\""),
        saved == QStringLiteral("저장했습니다.") && !groupName.isEmpty() && listed == groupName,
        QStringLiteral("%1; listed \"%2\" for \"%3\"").arg(saved, listed, groupName));
    e->pageControl->setCurrentIndex(0);
    e->hide();
    return boxes.shownCount() - before;
}

} // namespace kv::road
