#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/syshelpers.h"
#include "foundation/text/cp949.h"
#include "foundation/text/twoletter.h"
#include "platform_fakes.h"
#include "session/settings/settings.h"
#include "tempprogramfolder.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace kv::settings;
using kv::IniFile;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void putFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QString n(int v)
{
    return QString::number(v);
}

// The record fields the tables below name, as text.
QString field(const QString &name, const WindowSettings &w)
{
    static const QHash<QString, std::function<QString(const WindowSettings &)>> fields{
        {"USER_INFO.ID", [](auto &) { return USER_INFO.ID; }},
        {"USER_INFO.PW", [](auto &) { return USER_INFO.PW; }},
        {"USER_INFO.GUBUN", [](auto &) { return USER_INFO.GUBUN.str(); }},
        {"USER_INFO.CHARGE_POS_YN", [](auto &) { return USER_INFO.CHARGE_POS_YN.str(); }},
        {"USER_INFO.TRS_APP_USE", [](auto &) { return USER_INFO.TRS_APP_USE.str(); }},
        {"SaveId", [](auto &) { return USER_SET.SaveId.str(); }},
        {"SavePw", [](auto &) { return USER_SET.SavePw.str(); }},
        {"MuteSound", [](auto &) { return USER_SET.MuteSound.str(); }},
        {"GoodType", [](auto &) { return n(USER_SET.GoodType); }},
        {"StockUse", [](auto &) { return USER_SET.StockUse.str(); }},
        {"Msg1", [](auto &) { return USER_SET.Msg1; }},
        {"Alam_Login", [](auto &) { return USER_SET.Alam_Login.str(); }},
        {"Alam_MSG", [](auto &) { return USER_SET.Alam_MSG; }},
        {"Alam_3003", [](auto &) { return USER_SET.Alam_3003.str(); }},
        {"Alarm_Message", [](auto &) { return USER_SET.Alarm_Message.str(); }},
        {"FONT_SIZE", [](auto &) { return n(USER_SET.FONT_SIZE); }},
        {"DATA_HEIGHT", [](auto &) { return n(USER_SET.DATA_HEIGHT); }},
        {"MsgClose", [](auto &) { return n(USER_SET.MsgClose); }},
        {"MsgAlramYN", [](auto &) { return n(USER_SET.MsgAlramYN); }},
        {"MsgTime", [](auto &) { return n(USER_SET.MsgTime); }},
        {"NOTICE_ALAM", [](auto &) { return USER_SET.NOTICE_ALAM.str(); }},
        {"ORDER_FOCUS_VIEW", [](auto &) { return USER_SET.ORDER_FOCUS_VIEW.str(); }},
        {"ORDER_TIME_VIEW", [](auto &) { return USER_SET.ORDER_TIME_VIEW.str(); }},
        {"BT_USE", [](auto &) { return n(USER_SET.BT_USE); }},
        {"BT_ID", [](auto &) { return USER_SET.BT_ID.str(); }},
        {"StoreTreeExpand", [](auto &) { return USER_SET.StoreTreeExpand.str(); }},
        {"MenuPopup", [](auto &) { return USER_SET.MenuPopup.str(); }},
        {"SearchAutoAddr", [](auto &) { return USER_SET.SearchAutoAddr.str(); }},
        {"SearchAutoDaum", [](auto &) { return USER_SET.SearchAutoDaum.str(); }},
        {"ViewAddrDetail", [](auto &) { return USER_SET.ViewAddrDetail.str(); }},
        {"ViewWorkControlType", [](auto &) { return USER_SET.ViewWorkControlType.str(); }},
        {"WorkWkControlView", [](auto &) { return n(USER_SET.WorkWkControlView); }},
        {"COOK_VIEW_TYPE", [](auto &) { return USER_SET.COOK_VIEW_TYPE.str(); }},
        {"AddTimeViewType", [](auto &) { return USER_SET.AddTimeViewType.str(); }},
        {"dtAdPopUp", [](auto &) { return USER_SET.dtAdPopUp; }},
        {"bOrdConfirmMsg", [](auto &) { return n(USER_SET.bOrdConfirmMsg); }},
        {"ACC_START", [](auto &) { return n(USER_SET.ACC_START); }},
        {"ChargeViewData", [](auto &) { return USER_SET.ChargeViewData.str(); }},
        {"SEARCHNORMAL", [](auto &) { return USER_SET.SEARCHNORMAL.str(); }},
        {"SEARCHSAMEDAY", [](auto &) { return USER_SET.SEARCHSAMEDAY.str(); }},
        {"SEARCHSAMEDAY_HUB", [](auto &) { return USER_SET.SEARCHSAMEDAY_HUB.str(); }},
        {"DELIVERY.Use_yn", [](auto &) { return n(DELIVERY_SET_REC.Use_yn); }},
        {"DELIVERY.iType", [](auto &) { return n(DELIVERY_SET_REC.iType); }},
        {"DELIVERY.DEF_STNO", [](auto &) { return DELIVERY_SET_REC.DEF_STNO.str(); }},
        {"DELIVERY.ILEN", [](auto &) { return n(DELIVERY_SET_REC.ILEN); }},
        {"DELIVERY.names", [](auto &) { return DELIVERY_SET_REC.BST_NAME_LIST.join(QLatin1Char('|')); }},
        {"DELIVERY.stores", [](auto &) { return DELIVERY_SET_REC.ST_NO_LIST.join(QLatin1Char('|')); }},
        {"LINK.Use_yn", [](auto &) { return COM_CID_INFO2[2].Use_yn.str(); }},
        {"LINK.COMNAME", [](auto &) { return COM_CID_INFO2[2].COMNAME.str(); }},
        {"gs_SessionKeepTime", [](auto &) { return gs_SessionKeepTime; }},
        {"CID.Use_yn", [](auto &) { return CID_INFO.Use_yn.str(); }},
        {"CID.IGubun", [](auto &) { return n(CID_INFO.IGubun); }},
        {"CID.SVR_NAME", [](auto &) { return CID_INFO.SVR_NAME; }},
        {"CID.SERVER_IP", [](auto &) { return CID_INFO.SERVER_IP.str(); }},
        {"CID.PORT", [](auto &) { return n(CID_INFO.PORT); }},
        {"CID.NaeSun", [](auto &) { return CID_INFO.NaeSun.str(); }},
        {"KT.Use_yn", [](auto &) { return CID_KT_INFO.Use_yn.str(); }},
        {"KT.ID", [](auto &) { return CID_KT_INFO.ID; }},
        {"SOLBI.Use_yn", [](auto &) { return SOLBI_INFO_REC.Use_yn.str(); }},
        {"SOLBI.StoreId", [](auto &) { return SOLBI_INFO_REC.StoreId.str(); }},
        {"window.mainStatusTel", [](auto &w) { return n(w.mainStatusTel); }},
        {"window.mainStatusWkDay", [](auto &w) { return n(w.mainStatusWkDay); }},
        {"window.ordDispos", [](auto &w) { return n(w.ordDispos); }},
        {"window.ordOldDispos", [](auto &w) { return n(w.ordOldDispos); }},
        {"COMCID1.Use_yn", [](auto &) { return COM_CID_INFO[0].Use_yn.str(); }},
        {"COMCID1.iType", [](auto &) { return n(COM_CID_INFO[0].iType); }},
        {"COMCID1.COMNAME", [](auto &) { return COM_CID_INFO[0].COMNAME.str(); }},
        {"COMCID1.Rate", [](auto &) { return COM_CID_INFO[0].Rate.str(); }},
        {"COMCID1.CH7", [](auto &) { return COM_CID_INFO[0].CH[7].str(); }},
        {"COMCID2.MSG0", [](auto &) { return COM_CID_INFO[1].MSG[0].str(); }},
        {"MULTI1.Use_yn", [](auto &) { return COM_CID_INFO2[0].Use_yn.str(); }},
        {"MULTI1.CH0", [](auto &) { return COM_CID_INFO2[0].CH[0].str(); }},
        {"Print1.Use_yn", [](auto &) { return n(PRINT_SET[0].Use_yn); }},
        {"Print1.iType", [](auto &) { return n(PRINT_SET[0].iType); }},
        {"Print1.Rate", [](auto &) { return PRINT_SET[0].Rate.str(); }},
        {"Print1.PRT_TYPE", [](auto &) { return PRINT_SET[0].PRT_TYPE.str(); }},
        {"Print1.PRT_ST_1001", [](auto &) { return PRINT_SET[0].PRT_ST_1001.str(); }},
        {"Print1.PRT_ST_2001", [](auto &) { return PRINT_SET[0].PRT_ST_2001.str(); }},
        {"Print1.TPRT_ST_2001", [](auto &) { return PRINT_SET[0].TPRT_ST_2001.str(); }},
        {"Print1.PRT_STAT", [](auto &) { return PRINT_SET[0].PRT_STAT.str(); }},
        {"Print1.PRT_OUT", [](auto &) { return PRINT_SET[0].PRT_OUT.str(); }},
        {"Print1.PRT_OUT_ST_ADDR", [](auto &) { return PRINT_SET[0].PRT_OUT_ST_ADDR.str(); }},
        {"Print1.BIZNO", [](auto &) { return PRINT_SET[0].BIZNO.str(); }},
        {"Print1.BM_NO_PRT", [](auto &) { return PRINT_SET[0].BM_NO_PRT.str(); }},
        {"Print1.PRT_GRP", [](auto &) { return PRINT_SET[0].PRT_GRP.str(); }},
        {"Print4.PRTNAME", [](auto &) { return PRINT_SET[3].PRTNAME; }},
        {"ReqTime", [](auto &) { return n(USER_SET.ReqTime); }},
        {"QookStatus", [](auto &) { return USER_SET.QookStatus.str(); }},
        {"StoreCard", [](auto &) { return USER_SET.StoreCard.str(); }},
        {"GoodsAdd", [](auto &) { return USER_SET.GoodsAdd.str(); }},
        {"Msg5", [](auto &) { return USER_SET.Msg5; }},
        {"Alam_1001", [](auto &) { return USER_SET.Alam_1001.str(); }},
        {"Alam_3001", [](auto &) { return USER_SET.Alam_3001.str(); }},
        {"Alam_4001", [](auto &) { return USER_SET.Alam_4001.str(); }},
        {"BT_PW", [](auto &) { return USER_SET.BT_PW.str(); }},
        {"window.mainStatusAccount", [](auto &w) { return n(w.mainStatusAccount); }},
        {"KT.PW", [](auto &) { return CID_KT_INFO.PW; }},
        {"COMCID2.Rate", [](auto &) { return COM_CID_INFO[1].Rate.str(); }},
        {"MULTI2.iType", [](auto &) { return n(COM_CID_INFO2[1].iType); }},
        {"Print1.IGubun", [](auto &) { return n(PRINT_SET[0].IGubun); }},
        {"Print1.PRTNAME", [](auto &) { return PRINT_SET[0].PRTNAME; }},
        {"Print1.PRT_ST_1002", [](auto &) { return PRINT_SET[0].PRT_ST_1002.str(); }},
        {"Print1.PRT_ST_4001", [](auto &) { return PRINT_SET[0].PRT_ST_4001.str(); }},
        {"Print1.PRT_ST_1002_1", [](auto &) { return PRINT_SET[0].PRT_ST_1002_1.str(); }},
        {"Print1.TPRT_ST_1001", [](auto &) { return PRINT_SET[0].TPRT_ST_1001.str(); }},
        {"Print1.TPRT_ST_1002", [](auto &) { return PRINT_SET[0].TPRT_ST_1002.str(); }},
        {"Print1.TPRT_ST_4001", [](auto &) { return PRINT_SET[0].TPRT_ST_4001.str(); }},
        {"Print1.TPRT_ST_1002_1", [](auto &) { return PRINT_SET[0].TPRT_ST_1002_1.str(); }},
        {"Print1.GOODS_BIG", [](auto &) { return PRINT_SET[0].GOODS_BIG.str(); }},
        {"Print1.MEMO_BIG", [](auto &) { return PRINT_SET[0].MEMO_BIG.str(); }},
        {"Print1.BIZNAME", [](auto &) { return PRINT_SET[0].BIZNAME.str(); }},
        {"Print1.CEONAME", [](auto &) { return PRINT_SET[0].CEONAME.str(); }},
        {"Print4.PRT_ST_1001", [](auto &) { return PRINT_SET[3].PRT_ST_1001.str(); }},
        {"Print4.PRT_OUT", [](auto &) { return PRINT_SET[3].PRT_OUT.str(); }},
        {"Print4.Use_yn", [](auto &) { return n(PRINT_SET[3].Use_yn); }},
    };
    const auto f = fields.value(name);
    if (!f)
        qFatal("no such field in the test table: %s", qPrintable(name));
    return f(w);
}

// Reads everything the start-up reads from the file at path.
WindowSettings readAll(const QString &path)
{
    const IniFile ini(path);
    WindowSettings w;
    readBeforeLogin(ini, w);
    for (int i = 1; i <= 2; ++i)
        readCallerIdDevice(ini, i);
    for (int i = 1; i <= 4; ++i)
        readPrinter(ini, i);
    return w;
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fileNameAndPlace();
    void defaults_data();
    void defaults();
    void earlierVersionsFile();
    void colours_data();
    void colours();
    void colourTexts_data();
    void colourTexts();
    void statusColours_data();
    void statusColours();
    void readsTheFile_data();
    void readsTheFile();
    void writeSetting_data();
    void writeSetting();
    void koreanValuesSurvive();
    void rememberedLogin();
    void sessionAndCheckedBranches();
    void recordsRoundTrip();

private:
    kv::platform::FakeClock m_clock{QDateTime(QDate(2026, 3, 5), QTime(8, 0))};
    std::unique_ptr<kv::test::TempProgramFolder> m_folder;
    QString m_path;
};

void TestSettings::initTestCase()
{
    kv::platform::setClock(&m_clock);
}

void TestSettings::init()
{
    kv::resetGlobals();
    kv::applyEditionStrings();
    m_folder = std::make_unique<kv::test::TempProgramFolder>();
    QVERIFY(m_folder->isValid());
    m_path = m_folder->filePath(QStringLiteral("KELVORATORV_env.ini"));
}

void TestSettings::cleanup()
{
    closeSettingsFile();
    m_folder.reset();
}

void TestSettings::fileNameAndPlace()
{
    QCOMPARE(fileName(), QStringLiteral("KELVORATORV_env.ini"));
    QVERIFY(!go_IniFile);
    // Before the file is opened nothing can be written anywhere.
    QVERIFY(!settingsFile().WriteString(QStringLiteral("USER"), QStringLiteral("GUBUN"), QStringLiteral("R")));

    openSettingsFile();
    QVERIFY(go_IniFile);
    QCOMPARE(&settingsFile(), go_IniFile);
    QCOMPARE(gs_EnvIniName, QStringLiteral("KELVORATORV_env.ini"));
    QCOMPARE(QFileInfo(gs_IniFile).absoluteFilePath(), QFileInfo(m_path).absoluteFilePath());
    QVERIFY(!QFile::exists(m_path)); // opening does not create it
    QVERIFY(go_IniFile->WriteString(QStringLiteral("USER"), QStringLiteral("GUBUN"), QStringLiteral("R")));
    QCOMPARE(fileBytes(m_path), QByteArray("[USER]\r\nGUBUN=R\r\n"));
    closeSettingsFile();
    QVERIFY(!go_IniFile);
}

void TestSettings::defaults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char *name, const char *expected) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(expected);
    };
    row("USER_INFO.ID", "");
    row("USER_INFO.GUBUN", "T");
    row("USER_INFO.CHARGE_POS_YN", "Y");
    row("USER_INFO.TRS_APP_USE", "0");
    row("SaveId", "N");
    row("MuteSound", "0");
    row("GoodType", "0");
    row("Alam_Login", "1");
    row("Alam_MSG", "1");
    row("Alam_3003", "0");
    row("Alarm_Message", "0");
    row("FONT_SIZE", "10");
    row("DATA_HEIGHT", "25");
    row("MsgClose", "1");
    row("MsgAlramYN", "1");
    row("MsgTime", "1500");
    row("NOTICE_ALAM", "1");
    row("ORDER_FOCUS_VIEW", "0");
    row("ORDER_TIME_VIEW", "0000");
    row("BT_USE", "0");
    row("StoreTreeExpand", "N");
    row("MenuPopup", "N");
    row("SearchAutoAddr", "N");
    row("SearchAutoDaum", "Y");
    row("ViewAddrDetail", "Y");
    row("ViewWorkControlType", "3");
    row("WorkWkControlView", "4");
    row("COOK_VIEW_TYPE", "1");
    row("AddTimeViewType", "2");
    row("dtAdPopUp", "2026-03-05"); // today
    row("bOrdConfirmMsg", "0");
    row("ACC_START", "0");
    row("SEARCHNORMAL", "Y");
    row("SEARCHSAMEDAY", "N");
    row("SEARCHSAMEDAY_HUB", "N");
    row("DELIVERY.Use_yn", "0");
    row("DELIVERY.iType", "1");
    row("DELIVERY.ILEN", "0");
    row("LINK.Use_yn", "0");
    row("gs_SessionKeepTime", "");
    row("CID.Use_yn", "0");
    row("CID.IGubun", "1");
    row("CID.PORT", "20005");
    row("KT.Use_yn", "0");
    row("SOLBI.Use_yn", "0");
    row("window.mainStatusTel", "1");
    row("window.ordDispos", "9");
    row("window.ordOldDispos", "9");
    row("COMCID1.Use_yn", "0");
    row("COMCID1.iType", "0");
    row("COMCID1.Rate", "9600");
    row("MULTI1.Use_yn", "0");
    row("Print1.Use_yn", "0");
    row("Print1.iType", "0");
    row("Print1.Rate", "9600");
    row("Print1.PRT_TYPE", "0");
    row("Print1.PRT_ST_1001", "1");
    row("Print1.PRT_ST_2001", "0");
    row("Print1.TPRT_ST_2001", "1");
    row("Print1.PRT_STAT", "01000"); // five of the default's six characters
    row("Print1.PRT_OUT", "0110");
    row("Print1.PRT_OUT_ST_ADDR", "1");
    row("Print1.BIZNO", "1");
    row("Print1.BM_NO_PRT", "0");
    row("Print1.PRT_GRP", "0");
    row("SavePw", "N");
    row("StockUse", "0");
    row("ReqTime", "0");
    row("QookStatus", "0");
    row("StoreCard", "0");
    row("GoodsAdd", "0");
    row("Msg5", "");
    row("Alam_1001", "0");
    row("Alam_3001", "0");
    row("Alam_4001", "0");
    row("BT_ID", "");
    row("BT_PW", "");
    row("window.mainStatusAccount", "1");
    row("window.mainStatusWkDay", "1");
    row("ChargeViewData", "");
    row("DELIVERY.DEF_STNO", "");
    row("LINK.COMNAME", "");
    row("CID.SVR_NAME", "");
    row("CID.SERVER_IP", "");
    row("CID.NaeSun", "");
    row("KT.ID", "");
    row("KT.PW", "");
    row("SOLBI.StoreId", "");
    row("COMCID1.COMNAME", "");
    row("COMCID1.CH7", "");
    row("COMCID2.MSG0", "");
    row("COMCID2.Rate", "9600");
    row("MULTI2.iType", "0");
    row("Print1.IGubun", "0");
    row("Print1.PRTNAME", "");
    row("Print1.PRT_ST_1002", "0");
    row("Print1.PRT_ST_4001", "0");
    row("Print1.PRT_ST_1002_1", "0");
    row("Print1.TPRT_ST_1001", "0");
    row("Print1.TPRT_ST_1002", "0");
    row("Print1.TPRT_ST_4001", "0");
    row("Print1.TPRT_ST_1002_1", "0");
    row("Print1.GOODS_BIG", "0");
    row("Print1.MEMO_BIG", "0");
    row("Print1.BIZNAME", "1");
    row("Print1.CEONAME", "1");
    row("Print4.PRT_ST_1001", "1");
    row("Print4.PRT_OUT", "0110");
}

void TestSettings::defaults()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // No file at all, an empty file, and a file that holds nothing the console knows.
    const WindowSettings none = readAll(m_path);
    QCOMPARE(field(name, none), expected);
    putFile(m_path, QByteArray());
    QCOMPARE(field(name, readAll(m_path)), expected);
    putFile(m_path, "; nothing here\r\n[Other]\r\nX=1\r\n");
    const WindowSettings empty = readAll(m_path);
    QCOMPARE(field(name, empty), expected);
}

void TestSettings::earlierVersionsFile()
{
    // A file an earlier version wrote: its own values stay, the keys it never knew read their defaults,
    // and reading it changes nothing (an upgrade never rewrites a user's settings).
    const QByteArray earlier = "[USER]\r\nGUBUN=R\r\n[User]\r\nFONT_SIZE=12\r\nMsgTime=900\r\n";
    putFile(m_path, earlier);
    const WindowSettings window = readAll(m_path);
    QCOMPARE(field(QStringLiteral("USER_INFO.GUBUN"), window), QStringLiteral("R"));
    QCOMPARE(field(QStringLiteral("FONT_SIZE"), window), QStringLiteral("12"));
    QCOMPARE(field(QStringLiteral("MsgTime"), window), QStringLiteral("900"));
    QCOMPARE(field(QStringLiteral("ViewWorkControlType"), window), QStringLiteral("3"));
    QCOMPARE(field(QStringLiteral("SEARCHSAMEDAY_HUB"), window), QStringLiteral("N"));
    QCOMPARE(field(QStringLiteral("Print1.PRT_OUT"), window), QStringLiteral("0110"));
    QCOMPARE(fileBytes(m_path), earlier);
}

void TestSettings::colours_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<QColor>("normalB");
    QTest::addColumn<QColor>("noAddrB");
    QTest::addColumn<QColor>("cancelF");
    const QColor window = kv::windowColour();
    QTest::newRow("no file: the window colour") << QByteArray() << window << window << window;
    QTest::newRow("file without the keys: defaults")
        << QByteArray("[USER]\r\nGUBUN=R\r\n") << QColor(Qt::white) << QColor(255, 128, 0) << QColor(Qt::red);
    QTest::newRow("keys in another spelling of the section")
        << QByteArray("[user]\r\nColorNormalB=clYellow\r\nCOLORORDDVRYNOADDRB=$00112233\r\ncolorordcardcancelf=255\r\n")
        << QColor(Qt::yellow) << QColor(0x33, 0x22, 0x11) << QColor(Qt::red);
    QTest::newRow("unreadable values: defaults")
        << QByteArray("[User]\r\nColorNormalB=white-ish\r\nColorOrdDvryNoAddrB=$\r\nColorOrdCardCancelF=clNone\r\n")
        << QColor(Qt::white) << QColor(255, 128, 0) << QColor(Qt::red);
}

void TestSettings::colours()
{
    QFETCH(QByteArray, content);
    QFETCH(QColor, normalB);
    QFETCH(QColor, noAddrB);
    QFETCH(QColor, cancelF);
    if (!content.isEmpty())
        putFile(m_path, content);
    readAll(m_path);
    QCOMPARE(USER_SET.ColorNormalB, normalB);
    QCOMPARE(USER_SET.ColorOrdDvryNoAddrB, noAddrB);
    QCOMPARE(USER_SET.ColorOrdCardCancelF, cancelF);
    if (content.isEmpty()) {
        QCOMPARE(USER_SET.ColorNormalF, kv::windowColour());
    } else {
        QCOMPARE(USER_SET.ColorNormalF, QColor(Qt::black));
        QCOMPARE(USER_SET.ColorOrdStNoChkB, QColor(Qt::blue));
        QCOMPARE(USER_SET.ColorOrdStNoChkF, QColor(Qt::yellow));
    }
}

void TestSettings::colourTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("written"); // how the colour is written back
    QTest::newRow("name") << "clWhite" << true << QColor(Qt::white) << "clWhite";
    QTest::newRow("name in other case") << "CLRED" << true << QColor(Qt::red) << "clRed";
    QTest::newRow("blue-green-red hex") << "$000080FF" << true << QColor(255, 128, 0) << "$000080FF";
    QTest::newRow("hex of a named colour") << "$00C0C0C0" << true << QColor(192, 192, 192) << "clSilver";
    QTest::newRow("decimal 8421440") << "8421440" << true << QColor(64, 128, 128) << "$00808040";
    QTest::newRow("decimal 16016051") << "16016051" << true << QColor(179, 98, 244) << "$00F462B3";
    QTest::newRow("0x form") << "0xFF0000" << true << QColor(Qt::blue) << "clBlue";
    QTest::newRow("system colour by number")
        << "-16777211" << true << kv::windowColour() << kv::colourToText(kv::windowColour());
    QTest::newRow("no colour") << "clNone" << false << QColor() << "";
    QTest::newRow("garbage") << "blue-ish" << false << QColor() << "";
    QTest::newRow("too large") << "$123456789" << false << QColor() << "";
    QTest::newRow("unknown kind byte") << "$30000000" << false << QColor() << "";
    QTest::newRow("empty") << "" << false << QColor() << "";
}

void TestSettings::colourTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QColor, colour);
    QFETCH(QString, written);
    const auto c = kv::colourFromText(text);
    QCOMPARE(c.has_value(), valid);
    if (valid) {
        QCOMPARE(*c, colour);
        QCOMPARE(kv::colourToText(*c), written);
    }
}

void TestSettings::statusColours_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("received") << "CB_1001" << QColor(Qt::white);
    QTest::newRow("requested") << "CB_2001" << QColor(192, 192, 192);
    QTest::newRow("assigned") << "CB_3001" << QColor(64, 128, 128);
    QTest::newRow("departed") << "CB_3003" << QColor(179, 98, 244);
    QTest::newRow("completed") << "CB_4001" << QColor(128, 255, 255);
    QTest::newRow("waiting") << "CB_1002" << QColor(Qt::white);
    QTest::newRow("same-day branch leg") << "cb_8000" << QColor(Qt::white);
    QTest::newRow("status without a colour") << "CB_9999" << QColor(Qt::white);
}

void TestSettings::statusColours()
{
    QFETCH(QString, key);
    QFETCH(QColor, colour);
    QCOMPARE(kv::colourFromText(statusColourDefault(key)), std::optional<QColor>(colour));
    // A file without the key gives the default; one with the key gives the key's colour.
    putFile(m_path, "[Status]\r\nCB_4003=clRed\r\n");
    const IniFile ini(m_path);
    QCOMPARE(kv::readIniColour(ini, QStringLiteral("Status"), key, statusColourDefault(key)), colour);
    QCOMPARE(kv::readIniColour(ini, QStringLiteral("status"), QStringLiteral("cb_4003"), statusColourDefault(key)),
             QColor(Qt::red));
}

void TestSettings::readsTheFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    const QByteArray id = kv::cp949::encode(kv::textToLetterPairs(QStringLiteral("kim01")));
    QTest::newRow("encoded ID") << "[USER]\r\nID=" + id + "\r\n"
                                << "USER_INFO.ID"
                                << "kim01";
    QTest::newRow("two-letter ID") << QByteArray("[USER]\r\nID=BECEDE\r\n") << "USER_INFO.ID"
                                   << "ABC";
    QTest::newRow("odd letter ignored") << QByteArray("[USER]\r\nPW=BEC\r\n") << "USER_INFO.PW"
                                        << "A";
    QTest::newRow("USER key under User") << QByteArray("[User]\r\nGUBUN=R\r\n") << "USER_INFO.GUBUN"
                                         << "R";
    QTest::newRow("User key under USER") << QByteArray("[USER]\r\nFONT_SIZE=12\r\n") << "FONT_SIZE"
                                         << "12";
    QTest::newRow("text cut to its field") << QByteArray("[USER]\r\nGUBUN=RT\r\n") << "USER_INFO.GUBUN"
                                           << "R";
    QTest::newRow("number that is no number") << QByteArray("[User]\r\nFONT_SIZE=big\r\n") << "FONT_SIZE"
                                              << "10";
    QTest::newRow("MsgTime") << QByteArray("[User]\r\nMsgTime=2000\r\n") << "MsgTime"
                             << "2000";
    QTest::newRow("BT_USE without ID or password") << QByteArray("[User]\r\nBT_USE=1\r\n") << "BT_USE"
                                                   << "0";
    QTest::newRow("BT_USE with an ID") << QByteArray("[User]\r\nBT_USE=1\r\nBT_ID=shop\r\n") << "BT_USE"
                                       << "1";
    QTest::newRow("stage-time formats") << QByteArray("[User]\r\nORDER_TIME_FORMAT_0=1\r\nORDER_TIME_FORMAT_3=2\r\n")
                                        << "ORDER_TIME_VIEW"
                                        << "1002";
    QTest::newRow("empty stage-time format keeps its place")
        << QByteArray("[User]\r\nORDER_TIME_FORMAT_1=\r\nORDER_TIME_FORMAT_2=1\r\n") << "ORDER_TIME_VIEW"
        << "0010";
    QTest::newRow("bOrdConfirmMsg any number") << QByteArray("[User]\r\nbOrdConfirmMsg=2\r\n") << "bOrdConfirmMsg"
                                               << "1";
    QTest::newRow("dtAdPopUp from the file") << QByteArray("[User]\r\ndtAdPopUp=2026-04-01\r\n") << "dtAdPopUp"
                                             << "2026-04-01";
    QTest::newRow("store-status column off")
        << QByteArray("[User]\r\nMainStatusWkDay=N\r\n") << "window.mainStatusWkDay"
        << "0";
    QTest::newRow("track bar") << QByteArray("[ORD_OLD]\r\nDISPOS=3\r\n") << "window.ordOldDispos"
                               << "3";
    QTest::newRow("app link on only for Y") << QByteArray("[DELIVERY_SET]\r\nUSE_YN=y\r\n") << "DELIVERY.Use_yn"
                                            << "0";
    QTest::newRow("app link serial record follows")
        << QByteArray("[DELIVERY_SET]\r\nUSE_YN=Y\r\nCOMNAME=COM7\r\n") << "LINK.Use_yn"
        << "1";
    QTest::newRow("ILEN sizes both lists")
        << QByteArray("[DELIVERY_SET]\r\nILEN=3\r\nBST_NAME_LIST0=A,B\r\n") << "DELIVERY.names"
        << "A,B||";
    QTest::newRow("ILEN negative") << QByteArray("[DELIVERY_SET]\r\nILEN=-4\r\n") << "DELIVERY.ILEN"
                                   << "0";
    QTest::newRow("ILEN beyond reason is cut") << QByteArray("[DELIVERY_SET]\r\nILEN=2147483647\r\n") << "DELIVERY.ILEN"
                                               << "1000";
    QTest::newRow("store codes") << QByteArray("[DELIVERY_SET]\r\nILEN=2\r\nST_NO_LIST1=S000002\r\n")
                                 << "DELIVERY.stores"
                                 << "|S000002";
    QTest::newRow("CHARGE DATE") << QByteArray("[CHARGE]\r\nDATE=2026-01-01\r\n") << "ChargeViewData"
                                 << "2026-01-01";
    QTest::newRow("IGUBUN 0 in the file") << QByteArray("[CID]\r\nIGUBUN=0\r\n") << "CID.IGubun"
                                          << "1";
    QTest::newRow("caller-ID port") << QByteArray("[cid]\r\nport=3000\r\n") << "CID.PORT"
                                    << "3000";
    QTest::newRow("server address cut to 15")
        << QByteArray("[CID]\r\nSERVER_IP=192.168.100.200:9\r\n") << "CID.SERVER_IP"
        << "192.168.100.200";
    QTest::newRow("session of the saved ID") << "[USER]\r\nID=" + id + "\r\n[SESSION]\r\nKIM01=3600\r\n"
                                             << "gs_SessionKeepTime"
                                             << "3600";
    QTest::newRow("telephony") << QByteArray("[KTCID]\r\nUSE=1\r\nID=kt\r\n") << "KT.ID"
                               << "kt";
    QTest::newRow("POS link") << QByteArray("[SOLBI_INFO]\r\nStoreId=ST12345678901\r\n") << "SOLBI.StoreId"
                              << "ST12345678";
    QTest::newRow("device kind") << QByteArray("[COMCID1]\r\niType=2\r\n") << "COMCID1.iType"
                                 << "2";
    QTest::newRow("device channel") << QByteArray("[COMCID1]\r\nCH7=S07\r\n") << "COMCID1.CH7"
                                    << "S07";
    QTest::newRow("second device message") << QByteArray("[COMCID2]\r\nMSG0=1번\r\n") << "COMCID2.MSG0"
                                           << "1번";
    QTest::newRow("multi device channel") << QByteArray("[MULTI_COMCID1]\r\nCH0=M0\r\nUSE=1\r\n") << "MULTI1.CH0"
                                          << "M0";
    QTest::newRow("printer on only for 1") << QByteArray("[Print1]\r\nUSE=Y\r\n") << "Print1.Use_yn"
                                           << "0";
    QTest::newRow("fourth printer") << QByteArray("[PRINT4]\r\nUSE=1\r\n") << "Print4.Use_yn"
                                    << "1";
    QTest::newRow("printer PRT_STAT cut") << QByteArray("[Print1]\r\nPRT_STAT=123456\r\n") << "Print1.PRT_STAT"
                                          << "12345";
    QTest::newRow("network printer port") << QByteArray("[Print1]\r\nTYPE=1\r\nRAGE=9100\r\n") << "Print1.Rate"
                                          << "9100";
}

void TestSettings::readsTheFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    putFile(m_path, kv::cp949::encode(QString::fromUtf8(content)));
    const WindowSettings w = readAll(m_path);
    QCOMPARE(field(name, w), expected);
}

void TestSettings::writeSetting_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("name"); // field that must follow, or empty
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QByteArray>("line"); // line the file must hold
    QTest::newRow("font size") << "User"
                               << "FONT_SIZE"
                               << "12" << true << "FONT_SIZE"
                               << "12" << QByteArray("FONT_SIZE=12");
    QTest::newRow("message alarm key") << "User"
                                       << "MsgAlram"
                                       << "0" << true << "MsgAlramYN"
                                       << "0" << QByteArray("MsgAlram=0");
    QTest::newRow("stage time") << "User"
                                << "ORDER_TIME_FORMAT_2"
                                << "1" << true << "ORDER_TIME_VIEW"
                                << "0010" << QByteArray("ORDER_TIME_FORMAT_2=1");
    QTest::newRow("section spelt otherwise") << "user"
                                             << "alam_3003"
                                             << "1" << true << "Alam_3003"
                                             << "1" << QByteArray("[User]\r\nAlam_3003=1");
    QTest::newRow("server mode") << "USER"
                                 << "GUBUN"
                                 << "R" << true << "USER_INFO.GUBUN"
                                 << "R" << QByteArray("[USER]\r\nGUBUN=R");
    QTest::newRow("companion program") << "USER"
                                       << "TRS_APP_USE"
                                       << "1" << true << "USER_INFO.TRS_APP_USE"
                                       << "1" << QByteArray("TRS_APP_USE=1");
    QTest::newRow("app link") << "DELIVERY_SET"
                              << "USE_YN"
                              << "Y" << true << "LINK.Use_yn"
                              << "1" << QByteArray("USE_YN=Y");
    QTest::newRow("caller-ID server name") << "CID"
                                           << "SVR_NAME"
                                           << "본사" << true << "CID.SVR_NAME"
                                           << "본사" << kv::cp949::encode(QStringLiteral("SVR_NAME=본사"));
    QTest::newRow("advertising date: file only") << "User"
                                                 << "dtAdPopUp"
                                                 << "2026-03-06" << true << "dtAdPopUp"
                                                 << "" << QByteArray("dtAdPopUp=2026-03-06");
    QTest::newRow("colour by text") << "User"
                                    << "ColorNormalB"
                                    << "clRed" << true << ""
                                    << "" << QByteArray("ColorNormalB=clRed");
    QTest::newRow("read-only key") << "User"
                                   << "MuteSound"
                                   << "1" << false << "MuteSound"
                                   << "" << QByteArray();
    QTest::newRow("read-only USER key") << "USER"
                                        << "CHARGE_POS_YN"
                                        << "N" << false << "USER_INFO.CHARGE_POS_YN"
                                        << "" << QByteArray();
    QTest::newRow("unknown key") << "User"
                                 << "FONTSIZE"
                                 << "12" << false << ""
                                 << "" << QByteArray();
    QTest::newRow("key of another section") << "CID"
                                            << "FONT_SIZE"
                                            << "12" << false << ""
                                            << "" << QByteArray();
    QTest::newRow("colour that is none") << "User"
                                         << "ColorNormalF"
                                         << "nothing" << false << ""
                                         << "" << QByteArray();
}

void TestSettings::writeSetting()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, written);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QFETCH(QByteArray, line);
    IniFile ini(m_path);
    const WindowSettings w = readAll(m_path); // start from the defaults, as the running console does
    const QString before = name.isEmpty() ? QString() : field(name, w);
    QCOMPARE(kv::settings::writeSetting(ini, section, key, value), written);
    if (!written) {
        QVERIFY(!QFile::exists(m_path));
        if (!name.isEmpty())
            QCOMPARE(field(name, w), before);
        return;
    }
    QVERIFY2(fileBytes(m_path).contains(QByteArray(line + "\r\n")), fileBytes(m_path).constData());
    if (!name.isEmpty())
        QCOMPARE(field(name, w), expected.isEmpty() ? before : expected);
    // And the next start reads what was written.
    const WindowSettings again = readAll(m_path);
    if (!name.isEmpty() && !expected.isEmpty())
        QCOMPARE(field(name, again), expected);
}

void TestSettings::koreanValuesSurvive()
{
    const QString memo = QStringLiteral("문 앞에 두고 가세요, 벨 X");
    const QString server = QStringLiteral("역삼 교환기");
    {
        IniFile ini(m_path);
        QVERIFY(kv::settings::writeSetting(ini, QStringLiteral("User"), QStringLiteral("Msg1"), memo));
        QVERIFY(kv::settings::writeSetting(ini, QStringLiteral("CID"), QStringLiteral("SVR_NAME"), server));
    }
    const QByteArray bytes = fileBytes(m_path);
    QCOMPARE(bytes, "[User]\r\nMsg1=" + kv::cp949::encode(memo) + "\r\n[CID]\r\nSVR_NAME=" + kv::cp949::encode(server) +
                        "\r\n");
    USER_SET.Msg1.clear();
    CID_INFO.SVR_NAME.clear();
    readAll(m_path);
    QCOMPARE(USER_SET.Msg1, memo);
    QCOMPARE(CID_INFO.SVR_NAME, server);
}

void TestSettings::rememberedLogin()
{
    IniFile ini(m_path);
    QVERIFY(writeRememberedLogin(ini, QStringLiteral("kim01"), QStringLiteral("pw!9"), true, false));
    const QByteArray bytes = fileBytes(m_path);
    QVERIFY(bytes.contains("SAVEID=Y\r\n"));
    QVERIFY(bytes.contains("SAVEPW=N\r\n"));
    QVERIFY(bytes.contains("ID=LGJGNGADBD\r\n")); // "kim01", two letters a byte
    QVERIFY(bytes.contains("PW=\r\n"));           // not remembered: stored empty
    QVERIFY(!bytes.contains("kim01"));
    QCOMPARE(USER_SET.SaveId.str(), QStringLiteral("Y"));
    QCOMPARE(USER_SET.SavePw.str(), QStringLiteral("N"));

    USER_INFO.ID.clear();
    readAll(m_path);
    QCOMPARE(USER_INFO.ID, QStringLiteral("kim01"));
    QCOMPARE(USER_INFO.PW, QString());
}

void TestSettings::sessionAndCheckedBranches()
{
    IniFile ini(m_path);
    QVERIFY(writeSessionKeepTime(ini, QStringLiteral("kim01"), QStringLiteral("7200")));
    QCOMPARE(gs_SessionKeepTime, QStringLiteral("7200"));
    QCOMPARE(readSessionKeepTime(ini, QStringLiteral("KIM01")), QStringLiteral("7200"));
    QCOMPARE(readSessionKeepTime(ini, QStringLiteral("lee")), QString());

    QCOMPARE(checkedBranchesSection(QStringLiteral("H0001"), QStringLiteral("B000001")),
             QStringLiteral("CHECK_BRH0001B000001"));
    QVERIFY(writeCheckedBranches(ini, QStringLiteral("H0001"), QStringLiteral("B000001"),
                                 {QStringLiteral("B000001"), QStringLiteral("B000007")}));
    QVERIFY(writeCheckedBranches(ini, QStringLiteral("H0001"), QStringLiteral("B000002"), {QStringLiteral("X")}));
    // A new choice replaces the old one entirely.
    QVERIFY(writeCheckedBranches(ini, QStringLiteral("H0001"), QStringLiteral("B000001"),
                                 {QStringLiteral("B000007"), QStringLiteral("B000009")}));
    QCOMPARE(readCheckedBranches(ini, QStringLiteral("H0001"), QStringLiteral("B000001")),
             (QStringList{QStringLiteral("B000007"), QStringLiteral("B000009")}));
    QCOMPARE(readCheckedBranches(ini, QStringLiteral("H0001"), QStringLiteral("B000002")),
             QStringList{QStringLiteral("X")});
    QVERIFY(readCheckedBranches(ini, QStringLiteral("H0002"), QStringLiteral("B000001")).isEmpty());
}

void TestSettings::recordsRoundTrip()
{
    TPRINT_SET p;
    p.Use_yn = true;
    p.IGubun = 1;
    p.iType = 2;
    p.PRTNAME = QStringLiteral("주방 프린터, 2층");
    p.Rate = QStringLiteral("19200");
    p.PRT_TYPE = QStringLiteral("1");
    p.PRT_ST_1001 = QStringLiteral("0");
    p.PRT_ST_4001 = QStringLiteral("1");
    p.PRT_ST_1002_1 = QStringLiteral("2");
    p.TPRT_ST_2001 = QStringLiteral("0");
    p.PRT_STAT = QStringLiteral("11111");
    p.PRT_OUT = QStringLiteral("1001");
    p.PRT_OUT_ST_ADDR = QStringLiteral("0");
    p.GOODS_BIG = QStringLiteral("1");
    p.BIZNO = QStringLiteral("0");
    p.BM_NO_PRT = QStringLiteral("1");
    p.PRT_GRP = QStringLiteral("G01");

    TCOM_CID_INFO d;
    d.Use_yn = QStringLiteral("1");
    d.iType = 3;
    d.COMNAME = QStringLiteral("COM5");
    d.Rate = QStringLiteral("38400");
    d.CH[0] = QStringLiteral("S000001");
    d.MSG[7] = QStringLiteral("배달 라인");

    TCID_INFO server;
    server.Use_yn = QStringLiteral("1");
    server.SVR_NAME = QStringLiteral("본사 서버");
    server.SERVER_IP = QStringLiteral("10.0.0.5");
    server.PORT = 20100;
    server.NaeSun = QStringLiteral("101,102");

    TCID_KT_INFO kt;
    kt.Use_yn = QStringLiteral("1");
    kt.ID = QStringLiteral("ktuser");
    kt.PW = QStringLiteral("kt=pw;1");

    {
        IniFile ini(m_path);
        QVERIFY(writePrinter(ini, 3, p));
        QVERIFY(writeCallerIdDevice(ini, 2, d));
        QVERIFY(writeCallerIdServer(ini, server, 0));
        QVERIFY(writeTelephony(ini, kt));
        QVERIFY(!writePrinter(ini, 5, p));
        QVERIFY(!writeCallerIdDevice(ini, 0, d));
    }
    // PRT_STAT is the console's to read only: the printer frame never writes it.
    QVERIFY(!fileBytes(m_path).contains("PRT_STAT"));
    QVERIFY(fileBytes(m_path).contains("IGUBUN=0\r\n"));

    readAll(m_path);
    const TPRINT_SET &r = PRINT_SET[2];
    QCOMPARE(r.Use_yn, true);
    QCOMPARE(r.IGubun, 1);
    QCOMPARE(r.iType, 2);
    QCOMPARE(r.PRTNAME, p.PRTNAME);
    QCOMPARE(r.Rate.str(), QStringLiteral("19200"));
    QCOMPARE(r.PRT_TYPE.str(), QStringLiteral("1"));
    QCOMPARE(r.PRT_ST_1001.str(), QStringLiteral("0"));
    QCOMPARE(r.PRT_ST_4001.str(), QStringLiteral("1"));
    QCOMPARE(r.PRT_ST_1002_1.str(), QStringLiteral("2"));
    QCOMPARE(r.TPRT_ST_2001.str(), QStringLiteral("0"));
    QCOMPARE(r.PRT_STAT.str(), QStringLiteral("01000"));
    QCOMPARE(r.PRT_OUT.str(), QStringLiteral("1001"));
    QCOMPARE(r.PRT_OUT_ST_ADDR.str(), QStringLiteral("0"));
    QCOMPARE(r.GOODS_BIG.str(), QStringLiteral("1"));
    QCOMPARE(r.BIZNO.str(), QStringLiteral("0"));
    QCOMPARE(r.BM_NO_PRT.str(), QStringLiteral("1"));
    QCOMPARE(r.PRT_GRP.str(), QStringLiteral("G01"));
    QCOMPARE(PRINT_SET[0].Use_yn, false); // other printers untouched by the write

    const TCOM_CID_INFO &c = COM_CID_INFO[1];
    QCOMPARE(c.Use_yn.str(), QStringLiteral("1"));
    QCOMPARE(c.iType, 3);
    QCOMPARE(c.COMNAME.str(), QStringLiteral("COM5"));
    QCOMPARE(c.Rate.str(), QStringLiteral("38400"));
    QCOMPARE(c.CH[0].str(), QStringLiteral("S000001"));
    QCOMPARE(c.MSG[7].str(), QStringLiteral("배달 라인"));

    QCOMPARE(CID_INFO.Use_yn.str(), QStringLiteral("1"));
    QCOMPARE(CID_INFO.SVR_NAME, server.SVR_NAME);
    QCOMPARE(CID_INFO.SERVER_IP.str(), QStringLiteral("10.0.0.5"));
    QCOMPARE(CID_INFO.PORT, 20100);
    QCOMPARE(CID_INFO.NaeSun.str(), QStringLiteral("101,102"));
    QCOMPARE(CID_INFO.IGubun, 1);
    QCOMPARE(CID_KT_INFO.Use_yn.str(), QStringLiteral("1"));
    QCOMPARE(CID_KT_INFO.ID, QStringLiteral("ktuser"));
    QCOMPARE(CID_KT_INFO.PW, QStringLiteral("kt=pw;1"));

    // A colour written by the settings window is read back at the next start.
    IniFile ini(m_path);
    QVERIFY(writeUserColour(ini, QStringLiteral("ColorOrdStNoChkF"), QColor(1, 2, 3)));
    QVERIFY(fileBytes(m_path).contains("ColorOrdStNoChkF=$00030201\r\n"));
    QCOMPARE(USER_SET.ColorOrdStNoChkF, QColor(1, 2, 3));
    USER_SET.ColorOrdStNoChkF = QColor();
    readAll(m_path);
    QCOMPARE(USER_SET.ColorOrdStNoChkF, QColor(1, 2, 3));
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
