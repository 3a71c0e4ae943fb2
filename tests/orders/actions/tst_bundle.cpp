// The bundle window against the local test server and a real delivery applier: opening for the menu's
// order, the bundle requests as the server receives them, refusals that send nothing, the failure boxes,
// the moves between the two grids, the check-all box, and the upkeep while a batch is applied (the window
// closes after the batch, tells the user then, and never re-enters the applier).

#include "../orderfixtures.h"
#include "../sessiontestbed.h"
#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "channel/outcome.h"
#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/messages.h"
#include "msgboxanswerer.h"
#include "orders/actions/frm_ord_bundle.h"
#include "orders/delivery/deliveryapplier.h"
#include "serverfixture.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include "widgets/grids/gridfilter.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using kv::orders::BundleModel;
using kv::orders::OrdBundle;
using kv::test::a1Values;
using kv::test::MsgBoxAnswerer;

namespace {

const QString S = QStringLiteral("\u2502");
const QString kProc = QStringLiteral("CS01_64_V01");
constexpr int kGrpNo = 114;
constexpr int kManual = 120;

// A requested order of branch B1; manual "Y" lets a dispatcher bundle it.
QStringList requested(const QString &no, const QString &stamp, const QString &grp = {},
                      const QString &manual = QStringLiteral("Y"), const QString &status = QStringLiteral("2001"))
{
    return a1Values(no, status, stamp, {{kGrpNo, grp}, {kManual, manual}});
}

// An answer of the bundle procedure; without a row when hasRow is false.
kvts::Reply groupReply(const QString &grp, bool hasRow = true)
{
    QJsonObject page = kvts::result(QStringLiteral("1"));
    page.insert(QStringLiteral("OUT_ROW1"), hasRow ? QJsonArray{QString(grp + S)} : QJsonArray());
    return kvts::Reply::single(page);
}

// A requested, hand-bundleable candidate with a store name and amounts.
QStringList priced(const QString &no, const QString &stamp, const QString &store, int dvry, int ordAmt, int payAmt,
                   const QString &takeout = QStringLiteral("N"), const QString &manual = QStringLiteral("Y"))
{
    auto at = [](A1 c) { return static_cast<int>(c); };
    return a1Values(no, QStringLiteral("2001"), stamp,
                    {{kManual, manual},
                     {kv::test::ST_NAME, store},
                     {kv::test::TAKEOUT, takeout},
                     {kv::test::DVRY_AMT, QString::number(dvry)},
                     {at(A1::ORD_AMT), QString::number(ordAmt)},
                     {kv::test::PAY_AMT, QString::number(payAmt)},
                     {at(A1::DISCOUNT_AMT), QStringLiteral("100")},
                     {at(A1::DVRY_EX_CHARGE), QStringLiteral("500")},
                     {kv::test::MNG_FEE, QStringLiteral("300")}});
}

} // namespace

class TestBundle : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::SessionTestbed> m_bed;
    std::unique_ptr<kv::orders::BoardCounters> m_counters;
    std::unique_ptr<kv::orders::DeliveryOrderModel> m_live, m_comp;
    std::unique_ptr<kv::orders::DeliveryApplier> m_applier;
    QPointer<TfrmOrdBundle> m_w;
    int m_reloads = 0;
    int m_applies = 0;

    kvts::TestServer &server() { return m_bed->server(); }
    OrdBundle &b() { return m_w->bundle(); }

    void apply(const QString &stamp, const QList<QStringList> &rows)
    {
        const kv::orders::BatchBuild built =
            kv::orders::buildA1Batch(QStringLiteral("CS01_01_V07"), false, stamp, {kv::test::page(rows)});
        m_applier->enqueue(*built.batch);
        QVERIFY(m_applier->applyNext());
    }
    // The board with the live orders, and the window opened for ordNo.
    void open(const QString &ordNo, const QList<QStringList> &rows)
    {
        apply(QString(), rows);
        m_w = new TfrmOrdBundle;
        const PA1Order base = m_live->orders().find(ordNo);
        QVERIFY(b().fill(ordNo, base ? base->ORD_GRP_NO() : QString(), m_live->orders()));
        b().reloadOrders = [this] { ++m_reloads; };
        m_w->attachApplier(m_applier.get());
        m_w->show();
        QVERIFY(gb_OrdBundle);
    }
    QStringList shownCandidates() const
    {
        QStringList out;
        const QAbstractItemModel *m = m_w->CTV_MAIN2->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, BundleModel::ORD_NO).data().toString();
        return out;
    }
    void checkCandidate(const QString &ordNo)
    {
        const int r = b().candidates()->indexOf(ordNo);
        QVERIFY(r >= 0);
        b().CTV_MAIN2CellClick(r);
    }
    void checkMember(const QString &ordNo)
    {
        const int r = b().members()->indexOf(ordNo);
        QVERIFY(r >= 0);
        b().CTV_MAINCellClick(r);
    }
    QStringList sent() const
    {
        QStringList out;
        for (const kvts::Request &r : m_bed->server().requests(kProc))
            out << r.rawVal;
        return out;
    }
    // Lets a closed window go (it frees itself when closed).
    bool windowGone()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_w.isNull();
    }

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        m_bed = std::make_unique<kv::test::SessionTestbed>();
        gb_OrdBundle = false;
        QVERIFY(m_bed->connect());
        m_counters = std::make_unique<kv::orders::BoardCounters>();
        m_live = std::make_unique<kv::orders::DeliveryOrderModel>(kv::orders::DeliveryOrderModel::Grid::Live,
                                                                  m_counters.get());
        m_comp = std::make_unique<kv::orders::DeliveryOrderModel>(kv::orders::DeliveryOrderModel::Grid::Completed,
                                                                  m_counters.get());
        m_applier = std::make_unique<kv::orders::DeliveryApplier>(m_live.get(), m_comp.get());
        m_applies = 0;
        m_applier->onApply = [this](const kv::orders::OrderBatch &) { ++m_applies; };
        m_applier->pausePoll = [] {};
        m_applier->resumePoll = [] {};
        m_applier->proc_Filter = [] {};
        m_reloads = 0;
    }
    void cleanup()
    {
        delete m_w;
        QVERIFY(!gb_OrdBundle);
        QVERIFY(!m_applier->bundle());
        m_applier.reset();
        m_live.reset();
        m_comp.reset();
        m_bed.reset();
    }

    // The base order alone above; below every other requested order outside a bundle, of which the grid
    // shows the ones a dispatcher may bundle by hand.
    void openingFillsBothGrids()
    {
        open(QStringLiteral("A1"), {requested(QStringLiteral("A1"), QStringLiteral("1")),
                                    requested(QStringLiteral("B1"), QStringLiteral("1")),
                                    requested(QStringLiteral("C1"), QStringLiteral("1"), {}, QStringLiteral("N")),
                                    requested(QStringLiteral("D1"), QStringLiteral("1"), QStringLiteral("777")),
                                    a1Values(QStringLiteral("E1"), QStringLiteral("3001"), QStringLiteral("1"))});
        QCOMPARE(b().FGrpOrdNo(), QStringList{QStringLiteral("A1")});
        QCOMPARE(b().FOrdBundleOrdNo(), (QStringList{QStringLiteral("B1"), QStringLiteral("C1")}));
        QCOMPARE(shownCandidates(), QStringList{QStringLiteral("B1")});
        QCOMPARE(b().edtOrdNo, QStringLiteral("A1"));
        QVERIFY(b().edtGrpNo.isEmpty());
        QCOMPARE(m_w->CTV_MAIN->model()->headerData(BundleModel::ADDR4, Qt::Horizontal).toString(),
                 QStringLiteral("도착지"));
        QVERIFY(m_w->CTV_MAIN->isColumnHidden(BundleModel::ORD_NO));
    }

    // An order of a bundle opens with the other members of its bundle above.
    void openingInBundleShowsItsMembers()
    {
        open(QStringLiteral("A1"), {requested(QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("900")),
                                    requested(QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("900")),
                                    requested(QStringLiteral("C1"), QStringLiteral("1"), QStringLiteral("901")),
                                    requested(QStringLiteral("D1"), QStringLiteral("1"))});
        QCOMPARE(b().edtGrpNo, QStringLiteral("900"));
        QCOMPARE(b().FGrpOrdNo(), (QStringList{QStringLiteral("A1"), QStringLiteral("B1")}));
        QCOMPARE(b().FOrdBundleOrdNo(), QStringList{QStringLiteral("D1")});
    }

    // "추가": the first candidate creates the bundle with the list of its orders, the next joins it by the
    // group number; a reply without a group number or with a failure code is a failure box, the candidate
    // stays below, and the board reloads in every case. A reply lost or unreadable leaves the bundle unknown:
    // the user gets the network text, the candidate stays below and the board is read again.
    void addRequests_data()
    {
        QTest::addColumn<QString>("reply"); // a group number, or "fail"
        QTest::addColumn<QString>("params");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("members");
        const QString create = QStringLiteral("0│tester│5││A1,B1,│");
        QTest::newRow("created") << "500001" << create << QString()
                                 << QStringList{QStringLiteral("A1"), QStringLiteral("B1")};
        QTest::newRow("zero group") << "0" << create << kv::orders::kBundleFailed << QStringList{QStringLiteral("A1")};
        QTest::newRow("empty group") << "blank" << create << kv::orders::kBundleFailed
                                     << QStringList{QStringLiteral("A1")};
        QTest::newRow("failure code") << "fail" << create << kv::orders::kBundleFailed
                                      << QStringList{QStringLiteral("A1")};
        QTest::newRow("reply lost") << "lost" << create << kv::unknownOutcomeText()
                                    << QStringList{QStringLiteral("A1")};
        QTest::newRow("reply not JSON") << "html" << create << kv::unknownOutcomeText()
                                        << QStringList{QStringLiteral("A1")};
    }
    // The scripted answer of a data row's reply kind.
    static kvts::Reply bundleAnswer(const QString &reply)
    {
        if (reply == QLatin1String("fail"))
            return kvts::Reply::result(QStringLiteral("-1"), QStringLiteral("거절"));
        if (reply == QLatin1String("lost"))
            return kvts::Reply().drop();
        if (reply == QLatin1String("html"))
            return kvts::Reply::single(QStringLiteral("<html>"));
        return groupReply(reply == QLatin1String("blank") ? QString() : reply);
    }
    void addRequests()
    {
        QFETCH(QString, reply);
        QFETCH(QString, params);
        QFETCH(QString, box);
        QFETCH(QStringList, members);
        open(QStringLiteral("A1"), {requested(QStringLiteral("A1"), QStringLiteral("1")),
                                    requested(QStringLiteral("B1"), QStringLiteral("1"))});
        QVERIFY(!LAN_NET_FAIL.isEmpty());
        server().scriptReply(kProc, bundleAnswer(reply));
        checkCandidate(QStringLiteral("B1"));
        MsgBoxAnswerer boxes;
        if (!box.isEmpty())
            boxes.ok();
        b().btnOrdBundleAddClick();
        QCOMPARE(sent(), QStringList{params});
        QCOMPARE(boxes.texts(), box.isEmpty() ? QStringList() : QStringList{box});
        QCOMPARE(b().FGrpOrdNo(), members);
        QCOMPARE(b().FOrdBundleOrdNo().contains(QStringLiteral("B1")), members.size() == 1);
        QCOMPARE(b().edtGrpNo, members.size() == 2 ? reply : QString());
        QCOMPARE(m_reloads, 1);
        QVERIFY(gb_OrdBundle);
    }

    // A second "추가" sends the group number with the order; checked candidates go from the last up.
    void secondAddJoinsByGroupNumber()
    {
        open(QStringLiteral("A1"), {requested(QStringLiteral("A1"), QStringLiteral("1")),
                                    requested(QStringLiteral("B1"), QStringLiteral("1")),
                                    requested(QStringLiteral("C1"), QStringLiteral("1"))});
        server().scriptReply(kProc, groupReply(QStringLiteral("500001")));
        server().scriptReply(kProc, groupReply(QStringLiteral("500001")));
        checkCandidate(QStringLiteral("B1"));
        checkCandidate(QStringLiteral("C1"));
        b().btnOrdBundleAddClick();
        QCOMPARE(sent(), (QStringList{QStringLiteral("0│tester│5││A1,C1,│"), QStringLiteral("1│tester│5│500001│B1│")}));
        QCOMPARE(b().FGrpOrdNo(), (QStringList{QStringLiteral("A1"), QStringLiteral("C1"), QStringLiteral("B1")}));
        QVERIFY(b().FOrdBundleOrdNo().isEmpty());
    }

    // Joining needs the bundle's number: without one the user is told, the window closes, and nothing is
    // sent.
    void addWithoutGroupNumberSendsNothing()
    {
        open(QStringLiteral("A1"), {requested(QStringLiteral("A1"), QStringLiteral("1")),
                                    requested(QStringLiteral("B1"), QStringLiteral("1")),
                                    requested(QStringLiteral("C1"), QStringLiteral("1"))});
        server().scriptReply(kProc, groupReply(QString(), false)); // accepted, but no group number came back
        checkCandidate(QStringLiteral("B1"));
        b().btnOrdBundleAddClick();
        QCOMPARE(b().FGrpOrdNo().size(), 2);
        QVERIFY(b().edtGrpNo.isEmpty());
        server().clearRecords();
        checkCandidate(QStringLiteral("C1"));
        MsgBoxAnswerer boxes;
        boxes.ok();
        b().btnOrdBundleAddClick();
        QCOMPARE(boxes.texts(), QStringList{kv::orders::kBundleNoGroup});
        QVERIFY(sent().isEmpty());
        QVERIFY(!gb_OrdBundle);
        QVERIFY(windowGone());
    }

    // "삭제": the base order leaving with three members left makes the first remaining one the base; the
    // bundle left with one order closes the window.
    void deleteMovesBaseAndCloses()
    {
        const QString g = QStringLiteral("900");
        open(QStringLiteral("A1"), {requested(QStringLiteral("A1"), QStringLiteral("1"), g),
                                    requested(QStringLiteral("B1"), QStringLiteral("1"), g),
                                    requested(QStringLiteral("C1"), QStringLiteral("1"), g),
                                    requested(QStringLiteral("D1"), QStringLiteral("1"), g)});
        server().scriptReply(kProc, groupReply(g), 3);
        checkMember(QStringLiteral("A1"));
        b().btnOrdBundleDelClick();
        QCOMPARE(sent(), QStringList{QStringLiteral("2│tester│5│900│A1│")});
        QCOMPARE(b().FGrpOrdNo(), (QStringList{QStringLiteral("B1"), QStringLiteral("C1"), QStringLiteral("D1")}));
        QCOMPARE(b().edtOrdNo, QStringLiteral("B1"));
        QVERIFY(b().FOrdBundleOrdNo().contains(QStringLiteral("A1")));
        QVERIFY(gb_OrdBundle);
        checkMember(QStringLiteral("C1"));
        checkMember(QStringLiteral("D1"));
        b().btnOrdBundleDelClick();
        QCOMPARE(sent().size(), 3);
        QCOMPARE(sent().at(1), QStringLiteral("2│tester│5│900│D1│"));
        QVERIFY(!gb_OrdBundle);
        QCOMPARE(m_reloads, 2);
        QVERIFY(windowGone());
    }

    // "삭제" and "전체삭제" of a one-order bundle: the user is asked to choose again and the window closes;
    // only the dissolve is still sent.
    void singleOrderBundle_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<QStringList>("params");
        QTest::newRow("delete") << false << QStringList();
        QTest::newRow("delete all") << true << QStringList{QStringLiteral("3│tester│5│900││")};
    }
    void singleOrderBundle()
    {
        QFETCH(bool, all);
        QFETCH(QStringList, params);
        open(QStringLiteral("A1"), {requested(QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("900"))});
        server().scriptReply(kProc, groupReply(QStringLiteral("900")));
        MsgBoxAnswerer boxes;
        boxes.ok();
        all ? b().btnOrdBundleAllCancelClick() : b().btnOrdBundleDelClick();
        QCOMPARE(boxes.texts(), QStringList{kv::orders::kBundleReselect});
        QCOMPARE(sent(), params);
        QVERIFY(windowGone());
    }

    // "전체삭제" dissolves the bundle: success closes the window, a failure tells the user and keeps it; a
    // lost reply tells that the outcome is unknown, keeps the window and reads the board again, sending
    // nothing more.
    void deleteAll_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("box");
        QTest::newRow("dissolved") << "900" << QString();
        QTest::newRow("refused") << "0" << kv::orders::kBundleFailed;
        QTest::newRow("reply lost") << "lost" << kv::unknownOutcomeText();
    }
    void deleteAll()
    {
        QFETCH(QString, reply);
        QFETCH(QString, box);
        const bool ok = box.isEmpty();
        open(QStringLiteral("A1"), {requested(QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("900")),
                                    requested(QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("900"))});
        server().scriptReply(kProc, bundleAnswer(reply));
        MsgBoxAnswerer boxes;
        if (!ok)
            boxes.ok();
        b().btnOrdBundleAllCancelClick();
        QCOMPARE(sent(), QStringList{QStringLiteral("3│tester│5│900││")});
        QCOMPARE(boxes.texts(), ok ? QStringList() : QStringList{box});
        QCOMPARE(gb_OrdBundle, !ok);
        QCOMPARE(m_reloads, 1);
        QCOMPARE(windowGone(), ok);
    }

    // A member or the base order changing under the open window: the batch is applied whole without a
    // box, then the window closes and the user is told; the applier is not entered again.
    void batchClosesWindowAfterApply_data()
    {
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("box");
        const QString g = QStringLiteral("900");
        QTest::newRow("member dispatched")
            << a1Values(QStringLiteral("B1"), QStringLiteral("3001"), QStringLiteral("2"),
                        {{kGrpNo, g}, {kManual, QStringLiteral("Y")}})
            << kv::orders::kBundleMemberChanged;
        QTest::newRow("base dispatched") << a1Values(QStringLiteral("A1"), QStringLiteral("3001"), QStringLiteral("2"),
                                                     {{kGrpNo, g}, {kManual, QStringLiteral("Y")}})
                                         << kv::orders::kBundleBaseChanged;
        QTest::newRow("base regrouped") << requested(QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("901"))
                                        << kv::orders::kBundleBaseChanged;
        QTest::newRow("base completed") << a1Values(QStringLiteral("A1"), QStringLiteral("4001"), QStringLiteral("2"),
                                                    {{kGrpNo, g}})
                                        << QString();
    }
    void batchClosesWindowAfterApply()
    {
        QFETCH(QStringList, row);
        QFETCH(QString, box);
        const QString g = QStringLiteral("900");
        open(QStringLiteral("A1"), {requested(QStringLiteral("A1"), QStringLiteral("1"), g),
                                    requested(QStringLiteral("B1"), QStringLiteral("1"), g),
                                    requested(QStringLiteral("C1"), QStringLiteral("1"), g)});
        MsgBoxAnswerer boxes;
        if (!box.isEmpty())
            boxes.ok();
        int boxesDuringApply = -1;
        bool openDuringApply = true;
        m_applier->proc_Filter = [&] {
            boxesDuringApply = boxes.shownCount();
            openDuringApply = gb_OrdBundle;
        };
        // A second batch waits behind the first: the close must not apply it.
        m_applier->enqueue(*kv::orders::buildA1Batch(QStringLiteral("CS01_01_V07"), false, QStringLiteral("S2"),
                                                     {kv::test::page({row})})
                                .batch);
        m_applier->enqueue(
            *kv::orders::buildA1Batch(QStringLiteral("CS01_01_V07"), false, QStringLiteral("S3"),
                                      {kv::test::page({requested(QStringLiteral("D1"), QStringLiteral("3"))})})
                 .batch);
        const int before = m_applies;
        QVERIFY(m_applier->applyNext());
        QCOMPARE(boxesDuringApply, 0);
        QVERIFY(!openDuringApply);
        QCOMPARE(m_applies, before + 1);
        QCOMPARE(m_applier->pending(), 1);
        QCOMPARE(boxes.texts(), box.isEmpty() ? QStringList() : QStringList{box});
        QCOMPARE(m_reloads, 0);
        QVERIFY(windowGone());
        QVERIFY(!m_applier->bundle());
        QVERIFY(m_applier->applyNext()); // the board goes on without the window
    }

    // The upkeep follows the live orders: a new requested order joins the candidates, an order of the
    // bundle joins the members, an order leaving the bundle goes back among the candidates, and a
    // candidate leaving the board is dropped.
    void upkeepFollowsLiveOrders()
    {
        const QString g = QStringLiteral("900");
        open(QStringLiteral("A1"), {requested(QStringLiteral("A1"), QStringLiteral("1"), g),
                                    requested(QStringLiteral("B1"), QStringLiteral("1"), g),
                                    requested(QStringLiteral("C1"), QStringLiteral("1"), g),
                                    requested(QStringLiteral("D1"), QStringLiteral("1"))});
        apply(QStringLiteral("S2"), {requested(QStringLiteral("E1"), QStringLiteral("2")),
                                     requested(QStringLiteral("D1"), QStringLiteral("2"), g),
                                     requested(QStringLiteral("C1"), QStringLiteral("2"))});
        QCOMPARE(b().FGrpOrdNo(), (QStringList{QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("D1")}));
        QCOMPARE(b().FOrdBundleOrdNo(), (QStringList{QStringLiteral("C1"), QStringLiteral("E1")}));
        apply(QStringLiteral("S3"), {a1Values(QStringLiteral("E1"), QStringLiteral("4002"), QStringLiteral("3"))});
        QCOMPARE(b().FOrdBundleOrdNo(), QStringList{QStringLiteral("C1")});
        QVERIFY(gb_OrdBundle);
    }

    // Checking all with the box, then unchecking one row, clears the box.
    void checkAllThenUncheckOne()
    {
        const QString g = QStringLiteral("900");
        open(QStringLiteral("A1"), {requested(QStringLiteral("A1"), QStringLiteral("1"), g),
                                    requested(QStringLiteral("B1"), QStringLiteral("1"), g)});
        m_w->chkCtvMainAllCheck->click();
        QVERIFY(b().chkCtvMainAllCheck);
        QVERIFY(b().members()->row(0).chk && b().members()->row(1).chk);
        QTest::mouseClick(m_w->CTV_MAIN->viewport(), Qt::LeftButton, {},
                          m_w->CTV_MAIN->visualRect(m_w->CTV_MAIN->model()->index(1, BundleModel::ADDR4)).center());
        QVERIFY(!b().members()->row(1).chk);
        QVERIFY(!b().chkCtvMainAllCheck);
        QVERIFY(!m_w->chkCtvMainAllCheck->isChecked());
    }

    // The lower grid's footer sums the rows it shows: the candidate filter first, then the filter row
    // (store name) and the header value list (delivery fee), ANDed.
    void footerSumsShownCandidates_data()
    {
        QTest::addColumn<QString>("storeText");
        QTest::addColumn<QString>("feeValue"); // "" = "(전체)"
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QList<qint64>>("sums"); // fee, order amount, pay amount, discount, extra charge, count
        QTest::newRow("candidate filter only") << QString() << QString() << QStringList{"B1", "C1", "D1"}
                                               << QList<qint64>{6500, 43000, 42500, 300, 1500, 3};
        QTest::newRow("filter row") << QStringLiteral("치킨") << QString() << QStringList{"B1", "D1"}
                                    << QList<qint64>{3000, 23000, 22500, 200, 1000, 2};
        QTest::newRow("filter row, one row") << QStringLiteral("피자") << QString() << QStringList{"C1"}
                                             << QList<qint64>{3500, 20000, 20000, 100, 500, 1};
        QTest::newRow("text of a row the candidate filter hides")
            << QStringLiteral("사아") << QString() << QStringList{} << QList<qint64>{0, 0, 0, 0, 0, 0};
        QTest::newRow("header value") << QString() << QStringLiteral("3,000") << QStringList{"B1"}
                                      << QList<qint64>{3000, 15000, 14500, 100, 500, 1};
        QTest::newRow("header value of a take-out (fee 0)")
            << QString() << QStringLiteral("0") << QStringList{"D1"} << QList<qint64>{0, 8000, 8000, 100, 500, 1};
        QTest::newRow("both, ANDed to nothing")
            << QStringLiteral("치킨") << QStringLiteral("3,500") << QStringList{} << QList<qint64>{0, 0, 0, 0, 0, 0};
    }
    void footerSumsShownCandidates()
    {
        QFETCH(QString, storeText);
        QFETCH(QString, feeValue);
        QFETCH(QStringList, shown);
        QFETCH(QList<qint64>, sums);
        open(QStringLiteral("A1"),
             {requested(QStringLiteral("A1"), QStringLiteral("1")),
              priced(QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("가나 치킨"), 3000, 15000, 14500),
              priced(QStringLiteral("C1"), QStringLiteral("1"), QStringLiteral("다라 피자"), 3500, 20000, 20000),
              priced(QStringLiteral("D1"), QStringLiteral("1"), QStringLiteral("마바 치킨"), 3000, 8000, 8000,
                     QStringLiteral("Y")),
              priced(QStringLiteral("E1"), QStringLiteral("1"), QStringLiteral("사아 치킨"), 9000, 90000, 90000,
                     QStringLiteral("N"), QStringLiteral("N"))});
        kv::GridFilterRow *row = m_w->CTV_MAIN2_FILTER;
        QVERIFY(row);
        // The header offers the fee values of the candidates shown (never those the candidate filter hides).
        QCOMPARE(
            row->headerChoices(BundleModel::DVRY_AMT),
            (QStringList{kv::kGridFilterAll, QStringLiteral("0"), QStringLiteral("3,000"), QStringLiteral("3,500")}));
        row->editor(BundleModel::ORD_ST_NAME)->setText(storeText);
        row->chooseHeaderValue(BundleModel::DVRY_AMT, feeValue.isEmpty() ? kv::kGridFilterAll : feeValue);
        QCOMPARE(shownCandidates(), shown);

        const kv::orders::BundleFooterSums s =
            kv::orders::bundleFooterSums(*b().candidates(), m_w->candidateFilter()->shownRows());
        QCOMPARE(s[kv::orders::FtDvryAmt], sums.at(0));
        QCOMPARE(s[kv::orders::FtOrdAmt], sums.at(1));
        QCOMPARE(s[kv::orders::FtPayAmt], sums.at(2));
        QCOMPARE(s[kv::orders::FtDiscountAmt], sums.at(3));
        QCOMPARE(s[kv::orders::FtExCharge], sums.at(4));
        QCOMPARE(s[kv::orders::FtStatusCount], sums.at(5));
        // Requested orders earn no commission yet.
        QCOMPARE(s[kv::orders::FtMngFee], 0);
        // The footer under the grid shows them.
        const kv::orders::BoardFooter *f = m_w->CTV_MAIN2_FOOTER;
        const QLocale l(QLocale::English);
        QVERIFY(f->item(kv::orders::FtDvryAmt).endsWith(QLatin1Char(' ') + l.toString(sums.at(0))));
        QCOMPARE(f->item(kv::orders::FtOrdAmt), QStringLiteral("상품금액 ") + l.toString(sums.at(1)));
        QCOMPARE(f->item(kv::orders::FtStatusCount), QStringLiteral("상태 ") + QString::number(sums.at(5)));

        // Lifting the user's filters brings every candidate back into the sums.
        row->editor(BundleModel::ORD_ST_NAME)->clear();
        row->chooseHeaderValue(BundleModel::DVRY_AMT, kv::kGridFilterAll);
        QCOMPARE(shownCandidates(), (QStringList{"B1", "C1", "D1"}));
        QCOMPARE(f->item(kv::orders::FtStatusCount), QStringLiteral("상태 3"));
    }

    // The footer follows the live orders: a changed fee, a candidate leaving, one turning unbundleable.
    void footerFollowsLiveOrders()
    {
        open(QStringLiteral("A1"),
             {requested(QStringLiteral("A1"), QStringLiteral("1")),
              priced(QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("가나"), 3000, 1, 1),
              priced(QStringLiteral("C1"), QStringLiteral("1"), QStringLiteral("다라"), 3500, 1, 1)});
        const kv::orders::BoardFooter *f = m_w->CTV_MAIN2_FOOTER;
        QVERIFY(f->item(kv::orders::FtDvryAmt).endsWith(QStringLiteral(" 6,500")));
        m_w->CTV_MAIN2_FILTER->editor(BundleModel::ORD_ST_NAME)->setText(QStringLiteral("다"));
        QVERIFY(f->item(kv::orders::FtDvryAmt).endsWith(QStringLiteral(" 3,500")));
        apply(QStringLiteral("S2"),
              {priced(QStringLiteral("C1"), QStringLiteral("2"), QStringLiteral("다라"), 4000, 1, 1),
               priced(QStringLiteral("B1"), QStringLiteral("2"), QStringLiteral("가다"), 3000, 1, 1)});
        QCOMPARE(shownCandidates(), (QStringList{"B1", "C1"}));
        QVERIFY(f->item(kv::orders::FtDvryAmt).endsWith(QStringLiteral(" 7,000")));
        apply(QStringLiteral("S3"), {priced(QStringLiteral("C1"), QStringLiteral("3"), QStringLiteral("다라"), 4000, 1,
                                            1, QStringLiteral("N"), QStringLiteral("N"))});
        QVERIFY(f->item(kv::orders::FtDvryAmt).endsWith(QStringLiteral(" 3,000")));
        QCOMPARE(f->item(kv::orders::FtStatusCount), QStringLiteral("상태 1"));
    }

    // Neither grid lets the user move columns, sort, drag, edit text or add rows; the lower grid's header
    // opens the value lists.
    void gridsAreFixed()
    {
        open(QStringLiteral("A1"), {requested(QStringLiteral("A1"), QStringLiteral("1"))});
        for (QTableView *g : {m_w->CTV_MAIN, m_w->CTV_MAIN2}) {
            QVERIFY(!g->horizontalHeader()->sectionsMovable());
            QVERIFY(!g->isSortingEnabled());
            QCOMPARE(g->dragDropMode(), QAbstractItemView::NoDragDrop);
            QCOMPARE(g->editTriggers(), QAbstractItemView::NoEditTriggers);
            QVERIFY(!(g->model()->flags(g->model()->index(0, BundleModel::ADDR4)) & Qt::ItemIsEditable));
        }
        // One box per shown column, none for the hidden ones.
        for (int c = 0; c < BundleModel::ColumnCount; ++c)
            QCOMPARE(m_w->CTV_MAIN2_FILTER->editor(c)->isVisible(), c < BundleModel::kShownColumns);
    }
};

QTEST_MAIN(TestBundle)
#include "tst_bundle.moc"
