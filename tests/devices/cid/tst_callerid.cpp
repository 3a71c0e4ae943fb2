// The caller-ID boxes on the PC: the four decoders' vectors, the per-slot assembly of serial chunks, the
// channel table's store phone as the called number, the calls that are dropped (no store, no channel,
// noise), and a scripted box on a pseudo-terminal read through a real serial port.

#include "cidbox.h"
#include "devices/cid/cidframes.h"
#include "devices/cid/cidreader.h"
#include "foundation/records/records_devices.h"
#include "foundation/records/records_store.h"
#include "foundation/system/log.h"

#include <QSerialPort>
#include <QTest>

using namespace kv::cid;

namespace {

// Stands in for the program around the reader. A call that gets a store ends up in calls, a call
// that gets none but has a number ends up in kept, and the reasons are in lines, so a test can
// check all three outcomes after feeding the reader.
struct Recorder : CallerIdServices
{
    QStringList lines;
    QList<HEADER> calls;
    QList<HEADER> kept;
    void log(const QString &line) override { lines << line; }
    void route(const HEADER &call) override { calls << call; }
    void keep(const HEADER &call) override { kept << call; }
    // The time is fixed so that the tests can compare the sSndTime of a routed or kept call with
    // the exact text 10:20:30.
    QTime now() override { return QTime(10, 20, 30); }
    // Matches a part of a line, not a whole line, so a short text can also match inside a longer
    // one: "CNT:1" is found in "CNT:15" as well.
    bool logged(const QString &part) const
    {
        return std::any_of(lines.cbegin(), lines.cend(), [&](const QString &l) { return l.contains(part); });
    }
};

TST_LIST store(const QString &code, const QString &tel)
{
    TST_LIST s;
    s.ST_CODE = code;
    s.ST_TEL = tel;
    return s;
}

// One reader with two slots and three stores, built anew in each test function so that no held
// bytes or calls pass from one data row to the next. The tests change slotInfo and stores after
// the reader exists and expect it to see the change, so these must be the very objects the reader
// was given.
struct Rig
{
    Recorder rec;
    std::array<TCOM_CID_INFO, 2> slotInfo{};
    QVector<TST_LIST> stores = {store(QStringLiteral("S01"), QStringLiteral("02-111-1111")),
                                store(QStringLiteral("S02"), QStringLiteral("02-222-2222")),
                                store(QStringLiteral("S03"), QStringLiteral("02-333-3333"))};
    // Members are initialized in the order of their declaration, so the reader stays below the
    // three members it is built from.
    CallerIdReader reader{rec, slotInfo, stores};
    Rig()
    {
        for (auto &s : slotInfo) {
            s.Use_yn = QStringLiteral("1");
            for (int i = 0; i < 8; ++i)
                s.CH[size_t(i)] = QString();
        }
        slotInfo[0].CH[1] = QStringLiteral("S02"); // line 2 of the first slot
        slotInfo[0].CH[2] = QStringLiteral("S03");
        slotInfo[1].CH[1] = QStringLiteral("S03");
    }
};

} // namespace

// Qt Test runs each private slot as a test, except that a slot named like another with _data at
// its end only fills the rows for that other one, which then runs once for each row. The two names
// of a pair must therefore be changed together.
class TstCallerId : public QObject
{
    Q_OBJECT

private slots:
    // The kind column picks the decoder in decoders(). In rows where ok is false the last three
    // columns are only fillers, because the test stops after checking ok.
    void decoders_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("lineText");
        QTest::addColumn<QString>("number");
        const QString stx(QChar(0x02)), etx(QChar(0x03));
        QTest::newRow("box 0: 50 50 52 51 53 5F") << "0"
                                                  << "50505251535F" << true << 2 << "2"
                                                  << "0213";
        QTest::newRow("box 0: line 4") << "0"
                                       << "D0D0D1D0DF" << true << 4 << "4"
                                       << "010";
        QTest::newRow("box 0: no line") << "0"
                                        << "30303133" << true << 0 << "0"
                                        << "01";
        // A first and a last byte with no digit between them are refused.
        QTest::newRow("box 0: too short") << "0"
                                          << "505F" << false << 0 << ""
                                          << "";
        QTest::newRow("box 1") << "1" << stx + "3I01012345678" + etx << true << 3 << "3"
                               << "01012345678";
        // A character that is not a digit in the line's place does not spoil the call: both line
        // and lineText fall back to 1, and the number is kept.
        QTest::newRow("box 1: line not a digit") << "1" << stx + "xI0101" + etx << true << 1 << "1"
                                                 << "0101";
        QTest::newRow("box 1: no I") << "1" << stx + "3X0101" + etx << false << 0 << ""
                                     << "";
        QTest::newRow("box 1: too short") << "1" << stx + "3I" + etx << false << 0 << ""
                                          << "";
        // The line is the character just before the C, and the number is what follows the STX.
        QTest::newRow("library: 2C") << "2"
                                     << "A2C" + stx + "0101234" << true << 2 << "2"
                                     << "0101234";
        // Without an STX the number is not cut off at the C. The expected 20101 has the line digit
        // 2 in front of 0101, while the letters x and C are left out.
        QTest::newRow("library: no STX") << "2"
                                         << "x2C0101" << true << 2 << "2"
                                         << "20101";
        // With the C in first place there is no character before it to give a line, so the frame
        // is refused.
        QTest::newRow("library: C first only") << "2"
                                               << "C0101" << false << 0 << ""
                                               << "";
        // The line falls back to 1 as for box 1, but here lineText keeps the character that was
        // received, so the two fields disagree on purpose.
        QTest::newRow("library: line not a digit") << "2"
                                                   << "xxC" + stx + "55" << true << 1 << "x"
                                                   << "55";
        QTest::newRow("multi-line: 0") << "4"
                                       << "0" + stx + "01077778888" << true << 1 << "1"
                                       << "01077778888";
        QTest::newRow("multi-line: 8") << "4"
                                       << "8" + stx + "0101" << true << 9 << "9"
                                       << "0101";
        QTest::newRow("multi-line: no STX") << "4"
                                            << "00101" << false << 0 << ""
                                            << "";
    }

    void decoders()
    {
        QFETCH(QString, kind);
        QFETCH(QString, frame);
        CidLine l;
        // Only kinds 0, 1 and 2 are named. Any other text in the kind column goes to
        // decodeMulticid, so a row for a new kind needs its own branch here.
        if (kind == QLatin1String("0"))
            l = decodeBurmi(frame);
        else if (kind == QLatin1String("1"))
            l = decodeCallStar(frame);
        else if (kind == QLatin1String("2"))
            l = decodeSeeId4(frame);
        else
            l = decodeMulticid(frame);
        // QTEST compares with the column of the same name in the current row, so these names must
        // match those added in decoders_data().
        QTEST(l.ok, "ok");
        if (!l.ok)
            return;
        QTEST(l.line, "line");
        QTEST(l.lineText, "lineText");
        QTEST(l.number, "number");
    }

    // A serial box's chunks: each chunk's count decides where a frame of kind 1 ends; kind 0 ends at its
    // end byte, across chunks, and starts at the first byte naming the end byte's line, so bytes held before
    // it never become its line or its number.
    void serialAssembly_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<int>("calls");
        QTest::addColumn<QString>("mainLine");
        QTest::addColumn<QString>("number");
        const QString n1 = QStringLiteral("01012345678"), n0 = QStringLiteral("0213");
        const QByteArray callStar = kvts::FakeCallerIdBox::frame(1, 3, n1);
        const QByteArray burmi = kvts::FakeCallerIdBox::frame(0, 2, n0);
        QTest::newRow("kind 1 in one chunk") << 1 << QList<QByteArray>{callStar} << 1 << "023333333" << n1;
        QTest::newRow("kind 1 over two chunks")
            << 1 << kvts::FakeCallerIdBox::pieces(callStar, 2) << 1 << "023333333" << n1;
        QTest::newRow("kind 1 over four chunks")
            << 1 << kvts::FakeCallerIdBox::pieces(callStar, 4) << 1 << "023333333" << n1;
        // Only the last byte is missing, so everything needed for the call is there, and still
        // nothing may be routed before the end arrives.
        QTest::newRow("kind 1 without its end") << 1 << QList<QByteArray>{callStar.chopped(1)} << 0 << ""
                                                << "";
        QTest::newRow("kind 0 in one chunk") << 0 << QList<QByteArray>{burmi} << 1 << "022222222" << n0;
        QTest::newRow("kind 0 over three chunks")
            << 0 << kvts::FakeCallerIdBox::pieces(burmi, 3) << 1 << "022222222" << n0;
        // The bytes after the first end byte must be read on in the same pass. Stopping after one
        // frame would leave the second call held until the next chunk.
        QTest::newRow("kind 0 two calls in one chunk")
            << 0 << QList<QByteArray>{burmi + burmi} << 2 << "022222222" << n0;
        // If the stray byte were taken as the start of the frame, it would decide the line, and
        // the real first byte would be read as a digit of the number.
        QTest::newRow("kind 0 after a stray byte of another line")
            << 0 << QList<QByteArray>{"\x13" + burmi} << 1 << "022222222" << n0;
        // The noise comes in a read of its own, so it is already held when the frame arrives and
        // has to be skipped then.
        QTest::newRow("kind 0 after noise in an earlier read")
            << 0 << QList<QByteArray>{"\r\n\x07", burmi} << 1 << "022222222" << n0;
    }

    void serialAssembly()
    {
        QFETCH(int, kind);
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(int, calls);
        Rig rig;
        rig.slotInfo[0].iType = kind;
        for (const QByteArray &c : chunks)
            rig.reader.receive(0, c);
        QCOMPARE(rig.rec.calls.size(), calls);
        // The count logged is that of the chunk just received, not of all bytes held, so the test
        // looks for the size of the last chunk.
        QVERIFY(rig.rec.logged(QStringLiteral("CNT:") + QString::number(chunks.last().size())));
        if (calls == 0)
            return;
        const HEADER &h = rig.rec.calls.first();
        QCOMPARE(h.sType.str(), QStringLiteral("917"));
        QTEST(h.sMainLn.str().trimmed(), "mainLine");
        QTEST(h.sTelNum.str().trimmed(), "number");
        // The header fields have a fixed width and are filled up with blanks: 023333333 has 9
        // characters and the field 14. That is why the other checks trim the text before they
        // compare it.
        QCOMPARE(h.sMainLn.str().size(), 14);
        QCOMPARE(h.sLine.str().size(), 4);
        QCOMPARE(h.sResult.str(), QStringLiteral("00"));
        QCOMPARE(h.sSndTime.str(), QStringLiteral("10:20:30"));
        // Nothing of a routed call may stay held, or it would be put in front of the next one.
        QVERIFY(rig.slotInfo[0].GSRead.isEmpty());
    }

    // A call cut short (its end lost on the line) leaves characters held; the next call comes seconds later
    // and is read alone, with its own number, while the reads of one call, however slow the port, still
    // make up that call.
    void callCutShortIsDropped_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<int>("gapMs"); // between two reads
        QTest::addColumn<QStringList>("numbers");
        const QString n = QStringLiteral("01012345678");
        const QByteArray burmi = kvts::FakeCallerIdBox::frame(0, 2, n);
        const QByteArray callStar = kvts::FakeCallerIdBox::frame(1, 3, n);
        // The first five bytes are followed by a complete frame. After 5000 ms they must be gone,
        // so that only the whole frame gives a number.
        QTest::newRow("kind 0 cut short, the next call later")
            << 0 << QList<QByteArray>{burmi.left(5), burmi} << 5000 << QStringList{n};
        // The same first five bytes, but the rest comes after 300 ms and must still be joined to
        // them. The reader's limit for a pause has to lie between the two gaps used here.
        QTest::newRow("kind 0 in two reads a while apart")
            << 0 << QList<QByteArray>{burmi.left(5), burmi.mid(5)} << 300 << QStringList{n};
        // Bytes 6 and 7 are in neither read. Joined, the two parts would begin and end like a call
        // but carry a damaged number, so the expected list is empty.
        QTest::newRow("kind 1 cut short, the end of another call later")
            << 1 << QList<QByteArray>{callStar.left(6), callStar.mid(8)} << 5000 << QStringList{};
        QTest::newRow("kind 1 in two reads a while apart")
            << 1 << QList<QByteArray>{callStar.left(6), callStar.mid(6)} << 300 << QStringList{n};
    }

    void callCutShortIsDropped()
    {
        QFETCH(int, kind);
        QFETCH(QList<QByteArray>, reads);
        QFETCH(int, gapMs);
        QFETCH(QStringList, numbers);
        Rig rig;
        qint64 clock = 100000;
        // The reader takes its time from this function, so the test can let seconds pass without
        // waiting. The lambda holds clock by reference and therefore sees each step added in the
        // loop: the first read comes at 100000 and the second at 100300 or 105000.
        rig.reader.monotonicMs = [&clock] { return clock; };
        rig.slotInfo[0].iType = kind;
        for (const QByteArray &read : reads) {
            rig.reader.receive(0, read);
            clock += gapMs;
        }
        QStringList routed;
        for (const HEADER &h : rig.rec.calls)
            routed << h.sTelNum.str().trimmed();
        QCOMPARE(routed, numbers);
        // This also holds for the row that routes nothing: the late end of a call has no start of
        // its own and must not be held either.
        QVERIFY(rig.slotInfo[0].GSRead.isEmpty());
    }

    // Kind 1 on a real port: a read may hold two calls, a call and the start of the next, noise before a call
    // or the end of a call whose start was lost. Each whole call is routed with its own number, what lies
    // outside a call is dropped, and what is held stays within the frame cap.
    void callStarCallsInAnyReads_data()
    {
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<QStringList>("numbers");
        const QString n1 = QStringLiteral("01011112222"), n2 = QStringLiteral("01033334444");
        const QByteArray f1 = kvts::FakeCallerIdBox::frame(1, 3, n1);
        const QByteArray f2 = kvts::FakeCallerIdBox::frame(1, 2, n2);
        QTest::newRow("two calls in one read") << QList<QByteArray>{f1 + f2} << QStringList{n1, n2};
        QTest::newRow("a call and the start of the next")
            << QList<QByteArray>{f1 + f2.left(5), f2.mid(5)} << QStringList{n1, n2};
        // The number of pieces equals the number of bytes, so every possible split, also right
        // after an STX or before an ETX, occurs once.
        QTest::newRow("byte by byte") << kvts::FakeCallerIdBox::pieces(f1 + f2, int(f1.size() + f2.size()))
                                      << QStringList{n1, n2};
        QTest::newRow("noise before the call") << QList<QByteArray>{"xx\r\n" + f1} << QStringList{n1};
        QTest::newRow("the end of a call without its start") << QList<QByteArray>{f1.mid(4), f2} << QStringList{n2};
        // The two reads follow each other at once, so it is not a pause that drops the first call.
        // The STX of the second call has to discard what was held before it.
        QTest::newRow("a start without its end, then a call")
            << QList<QByteArray>{f1.chopped(1), f2} << QStringList{n2};
        // There is no STX in the 600 bytes, so there is nothing to hold, and the calls after them
        // must not be affected.
        QTest::newRow("a long noisy read, then calls")
            << QList<QByteArray>{QByteArray(600, 'x'), f1, f2} << QStringList{n1, n2};
        // Here the STX comes first, so the bytes after it do count as a call until they exceed the
        // cap. The next STX must then start a new call.
        QTest::newRow("a call past the frame cap, then a call")
            << QList<QByteArray>{"\x02" + QByteArray(600, '1'), f1} << QStringList{n1};
    }
    void callStarCallsInAnyReads()
    {
        QFETCH(QList<QByteArray>, reads);
        Rig rig;
        rig.slotInfo[0].iType = 1;
        for (const QByteArray &r : reads) {
            rig.reader.receive(0, r);
            // The cap is checked after each read, because a buffer that grew too long in between
            // could be empty again by the end of the loop.
            QVERIFY(rig.slotInfo[0].GSRead.size() <= CallerIdReader::kMaxFrame);
        }
        QStringList numbers;
        for (const HEADER &h : std::as_const(rig.rec.calls))
            numbers << h.sTelNum.str().trimmed();
        QTEST(numbers, "numbers");
    }

    void channelTable_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("phone");
        QTest::newRow("store of the channel") << 0 << 2 << "02-222-2222";
        QTest::newRow("channel without a store: the first store") << 0 << 1 << "02-111-1111";
        // GONE, which the test puts into CH[0] of the second slot, is the code of no store. It is
        // treated like an empty channel and falls back to the first store.
        QTest::newRow("code of no store: the first store") << 1 << 1 << "02-111-1111";
        QTest::newRow("second slot's own table") << 1 << 2 << "02-333-3333";
        QTest::newRow("line 8") << 0 << 8 << "02-111-1111";
        QTest::newRow("line 9: none") << 0 << 9 << "";
        QTest::newRow("line 0: none") << 0 << 0 << "";
    }

    void channelTable()
    {
        QFETCH(int, slot);
        QFETCH(int, line);
        Rig rig;
        rig.slotInfo[1].CH[0] = QStringLiteral("GONE");
        QTEST(rig.reader.channelPhone(slot, line), "phone");
    }

    void libraryAndMultiLine()
    {
        Rig rig;
        const QString stx(QChar(0x02));
        rig.slotInfo[0].COMNAME = QStringLiteral("COM3");
        rig.slotInfo[1].COMNAME = QStringLiteral("COM7");
        // The library reports a port number, not a slot: 7 is matched with COM7, which is the
        // second slot. The 2 before the C is the line, so CH[1] of that slot gives S03.
        rig.reader.seeId4Notify(7, QStringLiteral("A2C") + stx + QStringLiteral("01012345678"));
        QCOMPARE(rig.rec.calls.size(), 1);
        QCOMPARE(rig.rec.calls.last().sMainLn.str().trimmed(), QStringLiteral("023333333")); // slot 2, channel 2
        QVERIFY(rig.rec.logged(QStringLiteral("CID_SEEID4[1]:")));
        rig.reader.seeId4Notify(9, QStringLiteral("A2C") + stx + QStringLiteral("0101"));
        QCOMPARE(rig.rec.calls.size(), 1); // no slot on that port

        // The multi-line control always uses the first slot's table, also when only the second is in use.
        rig.slotInfo[0].Use_yn = QStringLiteral("0");
        rig.reader.multicidMessage(QStringLiteral("1") + stx + QStringLiteral("01077778888"));
        QCOMPARE(rig.rec.calls.size(), 2);
        QCOMPARE(rig.rec.calls.last().sMainLn.str().trimmed(), QStringLiteral("022222222"));
        QCOMPARE(rig.rec.calls.last().sTelNum.str().trimmed(), QStringLiteral("01077778888"));
        QVERIFY(rig.rec.logged(QStringLiteral("CID_SUNPO[0]:")));
        // Neither slot in use: only logged.
        rig.slotInfo[1].Use_yn = QStringLiteral("0");
        rig.reader.multicidMessage(QStringLiteral("1") + stx + QStringLiteral("0101"));
        QCOMPARE(rig.rec.calls.size(), 2);
    }

    // The library's call belongs to the slot whose library device is in use on its port, whatever another
    // slot on the same port (switched off, of a serial kind, or without a port name, which reads as port 1)
    // holds in its channel table.
    void libraryCallFindsItsSlot_data()
    {
        QTest::addColumn<QString>("firstSlot"); // use, kind and port name of the first slot
        QTest::addColumn<QString>("secondSlot");
        QTest::addColumn<QString>("mainLine"); // line 2's store phone of the slot that took the call
        QTest::newRow("first slot switched off, no port name") << "0,0,"
                                                               << "1,3,COM1"
                                                               << "023333333";
        QTest::newRow("first slot a serial box on the port") << "1,1,COM1"
                                                             << "1,2,COM1"
                                                             << "023333333";
        QTest::newRow("first slot switched off on the port") << "0,3,COM1"
                                                             << "1,3,COM1"
                                                             << "023333333";
        QTest::newRow("both library slots: the first") << "1,3,COM1"
                                                       << "1,3,COM1"
                                                       << "022222222";
        QTest::newRow("only the first slot on the port") << "1,3,COM1"
                                                         << "1,3,COM2"
                                                         << "022222222";
        // When no slot on the port is a library device in use, the first slot with that port name
        // takes the call, even though it is switched off.
        QTest::newRow("no library slot: the first on the port") << "0,0,COM1"
                                                                << "1,1,COM1"
                                                                << "022222222";
    }

    void libraryCallFindsItsSlot()
    {
        QFETCH(QString, firstSlot);
        QFETCH(QString, secondSlot);
        Rig rig;
        const QStringList setups{firstSlot, secondSlot};
        for (std::size_t i = 0; i < 2; ++i) {
            // split() keeps empty parts, so "0,0," still gives three and at(2) is an empty port
            // name.
            const QStringList v = setups.at(qsizetype(i)).split(QLatin1Char(','));
            rig.slotInfo[i].Use_yn = v.at(0);
            rig.slotInfo[i].iType = v.at(1).toInt();
            rig.slotInfo[i].COMNAME = v.at(2);
        }
        rig.reader.seeId4Notify(1, QStringLiteral("A2C") + QChar(0x02) + QStringLiteral("01012345678"));
        QCOMPARE(rig.rec.calls.size(), 1);
        QTEST(rig.rec.calls.first().sMainLn.str().trimmed(), "mainLine");
    }

    // Calls that reach no store are never routed to some store: the log says why, and the call is kept in
    // the day's history with its line and number (no called number), so the user sees it and calls back.
    void droppedCalls_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("number");
        const QString stx(QChar(0x02)), etx(QChar(0x03));
        QTest::newRow("no stores (an agent)")
            << "no stores" << stx + QStringLiteral("2I0101") + etx << "proc_CallStar: no stores loaded"
            << "2"
            << "0101";
        QTest::newRow("line beyond the channels")
            << "" << stx + QStringLiteral("9I0101") + etx << "proc_CallStar: line 9 has no channel"
            << "9"
            << "0101";
        // Channel 1 is empty, so the call falls back to the first store, and that one has no phone
        // to offer.
        QTest::newRow("first store without phone")
            << "first store without phone" << stx + QStringLiteral("1I0101") + etx
            << "channel 1 has no store and the first store has no phone"
            << "1"
            << "0101";
        // The first store does have a phone here. A channel whose store is known but has no phone
        // must not fall back to it, or the call would show up at the wrong store.
        QTest::newRow("channel store without phone")
            << "S02 without phone" << stx + QStringLiteral("2I0202") + etx << "store S02 of channel 2 has no phone"
            << "2"
            << "0202";
        QTest::newRow("channel store of another user") << "S02 not listed" << stx + QStringLiteral("2I0303") + etx
                                                       << "store S02 of channel 2 is not among this user's stores"
                                                       << "2"
                                                       << "0303";
        // The call is dropped like the others, but without a number there is nobody to call back,
        // so the history gets no entry.
        QTest::newRow("no number: nothing kept") << "no stores" << stx + QStringLiteral("2Ix") + etx << "is dropped"
                                                 << ""
                                                 << "";
    }

    void droppedCalls()
    {
        QFETCH(QString, setup);
        QFETCH(QString, frame);
        QFETCH(QString, why);
        QFETCH(QString, line);
        QFETCH(QString, number);
        Rig rig;
        if (setup == QLatin1String("no stores"))
            rig.stores.clear();
        else if (setup == QLatin1String("first store without phone"))
            rig.stores[0].ST_TEL = QString();
        else if (setup == QLatin1String("S02 without phone"))
            rig.stores[1].ST_TEL = QString();
        else if (setup == QLatin1String("S02 not listed")) {
            // Removing S02 is not enough to have the call dropped, because a code of no store
            // falls back to the first store. The first store must lose its phone as well.
            rig.stores.remove(1);
            rig.stores[0].ST_TEL = QString();
        }
        rig.reader.proc_CallStar(0, frame);
        QVERIFY(rig.rec.calls.isEmpty());
        // The collected log lines are printed when the check fails, so the reason that was really
        // given can be seen.
        QVERIFY2(rig.rec.logged(why), qPrintable(rig.rec.lines.join(QLatin1Char('\n'))));
        if (number.isEmpty()) {
            QVERIFY(rig.rec.kept.isEmpty());
            return;
        }
        QCOMPARE(rig.rec.kept.size(), 1);
        const HEADER &h = rig.rec.kept.first();
        QCOMPARE(h.sTelNum.str().trimmed(), number);
        QCOMPARE(h.sLine.str().trimmed(), line);
        QCOMPARE(h.sMainLn.str().trimmed(), QString());
        QCOMPARE(h.sSndTime.str(), QStringLiteral("10:20:30"));
        QVERIFY(rig.rec.logged(QStringLiteral("kept in the caller-ID history")));
    }

    // What a device sends reaches the log cut to a short excerpt, however long it is.
    void deviceTextInTheLogIsCut()
    {
        Rig rig;
        const QString stx(QChar(0x02));
        rig.slotInfo[0].COMNAME = QStringLiteral("COM3");
        rig.reader.multicidDebug(QString(5000, QLatin1Char('d')));
        rig.reader.multicidMessage(QStringLiteral("1") + stx + QString(5000, QLatin1Char('m')));
        rig.reader.seeId4Notify(3, QString(5000, QLatin1Char('s')));
        int cut = 0;
        for (const QString &line : rig.rec.lines) {
            // The 60 characters leave room for what the reader writes around the excerpt, such as
            // the device's name and the note on the length.
            QVERIFY2(line.size() < kv::kLogExcerptChars + 60, qPrintable(line.left(300)));
            // Adds 1 for each line that ends with the note on the cut text. One such line is
            // expected from each of the three calls above.
            cut += line.endsWith(QStringLiteral(" characters)"));
        }
        QCOMPARE(cut, 3);
    }

    // A noisy line that never ends a frame loses what it sent instead of growing without end; the calls
    // after the noise arrive.
    void noisyLineIsCapped()
    {
        Rig rig;
        rig.slotInfo[0].iType = 0;
        // The noise is as long as the cap, so the first read can just be held and the later ones
        // must push the slot over the limit.
        const QByteArray noise(CallerIdReader::kMaxFrame, '\x33');
        for (int i = 0; i < 4; ++i)
            rig.reader.receive(0, noise);
        QVERIFY(rig.slotInfo[0].GSRead.size() <= CallerIdReader::kMaxFrame);
        QVERIFY(rig.rec.logged(QStringLiteral("dropped")));
        // Noise may still be held when this frame arrives. The number checked below must be 0101
        // alone, with none of the 0x33 bytes in front of it.
        rig.reader.receive(0, kvts::FakeCallerIdBox::frame(0, 3, QStringLiteral("0101")));
        QCOMPARE(rig.rec.calls.size(), 1);
        rig.reader.receive(0, kvts::FakeCallerIdBox::frame(0, 3, QStringLiteral("0101")));
        QCOMPARE(rig.rec.calls.size(), 2);
        QCOMPARE(rig.rec.calls.first().sTelNum.str().trimmed(), QStringLiteral("0101"));

        // Kind 1 holds what follows an STX: a call whose ETX never comes is capped the same way.
        rig.slotInfo[1].iType = 1;
        // The log is cleared so that the message looked for below can only come from the second
        // slot.
        rig.rec.lines.clear();
        rig.reader.receive(1, QByteArray(1, '\x02'));
        // Four reads of 200 bytes follow the single STX, so the cap is passed over several reads
        // and not by one long chunk.
        for (int i = 0; i < 4; ++i)
            rig.reader.receive(1, QByteArray(200, 'x'));
        QVERIFY(rig.slotInfo[1].GSRead.size() <= CallerIdReader::kMaxFrame);
        QVERIFY(rig.rec.logged(QStringLiteral("no frame end")));
        rig.reader.receive(1, kvts::FakeCallerIdBox::frame(1, 2, QStringLiteral("0102")));
        QCOMPARE(rig.rec.calls.size(), 3);
        QCOMPARE(rig.rec.calls.last().sTelNum.str().trimmed(), QStringLiteral("0102"));
    }

    // The scripted box on a pseudo-terminal, read through a real serial port at the slot's speed: a frame
    // written in pieces routes exactly one call.
    void boxOnPseudoTerminal_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint32>("rate");
        QTest::addColumn<int>("pieces");
        QTest::newRow("kind 1 at 9600, split") << 1 << 9600 << 3;
        QTest::newRow("kind 1 at 19200, split") << 1 << 19200 << 2;
        QTest::newRow("kind 0 at 9600, split") << 0 << 9600 << 3;
        QTest::newRow("kind 0 at 19200, whole") << 0 << 19200 << 1;
    }

    void boxOnPseudoTerminal()
    {
        QFETCH(int, kind);
        QFETCH(qint32, rate);
        QFETCH(int, pieces);
        kvts::FakeCallerIdBox box;
        QVERIFY2(box.isOpen(), qPrintable(box.error()));
        Rig rig;
        rig.slotInfo[0].iType = kind;
        QSerialPort port;
        port.setPortName(box.portName());
        QVERIFY(port.setBaudRate(rate));
        QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
        int chunks = 0;
        qsizetype bytes = 0;
        // Connected before the first piece is written, and fed with whatever each signal brings,
        // so the reader gets the chunks as the port delivers them.
        QObject::connect(&port, &QSerialPort::readyRead, &port, [&] {
            const QByteArray chunk = port.readAll();
            ++chunks;
            bytes += chunk.size();
            rig.reader.receive(0, chunk);
        });
        qsizetype written = 0;
        for (const QByteArray &piece : kvts::FakeCallerIdBox::pieces(
                 kvts::FakeCallerIdBox::frame(kind, 2, QStringLiteral("01012345678")), pieces)) {
            QVERIFY(box.write(piece));
            written += piece.size();
            // Each piece is read before the next one is written, so the frame really arrives in parts.
            QTRY_COMPARE(bytes, written);
        }
        // Each piece is awaited before the next is written, so two pieces cannot share a read. One
        // piece may still arrive in several reads, hence at least and not exactly.
        QVERIFY(chunks >= pieces);
        QTRY_COMPARE(rig.rec.calls.size(), 1);
        // The check above passes as soon as one call is there. This wait gives a second, wrongly
        // routed call the time to appear before the count is checked again.
        QTest::qWait(100);
        QCOMPARE(rig.rec.calls.size(), 1);
        QCOMPARE(rig.rec.calls.first().sTelNum.str().trimmed(), QStringLiteral("01012345678"));
        QCOMPARE(rig.rec.calls.first().sMainLn.str().trimmed(), QStringLiteral("022222222"));
    }
};

// Supplies main() with an application object, which the serial port's signals need. As the class
// with Q_OBJECT is declared in a source file and not in a header, the moc output has to be
// included after it.
QTEST_MAIN(TstCallerId)
#include "tst_callerid.moc"
