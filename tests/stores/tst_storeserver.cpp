// The store screens' logic against the test server: what the requests carry, and that every write shows
// in the next load.

#include "../orders/sessiontestbed.h"
#include "channel/channel_globals.h"
#include "channel/outcome.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "msgboxanswerer.h"
#include "session/lists/favplaces.h"
#include "stores/blocks/blockeditor.h"
#include "stores/groups/addrgroups.h"
#include "stores/limits/storelimits.h"
#include "stores/places/wordaddr.h"
#include "testenv.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

using namespace kv::stores;

namespace {

// Runs the store logic over a real connection to the test server and looks at both ends: the
// request the server recorded last for a procedure, and the rows a fresh load returns.
// ChannelStoreCalls carries the calls of the block store, the block editor, the group save and the
// restriction list. Each test has its own SessionTestbed, while globals such as ST_LIST are filled
// by the test that needs them. Box answers and server faults are queued before the call that meets
// them.
QStringList blockNames(const QList<StoreBlock> &rows)
{
    QStringList out;
    for (const StoreBlock &b : rows)
        out << b.name;
    return out;
}

} // namespace

class TestStoreServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    // When the connect check fails here, QtTest does not run the test body, so the bodies can use
    // m_bed unchecked.
    void init()
    {
        m_bed = std::make_unique<kv::test::SessionTestbed>();
        QVERIFY(m_bed->connect());
    }
    // Runs after each data row, a failed one too, so the old server is gone before init builds the
    // next.
    void cleanup() { m_bed.reset(); }

    // A new block: record, points (3 rows of 5) and the notice; it is listed with its points, then a
    // priority order and a delete show in the next loads.
    void blockRoundTrip()
    {
        kv::test::MsgBoxAnswerer boxes;
        ChannelStoreCalls calls;
        BlockStore store(calls);
        QList<StoreBlock> rows;
        QVERIFY(store.loadBlocks(QStringLiteral("S9001"), rows));
        const qsizetype seeded = rows.size();
        QVERIFY(seeded > 0);
        // Seven commas mean eight numbers, four pairs in one flat list. Points that could not be
        // read become an empty text with no comma and fail here.
        QCOMPARE(store.blockPoints(rows.first().blockNo).value_or(QString()).count(QLatin1Char(',')), 7);

        BlockEditorLogic editor(calls);
        editor.proc_SetClear();
        editor.setStoreCode(QStringLiteral("S9001"));
        const DrawAnswer a = parseDrawAnswer(QStringLiteral("1(37.5, 127.0),(37.6, 127.0),(37.6, 127.1)"));
        // The quotes and the backslash must survive the way to the server and back, and the price
        // "1,500" must lose its separator: it is read back below as 1500.
        QCOMPARE(editor.save(a, "tester", "새 \"블록\" \\", "1,500", "1", "2"), BlockEditorLogic::Save::Saved);
        QVERIFY(editor.told().startsWith(LAN_SAVED));
        // A new block has no number until its record is saved, and the points request carries that
        // number, so the record has to go first.
        QVERIFY(!editor.blockNo().isEmpty());
        const kvts::Request pts = m_bed->server().lastRequest(kBlockPointsSaveProc);
        QCOMPARE(pts.field("ITEM_CNT"), QStringLiteral("3"));
        QCOMPARE(pts.field("COL_CNT"), QStringLiteral("5"));
        // One row per point. The space after the comma in the drawing answer is still in this
        // request (" 127.0") but is gone in the points read back below.
        QCOMPARE(pts.values.mid(0, 5), (QStringList{"0", editor.blockNo(), "37.5", " 127.0", "1"}));
        QCOMPARE(m_bed->server().lastRequest(kBlockSyncProc).values, (QStringList{"tester", "S9001"}));

        QVERIFY(store.loadBlocks(QStringLiteral("S9001"), rows));
        QCOMPARE(rows.size(), seeded + 1);
        QCOMPARE(rows.last().name, QStringLiteral("새 \"블록\" \\"));
        QCOMPARE(rows.last().price, 1500);
        QCOMPARE(store.blockPoints(rows.last().blockNo).value_or(QString()),
                 QStringLiteral("37.5,127.0,37.6,127.0,37.6,127.1"));

        // Prepending turns the order round, so the next load must be the exact mirror; with at
        // least two blocks, an unchanged order cannot pass as saved.
        QStringList order;
        for (const StoreBlock &b : rows)
            order.prepend(b.blockNo);
        QVERIFY(store.savePriority("tester", order).done());
        QCOMPARE(m_bed->server().lastRequest(kBlockPriorityProc).field("ITEM_CNT"), QString::number(order.size()));
        // Taken now, because the next load overwrites rows.
        const QStringList before = blockNames(rows);
        QVERIFY(store.loadBlocks(QStringLiteral("S9001"), rows));
        QStringList reversed = before;
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(blockNames(rows), reversed);

        // The block added above was last and is first after the reversal, so this delete brings
        // the list back to the seeded blocks.
        QVERIFY(store.deleteBlock("tester", "S9001", rows.first()).done());
        // A delete goes through the same procedure as a save, with "0" as the second value, so the
        // procedure name alone does not tell them apart.
        QCOMPARE(m_bed->server().lastRequest(kBlockSaveProc).values.mid(0, 3),
                 (QStringList{"S9001", "0", rows.first().blockNo}));
        QVERIFY(store.loadBlocks(QStringLiteral("S9001"), rows));
        QCOMPARE(rows.size(), seeded);
        // No answer was queued: results come through the return values and told(), and no box may
        // appear.
        QCOMPARE(boxes.shownCount(), 0);
    }

    // A new block whose record reply is lost after the server made it: one record request, the list read
    // again finds the block, and the next save changes that block; the store holds one block more, not two.
    void newBlockReplyLost_data()
    {
        QTest::addColumn<int>("fault");
        // With each of these faults the server has already made the block, but the client cannot
        // read its number from the reply.
        QTest::newRow("dropped") << int(kvts::Fault::AppliedThenDrop);
        QTest::newRow("garbage") << int(kvts::Fault::AppliedThenGarbage);
        QTest::newRow("half") << int(kvts::Fault::AppliedThenHalf);
    }
    void newBlockReplyLost()
    {
        QFETCH(int, fault);
        ChannelStoreCalls calls;
        BlockStore store(calls);
        QList<StoreBlock> rows;
        QVERIFY(store.loadBlocks(QStringLiteral("S9001"), rows));
        const qsizetype seeded = rows.size();
        BlockEditorLogic editor(calls);
        editor.proc_SetClear();
        editor.setStoreCode(QStringLiteral("S9001"));
        // The numbers known before the save. They let the editor tell the block made by the lost
        // save from the seeded ones when it reads the list again.
        QStringList held;
        for (const StoreBlock &b : std::as_const(rows))
            held << b.blockNo;
        editor.setHeldBlocks(held);
        // The blocking path reconnects to the session's server when the fault closed the connection.
        gs_ServerHost = m_bed->fixture().host();
        gi_ServerPort = m_bed->fixture().port();
        // Set after the first load and for the record procedure only, so the list can still be
        // read again; it hits one request, and the second save gets its reply.
        m_bed->server().scriptFault(kBlockSaveProc, kvts::Fault{kvts::Fault::Kind(fault), 0, 0});
        const DrawAnswer a = parseDrawAnswer(QStringLiteral("1(37.5, 127.0),(37.6, 127.0),(37.6, 127.1)"));
        QCOMPARE(editor.save(a, "tester", "잃은 답 블록", "0", "1", "1"), BlockEditorLogic::Save::Unknown);
        QCOMPARE(m_bed->server().requests(kBlockSaveProc).size(), 1);
        QCOMPARE(editor.told(), kv::unknownOutcomeText());
        // Nothing left pending and a number present: the list was already read again inside
        // save().
        QVERIFY(!editor.rereadPending());
        QVERIFY(!editor.blockNo().isEmpty());

        QCOMPARE(editor.save(a, "tester", "잃은 답 블록", "0", "1", "1"), BlockEditorLogic::Save::Saved);
        QCOMPARE(m_bed->server().requests(kBlockSaveProc).size(), 2);
        // The third value is the block number. Left empty it would stand for a new block, and the
        // store would end up with two of the same name.
        QCOMPARE(m_bed->server().lastRequest(kBlockSaveProc).values.value(2), editor.blockNo());
        QVERIFY(store.loadBlocks(QStringLiteral("S9001"), rows));
        QCOMPARE(rows.size(), seeded + 1);
        QCOMPARE(blockNames(rows).count(QStringLiteral("잃은 답 블록")), 1);
    }

    // A bulk request whose value count is not items x columns is refused.
    void bulkCountIsChecked()
    {
        QString result;
        // The text holds five values (1, 0, a, 2, 1), each with a separator after it, while 2
        // items of 3 columns call for six.
        proc_ServerCall(go_TcpClient, kBlockPriorityProc, kBulkCall, QStringLiteral("1│0│a│2│1│"), "2", "3", 3000,
                        result);
        QCOMPARE(kv::ServerReply::parse(result).code(), QStringLiteral("-1"));
    }

    // A new group with a place, and a changed group, read back through the store's places load; a
    // scripted refusal keeps the group temporary.
    void groupsRoundTrip()
    {
        kv::test::MsgBoxAnswerer boxes;
        const QString st = QStringLiteral("S9002");
        TST_LIST row;
        row.ST_CODE = st;
        // ST_LIST and gsl_StNo run in step: the position of a code in one is the position of its
        // store in the other, so both are set before the load.
        ST_LIST = {row};
        gsl_StNo.clear();
        gsl_StNo.append(st);
        kv::proc_St_Favarity3(st, true);
        GroupEditModel model;
        model.load(storeAddressGroups(ST_LIST.first()));
        const int loaded = int(model.count());
        QVERIFY(loaded > 0);
        const int g = model.add(QStringLiteral("새그룹"));
        // A place's key is province, district and place number, joined by commas.
        model.addKey(g, QStringLiteral("서울,강남구,3"));
        ChannelStoreCalls calls;
        QVERIFY(saveAddressGroups(calls, model, st, "tester"));
        QCOMPARE(m_bed->server().lastRequest(kGroupEntriesProc).field("COL_CNT"), QStringLiteral("6"));

        // The model still holds what was entered, so only a forced read and a new load of the
        // model show what the server kept.
        kv::proc_St_Favarity3(st, true);
        model.load(storeAddressGroups(ST_LIST.first()));
        QCOMPARE(model.count(), loaded + 1);
        // Looked up again by name, since the index g belongs to the model as it was before the
        // reload.
        const int saved = model.indexOfName(QStringLiteral("새그룹"));
        QVERIFY(saved >= 0);
        QCOMPARE(model.shownKeys(saved).size(), 1);
        QVERIFY(model.shownKeys(saved).first().endsWith(QStringLiteral(",3")));

        m_bed->server().data().setValue(QStringLiteral("GRP_REFUSE_NAME"), QStringLiteral("거절"));
        model.add(QStringLiteral("거절"));
        // Queued ahead, because the refusal's box appears inside the save.
        boxes.ok();
        QVERIFY(!saveAddressGroups(calls, model, st, "tester"));
        QVERIFY(model.hasPending());
        QCOMPARE(boxes.shownCount(), 1);
    }

    // The branch's list, and a cleared state shown in the next list.
    void restrictionRoundTrip()
    {
        kv::test::MsgBoxAnswerer boxes;
        ChannelStoreCalls calls;
        const QString branch = USER_INFO.BR.str();
        kvts::Dataset &data = m_bed->server().data();
        data.appendRow(QStringLiteral("WK_RSTR"), {"W00001", "S1", "2"});
        // The store's name in the restriction list comes from this table; the WK_RSTR row has only
        // rider, store and state.
        data.setRows(QStringLiteral("ref_stores"), {{"S1", "가게", branch}});
        data.setColumns(QStringLiteral("ref_stores"), {"ST_CODE", "ST_NAME", "BR_CODE"});
        QList<LimitRow> rows = loadLimitRows(calls, branch);
        // Captures rows by reference so that it also searches the list loaded after the clear. A
        // rider not found gives a default LimitRow, which the comparisons then catch.
        const auto find = [&rows] {
            for (const LimitRow &r : rows)
                if (r.wkCode == QLatin1String("W00001") && r.stCode == QLatin1String("S1"))
                    return r;
            return LimitRow();
        };
        QCOMPARE(find().state, QStringLiteral("2"));
        QCOMPARE(find().stName, QStringLiteral("가게"));
        boxes.ok(); // the saved text with the server's message: one box
        QVERIFY(clearLimit(calls, "tester", find()).done());
        QCOMPARE(boxes.shownCount(), 1);
        QCOMPARE(boxes.last().kind, QStringLiteral("I"));
        QVERIFY(boxes.last().text.startsWith(LAN_SAVED));
        // The clear does not change the rows already loaded. In the new list the rider is still
        // present, now with state "0".
        rows = loadLimitRows(calls, branch);
        QCOMPARE(find().state, QStringLiteral("0"));
    }

    // A name added on the registration page comes with the next newer-addresses list.
    void registrationAddsAName()
    {
        QNetworkAccessManager net;
        QNetworkRequest post(QUrl(m_bed->server().httpUrl(QStringLiteral("/addrword/add"))));
        post.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        QNetworkReply *reply = net.post(post, QByteArray("name=") + QUrl::toPercentEncoding(QStringLiteral("새 명칭")));
        // The spy can be attached after the post, because the reply signals its end only from the
        // event loop, which starts turning in wait().
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(5000));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        // Takes everything after the first space of the answer; an answer without a space leaves
        // it empty and fails below.
        const QString number = QString::fromUtf8(reply->readAll()).section(QLatin1Char(' '), 1);
        reply->deleteLater();
        QVERIFY(!number.isEmpty());
        const QStringList pages =
            func_ServerCallRows(go_TcpClient, QStringLiteral("CS00_12_V01"), QStringLiteral("ADM3"),
                                QStringLiteral("0") + kv::kParamSep, QStringLiteral("3000"), 30000);
        QVERIFY(!pages.isEmpty());
        // The pages are joined first, so the name is found whichever page holds it.
        QVERIFY(pages.join(QString()).contains(QStringLiteral("새 명칭")));
    }

private:
    // Holds a bed only between init and cleanup.
    std::unique_ptr<kv::test::SessionTestbed> m_bed;
};

QTEST_GUILESS_MAIN(TestStoreServer)
#include "tst_storeserver.moc"
