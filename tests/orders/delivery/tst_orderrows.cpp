// A live order's row: its text, the record's texts read back and following writes, every row of an order
// taken, the previous state taken again for every row, and the derived texts following every change.
#include "orderrows_testkit.h"

using namespace orderrowstest;

class TestOrderRows : public QObject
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

    void rowText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("values");
        const QStringList v = a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("1"));
        QTest::newRow("trailing separator") << a1RowText(v) << 124;
        QTest::newRow("without trailing separator") << a1RowText(v).chopped(1) << 123;
    }
    void rowText()
    {
        QFETCH(QString, text);
        QFETCH(int, values);
        const BatchBuild b =
            kv::orders::buildA1Batch(QStringLiteral("P"), false, QStringLiteral("S"),
                                     {QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[\"%1\"]}").arg(text)});
        QVERIFY(b.batch);
        QCOMPARE(b.batch->rows.size(), 1);
        QCOMPARE(b.batch->rows.at(0).count(), values);
        QCOMPARE(b.batch->rows.at(0).text(0), QStringLiteral("1"));
    }

    // A record keeps its row's texts packed: each reads back as the row carried it, and a write (also of
    // the texts kept decoded) reaches every way of reading it, but neither the row nor another record
    // read from the same row.
    void recordTextsReadBackAndFollowWrites()
    {
        QStringList v = a1Values(QStringLiteral("N1"), QStringLiteral("3001"), QStringLiteral("S9"));
        for (int i = 0; i < v.size(); ++i) {
            if (v.at(i).isEmpty())
                v[i] = QStringLiteral("값 %1 \"따옴\"").arg(i);
        }
        const kv::PackedRow row = kv::PackedRow::fromTexts(v);
        TA1ORDER a, b;
        proc_ParseA1Row(a, row);
        proc_ParseA1Row(b, row);
        for (int i = 0; i < TA1ORDER::kRowTexts; ++i)
            QCOMPARE(a.text(static_cast<A1>(i)), v.at(i));
        QCOMPARE(a.ORD_NO(), QStringLiteral("N1"));
        QCOMPARE(a.ORD_STATUS_CD(), QStringLiteral("3001"));
        QCOMPARE(a.ORD_MEMO(), v.at(int(A1::ORD_MEMO)));
        QCOMPARE(a.POS_TYPE_CD(), v.at(int(A1::POS_TYPE_CD)));

        a.set(A1::ORD_NO, QStringLiteral("N2"));
        a.set(A1::ORD_STATUS_CD, QStringLiteral("4001"));
        a.set(A1::ORD_MEMO, QStringLiteral("새 메모"));
        QCOMPARE(a.ORD_NO(), QStringLiteral("N2"));
        QCOMPARE(a.text(A1::ORD_NO), QStringLiteral("N2"));
        QCOMPARE(a.utf8(A1::ORD_NO).toByteArray(), QByteArray("N2"));
        QCOMPARE(a.ORD_STATUS_CD(), QStringLiteral("4001"));
        QVERIFY(a.is(A1::ORD_STATUS_CD, QLatin1StringView("4001")));
        QCOMPARE(a.ORD_MEMO(), QStringLiteral("새 메모"));
        QCOMPARE(a.CTH_WK_CODE(), v.at(int(A1::CTH_WK_CODE))); // its neighbours stay
        QCOMPARE(b.ORD_NO(), QStringLiteral("N1"));
        QCOMPARE(b.ORD_MEMO(), v.at(int(A1::ORD_MEMO)));
        QCOMPARE(row.texts(), v);

        // The record's own texts are no row values.
        a.set(A1::ORD_TYPE, QStringLiteral("1"));
        QCOMPARE(a.ORD_TYPE(), QStringLiteral("1"));
        QCOMPARE(a.text(A1::ORD_TYPE), QStringLiteral("1"));
        QVERIFY(a.utf8(A1::ORD_TYPE).isEmpty());
        QVERIFY(!a.isEmpty(A1::ORD_TYPE));

        proc_SnapA1Order(a.OLD_ORDER, a);
        QCOMPARE(a.OLD_ORDER.ORD_NO(), QStringLiteral("N2"));
        QCOMPARE(a.OLD_ORDER.ORD_STATUS_CD(), QStringLiteral("4001"));
        QCOMPARE(a.OLD_ORDER.CTH_WK_CODE(), v.at(int(A1::CTH_WK_CODE)));
        QCOMPARE(a.OLD_ORDER.ORD_ST_CODE(), QStringLiteral("S1"));

        // Reading the row again replaces every text, the decoded ones included; the previous state stays.
        proc_ParseA1Row(a, row);
        QCOMPARE(a.ORD_NO(), QStringLiteral("N1"));
        QCOMPARE(a.ORD_STATUS_CD(), QStringLiteral("3001"));
        QCOMPARE(a.ORD_MEMO(), v.at(int(A1::ORD_MEMO)));
        QCOMPARE(a.OLD_ORDER.ORD_STATUS_CD(), QStringLiteral("4001"));
    }

    // A record takes every changed row of its order, written over the row it holds when the new one fits:
    // whatever the sizes, each row reads back exactly (emptied texts included), the row as received never
    // changes when the record is written, and a copy of the record taken in between keeps its own row.
    void recordTakesEveryRowOfItsOrder_data()
    {
        QTest::addColumn<QStringList>("memo");
        QTest::addColumn<QStringList>("status");
        QTest::newRow("same sizes") << QStringList{"메모 1", "메모 2", "메모 3"} << QStringList{"3001", "3003", "3001"};
        QTest::newRow("shrinking a little")
            << QStringList{"메모 하나 둘", "메모 하나", "메모"} << QStringList{"3001", "3003", "4001"};
        QTest::newRow("growing") << QStringList{"", "메모", "메모가 아주 길게 이어지는 주문의 요청 사항입니다"}
                                 << QStringList{"1001", "3001", "3003"};
        QTest::newRow("shrinking a lot")
            << QStringList{"메모가 아주 길게 이어지는 주문의 요청 사항입니다 그리고 더 길게", "", "m"}
            << QStringList{"3001", "2001", "3001"};
        QTest::newRow("texts emptied by status") << QStringList{"a", "b", "c"} << QStringList{"3001", "1001", "3003"};
    }
    void recordTakesEveryRowOfItsOrder()
    {
        QFETCH(QStringList, memo);
        QFETCH(QStringList, status);
        TA1ORDER o;
        std::optional<TA1ORDER> copy;
        QStringList copied;
        for (int i = 0; i < memo.size(); ++i) {
            QStringList v = a1Values(QStringLiteral("N1"), status.at(i), QStringLiteral("10%1").arg(i),
                                     {{int(A1::ORD_MEMO), memo.at(i)},
                                      {int(A1::CTH_ST_CODE), QStringLiteral("S%1").arg(i)},
                                      {int(A1::CTH_WK_NAME), QStringLiteral("배송원 %1").arg(i)}});
            const kv::PackedRow row = kv::PackedRow::fromTexts(v);
            proc_ParseA1Row(o, row);
            // Only a dispatched, started or completed order keeps its taking store.
            const int st = status.at(i).toInt();
            if (st < 3001 || st > 4001)
                v[int(A1::CTH_ST_CODE)].clear();
            for (int k = 0; k < TA1ORDER::kRowTexts; ++k)
                QCOMPARE(o.text(A1(k)), v.at(k));
            QCOMPARE(o.ORD_STATUS_CD(), status.at(i));
            if (copy) {
                for (int k = 0; k < TA1ORDER::kRowTexts; ++k)
                    QCOMPARE(copy->text(A1(k)), copied.at(k));
            }
            // Writing the record leaves the row as received.
            const QStringList received = row.texts();
            TA1ORDER written = o;
            written.set(A1::ORD_MEMO, QStringLiteral("바뀐 메모"));
            QCOMPARE(row.texts(), received);
            QCOMPARE(o.ORD_MEMO(), memo.at(i));
            if (i == 1) {
                copy = o;
                copied = v;
            }
        }
    }

    // The delivery group: "0" for the user's own managed delivery type or one of the session's branch
    // types, "1" for any other, the code compared whole (never a prefix) and as text (not ASCII too), in a
    // short list and in a long one alike.
    void shareGroupFollowsTheSessionsDeliveryTypes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("managed");
        QTest::addColumn<int>("branchTypes"); // D0, D1, ... in the session's list
        QTest::addColumn<QString>("group");
        QTest::newRow("the managed type") << "M1"
                                          << "M1" << 0 << "0";
        QTest::newRow("a branch type, short list") << "D2"
                                                   << "M1" << 3 << "0";
        QTest::newRow("no branch type, short list") << "D9"
                                                    << "M1" << 3 << "1";
        QTest::newRow("a prefix of a branch type") << "D"
                                                   << "M1" << 3 << "1";
        QTest::newRow("a branch type, long list") << "D37"
                                                  << "M1" << 40 << "0";
        QTest::newRow("no branch type, long list") << "D40"
                                                   << "M1" << 40 << "1";
        QTest::newRow("not ASCII, listed") << "배송"
                                           << "M1" << 3 << "0";
        QTest::newRow("not ASCII, managed") << "배송"
                                            << "배송" << 0 << "0";
        QTest::newRow("empty code, no managed type") << ""
                                                     << "" << 0 << "0";
        QTest::newRow("empty code, a managed type") << ""
                                                    << "M1" << 3 << "1";
    }
    void shareGroupFollowsTheSessionsDeliveryTypes()
    {
        QFETCH(QString, code);
        QFETCH(QString, managed);
        QFETCH(int, branchTypes);
        QFETCH(QString, group);
        USER_INFO.MNG_DVRY_TYPE_CD = managed;
        gsl_BrCode2.clear();
        for (int i = 0; i < branchTypes; ++i)
            gsl_BrCode2.append(QStringLiteral("D%1").arg(i));
        if (branchTypes > 0)
            gsl_BrCode2.append(QStringLiteral("배송"));
        TA1ORDER o;
        const QStringList v = a1Values(QStringLiteral("N1"), QStringLiteral("1001"), QStringLiteral("1"),
                                       {{int(A1::DVRY_TYPE_CD), code}});
        proc_ParseA1Row(o, kv::PackedRow::fromTexts(v));
        QCOMPARE(o.SHARE_GROUP(), group);
    }

    // The previous state is taken again for every row of an order, into the buffer it already holds: each
    // taking reads exactly the record's texts of that moment, whether they grew, shrank, emptied or hold
    // more than ASCII; a copy of the record taken in between keeps the state it had; a text written
    // afterwards changes that text alone.
    void previousStateIsTakenAgainForEveryRow_data()
    {
        QTest::addColumn<QStringList>("status");
        QTest::addColumn<QStringList>("rider");
        QTest::addColumn<QStringList>("store");
        QTest::newRow("same sizes") << QStringList{"3001", "3003", "3001"} << QStringList{"W1", "W2", "W3"}
                                    << QStringList{"S1", "S2", "S3"};
        QTest::newRow("growing and shrinking")
            << QStringList{"1001", "3001", "4001"} << QStringList{"W1", "W123456789012345678901234567890", "W"}
            << QStringList{"S", "S12345678901234567890123456789012345678901234567890", "S9"};
        QTest::newRow("emptied and back")
            << QStringList{"2001", "", "2002"} << QStringList{"W1", "", "W2"} << QStringList{"", "", "S3"};
        QTest::newRow("not ASCII") << QStringList{"3001", "3003", "3003"}
                                   << QStringList{"배송원 1", "W2", "배송원 두번째"}
                                   << QStringList{"가게", "S", "가게 둘"};
    }
    void previousStateIsTakenAgainForEveryRow()
    {
        QFETCH(QStringList, status);
        QFETCH(QStringList, rider);
        QFETCH(QStringList, store);
        TA1ORDER o;
        std::optional<TA1ORDER> copy;
        for (int i = 0; i < status.size(); ++i) {
            QStringList v = a1Values(QStringLiteral("N%1").arg(i), status.at(i), QStringLiteral("10%1").arg(i));
            v[int(A1::CTH_WK_CODE)] = rider.at(i);
            v[int(A1::ORD_ST_CODE)] = store.at(i);
            proc_ParseA1Row(o, kv::PackedRow::fromTexts(v));
            proc_SnapA1Order(o.OLD_ORDER, o);
            QCOMPARE(o.OLD_ORDER.ORD_NO(), QStringLiteral("N%1").arg(i));
            QCOMPARE(o.OLD_ORDER.ORD_STATUS_CD(), o.ORD_STATUS_CD());
            QCOMPARE(o.OLD_ORDER.MOD_DATE_STAMP(), QStringLiteral("10%1").arg(i));
            QCOMPARE(o.OLD_ORDER.CTH_WK_CODE(), rider.at(i));
            QCOMPARE(o.OLD_ORDER.ORD_ST_CODE(), store.at(i));
            QCOMPARE(o.OLD_ORDER.EA_LAT_Y(), o.EA_LAT_Y());
            QCOMPARE(o.OLD_ORDER.POS_TYPE_CD(), o.POS_TYPE_CD());
            QCOMPARE(o.OLD_ORDER.isEmpty(A1Old::CTH_WK_CODE), rider.at(i).isEmpty());
            if (copy) {
                // The copy still holds the state of the row before.
                QCOMPARE(copy->OLD_ORDER.ORD_NO(), QStringLiteral("N%1").arg(i - 1));
                QCOMPARE(copy->OLD_ORDER.CTH_WK_CODE(), rider.at(i - 1));
                QCOMPARE(copy->OLD_ORDER.ORD_ST_CODE(), store.at(i - 1));
            }
            copy = o;
        }
        o.OLD_ORDER.set(A1Old::CTH_WK_CODE, QStringLiteral("새 배송원"));
        QCOMPARE(o.OLD_ORDER.CTH_WK_CODE(), QStringLiteral("새 배송원"));
        QCOMPARE(o.OLD_ORDER.ORD_STATUS_CD(), o.ORD_STATUS_CD());
        QCOMPARE(o.OLD_ORDER.ORD_ST_CODE(), store.constLast());
        QCOMPARE(copy->OLD_ORDER.CTH_WK_CODE(), rider.constLast());
    }

    // The previous state copies each text by its length (short ones without a call): every length from
    // empty to past the short ones reads back exactly, next to neighbours of every other length.
    void previousStateCopiesTextsOfEveryLength_data()
    {
        QTest::addColumn<int>("length");
        for (int n = 0; n <= 40; ++n)
            QTest::addRow("%d bytes", n) << n;
    }
    void previousStateCopiesTextsOfEveryLength()
    {
        QFETCH(int, length);
        const auto textOf = [](int n, int seed) {
            QByteArray t;
            for (int i = 0; i < n; ++i)
                t += char('A' + (seed * 7 + i * 3) % 26);
            return t;
        };
        TA1OLDORDER old;
        for (int shift = 0; shift < TA1OLDORDER::kCount; ++shift) {
            QByteArray texts[TA1OLDORDER::kCount];
            QByteArrayView views[TA1OLDORDER::kCount];
            for (int k = 0; k < TA1OLDORDER::kCount; ++k) {
                texts[k] = textOf(k == shift ? length : (length + k * 5) % 41, k + shift);
                views[k] = texts[k];
            }
            old.assignUtf8(views);
            for (int k = 0; k < TA1OLDORDER::kCount; ++k)
                QCOMPARE(old.utf8(static_cast<A1Old>(k)).toByteArray(), texts[k]);
        }
    }

    // The derived texts are made when read: after any change they read as the record's fields now give
    // them, for the record and for a copy taken before they were read, and a copy keeps its own.
    void derivedTextsFollowEveryChange()
    {
        const PA1Order o = record(a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("1"),
                                           {{ADDR4, QStringLiteral("서울 강남구 역삼동")}}));
        const QString first = o->DERIVED().addr();
        QVERIFY(first.contains(QStringLiteral("역삼동")));
        QCOMPARE(o->DERIVED().addrInitials(), DivHan2(first));

        o->set(A1::EA_ADDR_4, QStringLiteral("부산 해운대구 우동"));
        refreshDerived(*o);
        const TA1ORDER copy = *o; // taken while the texts are out of date
        const QString second = o->DERIVED().addr();
        QVERIFY(second.contains(QStringLiteral("우동")));
        QCOMPARE(o->DERIVED().addrInitials(), DivHan2(second));
        QCOMPARE(copy.DERIVED().addr(), second);

        TA1ORDER other = *o;
        other.set(A1::EA_ADDR_4, QStringLiteral("대구 중구 동인동"));
        refreshDerived(other);
        QVERIFY(other.DERIVED().addr().contains(QStringLiteral("동인동")));
        QCOMPARE(o->DERIVED().addr(), second);
    }
};

QTEST_MAIN(TestOrderRows)
#include "tst_orderrows.moc"
