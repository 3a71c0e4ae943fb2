// The settings window's rules and the session pages' rules, driven without windows.

#include "foundation/records/globals.h"
#include "session/login/login_logic.h"
#include "session/login/session_pages.h"
#include "session/settings/config_logic.h"
#include "session/settings/settings.h"
#include "tempprogramfolder.h"

#include <QtTest>

using namespace kv::config;
using namespace kv::session;

class TestConfigLogic : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        USER_SET = TUSER_SET{};
        USER_INFO = TUSER_INFO{};
    }

    // Every switch writes its own section and key in its own form, and the record follows.
    void switchWritesItsKey_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("on");
        QTest::addColumn<QString>("off");
        QTest::newRow("login sound") << "CCB_ALAM_LOGIN"
                                     << "User"
                                     << "Alam_Login"
                                     << "1"
                                     << "0";
        QTest::newRow("dispatch sound") << "CCB_ALAM_3001"
                                        << "User"
                                        << "Alam_3001"
                                        << "1"
                                        << "0";
        QTest::newRow("message sound") << "chkAlarmMessage"
                                       << "User"
                                       << "Alam_Message"
                                       << "1"
                                       << "0";
        QTest::newRow("auto close") << "CCB_AUTO_CLOSE"
                                    << "User"
                                    << "MsgClose"
                                    << "1"
                                    << "0";
        QTest::newRow("message alarm") << "CCB_AUTO_Alram"
                                       << "User"
                                       << "MsgAlram"
                                       << "1"
                                       << "0";
        QTest::newRow("tree expand") << "chkTreeStoreExpand"
                                     << "User"
                                     << "TreeExpand"
                                     << "Y"
                                     << "N";
        QTest::newRow("external program") << "chkTransAppAuto"
                                          << "USER"
                                          << "TRS_APP_USE"
                                          << "1"
                                          << "0";
        QTest::newRow("menu popup") << "chkMenuNewPop"
                                    << "User"
                                    << "MenuPopup"
                                    << "Y"
                                    << "N";
        QTest::newRow("address detail") << "chkViewAddrDetail"
                                        << "User"
                                        << "ViewAddrDetail"
                                        << "Y"
                                        << "N";
        QTest::newRow("same-day hub") << "chkSameDayHub"
                                      << "DELIVERY_SET"
                                      << "DVRY_SAMEDAY_HUB"
                                      << "Y"
                                      << "N";
        QTest::newRow("confirm message") << "chkOrdConfirmMsg"
                                         << "User"
                                         << "bOrdConfirmMsg"
                                         << "1"
                                         << "0";
    }
    void switchWritesItsKey()
    {
        QFETCH(QString, control);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, on);
        QFETCH(QString, off);
        kv::test::TempProgramFolder folder;
        kv::IniFile ini(folder.filePath(QStringLiteral("env.ini")));
        const SwitchKey *entry = findSwitch(control);
        QVERIFY(entry);
        QVERIFY(writeSwitch(ini, *entry, true));
        QCOMPARE(ini.ReadString(section, key, QStringLiteral("?")), on);
        QVERIFY(switchShowsOn(*entry));
        QVERIFY(writeSwitch(ini, *entry, false));
        QCOMPARE(ini.ReadString(section, key, QStringLiteral("?")), off);
        QVERIFY(!switchShowsOn(*entry));
        // Re-read from disk: the value survives a restart.
        const kv::IniFile again(folder.filePath(QStringLiteral("env.ini")));
        QCOMPARE(again.ReadString(section, key, QStringLiteral("?")), off);
    }

    void everySwitchIsAKnownKey()
    {
        kv::test::TempProgramFolder folder;
        kv::IniFile ini(folder.filePath(QStringLiteral("env.ini")));
        for (const SwitchKey &s : switchKeys())
            QVERIFY2(writeSwitch(ini, s, true), s.control);
    }

    void fontAndMessageTime()
    {
        QCOMPARE(fontSizeIndex(8), 0);
        QCOMPARE(fontSizeIndex(14), 6);
        QCOMPARE(fontSizeIndex(20), 0); // shows "8"; the stored 20 stays until the user chooses
        QCOMPARE(fontSizeFromText(QStringLiteral("12")), 12);
        QCOMPARE(fontSizeFromText(QStringLiteral("abc")), 10);
        QCOMPARE(msgTimeRadio(1500), std::optional<int>(1));
        QCOMPARE(msgTimeRadio(1200), std::nullopt);
    }

    void boardChoice_data()
    {
        QTest::addColumn<QString>("newType");
        QTest::addColumn<bool>("first");
        QTest::addColumn<QString>("storedType");
        QTest::addColumn<int>("storedView");
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("message");
        QTest::newRow("same board again") << "3" << true << "3" << 3 << 3 << false;
        QTest::newRow("orders keeps the view") << "1" << false << "3" << 2 << 2 << true;
        QTest::newRow("riders up") << "2" << true << "1" << 4 << 1 << true;
        QTest::newRow("riders left") << "2" << false << "2" << 2 << 2 << false;
        QTest::newRow("map left") << "3" << false << "2" << 1 << 4 << true;
    }
    void boardChoice()
    {
        QFETCH(QString, newType);
        QFETCH(bool, first);
        QFETCH(QString, storedType);
        QFETCH(int, storedView);
        QFETCH(int, view);
        QFETCH(bool, message);
        const BoardChoice c = chooseBoard(newType, first, storedType, storedView);
        QCOMPARE(c.type, newType);
        QCOMPARE(c.view, view);
        QCOMPARE(c.restartMessage, message);
    }

    void layoutChoice()
    {
        QCOMPARE(chooseLayout(false, QStringLiteral("2"), 1).view, 2);
        QVERIFY(chooseLayout(false, QStringLiteral("2"), 1).restartMessage);
        QVERIFY(!chooseLayout(true, QStringLiteral("3"), 3).restartMessage);
        // Type 1 writes the stored view back unchanged.
        QCOMPARE(chooseLayout(true, QStringLiteral("1"), 2).view, 2);
        QVERIFY(!chooseLayout(true, QStringLiteral("1"), 2).restartMessage);
    }

    void stageTimes()
    {
        QCOMPARE(stageTimeValue(QStringLiteral("0120"), 2), QStringLiteral("2"));
        QCOMPARE(stageTimeValue(QStringLiteral("01"), 3), QStringLiteral("0"));
        QCOMPARE(withStageTime(QStringLiteral("01"), 3, QStringLiteral("2")), QStringLiteral("0102"));
    }

    void orderColumns()
    {
        const QStringList captions{QStringLiteral("주문번호"), QStringLiteral("주소"), QStringLiteral("메모")};
        const QList<bool> hidden =
            hiddenColumns(captions, {QStringLiteral("주소=0"), QStringLiteral("메모=1"), QStringLiteral("없는=0")});
        QCOMPARE(hidden, (QList<bool>{false, true, false}));
        kv::test::TempProgramFolder folder;
        kv::IniFile ini(folder.filePath(QStringLiteral("env.ini")));
        ini.WriteString(QStringLiteral("ORD_COLUMN"), QStringLiteral("old"), QStringLiteral("0"));
        QVERIFY(writeHiddenColumns(ini, captions + QStringList{QString()}, {true, false, false, true}));
        QCOMPARE(ini.ReadSection(QStringLiteral("ORD_COLUMN")), captions); // old key gone, empty caption skipped
        QCOMPARE(ini.ReadString(QStringLiteral("ORD_COLUMN"), captions[0], {}), QStringLiteral("0"));
        QCOMPARE(ini.ReadString(QStringLiteral("ORD_COLUMN"), captions[1], {}), QStringLiteral("1"));
    }

    void appMatching_data()
    {
        QTest::addColumn<QString>("no");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("action");
        QTest::newRow("new name") << ""
                                  << "데모치킨"
                                  << "" << int(MatchAction::Insert);
        QTest::newRow("renamed") << "10001"
                                 << "데모치킨2"
                                 << "데모치킨" << int(MatchAction::Update);
        QTest::newRow("unchanged") << "10001"
                                   << " 데모치킨 "
                                   << "데모치킨" << int(MatchAction::None);
        QTest::newRow("name cleared keeps the match") << "10001"
                                                      << ""
                                                      << "데모치킨" << int(MatchAction::None);
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "" << int(MatchAction::None);
        QTest::newRow("insert of unknown outcome is not sent again") << ""
                                                                     << "데모치킨"
                                                                     << "데모치킨" << int(MatchAction::None);
        QTest::newRow("insert of unknown outcome, renamed") << ""
                                                            << "데모치킨2"
                                                            << "데모치킨" << int(MatchAction::Insert);
    }
    void appMatching()
    {
        QFETCH(QString, no);
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QFETCH(int, action);
        QCOMPARE(int(matchAction(no, name, stored)), action);
    }

    void separatorInFreeTextIsRefused()
    {
        QVERIFY(requestValueProblem(QStringLiteral("별칭"), QStringLiteral("카운터 PC")).isEmpty());
        const QString problem = requestValueProblem(QStringLiteral("별칭"), QStringLiteral("카운터│PC"));
        QVERIFY(problem.contains(QStringLiteral("별칭")));
        QVERIFY(problem.contains(QStringLiteral("│")));
    }

    void cidServerChoice()
    {
        const QList<QPair<QString, QString>> servers{{QStringLiteral("서울"), QStringLiteral("10.0.0.1")},
                                                     {QStringLiteral("부산"), QStringLiteral("10.0.0.2")}};
        // A name no longer listed: manual entry, the stored address stays.
        CidServerChoice c = chooseCidServer(servers, QStringLiteral("대구"), QStringLiteral("10.9.9.9"));
        QCOMPARE(c.index, 0);
        QCOMPARE(c.address, QStringLiteral("10.9.9.9"));
        // No name, a listed address: that server, and its description becomes the name.
        c = chooseCidServer(servers, QString(), QStringLiteral("10.0.0.2"));
        QCOMPARE(c.index, 2);
        QCOMPARE(c.name, QStringLiteral("부산"));
        c = chooseCidServer(servers, QStringLiteral(" 서울 "), QStringLiteral("1.1.1.1"));
        QCOMPARE(c.index, 1);
        QCOMPARE(c.address, QStringLiteral("10.0.0.1"));
        QCOMPARE(portItems({QStringLiteral("ttyS0 (Standard)"), QStringLiteral("ttyUSB0")}),
                 (QStringList{QStringLiteral("ttyS0"), QStringLiteral("ttyUSB0")}));
        QCOMPARE(printCopies(QString()), (std::array<bool, 4>{false, true, true, false}));
        QCOMPARE(printCopies(QStringLiteral("1")), (std::array<bool, 4>{true, false, false, false}));
    }

    // The caller-ID servers come from the server list's "CID" rows only, in list order; a row without
    // an address or marked inactive is no server.
    void cidServersFromTheServerList_data()
    {
        QTest::addColumn<QStringList>("rows"); // type, name, value, status
        QTest::addColumn<QStringList>("servers");
        QTest::newRow("two servers") << QStringList{"CID|본사|10.0.0.1|1", "CAURL|MAIN_HOME|http://x|1",
                                                    "CID|지사 |10.0.0.2|"}
                                     << QStringList{"본사=10.0.0.1", "지사=10.0.0.2"};
        QTest::newRow("inactive and empty") << QStringList{"CID|옛서버|10.0.0.9|0", "CID|빈서버| |1"} << QStringList{};
        QTest::newRow("no rows") << QStringList{} << QStringList{};
    }
    void cidServersFromTheServerList()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, servers);
        QVector<TCONFIG_CODE_LIST> list;
        for (const QString &r : rows) {
            const QStringList v = r.split(QLatin1Char('|'));
            TCONFIG_CODE_LIST row;
            row.CFG_TYPE = v.at(0);
            row.CFG_NAME = v.at(1);
            row.CFG_VALUE = v.at(2);
            row.DATA_STATUS = v.at(3);
            list.append(row);
        }
        QStringList got;
        for (const auto &[name, address] : cidServerList(list))
            got << name + QLatin1Char('=') + address;
        QCOMPARE(got, servers);
    }

    void contractBody()
    {
        const QByteArray body = contractPostBody(QStringLiteral("master"), QStringLiteral("p&w=1 %"),
                                                 QStringLiteral("000008"), QStringLiteral("MC-1"));
        QCOMPARE(QString::fromUtf8(body), QStringLiteral("sData=COMMON│master│p%26w%3D1%20%25│000008│P│MC-1│"));
        const QUrl url(QStringLiteral("http://user:secret@127.0.0.1:8080/contract/pay_send.php?pw=secret#x"));
        const QString log = contractLogText(url, QStringLiteral("000008"));
        QVERIFY(!log.contains(QStringLiteral("secret")));
        QVERIFY(log.contains(QStringLiteral("/contract/pay_send.php")));
    }

    void contractVerdicts()
    {
        QVERIFY(contractUnsigned(QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_VAL\":\"N\"}")));
        QVERIFY(!contractUnsigned(QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_VAL\":\"Y\"}")));
        QVERIFY(!contractUnsigned(QString())); // unreachable server: the user goes on
        QVERIFY(!contractUnsigned(QStringLiteral("garbage")));
        const QString unsignedReply = QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_VAL\":\"N\"}");
        const QDateTime before(QDate(2023, 2, 20), QTime(12, 0));
        const QDateTime after(QDate(2023, 2, 21), QTime(0, 1));
        QVERIFY(!distributorContractDue(unsignedReply, QString(), before));
        QVERIFY(distributorContractDue(unsignedReply, QStringLiteral("not a date"), after));
        QVERIFY(!distributorContractDue(unsignedReply, QStringLiteral("2025-01-01"), after));
        QVERIFY(!distributorContractDue(unsignedReply, QStringLiteral("20250101"), after));
    }

    void adSilence()
    {
        const QDateTime noon(QDate(2026, 4, 30), QTime(12, 0));
        QVERIFY(!adPopupSilenced(QStringLiteral("2026-04-30"), noon)); // today: shows
        const QString until = adSilenceDate(true, QDate(2026, 4, 30));
        QCOMPARE(until, QStringLiteral("2026-05-03"));
        QVERIFY(adPopupSilenced(until, QDateTime(QDate(2026, 5, 1), QTime(9, 0))));
        QVERIFY(adPopupSilenced(until, QDateTime(QDate(2026, 5, 2), QTime(23, 59))));
        QVERIFY(!adPopupSilenced(until, QDateTime(QDate(2026, 5, 3), QTime(0, 0))));
        QCOMPARE(adSilenceDate(false, QDate(2026, 4, 30)), QStringLiteral("2026-04-30"));
        QVERIFY(!adPopupSilenced(QStringLiteral("garbage"), noon));
    }

    void regDevicePage()
    {
        const QByteArray payload =
            QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[{\"C_0\":\"demo\",\"C_1\":\"PC-1\",\"C_2\":\"P\",\"C_3\":"
                           "\"1\",\"C_4\":\"카운터\",\"C_5\":\"2025-03-05 09:00:00\"},\"demo│PH-1│A│2│폰│\"]}")
                .toUtf8();
        const RegDevicePage page = parseRegDevicePage(payload, QStringLiteral("PC-1"));
        QVERIFY(page.ok);
        QCOMPARE(page.rows.size(), 2);
        QCOMPARE(page.rows[0].alias, QStringLiteral("카운터(현재기기)"));
        QVERIFY(page.rows[0].current);
        QCOMPARE(page.rows[1].alias, QStringLiteral("폰"));
        QCOMPARE(page.rows[1].state, QStringLiteral("2"));
        QCOMPARE(aliasWithoutMark(page.rows[0].alias), QStringLiteral("카운터"));
        QCOMPARE(deviceTypeText(QStringLiteral("I")), QStringLiteral("스마트폰"));
        QVERIFY(!parseRegDevicePage("{\"OUT_CODE\":\"9\",\"OUT_MSG\":\"x\"}", {}).ok);
        QVERIFY(!parseRegDevicePage("not json", {}).ok);
        QVERIFY(aliasTooLong(QString(34, QChar(0xAC00)))); // 102 bytes
        QVERIFY(!aliasTooLong(QString(33, QChar(0xAC00))));
    }

    void reloginRefresh()
    {
        USER_INFO.UserAuthGrade = 0;
        USER_INFO.CONTRACT_YN = QStringLiteral("Y");
        USER_INFO.GRP_STATUS = QStringLiteral("1");
        kv::login::LoginRow row;
        for (int i = 0; i < 28; ++i)
            row.c[i] = QStringLiteral("v%1").arg(i);
        row.c[2] = QStringLiteral("5100");
        row.c[18] = QStringLiteral("9"); // the group is suspended now
        row.c[19] = QStringLiteral("1001");
        row.c[24] = QStringLiteral("N");
        applyReloginRow(row, USER_INFO);
        QCOMPARE(USER_INFO.USER_TYPE_CD.str(), QStringLiteral("5100"));
        QCOMPARE(USER_INFO.GRP_STATUS.str(), QStringLiteral("9"));
        QCOMPARE(USER_INFO.UserAuthGrade, 0);                       // not read again
        QCOMPARE(USER_INFO.CONTRACT_YN.str(), QStringLiteral("Y")); // C_24 not read again
        QVERIFY(USER_INFO.HDBR_MASTER_YN);                          // kept grade 0 and kind '5'
        QCOMPARE(USER_INFO.SAMEDAY_NORMAL_TYPE, 1);

        // A system user: only the type changes.
        row.c[2] = QStringLiteral("9000");
        row.c[18] = QStringLiteral("1");
        applyReloginRow(row, USER_INFO);
        QCOMPARE(USER_INFO.USER_TYPE_CD.str(), QStringLiteral("9000"));
        QCOMPARE(USER_INFO.GRP_STATUS.str(), QStringLiteral("9"));
    }
};

QTEST_GUILESS_MAIN(TestConfigLogic)
#include "tst_config_logic.moc"
