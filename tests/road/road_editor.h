#pragma once
// The person editor's road, as the demo branch user on "배송원 관리": the hidden "배송원 등록" opens the
// editor, a new rider passes the checks and is saved with a code; a photo and a contract go to the image
// store (the file dialog answered) and the contract shows as a thumbnail; a deduction saved twice is one
// row on the server and the fee group's rules show "배달대행료"; the hidden "배송원 수정" reopens the rider;
// a group saved on "배달설정" is the rider's "차감그룹명" in the next riders list. Reopening the rider over the
// group chosen but not saved asks before dropping it, and the user agrees.
// Inside the editor every field is typed into and every button, tab and list clicked; the editor's openers stay
// hidden on the screen, so those two are pressed as the program does.
// The editor is saved as pictures beside the test program ("road_person_editor.png", its photo, and
// "road_person_editor_documents.png", its thumbnails). Returns the boxes answered.

#include "foundation/system/filedialogseam.h"
#include "foundation/system/questions.h"
#include "msgboxanswerer.h"
#include "people/editor/deductionmodel.h"
#include "people/editor/frm_ppl_mng.h"
#include "people/frm_people_new.h"
#include "people/history/frm_ppl_history.h"
#include "road_people.h"
#include "road_ui.h"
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

int personEditorRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                     const std::function<void(const QString &, bool, const QString &)> &add);

} // namespace kv::road
