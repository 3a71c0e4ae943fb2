// The deduction-group and operator-account tabs and their windows, driven through recorded services: what
// the grids show, the rights at opening, the editors that stay shut, the assignment's bulk write, the
// history popup's ">>" and the performance window's period refusal.

#include "../peoplefakes.h"
#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "people/accounts/frm_ppl_user.h"
#include "people/accounts/useraccount.h"
#include "people/accounts/userstab.h"
#include "people/deduct/deductions.h"
#include "people/deduct/frm_ppl_wk_wkgrp.h"
#include "people/deduct/frm_ppl_wkgrp.h"
#include "people/deduct/wkgrptab.h"
#include "people/detail/detailgrade.h"
#include "people/detail/frm_ppl_detail_grade.h"
#include "people/history/frm_ppl_history.h"
#include "widgets/inputs/imagecombobox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QValidator>
#include <QtTest>

using namespace kv::people;
using kv::test::objectRows;
using kv::test::page;
using kv::test::RecordingPeopleServices;

namespace {

// init() gives this code both to the signed-in user and to the only store, so a tab that is handed
// nothing but the branch can find kMaster as its master store.
const QString kBranch = QStringLiteral("B000001");
const QString kMaster = QStringLiteral("S000001");

// Compares what a user would read: the display text after the model has turned codes into words,
// so status "2" is checked as "정지".
QString shown(QAbstractItemModel *m, int row, int column)
{
    return m->index(row, column).data().toString();
}

// The fifth field is the status and the sixth the group's kind. Row order matters to the tests:
// 101 comes first and is selected by itself, 102 (kind 3) goes by delivery fee, and 103 (status 2)
// is stopped and so not offered for assignment.
QList<QStringList> groupRows()
{
    return {{"101", "기본차감", "2024-01-02", "demo", "1", "1", "3"},
            {"102", "대행료차감", "2024-01-02", "demo", "1", "3", "0"},
            {"103", "정지그룹", "2024-01-02", "demo", "2", "1", "0"}};
}

// After the rule number and delivery kind come the count range, the fee range, the charge kind and
// the charge. Charge kind 2 makes rule 1001's 10 a percentage, while kind 1 makes 1002's 500 an
// amount. Only 1002 has delivery kind 4, which the filter test relies on.
QList<QStringList> ruleRows()
{
    return {{"1001", "1", "10", "19", "0", "0", "2", "10", "2024-01-02", "demo", ""},
            {"1002", "4", "40", "49", "0", "0", "1", "500", "2024-01-02", "demo", ""}};
}

} // namespace

// Each test puts the server's replies into m_s under the procedure's name, drives the real
// widgets, then checks the widgets and what m_s recorded. List reads answer from pageReplies;
// single calls take theirs from the queue in callReplies, so a reply has to be in place before the
// step that asks for it.
class TestPeopleTabs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row, so a row never
    // sees the grade, replies or boxes of the row before it.
    void init()
    {
        // Has to come before the assignments below, which build the signed-in user and the store
        // list on top of the reset state.
        kv::resetGlobals();
        kv::applyMessageSet(kv::MessageSet::First);
        USER_INFO.ID = QStringLiteral("demo");
        USER_INFO.USER_TYPE_CD = QStringLiteral("5001");
        USER_INFO.USER_CODE = kBranch;
        // A lower number means more rights. Tests that need another grade set it themselves: 0 for
        // the master, 2 for editing rules, 3 for a user who is refused.
        USER_INFO.UserAuthGrade = 1;
        TST_LIST st;
        st.ST_CODE = kMaster;
        st.BR_CODE = kBranch;
        // This mark is what lets branchChanged() arrive at kMaster from the branch code alone.
        st.BR_MASTER_YN = QStringLiteral("Y");
        ST_LIST = {st};
        // A fresh recorder drops the requests, boxes and unused replies of the previous run; tests
        // that check for an empty request list or the whole box list depend on it.
        m_s = RecordingPeopleServices();
        // The tabs and windows are built without a services argument, so this has to be set before
        // a test constructs one.
        setPeopleServices(&m_s);
    }
    // Runs after a failed test too. Tabs and editors are locals of their test and already
    // destroyed here, so none of them is left without services; the one window that outlives its
    // opener is waited for in detailWindowByKind().
    void cleanup()
    {
        setPeopleServices(nullptr);
        kv::resetGlobals();
    }

    void groupsAndRulesShowEveryKind()
    {
        // Both replies are needed before branchChanged(), because one call reads the groups,
        // selects the first and reads its rules.
        m_s.pageReplies[kGroupsProc] = {page("1", "", objectRows(groupRows()))};
        m_s.pageReplies[kRulesProc] = {page("1", "", objectRows(ruleRows()))};
        WkGrpTab tab;
        tab.FPPL_WKGRP_SELECT_BR_CODE = kBranch;
        tab.cbPeopleWkGrpBR->addImageItem(kBranch, QStringLiteral("데모지사"));
        tab.branchChanged();
        // The test named only the branch; the store code was looked up in ST_LIST.
        QCOMPARE(tab.FPPL_WKGRP_SELECT_ST_CODE, kMaster);
        QCOMPARE(tab.groupModel()->rowCount(), 3);
        QCOMPARE(shown(tab.groupModel(), 0, 1), QStringLiteral("당일전체건수별"));
        QCOMPARE(shown(tab.groupModel(), 2, 2), QStringLiteral("정지"));
        // The first group's rules at once, "할인가맹점" named.
        QCOMPARE(tab.FPPL_WKGRP_SELECT_WK_GRP_NO, QStringLiteral("101"));
        QCOMPARE(tab.ruleModel()->rowCount(), 2);
        QCOMPARE(shown(tab.ruleModel(), 1, 0), QStringLiteral("할인가맹점"));
        // Rule 1001 has charge 10 and charge kind 2, so the cell reads "10%" and not a plain
        // amount.
        QCOMPARE(shown(tab.ruleModel(), 0, 3), QStringLiteral("10%"));
        // The caption over the range columns follows the selected group's kind: group 101 counts
        // completed orders.
        QCOMPARE(tab.lbRangeBand->text(), QStringLiteral("완료건수"));
        // Of the two rules only 1002 has delivery kind 4. The result is counted on the grid's own
        // model, since the filter narrows the view and not what was loaded.
        tab.cbPeopleWkGrpDvryType->setValue("4");
        tab.proc_Filter_WkGrpRule();
        QCOMPARE(tab.cxGridPeopleWkGrpRule->model()->rowCount(), 1);
        // A fee group reads the fee range.
        tab.cxGridPeopleWkGrp->setCurrentIndex(tab.groupModel()->index(1, 0));
        m_s.pageReplies[kRulesProc] = {
            page("1", "", objectRows({{"1003", "2", "0", "0", "3000", "5999", "1", "700", "", "", ""}}))};
        // Reads the rules of the group now current, 102, with the reply set just above.
        tab.proc_Select_WkGrp();
        QCOMPARE(tab.lbRangeBand->text(), QStringLiteral("배달대행료"));
        // The rule's count range is 0 to 0 and its fee range 3000 to 5999, so 5999 in the
        // upper-bound column shows that a fee group takes the fee fields.
        QCOMPARE(shown(tab.ruleModel(), 0, 2), QStringLiteral("5999"));
    }

    // modifyRule() reads the rule from the server again before it opens the editor. Without that
    // read the editor would show values nobody loaded, and a save would write them over the rule.
    void ruleEditorStaysShutOnAFailedLoad()
    {
        // Grade 2 may still edit rules; grade 3 is refused at the end of this test.
        USER_INFO.UserAuthGrade = 2;
        m_s.pageReplies[kGroupsProc] = {page("1", "", objectRows(groupRows()))};
        m_s.pageReplies[kRulesProc] = {page("1", "", objectRows(ruleRows()))};
        WkGrpTab tab;
        tab.cbPeopleWkGrpBR->addImageItem(kBranch, QStringLiteral("데모지사"));
        tab.branchChanged();
        // modifyRule() works on the grid's current row, so one has to be chosen first.
        tab.cxGridPeopleWkGrpRule->setCurrentIndex(tab.cxGridPeopleWkGrpRule->model()->index(0, 0));
        // The call itself succeeds with status "1" but brings no row, and that counts as a failed
        // load too.
        m_s.pageReplies[kRulesProc] = {page("1", "", objectRows({}))};
        tab.modifyRule();
        // Passes whether the editor was never built or was built and left hidden; both mean the
        // user sees none.
        QVERIFY(!tab.ruleEditor() || !tab.ruleEditor()->isVisible());
        QCOMPARE(m_s.boxes.last(), kRuleLoadFailed);
        // A read rule opens the editor with its values.
        m_s.pageReplies[kRulesProc] = {page("1", "", objectRows({ruleRows().at(1)}))};
        tab.modifyRule();
        QVERIFY(tab.ruleEditor()->isVisible());
        // The row still selected is rule 1001, whose count starts at 10, while the reply holds
        // 1002. Showing 40 therefore proves that the editor is filled from the fresh read and not
        // from the grid.
        QCOMPARE(tab.ruleEditor()->edtCntPayS->text(), QStringLiteral("40"));
        QCOMPARE(tab.ruleEditor()->cbDvryType->value(), QStringLiteral("4"));
        // The delivery kind of an existing rule cannot be changed in the editor, so the picker is
        // locked.
        QVERIFY(!tab.ruleEditor()->cbDvryType->isEnabled());
        tab.ruleEditor()->hide();
        // Below grade 2 no editor opens.
        USER_INFO.UserAuthGrade = 3;
        tab.addGroup();
        QCOMPARE(m_s.boxes.last(), QStringLiteral("권한이 없는 사용자입니다."));
    }

    // "세부설정 수정" opens the rule editor with the rule's numbers as the server gives them, grouped or with
    // decimals, so that a save does not write 0 over them; only a text that is no number shows 0.
    void ruleEditorReadsTheRulesNumbers_data()
    {
        // The first two columns are the texts the server sends, the last two what the editor's
        // boxes must hold.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QString>("shownFrom");
        QTest::addColumn<QString>("shownCharge");
        QTest::newRow("whole") << "40"
                               << "500"
                               << "40"
                               << "500";
        QTest::newRow("decimals") << "40.00"
                                  << "1500.00"
                                  << "40"
                                  << "1500";
        QTest::newRow("grouped") << "1,040"
                                 << "12,500"
                                 << "1040"
                                 << "12500";
        // Rounding goes to the nearest whole number: 40.4 becomes 40 and 499.5 becomes 500.
        QTest::newRow("a fraction rounds") << "40.4"
                                           << "499.5"
                                           << "40"
                                           << "500";
        // Covers both an unreadable text and an empty one; each shows 0.
        QTest::newRow("no number") << "x"
                                   << ""
                                   << "0"
                                   << "0";
    }

    void ruleEditorReadsTheRulesNumbers()
    {
        QFETCH(QString, from);
        QFETCH(QString, charge);
        QFETCH(QString, shownFrom);
        QFETCH(QString, shownCharge);
        USER_INFO.UserAuthGrade = 2;
        m_s.pageReplies[kGroupsProc] = {page("1", "", objectRows(groupRows()))};
        m_s.pageReplies[kRulesProc] = {page("1", "", objectRows(ruleRows()))};
        WkGrpTab tab;
        tab.cbPeopleWkGrpBR->addImageItem(kBranch, QStringLiteral("데모지사"));
        tab.branchChanged();
        tab.cxGridPeopleWkGrpRule->setCurrentIndex(tab.cxGridPeopleWkGrpRule->model()->index(1, 0));
        // Replaced after the list was loaded, so the row's number texts reach the editor through
        // its own read while the grid keeps 40 and 500.
        m_s.pageReplies[kRulesProc] = {
            page("1", "", objectRows({{"1002", "4", from, "49", "0", "0", "1", charge, "2024-01-02", "demo", ""}}))};
        tab.modifyRule();
        // The pointer is tested before it is used, so a missing editor fails the test here instead
        // of crashing it on the next line.
        QVERIFY(tab.ruleEditor() && tab.ruleEditor()->isVisible());
        QCOMPARE(tab.ruleEditor()->edtCntPayS->text(), shownFrom);
        // The upper bound is a plain "49" in each row, a fixed point beside the two values that
        // vary.
        QCOMPARE(tab.ruleEditor()->edtCntPayE->text(), QStringLiteral("49"));
        QCOMPARE(tab.ruleEditor()->edtCharge->text(), shownCharge);
        tab.ruleEditor()->hide();
    }

    // A rule whose delivery kind or charge kind has no item of its picker opens with none chosen, and its save
    // sends them as listed instead of the pickers' first items (내가게, 정액).
    void ruleEditorSendsTheRulesOwnKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("chargeKind");
        QTest::addColumn<QString>("shownKind"); // the picker's text
        QTest::addColumn<QString>("shownChargeKind");
        QTest::newRow("both with an item") << "4"
                                           << "2"
                                           << "할인가맹점"
                                           << "정률";
        // An empty expected text stands for a picker with no current item.
        QTest::newRow("delivery kind without an item") << "7"
                                                       << "2" << QString() << "정률";
        QTest::newRow("charge kind without an item") << "4"
                                                     << "3"
                                                     << "할인가맹점" << QString();
    }

    void ruleEditorSendsTheRulesOwnKinds()
    {
        QFETCH(QString, kind);
        QFETCH(QString, chargeKind);
        USER_INFO.UserAuthGrade = 2;
        m_s.pageReplies[kGroupsProc] = {page("1", "", objectRows(groupRows()))};
        m_s.pageReplies[kRulesProc] = {page("1", "", objectRows(ruleRows()))};
        WkGrpTab tab;
        tab.cbPeopleWkGrpBR->addImageItem(kBranch, QStringLiteral("데모지사"));
        tab.branchChanged();
        tab.cxGridPeopleWkGrpRule->setCurrentIndex(tab.cxGridPeopleWkGrpRule->model()->index(1, 0));
        m_s.pageReplies[kRulesProc] = {page(
            "1", "", objectRows({{"1002", kind, "40", "49", "0", "0", chargeKind, "50", "2024-01-02", "demo", ""}}))};
        tab.modifyRule();
        TFRM_PPL_WKGRP_RULE *editor = tab.ruleEditor();
        QVERIFY(editor && editor->isVisible());
        // QTEST compares with the data column of that name directly, which is why the two shown
        // texts are not fetched above.
        QTEST(editor->cbDvryType->currentText(), "shownKind");
        QTEST(editor->cbChargeType->currentText(), "shownChargeKind");

        // The charge is the one field the user changes. Everything else in the save has to go back
        // as it was loaded, whether or not its picker could show it.
        editor->edtCharge->setText(QStringLiteral("60"));
        m_s.callReplies[kRuleSaveProc].enqueue(QString::fromUtf8(page("1", "")));
        // Forgets the reads made while opening, so what is counted from here on belongs to the
        // save.
        m_s.requests.clear();
        editor->btnWkGrpRuleSave->click();
        QCOMPARE(m_s.procs().count(kRuleSaveProc), 1);
        // The count checked above guarantees that indexOf() finds the request. The fields are then
        // read with value(), which gives an empty text for a missing one, so a short request fails
        // a comparison instead of asserting.
        const QStringList sent = m_s.requests.at(m_s.procs().indexOf(kRuleSaveProc)).params.split(kv::test::kSep);
        QCOMPARE(sent.value(0), QStringLiteral("1002"));
        // In the save's fields the rule number is at 0, the delivery kind at 4, the charge kind at
        // 9 and the charge at 10. A picker without a current item must not turn kind "7" into an
        // empty text or its first item.
        QCOMPARE(sent.value(4), kind);
        QCOMPARE(sent.value(9), chargeKind);
        QCOMPARE(sent.value(10), QStringLiteral("60"));
    }

    void assignmentWindow()
    {
        m_s.pageReplies[kGroupsProc] = {page("1", "", objectRows(groupRows()))};
        m_s.pageReplies[kRulesProc] = {page("1", "", objectRows(ruleRows()))};
        TFRM_PPL_WK_WKGRP w;
        bool reloaded = false;
        // The window reports a successful save through this callback, so that its opener can read
        // its list again.
        w.saved = [&reloaded] { reloaded = true; };
        // The store has to be known before the groups are asked for on the next line.
        w.FSWK_WKGRP_ST_CODE = kMaster;
        w.proc_GetComboWkGrpInfo();
        QCOMPARE(w.cbWkGrpNo->count(), 3); // "선택안함" and the two groups at status 1
        // "선택안함" is current at first, and with no group there are no rules to show.
        QCOMPARE(w.ruleModel()->rowCount(), 0);
        // The item's value is the group number 101 with one more digit in front. The save below
        // sends plain 101, so the window takes that digit off again.
        w.cbWkGrpNo->setValue("1101");
        QCOMPARE(w.ruleModel()->rowCount(), 2);
        w.FSLWK_CODE_LIST = {"W00001", "W00002"};
        m_s.callReplies[kAssignProc].enqueue(QString::fromUtf8(page("1", "")));
        w.cxButton12Click();
        QVERIFY(reloaded);
        // Two riders go out in one request. Each contributes rider code, signed-in user and group
        // number, and each field is closed by the separator, the last one included.
        QCOMPARE(m_s.requests.last().params, QStringLiteral("W00001│demo│101│W00002│demo│101│"));
        // The counts sent along must match the text: 2 rows of 3 fields, six fields in all.
        QCOMPARE(m_s.bulkCounts.last(), (QPair<int, int>{2, 3}));
        QCOMPARE(m_s.boxes.last(), kAssignDone);
    }

    // Grade 0 opens any of the listed accounts, grade 1 just its own. Nobody may change the status
    // of their own account, so that picker stays disabled even for the master.
    void accountRights_data()
    {
        QTest::addColumn<int>("grade");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("statusEnabled");
        QTest::newRow("master, own") << 0 << 0 << true << false;
        QTest::newRow("master, other") << 0 << 1 << true << true;
        QTest::newRow("grade 1, own") << 1 << 0 << true << false;
        // The last value is not looked at here, since no editor opens.
        QTest::newRow("grade 1, other") << 1 << 1 << false << false;
    }
    void accountRights()
    {
        QFETCH(int, grade);
        QFETCH(int, row);
        QFETCH(bool, opens);
        QFETCH(bool, statusEnabled);
        USER_INFO.UserAuthGrade = grade;
        // Row 0 is the signed-in user "demo" and row 1 somebody else; the data rows' "own" and
        // "other" refer to this order.
        m_s.pageReplies[kAccountsProc] = {page(
            "1", "",
            objectRows({{"demo", "1", "200001", "", "데모", "5001", "01012345678", "", "H0001", kBranch, "", "N", ""},
                        {"clerk01", "1", "200002", "", "직원", "5004", "01020000002", "", "H0001", kBranch, "", "Y",
                         "평일"}}))};
        // The same account comes back whichever row is opened, so the differences between the data
        // rows come from the grade and the listed row, not from this reply.
        m_s.callReplies[kAccountLoadProc].enqueue(QString::fromUtf8(
            page("1", "", objectRows({{"x", "1", "", "pw12", "n", "5004", "010", "", "", "", "", "m", "Y", "평일"}}))));
        UsersTab tab;
        tab.btnUserSearchClick();
        QCOMPARE(tab.model()->rowCount(), 2);
        QCOMPARE(shown(tab.model(), 1, 10), QStringLiteral("사용"));
        // The phone number arrives as bare digits and is grouped for display.
        QCOMPARE(shown(tab.model(), 0, 2), QStringLiteral("010-1234-5678"));
        tab.cxGridUserManager->setCurrentIndex(tab.cxGridUserManager->model()->index(row, 1));
        tab.proc_Open_User("2");
        // A tab that has not built an editor counts as not open, so the refused case needs no test
        // of its own for null.
        QCOMPARE(tab.editor() && tab.editor()->isVisible(), opens);
        if (opens) {
            QCOMPARE(tab.editor()->cbUsrUsrStatus->isEnabled(), statusEnabled);
            // A second opening while it shows is refused.
            tab.proc_Open_User("2");
            QCOMPARE(m_s.boxes.last(), QStringLiteral("사용자 창이 실행되어 있습니다."));
        } else {
            QCOMPARE(m_s.boxes.last(), kNotMaster);
        }
    }

    // One editor object first loads an account with the phone flag and a memo, then turns to a new
    // account. Whatever the first one filled in has to be gone, or it would be saved with the
    // second.
    void newAccountStartsClean()
    {
        USER_INFO.UserAuthGrade = 0;
        USER_INFO.USER_TYPE_CD = QStringLiteral("5000");
        TFRM_PPL_USER editor;
        // Type "2" with a sequence number makes proc_GetUserCheck() load an existing account; both
        // have to be set before that call.
        editor.FSUSR_REG_TYPE = "2";
        editor.FSUSR_USRSEQ = "200002";
        m_s.callReplies[kAccountLoadProc].enqueue(QString::fromUtf8(
            page("1", "",
                 objectRows({{"clerk01", "1", "", "pw12", "n", "5004", "010", "", "", "", "", "m", "Y", "평일"}}))));
        editor.proc_GetUserCheck();
        QVERIFY(editor.chkMngTelYn->isChecked());
        QCOMPARE(editor.edtTelMemo->text(), QStringLiteral("평일"));
        // Type "1" without a sequence number means a new account. No load reply is queued for it:
        // the form has to clear itself.
        editor.FSUSR_REG_TYPE = "1";
        editor.FSUSR_USRSEQ.clear();
        editor.proc_GetUserCheck();
        QVERIFY(!editor.chkMngTelYn->isChecked());
        QVERIFY(editor.edtTelMemo->text().isEmpty());
        QVERIFY(!editor.btnUsrSave->isEnabled());
        // The ID box takes only letters, digits and "_".
        QTest::keyClicks(editor.edtUsrUsrID, "ab -.c_1");
        QCOMPARE(editor.edtUsrUsrID->text(), QStringLiteral("abc_1"));
        // validate() takes the text and the cursor by reference, so both need variables. The
        // answer must be Invalid, not Intermediate, because a line edit still accepts intermediate
        // text.
        QString hangul = QStringLiteral("ab가");
        int at = 3;
        QCOMPARE(editor.edtUsrUsrID->validator()->validate(hangul, at), QValidator::Invalid);
    }

    // The account editor serves every account opened: an account whose status or kind has no item of its
    // picker shows none, and its save sends them as loaded, never the choice left from the account opened
    // before (a deleted one's status) or the kind a new account starts with.
    void anAccountOpenedAfterAnotherSendsItsOwnStatusAndKind_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("shownStatus"); // the picker's text
        QTest::addColumn<QString>("shownType");
        // Each row's status and kind differ from the "0" and "5000" of the account opened first,
        // so a value left over from it cannot pass unnoticed.
        QTest::newRow("both with an item") << "2"
                                           << "5004"
                                           << "정지"
                                           << "총판직원";
        QTest::newRow("status without an item") << "7"
                                                << "5004" << QString() << "총판직원";
        QTest::newRow("kind without an item") << "1"
                                              << "5009"
                                              << "정상" << QString();
    }
    void anAccountOpenedAfterAnotherSendsItsOwnStatusAndKind()
    {
        QFETCH(QString, status);
        QFETCH(QString, type);
        USER_INFO.UserAuthGrade = 0;
        USER_INFO.USER_TYPE_CD = QStringLiteral("5000");
        // These become the kind picker's items and are added before the editor is built. Kind
        // "5009" is left out on purpose, which gives the last data row its kind without an item.
        for (const auto &[code, name] : {std::pair{"5000", "총판관리자"}, std::pair{"5004", "총판직원"}}) {
            TCOM_CODE_LIST c;
            c.SY_CODE = QStringLiteral("UT");
            c.DT_CODE = QString::fromLatin1(code);
            c.DT_NAME = QString::fromUtf8(name);
            COM_CODE_LIST.append(c);
        }
        TFRM_PPL_USER editor;
        editor.FSUSR_REG_TYPE = "2";
        editor.FSUSR_USRSEQ = "200002";
        // The account opened first sets both pickers to a real choice, the one the second account
        // must not inherit.
        m_s.callReplies[kAccountLoadProc].enqueue(QString::fromUtf8(
            page("1", "",
                 objectRows({{"gone01", "0", "", "pw12", "옛직원", "5000", "010", "", "", "", "", "m", "N", ""}}))));
        editor.proc_GetUserCheck();
        QCOMPARE(editor.cbUsrUsrStatus->value(), QStringLiteral("0"));

        // Just the sequence number changes; the same editor, still in type "2", loads the next
        // account.
        editor.FSUSR_USRSEQ = "200003";
        m_s.callReplies[kAccountLoadProc].enqueue(QString::fromUtf8(
            page("1", "",
                 objectRows({{"clerk01", status, "", "pw12", "직원", type, "010", "", "", "", "", "m", "N", ""}}))));
        editor.proc_GetUserCheck();
        QTEST(editor.cbUsrUsrStatus->currentText(), "shownStatus");
        QTEST(editor.cbUsrUsrType->currentText(), "shownType");

        editor.edtUsrUsrName->setText(QStringLiteral("새이름"));
        m_s.callReplies[kAccountSaveProc].enqueue(QString::fromUtf8(page("1", "")));
        m_s.requests.clear();
        editor.btnUsrSaveClick();
        QCOMPARE(m_s.procs().count(kAccountSaveProc), 1);
        const QStringList sent = m_s.requests.at(m_s.procs().indexOf(kAccountSaveProc)).params.split(kv::test::kSep);
        QCOMPARE(sent.value(0), QStringLiteral("clerk01"));
        // Status is at 1, name at 4 and kind at 5. Only the name was edited, so status and kind
        // have to equal what was loaded, even when the pickers show nothing.
        QCOMPARE(sent.value(1), status);
        QCOMPARE(sent.value(4), QStringLiteral("새이름"));
        QCOMPARE(sent.value(5), type);
    }

    void historyNextPage()
    {
        QJsonArray rows;
        // Fifty rows make a full page, the size asked for below, and with a full page the button
        // for the next one is enabled. The inner at(0) takes the row out of its one-row array,
        // since appending the array would nest it.
        for (int i = 0; i < 50; ++i)
            rows.append(objectRows({{"2024-01-02 10:00", "가게", "S1", "5"}}).at(0));
        m_s.pageReplies[kRatingsProc] = {page("1", "", rows)};
        TFRM_PPL_HISTORY w(HistoryPager::Ratings);
        w.proc_init();
        w.proc_Load();
        QVERIFY(m_s.requests.isEmpty()); // no rider, nothing asked
        w.sWk_Code = "W00001";
        w.proc_Load();
        QVERIFY(w.CBT_NEXT1->isEnabled());
        // An empty second page ends the paging: the button goes off and the 50 rows already shown
        // stay.
        m_s.pageReplies[kRatingsProc] = {page("1", "", objectRows({}))};
        w.CBT_NEXT1->click();
        QVERIFY(!w.CBT_NEXT1->isEnabled());
        QCOMPARE(w.model()->rowCount(), 50);
        // The request leads with the page number and the page size: page 2 of 50 rows.
        QVERIFY(m_s.requests.last().params.startsWith("2│50│"));
        // A date change starts over.
        w.CDE_GRADE_SD->setDate(w.CDE_GRADE_SD->date().addDays(-1));
        QCOMPARE(w.pager().position(), QStringLiteral("1"));
    }

    void performancePeriod()
    {
        TFRM_PPL_DETAIL_GRADE w;
        w.lbSearchCode = "W00001";
        w.sFindDataType = "2";
        // From 2 February to 1 February is refused before anything is sent, with one box, and the
        // button stays usable for another try.
        w.CDE_DGRADE_SD->setDate(QDate(2024, 2, 2));
        w.CDE_DGRADE_ED->setDate(QDate(2024, 2, 1));
        w.procMonthlyLoad();
        QVERIFY(m_s.requests.isEmpty());
        QCOMPARE(m_s.boxes, QStringList{kFromAfterTo});
        QVERIFY(w.CBT_DGRADE->isEnabled());
        m_s.pageReplies[kDetailProc] = {
            page("1", "",
                 objectRows({{"2024-02-01 19:00", "2", "B", "", "S", "", "W", "010", "N", "1523", "3000", "", "3500"},
                             {"2024-02-01 11:00", "1", "B", "", "S", "", "W", "010", "N", "0", "3000", "", "2000"}}))};
        // Now both ends are 1 February; a period of a single day is allowed.
        w.CDE_DGRADE_SD->setDate(QDate(2024, 2, 1));
        w.procMonthlyLoad();
        QCOMPARE(w.model()->rowCount(), 2);
        // The reply lists the 19:00 order first, so the 11:00 one in row 0 shows that the window
        // sorts.
        QCOMPARE(shown(w.model(), 0, 0), QStringLiteral("2024-02-01 11:00")); // by order time
        // The 19:00 order has 3000 against 3500, and the difference of -500 is shown as a negative
        // number.
        QCOMPARE(shown(w.model(), 1, 9), QStringLiteral("-500"));
        // The distance 1523 is shown in thousandths, as 1.523Km.
        QCOMPARE(shown(w.model(), 1, 11), QStringLiteral("1.523Km"));
        QVERIFY(w.lbFooter->text().startsWith(QStringLiteral("전체 건수: 2 건")));
    }

    // Opened by the statistics screen, the window takes the width and the columns of its kind: a rider's
    // orders with the ordering store, fee and income; a store's with the rider's name and phone.
    void detailWindowByKind_data()
    {
        QTest::addColumn<QString>("findType");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        // The two kinds mirror each other: the columns shown for a rider are those hidden for a
        // store, and the other way round.
        QTest::newRow("rider") << "2" << 1191 << QStringList{"colOrderStore", "colDvryFee", "colDvryNetCost"}
                               << QStringList{"colWkName", "colWkPhone"};
        QTest::newRow("store") << "1" << 1085 << QStringList{"colWkName", "colWkPhone"}
                               << QStringList{"colOrderStore", "colDvryFee", "colDvryNetCost"};
    }

    void detailWindowByKind()
    {
        QFETCH(QString, findType);
        QFETCH(int, width);
        // Within this function the name hides the helper shown() above.
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        m_s.pageReplies[kDetailProc] = {page("1", "", objectRows({}))};
        DetailGradeRequest request;
        request.title = findType == "2" ? QStringLiteral("배송원상세실적") : QStringLiteral("가맹점상세실적");
        request.code = findType == "2" ? QStringLiteral("W00001") : kMaster;
        request.findType = findType;
        request.from = QDate(2024, 2, 1);
        request.to = QDate(2024, 2, 7);
        detailGradeWindows().openDetailGrade(request);
        // The opener hands back no pointer, so the window is searched for among the visible
        // top-level widgets. The QPointer turns null when the window is deleted, which the end of
        // the test waits for.
        QPointer<TFRM_PPL_DETAIL_GRADE> w;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<TFRM_PPL_DETAIL_GRADE *>(top); d && d->isVisible())
                w = d;
        QVERIFY(w);
        QCOMPARE(w->width(), width);
        // Columns are looked up by name, so reordering them does not break this test.
        const auto columnOf = [&](const QString &name) {
            for (int c = 0; c < w->model()->columnCount(); ++c)
                if (w->model()->columns().at(c).name == name)
                    return c;
            return -1;
        };
        for (const QString &name : shown)
            QVERIFY2(!w->CGTV_DETAIL_GRADE_VIEW->isColumnHidden(columnOf(name)), qPrintable(name));
        for (const QString &name : hidden)
            QVERIFY2(w->CGTV_DETAIL_GRADE_VIEW->isColumnHidden(columnOf(name)), qPrintable(name));
        w->close();
        // Closing deletes the window later, from the event loop. Waiting here keeps it from
        // outliving the services that cleanup() takes away and from being found by the next data
        // row.
        QTRY_VERIFY(!w);
    }

private:
    // A member rather than a local, because the pointer given to setPeopleServices() must stay
    // valid until cleanup() has cleared it.
    RecordingPeopleServices m_s;
};

// Supplies the application object that the widgets need. The include after it brings in the moc
// code, required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestPeopleTabs)
#include "tst_peopletabs.moc"
