// The person editor window against the test server: a new rider through the riders tab's hidden button,
// the rider reopened, deductions saved twice, the deduction groups and their rules, the rider's histories
// opened from their buttons, the editor and its popups kept until the screen releases them, one viewer
// for the photo and the documents, the controls reset between people, and the photo and document images
// through the image store. Replies lost after the server applied a deduction, its delete, a new person or
// an image registration are told unknown and read again, never sent twice; typed work asks before it is
// dropped.

#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/records/rowmodel.h"
#include "foundation/system/edition.h"
#include "foundation/system/filedialogseam.h"
#include "foundation/system/messages.h"
#include "foundation/system/questions.h"
#include "people/editor/deductionmodel.h"
#include "people/editor/frm_contract.h"
#include "people/editor/frm_ppl_mng.h"
#include "people/frm_people_new.h"
#include "people/history/frm_ppl_history.h"
#include "serverfixture.h"
#include "tempprogramfolder.h"
#include "testdata.h"

#include "../peoplefakes.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace kv::people;

void kvtsEnsurePeopleStaff(kvts::Dataset &data); // the test server's staff set, made on first use

namespace {

const QString kBranch = QStringLiteral("B000001");
const QString kMaster = QStringLiteral("S000001");
const QString kSeededRider = QStringLiteral("W00001");

using kv::test::ServerPeopleServices;

TCOM_CODE_LIST code(const char *group, const char *dt, const char *name, const char *status = "1")
{
    TCOM_CODE_LIST c;
    c.SY_CODE = QString::fromLatin1(group);
    c.DT_CODE = QString::fromLatin1(dt);
    c.DT_NAME = QString::fromUtf8(name);
    c.DATA_STATUS = QString::fromLatin1(status);
    return c;
}

// Counts the close requests its windows get while their tag is 99.
class CloseWatch : public QObject
{
public:
    int closedWithTag99 = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close && watched->property("Tag").toInt() == 99)
            ++closedWithTag99;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestPersonEditor : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        kv::resetGlobals();
        m_folder = std::make_unique<kv::test::TempLogFolders>();
        gi_EditionIndex = kv::defaultEditionIndex;
        kv::applyMessageSet(kv::MessageSet::First);
        kv::applyEditionStrings();
        gs_Sep = QStringLiteral("\u2502");
        gs_LangCode = QStringLiteral("0001");
        gs_LogPath = m_folder->logPath();
        gs_ImgPath = m_folder->logPath() + QStringLiteral("/../IMG");
        gs_Version = QStringLiteral("1.3.01");
        USER_INFO.ID = QStringLiteral("tester");
        USER_INFO.UserAuthGrade = 2;
        TST_LIST s;
        s.ST_CODE = kMaster;
        s.ST_NAME = QStringLiteral("지사본점 1");
        s.BR_CODE = kBranch;
        s.BR_MASTER_YN = QStringLiteral("Y");
        ST_LIST = {s};
        COM_CODE_LIST = {code("WV", "01", "오토바이"), code("WV", "02", "자동차"),   code("WC", "01", "보험료"),
                         code("WC", "02", "리스료"),   code("CT", "04", "충전은행"), code("CT", "20", "옛은행", "0"),
                         code("BT", "088", "데모은행")};
        m_fx = std::make_unique<kv::test::ServerFixture>();
        gs_UrlImageUpload = m_fx->server().httpUrl(QStringLiteral("/linkage/fileUpload.asp"));
        gs_UrlImageDelete = m_fx->server().httpUrl(QStringLiteral("/linkage/fileDelete.asp"));
        gs_UrlImageDown = m_fx->server().httpUrl(QStringLiteral("/img?f="));
        kv::setSessionKey(kv::makeSessionKey(gs_EditionCode));
        kv::channelTimings().keyReadTimeoutMs = 3000;
        kv::channelTimings().keyTries = 1;
        proc_CreateTcpClient(go_TcpClient);
        QVERIFY(func_ConnectServer(go_TcpClient, m_fx->host(), m_fx->port(), 3000));
        // A connection closed by a lost reply is made again to the same server.
        gs_ServerHost = m_fx->host();
        gi_ServerPort = m_fx->port();
        setPeopleServices(&m_services);
        kv::FileDialogSeam::activate();
        m_screen = std::make_unique<TFRM_PEOPLE_NEW>();
        m_screen->FPPL_ADMIN_SELECT_ST_CODE = kMaster;
    }

    void cleanup()
    {
        m_screen.reset();
        kv::FileDialogSeam::deactivate();
        setPeopleServices(nullptr);
        m_services = ServerPeopleServices();
        proc_FreeTcpClient(go_TcpClient);
        gb_Connected = false;
        m_fx.reset();
        kv::channelTimings() = kv::ChannelTimings();
        kv::resetGlobals();
        m_folder.reset();
    }

    void newRiderThroughTheHiddenButton()
    {
        QVERIFY(m_screen->cxButton5->isHidden());
        m_screen->cxButton5->click();
        TFRM_PPL_MNG *e = m_screen->personEditor();
        QVERIFY(e && e->isVisible());
        QCOMPARE(e->windowTitle(), QStringLiteral("배송원 관리"));
        QCOMPARE(e->CCB_REG_GUBUN, 0);
        QVERIFY(!e->CBT_PA_PEOPLE_PICTURE->isEnabled());
        // The store's active groups are offered to a new rider.
        QCOMPARE(e->CCB_WK_GRP_NO->count(), 3);
        QCOMPARE(e->CICB_PA_CHARGE_BANK->count(), 1); // only active banks for a new person

        e->CBT_SAVE_WORKER->click();
        QCOMPARE(m_services.boxes.last(), QStringLiteral("주민등록번호가 맞지 않습니다."));
        e->CTE_JUMINNUM->setText(QStringLiteral("900101"));
        e->CTE_JUMINNUM2->setText(QStringLiteral("1234567"));
        e->edtRealNM->setText(QStringLiteral("김새롬"));
        e->CTE_PA_ID->setText(QStringLiteral("newrider1"));
        e->CBT_AUTH_ID->click();
        QCOMPARE(m_services.boxes.last(), kUsable);
        QVERIFY(!e->CBT_AUTH_ID->isEnabled());
        // Typing again asks for a new check.
        QTest::keyClicks(e->CTE_PA_ID, QStringLiteral("x"));
        QVERIFY(e->CBT_AUTH_ID->isEnabled());
        e->CBT_AUTH_ID->click();
        e->CTE_PA_ENO->setText(QStringLiteral("N777"));
        e->CBT_AUTH_ENO->click();
        QVERIFY(!e->CBT_AUTH_ENO->isEnabled());
        e->CTE_PA_PASS->setText(QStringLiteral("pw1234"));
        e->CTE_PA_NAME->setText(QStringLiteral("김새롬"));
        e->CTE_PA_AUTH_PHONE->setText(QStringLiteral("010-5555-1234"));
        e->CTE_PA_PHONE->setText(QStringLiteral("010-5555-1234"));
        e->CBT_SAVE_WORKER->click();
        QCOMPARE(m_services.boxes.last(), kSaved);
        QVERIFY(!e->personCode.isEmpty());
        QCOMPARE(e->CTE_PA_WORK_CD->text(), e->personCode);
        QCOMPARE(e->CCB_REG_GUBUN, 1);
        QVERIFY(e->CBT_PA_PEOPLE_PICTURE->isEnabled());
        const auto sent = m_fx->server().lastRequest(QStringLiteral("CS07_18_V03"));
        QCOMPARE(sent.values.size(), 17);
        QCOMPARE(sent.value(15), QStringLiteral("9001011234567"));

        // Reopened for modify, it shows what was saved.
        const QString code = e->personCode;
        m_screen->openPersonEditor(QStringLiteral("W"), code);
        QCOMPARE(e->CCB_REG_GUBUN, 1);
        QCOMPARE(e->CTE_PA_NAME->text(), QStringLiteral("김새롬"));
        QCOMPARE(e->CTE_PA_ID->text(), QStringLiteral("newrider1x"));
        QCOMPARE(e->CTE_JUMINNUM->text(), QStringLiteral("900101"));
        QVERIFY(!e->CTE_PA_ID->isEnabled());
    }

    void deductionsSavedTwiceAreOneRow()
    {
        m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        TFRM_PPL_MNG *e = m_screen->personEditor();
        const int before = e->deductions()->rowCount();
        e->CBT_CHARGE_ADD->click();
        const int row = e->deductions()->rowCount() - 1;
        e->deductions()->setCell(row, DeductionModel::Start, QStringLiteral("2026/03/01"));
        e->CBT_CHARGE_SAVE->click();
        QCOMPARE(m_services.boxes.last(), kSaved);
        QVERIFY(!e->deductions()->deduction(row).no.isEmpty());
        e->CBT_CHARGE_SAVE->click();
        QCOMPARE(m_fx->server().requests(QStringLiteral("CS07_11_V01")).size(), 1);
        QCOMPARE(m_fx->server().lastRequest(QStringLiteral("CS07_11_V01")).value(4), QStringLiteral("20260301"));
        QCOMPARE(e->deductions()->rowCount(), before + 1);
        // An unsaved row is deleted without a request.
        e->CBT_CHARGE_ADD->click();
        e->CTV_WK_CHARGE->setCurrentIndex(e->deductions()->index(e->deductions()->rowCount() - 1, 1));
        const int calls = m_fx->server().requests(QStringLiteral("CS07_10_V01")).size();
        e->CBT_CHARGE_DEL->click();
        QCOMPARE(e->deductions()->rowCount(), before + 1);
        QCOMPARE(m_fx->server().requests(QStringLiteral("CS07_10_V01")).size(), calls);
    }

    // A deduction whose reply is lost after the server inserted it: one request, the unknown text, and the
    // list read again, so the row shows with the server's number and a second "저장" changes it instead of
    // inserting it again. When the re-read is lost too, the next "저장" reads the list and sends nothing.
    void lostDeductionIsChargedOnce_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("rereadLost");
        QTest::newRow("connection closed") << int(kvts::Fault::AppliedThenDrop) << false;
        QTest::newRow("unreadable frame") << int(kvts::Fault::AppliedThenGarbage) << false;
        QTest::newRow("half a frame") << int(kvts::Fault::AppliedThenHalf) << false;
        QTest::newRow("re-read lost too") << int(kvts::Fault::AppliedThenDrop) << true;
    }

    void lostDeductionIsChargedOnce()
    {
        QFETCH(int, fault);
        QFETCH(bool, rereadLost);
        m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        TFRM_PPL_MNG *e = m_screen->personEditor();
        const int before = e->deductions()->rowCount();
        const qsizetype held = serverDeductions().size();
        e->CBT_CHARGE_ADD->click();
        m_fx->server().scriptFault(QStringLiteral("CS07_11_V01"), kvts::Fault{kvts::Fault::Kind(fault), 0, 0});
        if (rereadLost)
            m_fx->server().scriptFault(QStringLiteral("CS07_16_V01"), kvts::Fault::dropBeforeReply());
        m_services.boxes.clear();
        e->CBT_CHARGE_SAVE->click();
        QCOMPARE(m_fx->server().requests(QStringLiteral("CS07_11_V01")).size(), 1);
        QCOMPARE(m_services.boxes.last(), kv::unknownOutcomeText());
        QCOMPARE(serverDeductions().size(), held + 1);
        if (rereadLost) {
            const int reads = m_fx->server().requests(QStringLiteral("CS07_16_V01")).size();
            e->CBT_CHARGE_SAVE->click();
            QCOMPARE(m_fx->server().requests(QStringLiteral("CS07_16_V01")).size(), reads + 1);
            QCOMPARE(m_fx->server().requests(QStringLiteral("CS07_11_V01")).size(), 1);
        }
        QCOMPARE(e->deductions()->rowCount(), before + 1);
        for (const Deduction &d : e->deductions()->deductions())
            QVERIFY(!d.no.isEmpty());
        e->CBT_CHARGE_SAVE->click();
        QCOMPARE(m_services.boxes.last(), kSaved);
        QCOMPARE(m_fx->server().requests(QStringLiteral("CS07_11_V01")).size(), 1);
        QCOMPARE(serverDeductions().size(), held + 1);
    }

    // With the server gone, a new deduction never leaves the console: that is no unknown outcome but a
    // refusal with the network text, and the row stays new for the next "저장".
    void deductionNeverSentStaysNew()
    {
        m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        TFRM_PPL_MNG *e = m_screen->personEditor();
        const int before = e->deductions()->rowCount();
        e->CBT_CHARGE_ADD->click();
        const qsizetype held = serverDeductions().size();
        m_fx->server().stop();
        proc_FreeTcpClient(go_TcpClient);
        proc_CreateTcpClient(go_TcpClient);
        gb_Connected = false;
        m_services.boxes.clear();
        e->CBT_CHARGE_SAVE->click();
        const QString told = m_services.boxes.join(QLatin1Char('\n'));
        QVERIFY2(!told.contains(kv::unknownOutcomeText()), qPrintable(told));
        QVERIFY2(told.contains(QString::number(before + 1) + QStringLiteral("번째 Err:") + LAN_NET_FAIL),
                 qPrintable(told));
        QCOMPARE(serverDeductions().size(), held);
        // The list could not be read: the next press reads it and sends nothing.
        QCOMPARE(e->deductions()->rowCount(), before + 1);
    }

    // A delete whose reply is lost after the server removed the row: the unknown text (never an empty
    // box) and the list read again, which no longer shows the row.
    void lostDeductionDeleteIsReadAgain()
    {
        m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        TFRM_PPL_MNG *e = m_screen->personEditor();
        e->CBT_CHARGE_ADD->click();
        e->CBT_CHARGE_SAVE->click();
        const int rows = e->deductions()->rowCount();
        QVERIFY(rows > 0);
        const QString no = e->deductions()->deduction(rows - 1).no;
        QVERIFY(!no.isEmpty());
        e->CTV_WK_CHARGE->setCurrentIndex(e->deductions()->index(rows - 1, 1));
        m_fx->server().scriptFault(QStringLiteral("CS07_10_V01"), kvts::Fault::appliedThenDrop());
        m_services.boxes.clear();
        e->CBT_CHARGE_DEL->click();
        QCOMPARE(m_services.boxes, QStringList{kv::unknownOutcomeText()});
        QCOMPARE(m_fx->server().requests(QStringLiteral("CS07_10_V01")).size(), 1);
        QCOMPARE(e->deductions()->rowCount(), rows - 1);
        for (const Deduction &d : e->deductions()->deductions())
            QVERIFY(d.no != no);
    }

    // A new person whose reply is lost: one request and the unknown text. The store's staff list is read:
    // a person the server holds opens as that record, so "저장하기" changes it instead of inserting a
    // second; one it does not hold leaves the form new and the next press sends it. When the list cannot
    // be read, the next press reads it and sends nothing.
    void lostNewPersonOpensAsSaved_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<bool>("rereadLost");
        QTest::newRow("applied, connection closed") << int(kvts::Fault::AppliedThenDrop) << true << false;
        QTest::newRow("applied, unreadable frame") << int(kvts::Fault::AppliedThenGarbage) << true << false;
        QTest::newRow("applied, half a frame") << int(kvts::Fault::AppliedThenHalf) << true << false;
        QTest::newRow("applied, re-read lost") << int(kvts::Fault::AppliedThenDrop) << true << true;
        QTest::newRow("not applied") << int(kvts::Fault::DropBeforeReply) << false << false;
    }

    void lostNewPersonOpensAsSaved()
    {
        QFETCH(int, fault);
        QFETCH(bool, applied);
        QFETCH(bool, rereadLost);
        m_screen->cxButton5->click();
        TFRM_PPL_MNG *e = m_screen->personEditor();
        fillNewRider(e, QStringLiteral("lostrider1"), QStringLiteral("L901"));
        const QString newProc = QStringLiteral("CS07_18_V03");
        m_fx->server().scriptFault(newProc, kvts::Fault{kvts::Fault::Kind(fault), 0, 0});
        if (rereadLost)
            m_fx->server().scriptFault(QStringLiteral("CS07_01_V02"), kvts::Fault::dropBeforeReply());
        m_services.boxes.clear();
        e->CBT_SAVE_WORKER->click();
        QCOMPARE(m_fx->server().requests(newProc).size(), 1);
        QCOMPARE(m_services.boxes.last(), kv::unknownOutcomeText());
        QCOMPARE(serverPeopleWithId(QStringLiteral("lostrider1")).size(), applied ? 1 : 0);
        if (rereadLost) {
            QCOMPARE(e->CCB_REG_GUBUN, 0);
            e->CBT_SAVE_WORKER->click();
            QCOMPARE(m_fx->server().requests(newProc).size(), 1);
        }
        if (!applied) {
            // The server holds nobody: the form stays new, and the next press sends it.
            QCOMPARE(e->CCB_REG_GUBUN, 0);
            QCOMPARE(e->CTE_PA_NAME->text(), QStringLiteral("분실기사"));
            e->CBT_SAVE_WORKER->click();
            QCOMPARE(m_fx->server().requests(newProc).size(), 2);
            QCOMPARE(m_services.boxes.last(), kSaved);
        }
        const QStringList held = serverPeopleWithId(QStringLiteral("lostrider1"));
        QCOMPARE(held.size(), 1);
        QCOMPARE(e->CCB_REG_GUBUN, 1);
        QCOMPARE(e->personCode, held.first());
        QCOMPARE(e->CTE_PA_WORK_CD->text(), held.first());
        QCOMPARE(e->CTE_PA_NAME->text(), QStringLiteral("분실기사"));
        // "저장하기" now changes the record the server holds.
        e->CTE_PA_NAME->setText(QStringLiteral("분실기사2"));
        e->CBT_SAVE_WORKER->click();
        QCOMPARE(m_fx->server().requests(newProc).size(), applied ? 1 : 2);
        QCOMPARE(m_fx->server().lastRequest(QStringLiteral("CS07_19_V03")).value(1), held.first());
        QCOMPARE(serverPeopleWithId(QStringLiteral("lostrider1")).size(), 1);
    }

    // A new person's save answered done, but without the new person's code: the editor cannot know the
    // record from the reply, so the store's staff list decides. A person it holds opens as that record; one
    // it does not hold leaves the form new (never a "modify" of an empty code), and the next press looks
    // again before it sends.
    void newPersonDoneWithoutCode_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("held by the server") << true;
        QTest::newRow("not held") << false;
    }

    void newPersonDoneWithoutCode()
    {
        QFETCH(bool, held);
        m_screen->cxButton5->click();
        TFRM_PPL_MNG *e = m_screen->personEditor();
        fillNewRider(e, QStringLiteral("nocode1"), QStringLiteral("N901"));
        const QString store = e->CICB_PA_ST->currentData().toString();
        const QString newProc = QStringLiteral("CS07_18_V03");
        m_fx->server().scriptReply(newProc, kvts::Reply::result(QStringLiteral("1")));
        if (held) {
            kvts::Dataset &data = m_fx->server().data();
            kvtsEnsurePeopleStaff(data);
            for (const kvts::Dataset::Row &r : data.rows(QStringLiteral("ppl_staff")))
                if (r.value(2) == QLatin1String("W") && r.value(1) == store) { // kind, store
                    kvts::Dataset::Row copy = r;
                    copy[4] = QStringLiteral("W09901");
                    copy[5] = QStringLiteral("nocode1");
                    data.appendRow(QStringLiteral("ppl_staff"), copy);
                    break;
                }
            QCOMPARE(serverPeopleWithId(QStringLiteral("nocode1")), QStringList{QStringLiteral("W09901")});
        }
        m_services.boxes.clear();
        e->CBT_SAVE_WORKER->click();
        QCOMPARE(m_fx->server().requests(newProc).size(), 1);
        QVERIFY(m_services.boxes.contains(kSaved));
        if (held) {
            QCOMPARE(e->CCB_REG_GUBUN, 1);
            QCOMPARE(e->personCode, QStringLiteral("W09901"));
            QCOMPARE(e->CTE_PA_WORK_CD->text(), QStringLiteral("W09901"));
            return;
        }
        QCOMPARE(e->CCB_REG_GUBUN, 0);
        QVERIFY(e->personCode.isEmpty());
        QVERIFY(!e->cxButton9->isEnabled());
        QVERIFY(m_fx->server().requests(QStringLiteral("CS07_19_V03")).isEmpty());
        // The next press reads the list again, finds nobody and sends the person once.
        e->CBT_SAVE_WORKER->click();
        QCOMPARE(m_fx->server().requests(newProc).size(), 2);
        const QStringList codes = serverPeopleWithId(QStringLiteral("nocode1"));
        QCOMPARE(codes.size(), 1);
        QCOMPARE(e->CCB_REG_GUBUN, 1);
        QCOMPARE(e->personCode, codes.first());
        QVERIFY(m_fx->server().requests(QStringLiteral("CS07_19_V03")).isEmpty());
    }

    // A tab whose load got no reply, or a record short of its values, shows the defaults, not the person's
    // settings. Its "저장하기" then reads the settings first and sends nothing, so the defaults are never
    // saved over them; the next press saves what was read.
    void aTabThatCouldNotLoadSavesNothingUnread_data()
    {
        QTest::addColumn<QString>("loadProc");
        QTest::addColumn<QString>("saveProc");
        QTest::addColumn<int>("shortRecord"); // values of the record sent; 0: no reply
        QTest::newRow("pay terms") << QStringLiteral("CS07_16_V01") << QStringLiteral("CS07_20_V01") << 0;
        QTest::newRow("delivery settings") << QStringLiteral("CS07_17_V01") << QStringLiteral("CS07_21_V02") << 0;
        QTest::newRow("pay terms, short record")
            << QStringLiteral("CS07_16_V01") << QStringLiteral("CS07_20_V01") << 10;
        QTest::newRow("delivery settings, short record")
            << QStringLiteral("CS07_17_V01") << QStringLiteral("CS07_21_V02") << 12;
    }

    void aTabThatCouldNotLoadSavesNothingUnread()
    {
        QFETCH(QString, loadProc);
        QFETCH(QString, saveProc);
        QFETCH(int, shortRecord);
        const bool terms = loadProc == QLatin1String("CS07_16_V01");
        m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        TFRM_PPL_MNG *e = m_screen->personEditor();
        QPushButton *save = terms ? e->cxButton9 : e->cxButton12;
        const auto shown = [e, terms] {
            return terms
                       ? QStringList{e->CTE_PA_MYACCOUNT->text(), QString::number(e->CCE_PA_PAYAMT->value())}
                       : QStringList{QString::number(e->CCE_PA_OTST_CALAMT->value()),
                                     QString::fromLatin1(e->CRBT_PA_OTST_FIXRATE->isChecked() ? "rate" : "amount"),
                                     QString::fromLatin1(e->cxRadioButton1->isChecked() ? "fee shown" : "fee hidden")};
        };
        const QStringList held = shown();
        QVERIFY(!held.first().isEmpty() && held.first() != QLatin1String("0"));

        if (shortRecord > 0) {
            QStringList row(shortRecord, QStringLiteral("1"));
            row[0] = kSeededRider;
            QJsonObject reply = kvts::result(QStringLiteral("1"));
            reply.insert(QStringLiteral("OUT_ROW1"), kvts::objectRows({row}));
            m_fx->server().scriptReply(loadProc, kvts::Reply::single(reply));
        } else {
            m_fx->server().scriptFault(loadProc, kvts::Fault::dropBeforeReply());
        }
        m_services.boxes.clear();
        m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        QVERIFY(m_services.boxes.contains(
            shortRecord > 0 ? LAN_FAIL + QStringLiteral("\r\n서버 응답을 읽을 수 없습니다.") : LAN_NET_FAIL));
        QVERIFY(shown() != held);
        save->click();
        QCOMPARE(m_fx->server().requests(saveProc).size(), 0);
        QCOMPARE(shown(), held);
        save->click();
        QCOMPARE(m_fx->server().requests(saveProc).size(), 1);
        m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        QCOMPARE(shown(), held);
    }

    // A value the server holds beyond what its box lets a user type (an amount over 10000 원, a rate over
    // 100 %, a pay over 100,000,000 원) is shown as it is, and a save of the tab sends it back unchanged
    // instead of the box's maximum.
    void aLoadedValueBeyondItsBoxIsSavedUnchanged_data()
    {
        QTest::addColumn<QString>("field");  // the dataset value changed
        QTest::addColumn<QString>("stored"); // its text there
        QTest::addColumn<QString>("saveProc");
        QTest::addColumn<int>("position"); // of the value in the save
        QTest::addColumn<QString>("expected");
        QTest::newRow("own-store amount") << "dvry"
                                          << "Y|00000450|3|5|1|15000|2|10|Y|N"
                                          << "CS07_21_V02" << 7 << "15000";
        QTest::newRow("other-store rate") << "dvry"
                                          << "Y|00000450|3|5|1|0|2|150|Y|N"
                                          << "CS07_21_V02" << 9 << "150";
        QTest::newRow("pay amount") << "terms"
                                    << "088|1002003|김예금|1|2|1|150000000|09002350|01"
                                    << "CS07_20_V01" << 8 << "150000000";
    }

    void aLoadedValueBeyondItsBoxIsSavedUnchanged()
    {
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(QString, saveProc);
        QFETCH(int, position);
        QFETCH(QString, expected);
        m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        m_fx->server().data().setValue(QStringLiteral("ped/") + kSeededRider + QLatin1Char('/') + field, stored);
        m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        TFRM_PPL_MNG *e = m_screen->personEditor();
        QSpinBox *box = field == QLatin1String("terms") ? e->CCE_PA_PAYAMT
                        : position == 7                 ? e->CCE_PA_MYST_CALAMT
                                                        : e->CCE_PA_OTST_CALAMT;
        QCOMPARE(QString::number(box->value()), expected);
        (field == QLatin1String("terms") ? e->cxButton9 : e->cxButton12)->click();
        QCOMPARE(m_fx->server().requests(saveProc).size(), 1);
        QCOMPARE(m_fx->server().lastRequest(saveProc).value(position), expected);
        // The next person's box takes again only what a user may type.
        if (field == QLatin1String("dvry")) {
            e->CRBT_PA_MYST_FIXAMT->click();
            QCOMPARE(e->CCE_PA_MYST_CALAMT->maximum(), 10000);
        }
    }

    // A choice the server holds that its picker has no item for (a bank or a vehicle no longer listed, more
    // simultaneous orders or completion minutes than the list offers, an hour past the day's) is shown as it
    // is and saved back unchanged, never as nothing (or 0, or a time whose digits moved); the next person
    // opened finds the pickers' own items only.
    void aLoadedChoiceWithoutItsItemIsSavedUnchanged_data()
    {
        QTest::addColumn<QString>("field");  // the dataset value changed
        QTest::addColumn<QString>("stored"); // its text there
        QTest::addColumn<QString>("saveProc");
        QTest::addColumn<int>("position"); // of the value in the save
        QTest::addColumn<QString>("expected");
        QTest::newRow("bank") << "terms"
                              << "077|1002003|김예금|1|2|1|150000|09002350|01"
                              << "CS07_20_V01" << 2 << "077";
        QTest::newRow("vehicle") << "terms"
                                 << "088|1002003|김예금|1|2|1|150000|09002350|07"
                                 << "CS07_20_V01" << 10 << "07";
        QTest::newRow("simultaneous orders") << "dvry"
                                             << "Y|00000450|12|5|1|0|2|10|Y|N"
                                             << "CS07_21_V02" << 4 << "12";
        QTest::newRow("completion minutes") << "dvry"
                                            << "Y|00000450|3|45|1|0|2|10|Y|N"
                                            << "CS07_21_V02" << 5 << "45";
        QTest::newRow("work time past the day's hours") << "terms"
                                                        << "088|1002003|김예금|1|2|1|150000|09002450|01"
                                                        << "CS07_20_V01" << 9 << "09002450";
        QTest::newRow("no-share time past the day's hours") << "dvry"
                                                            << "Y|00002450|3|5|1|0|2|10|Y|N"
                                                            << "CS07_21_V02" << 3 << "00002450";
        QTest::newRow("listed choices") << "dvry"
                                        << "Y|00000450|4|7|1|0|2|10|Y|N"
                                        << "CS07_21_V02" << 4 << "4";
    }

    void aLoadedChoiceWithoutItsItemIsSavedUnchanged()
    {
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(QString, saveProc);
        QFETCH(int, position);
        QFETCH(QString, expected);
        m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        TFRM_PPL_MNG *e = m_screen->personEditor();
        const int items[] = {e->CICB_PA_MYBANK->count(),  e->CICB_MOVE_TYPE->count(),  e->CICB_PA_SAME_CARCNT->count(),
                             e->CICB_PA_AFTER_M->count(), e->CICB_PA_EWORK_H->count(), e->CICB_PA_SHARE_EH->count()};
        m_fx->server().data().setValue(QStringLiteral("ped/") + kSeededRider + QLatin1Char('/') + field, stored);
        m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        (field == QLatin1String("terms") ? e->cxButton9 : e->cxButton12)->click();
        QCOMPARE(m_fx->server().requests(saveProc).size(), 1);
        QCOMPARE(m_fx->server().lastRequest(saveProc).value(position), expected);

        m_fx->server().data().setValue(QStringLiteral("ped/") + kSeededRider + QStringLiteral("/terms"),
                                       QStringLiteral("088|1002003|김예금|1|2|1|150000|09002350|01"));
        m_fx->server().data().setValue(QStringLiteral("ped/") + kSeededRider + QStringLiteral("/dvry"),
                                       QStringLiteral("Y|00000450|3|5|1|0|2|10|Y|N"));
        m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        QCOMPARE(e->CICB_PA_MYBANK->count(), items[0]);
        QCOMPARE(e->CICB_MOVE_TYPE->count(), items[1]);
        QCOMPARE(e->CICB_PA_SAME_CARCNT->count(), items[2]);
        QCOMPARE(e->CICB_PA_AFTER_M->count(), items[3]);
        QCOMPARE(e->CICB_PA_EWORK_H->count(), items[4]);
        QCOMPARE(e->CICB_PA_SHARE_EH->count(), items[5]);
        QCOMPARE(e->CICB_PA_SAME_CARCNT->currentData().toString(), QStringLiteral("3"));
    }

    // Typed work on the editor is dropped only when the user agrees: closing it, opening another person or
    // a new one asks first; "아니오" keeps the editor as it is. Without typed work nothing is asked.
    void typedWorkAsksBeforeItIsDropped_data()
    {
        QTest::addColumn<QString>("typed");  // name, deduction or none
        QTest::addColumn<QString>("action"); // close, open or new
        QTest::addColumn<bool>("agree");
        for (const char *action : {"close", "open", "new"}) {
            QTest::addRow("name, %s, yes", action) << "name" << action << true;
            QTest::addRow("name, %s, no", action) << "name" << action << false;
        }
        QTest::newRow("deduction row, open, no") << "deduction"
                                                 << "open" << false;
        QTest::newRow("delivery option, close, no") << "option"
                                                    << "close" << false;
        QTest::newRow("nothing typed, close") << "none"
                                              << "close" << true;
        QTest::newRow("nothing typed, open") << "none"
                                             << "open" << true;
    }

    void typedWorkAsksBeforeItIsDropped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, action);
        QFETCH(bool, agree);
        m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        TFRM_PPL_MNG *e = m_screen->personEditor();
        const QString name = e->CTE_PA_NAME->text();
        const int rows = e->deductions()->rowCount();
        if (typed == "name") {
            e->CTE_PA_NAME->clear();
            QTest::keyClicks(e->CTE_PA_NAME, QStringLiteral("Kim Gochin"));
        } else if (typed == "deduction") {
            e->CBT_CHARGE_ADD->click();
        } else if (typed == "option") {
            (e->cxRadioButton1->isChecked() ? e->cxRadioButton2 : e->cxRadioButton1)->click();
        }
        m_services.boxes.clear();
        m_services.answers.enqueue(agree ? 1 : 2);
        if (action == "close")
            e->close();
        else if (action == "open")
            m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        else
            m_screen->cxButton5->click();
        if (typed == "none") {
            QVERIFY(m_services.boxes.isEmpty());
            return;
        }
        QCOMPARE(m_services.boxes, QStringList{kv::kDiscardChangesQuestion});
        if (!agree) {
            QVERIFY(e->isVisible());
            QCOMPARE(e->personCode, kSeededRider);
            QCOMPARE(e->CCB_REG_GUBUN, 1);
            if (typed == "name")
                QCOMPARE(e->CTE_PA_NAME->text(), QStringLiteral("Kim Gochin"));
            if (typed == "deduction")
                QCOMPARE(e->deductions()->rowCount(), rows + 1);
            QVERIFY(e->hasUnsavedWork());
            return;
        }
        if (action == "close") {
            QVERIFY(e->isHidden());
        } else {
            QVERIFY(e->isVisible());
            QCOMPARE(e->CTE_PA_NAME->text(), action == "open" ? name : QString());
            QVERIFY(!e->hasUnsavedWork());
        }
    }

    // An image registration whose reply is lost after the server applied it: the unknown text, the images
    // read again from the server (the new document's frame, the photo, the deleted document gone) and no
    // file asked for again.
    void lostImageRegistrationIsReadAgain_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("photo") << "photo";
        QTest::newRow("document") << "document";
        QTest::newRow("document deleted") << "delete";
    }

    void lostImageRegistrationIsReadAgain()
    {
        QFETCH(QString, what);
        m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        TFRM_PPL_MNG *e = m_screen->personEditor();
        const int contracts = e->thumbs(0).size();
        QVERIFY(contracts > 0);
        const QString png = kv::test::testData(QStringLiteral("people/rider.png"));
        const QString proc = what == "photo" ? QStringLiteral("CS07_08_V01") : QStringLiteral("CS07_09_V01");
        m_fx->server().scriptFault(proc, kvts::Fault::appliedThenDrop());
        m_services.boxes.clear();
        if (what == "photo") {
            QVERIFY(e->CIME_PA_PEOPLE->pixmap().isNull());
            kv::FileDialogSeam::queue(png);
            e->CBT_PA_PEOPLE_PICTURE->click();
            QVERIFY(!e->CIME_PA_PEOPLE->pixmap().isNull());
        } else if (what == "document") {
            kv::FileDialogSeam::queue(png);
            e->CBT_WORKIMG_UPLOAD->click();
            int shown = 0;
            for (TFRM_IMG *f : e->thumbs(0))
                shown += f->FILENM.isEmpty() ? 0 : 1;
            QCOMPARE(shown, contracts + 1);
        } else {
            TFRM_IMG *first = e->thumbs(0).first();
            const QString path = first->FILENM;
            first->CBT_DEL->click();
            for (TFRM_IMG *f : e->thumbs(0))
                QVERIFY(f->FILENM != path);
        }
        QCOMPARE(m_services.boxes, QStringList{kv::unknownOutcomeText()});
        QCOMPARE(m_fx->server().requests(proc).size(), 1);
        QCOMPARE(kv::FileDialogSeam::asked().size(), what == "delete" ? 0 : 1);
    }

    void groupRulesAndAGroupNotOffered()
    {
        m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        TFRM_PPL_MNG *e = m_screen->personEditor();
        // The seeded rider is in the stopped group, which the list does not offer: kept on save.
        QCOMPARE(e->CCB_WK_GRP_NO->currentData().toString(), QStringLiteral("0"));
        QCOMPARE(e->keptGroupNo(), QStringLiteral("13"));
        e->cxButton12->click();
        QCOMPARE(m_fx->server().lastRequest(QStringLiteral("CS07_21_V02")).value(12), QStringLiteral("13"));
        // The fee group shows its fee range.
        e->CCB_WK_GRP_NO->setCurrentIndex(e->CCB_WK_GRP_NO->findData(QStringLiteral("312")));
        QCOMPARE(e->lblRangeBand->text(), QStringLiteral("배달대행료"));
        QCOMPARE(e->rules()->rowCount(), 2);
        QCOMPARE(e->rules()->cell(0, 1).toString(), QStringLiteral("3000"));
        QCOMPARE(e->rules()->cell(1, 3).toString(), QStringLiteral("3%"));
        e->CCB_WK_GRP_NO->setCurrentIndex(e->CCB_WK_GRP_NO->findData(QStringLiteral("111")));
        QCOMPARE(e->lblRangeBand->text(), QStringLiteral("완료건수"));
        QCOMPARE(e->rules()->cell(1, 2).toString(), QStringLiteral("999"));
    }

    // "평가내역" and "내역" open the rider's rating and cash histories for the shown rider over the last
    // seven days, and load them.
    void historyButtonsOpenTheRidersHistories_data()
    {
        QTest::addColumn<bool>("ratings");
        QTest::addColumn<QString>("procedure");
        QTest::newRow("ratings") << true << QStringLiteral("CS07_23_V01");
        QTest::newRow("cash") << false << QStringLiteral("CS07_22_V01");
    }

    void historyButtonsOpenTheRidersHistories()
    {
        QFETCH(bool, ratings);
        QFETCH(QString, procedure);
        m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        TFRM_PPL_MNG *e = m_screen->personEditor();
        QCOMPARE(e->CTE_PA_WORK_CD->text(), kSeededRider);
        (ratings ? e->CBT_GRADE_LIST : e->CBT_VELTAPAY_LIST)->click();
        TFRM_PPL_HISTORY *shown = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *h = qobject_cast<TFRM_PPL_HISTORY *>(w);
                h && h->isVisible() && h->pager().kind() == (ratings ? HistoryPager::Ratings : HistoryPager::Cash))
                shown = h;
        QVERIFY(shown);
        QCOMPARE(shown->sWk_Code, kSeededRider);
        const QDate today = QDate::currentDate();
        QCOMPARE(shown->CDE_GRADE_SD->date(), today.addDays(-7));
        QCOMPARE(shown->CDE_GRADE_ED->date(), today);
        const QStringList sent = m_fx->server().lastRequest(procedure).values;
        QCOMPARE(sent.value(2), today.addDays(-7).toString(QStringLiteral("yyyyMMdd")));
        QCOMPARE(sent.value(3), today.toString(QStringLiteral("yyyyMMdd")));
        QCOMPARE(sent.value(4), kSeededRider);
        QVERIFY(shown->model()->rowCount() > 0);
        shown->close();
    }

    // Closing the editor by its title bar only hides it: the popups stay open and the next opening reuses
    // the same windows; a popup's own close hides it and its button shows it again.
    void closingHidesAndKeeps()
    {
        m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        TFRM_PPL_MNG *e = m_screen->personEditor();
        e->CBT_GRADE_LIST->click();
        e->CBT_VELTAPAY_LIST->click();
        e->proc_View_Photo();
        QPointer<TFRM_PPL_HISTORY> ratings = e->history(0), cash = e->history(1);
        QPointer<TFRM_CONTRACT> viewer = e->viewer();
        QVERIFY(ratings && cash && viewer);
        QVERIFY(!e->close());
        QVERIFY(e->isHidden());
        for (QWidget *w : std::initializer_list<QWidget *>{ratings, cash, viewer})
            QVERIFY(w && w->isVisible());
        QVERIFY(!ratings->close());
        QVERIFY(ratings && ratings->isHidden());
        cash->CBT_PEOPLE_POINT_CLOSE->click();
        QVERIFY(cash && cash->isHidden());
        m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        QCOMPARE(m_screen->personEditor(), e);
        e->CBT_GRADE_LIST->click();
        e->CBT_VELTAPAY_LIST->click();
        QCOMPARE(e->history(0), ratings.data());
        QCOMPARE(e->history(1), cash.data());
        QVERIFY(ratings->isVisible() && cash->isVisible());
    }

    // The screen's closing releases the editor by a close with the tag 99, and the editor releases each
    // popup it opened the same way; none is left open behind it.
    void screenClosingReleasesTheEditorAndItsPopups_data()
    {
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("no popup") << QStringList{};
        QTest::newRow("ratings") << QStringList{"ratings"};
        QTest::newRow("cash, hidden") << QStringList{"cash", "hide"};
        QTest::newRow("viewer") << QStringList{"viewer"};
        QTest::newRow("all three") << QStringList{"ratings", "cash", "viewer"};
    }

    void screenClosingReleasesTheEditorAndItsPopups()
    {
        QFETCH(QStringList, opened);
        m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        QPointer<TFRM_PPL_MNG> e = m_screen->personEditor();
        if (opened.contains("ratings"))
            e->CBT_GRADE_LIST->click();
        if (opened.contains("cash"))
            e->CBT_VELTAPAY_LIST->click();
        if (opened.contains("viewer"))
            e->proc_View_Photo();
        QList<QPointer<QWidget>> popups;
        for (QWidget *w : std::initializer_list<QWidget *>{e->history(0), e->history(1), e->viewer()})
            if (w)
                popups << w;
        QCOMPARE(popups.size(), opened.size() - int(opened.contains("hide")));
        if (opened.contains("hide"))
            popups.first()->close();
        CloseWatch watch;
        e->installEventFilter(&watch);
        for (QWidget *w : std::as_const(popups))
            w->installEventFilter(&watch);
        m_screen.reset();
        QVERIFY(!e);
        for (const QPointer<QWidget> &w : std::as_const(popups))
            QVERIFY(!w);
        QCOMPARE(watch.closedWithTag99, popups.size() + 1);
    }

    // One viewer shows the photo and the documents: a click on the other picture replaces the picture and
    // the caption in the same window.
    void viewerSwitchesPictureAndCaption_data()
    {
        QTest::addColumn<bool>("photoFirst");
        QTest::newRow("document, then photo") << false;
        QTest::newRow("photo, then document") << true;
    }

    void viewerSwitchesPictureAndCaption()
    {
        QFETCH(bool, photoFirst);
        QFile png(kv::test::testData(QStringLiteral("people/rider.png")));
        QVERIFY(png.open(QIODevice::ReadOnly));
        m_fx->server().data().setExtra(QStringLiteral("img:test/rider.png"), png.readAll());
        m_fx->server().data().updateRows(QStringLiteral("ppl_staff"), 4, kSeededRider,
                                         [](kvts::Dataset::Row &r) { r[14] = QStringLiteral("test/rider.png"); });
        m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        TFRM_PPL_MNG *e = m_screen->personEditor();
        QCOMPARE(e->thumbs(0).size(), 1);
        TFRM_IMG *contract = e->thumbs(0).first();
        QVERIFY(!contract->picture.isNull());
        const QSize photoSize(120, 160);
        QVERIFY(contract->picture.size() != photoSize);
        const auto click = [&](bool photo) {
            QTest::mouseClick(photo ? static_cast<QWidget *>(e->CIME_PA_PEOPLE) : contract->Image1, Qt::LeftButton);
        };
        click(photoFirst);
        QPointer<TFRM_CONTRACT> first = e->viewer();
        QVERIFY(first && first->isVisible());
        QCOMPARE(first->windowTitle(), photoFirst ? QStringLiteral("이미지보기") : QStringLiteral("계약서"));
        click(!photoFirst);
        QCOMPARE(e->viewer(), first.data());
        QVERIFY(first->isVisible());
        QCOMPARE(first->windowTitle(), photoFirst ? QStringLiteral("계약서") : QStringLiteral("이미지보기"));
        if (photoFirst)
            QCOMPARE(first->picture(), contract->picture);
        else
            QCOMPARE(first->picture().size(), photoSize);
        // The viewer holds a copy: a later change of the document does not reach it.
        contract->picture = QImage();
        QVERIFY(!first->picture().isNull());
    }

    void nothingOfThePreviousPersonRemains()
    {
        // A rider whose birth year, status and options the controls cannot all take.
        kvts::Dataset &data = m_fx->server().data();
        m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        TFRM_PPL_MNG *e = m_screen->personEditor();
        QVERIFY(e->cxRadioButton1->isChecked()); // the seeded rider shows the fee
        data.setValue(QStringLiteral("ped/W00001/birth"), QStringLiteral("200101"));
        data.updateRows(QStringLiteral("ppl_staff"), 4, kSeededRider, [](kvts::Dataset::Row &r) { r[9] = "7"; });
        m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        QCOMPARE(e->CICB_PA_YEAR->currentIndex(), -1);
        for (QRadioButton *r :
             {e->CRBT_STATUS_1, e->CRBT_STATUS_2, e->CRBT_STATUS_0, e->CRBT_STATUS_3, e->CRBT_STATUS_9})
            QVERIFY(!r->isChecked());
        // A new rider starts from the defaults, options and group included.
        m_screen->cxButton5->click();
        QCOMPARE(e->CCB_REG_GUBUN, 0);
        QVERIFY(e->cxRadioButton2->isChecked());
        QVERIFY(e->cxRadioButton4->isChecked());
        QCOMPARE(e->keptGroupNo(), QString());
        QCOMPARE(e->CCB_WK_GRP_NO->currentIndex(), 0);
        QVERIFY(e->CRBT_STATUS_1->isChecked());
        QCOMPARE(e->CTE_PA_NAME->text(), QString());
    }

    // A person whose load fails shows none of the person shown before, so "저장하기" cannot write that
    // person's values over this one. A record short of the kind's values is such a failure: shown, its
    // missing fields would be saved back as blanks and its missing status as "삭제".
    void aFailedLoadLeavesNothingOfThePreviousPerson_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("loadProc");
        QTest::addColumn<QString>("saveProc");
        QTest::addColumn<int>("shortRecord"); // values of the record sent; 0: the load is refused
        QTest::newRow("rider") << QStringLiteral("W") << QStringLiteral("CS07_15_V01") << QStringLiteral("CS07_19_V03")
                               << 0;
        QTest::newRow("store employee") << QStringLiteral("E") << QStringLiteral("CS06_54_V01")
                                        << QStringLiteral("CS06_55_V01") << 0;
        QTest::newRow("rider, short record")
            << QStringLiteral("W") << QStringLiteral("CS07_15_V01") << QStringLiteral("CS07_19_V03") << 24;
        QTest::newRow("store employee, short record")
            << QStringLiteral("E") << QStringLiteral("CS06_54_V01") << QStringLiteral("CS06_55_V01") << 16;
    }

    void aFailedLoadLeavesNothingOfThePreviousPerson()
    {
        QFETCH(QString, kind);
        QFETCH(QString, loadProc);
        QFETCH(QString, saveProc);
        QFETCH(int, shortRecord);
        kvtsEnsurePeopleStaff(m_fx->server().data());
        QString first;
        for (const kvts::Dataset::Row &r : m_fx->server().data().rows(QStringLiteral("ppl_staff")))
            if (first.isEmpty() && r.value(2) == kind && r.value(1) == kMaster)
                first = r.value(4);
        QVERIFY(!first.isEmpty());
        m_screen->openPersonEditor(kind, first);
        TFRM_PPL_MNG *e = m_screen->personEditor();
        QVERIFY(!e->CTE_PA_NAME->text().isEmpty());
        if (shortRecord > 0) {
            QStringList row(shortRecord);
            row[0] = kMaster;
            row[2] = kind + QStringLiteral("99999");
            row[3] = QStringLiteral("short01");
            row[4] = QStringLiteral("pw1234");
            row[5] = QStringLiteral("짧은기록");
            row[6] = QStringLiteral("S901");
            row[7] = row[8] = QStringLiteral("01055559999");
            row[13] = QStringLiteral("서울");
            QJsonObject reply = kvts::result(QStringLiteral("1"));
            reply.insert(QStringLiteral("OUT_ROW1"), kvts::objectRows({row}));
            m_fx->server().scriptReply(loadProc, kvts::Reply::single(reply));
        } else {
            m_fx->server().scriptReply(loadProc, kvts::Reply::result(QStringLiteral("0"), QStringLiteral("조회 실패")));
        }
        m_services.boxes.clear();
        m_screen->openPersonEditor(kind, kind + QStringLiteral("99999"));
        QCOMPARE(m_services.boxes.value(0),
                 LAN_FAIL + QStringLiteral("\r\n") +
                     (shortRecord > 0 ? QStringLiteral("서버 응답을 읽을 수 없습니다.") : QStringLiteral("조회 실패")));
        for (QLineEdit *f : {e->CTE_PA_ID, e->CTE_PA_PASS, e->CTE_PA_NAME, e->CTE_PA_ENO, e->CTE_PA_AUTH_PHONE,
                             e->CTE_PA_PHONE, e->CTE_PA_ADD, e->CTE_JUMINNUM, e->CTE_JUMINNUM2, e->edtRealNM})
            QVERIFY2(f->text().isEmpty(), qPrintable(f->objectName() + QStringLiteral(": ") + f->text()));
        e->CBT_SAVE_WORKER->click();
        QCOMPARE(m_fx->server().requests(saveProc).size(), 0);
        QVERIFY(!e->cxButton9->isEnabled()); // nor the pay terms
        // The next person opened is shown and can be saved again.
        m_screen->openPersonEditor(kind, first);
        QVERIFY(!e->CTE_PA_NAME->text().isEmpty());
        QVERIFY(e->CBT_SAVE_WORKER->isEnabled() && e->cxButton9->isEnabled());
    }

    void photoAndDocumentsThroughTheImageStore()
    {
        m_screen->openPersonEditor(QStringLiteral("W"), kSeededRider);
        TFRM_PPL_MNG *e = m_screen->personEditor();
        QCOMPARE(e->thumbs(0).size(), 1);
        QCOMPARE(e->thumbs(1).size(), 1);
        QVERIFY(!e->thumbs(0).first()->picture.isNull());
        const QString png = kv::test::testData(QStringLiteral("people/rider.png"));
        kv::FileDialogSeam::queue(png);
        e->CBT_PA_PEOPLE_PICTURE->click();
        QCOMPARE(m_services.boxes.last(), QStringLiteral("배송원 이미지가 정상적으로 등록되었습니다"));
        QCOMPARE(m_fx->server().httpRequests(QStringLiteral("/linkage/fileUpload.asp")).size(), 1);
        QVERIFY(e->pendingPhoto().isEmpty());
        QVERIFY(!QFile::exists(gs_ImgPath + QStringLiteral("/12345.png")));
        // The photo opens in the viewer.
        e->proc_View_Photo();
        QVERIFY(e->viewer()->isVisible());
        QCOMPARE(e->viewer()->windowTitle(), QStringLiteral("이미지보기"));

        // A contract, then a corrupt document that still gets its frame.
        kv::FileDialogSeam::queue(png);
        e->CBT_WORKIMG_UPLOAD->click();
        QCOMPARE(e->thumbs(0).size(), 2);
        m_fx->server().data().appendRow(
            QStringLiteral("ped_docs"),
            {QStringLiteral("90"), kSeededRider, QStringLiteral("seed/corrupt.png"), QString(), QStringLiteral("6")});
        e->proc_Load_ContractImg();
        QCOMPARE(e->thumbs(2).size(), 1);
        QVERIFY(e->thumbs(2).first()->picture.isNull());
        QVERIFY(!e->thumbs(2).first()->isHidden());
        // Deleting it sends its path and number.
        e->thumbs(2).first()->CBT_DEL->click();
        QCOMPARE(m_fx->server().lastRequest(QStringLiteral("CS07_09_V01")).value(6), QStringLiteral("90"));
        QVERIFY(e->thumbs(2).first()->FILENM.isEmpty());

        // A text file named .png is refused before anything is sent.
        const QString fake = m_folder->logPath() + QStringLiteral("/fake.png");
        QFile f(fake);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not an image");
        f.close();
        kv::FileDialogSeam::queue(fake);
        e->CBT_PA_PEOPLE_PICTURE->click();
        QCOMPARE(m_services.boxes.last(), kNotAnImage);
        QCOMPARE(m_fx->server().httpRequests(QStringLiteral("/linkage/fileUpload.asp")).size(), 2);
    }

    void employeeLayout()
    {
        m_screen->CBT_PEOPLE_ADD0->click();
        TFRM_PPL_MNG *e = m_screen->personEditor();
        QCOMPARE(e->windowTitle(), QStringLiteral("종업원 관리"));
        QVERIFY(!e->pageControl->isTabVisible(2));
        QVERIFY(e->grpJumin->isHidden());
        QCOMPARE(e->CICB_MOVE_TYPE->itemData(0).toString(), QStringLiteral("1"));
    }

private:
    // The deduction rows the server holds for the seeded rider (their numbers).
    QStringList serverDeductions() const
    {
        QStringList nos;
        for (const kvts::Dataset::Row &r : m_fx->server().data().rows(QStringLiteral("ped_deduct")))
            if (r.value(1) == kSeededRider)
                nos << r.value(0);
        return nos;
    }

    // The codes of the people the server holds under a login ID.
    QStringList serverPeopleWithId(const QString &id) const
    {
        QStringList codes;
        for (const kvts::Dataset::Row &r : m_fx->server().data().rows(QStringLiteral("ppl_staff")))
            if (r.value(5) == id)
                codes << r.value(4);
        return codes;
    }

    // A new rider's fields filled and both duplicate checks passed.
    void fillNewRider(TFRM_PPL_MNG *e, const QString &id, const QString &eno)
    {
        e->CTE_JUMINNUM->setText(QStringLiteral("900101"));
        e->CTE_JUMINNUM2->setText(QStringLiteral("1234567"));
        e->edtRealNM->setText(QStringLiteral("분실기사"));
        e->CTE_PA_ID->setText(id);
        e->CBT_AUTH_ID->click();
        e->CTE_PA_ENO->setText(eno);
        e->CBT_AUTH_ENO->click();
        e->CTE_PA_PASS->setText(QStringLiteral("pw1234"));
        e->CTE_PA_NAME->setText(QStringLiteral("분실기사"));
        e->CTE_PA_AUTH_PHONE->setText(QStringLiteral("010-5555-9999"));
        e->CTE_PA_PHONE->setText(QStringLiteral("010-5555-9999"));
    }

    std::unique_ptr<kv::test::TempLogFolders> m_folder;
    std::unique_ptr<kv::test::ServerFixture> m_fx;
    ServerPeopleServices m_services;
    std::unique_ptr<TFRM_PEOPLE_NEW> m_screen;
};

QTEST_MAIN(TestPersonEditor)
#include "tst_personeditor.moc"
