// The generated organisation at 1, 4 and 16 times the demo's size: the demo's own organisation unchanged at 1,
// and at every size one branch, delivery type and store per code, every store in a branch of its head office
// with its delivery type, goods groups and goods.

#include "reference_seed.h"
#include "testserver.h"

#include <QCryptographicHash>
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
};

QTEST_GUILESS_MAIN(TestOrgScale)
#include "tst_orgscale.moc"
