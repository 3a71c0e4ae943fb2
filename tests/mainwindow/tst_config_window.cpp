// The settings window and the session pages, offscreen, against the local test server where they call it.

#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "channel/outcome.h"
#include "devices/callerid.h"
#include "devices/channels.h"
#include "devices/cid/cidsettings.h"
#include "devices/testpage.h"
#include "foundation/records/globals.h"
#include "foundation/system/addrsearch.h"
#include "foundation/system/deployment.h"
#include "foundation/system/inifile.h"
#include "foundation/system/messages.h"
#include "foundation/system/programfolder.h"
#include "foundation/text/cp949.h"
#include "mainwindow/desk/contractpages.h"
#include "mainwindow/desk/frm_chrome.h"
#include "mainwindow/login/frm_reg_device_admin.h"
#include "mainwindow/settings/frm_config.h"
#include "mainwindow/settings/frm_session_time_set.h"
#include "msgboxanswerer.h"
#include "platform/processes.h"
#include "platform_fakes.h"
#include "serverfixture.h"
#include "session/settings/device_reconnect.h"
#include "session/settings/settings.h"
#include "tempprogramfolder.h"
#include "widgets/imagecombobox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

namespace {

class RecordingReconnector : public kv::DeviceReconnector
{
public:
    QStringList calls;
    bool reconnectCallerIdServer() override
    {
        calls << QStringLiteral("cid");
        return serverAnswers;
    }
    bool serverAnswers = true;
    void telephonyLogin() override { calls << QStringLiteral("kt"); }
    QString reconnectCallerIdDevice(int n) override
    {
        calls << QStringLiteral("device%1").arg(n);
        if (failLibrary && COM_CID_INFO[size_t(n - 1)].iType >= 2) {
            // As the main window does when the driver library does not initialise: the slot goes off.
            COM_CID_INFO[size_t(n - 1)].Use_yn = QStringLiteral("0");
            kv::settings::settingsFile().WriteString(QStringLiteral("COMCID%1").arg(n), QStringLiteral("USE"),
                                                     QStringLiteral("0"));
        }
        return serialError;
    }
    bool failLibrary = false;
    QString serialError;
    void reconnectPrinter(int n) override { calls << QStringLiteral("printer%1").arg(n); }
};

// A PC with the multi-line control of caller-ID kind 4.
class AvailableMultiLine : public kv::devices::MultiLineControl
{
public:
    bool available() const override { return true; }
};

QString settingsValue(const QString &section, const QString &key)
{
    const kv::IniFile ini(kv::settings::filePath());
    return ini.ReadString(section, key, QStringLiteral("<none>"));
}

// Every log line written under the log folder.
QString allLogs(const QString &folder)
{
    QString text;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            text += QString::fromLocal8Bit(f.readAll());
    }
    return text;
}

// The console's connection to the fixture's server, as the start-up makes it.
bool connectTo(kv::test::ServerFixture &fx)
{
    gs_Sep = QStringLiteral("\u2502");
    gs_LangCode = QStringLiteral("0001");
    gs_EditionCode = QStringLiteral("KVA");
    gs_Version = QStringLiteral("1.3.01");
    kv::setSessionKey(kv::makeSessionKey(gs_EditionCode));
    proc_CreateTcpClient(go_TcpClient);
    return func_ConnectServer(go_TcpClient, fx.host(), fx.port(), 3000);
}

TST_LIST store(const QString &code, const QString &name)
{
    TST_LIST s;
    s.ST_CODE = code;
    s.ST_NAME = name;
    return s;
}

} // namespace

class TestConfigWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::TempLogFolders> m_folder;
    RecordingReconnector m_devices;

private slots:
    void init()
    {
        m_folder = std::make_unique<kv::test::TempLogFolders>();
        QVERIFY(m_folder->isValid());
        kv::settings::openSettingsFile();
        USER_SET = TUSER_SET{};
        USER_INFO = TUSER_INFO{};
        USER_INFO.USER_TYPE_CD = QStringLiteral("1000");
        USER_INFO.UserAuthGrade = 1;
        USER_INFO.GUBUN = QStringLiteral("R");
        m_devices.calls.clear();
        m_devices.failLibrary = false;
        m_devices.serverAnswers = true;
        m_devices.serialError.clear();
        kv::bindDeviceReconnector(&m_devices);
    }
    void cleanup()
    {
        kv::bindDeviceReconnector(nullptr);
        if (go_TcpClient)
            proc_FreeTcpClient(go_TcpClient);
        ST_LIST.clear();
        gsl_StNo.clear();
        kv::settings::closeSettingsFile();
        m_folder.reset();
    }

    void clickedBoxWritesItsKey_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("login sound off") << "CCB_ALAM_LOGIN"
                                         << "User"
                                         << "Alam_Login"
                                         << "0";
        QTest::newRow("new order sound") << "CCB_ALAM_1001"
                                         << "User"
                                         << "Alam_1001"
                                         << "1";
        QTest::newRow("address detail off") << "chkViewAddrDetail"
                                            << "User"
                                            << "ViewAddrDetail"
                                            << "N";
        QTest::newRow("same-day search") << "chkSameDay"
                                         << "DELIVERY_SET"
                                         << "DVRY_SAMEDAY"
                                         << "Y";
        QTest::newRow("confirm message") << "chkOrdConfirmMsg"
                                         << "User"
                                         << "bOrdConfirmMsg"
                                         << "1";
    }
    void clickedBoxWritesItsKey()
    {
        QFETCH(QString, control);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        USER_SET.Alam_Login = QStringLiteral("1");
        USER_SET.ViewAddrDetail = QStringLiteral("Y");
        TFRM_CONFIG w;
        w.proc_init();
        auto *box = w.findChild<QCheckBox *>(control);
        QVERIFY(box);
        box->click();
        QCOMPARE(settingsValue(section, key), value);
    }

    void radiosAndListsWriteTheirKeys()
    {
        USER_SET.MsgTime = 1200; // none of the radios
        USER_SET.FONT_SIZE = 20;
        USER_SET.ORDER_TIME_VIEW = QStringLiteral("0000");
        TFRM_CONFIG w;
        w.proc_init();
        for (QRadioButton *r : w.CRB_MSG_TIME)
            QVERIFY(!r->isChecked());
        QCOMPARE(w.CCB_FONT_SIZE->currentText(), QStringLiteral("8"));
        QCOMPARE(settingsValue(QStringLiteral("User"), QStringLiteral("FONT_SIZE")), QStringLiteral("<none>"));
        w.CRB_MSG_TIME[2]->click();
        QCOMPARE(settingsValue(QStringLiteral("User"), QStringLiteral("MsgTime")), QStringLiteral("2000"));
        QCOMPARE(USER_SET.MsgTime, 2000);
        w.CCB_FONT_SIZE->setCurrentIndex(4);
        w.CCB_FONT_SIZEPropertiesCloseUp();
        QCOMPARE(settingsValue(QStringLiteral("User"), QStringLiteral("FONT_SIZE")), QStringLiteral("12"));

        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        w.findChild<QRadioButton *>(QStringLiteral("radOrdChgTime3003_2"))->click();
        QCOMPARE(boxes.last().text, QStringLiteral("배달 && 테이크에서 초기화 검색 이후 적용됩니다."));
        QCOMPARE(settingsValue(QStringLiteral("User"), QStringLiteral("ORDER_TIME_FORMAT_2")), QStringLiteral("2"));
        QCOMPARE(USER_SET.ORDER_TIME_VIEW.str(), QStringLiteral("0020"));
    }

    void boardChoiceShowsItsMessageOnlyOnChange()
    {
        USER_SET.ViewWorkControlType = QStringLiteral("2");
        USER_SET.WorkWkControlView = 2;
        TFRM_CONFIG w;
        w.proc_init();
        QVERIFY(w.radWorkWkControl->isChecked());
        QVERIFY(w.radWorkWkControl2001Left->isChecked());
        {
            kv::test::MsgBoxAnswerer boxes; // no answer queued: a box fails the test
            w.radWorkWkControl->click();
            QCOMPARE(boxes.shownCount(), 0);
        }
        QCOMPARE(settingsValue(QStringLiteral("User"), QStringLiteral("WorkWkControlView")), QStringLiteral("2"));
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        w.radMapWkControl->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("프로그램을 재시작 하여야 정상적으로 적용됩니다.")});
        QCOMPARE(settingsValue(QStringLiteral("User"), QStringLiteral("VIEW_WORK_CONTROL")), QStringLiteral("3"));
    }

    void orderColumnsFollowTheFile()
    {
        kv::settings::settingsFile().WriteString(QStringLiteral("ORD_COLUMN"), QStringLiteral("주소"),
                                                 QStringLiteral("0"));
        TFRM_CONFIG w;
        w.setOrderColumnCaptions({QStringLiteral("주문번호"), QStringLiteral("주소")});
        w.proc_init();
        QCOMPARE(w.CHK_ORD_GRID->item(1)->checkState(), Qt::Checked);
        QCOMPARE(w.CHK_ORD_GRID->item(0)->checkState(), Qt::Unchecked);
        w.CHK_ORD_GRID->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(settingsValue(QStringLiteral("ORD_COLUMN"), QStringLiteral("주문번호")), QStringLiteral("0"));
    }

    // The frame has no save button: "사용" writes its key at once, enables the frame and its test, and
    // tells the main window that the printers in use changed. The test stores the frame and reconnects;
    // a test page that does not print is told to the user.
    void printerFrameLoadsAndSavesAndReconnects()
    {
        USER_INFO.UserAuthGrade = 3;
        PRINT_SET[0] = TPRINT_SET{};
        PRINT_SET[0].iType = 1;
        PRINT_SET[0].PRTNAME = QStringLiteral("192.168.0.10");
        PRINT_SET[0].Rate = QStringLiteral("x");
        TFRM_CONFIG w;
        w.testPageDelay = 0;
        w.proc_init();
        auto *frame = w.findChild<QGroupBox *>(QStringLiteral("FRM_PRINT_SET1"));
        QVERIFY(!frame->findChild<QPushButton *>(QStringLiteral("CBT_SAVE")));
        QVERIFY(frame->findChild<QRadioButton *>(QStringLiteral("CRB_ETHERNET"))->isChecked());
        QCOMPARE(frame->findChild<QLineEdit *>(QStringLiteral("CTE_IP"))->text(), QStringLiteral("192.168.0.10"));
        QCOMPARE(frame->findChild<QSpinBox *>(QStringLiteral("CCE_PORT"))->value(), 9100); // not a number
        QStringList captions;
        for (const char *name : {"CRB_SERIAL", "CRB_ETHERNET", "CRB_USB", "CRB_LPT"})
            captions << frame->findChild<QRadioButton *>(QLatin1String(name))->text();
        QCOMPARE(captions, (QStringList{QStringLiteral("Serial"), QStringLiteral("Ethernet"), QStringLiteral("USB"),
                                        QStringLiteral("LPT")}));
        QCOMPARE(frame->findChild<QComboBox *>(QStringLiteral("CCB_COM_RATE"))->itemText(0), QStringLiteral("4800"));

        auto *test = frame->findChild<QPushButton *>(QStringLiteral("CBT_CU_TEL"));
        auto *kind = frame->findChild<QRadioButton *>(QStringLiteral("CRB_USB"));
        QVERIFY(!test->isEnabled());
        QVERIFY(!kind->isEnabled());
        int changed = 0;
        connect(&w, &TFRM_CONFIG::printersInUseChanged, &w, [&changed] { ++changed; });
        frame->findChild<QCheckBox *>(QStringLiteral("CCB_USE"))->click();
        QCOMPARE(settingsValue(QStringLiteral("Print1"), QStringLiteral("USE")), QStringLiteral("1"));
        QVERIFY(PRINT_SET[0].Use_yn);
        QVERIFY(test->isEnabled());
        QVERIFY(kind->isEnabled());
        QCOMPARE(changed, 1);

        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        test->click();
        QCOMPARE(m_devices.calls, QStringList{QStringLiteral("printer1")});
        QCOMPARE(PRINT_SET[0].Rate.str(), QStringLiteral("9100"));
        QCOMPARE(settingsValue(QStringLiteral("Print1"), QStringLiteral("NAME")), QStringLiteral("192.168.0.10"));
        // Nothing is connected here: the page does not print, and the user is told.
        QTRY_COMPARE(boxes.texts(), QStringList{QStringLiteral("프린터기1 테스트 인쇄에 실패했습니다.")});

        frame->findChild<QCheckBox *>(QStringLiteral("CCB_USE"))->click();
        QCOMPARE(settingsValue(QStringLiteral("Print1"), QStringLiteral("USE")), QStringLiteral("0"));
        QVERIFY(!test->isEnabled());
        QCOMPARE(changed, 2);
    }

    // A caller-ID device frame's controls write their keys at once; a kind suggests its speed without
    // writing it; the save writes the channels, the speed and the port.
    void callerIdFrameControlsWriteTheirKeys_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("speed");
        QTest::newRow("부르미") << "CRB_BURMI"
                                << "0"
                                << "19200";
        QTest::newRow("콜스타") << "CRB_CALLSTAR"
                                << "1"
                                << "19200";
        QTest::newRow("SEE-ID") << "CRB_SEEID"
                                << "2"
                                << "4800";
        QTest::newRow("SEE-ID4") << "CRB_SEEID4"
                                 << "3"
                                 << "4800";
        QTest::newRow("선포전자") << "CRB_SUNPO"
                                  << "4"
                                  << "4800";
    }

    void callerIdFrameControlsWriteTheirKeys()
    {
        QFETCH(QString, radio);
        QFETCH(QString, kind);
        QFETCH(QString, speed);
        USER_INFO.UserAuthGrade = 3;
        COM_CID_INFO[0] = TCOM_CID_INFO{};
        COM_CID_INFO[0].iType = kind == QLatin1String("1") ? 0 : 1;
        TFRM_CONFIG w;
        w.proc_init();
        auto *frame = w.findChild<QGroupBox *>(QStringLiteral("FRM_CID_SET1"));
        auto *rate = frame->findChild<QComboBox *>(QStringLiteral("CCB_COM_RATE"));
        frame->findChild<QRadioButton *>(radio)->click();
        QCOMPARE(settingsValue(QStringLiteral("COMCID1"), QStringLiteral("iType")), kind);
        QCOMPARE(COM_CID_INFO[0].iType, kind.toInt());
        QCOMPARE(rate->currentText(), speed);
        QCOMPARE(settingsValue(QStringLiteral("COMCID1"), QStringLiteral("RATE")), QStringLiteral("<none>"));

        frame->findChild<QCheckBox *>(QStringLiteral("CCB_USE"))->click();
        QCOMPARE(settingsValue(QStringLiteral("COMCID1"), QStringLiteral("USE")), QStringLiteral("1"));
        rate->setCurrentIndex(rate->findText(QStringLiteral("38400")));
        emit rate->activated(rate->currentIndex());
        QCOMPARE(settingsValue(QStringLiteral("COMCID1"), QStringLiteral("RATE")), QStringLiteral("38400"));
        QCOMPARE(settingsValue(QStringLiteral("COMCID1"), QStringLiteral("COMNAME")), QStringLiteral("<none>"));
        auto *port = frame->findChild<QComboBox *>(QStringLiteral("CCB_COM_PORT"));
        port->addItem(QStringLiteral("ttyKV9"));
        port->setCurrentIndex(port->count() - 1);
        emit port->activated(port->currentIndex());
        QCOMPARE(settingsValue(QStringLiteral("COMCID1"), QStringLiteral("COMNAME")), QStringLiteral("ttyKV9"));
        QCOMPARE(COM_CID_INFO[0].COMNAME.str(), QStringLiteral("ttyKV9"));
        // No key of the channel table is written before the save.
        QCOMPARE(settingsValue(QStringLiteral("COMCID1"), QStringLiteral("CH0")), QStringLiteral("<none>"));
    }

    // A serial port the installation names in its deployment (a caller-ID box behind a virtual port) is
    // offered beside the system's own in every serial list, once, and can be chosen there.
    void deploymentSerialPortsAreOffered()
    {
        {
            kv::IniFile deployment(kv::programPath(QStringLiteral("deployment.ini")));
            deployment.WriteString(QStringLiteral("devices"), QStringLiteral("serial_ports"),
                                   QStringLiteral("ttyKVV1, /dev/pts/kv2,ttyKVV1"));
        }
        kv::reloadDeployment();
        const auto restore = qScopeGuard([] {
            QFile::remove(kv::programPath(QStringLiteral("deployment.ini")));
            kv::reloadDeployment();
        });
        QCOMPARE(kv::deployment().extraSerialPorts,
                 (QStringList{QStringLiteral("ttyKVV1"), QStringLiteral("/dev/pts/kv2")}));
        USER_INFO.UserAuthGrade = 3;
        COM_CID_INFO[1] = TCOM_CID_INFO{};
        TFRM_CONFIG w;
        w.proc_init();
        for (const QString &frame : {QStringLiteral("FRM_PRINT_SET1"), QStringLiteral("FRM_CID_SET2")}) {
            auto *port = w.findChild<QGroupBox *>(frame)->findChild<QComboBox *>(QStringLiteral("CCB_COM_PORT"));
            QCOMPARE(port->findText(QStringLiteral("ttyKVV1")), port->count() - 2);
            QCOMPARE(port->findText(QStringLiteral("/dev/pts/kv2")), port->count() - 1);
        }
        auto *port = w.findChild<QGroupBox *>(QStringLiteral("FRM_CID_SET2"))
                         ->findChild<QComboBox *>(QStringLiteral("CCB_COM_PORT"));
        port->setCurrentIndex(port->count() - 1);
        emit port->activated(port->currentIndex());
        QCOMPARE(settingsValue(QStringLiteral("COMCID2"), QStringLiteral("COMNAME")), QStringLiteral("/dev/pts/kv2"));
    }

    // The save's box: a library device that was switched off says so and unchecks "사용"; a serial port
    // that does not open shows its error first; a multi-line slot on a PC without the control is not
    // reported as saved and working.
    void callerIdFrameSaveBox_data()
    {
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("failLibrary");
        QTest::addColumn<QString>("serialError");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("checked");
        QTest::newRow("serial") << false << 1 << false << "" << QStringList{QStringLiteral("저장했습니다.")} << true;
        QTest::newRow("serial port does not open")
            << false << 0 << false << "No such file"
            << QStringList{QStringLiteral("ttyKV9 연결오류 : No such file"), QStringLiteral("저장했습니다.")} << true;
        QTest::newRow("library") << false << 3 << false << ""
                                 << QStringList{QStringLiteral(
                                        "저장했습니다.\r\n프로그램을 재시작해야 CID연결이 됩니다")}
                                 << true;
        QTest::newRow("library fails") << false << 2 << true << ""
                                       << QStringList{QStringLiteral(
                                              "저장했습니다.\r\nCID장비를 열지 못해 사용이 해제되었습니다.")}
                                       << false;
        QTest::newRow("multi-line control missing")
            << false << 4 << false << ""
            << QStringList{QStringLiteral(
                   "선포전자 CID장비는 이 PC에서 사용할 수 없습니다.\r\n(설정은 저장되었습니다.)")}
            << true;
        QTest::newRow("multi-line control present")
            << true << 4 << false << "" << QStringList{QStringLiteral("저장했습니다.")} << true;
    }

    void callerIdFrameSaveBox()
    {
        QFETCH(bool, multiLine);
        AvailableMultiLine control;
        if (multiLine)
            kv::devices::setMultiLineControl(&control);
        const auto restore = qScopeGuard([] { kv::devices::setMultiLineControl(nullptr); });
        QFETCH(int, kind);
        QFETCH(bool, failLibrary);
        QFETCH(QString, serialError);
        USER_INFO.UserAuthGrade = 3;
        COM_CID_INFO[0] = TCOM_CID_INFO{};
        COM_CID_INFO[0].Use_yn = QStringLiteral("1");
        COM_CID_INFO[0].iType = kind;
        COM_CID_INFO[0].COMNAME = QStringLiteral("ttyKV9");
        m_devices.failLibrary = failLibrary;
        m_devices.serialError = serialError;
        TFRM_CONFIG w;
        w.proc_init();
        auto *frame = w.findChild<QGroupBox *>(QStringLiteral("FRM_CID_SET1"));
        auto *port = frame->findChild<QComboBox *>(QStringLiteral("CCB_COM_PORT"));
        port->addItem(QStringLiteral("ttyKV9"));
        port->setCurrentIndex(port->count() - 1);
        kv::test::MsgBoxAnswerer boxes;
        QFETCH(QStringList, texts);
        for (int i = 0; i < texts.size(); ++i)
            boxes.ok();
        frame->findChild<QPushButton *>(QStringLiteral("CBT_SAVE"))->click();
        QCOMPARE(boxes.texts(), texts);
        QTEST(frame->findChild<QCheckBox *>(QStringLiteral("CCB_USE"))->isChecked(), "checked");
        QCOMPARE(settingsValue(QStringLiteral("COMCID1"), QStringLiteral("USE")),
                 failLibrary ? QStringLiteral("0") : QStringLiteral("<none>"));
        QCOMPARE(settingsValue(QStringLiteral("COMCID1"), QStringLiteral("COMNAME")), QStringLiteral("ttyKV9"));
        QCOMPARE(settingsValue(QStringLiteral("COMCID1"), QStringLiteral("CH7")), QString());
        QVERIFY(settingsValue(QStringLiteral("COMCID1"), QStringLiteral("RATE")) != QStringLiteral("<none>"));
    }

    void printOptionWritesItsKey_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("delivery received off") << "CCB_ST1001"
                                               << "PRT_ST_1001"
                                               << "0";
        QTest::newRow("delivery requested") << "CCB_ST2001"
                                            << "PRT_ST_2001"
                                            << "1";
        QTest::newRow("delivery modified") << "CCB_ST1005"
                                           << "PRT_ST_1002"
                                           << "1";
        QTest::newRow("take-out completed") << "CCB_TST4001"
                                            << "TPRT_ST_4001"
                                            << "1";
        QTest::newRow("take-out requested off") << "CCB_TST2001"
                                                << "TPRT_ST_2001"
                                                << "0";
        QTest::newRow("business address off") << "CCB_ST_ADDR"
                                              << "PRT_OUT_ST_ADDR"
                                              << "0";
        QTest::newRow("large goods") << "CCB_GOOD_BIG"
                                     << "GOODS_BIG"
                                     << "1";
        QTest::newRow("large memo") << "CCB_MEMO_BIG"
                                    << "MEMO_BIG"
                                    << "1";
        QTest::newRow("business number off") << "CCB_ST_BIZNO"
                                             << "BIZNO"
                                             << "0";
        QTest::newRow("owner name off") << "CCB_ST_CEONAME"
                                        << "CEONAME"
                                        << "0";
        QTest::newRow("business name off") << "CCB_ST_BIZNAME"
                                           << "BIZNAME"
                                           << "0";
        QTest::newRow("customer copy") << "CCB_CUST"
                                       << "PRT_OUT"
                                       << "1110";
        QTest::newRow("kitchen copy off") << "CCB_KITCHEN"
                                          << "PRT_OUT"
                                          << "0100";
        QTest::newRow("kitchen per goods") << "CCB_KITCHEN_GOOD"
                                           << "PRT_OUT"
                                           << "0111";
        QTest::newRow("order-app orders not printed") << "CCB_BM_NO_PRINT"
                                                      << "BM_NO_PRT"
                                                      << "1";
        QTest::newRow("SynCrown") << "CRB_SynCrown"
                                  << "GUBUN"
                                  << "1";
        QTest::newRow("manual printing") << "CRB_MANUAL"
                                         << "PRT_TYPE"
                                         << "1";
        QTest::newRow("network connection") << "CRB_ETHERNET"
                                            << "TYPE"
                                            << "1";
        QTest::newRow("USB connection") << "CRB_USB"
                                        << "TYPE"
                                        << "2";
        QTest::newRow("parallel connection") << "CRB_LPT"
                                             << "TYPE"
                                             << "3";
    }
    void printOptionWritesItsKey()
    {
        QFETCH(QString, control);
        QFETCH(QString, key);
        QFETCH(QString, value);
        USER_INFO.UserAuthGrade = 3;
        kv::settings::readPrinter(kv::settings::settingsFile(), 2); // the defaults of a printer never set
        PRINT_SET[1].Use_yn = true;                                 // the options of a printer not in use are disabled
        TFRM_CONFIG w;
        w.proc_init();
        // Filling the frames writes nothing.
        QCOMPARE(settingsValue(QStringLiteral("Print2"), key), QStringLiteral("<none>"));
        auto *frame = w.findChild<QGroupBox *>(QStringLiteral("FRM_PRINT_SET2"));
        auto *button = frame->findChild<QAbstractButton *>(control);
        QVERIFY(button);
        button->click();
        QCOMPARE(settingsValue(QStringLiteral("Print2"), key), value);
        // The record follows at once: a receipt printed now uses the new choice.
        const kv::IniFile ini(kv::settings::filePath());
        const TPRINT_SET before = PRINT_SET[1];
        kv::settings::readPrinter(ini, 2);
        QCOMPARE(PRINT_SET[1].PRT_OUT.str(), before.PRT_OUT.str());
        QCOMPARE(PRINT_SET[1].IGubun, before.IGubun);
        QCOMPARE(PRINT_SET[1].PRT_TYPE.str(), before.PRT_TYPE.str());
        QCOMPARE(PRINT_SET[1].PRT_ST_1001.str(), before.PRT_ST_1001.str());
        QCOMPARE(PRINT_SET[1].TPRT_ST_2001.str(), before.TPRT_ST_2001.str());
        // Other printers are untouched.
        QCOMPARE(settingsValue(QStringLiteral("Print1"), key), QStringLiteral("<none>"));
    }

    // The address and port edits and the rate list write their keys as they are left or chosen; choosing
    // the network shows the usual port without storing it.
    void printerConnectionEditsWriteTheirKeys()
    {
        USER_INFO.UserAuthGrade = 3;
        kv::settings::readPrinter(kv::settings::settingsFile(), 3);
        PRINT_SET[2].Use_yn = true;
        TFRM_CONFIG w;
        w.proc_init();
        auto *frame = w.findChild<QGroupBox *>(QStringLiteral("FRM_PRINT_SET3"));
        auto *rate = frame->findChild<QComboBox *>(QStringLiteral("CCB_COM_RATE"));
        rate->setCurrentIndex(rate->findText(QStringLiteral("38400")));
        emit rate->activated(rate->currentIndex());
        QCOMPARE(settingsValue(QStringLiteral("Print3"), QStringLiteral("RAGE")), QStringLiteral("38400"));

        QVERIFY(frame->findChild<QLineEdit *>(QStringLiteral("CTE_IP"))->isHidden());
        frame->findChild<QRadioButton *>(QStringLiteral("CRB_ETHERNET"))->click();
        QVERIFY(!frame->findChild<QLineEdit *>(QStringLiteral("CTE_IP"))->isHidden());
        QVERIFY(rate->isHidden());
        auto *port = frame->findChild<QSpinBox *>(QStringLiteral("CCE_PORT"));
        QCOMPARE(port->value(), 9100);
        QCOMPARE(settingsValue(QStringLiteral("Print3"), QStringLiteral("RAGE")), QStringLiteral("38400"));
        auto *ip = frame->findChild<QLineEdit *>(QStringLiteral("CTE_IP"));
        ip->setText(QStringLiteral("10.0.0.7"));
        emit ip->editingFinished();
        emit port->editingFinished();
        QCOMPARE(settingsValue(QStringLiteral("Print3"), QStringLiteral("NAME")), QStringLiteral("10.0.0.7"));
        QCOMPARE(settingsValue(QStringLiteral("Print3"), QStringLiteral("RAGE")), QStringLiteral("9100"));
        QCOMPARE(PRINT_SET[2].PRTNAME, QStringLiteral("10.0.0.7"));
        QCOMPARE(PRINT_SET[2].iType, 1);
    }

    // The goods-group list offers the stores' print groups with the printer's own selected; choosing one
    // writes it.
    void goodsGroupListWritesItsKey()
    {
        USER_INFO.UserAuthGrade = 3;
        TST_LIST st;
        st.ST_CODE = QStringLiteral("S000001");
        st.ST_NAME = QStringLiteral("본점");
        for (const auto &[no, name, use] :
             {std::tuple{"G1", "주방", "5"}, std::tuple{"G2", "홀", "5"}, std::tuple{"G3", "메뉴", "1"}}) {
            TST_GOODS_GROUP_LIST g;
            g.GRP_NO = QString::fromUtf8(no);
            g.GRP_NAME = QString::fromUtf8(name);
            g.GRP_USE_TYPE = QString::fromUtf8(use);
            g.DATA_STATUS = QStringLiteral("1");
            st.GOODS_GRP_LST << g;
        }
        ST_LIST << st;
        gsl_StNo.append(st.ST_CODE.str());
        kv::settings::readPrinter(kv::settings::settingsFile(), 4);
        PRINT_SET[3].PRT_GRP = QStringLiteral("G2");
        TFRM_CONFIG w;
        w.proc_init();
        auto *frame = w.findChild<QGroupBox *>(QStringLiteral("FRM_PRINT_SET4"));
        auto *group = frame->findChild<kv::ImageComboBox *>(QStringLiteral("cbGoodsGroup"));
        QVERIFY(group);
        QCOMPARE(group->count(), 3); // all, and the two print groups
        QCOMPARE(group->value(), QStringLiteral("G2"));
        QCOMPARE(settingsValue(QStringLiteral("Print4"), QStringLiteral("PRT_GRP")), QStringLiteral("<none>"));
        group->setValue(QStringLiteral("G1"));
        emit group->activated(group->currentIndex());
        QCOMPARE(settingsValue(QStringLiteral("Print4"), QStringLiteral("PRT_GRP")), QStringLiteral("G1"));
        QCOMPARE(PRINT_SET[3].PRT_GRP.str(), QStringLiteral("G1"));
    }

    // "테스트" stores the frame, reconnects the printer and prints the test page on its channel: a platform
    // printer (here a PDF file in the test folder) and a network printer (a local listener).
    void testButtonPrintsTheTestPage()
    {
        USER_INFO.UserAuthGrade = 3;
        PRINT_SET[0] = TPRINT_SET{};
        PRINT_SET[0].iType = 2;
        PRINT_SET[0].Use_yn = true; // "테스트" is enabled with "사용"
        auto *pdf = new kv::devices::PlatformPrinter(QString(), {});
        const QString pdfPath = m_folder->filePath(QStringLiteral("test.pdf"));
        pdf->printer().setOutputFormat(QPrinter::PdfFormat);
        pdf->printer().setOutputFileName(pdfPath);
        PRINT_SET[0].PRT_USB = pdf;

        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, listener.serverPort());
        QVERIFY(client.waitForConnected(3000));
        QTRY_VERIFY(listener.hasPendingConnections());
        std::unique_ptr<QTcpSocket> received(listener.nextPendingConnection());
        PRINT_SET[1] = TPRINT_SET{};
        PRINT_SET[1].iType = 1;
        PRINT_SET[1].Use_yn = true;
        PRINT_SET[1].PRTNAME = QStringLiteral("127.0.0.1");
        PRINT_SET[1].Rate = QString::number(listener.serverPort());
        PRINT_SET[1].PRT_CLT = &client;

        TFRM_CONFIG w;
        w.testPageDelay = 0;
        w.proc_init();
        // No platform printer of this machine is chosen: the page goes to the file.
        w.findChild<QGroupBox *>(QStringLiteral("FRM_PRINT_SET1"))
            ->findChild<QComboBox *>(QStringLiteral("CCB_USB"))
            ->clear();
        for (int n : {1, 2})
            w.findChild<QGroupBox *>(QStringLiteral("FRM_PRINT_SET%1").arg(n))
                ->findChild<QPushButton *>(QStringLiteral("CBT_CU_TEL"))
                ->click();
        QCOMPARE(m_devices.calls, (QStringList{QStringLiteral("printer1"), QStringLiteral("printer2")}));
        QTRY_VERIFY(QFileInfo(pdfPath).size() > 0);
        QTRY_VERIFY(received->bytesAvailable() >= 5);
        QTRY_VERIFY(received->peek(200).contains("TEST\n"));
        QVERIFY(received->readAll().startsWith(QByteArray("\x1b\x40\x1d\x21\x00", 5)));
        // A page that printed switches the printer on.
        QVERIFY(PRINT_SET[0].Use_yn);
        QVERIFY(PRINT_SET[1].Use_yn);
        QCOMPARE(settingsValue(QStringLiteral("Print2"), QStringLiteral("NAME")), QStringLiteral("127.0.0.1"));
        PRINT_SET[1].PRT_CLT = nullptr;
        delete PRINT_SET[0].PRT_USB;
        PRINT_SET[0].PRT_USB = nullptr;
    }

    // A network printer that is not connected prints nothing and says so in the log, not as success.
    void testPageOnADisconnectedPrinterFails()
    {
        TPRINT_SET p;
        p.iType = 1;
        QVERIFY(!kv::devices::printTestPage(1, p, {}, QDateTime::currentDateTime()));
        QVERIFY(!p.Use_yn);
        const QByteArray page = kv::devices::testPageBytes(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        QVERIFY(page.contains(kv::cp949::encode(QStringLiteral("인쇄일시 : 2026-03-04 05:06:07"))));
        QVERIFY(page.endsWith(QByteArray("\x1b\x64\x05\x1b\x69\x01", 6)));
    }

    void printOptionsLoadFromTheRecord()
    {
        USER_INFO.UserAuthGrade = 3;
        PRINT_SET[0] = TPRINT_SET{};
        PRINT_SET[0].Use_yn = true;
        PRINT_SET[0].PRT_OUT = QStringLiteral("1"); // one character: only the customer copy
        PRINT_SET[0].PRT_ST_1002 = QStringLiteral("1");
        PRINT_SET[0].PRT_ST_1002_1 = QStringLiteral("2");
        PRINT_SET[0].PRT_TYPE = QStringLiteral("1");
        PRINT_SET[0].BM_NO_PRT = QStringLiteral("1");
        PRINT_SET[0].PRT_ST_4001 = QStringLiteral("1");
        TFRM_CONFIG w;
        w.proc_init();
        auto *frame = w.findChild<QGroupBox *>(QStringLiteral("FRM_PRINT_SET1"));
        const auto box = [frame](const char *name) { return frame->findChild<QCheckBox *>(QLatin1String(name)); };
        const auto radio = [frame](const char *name) { return frame->findChild<QRadioButton *>(QLatin1String(name)); };
        QVERIFY(box("CCB_CUST")->isChecked());
        QVERIFY(!box("CCB_STORE")->isChecked() && !box("CCB_KITCHEN")->isChecked());
        QVERIFY(radio("CRB_MOD_GOODS")->isChecked());
        QVERIFY(radio("CRB_MOD_GOODS")->isVisibleTo(frame));
        QVERIFY(!radio("CRB_TMOD_GOODS")->isVisibleTo(frame)); // take-out modification is off
        // Manual printing: the order-app option is hidden and off, whatever the record said.
        QVERIFY(radio("CRB_MANUAL")->isChecked());
        QVERIFY(!box("CCB_BM_NO_PRINT")->isVisibleTo(frame));
        QVERIFY(box("CCB_ST4001")->isChecked()); // a printer in use keeps its own states
        QCOMPARE(settingsValue(QStringLiteral("Print1"), QStringLiteral("PRT_ST_4001")), QStringLiteral("<none>"));

        // Choosing automatic printing shows the option again; modification radios write their choice.
        radio("CRB_AUTO")->click();
        QVERIFY(box("CCB_BM_NO_PRINT")->isVisibleTo(frame));
        QCOMPARE(settingsValue(QStringLiteral("Print1"), QStringLiteral("PRT_TYPE")), QStringLiteral("0"));
        radio("CRB_MOD_ALL")->click();
        QCOMPARE(settingsValue(QStringLiteral("Print1"), QStringLiteral("PRT_ST_1002_1")), QStringLiteral("1"));
        radio("CRB_MANUAL")->click();
        QCOMPARE(settingsValue(QStringLiteral("Print1"), QStringLiteral("BM_NO_PRT")), QStringLiteral("0"));

        // Switching a printer on by hand starts from received deliveries and requested take-outs.
        box("CCB_USE")->click(); // off
        QCOMPARE(settingsValue(QStringLiteral("Print1"), QStringLiteral("USE")), QStringLiteral("0"));
        box("CCB_USE")->click(); // on again
        QCOMPARE(settingsValue(QStringLiteral("Print1"), QStringLiteral("USE")), QStringLiteral("1"));
        QStringList states;
        for (const char *k : {"PRT_ST_1001", "PRT_ST_2001", "PRT_ST_1002", "PRT_ST_4001", "TPRT_ST_1001",
                              "TPRT_ST_2001", "TPRT_ST_1002", "TPRT_ST_4001"})
            states << settingsValue(QStringLiteral("Print1"), QLatin1String(k));
        QCOMPARE(states.join(u','), QStringLiteral("1,0,0,0,0,1,0,0"));
        QVERIFY(PRINT_SET[0].Use_yn);
        QCOMPARE(PRINT_SET[0].PRT_ST_4001.str(), QStringLiteral("0"));
    }

    void basicPageButtons()
    {
        kv::platform::FakeProcesses processes;
        kv::platform::setProcesses(&processes);
        USER_INFO.USER_TYPE_CD = QStringLiteral("5001");
        TFRM_CONFIG w;
        w.proc_init();
        // Missing programs: nothing starts and nothing is said.
        w.cxButton2->click();
        w.btnTransAppExec->click();
        QVERIFY(processes.started.isEmpty());

        const auto touch = [](const QString &name) {
            QFile f(kv::programPath(name));
            return f.open(QIODevice::WriteOnly);
        };
        QVERIFY(touch(QStringLiteral("acroedit_setup.exe")));
        QVERIFY(touch(QStringLiteral("TRANS_APP.exe")));
        w.cxButton2->click();
        USER_INFO.GUBUN = QStringLiteral("T");
        w.btnTransAppExec->click();
        QCOMPARE(processes.started, (QStringList{kv::programPath(QStringLiteral("acroedit_setup.exe")),
                                                 kv::programPath(QStringLiteral("TRANS_APP.exe"))}));
        QCOMPARE(processes.startedArgs.last(), QStringList{QStringLiteral("/t")});
        {
            processes.running << QStringLiteral("TRANS_APP.exe");
            kv::test::MsgBoxAnswerer boxes;
            boxes.ok();
            w.btnTransAppExec->click();
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("이미 실행중입니다.")});
            QCOMPARE(processes.started.size(), 2);
        }

        // The keep-time window opens on the current keep time and saves the new choice.
        gs_SessionKeepTime = QStringLiteral("7200");
        USER_INFO.ID = QStringLiteral("kim");
        QString shown;
        QTimer::singleShot(0, this, [&shown] {
            auto *keep = qobject_cast<TfrmSessionTimeSet *>(QApplication::activeModalWidget());
            if (!keep)
                return;
            shown = keep->ccbSessiontime->currentData().toString();
            keep->ccbSessiontime->setCurrentIndex(keep->ccbSessiontime->findData(3600));
            keep->btnSave->click();
        });
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [] {
            if (auto *m = QApplication::activeModalWidget())
                m->close();
        });
        guard.start(10000);
        w.cxButton10->click();
        QCOMPARE(shown, QStringLiteral("7200"));
        QCOMPARE(gs_SessionKeepTime, QStringLiteral("3600"));
        QCOMPARE(settingsValue(QStringLiteral("SESSION"), QStringLiteral("kim")), QStringLiteral("3600"));
        kv::platform::setProcesses(nullptr);
    }

    void callerIdPagesSaveAndReconnect()
    {
        USER_INFO.UserAuthGrade = 3;
        CID_INFO = TCID_INFO{};
        CID_INFO.SERVER_IP = QStringLiteral("10.0.0.2");
        CID_KT_INFO = TCID_KT_INFO{};
        CID_KT_INFO.LOGIN = QStringLiteral("1");
        COM_CID_INFO[1] = TCOM_CID_INFO{};
        COM_CID_INFO[1].CH[3] = QStringLiteral("S000002");
        COM_CID_INFO[1].CH[5] = QStringLiteral("S999999"); // no longer among the session's stores
        ST_LIST = {store(QStringLiteral("S000001"), QStringLiteral("강남점")),
                   store(QStringLiteral("S000002"), QStringLiteral("역삼점"))};
        TFRM_CONFIG w;
        w.setCidServers({{QStringLiteral("서울"), QStringLiteral("10.0.0.1")},
                         {QStringLiteral("부산"), QStringLiteral("10.0.0.2")}});
        w.proc_init();
        QCOMPARE(w.CCB_CID_IP->currentIndex(), 2);
        QCOMPARE(CID_INFO.SVR_NAME, QStringLiteral("부산"));
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok().ok().ok();
        w.CCB_CID_USE->setChecked(true);
        w.CTE_CID_STATION->setText(QStringLiteral("101,102"));
        w.CBT_CU_TEL->click();
        QCOMPARE(settingsValue(QStringLiteral("CID"), QStringLiteral("NaeSun")), QStringLiteral("101,102"));
        QCOMPARE(settingsValue(QStringLiteral("CID"), QStringLiteral("SVR_NAME")), QStringLiteral("부산"));
        // Telephony already logged in: the save does not log in again.
        w.CCB_KT_USE->setChecked(true);
        w.cxButton1->click();
        QCOMPARE(m_devices.calls, QStringList{QStringLiteral("cid")});
        QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("저장했습니다."), QStringLiteral("저장했습니다.")}));

        auto *frame = w.findChild<QGroupBox *>(QStringLiteral("FRM_CID_SET2"));
        auto *grid = frame->findChild<QTableWidget *>(QStringLiteral("CTV_CID_SET"));
        // The channels show store names; a channel keeps the code it stores, also one of no known store.
        const auto channelStore = [grid](int row) { return qobject_cast<QComboBox *>(grid->cellWidget(row, 1)); };
        QCOMPARE(channelStore(3)->currentText(), QStringLiteral("역삼점"));
        QCOMPARE(channelStore(0)->currentText(), QString());
        QCOMPARE(channelStore(5)->currentText(), QStringLiteral("S999999"));
        channelStore(0)->setCurrentIndex(channelStore(0)->findText(QStringLiteral("강남점")));
        grid->item(0, 2)->setText(QStringLiteral("1층"));
        frame->findChild<QPushButton *>(QStringLiteral("CBT_SAVE"))->click();
        QCOMPARE(m_devices.calls.last(), QStringLiteral("device2"));
        QCOMPARE(settingsValue(QStringLiteral("COMCID2"), QStringLiteral("MSG0")), QStringLiteral("1층"));
        QCOMPARE(settingsValue(QStringLiteral("COMCID2"), QStringLiteral("CH0")), QStringLiteral("S000001"));
        QCOMPARE(settingsValue(QStringLiteral("COMCID2"), QStringLiteral("CH3")), QStringLiteral("S000002"));
        QCOMPARE(settingsValue(QStringLiteral("COMCID2"), QStringLiteral("CH5")), QStringLiteral("S999999"));
        QCOMPARE(boxes.texts().last(), QStringLiteral("저장했습니다."));
        // The device frames name their kinds and columns as the console always did.
        QCOMPARE(frame->findChild<QRadioButton *>(QStringLiteral("CRB_BURMI"))->text(), QStringLiteral("부르미"));
        QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("대표번호설명"));
    }

    // The device frames are filled each time the window is shown, not only at its creation: a store the
    // store list gained meanwhile ("동기화") is offered in the channel column, and the printer and device
    // frames show their records as they are now.
    void deviceFramesFollowEachShowing()
    {
        USER_INFO.UserAuthGrade = 3;
        PRINT_SET[1] = TPRINT_SET{};
        PRINT_SET[1].iType = 1;
        PRINT_SET[1].PRTNAME = QStringLiteral("10.0.0.5");
        COM_CID_INFO[0] = TCOM_CID_INFO{};
        ST_LIST = {store(QStringLiteral("S000001"), QStringLiteral("강남점"))};
        TFRM_CONFIG w;
        w.proc_init();
        w.show();
        auto *printer = w.findChild<QGroupBox *>(QStringLiteral("FRM_PRINT_SET2"));
        auto *device = w.findChild<QGroupBox *>(QStringLiteral("FRM_CID_SET1"));
        auto *grid = device->findChild<QTableWidget *>(QStringLiteral("CTV_CID_SET"));
        const auto channelStore = [grid](int row) { return qobject_cast<QComboBox *>(grid->cellWidget(row, 1)); };
        QCOMPARE(channelStore(0)->count(), 2);
        w.hide();

        ST_LIST.append(store(QStringLiteral("S000003"), QStringLiteral("선릉점")));
        PRINT_SET[1].PRTNAME = QStringLiteral("10.0.0.6");
        COM_CID_INFO[0].CH[2] = QStringLiteral("S000003");
        w.show();
        QCOMPARE(channelStore(0)->count(), 3);
        QCOMPARE(channelStore(2)->currentText(), QStringLiteral("선릉점"));
        QCOMPARE(printer->findChild<QLineEdit *>(QStringLiteral("CTE_IP"))->text(), QStringLiteral("10.0.0.6"));
        // Showing writes nothing.
        QCOMPARE(settingsValue(QStringLiteral("Print2"), QStringLiteral("NAME")), QStringLiteral("<none>"));
        QVERIFY(m_devices.calls.isEmpty());
        w.hide();
    }

    // The caller-ID server frame saves a server address only: a name is refused before anything is written;
    // a server that cannot be reached is said in the save's box.
    void callerIdServerAddressIsChecked_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("saved");
        QTest::newRow("a name is refused")
            << QStringLiteral("abc.def") << true << kv::cid::kCidServerAddressRefused << false;
        QTest::newRow("empty while in use") << QString() << true << kv::cid::kCidServerAddressRefused << false;
        QTest::newRow("server not reached")
            << QStringLiteral("10.0.0.9") << false << kv::cid::cidServerSaveMessage(true, false) << true;
        QTest::newRow("server reached") << QStringLiteral("10.0.0.9") << true << QStringLiteral("저장했습니다.")
                                        << true;
    }
    void callerIdServerAddressIsChecked()
    {
        QFETCH(QString, address);
        QFETCH(bool, answers);
        QFETCH(QString, box);
        QFETCH(bool, saved);
        USER_INFO.UserAuthGrade = 3;
        CID_INFO = TCID_INFO{};
        TFRM_CONFIG w;
        w.proc_init();
        const QString before = settingsValue(QStringLiteral("CID"), QStringLiteral("SERVER_IP"));
        m_devices.serverAnswers = answers;
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        w.CCB_CID_USE->setChecked(true);
        w.CTE_CID_IP->setText(address);
        w.CBT_CU_TEL->click();
        QCOMPARE(boxes.texts(), QStringList{box});
        QCOMPARE(settingsValue(QStringLiteral("CID"), QStringLiteral("SERVER_IP")), saved ? address : before);
        QCOMPARE(m_devices.calls.contains(QStringLiteral("cid")), saved);
    }

    void regionSaveWritesTestKeysInTestMode()
    {
        USER_INFO.GUBUN = QStringLiteral("T");
        for (int n = 1; n <= 17; ++n)
            gs_AreaYN[size_t(n)] = QStringLiteral("Y");
        TFRM_CONFIG w;
        w.proc_init();
        QVERIFY(!w.chkAddr[5]->isEnabled());
        QVERIFY(!w.chkAddr[5]->isChecked());
        QVERIFY(w.chkAddr[8]->isChecked());
        w.chkAddr[1]->click();
        QCOMPARE(gs_AreaYN[1], QStringLiteral("N"));
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        w.btnConfigAddrSave->click();
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("주소검색에 사용되는 지역 정보가 변경되었습니다.")));
        const kv::IniFile addr(m_folder->filePath(QStringLiteral("addr_info.ini")));
        QCOMPARE(addr.ReadString(QStringLiteral("AREA"), QStringLiteral("TADDR1"), {}), QStringLiteral("N"));
        QCOMPARE(addr.ReadString(QStringLiteral("AREA"), QStringLiteral("TADDR5"), {}), QStringLiteral("N"));
        QCOMPARE(addr.ReadString(QStringLiteral("AREA"), QStringLiteral("TADDR8"), {}), QStringLiteral("Y"));
        QCOMPARE(addr.ReadString(QStringLiteral("AREA"), QStringLiteral("ADDR8"), QStringLiteral("<none>")),
                 QStringLiteral("<none>"));
    }

    void orderAppMatchingAgainstTheServer()
    {
        kv::test::ServerFixture fx;
        QVERIFY(connectTo(fx));
        USER_INFO.ID = QStringLiteral("demo");
        ST_LIST = {store(QStringLiteral("S000001"), QStringLiteral("데모치킨")),
                   store(QStringLiteral("S000002"), QStringLiteral("데모피자"))};
        ST_LIST[1].YG_NO = QStringLiteral("20001");
        ST_LIST[1].YG_NAME = QStringLiteral("피자요기요");
        ST_LIST[1].BT_NO = QStringLiteral("30001");
        ST_LIST[1].BT_NAME = QStringLiteral("피자통");
        gsl_StNo = kv::CodeList(QStringList{QStringLiteral("S000001"), QStringLiteral("S000002")});
        fx->data().appendRow(QStringLiteral("SET_APP_MATCH"), {QStringLiteral("30001"), QStringLiteral("S000002"),
                                                               QStringLiteral("3"), QStringLiteral("피자통")});
        TFRM_CONFIG w;
        w.proc_init();
        QCOMPARE(w.CTV_TRS_ST_NAME->rowCount(), 2);
        w.CTV_TRS_ST_NAME->item(0, 1)->setText(QStringLiteral("치킨민족")); // insert
        w.CTV_TRS_ST_NAME->item(1, 3)->setText(QStringLiteral("피자통2"));  // update; YG unchanged
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        w.cxButton4->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("모두 전송했습니다")});
        const auto sent = fx->requests(QStringLiteral("CS05_02_V01"));
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].values,
                 (QStringList{QStringLiteral("demo"), QStringLiteral("1"), QString(), QStringLiteral("S000001"),
                              QStringLiteral("1"), QStringLiteral("치킨민족")}));
        QCOMPARE(sent[1].values,
                 (QStringList{QStringLiteral("demo"), QStringLiteral("2"), QStringLiteral("30001"),
                              QStringLiteral("S000002"), QStringLiteral("3"), QStringLiteral("피자통2")}));
        QCOMPARE(ST_LIST[0].BM_NO.str(), QStringLiteral("10001"));
        QCOMPARE(ST_LIST[0].BM_NAME, QStringLiteral("치킨민족"));
        QCOMPARE(ST_LIST[1].BT_NAME, QStringLiteral("피자통2"));
        QCOMPARE(w.CTV_TRS_ST_NAME->item(0, 4)->text(), QStringLiteral("10001")); // reloaded

        // An empty reply ends the whole send: the user is told the outcome is unknown.
        w.CTV_TRS_ST_NAME->item(0, 2)->setText(QStringLiteral("치킨요기요"));
        w.CTV_TRS_ST_NAME->item(1, 1)->setText(QStringLiteral("피자민족"));
        fx->scriptFault(QStringLiteral("CS05_02_V01"), kvts::Fault::dropBeforeReply());
        boxes.ok();
        w.cxButton4->click();
        QCOMPARE(boxes.shownCount(), 2);
        QCOMPARE(boxes.last().text, kv::unknownNotReadAgainText());
        QCOMPARE(fx->requests(QStringLiteral("CS05_02_V01")).size(), 3);
    }

    // A new match whose reply is lost after the server stored it: the unknown text, and a second save inserts
    // nothing again (the server holds one row); the rows not yet sent go out then.
    void orderAppMatchLostIsNotInsertedAgain_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("reply dropped") << 0;
        QTest::newRow("reply garbled") << 1;
        QTest::newRow("reply cut") << 2;
    }
    void orderAppMatchLostIsNotInsertedAgain()
    {
        QFETCH(int, fault);
        kv::test::ServerFixture fx;
        QVERIFY(connectTo(fx));
        QVERIFY(fx.pointDeploymentHere()); // the dropped connection is found and rebuilt
        USER_INFO.ID = QStringLiteral("demo");
        ST_LIST = {store(QStringLiteral("S000001"), QStringLiteral("데모치킨")),
                   store(QStringLiteral("S000002"), QStringLiteral("데모피자"))};
        gsl_StNo = kv::CodeList(QStringList{QStringLiteral("S000001"), QStringLiteral("S000002")});
        TFRM_CONFIG w;
        w.proc_init();
        w.CTV_TRS_ST_NAME->item(0, 1)->setText(QStringLiteral("치킨민족"));
        w.CTV_TRS_ST_NAME->item(1, 2)->setText(QStringLiteral("피자요기요"));
        fx->scriptFault(QStringLiteral("CS05_02_V01"), fault == 0   ? kvts::Fault::appliedThenDrop()
                                                       : fault == 1 ? kvts::Fault::appliedThenGarbage()
                                                                    : kvts::Fault::appliedThenHalf());
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok().ok();
        w.cxButton4->click();
        QCOMPARE(boxes.texts(), QStringList{kv::unknownNotReadAgainText()});
        QCOMPARE(fx->requests(QStringLiteral("CS05_02_V01")).size(), 1);
        QCOMPARE(w.CTV_TRS_ST_NAME->item(1, 2)->text(), QStringLiteral("피자요기요")); // not sent, still typed

        w.cxButton4->click();
        QCOMPARE(boxes.last().text, QStringLiteral("모두 전송했습니다"));
        const auto sent = fx->requests(QStringLiteral("CS05_02_V01"));
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[1].values.value(3), QStringLiteral("S000002"));
        QStringList held;
        for (const QStringList &r : fx->data().rows(QStringLiteral("SET_APP_MATCH")))
            held << r.value(1) + QLatin1Char(':') + r.value(2) + QLatin1Char(':') + r.value(3);
        QCOMPARE(held, (QStringList{QStringLiteral("S000001:1:치킨민족"), QStringLiteral("S000002:2:피자요기요")}));
    }

    void separatorInAStoreNameIsRefusedBeforeSending()
    {
        kv::test::ServerFixture fx;
        QVERIFY(connectTo(fx));
        ST_LIST = {store(QStringLiteral("S000001"), QStringLiteral("데모치킨"))};
        gsl_StNo = kv::CodeList(QStringList{QStringLiteral("S000001")});
        TFRM_CONFIG w;
        w.proc_init();
        w.CTV_TRS_ST_NAME->item(0, 1)->setText(QStringLiteral("치킨│1"));
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        w.cxButton4->click();
        QVERIFY(boxes.last().text.contains(QStringLiteral("│")));
        QCOMPARE(fx->requests(QStringLiteral("CS05_02_V01")).size(), 0);
    }

    void registeredDevicesListAndEdit()
    {
        kv::test::ServerFixture fx;
        QVERIFY(connectTo(fx));
        USER_INFO.ID = QStringLiteral("demo");
        USER_INFO.MC = QStringLiteral("PC-DEMO-0001");
        TfrmRegDeviceAdmin w;
        w.btnRegDeviceSearchClick();
        w.btnRegDeviceSearchClick(); // listing twice shows each device once
        QCOMPARE(w.grdRegDevice->rowCount(), 3);
        QCOMPARE(w.grdRegDevice->item(1, TfrmRegDeviceAdmin::ColNick)->text(), QStringLiteral("카운터PC(현재기기)"));
        QCOMPARE(w.grdRegDevice->item(0, TfrmRegDeviceAdmin::ColType)->text(), QStringLiteral("스마트폰"));

        w.grdRegDevice->setCurrentCell(1, TfrmRegDeviceAdmin::ColNick);
        w.grdRegDeviceCellDblClick();
        QCOMPARE(w.edtRegDeviceAuthDeviceName->text(), QStringLiteral("카운터PC"));
        QVERIFY(w.rdoRegDeviceNomal->isChecked());
        {
            kv::test::MsgBoxAnswerer boxes;
            boxes.no();
            w.btnRegDeviceChangeClick();
            QCOMPARE(fx->requests(QStringLiteral("CS08_12_V02")).size(), 0);
            QVERIFY(!w.pnlRegDeviceAuth->isHidden());
        }
        {
            kv::test::MsgBoxAnswerer boxes;
            boxes.ok();
            w.edtRegDeviceAuthDeviceName->setText(QStringLiteral("카운터│2"));
            w.btnRegDeviceChangeClick();
            QCOMPARE(fx->requests(QStringLiteral("CS08_12_V02")).size(), 0);
        }
        kv::test::MsgBoxAnswerer boxes;
        boxes.yes().ok();
        w.edtRegDeviceAuthDeviceName->setText(QStringLiteral("계산대"));
        w.rdoRegDeviceStop->setChecked(true);
        w.btnRegDeviceChangeClick();
        QCOMPARE(fx->lastRequest(QStringLiteral("CS08_12_V02")).values,
                 (QStringList{QString(), QStringLiteral("demo"), QStringLiteral("PC-DEMO-0001"),
                              QStringLiteral("계산대"), QStringLiteral("2")}));
        QCOMPARE(boxes.last().text, QStringLiteral("처리되었습니다!"));
        QVERIFY(w.pnlRegDeviceAuth->isHidden());
        QCOMPARE(w.grdRegDevice->item(1, TfrmRegDeviceAdmin::ColNick)->text(), QStringLiteral("계산대(현재기기)"));
    }

    // A device change whose reply is lost after the server applied it: the list is read again (it shows the
    // change), the edit panel closes, and the user is told the outcome is unknown; nothing is sent again.
    void registeredDeviceChangeLost()
    {
        kv::test::ServerFixture fx;
        QVERIFY(connectTo(fx));
        QVERIFY(fx.pointDeploymentHere()); // the dropped connection is found and rebuilt
        USER_INFO.ID = QStringLiteral("demo");
        USER_INFO.MC = QStringLiteral("PC-DEMO-0001");
        TfrmRegDeviceAdmin w;
        w.btnRegDeviceSearchClick();
        const int lists = int(fx->requests(QStringLiteral("CS08_11_V02")).size());
        w.grdRegDevice->setCurrentCell(1, TfrmRegDeviceAdmin::ColNick);
        w.grdRegDeviceCellDblClick();
        w.edtRegDeviceAuthDeviceName->setText(QStringLiteral("계산대"));
        fx->scriptFault(QStringLiteral("CS08_12_V02"), kvts::Fault::appliedThenDrop());
        kv::test::MsgBoxAnswerer boxes;
        boxes.yes().ok();
        w.btnRegDeviceChangeClick();
        QCOMPARE(boxes.last().text, kv::unknownOutcomeText());
        QCOMPARE(fx->requests(QStringLiteral("CS08_12_V02")).size(), 1);
        QCOMPARE(fx->requests(QStringLiteral("CS08_11_V02")).size(), lists + 1);
        QVERIFY(w.pnlRegDeviceAuth->isHidden());
        QCOMPARE(w.grdRegDevice->item(1, TfrmRegDeviceAdmin::ColNick)->text(), QStringLiteral("계산대(현재기기)"));
    }

    void contractPageKeepsThePasswordOutOfTheLog()
    {
        kv::test::ServerFixture fx;
        QVERIFY(connectTo(fx));
        const QString secret = QStringLiteral("s3cret&=pw");
        fx->data().updateRows(QStringLiteral("LOGIN_USERS"), 0, QStringLiteral("demomaster"),
                              [&](kvts::Dataset::Row &r) { r[1] = secret; });
        USER_INFO.ID = QStringLiteral("demomaster");
        USER_INFO.PW = secret;
        USER_INFO.BR = fx->data().value(QStringLiteral("DEMO_BR_CODE"));
        USER_INFO.MC = QStringLiteral("PC-1");
        gs_UrlPaySend = fx->httpUrl(QStringLiteral("/contract/pay_send.php"));

        bool pageAccepted = false;
        QTimer poll;
        poll.setInterval(50);
        connect(&poll, &QTimer::timeout, this, [&] {
            if (!frmReqPay)
                return;
            poll.stop();
            connect(frmReqPay->Chromium1, &QWebEngineView::loadFinished, frmReqPay, [&](bool) {
                frmReqPay->Chromium1->page()->toPlainText([&](const QString &text) {
                    pageAccepted = text.contains(QStringLiteral("인증 성공"));
                    frmReqPay->Chromium1->page()->runJavaScript(
                        QStringLiteral("document.getElementById('close').click();"));
                });
            });
        });
        poll.start();
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [] {
            if (frmReqPay)
                frmReqPay->reject();
        });
        guard.start(60000);
        const bool ends = kv::contracts::procCheckPlaformContract();
        QVERIFY(ends);         // the demo branch has not signed: the session ends
        QVERIFY(pageAccepted); // the password reached the page intact
        QCOMPARE(frmReqPay, nullptr);
        const auto posts = fx->httpRequests(QStringLiteral("/contract/pay_send.php"));
        QCOMPARE(posts.size(), 1);
        QVERIFY(posts[0].body.contains("s3cret%26%3Dpw"));
        QVERIFY(posts[0].headers.value("content-type").startsWith("application/x-www-form-urlencoded"));
        const QString logs = allLogs(m_folder->path());
        QVERIFY(logs.contains(QStringLiteral("000008")));
        QVERIFY2(!logs.contains(QStringLiteral("s3cret")), qPrintable(logs));
        QVERIFY(!logs.contains(QStringLiteral("s3cret%26")));
    }

    void adPopupClosesWhileSilenced()
    {
        USER_SET.dtAdPopUp = QDate::currentDate().addDays(2).toString(QStringLiteral("yyyy-MM-dd"));
        QPointer<TfrmChrome> popup = new TfrmChrome;
        popup->show();
        QTRY_VERIFY(popup.isNull()); // closed and freed at once
        USER_SET.dtAdPopUp = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        popup = new TfrmChrome;
        popup->show();
        QTest::qWait(50);
        QVERIFY(!popup.isNull());
        popup->CheckBox1->click();
        QCOMPARE(settingsValue(QStringLiteral("User"), QStringLiteral("dtAdPopUp")),
                 QDate::currentDate().addDays(3).toString(QStringLiteral("yyyy-MM-dd")));
        popup->CheckBox1->click();
        QCOMPARE(settingsValue(QStringLiteral("User"), QStringLiteral("dtAdPopUp")),
                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(USER_SET.dtAdPopUp, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        popup->AdvGlowButton1->click();
        QTRY_VERIFY(popup.isNull());
    }
};

QTEST_MAIN(TestConfigWindow)
#include "tst_config_window.moc"
