// The dispatch-restriction window against the local test server: loading a pair's state, names and
// history, the local refusals of a save (same state, reason length in UTF-8 bytes, the separator), the
// values the server receives, a refused save keeping the window open, failed loads never opening it, the
// modal opener, and the board's menu item's own refusals.

#include "../orderfixtures.h"
#include "../sessiontestbed.h"
#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "channel/outcome.h"
#include "foundation/records/globals.h"
#include "foundation/system/deployment.h"
#include "foundation/system/edition.h"
#include "foundation/system/messages.h"
#include "msgboxanswerer.h"
#include "orders/actions/boardordermenu.h"
#include "orders/actions/frm_ord_work_limit.h"
#include "orders/board/frm_ord.h"
#include "serverfixture.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using kv::test::MsgBoxAnswerer;

namespace {

const QString S = QStringLiteral("\u2502");
const QString kRider = QStringLiteral("W00001");
const QString kStore = QStringLiteral("S0001");

QString hangul(int count)
{
    return QString(count, QChar(0xAC00)); // "가": three bytes in UTF-8
}

} // namespace

class TestWorkLimit : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::SessionTestbed> m_bed;
    QPointer<TFRM_ORD_WORK_LIMIT> m_w;
    kv::Deployment m_deployment;

    kvts::TestServer &server() { return m_bed->server(); }
    TFRM_ORD_WORK_LIMIT *window(const QString &wk = kRider, const QString &st = kStore)
    {
        if (!m_w)
            m_w = new TFRM_ORD_WORK_LIMIT;
        m_w->FS_WK_RSTR_WK_CODE = wk;
        m_w->FS_WK_RSTR_ST_CODE = st;
        return m_w;
    }
    void seedState(const QString &state)
    {
        server().data().setRows(QStringLiteral("WK_RSTR"), {{kRider, kStore, state}});
    }
    // A connection that the channel can make again after it was closed: the server's finder answers with
    // the test server, as at the program's start.
    void reconnectable()
    {
        kv::Deployment d = kv::deployment();
        d.finderPrimary = server().primaryFinderFormat();
        d.finderFallback = server().fallbackFinderFormat();
        kv::setDeployment(d);
        gs_ServerHost = server().host();
        gi_ServerPort = server().port();
    }
    QStringList historyColumn(int column) const
    {
        QStringList out;
        const QAbstractItemModel *m = m_w->cxGridWkLimit->model(); // as shown: newest first
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, column).data().toString();
        return out;
    }

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        m_deployment = kv::deployment();
        m_bed = std::make_unique<kv::test::SessionTestbed>();
        QVERIFY(m_bed->connect());
    }
    void cleanup()
    {
        kv::setDeployment(m_deployment);
        delete m_w;
        QVERIFY(!FRM_ORD_WORK_LIMIT);
        m_bed.reset();
    }

    // The proposed state follows the current one; the history shows its texts, newest first.
    void loadProposesNextState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("none") << "0"
                              << "없음"
                              << "경고상태";
        QTest::newRow("warning") << "1"
                                 << "경고상태"
                                 << "제한상태";
        QTest::newRow("restricted") << "2"
                                    << "제한상태"
                                    << "경고상태";
        QTest::newRow("unknown state reads as none") << "7"
                                                     << "없음"
                                                     << "경고상태";
    }
    void loadProposesNextState()
    {
        QFETCH(QString, state);
        QFETCH(QString, before);
        QFETCH(QString, after);
        seedState(state);
        TFRM_ORD_WORK_LIMIT *w = window();
        QVERIFY(w->func_GetWkRSTRInfo());
        QCOMPARE(server().lastRequest(QStringLiteral("CS07_33_V01")).rawVal, kRider + S + kStore + S);
        QCOMPARE(server().lastRequest(QStringLiteral("CS07_33_V01")).callType, QStringLiteral("ADM1"));
        QCOMPARE(w->cbRSTRBef->currentText(), before);
        QCOMPARE(w->cbRSTRAft->currentText(), after);
        QVERIFY(!w->cbRSTRBef->isEnabled());
        QCOMPARE(w->lbWkName->text(), QStringLiteral("김민준"));
        QCOMPARE(w->lbWkBrName->text(), QStringLiteral("데모지사"));
        QVERIFY(!w->lbWkGrpName->text().isEmpty());
        QCOMPARE(w->historyModel()->rowCount(), 0);
    }

    // A rider's and a store's names are what people typed: a picture tag or a formatted fake warning in
    // them is shown as the words it is, and drawing the window reads nothing and ends.
    void namesShowAsWords_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a local picture") << QStringLiteral("<img src=\"/dev/zero\">");
        QTest::newRow("a formatted fake warning") << QStringLiteral("<h1><font color=red>정지된 배송원</font></h1>");
    }
    void namesShowAsWords()
    {
        QFETCH(QString, name);
        seedState(QStringLiteral("0"));
        const int wkCode = server().data().column(QStringLiteral("ref_riders"), QStringLiteral("WK_CODE"));
        const int wkName = server().data().column(QStringLiteral("ref_riders"), QStringLiteral("WK_NAME"));
        QVERIFY(wkCode >= 0 && wkName >= 0);
        QVERIFY(server().data().updateRows(QStringLiteral("ref_riders"), wkCode, kRider,
                                           [&](kvts::Dataset::Row &r) { r[wkName] = name; }) > 0);
        TFRM_ORD_WORK_LIMIT *w = window();
        QVERIFY(w->func_GetWkRSTRInfo());
        QCOMPARE(w->lbWkName->text(), name);
        for (QLabel *l : {w->lbWkName, w->lbWkGrpName, w->lbWkBrName, w->lbStName})
            QCOMPARE(l->textFormat(), Qt::PlainText);
        QVERIFY(!w->grab().isNull());
    }

    // A save goes with the values as typed, closes the window, and the next load shows the new state and
    // the change at the top of the history.
    void saveRoundTrip()
    {
        seedState(QStringLiteral("0"));
        server().data().setRows(QStringLiteral("WK_RSTR_LOG"),
                                {{QStringLiteral("1"), QStringLiteral("2026-01-01 09:00:00"), QStringLiteral("old"),
                                  kRider, kStore, QStringLiteral("2"), QStringLiteral("지난 제한")}});
        MsgBoxAnswerer boxes;
        TFRM_ORD_WORK_LIMIT *w = window();
        QVERIFY(w->func_GetWkRSTRInfo());
        QCOMPARE(historyColumn(TFRM_ORD_WORK_LIMIT::GWL_RSTR_TYPE), QStringList{QStringLiteral("제한")});
        w->show();
        w->mmRSTRReason->setPlainText(QStringLiteral("  늦은 배달 반복  "));
        boxes.ok(); // "저장했습니다." and the server's word, told in one box
        QTest::mouseClick(w->cxButton1, Qt::LeftButton);
        QCOMPARE(server().lastRequest(QStringLiteral("CS07_35_V01")).rawVal, QStringLiteral("tester") + S + kRider + S +
                                                                                 kStore + S + QStringLiteral("1") + S +
                                                                                 QStringLiteral("늦은 배달 반복") + S);
        QCOMPARE(boxes.texts(), (QStringList{LAN_SAVED + QStringLiteral("\r\n변경되었습니다.")}));
        QTRY_VERIFY(!m_w); // closed and freed

        TFRM_ORD_WORK_LIMIT *again = window();
        QVERIFY(again->func_GetWkRSTRInfo());
        QCOMPARE(again->cbRSTRBef->currentText(), QStringLiteral("경고상태"));
        QCOMPARE(again->cbRSTRAft->currentText(), QStringLiteral("제한상태"));
        QCOMPARE(historyColumn(TFRM_ORD_WORK_LIMIT::GWL_RSTR_TYPE), (QStringList{"경고", "제한"}));
        QCOMPARE(historyColumn(TFRM_ORD_WORK_LIMIT::GWL_RSTR_MEMO).first(), QStringLiteral("늦은 배달 반복"));
        const QModelIndex memo = again->cxGridWkLimit->model()->index(1, TFRM_ORD_WORK_LIMIT::GWL_RSTR_MEMO);
        QCOMPARE(memo.data(Qt::ToolTipRole).toString(), QStringLiteral("지난 제한"));
        QVERIFY(again->cxGridWkLimit->isColumnHidden(TFRM_ORD_WORK_LIMIT::GWL_LOG_NO));
    }

    // Refused here: nothing goes to the server and the window stays with what was typed.
    void saveRefusedLocally_data()
    {
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("box");
        QTest::newRow("same state") << 0 << QString() << "같은상태로는 변경할 수 없습니다.";
        QTest::newRow("67 syllables, 201 bytes") << 1 << hangul(67) << "변경사유는 최대 200(한글 66글자) 입니다.";
        QTest::newRow("separator") << 1 << QStringLiteral("사유 │ 끝") << "입력값에 사용할 수 없는 문자(│)가 있습니다.";
    }
    void saveRefusedLocally()
    {
        QFETCH(int, after);
        QFETCH(QString, reason);
        QFETCH(QString, box);
        seedState(QStringLiteral("0"));
        MsgBoxAnswerer boxes;
        TFRM_ORD_WORK_LIMIT *w = window();
        QVERIFY(w->func_GetWkRSTRInfo());
        w->show();
        w->cbRSTRAft->setCurrentIndex(after);
        w->mmRSTRReason->setPlainText(reason);
        boxes.ok();
        w->cxButton1Click();
        QCOMPARE(boxes.last().text, box);
        QVERIFY(server().requests(QStringLiteral("CS07_35_V01")).isEmpty());
        QVERIFY(m_w && m_w->isVisible());
        QCOMPARE(w->mmRSTRReason->toPlainText(), reason);
    }

    // The reason counts in UTF-8 bytes without the blanks around it.
    void reasonLength_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("66 syllables, 198 bytes") << hangul(66) << true;
        QTest::newRow("exactly 200 bytes") << hangul(66) + QStringLiteral("ab") << true;
        QTest::newRow("201 bytes") << hangul(66) + QStringLiteral("abc") << false;
        QTest::newRow("blanks around do not count")
            << QStringLiteral("   ") + hangul(66) + QStringLiteral("  \r\n") << true;
        QTest::newRow("empty reason") << QString() << true;
    }
    void reasonLength()
    {
        QFETCH(QString, reason);
        QFETCH(bool, accepted);
        QCOMPARE(kv::session::checkWorkLimitSave(0, 1, reason) == kv::session::WorkLimitRefusal::None, accepted);
    }

    // The server refuses: its message is shown and the window stays open with the values entered. The
    // reply lost on the way: the save may have been made, so the user reads that the outcome is unknown; the
    // window stays open and nothing is sent again.
    void saveRefusedByServer_data()
    {
        QTest::addColumn<bool>("lost");
        QTest::addColumn<QString>("told");
        QTest::newRow("refused") << false << QStringLiteral("변경할 수 없는 배송원입니다.");
        QTest::newRow("reply lost") << true << kv::unknownOutcomeText();
    }
    void saveRefusedByServer()
    {
        QFETCH(bool, lost);
        QFETCH(QString, told);
        QVERIFY(!told.isEmpty());
        seedState(QStringLiteral("1"));
        if (lost) {
            reconnectable();
            server().scriptReply(QStringLiteral("CS07_35_V01"), kvts::Reply().drop());
        } else
            server().data().setValue(QStringLiteral("RSTR_REFUSE"), QStringLiteral("1"));
        MsgBoxAnswerer boxes;
        TFRM_ORD_WORK_LIMIT *w = window();
        QVERIFY(w->func_GetWkRSTRInfo());
        w->show();
        w->mmRSTRReason->setPlainText(QStringLiteral("사유"));
        boxes.ok();
        w->cxButton1Click();
        QCOMPARE(server().requests(QStringLiteral("CS07_35_V01")).size(), 1);
        QVERIFY2(boxes.shownCount() == 1 && boxes.last().text.contains(told), qPrintable(boxes.report()));
        QVERIFY(m_w && m_w->isVisible());
        QCOMPARE(w->cbRSTRAft->currentText(), QStringLiteral("제한상태"));
    }

    // The reply to a save is lost after the server made it (the connection closed, a frame that cannot be
    // read, half a frame): one request, the unknown text, the pair's state read again so the window shows
    // the saved state as current, the typed reason kept; the same change pressed again sends nothing.
    void saveLostAfterTheServerMadeIt_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("connection closed") << int(kvts::Fault::AppliedThenDrop);
        QTest::newRow("unreadable frame") << int(kvts::Fault::AppliedThenGarbage);
        QTest::newRow("half a frame") << int(kvts::Fault::AppliedThenHalf);
    }
    void saveLostAfterTheServerMadeIt()
    {
        QFETCH(int, fault);
        seedState(QStringLiteral("1"));
        reconnectable();
        server().scriptFault(QStringLiteral("CS07_35_V01"), {kvts::Fault::Kind(fault), 0, 0});
        MsgBoxAnswerer boxes;
        TFRM_ORD_WORK_LIMIT *w = window();
        QVERIFY(w->func_GetWkRSTRInfo());
        w->show();
        const int loads = int(server().requests(QStringLiteral("CS07_33_V01")).size());
        w->mmRSTRReason->setPlainText(QStringLiteral("사유"));
        boxes.ok();
        w->cxButton1Click();
        QCOMPARE(server().requests(QStringLiteral("CS07_35_V01")).size(), 1);
        QCOMPARE(boxes.texts(), QStringList{kv::unknownOutcomeText()});
        QCOMPARE(int(server().requests(QStringLiteral("CS07_33_V01")).size()), loads + 1);
        QVERIFY(m_w && m_w->isVisible());
        QCOMPARE(w->cbRSTRBef->currentText(), QStringLiteral("제한상태"));
        QCOMPARE(w->mmRSTRReason->toPlainText(), QStringLiteral("사유"));
        // The same change again: the window now shows it as the current state.
        w->cbRSTRAft->setCurrentIndex(w->cbRSTRBef->currentIndex());
        boxes.ok();
        w->cxButton1Click();
        QCOMPARE(server().requests(QStringLiteral("CS07_35_V01")).size(), 1);
    }

    // A load without both codes sends nothing; a failed or missing answer leaves the window unshown and
    // tells the user.
    void loadFailures()
    {
        MsgBoxAnswerer boxes;
        QVERIFY(!window(QString(), kStore)->func_GetWkRSTRInfo());
        QVERIFY(!window(kRider, QString())->func_GetWkRSTRInfo());
        QVERIFY(server().requests(QStringLiteral("CS07_33_V01")).isEmpty());

        server().addProcedure(QStringLiteral("CS07_33_V01"), QString(), [](const kvts::Request &, kvts::Dataset &) {
            return kvts::Reply::result(QStringLiteral("-1"), QStringLiteral("권한 없음"));
        });
        boxes.ok();
        QVERIFY(!window()->func_GetWkRSTRInfo());
        QCOMPARE(boxes.last().text, LAN_FAIL + QStringLiteral("\r\n권한 없음"));

        server().scriptFault(QStringLiteral("CS07_33_V01"), kvts::Fault::dropBeforeReply(), 4);
        boxes.ok();
        QVERIFY(!window()->func_GetWkRSTRInfo());
        QCOMPARE(boxes.last().text, LAN_NET_FAIL);
        QVERIFY(!m_w->isVisible());
    }

    // The opener shows the window modally, and it is freed with the global cleared after the modal loop;
    // a failed load returns without showing and keeps the window for the next opening.
    void modalOpener()
    {
        seedState(QStringLiteral("0"));
        QWidget owner;
        bool wasModal = false;
        QTimer::singleShot(0, [&] {
            QVERIFY(FRM_ORD_WORK_LIMIT && FRM_ORD_WORK_LIMIT->isVisible());
            wasModal = FRM_ORD_WORK_LIMIT->isModal();
            QTest::mouseClick(FRM_ORD_WORK_LIMIT->CBT_PEOPLE_POINT_CLOSE, Qt::LeftButton);
        });
        QVERIFY(kv::orders::openWorkLimit(&owner, kStore, kRider));
        QVERIFY(wasModal);
        QVERIFY(!FRM_ORD_WORK_LIMIT);
        QVERIFY(server().requests(QStringLiteral("CS07_35_V01")).isEmpty());

        MsgBoxAnswerer boxes;
        server().addProcedure(QStringLiteral("CS07_33_V01"), QString(), [](const kvts::Request &, kvts::Dataset &) {
            return kvts::Reply::result(QStringLiteral("-1"), QStringLiteral("없음"));
        });
        boxes.ok();
        QVERIFY(!kv::orders::openWorkLimit(&owner, kStore, kRider));
        QVERIFY(FRM_ORD_WORK_LIMIT && !FRM_ORD_WORK_LIMIT->isVisible());
        m_w = FRM_ORD_WORK_LIMIT; // freed by cleanup
    }

    // The board's item refuses without grade 3 and without an assigned rider, before anything is sent.
    void boardItemRefusals_data()
    {
        QTest::addColumn<int>("grade");
        QTest::addColumn<QString>("rider");
        QTest::addColumn<QString>("box");
        QTest::newRow("grade 4") << 4 << kRider << "권한이 없습니다.";
        QTest::newRow("no rider") << 3 << QString() << "해당주문에 배차된 배송원이 없습니다.";
    }
    void boardItemRefusals()
    {
        QFETCH(int, grade);
        QFETCH(QString, rider);
        QFETCH(QString, box);
        USER_INFO.UserAuthGrade = grade;
        TFRM_ORD board;
        board.orderMenu()->menuOrder().ordStCode = kStore;
        board.orderMenu()->menuOrder().cthWkCode = rider;
        MsgBoxAnswerer boxes;
        boxes.ok();
        board.orderMenu()->NEtcDvryRSTRClick();
        QCOMPARE(boxes.last().text, box);
        QVERIFY(server().requests(QStringLiteral("CS07_33_V01")).isEmpty());
        QVERIFY(!FRM_ORD_WORK_LIMIT);
    }
};

QTEST_MAIN(TestWorkLimit)
#include "tst_worklimit.moc"
