// The generated organisation at 1, 4 and 16 times the demo's size: the demo's own organisation unchanged at 1,
// and at every size one branch, delivery type and store per code, every store in a branch of its head office
// with its delivery type, goods groups and goods. The day's delivery orders grow with it: the demo's day unchanged
// at 1, as many times the orders at every size, at stores and riders of that organisation, and the head office's
// first live list paged as asked.

#include "orders_seed.h"
#include "procs_login.h"
#include "procs_orders.h"
#include "rawclient.h"
#include "reference_seed.h"
#include "testserver.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QSet>
#include <QtTest>

namespace {

using kvts::Dataset;
namespace ref = kvts::reference;

// A digest of every table of the organisation, rows in order.
QByteArray digest(const Dataset &data)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString &t : {ref::tCodes, ref::tHd, ref::tBr, ref::tStores, ref::tDvryOut, ref::tGoodsGrp, ref::tGoods})
        for (const Dataset::Row &r : data.rows(t)) {
            h.addData(r.join(QChar(0x1f)).toUtf8());
            h.addData(QByteArrayView("\n"));
        }
    return h.result().toHex();
}

// The values of one column of a table, checked for repeats.
QSet<QString> distinctColumn(const Dataset &data, const QString &table, int column, bool *unique)
{
    QSet<QString> out;
    const QList<Dataset::Row> rows = data.rows(table);
    for (const Dataset::Row &r : rows)
        out.insert(r.value(column));
    *unique = out.size() == rows.size();
    return out;
}

namespace orders = kvts::orders;

// The day's orders of a server of that scale, on a day under way as the demo opens (the earlier day played);
// `steps` more generator steps after it, as the live lists' requests make them.
QList<orders::DemoOrder> dayOrders(kvts::TestServer &server, int steps = 0)
{
    server.data().setValue(orders::kEarlierStepsValue, QString::number(orders::kEarlierDaySteps));
    QList<orders::DemoOrder> out;
    orders::withOrderGenerator(server.data(), [&](orders::OrderGenerator &gen) {
        for (int i = 0; i < steps; ++i)
            gen.advance();
        out = gen.orders();
    });
    return out;
}

// Seconds from the day's first order to its last change.
qint64 daySpan(const QList<orders::DemoOrder> &day)
{
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    QString first = day.constFirst().ordDate, last;
    for (const orders::DemoOrder &o : day) {
        first = std::min(first, o.ordDate);
        last = std::max(last, o.modDate);
    }
    return QDateTime::fromString(first, format).secsTo(QDateTime::fromString(last, format));
}

qsizetype liveCount(const QList<orders::DemoOrder> &day)
{
    return std::count_if(day.cbegin(), day.cend(), [](const orders::DemoOrder &o) { return !o.isFinished(); });
}

} // namespace

class TestOrgScale : public QObject
{
    Q_OBJECT

private slots:
    // The demo's organisation, as the roads and the demo know it, is what scale 1 makes.
    void demoUnchanged()
    {
        Dataset data;
        ref::seedOrganisation(data);
        QCOMPARE(digest(data), QByteArray("6240842703fccc0c34d31c04752eb03fc6dad5b8"));
        Dataset same;
        ref::Sizes one;
        one.scale = 1;
        ref::seedOrganisation(same, one);
        QCOMPARE(digest(same), digest(data));
    }

    void sizes_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("branches");
        QTest::addColumn<int>("stores");
        QTest::newRow("1x") << 1 << 16 << 400;
        QTest::newRow("4x") << 4 << 64 << 1600;
        QTest::newRow("16x") << 16 << 256 << 6400;
        QTest::newRow("beyond the largest: 16x") << 40 << 256 << 6400;
    }
    void sizes()
    {
        QFETCH(int, scale);
        QFETCH(int, branches);
        QFETCH(int, stores);
        // Made as the hand-run server makes it, through the server's options.
        kvts::TestServer::Options options;
        options.scale = scale;
        kvts::TestServer server(options);
        const Dataset &data = server.data();

        bool unique = false;
        const QSet<QString> brCodes = distinctColumn(data, ref::tBr, 0, &unique);
        QVERIFY2(unique, "a branch code repeats");
        QCOMPARE(brCodes.size(), branches);
        QSet<QString> dvryTypes = distinctColumn(data, ref::tBr, 5, &unique);
        QVERIFY2(unique, "a branch's delivery type repeats");
        // The same-day store comes on top of the generated ones.
        const QSet<QString> stCodes = distinctColumn(data, ref::tStores, ref::S_ST_CODE, &unique);
        QVERIFY2(unique, "a store code repeats");
        QCOMPARE(stCodes.size(), stores + 1);
        QVERIFY(stCodes.contains(ref::kSameDayStore));

        QHash<QString, QString> hdOfBranch;
        for (const Dataset::Row &b : data.rows(ref::tBr))
            hdOfBranch.insert(b.value(0), b.value(9));
        int ofFirstHd = 0;
        for (const Dataset::Row &s : data.rows(ref::tStores)) {
            QVERIFY2(hdOfBranch.value(s.value(ref::S_BR_CODE)) == s.value(ref::S_HD_CODE),
                     qPrintable(s.value(ref::S_ST_CODE)));
            QVERIFY(dvryTypes.contains(s.value(ref::S_DVRY_TYPE_CD)));
            ofFirstHd += s.value(ref::S_HD_CODE) == QLatin1String("H0001") ? 1 : 0;
        }
        // The head office of the demo's head-office user holds half the organisation.
        QCOMPARE(ofFirstHd, stores / 2 + 1);
        // Every delivery type of a branch is a code of group O8.
        QSet<QString> o8;
        for (const Dataset::Row &c : data.findRows(ref::tCodes, 0, QStringLiteral("O8")))
            o8.insert(c.value(2));
        QVERIFY(dvryTypes.subtract(o8).isEmpty());

        QCOMPARE(data.rows(ref::tDvryOut).size(), stores + 1);
        QCOMPARE(data.rows(ref::tGoodsGrp).size(), 3 * (stores + 1));
        // Twelve goods a store, the long menu's store its own 2,600.
        QCOMPARE(data.rows(ref::tGoods).size(), 12 * (stores + 1) - 12 + ref::kLongMenuGoods);
    }

    // The demo's day, which every road and the demo know, is what scale 1 makes: the day under way and the steps
    // the live lists' requests make after it, every row as the lists send it.
    void demoDayUnchanged()
    {
        kvts::TestServer server;
        const QList<orders::DemoOrder> day = dayOrders(server, 40);
        QCryptographicHash h(QCryptographicHash::Sha1);
        for (const orders::DemoOrder &o : day) {
            h.addData(orders::orderRowValues(o).join(QChar(0x1f)).toUtf8());
            h.addData(QByteArrayView("\n"));
        }
        QCOMPARE(day.size(), 110);
        QCOMPARE(h.result().toHex(), QByteArray("bf3c8f7fcca0e1c02ad02f1b2fe905f9617ce7de"));
    }

    void ordersGrow_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("1x") << 1;
        QTest::newRow("4x") << 4;
        QTest::newRow("16x") << 16;
    }
    // As many times the orders as the organisation is larger, spread as at 1x: the home branch keeps about the
    // orders it has at 1x, the others go to the rest of the organisation (half of it the first head office's),
    // and every order's store and rider is one of that organisation.
    void ordersGrow()
    {
        QFETCH(int, scale);
        kvts::TestServer demo;
        const QList<orders::DemoOrder> demoDay = dayOrders(demo);
        kvts::TestServer::Options options;
        options.scale = scale;
        kvts::TestServer server(options);
        const QList<orders::DemoOrder> day = dayOrders(server);

        // Every arrival of the demo's day brings `scale` orders; as many more move on, so about as many times
        // the orders are still on their way.
        QCOMPARE(day.size(), scale * demoDay.size());
        const double liveRatio = double(liveCount(day)) / double(scale * liveCount(demoDay));
        QVERIFY2(liveRatio > 0.75 && liveRatio < 1.25, qPrintable(QString::number(liveRatio)));
        // Its changes come as many times as fast: the day under way spans the demo's hours.
        const double spanRatio = double(daySpan(day)) / double(daySpan(demoDay));
        QVERIFY2(spanRatio > 0.75 && spanRatio < 1.25, qPrintable(QString::number(spanRatio)));

        const Dataset &data = server.data();
        QHash<QString, QString> branchOf;
        QSet<QString> deleted;
        for (const Dataset::Row &r : data.rows(ref::tStores)) {
            branchOf.insert(r.value(ref::S_ST_CODE), r.value(ref::S_BR_CODE));
            if (r.value(ref::S_DATA_STAUS) == QLatin1String("0"))
                deleted.insert(r.value(ref::S_ST_CODE));
        }
        QSet<QString> riders;
        for (const Dataset::Row &r : data.rows(QStringLiteral("ref_riders")))
            riders.insert(r.value(5));
        QSet<QString> statuses, stores;
        int home = 0, demoHome = 0, firstHd = 0;
        for (const orders::DemoOrder &o : day) {
            QVERIFY2(branchOf.contains(o.store.code) && o.store.code != ref::kSameDayStore, qPrintable(o.ordNo));
            QCOMPARE(o.store.brCode, branchOf.value(o.store.code));
            QVERIFY2(o.rider.code.isEmpty() || riders.contains(o.rider.code), qPrintable(o.ordNo));
            // A larger organisation's orders pass its deleted stores by (the demo's day is as it always was).
            QVERIFY2(scale == 1 || !deleted.contains(o.store.code), qPrintable(o.ordNo));
            QVERIFY(o.store.hdCode == QLatin1String("H0001") || o.store.hdCode == QLatin1String("H0002"));
            statuses.insert(o.status);
            stores.insert(o.store.code);
            home += o.store.brCode == kvts::login::demoBranch ? 1 : 0;
            firstHd += o.store.hdCode == QLatin1String("H0001") ? 1 : 0;
        }
        for (const orders::DemoOrder &o : demoDay)
            demoHome += o.store.brCode == kvts::login::demoBranch ? 1 : 0;
        // Every status of the demo's day at every size.
        QCOMPARE(statuses.size(), 6);
        QVERIFY2(home >= demoHome * 3 / 4 && home <= demoHome * 5 / 4, qPrintable(QString::number(home)));
        const int others = int(day.size()) - home;
        const int othersOfFirstHd = firstHd - home;
        if (scale > 1) {
            QVERIFY2(othersOfFirstHd > others * 2 / 5 && othersOfFirstHd < others * 3 / 5,
                     qPrintable(QString::number(othersOfFirstHd)));
            // Spread over the organisation, not a few stores.
            QVERIFY2(stores.size() > day.size() / 2, qPrintable(QString::number(stores.size())));
        }
    }

    void firstLiveListPaged_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("perPage");
        QTest::newRow("1x, one page") << 1 << QStringLiteral("100");
        QTest::newRow("4x, 100 a page") << 4 << QStringLiteral("100");
        QTest::newRow("16x, 100 a page") << 16 << QStringLiteral("100");
        QTest::newRow("16x, 3000 a page") << 16 << QStringLiteral("3000");
    }
    // The head office's first live list over the wire: every live order of its stores once, in order, in pages
    // of the rows asked for (all full but the last), each page with the list's stamp.
    void firstLiveListPaged()
    {
        QFETCH(int, scale);
        QFETCH(QString, perPage);
        kvts::TestServer::Options options;
        options.scale = scale;
        kvts::TestServer server(options);
        server.data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("0"));
        QStringList want;
        for (const orders::DemoOrder &o : dayOrders(server))
            if (!o.isFinished() && o.store.hdCode == QLatin1String("H0001"))
                want << o.ordNo;
        QVERIFY(server.start());
        rawclient::Client client;
        QVERIFY(client.connectTo(server.port()));
        QCOMPARE(client.exchangeKey().value_or(QByteArray()), QByteArray("OK"));
        const QString sep = rawclient::kSep;
        const QString val = QStringLiteral("demohq") + sep + QStringLiteral("7001") + sep + QStringLiteral("H0001") +
                            sep + sep + sep + QStringLiteral("0") + sep + sep + QStringLiteral("0") + sep;
        const QStringList frames =
            client.call(rawclient::requestJson(orders::kOrderProc, QStringLiteral("ADM10"), val, perPage), 30000);

        const int rowsPerPage = perPage.toInt();
        QCOMPARE(frames.size(), int((want.size() + rowsPerPage - 1) / rowsPerPage));
        QVERIFY(frames.constLast().startsWith(QLatin1Char('1')));
        QStringList got;
        QSet<QString> stamps;
        for (qsizetype i = 0; i < frames.size(); ++i) {
            const QJsonObject page = rawclient::payloadOf(frames.at(i));
            QCOMPARE(page.value(QStringLiteral("OUT_CODE")).toString(), QStringLiteral("1"));
            stamps.insert(page.value(QStringLiteral("OUT_VAL")).toString());
            const QJsonArray rows = page.value(QStringLiteral("OUT_ROW1")).toArray();
            if (i + 1 < frames.size())
                QCOMPARE(rows.size(), rowsPerPage);
            for (const QJsonValue &r : rows)
                got << r.toString().section(sep, 0, 0);
        }
        QCOMPARE(stamps.size(), 1);
        QCOMPARE(got, want);
    }
};

QTEST_GUILESS_MAIN(TestOrgScale)
#include "tst_orgscale.moc"
