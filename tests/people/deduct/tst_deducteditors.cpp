// The deduction group and rule editors' "저장", opened from their tab, after a save whose reply was lost:
// one box tells it, and while the list could not be read nothing is sent again before a list read has come.

#include "../peoplefakes.h"
#include "channel/rereadhold.h"
#include "checkedfakes.h"
#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "people/deduct/deductions.h"
#include "people/deduct/frm_ppl_wkgrp.h"
#include "people/deduct/wkgrptab.h"
#include "testenv.h"
#include "widgets/inputs/imagecombobox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace kv::people;
using kv::test::objectRows;
using kv::test::page;
using kv::test::RecordingPeopleServices;

namespace {

const QString kBranch = QStringLiteral("B000001");

struct Editor
{
    QWidget *editor = nullptr;
    QPushButton *save = nullptr;
};

// The record as the editors below type it, as its list gives it.
QStringList typedRow(bool rule)
{
    if (rule)
        return {"41", "1", "0", "10", "0", "0", "1", "500", "", "demo", "1"};
    return {"31", "새그룹", "", "demo", "1", "1", "0"};
}

// The group or rule list as a row names it from now on: "none" (no reply), "cut short" (the first page
// without the record, the next one refused), or "read" whole, with the typed record or without it.
void answerList(RecordingPeopleServices &s, bool rule, const QString &list, bool listed)
{
    const QString listProc = rule ? kRulesProc : kGroupsProc;
    if (list == QLatin1String("none"))
        s.pageReplies.remove(listProc);
    else if (list == QLatin1String("cut short"))
        s.pageReplies[listProc] = {page("1", "", objectRows({})), page("0", QStringLiteral("목록 오류"))};
    else
        s.pageReplies[listProc] = {
            page("1", "", objectRows(listed ? QList<QStringList>{typedRow(rule)} : QList<QStringList>{}))};
}

// The tab over group 12 of the branch's master store, without rules, and the group or the rule editor its
// "등록" opened, a new record typed.
Editor openedEditor(kv::people::WkGrpTab &tab, RecordingPeopleServices &s, bool rule)
{
    s.pageReplies[kGroupsProc] = {page("1", "", objectRows({{"12", "기본차감", "", "demo", "1", "1", "0"}}))};
    s.pageReplies[kRulesProc] = {page("1", "", objectRows({}))};
    tab.cbPeopleWkGrpBR->addImageItem(kBranch, QStringLiteral("데모지사"));
    tab.branchChanged();
    (rule ? tab.btnWkGrpRuleAdd : tab.btnWkGrpAdd)->click();
    if (rule) {
        TFRM_PPL_WKGRP_RULE *r = tab.ruleEditor();
        if (!r)
            return {};
        r->edtCntPayS->setText(QStringLiteral("0"));
        r->edtCntPayE->setText(QStringLiteral("10"));
        r->edtCharge->setText(QStringLiteral("500"));
        return {r, r->btnWkGrpRuleSave};
    }
    TFRM_PPL_WKGRP *g = tab.groupEditor();
    if (!g)
        return {};
    g->edtWkGrpName->setText(QStringLiteral("새그룹"));
    return {g, g->btnUsrSave};
}

// openedEditor, then the editor's list answered as answerList says; the requests of the opening forgotten.
Editor openEditor(kv::people::WkGrpTab &tab, RecordingPeopleServices &s, bool rule, const QString &list, bool listed)
{
    const Editor e = openedEditor(tab, s, rule);
    answerList(s, rule, list, listed);
    s.requests.clear();
    return e;
}

} // namespace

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
        USER_INFO.USER_TYPE_CD = QStringLiteral("5001");
        USER_INFO.USER_CODE = kBranch;
        USER_INFO.UserAuthGrade = 2;
        TST_LIST st;
        st.ST_CODE = QStringLiteral("S000001");
        st.BR_CODE = kBranch;
        st.BR_MASTER_YN = QStringLiteral("Y");
        ST_LIST = {st};
        m_s = RecordingPeopleServices();
        setPeopleServices(&m_s);
    }
    void cleanup()
    {
        setPeopleServices(nullptr);
        kv::resetGlobals();
    }

    // A lost save is told in one box, the one that waits, whatever the list read again gave: the unknown
    // text when the list came (the tab then shows it as read again), and when it could not be read (no reply,
    // or cut short by a refused page: the record may stand on the page that did not come) the unknown text
    // saying the list was not read either. Neither the read's own failure nor the tab's reload is told besides:
    // the tab does not read a list just found unreadable.
    void lostSaveIsToldInOneBox_data()
    {
        QTest::addColumn<bool>("rule");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("listed");
        for (const bool rule : {false, true}) {
            const char *editor = rule ? "rule" : "group";
            QTest::addRow("%s, no list", editor) << rule << "none" << false;
            QTest::addRow("%s, list cut short", editor) << rule << "cut short" << false;
            QTest::addRow("%s, list without the record", editor) << rule << "read" << false;
            QTest::addRow("%s, list with the record", editor) << rule << "read" << true;
        }
    }
    void lostSaveIsToldInOneBox()
    {
        QFETCH(bool, rule);
        QFETCH(QString, list);
        QFETCH(bool, listed);
        RecordingPeopleServices &s = m_s;
        kv::people::WkGrpTab tab;
        const Editor e = openEditor(tab, s, rule, list, listed);
        QVERIFY(e.editor && e.editor->isVisible());
        const QString listProc = rule ? kRulesProc : kGroupsProc;

        e.save->click(); // no reply
        QCOMPARE(s.procs().count(rule ? kRuleSaveProc : kGroupSaveProc), 1);
        const bool read = list == QLatin1String("read");
        QCOMPARE(s.boxes, QStringList{read ? kv::unknownOutcomeText() : unknownListUnreadText()});
        QCOMPARE(s.boxKinds, QStringList{kv::notDoneBoxKind()});
        // Only the box of an unread list sends the user to "검색" to read it.
        QCOMPARE(s.boxes.first().contains(QStringLiteral("\"검색\"")), !read);
        // The list read again before the box, and the tab's reload after it only when the list came.
        QCOMPARE(s.procs().count(listProc), read ? 2 : 1);
        QCOMPARE(e.editor->isVisible(), !listed);
    }

    // The reply lost and the list unread: the next press reads the list and sends nothing, told to wait
    // while the list still fails (that one box only: the list's own failure is not told besides). A list cut
    // short by a refused page counts as unread. Once the list comes, one holding the record closes the editor
    // as after a done save with nothing sent; one without it lets the save go. The tab reads its list again
    // either way.
    void lostSaveReadsTheListBeforeSendingAgain_data()
    {
        QTest::addColumn<bool>("rule");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("cutShort");
        QTest::newRow("group, no list, then listed") << false << true << false;
        QTest::newRow("group, no list, then not listed") << false << false << false;
        QTest::newRow("group, list cut short, then listed") << false << true << true;
        QTest::newRow("rule, no list, then listed") << true << true << false;
        QTest::newRow("rule, no list, then not listed") << true << false << false;
        QTest::newRow("rule, list cut short, then not listed") << true << false << true;
    }
    void lostSaveReadsTheListBeforeSendingAgain()
    {
        QFETCH(bool, rule);
        QFETCH(bool, listed);
        QFETCH(bool, cutShort);
        RecordingPeopleServices &s = m_s;
        kv::people::WkGrpTab tab;
        const Editor e =
            openEditor(tab, s, rule, cutShort ? QStringLiteral("cut short") : QStringLiteral("none"), false);
        QVERIFY(e.editor && e.editor->isVisible());
        const QString saveProc = rule ? kRuleSaveProc : kGroupSaveProc;
        const QString listProc = rule ? kRulesProc : kGroupsProc;

        e.save->click(); // no reply, and no whole list
        QCOMPARE(s.procs().count(saveProc), 1);
        QCOMPARE(s.procs().count(listProc), 1);
        QVERIFY(e.editor->isVisible());

        s.boxes.clear();
        s.boxKinds.clear();
        e.save->click();
        QCOMPARE(s.procs().count(saveProc), 1);
        QCOMPARE(s.procs().count(listProc), 2);
        // Why nothing was sent, once; neither the list's failure nor the unknown outcome is told again.
        QCOMPARE(s.boxes, QStringList{kv::rereadPendingText()});
        QCOMPARE(s.boxKinds, QStringList{QStringLiteral("I")});
        QVERIFY(e.editor->isVisible());

        answerList(s, rule, QStringLiteral("read"), listed);
        s.callReplies[saveProc].enqueue(kv::test::fakeReplyText(QStringLiteral("1")));
        s.requests.clear();
        e.save->click();
        QCOMPARE(s.procs().count(saveProc), listed ? 0 : 1);
        QVERIFY(e.editor->isHidden());
        // The list read before sending, then the tab's reload.
        QCOMPARE(s.procs().count(listProc), 2);
    }

    // The group editor serves every group opened: a group whose status or setting type has no item of its
    // picker shows none, and renaming it sends them as the list gave them, never the choice left from the
    // group opened before (a deleted group's status, which would delete this one).
    void aGroupOpenedAfterAnotherSendsItsOwnStatusAndType_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("shownStatus"); // the picker's text
        QTest::addColumn<QString>("shownType");
        QTest::newRow("both with an item") << "2"
                                           << "1"
                                           << "정지"
                                           << "당일전체건수별";
        QTest::newRow("status without an item") << "7"
                                                << "1" << QString() << "당일전체건수별";
        QTest::newRow("setting type without an item") << "1"
                                                      << "2"
                                                      << "정상" << QString();
    }
    void aGroupOpenedAfterAnotherSendsItsOwnStatusAndType()
    {
        QFETCH(QString, status);
        QFETCH(QString, type);
        RecordingPeopleServices &s = m_s;
        const QStringList deleted = {"12", "지난그룹", "", "demo", "0", "3", "0"};
        const QStringList opened = {"13", "이번그룹", "", "demo", status, type, "0"};
        s.pageReplies[kGroupsProc] = {page("1", "", objectRows({deleted, opened}))};
        s.pageReplies[kRulesProc] = {page("1", "", objectRows({}))};
        kv::people::WkGrpTab tab;
        tab.cbPeopleWkGrpBR->addImageItem(kBranch, QStringLiteral("데모지사"));
        tab.branchChanged();
        QCOMPARE(tab.groupModel()->rowCount(), 2);

        tab.cxGridPeopleWkGrp->setCurrentIndex(tab.groupModel()->index(0, 1));
        s.pageReplies[kGroupsProc] = {page("1", "", objectRows({deleted}))};
        tab.btnWkGrpMod->click();
        TFRM_PPL_WKGRP *editor = tab.groupEditor();
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->cbWkGrpStatus->value(), QStringLiteral("0"));
        editor->hide();

        tab.cxGridPeopleWkGrp->setCurrentIndex(tab.groupModel()->index(1, 1));
        s.pageReplies[kGroupsProc] = {page("1", "", objectRows({opened}))};
        tab.btnWkGrpMod->click();
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->edtWkGrpName->text(), QStringLiteral("이번그룹"));
        QTEST(editor->cbWkGrpStatus->currentText(), "shownStatus");
        QTEST(editor->cbWkGrpType->currentText(), "shownType");

        editor->edtWkGrpName->setText(QStringLiteral("새이름"));
        s.callReplies[kGroupSaveProc].enqueue(kv::test::fakeReplyText(QStringLiteral("1")));
        s.requests.clear();
        editor->btnUsrSave->click();
        QCOMPARE(s.procs().count(kGroupSaveProc), 1);
        const QStringList sent = s.requests.at(s.procs().indexOf(kGroupSaveProc)).params.split(kv::test::kSep);
        QCOMPARE(sent.mid(0, 6), (QStringList{"S000001", "demo", "13", status, "새이름", type}));
    }

private:
    RecordingPeopleServices m_s;
};

QTEST_MAIN(TestDeductEditors)
#include "tst_deducteditors.moc"
