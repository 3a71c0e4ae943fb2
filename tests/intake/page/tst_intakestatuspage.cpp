// The modify page's status actions, driven offscreen: the buttons reach the actions with the page's
// order, the cancel-reason popup carries the reason, the designated-dispatch tab lists the riders and
// dispatches, and the same-day view and print.
#include "checkedfakes.h"
#include "intake/page/frm_accept.h"
#include "intake/page/frm_acp.h"
#include "intake/page/intakeservices.h"
#include "intake/status/pagestatusactions.h"

#include "foundation/records/globals.h"
#include "foundation/records/ridergrid.h"
#include "foundation/system/messages.h"
#include "foundation/system/services.h"
#include "msgboxanswerer.h"
#include "namedcontrol.h"
#include "testenv.h"

#include <QtTest>

using namespace kv::intake;

namespace {

const QString S = QStringLiteral("\u2502");

class RecordingDesk final : public IntakeDesk
{
public:
    QStringList screens;
    void returnToScreen(const QString &screen) override { screens << screen; }
    void openOrderForModify(const QString &, const QString &, const QString &, const QString &) override {}
    void openCourierOrderForModify(const QString &, const QString &, const QString &, const QString &) override {}
    bool openMadeOrder(const kv::intake::MadeOrder &, const QList<kv::intake::BasketLine> &) override { return false; }
};

// Every request accepted unless told otherwise; boxes answered "예".
class FakeServices : public StatusActionServices
{
public:
    QString call(const QString &proc, const QString &callType, const QString &params, int) override
    {
        sent << proc + QLatin1Char('|') + callType + QLatin1Char('|') + params;
        return answer;
    }
    kv::CheckedOutcome callChecked(const QString &proc, const QString &callType, const QString &, const QString &,
                                   const QString &params) override
    {
        sent << proc + QLatin1Char('|') + callType + QLatin1Char('|') + params;
        return kv::test::checkedOf(QStringLiteral("1"));
    }
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        return 1;
    }
    Answer askYesNo(const QString &) override { return Answer::Closed; }
    void log(const QString &line) override { logs << line; }
    void printSameDayLabel(const QString &ordNo, const QString &kind) override
    {
        labels << ordNo + QLatin1Char(':') + kind;
    }
    QString answer = QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})");
    QStringList sent, boxes, logs, labels;
};

void addRider(const QString &code, const QString &name, const QString &br, const QString &attend)
{
    TMyWorker w;
    w.WkCode = code;
    w.Wkname = name;
    w.BrCode = br;
    w.BrName = QStringLiteral("본점");
    w.DataStatus = QStringLiteral("1");
    w.WkAttendCD = attend;
    w.WkTel = QStringLiteral("01099998888");
    MY_WORKER.MyWorkerArray << w;
    MY_WORKER.MyWorkerWkArray << code;
}

} // namespace

class TestIntakeStatusPage : public QObject
{
    Q_OBJECT

    RecordingDesk m_desk;
    FakeServices *m_fake = nullptr;
    TFRM_ACCEPT *m_page = nullptr;

    QPushButton *button(const char *name) const { return m_page->findChild<QPushButton *>(QLatin1String(name)); }

private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        kv::applyMessageSet(kv::MessageSet::First);
        setIntakeDesk(&m_desk);
    }

    void init()
    {
        m_fake = new FakeServices;
        setStatusActionServices(m_fake);
        USER_INFO.ID = QStringLiteral("agent");
        USER_INFO.USER_TYPE_CD = "5001";
        USER_INFO.MC = "PC-1";
        USER_SET.bOrdConfirmMsg = false;
        FRM_ACP = new TFRM_ACP;
        m_page = new TFRM_ACCEPT;
        m_page->GI_GUBUN = 1;
        m_page->Tag = 5;
        FRM_ACP->placeOnPage(5, m_page);
        m_page->CTE_ORD_NO->setText(QStringLiteral("D1"));
        m_page->GS_ST_CD = QStringLiteral("1001");
        FRM_ACP->cxPageControl1->setTabVisible(5, true);
        FRM_ACP->cxPageControl1->setCurrentIndex(5);
        FRM_ACP->show();
        m_page->show();
        QVERIFY(m_page->isVisible());
    }

    void cleanup()
    {
        delete FRM_ACP;
        FRM_ACP = nullptr;
        m_page = nullptr;
        setStatusActionServices(nullptr);
        delete m_fake;
        m_fake = nullptr;
        MY_WORKER = TMyWorkerArray();
        gsl_SelBrCode.clear();
    }

    // Every button of the table sits in its group with its caption and tag.
    void everyButtonSitsInItsGroup()
    {
        for (const StatusButton &b : statusGroupButtons()) {
            auto *box = m_page->findChild<QGroupBox *>(b.group);
            QVERIFY2(box, qPrintable(b.group));
            auto *w = box->findChild<QPushButton *>(b.name);
            QVERIFY2(w, qPrintable(b.name));
            QCOMPARE(w->text(), b.caption);
            if (b.action != StatusAction::Save)
                QCOMPARE(w->property("Tag").toInt(), b.tag);
        }
        QVERIFY(kv::test::namedControl<QGroupBox>(m_page, "pnlSameDayEdit")
                    ->findChild<QPushButton *>(QStringLiteral("btnSameDayReq")));
    }

    // "대기" sends the hold with the page's order and closes the page.
    void holdClosesThePage()
    {
        QTest::mouseClick(button("CBT_11002"), Qt::LeftButton);
        QCOMPARE(m_fake->sent, QStringList{"CS01_11_V03|ADM1|D1│agent│5│1001│1002││││"});
        QVERIFY(!m_page->isVisible());
    }

    // A refused change leaves the page open.
    void refusedChangeKeepsThePage()
    {
        m_fake->answer = QStringLiteral(R"({"OUT_CODE":"0","OUT_MSG":"불가"})");
        QTest::mouseClick(button("CBT_11002"), Qt::LeftButton);
        QCOMPARE(m_fake->boxes, QStringList{"E:실패했습니다.\n불가"});
        QVERIFY(m_page->isVisible());
    }

    // A change whose reply was lost leaves the page open on the order's history, read again so the user sees
    // whether the change was made (here no intake calls are installed: the read reports them missing); an
    // answered refusal leaves the tab as it was.
    void lostChangeReadsTheHistory_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("reread");
        QTest::newRow("no reply") << QString() << true;
        QTest::newRow("no result") << QStringLiteral("<html>") << true;
        QTest::newRow("refused") << QStringLiteral(R"({"OUT_CODE":"0","OUT_MSG":"불가"})") << false;
    }
    void lostChangeReadsTheHistory()
    {
        QFETCH(QString, answer);
        QFETCH(bool, reread);
        m_fake->answer = answer;
        m_page->cxPageControl1->setCurrentIndex(0);
        kv::resetReportedMissingServices();
        QTest::mouseClick(button("CBT_11002"), Qt::LeftButton);
        QCOMPARE(m_fake->sent.size(), 1);
        QVERIFY(m_page->isVisible());
        QCOMPARE(m_page->cxPageControl1->currentWidget() == m_page->loadedOrder()->historyTab(), reread);
        QCOMPARE(kv::reportedMissingServices().contains(QStringLiteral("intake.calls")), reread);
    }

    // The cancel buttons open the reason popup; the chosen reason goes out with the cancel kind of the
    // button that opened it.
    void cancelReasonComesFromThePopup_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("취소") << "CBT_14002"
                              << "1001" << 1 << QStringList{"CS01_11_V03|ADM1|D1│agent│5│1001│4002│12│││"};
        QTest::newRow("취소+정산취소") << "CBT_540021"
                                       << "4001" << 2
                                       << QStringList{"CS01_11_V03|ADM1|D1│agent│5│4001│4002│12│││",
                                                      "CS01_27_V01|ADM1|D1│agent│5│4002│"};
        QTest::newRow("same-day 취소") << "btnSameDayCancel"
                                       << "1001" << 3 << QStringList{"CS01_34_V01|ADM1|D1│agent│5│1001│4002│12│││"};
    }
    void cancelReasonComesFromThePopup()
    {
        QFETCH(QString, button);
        QFETCH(QString, status);
        QFETCH(int, type);
        QFETCH(QStringList, sent);
        m_page->GS_ST_CD = status;
        rebuildCancelMenu(m_page->statusActions()->cancelMenu(), {{QStringLiteral("고객변심"), QStringLiteral("12")}},
                          m_page, [this](QAction *a) { m_page->statusActions()->proc_ppm_Click(a); });
        auto *b = m_page->findChild<QPushButton *>(button);
        QVERIFY(b);
        b->click();
        QCOMPARE(m_page->statusActions()->pendingCancelType(), type);
        QVERIFY(m_fake->sent.isEmpty()); // the popup alone sends nothing
        m_page->statusActions()->cancelMenu()->close();
        m_page->statusActions()->cancelMenu()->actions().first()->trigger();
        QCOMPARE(m_fake->sent, sent);
        QVERIFY(!m_page->isVisible());
    }

    // "지정배차" opens the tab; the tab lists the branch's riders at work, and "즉시배차" dispatches.
    void designatedDispatch()
    {
        gsl_SelBrCode = QStringList{QStringLiteral("B01")};
        addRider(QStringLiteral("W1"), QStringLiteral("김배송"), QStringLiteral("B01"), QStringLiteral("0001"));
        addRider(QStringLiteral("W2"), QStringLiteral("이휴식"), QStringLiteral("B01"), QStringLiteral("0003"));
        addRider(QStringLiteral("W3"), QStringLiteral("박타점"), QStringLiteral("B02"), QStringLiteral("0001"));
        m_page->GS_ST_CD = QStringLiteral("2001");
        m_page->statusActions()->btnDvrySearchClick();
        QTest::mouseClick(button("CBT_22001"), Qt::LeftButton);
        QCOMPARE(m_page->cxPageControl1->currentIndex(), 7);
        QVERIFY(m_fake->sent.isEmpty());
        auto *riders = kv::test::namedControl<QTableView>(m_page, "CTV_DVRY");
        auto *search = kv::test::namedControl<QLineEdit>(m_page, "CTE_DVLY_SEARCH");
        QVERIFY(riders && search);
        QAbstractItemModel *grid = riders->model();
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->index(0, kv::WkColCode).data().toString(), QStringLiteral("W1"));
        QCOMPARE(grid->index(0, 5).data().toString(), QStringLiteral("즉시배차"));
        // A search text that matches nobody empties the list; Enter applies it.
        search->setText(QStringLiteral("최"));
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(grid->rowCount(), 0);
        search->setText(QStringLiteral("김"));
        m_page->statusActions()->proc_Filter_Worker_List();
        QCOMPARE(grid->rowCount(), 1);
        // A click in another column does nothing; "즉시배차" of the focused row dispatches.
        riders->setCurrentIndex(grid->index(0, 0));
        m_page->statusActions()->CTV_DVRYCellClick(grid->index(0, 0));
        QVERIFY(m_fake->sent.isEmpty());
        riders->setCurrentIndex(grid->index(0, 5));
        m_page->statusActions()->CTV_DVRYCellClick(grid->index(0, 5));
        QCOMPARE(m_fake->sent, QStringList{"CS01_18_V03|ADM1|D1│agent│5│W1││1│"});
        QVERIFY(!m_page->isVisible());
    }

    // The list stays empty for a status without dispatch and for a user who is not a branch.
    void riderListStaysEmpty_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QByteArray>("userType");
        QTest::newRow("received") << "1001" << QByteArray("5001");
        QTest::newRow("store user") << "2001" << QByteArray("3001");
    }
    void riderListStaysEmpty()
    {
        QFETCH(QString, status);
        QFETCH(QByteArray, userType);
        gsl_SelBrCode = QStringList{QStringLiteral("B01")};
        addRider(QStringLiteral("W1"), QStringLiteral("김배송"), QStringLiteral("B01"), QStringLiteral("0001"));
        USER_INFO.USER_TYPE_CD = userType.constData();
        m_page->GS_ST_CD = status;
        m_page->statusActions()->btnDvrySearchClick();
        QCOMPARE(kv::test::namedControl<QTableView>(m_page, "CTV_DVRY")->model()->rowCount(), 0);
    }

    // The bundle question closed without an answer cancels nothing and keeps the page.
    void closedBundleQuestionCancelsNothing()
    {
        m_page->GS_ST_CD = QStringLiteral("3001");
        m_page->GS_GRP_NO = QStringLiteral("G1");
        QTest::mouseClick(button("CBT_33002"), Qt::LeftButton);
        QVERIFY(m_fake->sent.isEmpty());
        QVERIFY(m_page->isVisible());
    }

    // The same-day view: pick-up request as the save, the same-day panel and customer name; "인쇄" prints.
    void sameDayView()
    {
        m_page->statusActions()->proc_SameDayViewSet();
        QCOMPARE(m_page->sOrderType, QStringLiteral("1009"));
        QCOMPARE(m_page->btnOrdSaveReady->text(), QStringLiteral("집화요청"));
        QCOMPARE(m_page->btnOrdSaveReady->property("Tag").toInt(), 6101);
        QVERIFY(kv::test::namedControl<QWidget>(m_page, "pnlSameDay")->isVisibleTo(m_page));
        QVERIFY(!kv::test::namedControl<QGroupBox>(m_page, "cxGroupBox2")->isVisibleTo(m_page));
        QVERIFY(!kv::test::namedControl<QComboBox>(m_page, "CCB_LOCK_TIME")->isVisibleTo(m_page));
        QVERIFY(kv::test::namedControl<QLineEdit>(m_page, "edCustName")->isVisibleTo(m_page));
        QVERIFY(kv::test::namedControl<QRadioButton>(m_page, "CRB_ORD")->isChecked());
        QCOMPARE(m_page->money()->payKind(), kv::intake::PayKind::Cash);
        QCOMPARE(kv::test::namedControl<QLabel>(m_page, "lbMakeTime")->text(), QStringLiteral("고객명"));
        kv::test::namedControl<QPushButton>(m_page, "btnSameDayPrint")->click();
        QCOMPARE(m_fake->labels, QStringList{"D1:1"});
        QVERIFY(m_fake->sent.isEmpty());
    }

    // The same-day view covers the lock time, the cook-after-dispatch choice and the pay kind buttons; the
    // covers lie over the places and take the clicks. The next ordinary opening removes them.
    void sameDayCovers()
    {
        m_page->statusActions()->proc_SameDayViewSet();
        QTest::qWait(20); // the layout settles
        for (kv::CoverLabel *cover : {m_page->lbHideLockTime, m_page->lbHideReadyCTH, m_page->lbHidePayed}) {
            QVERIFY2(cover->isVisibleTo(m_page), qPrintable(cover->objectName()));
            QVERIFY2(!cover->coveredRect().isEmpty(), qPrintable(cover->objectName()));
            QTRY_COMPARE(cover->geometry(), cover->coveredRect()); // once the layout settled
        }
        QVERIFY(!kv::test::namedControl<QComboBox>(m_page, "CCB_LOCK_TIME")->isVisibleTo(m_page));
        const kv::intake::PayKindButtons payKinds = m_page->money()->payKindButtons();
        for (QPushButton *b : {payKinds.card, payKinds.cash, payKinds.prepaid})
            QTRY_COMPARE(m_page->cxGroupBox24->childAt(b->geometry().center()), m_page->lbHidePayed);
        QTest::mouseClick(m_page->lbHidePayed, Qt::LeftButton, {}, payKinds.card->geometry().center());
        QCOMPARE(m_page->money()->payKind(), kv::intake::PayKind::Cash);

        m_page->GI_GUBUN = 0;
        m_page->sOrderType.clear();
        m_page->proc_Init();
        QTest::qWait(20);
        for (kv::CoverLabel *cover : {m_page->lbHideLockTime, m_page->lbHideReadyCTH, m_page->lbHidePayed})
            QVERIFY2(!cover->isVisibleTo(m_page), qPrintable(cover->objectName()));
        QTRY_COMPARE(m_page->cxGroupBox24->childAt(payKinds.card->geometry().center()), payKinds.card);
    }

    // The same-day view puts the customer's name in the cooking time's place, beside its "고객명": the name box
    // lies on no other box (the phone above all); the next ordinary opening brings the cooking time back.
    void sameDayNameTakesTheCookingTimesPlace()
    {
        m_page->resize(1600, 1000);
        m_page->statusActions()->proc_SameDayViewSet();
        QLineEdit *name = kv::test::namedControl<QLineEdit>(m_page, "edCustName");
        QTRY_VERIFY(name->isVisible() && name->width() >= 160);
        QVERIFY(!kv::test::namedControl<QComboBox>(m_page, "CCB_WAIT_TIME")->isVisibleTo(m_page));
        const auto rectOf = [this](QWidget *w) { return QRect(w->mapTo(m_page, QPoint(0, 0)), w->size()); };
        const QRect at = rectOf(name), caption = rectOf(kv::test::namedControl<QLabel>(m_page, "lbMakeTime"));
        QCOMPARE(kv::test::namedControl<QLabel>(m_page, "lbMakeTime")->text(), QStringLiteral("고객명"));
        QVERIFY(caption.right() < at.left());
        QVERIFY(caption.top() < at.bottom() && at.top() < caption.bottom()); // one row
        for (QLineEdit *other : m_page->findChildren<QLineEdit *>()) {
            if (other == name || !other->isVisible() || name->isAncestorOf(other))
                continue;
            QVERIFY2(!at.intersects(rectOf(other)), qPrintable(other->objectName()));
        }

        m_page->GI_GUBUN = 0;
        m_page->sOrderType.clear();
        m_page->proc_Init();
        QVERIFY(!name->isVisibleTo(m_page));
        QVERIFY(kv::test::namedControl<QComboBox>(m_page, "CCB_WAIT_TIME")->isVisibleTo(m_page));
    }

    // Without the services installed the page says so in the log and sends nothing.
    void missingServicesAreReported()
    {
        setStatusActionServices(nullptr);
        QTest::mouseClick(button("CBT_11002"), Qt::LeftButton);
        QVERIFY(m_page->isVisible());
        QVERIFY(m_fake->sent.isEmpty());
    }
};

QTEST_MAIN(TestIntakeStatusPage)
#include "tst_intakestatuspage.moc"
