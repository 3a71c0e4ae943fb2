// The times and stamps of a live order's row: the shown times against the general routine, the stamps
// against the calendar, stamp bytes read as their characters, and a written stamp read back.
#include "orderrows_testkit.h"

using namespace orderrowstest;

class TestOrderStamps : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempLogFolders> m_folder;

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        branchSession();
    }
    void cleanup() { kv::resetGlobals(); }

    // The shown times come from the values parsed into the record where the text has the server's layout;
    // whatever the text, they must read as the general routine shows it.
    void shownTimesMatchTheGeneralRoutine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        const QChar colon(u':');
        QTest::newRow("seconds") << "2026-01-02 09:05:00" << colon;
        QTest::newRow("minutes") << "2026-01-02 09:05" << colon;
        QTest::newRow("T") << "2026-01-02T09:05:07" << colon;
        QTest::newRow("milliseconds") << "2026-01-02 09:05:07.123" << colon;
        QTest::newRow("before 1970") << "1969-12-31 23:59:00" << colon;
        QTest::newRow("midnight") << "2026-03-01 00:00:00" << colon;
        QTest::newRow("trailing letters") << "2026-01-02 09:05:00xyz" << colon;
        QTest::newRow("odd date separator") << "2026/01/02 09:05" << colon;
        QTest::newRow("odd middle") << "2026-01-02X09:05:00" << colon;
        QTest::newRow("no seconds colon") << "2026-01-02 09:05.00" << colon;
        QTest::newRow("not a date") << "잘못된 시각" << colon;
        QTest::newRow("empty") << "" << colon;
        QTest::newRow("dot separator") << "2026-01-02 09:05:00" << QChar(u'.');
        QTest::newRow("dot separator, dotted text") << "2026-01-02 09.05.00" << QChar(u'.');
    }
    void shownTimesMatchTheGeneralRoutine()
    {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        go_FmtSet.timeSeparator = separator;
        const PA1Order o = record(a1Values(QStringLiteral("1"), QStringLiteral("4001"), QStringLiteral("1"),
                                           {{ORD_DATE, text}, {END_DATE, text}}));
        QCOMPARE(o->DERIVED().ordDate(), DateTimeToStr(text, 1));
        QCOMPARE(o->DERIVED().endDate(), DateTimeToStr(text, 0));
    }

    // The server's own layout is read without the general routine: every text must give what the calendar
    // gives (leap days, the first and last years, before 1970), and any text outside the layout or naming no
    // real moment what the general routine gives.
    void stampsMatchTheCalendar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("layout"); // a real moment in the server's layout
        QTest::newRow("seconds") << "2026-01-02 09:05:07" << true;
        QTest::newRow("milliseconds") << "2026-01-02 09:05:07.123" << true;
        QTest::newRow("minutes only") << "2026-01-02 09:05" << true;
        QTest::newRow("leap day") << "2024-02-29 23:59:59.999" << true;
        QTest::newRow("leap century") << "2000-02-29 12:00:00" << true;
        QTest::newRow("first year") << "0001-01-01 00:00:00" << true;
        QTest::newRow("last year") << "9999-12-31 23:59:59" << true;
        QTest::newRow("before 1970") << "1969-12-31 23:59:59" << true;
        QTest::newRow("march of a leap year") << "2028-03-01 00:00:00" << true;
        QTest::newRow("no leap day") << "2023-02-29 10:00:00" << false;
        QTest::newRow("no leap century") << "1900-02-29 10:00:00" << false;
        QTest::newRow("year zero") << "0000-01-01 00:00:00" << false;
        QTest::newRow("month 13") << "2026-13-01 00:00:00" << false;
        QTest::newRow("day 31 of April") << "2026-04-31 00:00:00" << false;
        QTest::newRow("hour 24") << "2026-01-02 24:00:00" << false;
        QTest::newRow("minute 60") << "2026-01-02 09:60:00" << false;
        QTest::newRow("letters") << "2026-0a-02 09:05:00" << false;
        QTest::newRow("a number") << "12345" << false;
        QTest::newRow("empty") << "" << false;
    }
    void stampsMatchTheCalendar()
    {
        QFETCH(QString, text);
        QFETCH(bool, layout);
        qint64 want = TA1ORDER::kNoTime;
        if (layout) {
            const QString format = text.size() == 16   ? QStringLiteral("yyyy-MM-dd hh:mm")
                                   : text.size() == 19 ? QStringLiteral("yyyy-MM-dd hh:mm:ss")
                                                       : QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");
            QDateTime t = QDateTime::fromString(text, format);
            QVERIFY(t.isValid());
            want = QDateTime(t.date(), t.time(), Qt::UTC).toMSecsSinceEpoch();
        } else if (!text.isEmpty()) {
            if (const auto t = kv::parseDateTime(text))
                want = t->toMSecsSinceEpoch();
        }
        QCOMPARE(parseStamp(text), want);
        QCOMPARE(parseStamp(QByteArrayView(text.toUtf8())), want);
        const PA1Order o = record(a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("1"),
                                           {{ORD_DATE, text}, {END_DATE, text}}));
        QCOMPARE(o->tOrdDate, want);
        QCOMPARE(o->tEndDate, want);
    }

    // The server's layout is read from the bytes a word at a time: every text must give what reading its
    // characters one by one gives, also set among other bytes.
    void stampBytesReadAsTheirCharacters_data()
    {
        QTest::addColumn<QByteArrayList>("texts");
        QTest::newRow("layout") << QByteArrayList{
            "2026-01-02 09:05:07", "2026-01-02T09:05",    "2026-01-02 09:05:07.123", "2024-02-29 23:59:59.999",
            "0001-01-01 00:00:00", "9999-12-31 23:59:59", "1969-12-31 23:59:59"};
        QTest::newRow("separators") << QByteArrayList{"2026/01-02 09:05",
                                                      "2026-01/02 09:05",
                                                      "2026-01-02 09-05",
                                                      "2026-01-02\x80"
                                                      "09:05",
                                                      "2026-01-02X09:05:00",
                                                      "2026-01-02 09:05.00",
                                                      "2026-01-02 09:05:0",
                                                      "2026-01-02 09:05:07,123",
                                                      "2026-01-02 09:05X07.123",
                                                      "2026-01-02 09:05:07.12"};
        QTest::newRow("digits") << QByteArrayList{"2026-01-02 09:05:0x", "2026-01-02 09:05:07.1x3", "202a-01-02 09:05",
                                                  "2026-01-02 09:0:",    "20:6-01-02 09:05",        "2026-01-02 0/:05"};
        QTest::newRow("out of range") << QByteArrayList{
            "2023-02-29 10:00:00", "0000-01-01 00:00:00", "2026-13-01 00:00", "2026-00-10 00:00",   "2026-04-31 00:00",
            "2026-01-00 00:00",    "2026-01-02 24:00",    "2026-01-02 09:60", "2026-01-02 09:05:60"};
        QTest::newRow("short and digits") << QByteArrayList{
            "", "1", "12345678", "123456789", "1234567890123456", "2026-01-02", "2026-01-02 09:0", "1:", "\x80"};
        QTest::newRow("trailing") << QByteArrayList{"2026-01-02 09:05:00xyz", "2026-01-02 09:05:07.123456",
                                                    "2026-01-02 09:05 ", "2026-01-02 09:05:07.\xff"};
        for (quint32 seed = 1; seed <= 4; ++seed)
            QTest::addRow("random %u", seed) << randomStampTexts(seed, 5000);
    }
    void stampBytesReadAsTheirCharacters()
    {
        QFETCH(QByteArrayList, texts);
        QByteArray holder;
        for (const QByteArray &text : std::as_const(texts)) {
            const qint64 want = parseStamp(QString::fromUtf8(text));
            QVERIFY2(parseStamp(QByteArrayView(text)) == want, text.toHex().constData());
            QVERIFY2(parseStamp(amongDigits(holder, text)) == want, text.toHex().constData());
        }
    }

    // The stamp a row was written with reads back as the record's text, short or long, ASCII or not, and
    // a row written again forgets the longer text it held before.
    void writtenStampReadsBack_data()
    {
        QTest::addColumn<QString>("stamp");
        QTest::newRow("usual") << "20260102090000000";
        QTest::newRow("empty") << "";
        QTest::newRow("longest kept in place") << QString(22, QLatin1Char('9'));
        QTest::newRow("one longer") << QString(23, QLatin1Char('9'));
        QTest::newRow("not ascii") << "2026년01월";
    }
    void writtenStampReadsBack()
    {
        QFETCH(QString, stamp);
        BoardCounters counters;
        DeliveryOrderModel m(DeliveryOrderModel::Grid::Live, &counters);
        const PA1Order first =
            record(a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("긴 %1").arg(stamp)));
        m.resetOrders({first});
        const PA1Order o = record(a1Values(QStringLiteral("1"), QStringLiteral("1001"), stamp));
        QCOMPARE(o->MOD_DATE_STAMP(), stamp);
        m.setOrder(0, o);
        QCOMPARE(m.writtenStamp(0), stamp);
        QCOMPARE(m.writtenStamp(0).isEmpty(), stamp.isEmpty());
        QVERIFY(m.writtenStamp(1).isEmpty());
        m.resetOrders({o});
        QCOMPARE(m.writtenStamp(0), stamp);
    }
};

QTEST_MAIN(TestOrderStamps)
#include "tst_orderstamps.moc"
