// The main window's caller-ID devices: a scripted box on a pseudo-terminal read through the slot's serial
// port, the driver library's and the multi-line control's calls, a library slot that does not open, and
// the telephony control's login, connection and calls; every call ends in an intake page for its store.

#include "cidbox.h"
#include "demoaddresses.h"
#include "devices/callerid.h"
#include "foundation/records/globals.h"
#include "foundation/system/inifile.h"
#include "foundation/system/programfolder.h"
#include "intake/page/frm_accept.h"
#include "intake/page/frm_acp.h"
#include "mainwindow/desk/frm_chr_main.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/devices/maincid.h"
#include "msgboxanswerer.h"
#include "namedcontrol.h"
#include "platform/fonts.h"
#include "platform/registry.h"
#include "platform_fakes.h"
#include "session/settings/settings.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QLabel>
#include <QLineEdit>
#include <QSerialPort>
#include <QTest>

namespace {

TST_LIST store(const char *code, const char *name, const char *tel)
{
    TST_LIST st;
    st.ST_CODE = code;
    st.ST_NAME = QString::fromUtf8(name);
    st.ST_TEL = tel;
    st.DATA_STAUS = "1";
    st.SHOP_TYPE = "1";
    st.ST_SHAREYN = "N";
    st.MULTI_TYPE = "N";
    st.GOODS_SYNC_DT = "20260101000000"; // goods loaded: no request
    return st;
}

class FakeLibrary : public kv::devices::CallerIdLibrary
{
public:
    bool loads = true, opens = true;
    QString message;
    bool LoadSetDll(QObject *) override { return loads; }
    bool SeeID4Open(int) override { return opens; }
    QString SeeID4GetMsg(int) override { return message; }
};

class FakeMultiLine : public kv::devices::MultiLineControl
{
public:
    bool available() const override { return true; }
};

class FakeControl : public kv::devices::TelephonyControl
{
public:
    int result = 200;
    int logins = 0;
    int login(int, const QString &, const QString &, const QString &) override
    {
        ++logins;
        return result;
    }
    void logout() override {}
};

struct Rig
{
    kv::test::TempProgramFolder folder;
    kv::platform::FakeClock clock{QDateTime(QDate(2026, 1, 2), QTime(10, 20, 30))};
    kv::platform::FakeProcesses processes;
    kv::platform::FakeFonts fonts;
    kv::platform::FakeRegistry registry;
    FakeLibrary library;
    FakeMultiLine multiLine;
    FakeControl control;
    TFRM_MAIN *main = nullptr;

    Rig()
    {
        kvts::demoaddr::writeProgramFolder(folder.path());
        kv::resetGlobals();
        gi_EditionIndex = 32;
        USER_INFO.GUBUN = QStringLiteral("R");
        kv::platform::setClock(&clock);
        kv::platform::setProcesses(&processes);
        kv::platform::setFonts(&fonts);
        kv::platform::setRegistry(&registry);
        kv::devices::setCallerIdLibrary(&library);
        kv::devices::setMultiLineControl(&multiLine);
        kv::devices::setTelephonyControl(&control);
        kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
            .WriteString(QStringLiteral("update"), QStringLiteral("host"), QStringLiteral("http://127.0.0.1:1"));
        kv::loginHook = nullptr;
        main = new TFRM_MAIN;
        FRM_CHR_MAIN = new TFRM_CHR_MAIN;
        main->addWorkScreen(FRM_CHR_MAIN);
        FRM_ACP = new TFRM_ACP;
        main->addWorkScreen(FRM_ACP);
        for (int i = 0; i < 5; ++i) {
            FRM_ACP_LIST[size_t(i)] = new TFRM_ACCEPT(FRM_ACP);
            FRM_ACP_LIST[size_t(i)]->hide();
        }
        USER_INFO.USER_TYPE_CD = QStringLiteral("5003");
        USER_INFO.UserAuthGrade = 3;
        ST_LIST = {store("S000001", "첫가게", "0212340000"), store("S000002", "둘째가게", "0255551234")};
        gsl_StNo.clear();
        // Calls find their store through the store-phone table: every store's own phone.
        ST_TEL_LIST.clear();
        for (const TST_LIST &st : ST_LIST) {
            TST_TEL_LIST phone;
            phone.ST_CODE = st.ST_CODE.str();
            phone.ST_TEL = st.ST_TEL.str();
            phone.ACT_TYPE = "1";
            phone.ST_Idx = int(gsl_StNo.count());
            ST_TEL_LIST.append(phone);
            gsl_StNo.append(st.ST_CODE.str());
        }
        gs_CurForm = QStringLiteral("FRM_ORD");
    }
    ~Rig()
    {
        main->proc_SubFormClose(0);
        delete main;
        FRM_CHR_MAIN = nullptr;
        FRM_ACP = nullptr;
        FRM_ACP_LIST.fill(nullptr);
        ST_LIST.clear();
        ST_TEL_LIST.clear();
        gsl_StNo.clear();
        kv::devices::setCallerIdLibrary(nullptr);
        kv::devices::setMultiLineControl(nullptr);
        kv::devices::setTelephonyControl(nullptr);
        kv::platform::setClock(nullptr);
        kv::platform::setProcesses(nullptr);
        kv::platform::setFonts(nullptr);
        kv::platform::setRegistry(nullptr);
    }
    // The intake page that shows the store and the caller, or nullptr.
    TFRM_ACCEPT *pageFor(const QString &stCode, const QString &tel) const
    {
        for (TFRM_ACCEPT *w : FRM_ACP_LIST)
            if (w && !w->isHidden() && w->CTE_ST_NO->text() == stCode &&
                kv::test::namedControl<QLineEdit>(w, "CTE_CU_TEL")->text() == tel)
                return w;
        return nullptr;
    }
    QString panel5() const { return main->DSB_STATUS_PANELS.value(5)->text(); }
    QString panel5Style() const { return main->DSB_STATUS_PANELS.value(5)->styleSheet(); }
};

} // namespace

class TstCidSlots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // The second slot reads the scripted box through its serial port: a frame in pieces opens one page,
    // for the store on the frame's channel, with the caller's number.
    void boxOnTheSecondSlot()
    {
        Rig rig;
        kv::test::MsgBoxAnswerer boxes;
        kvts::FakeCallerIdBox box;
        QVERIFY2(box.isOpen(), qPrintable(box.error()));
        TCOM_CID_INFO &slot = COM_CID_INFO[1];
        slot.Use_yn = QStringLiteral("1");
        slot.iType = 1;
        slot.COMNAME = box.portName();
        slot.Rate = QStringLiteral("19200");
        slot.CH[2] = QStringLiteral("S000002");
        QCOMPARE(rig.main->proc_CallerIdDevice(2), QString());
        QVERIFY(rig.main->CP_CID2 && rig.main->CP_CID2->isOpen());
        QCOMPARE(rig.main->CP_CID2->baudRate(), 19200);
        QCOMPARE(rig.panel5(), QStringLiteral("CID:") + box.portName());
        box.ring(1, 3, QStringLiteral("01077778888"), 3);
        QTRY_VERIFY(rig.pageFor(QStringLiteral("S000002"), QStringLiteral("010-7777-8888")));
        QTest::qWait(100);
        int open = 0;
        for (TFRM_ACCEPT *w : FRM_ACP_LIST)
            open += !w->isHidden();
        QCOMPARE(open, 1);
    }

    // A slot reopened with another kind starts afresh: what it held of a call cut short under the old kind
    // is not read as the start of the new kind's first call, which opens one page with its own number.
    void reopenedWithAnotherKind_data()
    {
        QTest::addColumn<int>("oldKind");
        QTest::addColumn<QByteArray>("held");
        QTest::addColumn<int>("newKind");
        QTest::addColumn<QByteArray>("before"); // what the new device sends before its call
        QTest::newRow("kind 1 to kind 0") << 1 << QByteArray(1, '\x02') + "3I0101" << 0 << QByteArray();
        // The rest of a call whose start was lost is dropped, not finished off by the held byte.
        QTest::newRow("kind 0 to kind 1") << 0 << QByteArray("\x15") << 1 << QByteArray("I0107777\x03");
    }

    void reopenedWithAnotherKind()
    {
        QFETCH(int, oldKind);
        QFETCH(QByteArray, held);
        QFETCH(int, newKind);
        QFETCH(QByteArray, before);
        Rig rig;
        kv::test::MsgBoxAnswerer boxes;
        kvts::FakeCallerIdBox box;
        QVERIFY2(box.isOpen(), qPrintable(box.error()));
        TCOM_CID_INFO &slot = COM_CID_INFO[0];
        slot.Use_yn = QStringLiteral("1");
        slot.iType = oldKind;
        slot.COMNAME = box.portName();
        slot.Rate = QStringLiteral("19200");
        for (auto &channel : slot.CH)
            channel = QStringLiteral("S000002");
        QCOMPARE(rig.main->proc_CallerIdDevice(1), QString());
        QVERIFY(box.write(held));
        QTRY_VERIFY(!slot.GSRead.isEmpty());
        // As the settings window reopens a slot: its port closes and opens again for the new kind.
        rig.main->CP_CID1->close();
        slot.iType = newKind;
        QCOMPARE(rig.main->proc_CallerIdDevice(1), QString());
        QVERIFY(rig.main->CP_CID1->isOpen());
        QVERIFY(box.write(before + kvts::FakeCallerIdBox::frame(newKind, 1, QStringLiteral("01077778888"))));
        QTRY_VERIFY(rig.pageFor(QStringLiteral("S000002"), QStringLiteral("010-7777-8888")));
        QTest::qWait(100);
        int open = 0;
        for (TFRM_ACCEPT *w : FRM_ACP_LIST)
            open += !w->isHidden();
        QCOMPARE(open, 1);
    }

    void portThatDoesNotOpen()
    {
        Rig rig;
        COM_CID_INFO[0].Use_yn = QStringLiteral("1");
        COM_CID_INFO[0].iType = 0;
        COM_CID_INFO[0].COMNAME = QStringLiteral("ttyKVNONE9");
        QVERIFY(!rig.main->proc_CallerIdDevice(1).isEmpty());
        QVERIFY(rig.panel5Style().contains(QLatin1String("red")));
    }

    // A library slot whose device does not open is switched off in the settings file.
    void libraryDeviceThatDoesNotOpen_data()
    {
        QTest::addColumn<bool>("loads");
        QTest::addColumn<bool>("opens");
        QTest::newRow("library missing") << false << false;
        QTest::newRow("device missing") << true << false;
        QTest::newRow("both there") << true << true;
    }

    void libraryDeviceThatDoesNotOpen()
    {
        QFETCH(bool, loads);
        QFETCH(bool, opens);
        Rig rig;
        rig.library.loads = loads;
        rig.library.opens = opens;
        COM_CID_INFO[0].Use_yn = QStringLiteral("1");
        COM_CID_INFO[0].iType = 3;
        COM_CID_INFO[0].COMNAME = QStringLiteral("COM5");
        rig.main->proc_CallerIdDevice(1);
        const QString use = kv::IniFile(kv::settings::filePath())
                                .ReadString(QStringLiteral("COMCID1"), QStringLiteral("USE"), QStringLiteral("<none>"));
        QCOMPARE(COM_CID_INFO[0].Use_yn.str(), opens ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(use, opens ? QStringLiteral("<none>") : QStringLiteral("0"));
    }

    // The library's notification and the multi-line control's message reach the main window's routine.
    void libraryAndMultiLineCalls()
    {
        Rig rig;
        kv::test::MsgBoxAnswerer boxes;
        COM_CID_INFO[0].COMNAME = QStringLiteral("COM5");
        COM_CID_INFO[0].CH[1] = QStringLiteral("S000002");
        rig.library.message = QStringLiteral("A2C") + QChar(0x02) + QStringLiteral("01012345678");
        emit rig.library.notified(5);
        QVERIFY(rig.pageFor(QStringLiteral("S000002"), QStringLiteral("010-1234-5678")));
        // The multi-line control: its line 2 ("1") is channel 2 of the first slot's table.
        COM_CID_INFO[0].Use_yn = QStringLiteral("1");
        emit rig.multiLine.cidMsgRx(QStringLiteral("1") + QChar(0x02) + QStringLiteral("01077778888"), 0);
        QVERIFY(rig.pageFor(QStringLiteral("S000002"), QStringLiteral("010-7777-8888")));
    }

    // The telephony control: a failed login shows its box; the connect event colours panel 5 and runs the
    // re-login timer; a "201" call opens the page of the store whose number was called.
    void telephony()
    {
        Rig rig;
        kv::test::MsgBoxAnswerer boxes;
        rig.control.result = 405;
        boxes.ok();
        QVERIFY(!rig.main->cidDevices->telephony().func_Kt_Login());
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("비밀번호 오류.")});
        emit rig.control.eventConnect(3);
        QVERIFY(rig.main->TMR_KTPC->isActive());
        QVERIFY(rig.panel5Style().contains(QLatin1String("red")));
        emit rig.control.eventConnect(1);
        QVERIFY(!rig.main->TMR_KTPC->isActive());
        QCOMPARE(rig.panel5(), QStringLiteral("CID:KTPC"));
        QVERIFY(rig.panel5Style().contains(QLatin1String("yellow")));
        QCOMPARE(CID_KT_INFO.LOGIN.str(), QStringLiteral("1"));
        emit rig.control.eventCid(QStringLiteral("010-7777-8888"), QStringLiteral("02-5555-1234"),
                                  QStringLiteral("201"), QString(), QString());
        QVERIFY(rig.pageFor(QStringLiteral("S000002"), QStringLiteral("010-7777-8888")));
    }
};

QTEST_MAIN(TstCidSlots)
#include "tst_cidslots.moc"
