// The shared message texts: which set a language code selects, and that switching sets replaces
// every text.

#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "testenv.h"

#include <QHash>
#include <QSet>
#include <QTest>

// Checks the global message texts by setting gs_LangCode, calling proc_SetLanguage() to fill them
// and reading them back by name through kv::messageText(). The code has to be set before the call,
// which takes no argument. A second group of tests checks the questions built from these texts,
// including while the texts are still empty. All tests work on the same globals, so cleanup()
// returns the code to "0001" and empties the texts after each row.
class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    // Emptying the texts matters to the row "status before the texts are filled", which would
    // otherwise find those left by the row before it.
    void cleanup()
    {
        gs_LangCode = QStringLiteral("0001");
        kv::clearMessageTexts();
    }

    // The exact code "0002" selects the second set; an empty, unknown or padded code falls back to
    // the first.
    void languageCodeChoosesSet_data()
    {
        QTest::addColumn<QString>("langCode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");

        QTest::newRow("first set") << "0001"
                                   << "LAN_ALL" << QStringLiteral("전체");
        QTest::newRow("second set") << "0002"
                                    << "LAN_ALL" << QStringLiteral("全部");
        QTest::newRow("second set, other word") << "0002"
                                                << "LAN_CASH_SHORT" << QStringLiteral("余額不足");
        QTest::newRow("empty code takes the first") << ""
                                                    << "LAN_ALL" << QStringLiteral("전체");
        QTest::newRow("unknown code takes the first") << "0003"
                                                      << "LAN_STOP" << QStringLiteral("정지");
        // The code is compared as it stands: the trailing blank is not trimmed, so the first set's
        // word is expected.
        QTest::newRow("code with blank is not 0002") << "0002 "
                                                     << "LAN_RETIRED" << QStringLiteral("퇴직");
        QTest::newRow("rider text, first") << "0001"
                                           << "LAN_NO_RIDER" << QStringLiteral("배송가능한 배송원이 없습니다.");
        QTest::newRow("rider text, second") << "0002"
                                            << "LAN_NO_RIDER" << QStringLiteral("배차가능한 배송원이 없습니다.");
        // A text may be equal in both sets, so such a word cannot tell which set is active.
        QTest::newRow("same in both sets") << "0002"
                                           << "LAN_OK" << QStringLiteral("확인");
        QTest::newRow("network text") << "0001"
                                      << "LAN_NET_FAIL"
                                      << QStringLiteral("인터넷 연결이 원활하지 정보 요청에 실패했습니다.");
        QTest::newRow("question") << "0001"
                                  << "LAN_STATUS_CHANGE_ASK" << QStringLiteral("상태를 변경하시겠습니까?");
        QTest::newRow("no full stop") << "0001"
                                      << "LAN_DONE" << QStringLiteral("처리되었습니다");
    }
    void languageCodeChoosesSet()
    {
        QFETCH(QString, langCode);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        gs_LangCode = langCode;
        proc_SetLanguage();
        QString *text = kv::messageText(name);
        // messageText() gives null for a name it does not know, so the pointer is checked before
        // it is read.
        QVERIFY2(text, qPrintable(name));
        QCOMPARE(*text, expected);
    }

    // Every text is filled, and each variable is its own (no two names share one variable).
    void everyTextFilled_data()
    {
        QTest::addColumn<QString>("langCode");
        QTest::newRow("first") << "0001";
        QTest::newRow("second") << "0002";
    }
    // Filling is tested under both codes, since a text left out of one set would be empty only
    // under that code.
    void everyTextFilled()
    {
        QFETCH(QString, langCode);
        gs_LangCode = langCode;
        proc_SetLanguage();
        const QStringList names = kv::messageTextNames();
        // The count is fixed on purpose: adding or removing a message text means changing this
        // number and the one below.
        QCOMPARE(names.size(), 50);
        // Collects addresses, not texts, because two names may rightly hold equal words. If two
        // names led to one variable, the set would end up with fewer than 50 entries.
        QSet<const QString *> vars;
        for (const QString &name : names) {
            QString *text = kv::messageText(name);
            QVERIFY2(text && !text->isEmpty(), qPrintable(name));
            vars.insert(text);
        }
        QCOMPARE(vars.size(), 50);
        QCOMPARE(kv::messageText(QStringLiteral("LAN_UNKNOWN")), nullptr);
    }

    // Takes the first set as a reference, switches to the second and back, and compares each text
    // with the reference. A text that the first set did not assign would keep the second set's
    // wording and be found here.
    void switchingBackReplacesEverything()
    {
        gs_LangCode = QStringLiteral("0001");
        proc_SetLanguage();
        QHash<QString, QString> first;
        // Stores copies of the texts; the pointers would lead to whatever the variables hold after
        // the switch.
        for (const QString &name : kv::messageTextNames())
            first.insert(name, *kv::messageText(name));

        gs_LangCode = QStringLiteral("0002");
        proc_SetLanguage();
        // Proves that the switch took place; without it the final comparison would also pass if
        // proc_SetLanguage() had done nothing.
        QCOMPARE(LAN_ALL, QStringLiteral("全部"));
        gs_LangCode = QStringLiteral("0001");
        proc_SetLanguage();
        // A repeated call with the same code must leave the texts as they are.
        proc_SetLanguage();
        for (const QString &name : kv::messageTextNames())
            QCOMPARE(*kv::messageText(name), first.value(name));
    }

    // Joining the seven day texts from Sunday to Saturday must give LAN_WEEK, so the single days
    // and the combined text have to be changed together.
    void weekdaysRunFromSunday()
    {
        proc_SetLanguage();
        QCOMPARE(LAN_SUN + LAN_MON + LAN_TUE + LAN_WED + LAN_THU + LAN_FRI + LAN_SAT, LAN_WEEK);
        QCOMPARE(LAN_WEEK, QStringLiteral("일월화수목금토"));
    }

    // The questions before a change name the order (and the rider of a dispatch); the status question
    // keeps the language set's wording as its tail, also before the texts are filled; without a number
    // the question stands alone.
    void questionsNameTheOrder_data()
    {
        // Four words pick a question function in the test below; any other value is passed to
        // kv::statusQuestionFor() as the target status code.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("ordNo");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("text");
        QTest::newRow("status") << "status"
                                << "D2601000450" << true << "주문 D2601000450의 상태를 변경하시겠습니까?";
        QTest::newRow("status before the texts are filled")
            << "status"
            << "D2601000450" << false << "주문 D2601000450의 상태를 변경하시겠습니까?";
        QTest::newRow("status without a number") << "status"
                                                 << "" << true << "상태를 변경하시겠습니까?";
        QTest::newRow("by the item's caption") << "caption"
                                               << "P2601000059" << true << "주문 P2601000059: 하차 변경 하시겠습니까?";
        QTest::newRow("cancel") << "cancel"
                                << "D2601000450" << true << "주문 D2601000450을(를) 취소하시겠습니까?";
        // Target 4002 gives the same wording as kv::cancelQuestion().
        QTest::newRow("a cancel by its target") << "4002"
                                                << "D2601000450" << true << "주문 D2601000450을(를) 취소하시겠습니까?";
        // A known target is named on the first line, and the plain status question follows after
        // CR LF.
        QTest::newRow("another target: named before the status question")
            << "3002"
            << "D2601000450" << true << "주문 D2601000450 → 배차취소\r\n상태를 변경하시겠습니까?";
        // A code without a known name falls back to the question that the "status" row expects.
        QTest::newRow("a target of no known status: the status question")
            << "9999"
            << "D2601000450" << true << "주문 D2601000450의 상태를 변경하시겠습니까?";
        QTest::newRow("dispatch")
            << "dispatch"
            << "D2601000450" << true
            << "주문 D2601000450: 배차되어 있는 상태입니다.\r\n배송원을 김민준 배송원으로 변경하시겠습니까?";
    }
    void questionsNameTheOrder()
    {
        QFETCH(QString, kind);
        QFETCH(QString, ordNo);
        QFETCH(bool, filled);
        QFETCH(QString, text);
        // Fills the first set directly, without going through gs_LangCode. When it is skipped, the
        // texts are still empty from the cleanup() of the previous row.
        if (filled)
            kv::applyMessageSet(kv::MessageSet::First);
        QString asked;
        if (kind == QLatin1String("status"))
            asked = kv::statusChangeQuestion(ordNo);
        else if (kind == QLatin1String("caption"))
            asked = kv::statusChangeQuestion(ordNo, QStringLiteral("하차 변경"));
        else if (kind == QLatin1String("cancel"))
            asked = kv::cancelQuestion(ordNo);
        else if (kind == QLatin1String("dispatch"))
            asked = kv::dispatchQuestion(ordNo, QStringLiteral("김민준"));
        else
            asked = kv::statusQuestionFor(ordNo, kind);
        QCOMPARE(asked, text);
    }

    // Clearing empties the values but keeps the names: messageText() must still return a variable
    // for each listed name, as the loop reads it without a null check.
    void clearEmptiesEverything()
    {
        proc_SetLanguage();
        kv::clearMessageTexts();
        for (const QString &name : kv::messageTextNames())
            QVERIFY2(kv::messageText(name)->isEmpty(), qPrintable(name));
    }
};

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
