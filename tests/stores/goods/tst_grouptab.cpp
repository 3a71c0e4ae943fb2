// The goods groups tab as a user works it, offscreen and without a server: the group-type picker and its
// filter, the move buttons of the three grids (the groups' moves follow the filtered rows), the check
// boxes over the check columns, the "찾기" bars, the question before unsaved edits are dropped by a store,
// branch or search change, and the group editor dragged by its title strip.

#include "../storecalls_fake.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_org.h"
#include "foundation/records/records_store.h"
#include "foundation/system/messages.h"
#include "foundation/system/questions.h"
#include "goodsgroupfixtures.h"
#include "msgboxanswerer.h"
#include "stores/goods/grouptab.h"
#include "stores/groups/frm_grp_msg.h"
#include "stores/storebar.h"
#include "stores/storegrid.h"
#include "testenv.h"
#include "widgets/inputs/imagecombobox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QTest>

using namespace kv::stores;

namespace {

// Boxes answered as the test says (1 yes, 2 no), each recorded.
class AnsweringCalls : public kv::test::FakeStoreCalls
{
public:
    int answer = 1;
    int showMsg(const QString &text, const QString &) override
    {
        boxes.append(text);
        return answer;
    }
};

TGOODS_LIST goods(const char *no, const char *name, const char *status)
{
    TGOODS_LIST g;
    g.ST_GOODS_NO = QLatin1String(no);
    g.GOODS_NAME = QString::fromUtf8(name);
    g.DATA_STATUS = QLatin1String(status);
    return g;
}

using kv::test::goodsGroup;

void addStore(const char *code, const char *name, const char *br, const char *shopType, const char *master,
              const QList<TGOODS_LIST> &items, const QList<TST_GOODS_GROUP_LIST> &groups)
{
    TST_LIST s;
    s.ST_CODE = QLatin1String(code);
    s.ST_NAME = QString::fromUtf8(name);
    s.BR_CODE = QLatin1String(br);
    s.DATA_STAUS = QStringLiteral("1");
    s.SHOP_TYPE = QLatin1String(shopType);
    s.MASTER_ST_CODE = QLatin1String(master);
    s.GOODS_SYNC_DT = QStringLiteral("20260101000000"); // loaded: no request goes out
    for (const TGOODS_LIST &g : items) {
        s.GOODS_LIST << g;
        s.SL_GOODS_NO << g.ST_GOODS_NO.str();
    }
    s.GOODS_GRP_LST << goodsGroup(code, "0", "", "1");
    for (const TST_GOODS_GROUP_LIST &g : groups) {
        s.GOODS_GRP_LST << g;
        s.SL_GROUP_NO << g.GRP_NO.str();
    }
    ST_LIST << s;
    gsl_StNo << QString::fromLatin1(code);
}

// Two branches: B1 with the store S1 (its master M1 keeps the statistics and printer groups) and M1, B2
// with the convenience store C1.
void setUpStores()
{
    ST_LIST.clear();
    gsl_StNo = kv::CodeList();
    HD_LIST.clear();
    gsl_HdNo = kv::CodeList();
    THD_LIST hd;
    hd.HD_CODE = QStringLiteral("H1");
    hd.DATA_STATUS = QStringLiteral("1");
    for (const char *br : {"B1", "B2"}) {
        TBR_LIST b;
        b.HD_CODE = QStringLiteral("H1");
        b.BR_CODE = QLatin1String(br);
        b.BR_Name = QLatin1String(br);
        b.DATA_STATUS = QStringLiteral("1");
        hd.BR_LIST << b;
    }
    HD_LIST << hd;
    gsl_HdNo << QStringLiteral("H1");
    addStore(
        "S1", "하나반점", "B1", "1", "M1",
        {goods("G1", "짜장면", "1"), goods("G2", "짬뽕", "1"), goods("G3", "탕수육", "2"), goods("G4", "볶음밥", "1")},
        {goodsGroup("S1", "10", "면류", "1", {"G1", "G2", "G3"}), goodsGroup("S1", "11", "요리", "3", {"G3"}),
         goodsGroup("S1", "12", "밥류", "1", {"G4"}), goodsGroup("S1", "13", "자체통계", "4"),
         goodsGroup("S1", "14", "음료", "1")});
    addStore("M1", "본점", "B1", "1", "", {},
             {goodsGroup("M1", "20", "통계", "4"), goodsGroup("M1", "21", "주방프린터", "5")});
    addStore("C1", "편의점", "B2", "2", "", {goods("G9", "삼각김밥", "1")}, {goodsGroup("C1", "30", "진열", "1")});
}

QStringList shownNames(const GroupTab &tab)
{
    QStringList out;
    for (int r = 0; r < tab.shownGroups->rowCount(); ++r)
        out << tab.shownGroups->index(r, 0).data().toString();
    return out;
}

QStringList column(const kv::TextRowModel &model, int c)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.cell(r, c).toString();
    return out;
}

QStringList pickerTexts(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Focuses the row of the groups grid that shows name.
void focusGroupNamed(GroupTab &tab, const QString &name)
{
    for (int r = 0; r < tab.shownGroups->rowCount(); ++r)
        if (tab.shownGroups->index(r, 0).data().toString() == name) {
            tab.cxGridProductGrpGrp->setCurrentIndex(tab.shownGroups->index(r, 0));
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no group row ") + name));
}

void drag(QWidget *handle, QPoint from, QPoint to)
{
    const auto send = [handle](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        QMouseEvent e(type, handle->mapFromGlobal(global).toPointF(), global.toPointF(), Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

} // namespace

class TstGroupTab : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        kv::applyMessageSet(kv::MessageSet::First);
    }

    void init()
    {
        setUpStores();
        m_calls = std::make_unique<AnsweringCalls>();
        m_tab = std::make_unique<GroupTab>(*m_calls);
        m_tab->proc_init(); // branch B1, its first store S1
    }

    void cleanup()
    {
        m_tab.reset();
        m_calls.reset();
    }

    void opensOnTheFirstStore()
    {
        QCOMPARE(m_tab->edit.stCode, QStringLiteral("S1"));
        QCOMPARE(m_tab->FSGRP_SELECT_BR_CODE, QStringLiteral("B1"));
        QCOMPARE(m_tab->edit.masterCode, QStringLiteral("M1"));
        QVERIFY(m_calls->boxes.isEmpty());
        QCOMPARE(column(m_tab->allGoods, 1), (QStringList{"짜장면", "짬뽕", "볶음밥"})); // the stopped goods left out
    }

    // The picker offers the types with a name (no delivery goods for a convenience store); a picked type
    // shows only its groups, the statistics and printer groups being the master store's.
    void typePickerFilters_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("shown");
        const QStringList all{"매장판매상품", "배달주문상품", "상품통계용", "프린터용"};
        QTest::newRow("first type on opening") << "S1" << QString() << all << QStringList{"면류", "밥류", "음료"};
        QTest::newRow("delivery groups") << "S1"
                                         << "3" << all << QStringList{"요리"};
        QTest::newRow("statistics: the master's, not the store's own") << "S1"
                                                                       << "4" << all << QStringList{"통계"};
        QTest::newRow("printer groups of the master") << "S1"
                                                      << "5" << all << QStringList{"주방프린터"};
        QTest::newRow("convenience store")
            << "C1" << QString() << QStringList{"매장판매상품", "상품통계용", "프린터용"} << QStringList{"진열"};
    }
    void typePickerFilters()
    {
        QFETCH(QString, store);
        QFETCH(QString, type);
        QFETCH(QStringList, offered);
        QFETCH(QStringList, shown);
        if (store == QLatin1String("C1"))
            m_tab->bar->branch->setValue(QStringLiteral("B2"));
        QCOMPARE(m_tab->edit.stCode, store);
        QCOMPARE(pickerTexts(m_tab->cbGroupType), offered);
        if (!type.isEmpty())
            QVERIFY(m_tab->cbGroupType->setValue(type));
        QCOMPARE(shownNames(*m_tab), shown);
    }

    // "추가" and "수정" open the editor on the master store while its types are picked.
    void editorStoreFollowsThePicker_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("addStore");
        QTest::addColumn<QString>("editStore");
        QTest::newRow("own type") << "1"
                                  << "면류"
                                  << "S1"
                                  << "S1";
        QTest::newRow("statistics") << "4"
                                    << "통계"
                                    << "M1"
                                    << "M1";
        QTest::newRow("printer") << "5"
                                 << "주방프린터"
                                 << "M1"
                                 << "M1";
    }
    void editorStoreFollowsThePicker()
    {
        QFETCH(QString, type);
        QFETCH(QString, group);
        QFETCH(QString, addStore);
        QFETCH(QString, editStore);
        QVERIFY(m_tab->cbGroupType->setValue(type));
        m_tab->cxButton20->click();
        QVERIFY(m_tab->FRM_PROD_ADMIN_GROUP);
        QCOMPARE(m_tab->FRM_PROD_ADMIN_GROUP->FS_ST_CODE, addStore);
        QCOMPARE(m_tab->FRM_PROD_ADMIN_GROUP->FS_GROUP_NO, QString());
        m_tab->FRM_PROD_ADMIN_GROUP->hide();
        focusGroupNamed(*m_tab, group);
        m_tab->cxButton21->click();
        QCOMPARE(m_tab->FRM_PROD_ADMIN_GROUP->FS_ST_CODE, editStore);
        QCOMPARE(m_tab->FRM_PROD_ADMIN_GROUP->CTE_GRP_NAME->text(), group);
        QCOMPARE(m_tab->FRM_PROD_ADMIN_GROUP->FS_GROUP_TYPE, type);
        QVERIFY(m_calls->boxes.isEmpty());
    }

    // A group added in the editor under another type than the picked one is brought into view and shown;
    // deleted again before any save it is gone and no group is shown.
    void addedGroupComesIntoView()
    {
        m_tab->cxButton20->click();
        GoodsGroupEditor *editor = m_tab->FRM_PROD_ADMIN_GROUP;
        QVERIFY(editor->CCB_GROUP_TYPE->setValue(QStringLiteral("3")));
        editor->CTE_GRP_NAME->setText(QStringLiteral("세트"));
        editor->btnGoodsGrpApply->click();
        QCOMPARE(m_tab->cbGroupType->value(), QStringLiteral("3"));
        QCOMPARE(shownNames(*m_tab), (QStringList{"요리", "세트"}));
        QCOMPARE(m_tab->CLB_GRP_SELECT_GRPNM->text(), QStringLiteral("세트"));
        m_tab->btnGrpDeleteOrCancel->click();
        QCOMPARE(shownNames(*m_tab), QStringList{"요리"});
        QCOMPARE(m_tab->FIGRP_SELECT_GRP_ROW, -1);
        QVERIFY(m_tab->CLB_GRP_SELECT_GRPNM->text().isEmpty());
        QVERIFY(!m_tab->edit.hasPending());
    }

    // The store read again without it ("조회", or the re-read after "저장") shows no groups and no goods,
    // never those shown before: "삭제" and "수정" then act on no store.
    void storeNoLongerHeld_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("조회") << false;
        QTest::newRow("저장") << true;
    }
    void storeNoLongerHeld()
    {
        QFETCH(bool, save);
        focusGroupNamed(*m_tab, QStringLiteral("면류"));
        QVERIFY(m_tab->FIGRP_SELECT_GRP_ROW >= 0);
        ST_LIST.removeFirst(); // the reference lists were read again without S1
        gsl_StNo.removeAt(0);
        (save ? m_tab->btnGrpInfoSave : m_tab->btnGrpSearch)->click();
        QVERIFY(m_calls->requests.isEmpty());
        QCOMPARE(m_tab->groups.rowCount(), 0);
        QCOMPARE(m_tab->allGoods.rowCount(), 0);
        QCOMPARE(m_tab->FIGRP_SELECT_GRP_ROW, -1);
        QVERIFY(m_tab->edit.stCode.isEmpty());
        m_tab->btnGrpDeleteOrCancel->click();
        m_tab->cxButton21->click();
        QCOMPARE(m_calls->boxes, (QStringList{kNoStoreChosen, kNoStoreChosen}));
        QVERIFY(!m_tab->edit.hasPending());
    }

    // The top bar's refusals, in the order they are checked: a convenience store of this tab takes no new
    // group, "수정" and "삭제" need a shown group, and a group marked for deletion is edited only after
    // "삭제취소", which the delete button then offers.
    void topBarRefusals_data()
    {
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("editorOpen");
        QTest::addColumn<QString>("deleteCaption");
        QTest::newRow("add on a convenience store")
            << "B2" << QString() << QStringList{"add"} << QStringList{"편의점 상품은 추가할 수 없습니다."} << false
            << "삭제";
        QTest::newRow("change on a convenience store opens the editor")
            << "B2"
            << "진열" << QStringList{"change"} << QStringList() << true << "삭제";
        QTest::newRow("change without a group")
            << "B1" << QString() << QStringList{"change"} << QStringList{"수정을 할 그룹이 선택되지 않았습니다."}
            << false << "삭제";
        QTest::newRow("delete without a group")
            << "B1" << QString() << QStringList{"delete"} << QStringList{"삭제를 할 그룹이 선택되지 않았습니다."}
            << false << "삭제";
        QTest::newRow("change a group marked for deletion")
            << "B1"
            << "면류" << QStringList{"delete", "change"}
            << QStringList{"삭제된 그룹은 수정할 수 없습니다.\r\n삭제취소 후 수정하시기 바랍니다."} << false
            << "삭제취소";
        QTest::newRow("undo the deletion, then change")
            << "B1"
            << "면류" << QStringList{"delete", "delete", "change"} << QStringList() << true << "삭제";
    }
    void topBarRefusals()
    {
        QFETCH(QString, branch);
        QFETCH(QString, group);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, boxes);
        QFETCH(bool, editorOpen);
        QFETCH(QString, deleteCaption);
        if (branch != m_tab->bar->branchCode())
            m_tab->bar->branch->setValue(branch);
        if (!group.isEmpty())
            focusGroupNamed(*m_tab, group);
        for (const QString &c : clicks)
            (c == QLatin1String("add")      ? m_tab->cxButton20
             : c == QLatin1String("change") ? m_tab->cxButton21
                                            : m_tab->btnGrpDeleteOrCancel)
                ->click();
        QCOMPARE(m_calls->boxes, boxes);
        QCOMPARE(m_tab->FRM_PROD_ADMIN_GROUP && m_tab->FRM_PROD_ADMIN_GROUP->isVisible(), editorOpen);
        if (editorOpen)
            QCOMPARE(m_tab->FRM_PROD_ADMIN_GROUP->CTE_GRP_NAME->text(), group);
        QCOMPARE(m_tab->btnGrpDeleteOrCancel->text(), deleteCaption);
        if (!group.isEmpty()) // a deletion undone is a change still to save; no deletion leaves no edits
            QCOMPARE(m_tab->edit.hasPending(), clicks.contains(QStringLiteral("delete")));
    }

    // The groups' moves go among the rows the filter shows; a move that takes place marks the groups
    // reordered (so every group is sent) and the moved group is the one shown.
    void moveGroups_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<bool>("reordered");
        QTest::newRow("up past a hidden group")
            << "밥류" << 2 << QStringList{"밥류", "면류", "음료"}
            << QStringList{"밥류", "면류", "요리", "음료", "통계", "주방프린터"} << true;
        QTest::newRow("down past a hidden group")
            << "면류" << 3 << QStringList{"밥류", "면류", "음료"}
            << QStringList{"요리", "밥류", "면류", "음료", "통계", "주방프린터"} << true;
        QTest::newRow("to the top") << "음료" << 1 << QStringList{"음료", "면류", "밥류"}
                                    << QStringList{"음료", "면류", "요리", "밥류", "통계", "주방프린터"} << true;
        QTest::newRow("to the bottom") << "면류" << 4 << QStringList{"밥류", "음료", "면류"}
                                       << QStringList{"요리", "밥류", "음료", "면류", "통계", "주방프린터"} << true;
        QTest::newRow("first row up: nothing")
            << "면류" << 2 << QStringList{"면류", "밥류", "음료"}
            << QStringList{"면류", "요리", "밥류", "음료", "통계", "주방프린터"} << false;
        QTest::newRow("last row down: nothing")
            << "음료" << 3 << QStringList{"면류", "밥류", "음료"}
            << QStringList{"면류", "요리", "밥류", "음료", "통계", "주방프린터"} << false;
    }
    void moveGroups()
    {
        QFETCH(QString, focused);
        QFETCH(int, tag);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, order);
        QFETCH(bool, reordered);
        focusGroupNamed(*m_tab, focused);
        m_tab->findChild<QPushButton *>(QStringLiteral("btnGrpGrpMove%1").arg(tag))->click();
        QCOMPARE(shownNames(*m_tab), shown);
        QStringList names;
        for (const EditGroup &g : m_tab->edit.model.groups())
            names << g.name;
        QCOMPARE(names, order);
        QCOMPARE(m_tab->edit.model.groupsReordered, reordered);
        QCOMPARE(m_tab->edit.hasPending(), reordered);
        QCOMPARE(m_tab->CLB_GRP_SELECT_GRPNM->text(), focused);
        QCOMPARE(m_tab->cxGridProductGrpGrp->currentIndex().data().toString(), focused);
        QCOMPARE(m_tab->edit.model.rowsToSave().size(), reordered ? 6 : 0);
    }

    // Moving a group's goods records their order for the save; moving all goods records the store's order.
    void moveGoods_data()
    {
        QTest::addColumn<bool>("allGoods");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("group goods to the top") << false << 2 << 1 << QStringList{"G3", "G1", "G2"};
        QTest::newRow("group goods down") << false << 0 << 3 << QStringList{"G2", "G1", "G3"};
        QTest::newRow("group goods: last down is nothing") << false << 2 << 3 << QStringList();
        QTest::newRow("all goods up") << true << 1 << 2 << QStringList{"G2", "G1", "G4"};
        QTest::newRow("all goods to the bottom") << true << 0 << 4 << QStringList{"G2", "G4", "G1"};
        QTest::newRow("all goods: first to the top is nothing") << true << 0 << 1 << QStringList();
    }
    void moveGoods()
    {
        QFETCH(bool, allGoods);
        QFETCH(int, row);
        QFETCH(int, tag);
        QFETCH(QStringList, order);
        focusGroupNamed(*m_tab, QStringLiteral("면류"));
        QCOMPARE(column(m_tab->groupGoods, 2), (QStringList{"G1", "G2", "G3"})); // a stopped goods stays listed
        QTableView *view = allGoods ? m_tab->cxGridProductGrpAllGoods : m_tab->cxGridProductGrpGrpGoods;
        focusRow(view, row);
        const QString prefix = allGoods ? QStringLiteral("btnAllGoodsMove") : QStringLiteral("btnGrpGoodsMove");
        m_tab->findChild<QPushButton *>(prefix + QString::number(tag))->click();
        const bool moved = !order.isEmpty();
        QCOMPARE(m_tab->edit.hasPending(), moved);
        if (allGoods) {
            QCOMPARE(m_tab->edit.allGoodsReordered, moved);
            QCOMPARE(m_tab->edit.allGoodsOrder, order);
            if (moved)
                QCOMPARE(column(m_tab->allGoods, 2), order);
        } else {
            const int group = m_tab->FIGRP_SELECT_GRP_ROW;
            QCOMPARE(m_tab->edit.model.at(group).order, order);
            if (moved) {
                QCOMPARE(column(m_tab->groupGoods, 2), order);
                QCOMPARE(m_tab->edit.model.saveKeys(group), order);
                // The order stays with the group when another one is shown and it is shown again.
                focusGroupNamed(*m_tab, QStringLiteral("밥류"));
                focusGroupNamed(*m_tab, QStringLiteral("면류"));
                QCOMPARE(column(m_tab->groupGoods, 2), order);
            }
        }
        QVERIFY(m_calls->requests.isEmpty());
    }

    // The box over a check column checks or unchecks every row; a row's check shows the box checked exactly
    // when no row is left unchecked; a click on the name does not check.
    void checkAll_data()
    {
        QTest::addColumn<bool>("allGoods");
        QTest::newRow("group goods") << false;
        QTest::newRow("all goods") << true;
    }
    void checkAll()
    {
        QFETCH(bool, allGoods);
        focusGroupNamed(*m_tab, QStringLiteral("면류"));
        QTableView *view = allGoods ? m_tab->cxGridProductGrpAllGoods : m_tab->cxGridProductGrpGrpGoods;
        kv::TextRowModel &model = allGoods ? m_tab->allGoods : m_tab->groupGoods;
        QCheckBox *box = allGoods ? m_tab->CCK_GRP_ALL_GOODS : m_tab->CCK_GRP_GRP_GOODS;
        QCOMPARE(model.rowCount(), 3);
        box->click();
        QCOMPARE(column(model, 0), (QStringList{"Y", "Y", "Y"}));
        emit view->clicked(model.index(1, 0));
        QCOMPARE(column(model, 0), (QStringList{"Y", "N", "Y"}));
        QVERIFY(!box->isChecked());
        // The column shows check boxes, not the letters it keeps.
        QCOMPARE(view->model()->index(0, 0).data(Qt::CheckStateRole), QVariant(Qt::Checked));
        QCOMPARE(view->model()->index(1, 0).data(Qt::CheckStateRole), QVariant(Qt::Unchecked));
        QVERIFY(view->model()->index(1, 0).data().toString().isEmpty());
        emit view->clicked(model.index(1, 1));
        QCOMPARE(column(model, 0), (QStringList{"Y", "N", "Y"}));
        emit view->clicked(model.index(1, 0));
        QVERIFY(box->isChecked());
        box->click();
        QCOMPARE(column(model, 0), (QStringList{"N", "N", "N"}));
        // What the screen writes leaves the box alone: "<<추가" unchecks the rows it took.
        if (allGoods) {
            box->click();
            m_tab->cxButton13->click();
            QCOMPARE(column(model, 0), (QStringList{"N", "N", "N"}));
            QCOMPARE(column(m_tab->groupGoods, 2), (QStringList{"G1", "G2", "G3", "G4"}));
        }
    }

    // "찾기" goes from hit to hit, says so at the end and starts again; a changed text starts from the top;
    // Enter acts as "찾기".
    void findBars_data()
    {
        QTest::addColumn<int>("bar");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("hits"); // the focused name after each press, "-" for the end
        QTest::newRow("groups") << 0 << "류" << QStringList{"면류", "밥류", "-", "면류"};
        QTest::newRow("groups: hidden rows are passed over") << 0 << "요리" << QStringList{"-"};
        QTest::newRow("group goods") << 1 << "짜" << QStringList{"짜장면", "-"};
        QTest::newRow("all goods") << 2 << "밥" << QStringList{"볶음밥", "-", "볶음밥"};
    }
    void findBars()
    {
        QFETCH(int, bar);
        QFETCH(QString, text);
        QFETCH(QStringList, hits);
        focusGroupNamed(*m_tab, QStringLiteral("면류"));
        GridFindBar *find = QList<GridFindBar *>{m_tab->groupFind, m_tab->groupGoodsFind, m_tab->allGoodsFind}.at(bar);
        QTableView *view = QList<QTableView *>{m_tab->cxGridProductGrpGrp, m_tab->cxGridProductGrpGrpGoods,
                                               m_tab->cxGridProductGrpAllGoods}
                               .at(bar);
        find->edit->setText(text);
        kv::test::MsgBoxAnswerer boxes;
        for (int i = 0; i < hits.size(); ++i) {
            if (hits.at(i) == QLatin1String("-"))
                boxes.ok();
            if (i % 2)
                QTest::keyClick(find->edit, Qt::Key_Return);
            else
                find->button->click();
            if (hits.at(i) != QLatin1String("-"))
                QCOMPARE(view->currentIndex().siblingAtColumn(1 - (bar == 0)).data().toString(), hits.at(i));
        }
        QCOMPARE(boxes.texts(),
                 QStringList(hits.count(QStringLiteral("-")), QStringLiteral("찾는 검색어가 더이상 없습니다.")));
        // A new text starts from the top.
        find->edit->setText(text + QStringLiteral("면"));
        QCOMPARE(find->position, 0);
    }

    // Before unsaved edits are dropped by another store, branch, search or "조회", the user is asked once;
    // "no" keeps the edits and puts the pickers back.
    void leaveCheck_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("store");
        QTest::newRow("store picked, yes") << "store" << 1 << "M1";
        QTest::newRow("store picked, no") << "store" << 2 << "S1";
        QTest::newRow("branch picked, yes") << "branch" << 1 << "C1";
        QTest::newRow("branch picked, no") << "branch" << 2 << "S1";
        QTest::newRow("store search, yes") << "search" << 1 << "M1";
        QTest::newRow("store search, no") << "search" << 2 << "S1";
        QTest::newRow("reload, yes") << "reload" << 1 << "S1";
        QTest::newRow("reload, no") << "reload" << 2 << "S1";
    }
    void leaveCheck()
    {
        QFETCH(QString, action);
        QFETCH(int, answer);
        QFETCH(QString, store);
        focusGroupNamed(*m_tab, QStringLiteral("면류"));
        m_tab->allGoods.setCell(2, 0, QStringLiteral("Y"));
        m_tab->cxButton13->click();
        QVERIFY(m_tab->edit.hasPending());
        m_calls->answer = answer;
        if (action == QLatin1String("store")) {
            m_tab->bar->store->setValue(QStringLiteral("M1"));
        } else if (action == QLatin1String("branch")) {
            m_tab->bar->branch->setValue(QStringLiteral("B2"));
        } else if (action == QLatin1String("search")) {
            m_tab->bar->search->setText(QStringLiteral("본점"));
            m_tab->bar->searchButton->click();
        } else {
            m_tab->btnGrpSearch->click();
        }
        QCOMPARE(m_calls->boxes, QStringList{kGroupPendingQuestion});
        QCOMPARE(m_tab->edit.stCode, store);
        QCOMPARE(m_tab->bar->storeCode(), store);
        const bool kept = answer != 1;
        QCOMPARE(m_tab->edit.hasPending(), kept);
        QCOMPARE(m_tab->bar->branchCode(), store == QLatin1String("C1") ? QStringLiteral("B2") : QStringLiteral("B1"));
        QCOMPARE(m_tab->FSGRP_SELECT_BR_CODE, m_tab->bar->branchCode());
        if (kept)
            QCOMPARE(m_tab->edit.model.at(m_tab->edit.model.indexOf(QStringLiteral("10"))).added, QStringList{"G4"});
        // Without edits nothing is asked.
        m_calls->boxes.clear();
        m_calls->answer = 1;
        if (kept) {
            m_tab->edit.model.clear();
            m_tab->bar->store->setValue(QStringLiteral("M1"));
            QCOMPARE(m_tab->edit.stCode, QStringLiteral("M1"));
            QVERIFY(m_calls->boxes.isEmpty());
        }
    }

    // Without edits, an open group editor refuses a store change and the picker goes back.
    void openEditorRefusesAStoreChange()
    {
        m_tab->cxButton20->click();
        QVERIFY(m_tab->FRM_PROD_ADMIN_GROUP->isVisible());
        m_tab->bar->store->setValue(QStringLiteral("M1"));
        QCOMPARE(m_calls->boxes, QStringList{kGroupPopupOpen});
        QCOMPARE(m_tab->bar->storeCode(), QStringLiteral("S1"));
        QCOMPARE(m_tab->edit.stCode, QStringLiteral("S1"));
        m_tab->FRM_PROD_ADMIN_GROUP->btnClose->click();
        m_tab->bar->store->setValue(QStringLiteral("M1"));
        QCOMPARE(m_tab->edit.stCode, QStringLiteral("M1"));
    }

    // The groups and all-goods panels open at a third of the tab less 20 each.
    void panelsOpenAtAThird()
    {
        m_tab->resize(1200, 700);
        m_tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_tab.get()));
        auto *split = m_tab->findChild<QSplitter *>();
        QCOMPARE(split->sizes().value(0), 380);
        QCOMPARE(split->sizes().value(2), 380);
        QVERIFY(split->sizes().value(1) > 380);
    }

    // The group popups move with their title strip.
    void popupDraggedByItsTitle_data()
    {
        QTest::addColumn<bool>("goods");
        QTest::newRow("goods group editor") << true;
        QTest::newRow("address group popup") << false;
    }
    void popupDraggedByItsTitle()
    {
        QFETCH(bool, goods);
        std::unique_ptr<QWidget> popup;
        QWidget *strip = nullptr;
        if (goods) {
            auto *editor = new GoodsGroupEditor;
            strip = editor->CGB_GROUP_POPUP_TITLE;
            popup.reset(editor);
        } else {
            popup = std::make_unique<TFRM_GRP_MSG>(nullptr);
            strip = popup->findChild<QLabel *>();
        }
        QVERIFY(popup->windowFlags().testFlag(Qt::FramelessWindowHint));
        popup->move(100, 100);
        popup->show();
        QVERIFY(QTest::qWaitForWindowExposed(popup.get()));
        const QPoint start = popup->pos();
        const QPoint grip = strip->mapToGlobal(QPoint(5, 5));
        drag(strip, grip, grip + QPoint(40, 25));
        QCOMPARE(popup->pos(), start + QPoint(40, 25));
        // A press elsewhere does not move it.
        QWidget *other = goods ? static_cast<QWidget *>(static_cast<GoodsGroupEditor *>(popup.get())->CTE_GRP_NAME)
                               : popup->findChild<QLineEdit *>();
        drag(other, other->mapToGlobal(QPoint(2, 2)), other->mapToGlobal(QPoint(60, 60)));
        QCOMPARE(popup->pos(), start + QPoint(40, 25));
    }

private:
    std::unique_ptr<AnsweringCalls> m_calls;
    std::unique_ptr<GroupTab> m_tab;

    // The group editor's "닫기": an untouched editor closes at once; a typed name asks the question of
    // unsaved changes, "아니오" keeps the editor with the name, "예" closes it.
    void editorCloseAsksBeforeDroppingAName()
    {
        kv::test::MsgBoxAnswerer boxes;
        GoodsGroupEditor editor;
        editor.proc_SetBaseInfo(QStringLiteral("S1"), QStringLiteral("면류"), QStringLiteral("7"), QString());
        editor.show();
        editor.btnClose->click();
        QCOMPARE(boxes.shownCount(), 0);
        QVERIFY(!editor.isVisible());

        editor.proc_SetBaseInfo(QStringLiteral("S1"), QString(), QString(), QString());
        editor.show();
        editor.CTE_GRP_NAME->setText(QStringLiteral("새 그룹"));
        boxes.no();
        editor.btnClose->click();
        QCOMPARE(boxes.texts(), QStringList{kv::kDiscardChangesQuestion});
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.CTE_GRP_NAME->text(), QStringLiteral("새 그룹"));
        boxes.yes();
        editor.btnClose->click();
        QVERIFY(!editor.isVisible());
    }
};

QTEST_MAIN(TstGroupTab)
#include "tst_grouptab.moc"
