// The deduction group and rule editors' "저장" after a save whose reply was lost while the list could not
// be read: nothing is sent again before a list read has come.

#include "../peoplefakes.h"
#include "channel/rereadhold.h"
#include "checkedfakes.h"
#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "people/deduct/deductions.h"
#include "people/deduct/frm_ppl_wkgrp.h"
#include "testenv.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kv::people;
using kv::test::objectRows;
using kv::test::page;
using kv::test::RecordingPeopleServices;

class TestDeductEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        kv::applyMessageSet(kv::MessageSet::First);
        gs_Sep = QStringLiteral("\u2502");
        USER_INFO.ID = QStringLiteral("demo");
    }
    void cleanup()
    {
        setPeopleServices(nullptr);
        kv::resetGlobals();
    }

    // The reply lost and the list unread: the next press reads the list and sends nothing, told to wait
    // while the list still fails (that one box only: the list's own failure is not told besides). A list cut
    // short by a refused page counts as unread: the record may stand on the page that did not come. Once the
    // list comes, one holding the record closes the editor as after a done save with nothing sent; one
    // without it lets the save go.
    void lostSaveReadsTheListBeforeSendingAgain_data()
    {
        QTest::addColumn<bool>("rule");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("cutShort");
        QTest::newRow("group, no list, then listed") << false << true << false;
        QTest::newRow("group, no list, then not listed") << false << false << false;
        QTest::newRow("group, list cut short, then listed") << false << true << true;
        QTest::newRow("rule, no list, then not listed") << true << false << false;
        QTest::newRow("rule, list cut short, then not listed") << true << false << true;
    }
    void lostSaveReadsTheListBeforeSendingAgain()
    {
        QFETCH(bool, rule);
        QFETCH(bool, listed);
        QFETCH(bool, cutShort);
        RecordingPeopleServices s;
        setPeopleServices(&s);
        const QString saveProc = rule ? kRuleSaveProc : kGroupSaveProc;
        const QString listProc = rule ? kRulesProc : kGroupsProc;
        int reloads = 0;
        TFRM_PPL_WKGRP groupEditor;
        groupEditor.FPPL_WKGRP_ST_CODE = QStringLiteral("S1");
        groupEditor.proc_init();
        groupEditor.edtWkGrpName->setText(QStringLiteral("새그룹"));
        groupEditor.saved = [&reloads] { ++reloads; };
        TFRM_PPL_WKGRP_RULE ruleEditor;
        ruleEditor.FPPL_WK_GRP_NO = QStringLiteral("12");
        ruleEditor.FPPL_WK_GRP_TYPE = QStringLiteral("1");
        ruleEditor.proc_init();
        ruleEditor.edtCntPayS->setText(QStringLiteral("0"));
        ruleEditor.edtCntPayE->setText(QStringLiteral("10"));
        ruleEditor.edtCharge->setText(QStringLiteral("500"));
        ruleEditor.saved = [&reloads] { ++reloads; };
        QWidget &editor = rule ? static_cast<QWidget &>(ruleEditor) : groupEditor;
        QPushButton *save = rule ? ruleEditor.btnWkGrpRuleSave : groupEditor.btnUsrSave;
        editor.show();
        // The first page without the record, the next one refused.
        if (cutShort)
            s.pageReplies[listProc] = {page("1", "", objectRows({})), page("0", QStringLiteral("목록 오류"))};

        save->click(); // no reply, and no whole list
        QCOMPARE(s.procs().count(saveProc), 1);
        QCOMPARE(s.procs().count(listProc), 1);
        QVERIFY(editor.isVisible());

        s.boxes.clear();
        s.boxKinds.clear();
        save->click();
        QCOMPARE(s.procs().count(saveProc), 1);
        QCOMPARE(s.procs().count(listProc), 2);
        // Why nothing was sent, once; neither the list's failure nor the unknown outcome is told again.
        QCOMPARE(s.boxes, QStringList{kv::rereadPendingText()});
        QCOMPARE(s.boxKinds, QStringList{QStringLiteral("I")});
        QVERIFY(editor.isVisible());

        const QList<QStringList> rows{{"31", "새그룹", "", "demo", "1", "1", "0"}};
        s.pageReplies[listProc] = {page("1", "", objectRows(listed ? rows : QList<QStringList>{}))};
        s.callReplies[saveProc].enqueue(kv::test::fakeReplyText(QStringLiteral("1")));
        const int reloadsBefore = reloads;
        save->click();
        QCOMPARE(s.procs().count(saveProc), listed ? 1 : 2);
        QVERIFY(editor.isHidden());
        QCOMPARE(reloads, reloadsBefore + 1);
    }
};

QTEST_MAIN(TestDeductEditors)
#include "tst_deducteditors.moc"
