// The telephony service's login, connection state and re-login, and its caller-ID event, through a fake
// telephony control.

#include "devices/callerid.h"
#include "devices/cid/telephony.h"
#include "foundation/records/records_devices.h"

#include <QTest>

using namespace kv::cid;

namespace {

class FakeControl : public kv::devices::TelephonyControl
{
public:
    // The code handed back by the next login. 200 is the success case of the login test; tests
    // overwrite it to play a failure. The control raises no events, so tests call the link's event
    // methods themselves.
    int result = 200;
    QStringList logins; // "server key id password"
    int login(int server, const QString &key, const QString &id, const QString &password) override
    {
        // One call becomes one string, such as "1 deployment-key-0001 ktuser pw-secret-9", so the
        // size of the list is also the number of login attempts.
        logins << QString::number(server) + QLatin1Char(' ') + key + QLatin1Char(' ') + id + QLatin1Char(' ') +
                      password;
        return result;
    }
    void logout() override {}
};

struct Recorder : TelephonyServices
{
    QStringList lines, boxes;
    QList<QPair<QString, Panel>> panels;
    QList<HEADER> calls;
    // Stands for a running timer. Nothing fires by itself: tests call tick() on the link, and one
    // call counts as one second of the minute.
    bool timer = false;
    std::function<void()> duringBox;
    void log(const QString &line) override { lines << line; }
    void showBox(const QString &text) override
    {
        // The text is recorded before the hook runs, so ticks made inside the hook see a box that
        // is already open. The hook is empty by default, and calling an empty std::function
        // throws, hence the check.
        boxes << text;
        if (duringBox)
            duringBox();
    }
    void setPanel(const QString &text, Panel state) override { panels.append({text, state}); }
    void route(const HEADER &call) override { calls << call; }
    QTime now() override { return QTime(9, 8, 7); }
    void startTimer() override { timer = true; }
    void stopTimer() override { timer = false; }
    bool timerActive() override { return timer; }
};

const QString kKey = QStringLiteral("deployment-key-0001");

struct Rig
{
    // Members are built in the order they are declared, so the three objects passed to the link
    // must stand before it.
    Recorder rec;
    FakeControl control;
    TCID_KT_INFO info;
    TelephonyLink link{rec, control, info, kKey};
    Rig()
    {
        // This body runs after the link is built. The login test still expects these values in the
        // call, so the link has to read them at login time.
        info.ID = QStringLiteral("ktuser");
        info.PW = QStringLiteral("pw-secret-9");
    }
    QString log() const { return rec.lines.join(QLatin1Char('\n')); }
};

} // namespace

class TstTelephony : public QObject
{
    Q_OBJECT

private slots:
    void login_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("box");
        // An empty box text means that no box may appear at all, not a box without text.
        QTest::newRow("200") << 200 << true << "";
        QTest::newRow("1000 already logged in") << 1000 << false << "이미 로그인 중";
        QTest::newRow("405") << 405 << false << "비밀번호 오류.";
        QTest::newRow("403 two lines") << 403 << false << "임시비밀번호 로그인.\r\n임시비밀번호 변경 창 표시";
        QTest::newRow("unlisted code") << 777 << false << "KT PC폰 로그인 실패 (777)";
        QTest::newRow("no control on this PC") << int(kv::devices::TelephonyControl::kUnavailable) << false
                                               << "KT PC폰 연동은 이 PC에서 사용할 수 없습니다.";
    }

    void login()
    {
        QFETCH(int, code);
        QFETCH(QString, box);
        Rig rig;
        // Starting from "1" shows that login itself puts the state back to "0", even when the
        // control answers 200.
        rig.info.LOGIN = QStringLiteral("1");
        rig.control.result = code;
        QTEST(rig.link.func_Kt_Login(), "ok");
        QCOMPARE(rig.info.LOGIN.str(), QStringLiteral("0")); // only the connect event sets it
        QCOMPARE(rig.control.logins, QStringList{QStringLiteral("1 ") + kKey + QStringLiteral(" ktuser pw-secret-9")});
        QCOMPARE(rig.rec.boxes, box.isEmpty() ? QStringList() : QStringList{box});
        QVERIFY(rig.log().contains(QStringLiteral("KT_START_LOGIN MSG:") + QString::number(code)));
        // Neither the key nor the password reaches the log.
        QVERIFY(!rig.log().contains(kKey));
        QVERIFY(!rig.log().contains(QStringLiteral("pw-secret-9")));
    }

    void connectEvents()
    {
        Rig rig;
        rig.link.eventConnect(0);
        QCOMPARE(rig.info.LOGIN.str(), QStringLiteral("0"));
        QCOMPARE(rig.rec.panels.last().second, TelephonyServices::Panel::Down);
        QVERIFY(rig.rec.timer);
        for (int i = 0; i < 10; ++i)
            rig.link.tick();
        // Another failure while the timer runs does not restart its count.
        rig.link.eventConnect(2);
        // The count stays at 10. Restarting it on each failure would let frequent failures
        // postpone the re-login for as long as they kept coming.
        QCOMPARE(rig.link.tickCount(), 10);
        rig.link.eventConnect(1);
        QCOMPARE(rig.info.LOGIN.str(), QStringLiteral("1"));
        QCOMPARE(rig.rec.panels.last(), qMakePair(QStringLiteral("CID:KTPC"), TelephonyServices::Panel::Connected));
        QVERIFY(!rig.rec.timer);
        QCOMPARE(rig.link.tickCount(), 0);
        QVERIFY(rig.log().contains(QStringLiteral("KT_CONNECT MSG : 1")));
    }

    void reloginEveryMinute()
    {
        Rig rig;
        rig.control.result = 500;
        rig.link.eventConnect(0);
        // The boundary is 60: after 59 ticks no login has been made, and the next tick makes it
        // and sets the count back to 0.
        for (int i = 0; i < 59; ++i)
            rig.link.tick();
        QVERIFY(rig.control.logins.isEmpty());
        rig.link.tick();
        QCOMPARE(rig.control.logins.size(), 1);
        QCOMPARE(rig.link.tickCount(), 0);
        QCOMPARE(rig.rec.boxes.size(), 1);
        // The failed attempt left the count at 0, so another full 60 ticks lead to the second
        // login.
        for (int i = 0; i < 60; ++i)
            rig.link.tick();
        QCOMPARE(rig.control.logins.size(), 2);
    }

    // The box of a failed re-login stays open for minutes: no second login and no second box meanwhile.
    void oneBoxAtATime()
    {
        Rig rig;
        rig.control.result = 405;
        rig.link.eventConnect(0);
        // Runs inside showBox, while the outer tick has not yet returned. Counted normally, 180
        // ticks would mean three more logins, each opening a box and running this hook again.
        rig.rec.duringBox = [&] {
            for (int i = 0; i < 180; ++i)
                rig.link.tick();
        };
        for (int i = 0; i < 60; ++i)
            rig.link.tick();
        QCOMPARE(rig.control.logins.size(), 1);
        QCOMPARE(rig.rec.boxes.size(), 1);
    }

    void callerIdEvents_data()
    {
        QTest::addColumn<QString>("callee");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("calls");
        QTest::newRow("201 routes") << "02-111-2222"
                                    << "201" << 1;
        QTest::newRow("other results are only logged") << "02-111-2222"
                                                       << "200" << 0;
        QTest::newRow("empty callee dropped") << "  "
                                              << "201" << 0;
    }

    void callerIdEvents()
    {
        QFETCH(QString, callee);
        QFETCH(QString, result);
        Rig rig;
        rig.link.eventCid(QStringLiteral("010-7777-8888"), callee, result, QStringLiteral("C1"), QStringLiteral("M1"));
        // The event is logged before it is judged, so dropped and unrouted rows must show it too,
        // with the callee exactly as received.
        QVERIFY(rig.log().contains(QStringLiteral("KTPCBizX1EventCID:sCaler:010-7777-8888,sCallee:") + callee +
                                   QStringLiteral(",sResult:") + result + QStringLiteral(",sCISeqno:C1,sMiseqno:M1")));
        QTEST(int(rig.rec.calls.size()), "calls");
        if (rig.rec.calls.isEmpty())
            return;
        const HEADER &h = rig.rec.calls.first();
        QCOMPARE(h.sType.str(), QStringLiteral("917"));
        QCOMPARE(h.sLine.str(), QStringLiteral("1   "));
        QCOMPARE(h.sStation.str(), QStringLiteral("1"));
        // The callee becomes the main number and the caller the telephone number. Both lose their
        // hyphens and are padded with spaces to 14 characters: 02-111-2222 gives 9 digits and 5
        // spaces.
        QCOMPARE(h.sMainLn.str(), QStringLiteral("021112222     "));
        QCOMPARE(h.sTelNum.str(), QStringLiteral("01077778888   "));
        QCOMPARE(h.sResult.str(), QStringLiteral("00"));
        QCOMPARE(h.sSndTime.str(), QStringLiteral("09:08:07"));
    }
};

QTEST_MAIN(TstTelephony)
#include "tst_telephony.moc"
