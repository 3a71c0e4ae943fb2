// The bundle-delivery grouping window against the test server over the real connection: showing it reads
// the counters and the server's groups; choosing a group, clicking an ungrouped order's marker and
// "묶음설정" put the order into the group (the next same-day load shows it) or, declined, keep everything
// as it was; "X" takes a member out only when confirmed; "등록" shows the registration panel, whose
// "등록하기" registers a named group; the detail window's "저장" says what is not available.

#include "../../orders/sessiontestbed.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "dispatch/browserpage.h"
#include "dispatch/grouping/frm_work_control_group.h"
#include "msgboxanswerer.h"
#include "testenv.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using kv::test::MsgBoxAnswerer;
using namespace kv::dispatch;

namespace {

const QString S = QStringLiteral("\u2502");

// The connection's services with the same-day rows the order board would show.
struct ShownRows : ChannelGroupingServices
{
    QList<GroupSourceRow> rows;
    QList<GroupSourceRow> shownRows() override { return rows; }
};

struct SameDayRow
{
    QString ordNo, grpNo, grpName;
};

// The live same-day parcels as the server lists them now.
QList<SameDayRow> sameDayRows()
{
    const QStringList pages = func_ServerCallRows(go_TcpClient, QStringLiteral("CS01_32_V02"), QStringLiteral("ADM12"),
                                                  QStringList(7, QString()).join(S) + S, QStringLiteral("3000"), 5000);
    QList<SameDayRow> out;
    for (const QString &p : pages) {
        const kv::ServerReply r = kv::ServerReply::parse(p);
        for (int i = 0; i < r.rowCount(1); ++i)
            out.append({r.rowValue(1, i, 0), r.rowValue(1, i, 93), r.rowValue(1, i, 95)});
    }
    return out;
}

} // namespace

class TestGroupingWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::SessionTestbed> m_bed;
    kvts::TestServer &server() { return m_bed->server(); }
    ShownRows m_services;
    QString m_ungrouped;

    QStringList sent(const QString &proc) { return m_bed->sent(proc); }
    static void clickMarker(TFRM_WORK_CONTROL_GROUP &w, const QString &alert) { emit w.page().alertText(alert); }
    static void choose(TFRM_WORK_CONTROL_GROUP &w, const QString &grpNo)
    {
        const int i = w.ccbGroup->findData(grpNo);
        QVERIFY(i >= 0);
        emit w.ccbGroup->activated(i);
    }

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        m_bed = std::make_unique<kv::test::SessionTestbed>();
        QVERIFY(m_bed->connect());
        USER_INFO.USER_TYPE_CD = QStringLiteral("501");
        m_ungrouped.clear();
        m_services.rows.clear();
        for (const SameDayRow &r : sameDayRows()) {
            if (r.grpNo.isEmpty() && m_ungrouped.isEmpty())
                m_ungrouped = r.ordNo;
        }
        QVERIFY(!m_ungrouped.isEmpty());
        m_services.rows = {
            {m_ungrouped, QStringLiteral("37.5"), QStringLiteral("127.0"), QStringLiteral("역삼동 1"), {}, {}, {}},
            {QStringLiteral("P9"), QStringLiteral("37.6"), QStringLiteral("127.1"), QStringLiteral("역삼동 2"),
             QStringLiteral("102"), QStringLiteral("역삼 묶음"), QStringLiteral("1")}};
        server().clearRecords();
    }
    void cleanup() { m_bed.reset(); }

    // Showing: the counters over the rows shown and the server's groups in the combo, nothing chosen.
    void opens()
    {
        TFRM_WORK_CONTROL_GROUP w(nullptr, &m_services);
        w.open();
        QCOMPARE(w.lblAllDelivery->text(), QStringLiteral("2건"));
        QCOMPARE(w.lblFinishDelivery->text(), QStringLiteral("1그룹 / 1건"));
        QCOMPARE(w.lblRightTopOrd->text(), QStringLiteral("선택 0건"));
        QCOMPARE(w.ccbGroup->count(), 2);
        QCOMPARE(w.ccbGroup->itemText(w.ccbGroup->findData(QStringLiteral("101"))), QStringLiteral("강남 묶음"));
        QCOMPARE(w.ccbGroup->currentIndex(), -1);
        QVERIFY(!w.pnlGroup->isVisible());
        QCOMPARE(sent(QStringLiteral("CS01_54_V01")).size(), 1);
    }

    // Group chosen, an ungrouped order clicked, "묶음설정": "예" empties the group and puts the order in, so
    // the next same-day load shows it there, and the window starts over; "아니오" says changes are pending
    // and keeps the choice, the member and the server as they were.
    void chooseClickSave_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void chooseClickSave()
    {
        QFETCH(bool, yes);
        TFRM_WORK_CONTROL_GROUP w(nullptr, &m_services);
        w.open();
        choose(w, QStringLiteral("101"));
        QCOMPARE(w.lblRightTopGrpNm->text(), QStringLiteral("묶음그룹명 : 강남 묶음"));
        QCOMPARE(w.grdGroupTableView->model()->rowCount(), 0);
        clickMarker(w, QStringLiteral("N|%1|37.5|127.0|역삼동 1|||").arg(m_ungrouped));
        QCOMPARE(w.grdGroupTableView->model()->rowCount(), 1);
        QCOMPARE(w.grdGroupTableView->model()->index(0, 2).data().toString(), QStringLiteral("역삼동 1"));
        QCOMPARE(w.lblRightTopOrd->text(), QStringLiteral("선택 1건"));
        // With a change pending another group is refused.
        MsgBoxAnswerer answers;
        answers.ok();
        choose(w, QStringLiteral("102"));
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("진행중인 그룹이 있습니다.")});
        QCOMPARE(w.ccbGroup->currentData().toString(), QStringLiteral("101"));

        if (yes)
            answers.yes();
        else
            answers.no().ok();
        w.btnSave->click();
        QVERIFY2(answers.allAnswersConsumed(), qPrintable(answers.report()));
        const QStringList member = sent(QStringLiteral("CS01_55_V01"));
        const QList<SameDayRow> after = sameDayRows();
        const auto it =
            std::find_if(after.begin(), after.end(), [this](const SameDayRow &r) { return r.ordNo == m_ungrouped; });
        QVERIFY(it != after.end());
        if (yes) {
            QCOMPARE(member, (QStringList{"4" + S + S + "101" + S + S + "tester" + S + "5" + S,
                                          "1" + S + m_ungrouped + S + "101" + S + S + "tester" + S + "5" + S}));
            QCOMPARE(it->grpNo, QStringLiteral("101"));
            QCOMPARE(it->grpName, QStringLiteral("강남 묶음"));
            QCOMPARE(w.grdGroupTableView->model()->rowCount(), 0);
            QCOMPARE(w.lblRightTopGrpNm->text(), QStringLiteral("묶음배송"));
            QCOMPARE(w.ccbGroup->currentIndex(), -1);
        } else {
            QVERIFY(member.isEmpty());
            QCOMPARE(it->grpNo, QString());
            QCOMPARE(w.grdGroupTableView->model()->rowCount(), 1);
            QCOMPARE(w.lblRightTopOrd->text(), QStringLiteral("선택 1건"));
            QCOMPARE(w.ccbGroup->currentData().toString(), QStringLiteral("101"));
        }
    }

    // A group chosen and an order added, then the window closed by its title bar and opened again: nothing
    // is chosen or pending, an order's marker is only redrawn, another group can be chosen, and "묶음설정"
    // leaves the server's groups alone.
    void titleBarCloseStartsOver()
    {
        TFRM_WORK_CONTROL_GROUP w(nullptr, &m_services);
        w.open();
        choose(w, QStringLiteral("101"));
        clickMarker(w, QStringLiteral("N|%1|37.5|127.0|역삼동 1|||").arg(m_ungrouped));
        QCOMPARE(w.grdGroupTableView->model()->rowCount(), 1);
        w.close();
        QVERIFY(!w.isVisible());
        w.open();
        QCOMPARE(w.ccbGroup->currentIndex(), -1);
        QCOMPARE(w.lblRightTopGrpNm->text(), QStringLiteral("묶음그룹명"));
        QCOMPARE(w.lblRightTopOrd->text(), QStringLiteral("선택 0건"));
        clickMarker(w, QStringLiteral("N|%1|37.5|127.0|역삼동 1|||").arg(m_ungrouped));
        QCOMPARE(w.grdGroupTableView->model()->rowCount(), 0);
        MsgBoxAnswerer answers; // any box fails the test: none is expected
        choose(w, QStringLiteral("102"));
        QCOMPARE(w.ccbGroup->currentData().toString(), QStringLiteral("102"));
        w.btnSave->click();
        QVERIFY2(answers.texts().isEmpty(), qPrintable(answers.report()));
        QVERIFY(sent(QStringLiteral("CS01_55_V01")).isEmpty());
    }

    // "X" on a member: asked first; "예" takes it out, "아니오" keeps it.
    void removeMember_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("rows");
        QTest::newRow("yes") << true << 0;
        QTest::newRow("no") << false << 1;
    }
    void removeMember()
    {
        QFETCH(bool, yes);
        QFETCH(int, rows);
        TFRM_WORK_CONTROL_GROUP w(nullptr, &m_services);
        w.open();
        choose(w, QStringLiteral("102"));
        QCOMPARE(w.grdGroupTableView->model()->rowCount(), 1);
        MsgBoxAnswerer answers;
        yes ? answers.yes() : answers.no();
        emit w.grdGroupTableView->clicked(w.grdGroupTableView->model()->index(0, 0));
        QCOMPARE(answers.last().kind, QStringLiteral("Q"));
        QCOMPARE(w.grdGroupTableView->model()->rowCount(), rows);
        QVERIFY(sent(QStringLiteral("CS01_55_V01")).isEmpty());
    }

    // "등록" shows the panel; "등록하기" without a name says so and keeps the panel; with a name and "예" the
    // group is registered, listed and the panel closes; "아니오" sends nothing; "취소하기" hides it.
    void registerGroup_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("registered");
        QTest::newRow("no name") << "  " << 1 << QStringList{QStringLiteral("그룹명이 없습니다")} << false;
        QTest::newRow("named, yes") << "새 묶음" << 1
                                    << QStringList{QStringLiteral("새 묶음\r\n등록하시겠습니까?? "),
                                                   QStringLiteral("성공했습니다.")}
                                    << true;
        QTest::newRow("named, no") << "새 묶음" << 2 << QStringList{QStringLiteral("새 묶음\r\n등록하시겠습니까?? ")}
                                   << false;
    }
    void registerGroup()
    {
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(QStringList, boxes);
        QFETCH(bool, registered);
        TFRM_WORK_CONTROL_GROUP w(nullptr, &m_services);
        w.open();
        QVERIFY(!w.pnlGroup->isVisible());
        w.cxButton1->click();
        QVERIFY(w.pnlGroup->isVisible());
        w.edtGrpName->setText(name);
        MsgBoxAnswerer answers;
        answers.answer(answer);
        if (boxes.size() > 1)
            answers.ok();
        w.btnGroupSave->click();
        QCOMPARE(answers.texts(), boxes);
        QCOMPARE(sent(QStringLiteral("CS01_52_V01")).size(), int(registered));
        QCOMPARE(w.pnlGroup->isVisible(), !registered);
        QCOMPARE(w.ccbGroup->findText(QStringLiteral("새 묶음")) >= 0, registered);
        QCOMPARE(w.edtGrpName->text().isEmpty(), registered);
        if (!registered) {
            w.btnGrpClose->click();
            QVERIFY(!w.pnlGroup->isVisible());
            QVERIFY(w.edtGrpName->text().isEmpty());
        }
    }

    // "수정": the groups last first (those of the rows shown come before the server's); "저장" says deleting and
    // renaming are not available and sends nothing.
    void detailWindow()
    {
        TFRM_WORK_CONTROL_GROUP w(nullptr, &m_services);
        w.open();
        MsgBoxAnswerer answers;
        answers.ok();
        QStringList names;
        QTimer::singleShot(0, &w, [&] {
            auto *d = w.findChild<TFRM_WORK_CONTROL_GROUP_DETAIL *>();
            if (!d)
                return;
            QAbstractItemModel *m = d->grdGroupDetailTableView->model();
            for (int r = 0; r < m->rowCount(); ++r)
                names << m->index(r, 1).data().toString();
            m->setData(m->index(0, 0), Qt::Checked, Qt::CheckStateRole);
            d->btnSave->click();
            d->reject();
        });
        w.btnPnlShow->click();
        QCOMPARE(names, (QStringList{QStringLiteral("강남 묶음"), QStringLiteral("역삼 묶음")}));
        QCOMPARE(answers.texts(),
                 QStringList{QStringLiteral("묶음그룹 삭제와 이름 변경은 사용할 수 없는 기능입니다.")});
        QVERIFY(sent(QStringLiteral("CS01_55_V01")).isEmpty());
        QVERIFY(sent(QStringLiteral("CS01_52_V01")).isEmpty());
    }
};

QTEST_MAIN(TestGroupingWindow)
#include "tst_groupingwindow.moc"
