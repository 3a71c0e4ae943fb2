// The store screen offscreen against the test server: rights, the block page's delete and priority save,
// the restriction page's filter and "없음변경", the group page's pending question, and the shared page
// code reading texts back exactly in a real page.

#include "../orders/sessiontestbed.h"
#include "channel/channel_globals.h"
#include "channel/outcome.h"
#include "foundation/records/rowmodel.h"
#include "foundation/system/messages.h"
#include "foundation/system/questions.h"
#include "msgboxanswerer.h"
#include "session/lists/reflists.h"
#include "session/restriction/wklimit.h"
#include "stores/blocks/blockpage.h"
#include "stores/blocks/frm_store_block.h"
#include "stores/frm_storeinfo.h"
#include "stores/groups/addrcolumns.h"
#include "stores/groups/addrgroups.h"
#include "stores/groups/grouppage.h"
#include "stores/limits/limitpage.h"
#include "stores/places/namespage.h"
#include "stores/places/storenamespage.h"
#include "stores/storegrid.h"
#include "stores/storeservices.h"
#include "testenv.h"
#include "widgets/grids/filterheader.h"
#include "widgets/inputs/imagecombobox.h"
#include "widgets/web/webviewsink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QWebEngineView>
#include <QtTest>

#include <memory>
#include <utility>

using namespace kv::stores;

namespace {

class RecordingServices : public StoreScreenServices
{
public:
    QStringList calls;
    bool intakeClosed() override
    {
        calls << QStringLiteral("check");
        return true;
    }
    void reloadSystemAddresses() override { calls << QStringLiteral("addr"); }
    bool favRead = true; // what the frequent-place loads answer
    bool loadStorePlaces(const QString &stCode, bool reload) override
    {
        calls << QStringLiteral("fav %1 %2").arg(stCode).arg(reload);
        return favRead;
    }
    QString chooseSaveFile(const QString &) override { return {}; }
    QString chooseOpenFile() override { return {}; }
    void reloadReferenceLists(int partType) override { calls << QStringLiteral("reinit %1").arg(partType); }
    void showSyncProgress() override {}
    void stepProgress() override {}
    void closeProgress() override {}
};

// The built-in group "기타" holding one place, "가타워" (number 1).
TST_MSG_GRP otherGroupWithOnePlace()
{
    TMSG_ADDR a;
    a.ADDR_NO = QStringLiteral("1");
    a.WORD_ADDR = QStringLiteral("가타워");
    TST_MSG_GRP g;
    g.GRP_NO = QStringLiteral("0");
    g.GRP_TEXT = kGroupOther;
    g.DATA_STATUS = QStringLiteral("1");
    g.MSG_LIST = {a};
    return g;
}

TST_LIST store(const char *code, const char *name, const char *br, bool coordinates = true)
{
    TST_LIST s;
    s.ST_CODE = QString::fromLatin1(code);
    s.ST_NAME = QString::fromUtf8(name);
    s.BR_CODE = QString::fromLatin1(br);
    s.DATA_STAUS = QStringLiteral("1");
    if (coordinates) {
        s.ST_LAT_Y = QStringLiteral("37.5");
        s.ST_LNG_X = QStringLiteral("127.03");
    }
    return s;
}

QVariant pageValue(QWebEngineView *view, const QString &script)
{
    // The answer may come after the wait gave up: it lands in what the callback shares, not in this frame.
    const auto answer = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    view->page()->runJavaScript(script, [answer](const QVariant &v) {
        answer->second = v;
        answer->first = true;
    });
    (void)QTest::qWaitFor([&answer] { return answer->first; }, 5000);
    return answer->second;
}

} // namespace

class TestStoreWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        m_bed = std::make_unique<kv::test::SessionTestbed>();
        QVERIFY(m_bed->connect());
        THD_LIST hd;
        hd.HD_CODE = QStringLiteral("H1");
        hd.DATA_STATUS = QStringLiteral("1");
        TBR_LIST br;
        br.HD_CODE = QStringLiteral("H1");
        br.BR_CODE = QStringLiteral("B1");
        br.BR_Name = QStringLiteral("데모지사");
        br.DATA_STATUS = QStringLiteral("1");
        hd.BR_LIST = {br};
        HD_LIST = {hd};
        gsl_HdNo.clear();
        gsl_HdNo.append(QStringLiteral("H1"));
        ST_LIST = {store("S1", "첫가게", "B1"), store("S2", "둘가게", "B1", false)};
        gsl_StNo.clear();
        gsl_StNo.append(QStringLiteral("S1"));
        gsl_StNo.append(QStringLiteral("S2"));
        gs_UrlPolygonView = m_bed->server().httpUrl(QStringLiteral("/polygon/view.html"));
        gs_UrlPolygonDraw = m_bed->server().httpUrl(QStringLiteral("/polygon/draw.html"));
        USER_INFO.UserAuthGrade = 2;
        m_services.favRead = true;
        installStoreScreenServices(&m_services);
    }
    void cleanup()
    {
        delete FRM_STOREINFO;
        FRM_STOREINFO = nullptr;
        installStoreScreenServices(nullptr);
        m_bed.reset();
    }

    // Only grade 2 or better changes blocks; everything else works for everybody.
    void rights_data()
    {
        QTest::addColumn<int>("grade");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("grade 2") << 2 << true;
        QTest::newRow("grade 3") << 3 << false;
    }
    void rights()
    {
        QFETCH(int, grade);
        QFETCH(bool, enabled);
        USER_INFO.UserAuthGrade = grade;
        FRM_STOREINFO = new TFRM_STOREINFO;
        BlockPage *p = FRM_STOREINFO->tbBlockAdmin;
        for (QPushButton *b : {p->btnBlockAdd, p->btnBlockMod, p->btnBlockDel, p->btnAdminBlockViewSave})
            QCOMPARE(b->isEnabled(), enabled);
        QVERIFY(p->btnAdminBlockSetAllShow->isEnabled());
        QCOMPARE(p->FSBLOCK_SELECT_ST_CODE, QStringLiteral("S1"));
        QVERIFY(!p->blocks().isEmpty());
    }

    // The block list read again ("조회", or after a save): a read whose reply is lost says so and the page
    // keeps the blocks it listed; a read that came says nothing.
    void blockListNotReadIsTold_data()
    {
        QTest::addColumn<bool>("lost");
        QTest::newRow("reply lost") << true;
        QTest::newRow("reply came") << false;
    }
    void blockListNotReadIsTold()
    {
        QFETCH(bool, lost);
        kv::test::MsgBoxAnswerer boxes;
        FRM_STOREINFO = new TFRM_STOREINFO;
        BlockPage *p = FRM_STOREINFO->tbBlockAdmin;
        const QList<StoreBlock> listed = p->blocks();
        QVERIFY(!listed.isEmpty());
        const int shown = boxes.shownCount();
        if (lost) {
            m_bed->server().scriptFault(kBlockListProc, kvts::Fault::dropBeforeReply(), 4);
            boxes.ok();
        }
        QTest::mouseClick(p->btnAdminBlockSearch, Qt::LeftButton);
        QCOMPARE(boxes.shownCount(), shown + (lost ? 1 : 0));
        if (lost)
            QCOMPARE(boxes.last().text, LAN_NET_FAIL);
        QCOMPARE(p->blocks().size(), listed.size());
        QCOMPARE(p->blocks().first().blockNo, listed.first().blockNo);
        QVERIFY(p->btnAdminBlockSearch->isEnabled());
    }

    // Another store chosen whose blocks are not read (its list's reply lost, or a store the program no longer
    // holds) lists no blocks, never those of the store listed before: "선택삭제", "수정" and "우선순위저장"
    // then send nothing under its code.
    void blocksOfAnotherStoreNotKept_data()
    {
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("boxesShown");
        QTest::newRow("reply lost") << true << 1;
        QTest::newRow("store not held") << false << 0;
    }
    void blocksOfAnotherStoreNotKept()
    {
        QFETCH(bool, held);
        QFETCH(int, boxesShown);
        kv::test::MsgBoxAnswerer boxes;
        FRM_STOREINFO = new TFRM_STOREINFO;
        BlockPage *p = FRM_STOREINFO->tbBlockAdmin;
        QVERIFY(p->blocks().size() >= 2);
        p->blockClicked(0);
        focusRow(p->cxGridBlockMapList, 1);
        p->moveBlock(1);
        const int shown = boxes.shownCount();
        if (held) {
            m_bed->server().scriptFault(kBlockListProc, kvts::Fault::dropBeforeReply(), 4);
            boxes.ok();
        } else {
            ST_LIST.removeLast(); // the reference lists were read again without S2
        }
        p->bar->store->setValue(QStringLiteral("S2"));
        QCOMPARE(p->FSBLOCK_SELECT_ST_CODE, QStringLiteral("S2"));
        QCOMPARE(boxes.shownCount(), shown + boxesShown);
        QVERIFY(p->blocks().isEmpty());
        QCOMPARE(p->cxGridBlockMapList->model()->rowCount(), 0);
        QVERIFY(p->edtBlockNm->text().isEmpty());
        p->btnBlockDelClick();
        p->btnBlockModClick();
        p->btnAdminBlockViewSaveClick();
        QVERIFY(m_bed->server().requests(kBlockSaveProc).isEmpty());
        QVERIFY(m_bed->server().requests(kBlockPriorityProc).isEmpty());
        QVERIFY(!p->editor() || p->editor()->isHidden());
    }

    // "선택삭제" takes every value from the focused row, and does nothing without one; a store without
    // coordinates is not centred.
    void deleteTakesTheFocusedRow()
    {
        kv::test::MsgBoxAnswerer boxes;
        FRM_STOREINFO = new TFRM_STOREINFO;
        BlockPage *p = FRM_STOREINFO->tbBlockAdmin;
        QVERIFY(p->blocks().size() >= 2);
        p->btnBlockDelClick();
        QVERIFY(m_bed->server().requests(kBlockSaveProc).isEmpty());
        p->blockClicked(0);
        focusRow(p->cxGridBlockMapList, 1);
        const StoreBlock second = p->blocks().at(1);
        boxes.ok(); // "처리되었습니다"
        p->btnBlockDelClick();
        const QStringList sent = m_bed->server().lastRequest(kBlockSaveProc).values;
        QCOMPARE(sent, (QStringList{"S1", "0", second.blockNo, second.name, QString::number(second.price),
                                    second.priceType, USER_INFO.ID}));
        for (const StoreBlock &b : p->blocks())
            QVERIFY(b.blockNo != second.blockNo);
    }

    // "우선순위저장" sends nothing before a move, and the moved order after one.
    void prioritySave()
    {
        FRM_STOREINFO = new TFRM_STOREINFO;
        BlockPage *p = FRM_STOREINFO->tbBlockAdmin;
        p->btnAdminBlockViewSaveClick();
        QVERIFY(m_bed->server().requests(kBlockPriorityProc).isEmpty());
        const QString last = p->blocks().last().blockNo;
        focusRow(p->cxGridBlockMapList, int(p->blocks().size() - 1));
        p->moveBlock(1);
        QVERIFY(p->FBBLOCK_VIEW_ORDER);
        p->btnAdminBlockViewSaveClick();
        const kvts::Request r = m_bed->server().lastRequest(kBlockPriorityProc);
        QCOMPARE(r.values.value(0), last);
        QCOMPARE(r.field("ITEM_CNT"), QString::number(p->blocks().size()));
        QCOMPARE(p->blocks().first().blockNo, last);
        QVERIFY(!p->FBBLOCK_VIEW_ORDER);
    }

    // The restriction list by store, and "없음변경" only for a warned or restricted rider.
    void restrictionPage()
    {
        kvts::Dataset &data = m_bed->server().data();
        data.setValue(QStringLiteral("WK_RSTR_SEEDED_B1"), QStringLiteral("1"));
        data.setRows(QStringLiteral("ref_stores"), {{"S1", "첫가게", "B1"}, {"S2", "둘가게", "B1"}});
        data.setColumns(QStringLiteral("ref_stores"), {"ST_CODE", "ST_NAME", "BR_CODE"});
        data.setRows(QStringLiteral("WK_RSTR"), {{"W1", "S1", "1"}, {"W2", "S2", "0"}, {"W3", "S2", "2"}});
        FRM_STOREINFO = new TFRM_STOREINFO;
        LimitPage *p = FRM_STOREINFO->cxTabSheet1;
        QCOMPARE(p->listModel()->rowCount(), 3);
        p->bar->store->setValue(QStringLiteral("S2"));
        QCOMPARE(p->listModel()->rowCount(), 2);
        p->riderClicked(0);
        QCOMPARE(p->btnWkLimitRSTR_0->isHidden(),
                 p->listModel()->cell(0, QStringLiteral("WLL_WK_RSTR_STATUS")).toString() == QLatin1String("0"));
        const int restricted =
            p->listModel()->cell(0, QStringLiteral("WLL_WK_CODE")).toString() == QLatin1String("W3") ? 0 : 1;
        p->riderClicked(restricted);
        QVERIFY(!p->btnWkLimitRSTR_0->isHidden());
        p->bar->store->setValue(QStringLiteral("0"));
        QVERIFY(p->btnWkLimitRSTR_0->isHidden());
        QCOMPARE(p->historyModel()->rowCount(), 0);
        QCOMPARE(p->listModel()->rowCount(), 3);

        // A history whose reply is lost is told, not shown as a rider without changes.
        kv::test::MsgBoxAnswerer boxes;
        m_bed->server().scriptFault(kv::session::kWorkLimitLoadProc, kvts::Fault::dropBeforeReply(), 4);
        boxes.ok();
        p->riderClicked(0);
        QCOMPARE(boxes.last().text, LAN_NET_FAIL);
        QCOMPARE(p->historyModel()->rowCount(), 0);
    }

    // "no" to the pending question keeps the previous store, in the lists and in the picker.
    void pendingNoKeepsTheStore()
    {
        kv::test::MsgBoxAnswerer boxes;
        FRM_STOREINFO = new TFRM_STOREINFO;
        GroupPage *g = FRM_STOREINFO->cxTabSheet7;
        g->storeChosen();
        QCOMPARE(g->bar->storeCode(), QStringLiteral("S1"));
        g->proc_Grp_Change(QStringLiteral("1"), QString(), QStringLiteral("새그룹"));
        QVERIFY(g->model().hasPending());
        boxes.no();
        g->bar->store->setValue(QStringLiteral("S2"));
        QCOMPARE(g->bar->storeCode(), QStringLiteral("S1"));
        QVERIFY(g->model().indexOfName(QStringLiteral("새그룹")) >= 0);
        boxes.yes();
        g->bar->store->setValue(QStringLiteral("S2"));
        QCOMPARE(g->bar->storeCode(), QStringLiteral("S2"));
        QCOMPARE(g->FSAREAGRP_SELECT_ST_CODE, QStringLiteral("S2"));
        QVERIFY(m_services.calls.contains(QStringLiteral("fav S2 1")));
    }

    // A store the program no longer holds shows no groups, never those of the store shown before: a rename
    // and "저장" then send nothing under its code.
    void groupsOfAStoreNotHeld()
    {
        TST_MSG_GRP grp;
        grp.GRP_NO = QStringLiteral("5");
        grp.GRP_TEXT = QStringLiteral("단골");
        grp.DATA_STATUS = QStringLiteral("1");
        ST_LIST[0].ST_MSG_ADDR = {grp};
        kv::test::MsgBoxAnswerer boxes;
        FRM_STOREINFO = new TFRM_STOREINFO;
        GroupPage *g = FRM_STOREINFO->cxTabSheet7;
        g->storeChosen();
        QCOMPARE(g->model().count(), 1);
        ST_LIST.removeLast(); // the reference lists were read again without S2
        boxes.ok();
        g->bar->store->setValue(QStringLiteral("S2"));
        QCOMPARE(g->FSAREAGRP_SELECT_ST_CODE, QStringLiteral("S2"));
        QCOMPARE(boxes.last().text, kNoStoreChosen);
        QCOMPARE(g->model().count(), 0);
        g->proc_Grp_Change(QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("새이름"));
        boxes.ok();
        g->btnAreaGrpInfoSaveClick();
        QVERIFY(m_bed->server().requests(kGroupSaveProc).isEmpty());
    }

    // The store's groups read again on choosing the store or on "조회": a read that failed says so in an
    // error box, and the page shows the groups it held; a read that came says nothing.
    void groupsNotReadAreTold_data()
    {
        QTest::addColumn<bool>("search");
        QTest::addColumn<bool>("read");
        QTest::newRow("store chosen, read") << false << true;
        QTest::newRow("store chosen, not read") << false << false;
        QTest::newRow("\"조회\", read") << true << true;
        QTest::newRow("\"조회\", not read") << true << false;
    }
    void groupsNotReadAreTold()
    {
        QFETCH(bool, search);
        QFETCH(bool, read);
        TST_MSG_GRP other, kept;
        other.GRP_NO = QStringLiteral("0");
        other.GRP_TEXT = kGroupOther;
        other.DATA_STATUS = QStringLiteral("1");
        kept = other;
        kept.GRP_NO = QStringLiteral("7");
        kept.GRP_TEXT = QStringLiteral("단골");
        ST_LIST[0].ST_MSG_ADDR = {other, kept};
        kv::test::MsgBoxAnswerer boxes;
        FRM_STOREINFO = new TFRM_STOREINFO;
        GroupPage *g = FRM_STOREINFO->cxTabSheet7;
        QCOMPARE(g->bar->storeCode(), QStringLiteral("S1"));
        const int before = boxes.shownCount();
        m_services.favRead = read;
        m_services.calls.clear();
        if (!read)
            boxes.ok();
        if (search)
            QTest::mouseClick(g->btnAreaGrpSearch, Qt::LeftButton);
        else
            g->storeChosen();
        QCOMPARE(m_services.calls, QStringList{QStringLiteral("fav S1 %1").arg(search ? 0 : 1)});
        QCOMPARE(g->model().count(), 2);
        QVERIFY(g->model().indexOfName(QStringLiteral("단골")) >= 0);
        if (read) {
            QCOMPARE(boxes.shownCount(), before);
        } else {
            QCOMPARE(boxes.shownCount(), before + 1);
            QCOMPARE(boxes.last().text, kGroupsNotRead);
            QCOMPARE(boxes.last().kind, QStringLiteral("E"));
        }
    }

    // A group marked for deletion is drawn red and struck out; undeleting draws it as the others again.
    void deletedGroupLook()
    {
        TST_MSG_GRP other, kept;
        other.GRP_NO = QStringLiteral("0");
        other.GRP_TEXT = QStringLiteral("기타");
        other.DATA_STATUS = QStringLiteral("1");
        kept = other;
        kept.GRP_NO = QStringLiteral("7");
        kept.GRP_TEXT = QStringLiteral("단골");
        ST_LIST[0].ST_MSG_ADDR = {other, kept};
        FRM_STOREINFO = new TFRM_STOREINFO;
        GroupPage *g = FRM_STOREINFO->cxTabSheet7;
        g->storeChosen();
        const int row = g->model().indexOfName(QStringLiteral("단골"));
        QVERIFY(row >= 0);
        const QAbstractItemModel *m = g->cxGridProductGrpGrp->model();
        auto font = [m](int r) { return m->index(r, 0).data(Qt::FontRole).value<QFont>(); };
        QVERIFY(!m->index(row, 0).data(Qt::FontRole).isValid());
        g->proc_Grp_Change(QStringLiteral("3"), QStringLiteral("7"), QString());
        QVERIFY(font(row).strikeOut());
        QCOMPARE(m->index(row, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QVERIFY(!m->index(1 - row, 0).data(Qt::FontRole).isValid());
        g->proc_Grp_Change(QStringLiteral("4"), QStringLiteral("7"), QString());
        QVERIFY(!m->index(row, 0).data(Qt::FontRole).isValid());
        QVERIFY(!m->index(row, 0).data(Qt::ForegroundRole).isValid());
    }

    // "수정" of a stopped block opens the editor with "정지" chosen, its price type and "삭제" offered; "추가"
    // hides "삭제" and starts from "사용", "고정" and an empty number.
    void editorOpening()
    {
        FRM_STOREINFO = new TFRM_STOREINFO;
        BlockPage *p = FRM_STOREINFO->tbBlockAdmin;
        int stopped = -1;
        for (int i = 0; i < p->blocks().size(); ++i)
            if (p->blocks().at(i).status == QLatin1String("2"))
                stopped = i;
        QVERIFY(stopped >= 0);
        p->btnBlockModClick(); // no block clicked yet: nothing
        QVERIFY(!p->editor());
        focusRow(p->cxGridBlockMapList, stopped);
        p->blockClicked(stopped);
        p->btnBlockModClick();
        TFRM_STORE_BLOCK *e = p->editor();
        QVERIFY(e && e->isVisible());
        QVERIFY(e->radStBlockStatusStop->isChecked());
        QVERIFY(!e->radStBlockStatusDelete->isHidden());
        QCOMPARE(p->blocks().at(stopped).priceType, QStringLiteral("2"));
        QVERIFY(e->radBlockPriceTypeAdd->isChecked());
        QCOMPARE(e->logic().blockNo(), p->blocks().at(stopped).blockNo);
        QCOMPARE(e->edtBlockNm->text(), p->blocks().at(stopped).name);
        QVERIFY(!e->logic().polygonXy().isEmpty());
        e->hide();
        p->btnBlockAddClick();
        QVERIFY(e->isVisible());
        QVERIFY(e->radStBlockStatusNormal->isChecked());
        QVERIFY(e->radStBlockStatusDelete->isHidden());
        QVERIFY(e->radBlockPriceTypeStatic->isChecked()); // not the price type of the block modified before
        QVERIFY(e->logic().blockNo().isEmpty());
        QCOMPARE(e->edtBlockPrice->text(), QStringLiteral("0"));
        // A drawing page's load stopped for the next one leaves the centring to the load that ends well.
        e->logic().setMapDrawPending(true);
        emit e->pageSink()->loadFinished(false);
        QVERIFY(!e->Timer1->isActive());
        QVERIFY(e->logic().mapDrawPending());
        emit e->pageSink()->loadFinished(true);
        QVERIFY(e->Timer1->isActive());
        e->Timer1->stop();
        e->hide();
    }

    // "수정" of a block whose price type neither button stands for checks neither and its save sends that type
    // back, not "추가"; a button clicked then sends its own type.
    void unlistedPriceTypeKept_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("pickAdded");
        QTest::addColumn<QString>("sent");
        QTest::newRow("kept") << "3" << false << "3";
        QTest::newRow("none stored") << "" << false << "";
        QTest::newRow("picked") << "3" << true << "2";
    }
    void unlistedPriceTypeKept()
    {
        QFETCH(QString, stored);
        QFETCH(bool, pickAdded);
        kv::test::MsgBoxAnswerer boxes;
        m_bed->server().data().setValue(QStringLiteral("ST_BLOCKS_SEEDED_S2"), QStringLiteral("1"));
        m_bed->server().data().appendRow(QStringLiteral("ST_BLOCKS"),
                                         {QStringLiteral("977"), QStringLiteral("특수"), QStringLiteral("S2"),
                                          QStringLiteral("1"), QStringLiteral("1000"), QStringLiteral("0"), stored});
        FRM_STOREINFO = new TFRM_STOREINFO;
        BlockPage *p = FRM_STOREINFO->tbBlockAdmin;
        p->bar->store->setValue(QStringLiteral("S2"));
        QCOMPARE(p->blocks().size(), 1);
        focusRow(p->cxGridBlockMapList, 0);
        p->blockClicked(0);
        p->btnBlockModClick();
        TFRM_STORE_BLOCK *e = p->editor();
        QVERIFY(e && e->isVisible());
        QVERIFY(!e->radBlockPriceTypeStatic->isChecked());
        QVERIFY(!e->radBlockPriceTypeAdd->isChecked());
        if (pickAdded)
            e->radBlockPriceTypeAdd->click();
        boxes.ok();
        e->proc_PageAnswer(QStringLiteral("1(37.5, 127.0),(37.6, 127.0),(37.6, 127.1)"));
        const QStringList sent = m_bed->server().lastRequest(kBlockSaveProc).values;
        QCOMPARE(sent.value(2), QStringLiteral("977"));
        QTEST(sent.value(5), "sent");
    }

    // "수정" opens on the block last clicked with that block's own status, also when the focus has since
    // moved to a block of another status.
    void modifyTakesTheClickedBlock()
    {
        FRM_STOREINFO = new TFRM_STOREINFO;
        BlockPage *p = FRM_STOREINFO->tbBlockAdmin;
        int stopped = -1;
        int normal = -1;
        for (int i = 0; i < p->blocks().size(); ++i) {
            if (p->blocks().at(i).status == QLatin1String("2"))
                stopped = i;
            else if (p->blocks().at(i).status == QLatin1String("1") && normal < 0)
                normal = i;
        }
        QVERIFY(stopped >= 0 && normal >= 0);
        focusRow(p->cxGridBlockMapList, normal);
        p->blockClicked(normal);
        focusRow(p->cxGridBlockMapList, stopped);
        p->btnBlockModClick();
        TFRM_STORE_BLOCK *e = p->editor();
        QVERIFY(e && e->isVisible());
        QCOMPARE(e->logic().blockNo(), p->blocks().at(normal).blockNo);
        QCOMPARE(e->edtBlockNm->text(), p->blocks().at(normal).name);
        QVERIFY(e->radStBlockStatusNormal->isChecked());
        QVERIFY(!e->radStBlockStatusStop->isChecked());
        e->hide();
    }

    // "수정" opens on the clicked block's whole polygon: a block whose points were not read is told at the
    // click and at "수정", and the editor stays shut (it would draw and save part of the polygon or none).
    void modifyNeedsTheBlockPoints_data()
    {
        QTest::addColumn<bool>("lost");
        QTest::newRow("points read") << false;
        QTest::newRow("points reply lost") << true;
    }
    void modifyNeedsTheBlockPoints()
    {
        QFETCH(bool, lost);
        kv::test::MsgBoxAnswerer boxes;
        FRM_STOREINFO = new TFRM_STOREINFO;
        BlockPage *p = FRM_STOREINFO->tbBlockAdmin;
        QVERIFY(!p->blocks().isEmpty());
        const int shown = boxes.shownCount();
        if (lost) {
            m_bed->server().scriptFault(kBlockPointsProc, kvts::Fault::dropBeforeReply(), 4);
            boxes.ok();
            boxes.ok();
        }
        focusRow(p->cxGridBlockMapList, 0);
        p->blockClicked(0);
        p->btnBlockModClick();
        const QStringList told = lost ? QStringList{kBlockPointsNotRead, kBlockPointsNotRead} : QStringList();
        QCOMPARE(boxes.texts().mid(shown), told);
        QCOMPARE(p->editor() && p->editor()->isVisible(), !lost);
        if (!lost) {
            QCOMPARE(p->editor()->logic().polygonXy(), p->FSBLOCK_SELECT_PLOYGON_XY);
            QVERIFY(!p->FSBLOCK_SELECT_PLOYGON_XY.isEmpty());
            p->editor()->hide();
        }
    }

    // The block editor's "닫기": as opened it closes at once; a typed name asks the question of unsaved
    // changes, "아니오" keeps the editor with the name, "예" closes it.
    void blockEditorCloseAsks()
    {
        kv::test::MsgBoxAnswerer boxes;
        FRM_STOREINFO = new TFRM_STOREINFO;
        BlockPage *p = FRM_STOREINFO->tbBlockAdmin;
        p->btnBlockAddClick();
        TFRM_STORE_BLOCK *e = p->editor();
        QVERIFY(e && e->isVisible());
        e->btnClose->click();
        QCOMPARE(boxes.shownCount(), 0);
        QVERIFY(!e->isVisible());

        p->btnBlockAddClick();
        e->edtBlockNm->setText(QStringLiteral("새 블록"));
        boxes.no();
        e->btnClose->click();
        QCOMPARE(boxes.texts(), QStringList{kv::kDiscardChangesQuestion});
        QVERIFY(e->isVisible());
        QCOMPARE(e->edtBlockNm->text(), QStringLiteral("새 블록"));
        boxes.yes();
        e->btnClose->click();
        QVERIFY(!e->isVisible());
    }

    // A block clicked while the map page still loads is drawn once the page is there (its functions do
    // not exist before), after the map is centred on the store.
    void mapCallsWaitForThePage()
    {
        FRM_STOREINFO = new TFRM_STOREINFO;
        BlockPage *p = FRM_STOREINFO->tbBlockAdmin;
        QVERIFY(!p->blocks().isEmpty());
        p->start(); // a fresh load: the click below comes before its end
        p->blockClicked(0);
        QVERIFY(!p->FSBLOCK_SELECT_PLOYGON_XY.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(
            pageValue(
                p->Chromium1,
                QStringLiteral("typeof kvCalls == 'object' ? kvCalls.map(function (c) { return c[0]; }).join(',') "
                               ": ''"))
                .toString(),
            QStringLiteral("setMapCenter,addDrawPolygon"), 15000);
    }

    // "설정블록 전체보기(정상)" for a store without blocks says so.
    void showAllWithoutBlocks()
    {
        kv::test::MsgBoxAnswerer boxes;
        m_bed->server().data().setValue(QStringLiteral("ST_BLOCKS_SEEDED_S2"), QStringLiteral("1"));
        FRM_STOREINFO = new TFRM_STOREINFO;
        BlockPage *p = FRM_STOREINFO->tbBlockAdmin;
        p->bar->store->setValue(QStringLiteral("S2"));
        QCOMPARE(p->FSBLOCK_SELECT_ST_CODE, QStringLiteral("S2"));
        QVERIFY(p->blocks().isEmpty());
        // The store has no position: the map is not moved to it.
        QVERIFY(p->FSBLOCK_SELECT_BLOCK_CENTER_X.isEmpty());
        boxes.ok();
        p->btnAdminBlockSetAllShowClick();
        QCOMPARE(boxes.last().text, kAllPointsEmptyText);
    }

    // The test server's store without a position, as the store list brings it: its blocks are listed and
    // the map stays where it was.
    void storeWithoutPositionFromServer()
    {
        USER_INFO.HD = QStringLiteral("H0002");
        USER_INFO.BR = QStringLiteral("B000103");
        HD_LIST[0].BR_LIST[0].BR_CODE = USER_INFO.BR.str();
        kv::loadStores();
        const int idx = int(gsl_StNo.indexOf(QStringLiteral("S000027")));
        QVERIFY(idx >= 0);
        QVERIFY(ST_LIST.at(idx).ST_LAT_Y.isEmpty() && ST_LIST.at(idx).ST_LNG_X.isEmpty());
        FRM_STOREINFO = new TFRM_STOREINFO;
        BlockPage *p = FRM_STOREINFO->tbBlockAdmin;
        QVERIFY(!p->FSBLOCK_SELECT_BLOCK_CENTER_Y.isEmpty()); // the branch's first store has a position
        p->bar->store->setValue(QStringLiteral("S000027"));
        QCOMPARE(p->FSBLOCK_SELECT_ST_CODE, QStringLiteral("S000027"));
        QVERIFY(!p->blocks().isEmpty());
        QVERIFY(p->FSBLOCK_SELECT_BLOCK_CENTER_X.isEmpty() && p->FSBLOCK_SELECT_BLOCK_CENTER_Y.isEmpty());
    }

    // "등록" opens the registration page with the user's query, the group name for a blank user name;
    // closing the window reloads the system address list.
    void registrationPage()
    {
        gs_UrlWordAddrAdd = m_bed->server().httpUrl(QStringLiteral("/addrword/add.html"));
        USER_INFO.NM = QString();
        USER_INFO.GRP_NAME = QStringLiteral("강남 & 역삼");
        FRM_STOREINFO = new TFRM_STOREINFO;
        NamesPage *n = FRM_STOREINFO->cxTabSheet3;
        n->cxButton5Click();
        QVERIFY(n->FRM_WORD_ADDR && n->FRM_WORD_ADDR->isVisible());
        QWebEngineView *view = n->FRM_WORD_ADDR->Chromium1;
        QTRY_COMPARE_WITH_TIMEOUT(
            pageValue(view, QStringLiteral("typeof kvQuery == 'object' ? kvQuery.GRP_NAME : ''")).toString(),
            QStringLiteral("강남 & 역삼"), 20000);
        QCOMPARE(pageValue(view, QStringLiteral("kvQuery.USER_NAME")).toString(), QStringLiteral("강남 & 역삼"));
        n->FRM_WORD_ADDR->close();
        QVERIFY(!n->FRM_WORD_ADDR->isVisible());
        QVERIFY(m_services.calls.contains(QStringLiteral("addr")));
    }

    // "내가게명칭": the dong filters are buttons in the headers of "법정동" and "행정동"; a row hidden by
    // such a filter is not deleted even when checked; the question names the first place and counts the
    // others; the reload after the delete lifts the filters.
    void storeNamesDeleteShownRows()
    {
        kv::test::MsgBoxAnswerer boxes;
        auto place = [](const char *no, const char *name, const char *dong) {
            TMSG_ADDR a;
            a.ADDR_NO = QString::fromLatin1(no);
            a.WORD_ADDR = QString::fromUtf8(name);
            a.ADDR_3 = QString::fromUtf8(dong);
            return a;
        };
        TST_MSG_GRP g;
        g.GRP_NO = QStringLiteral("0");
        g.GRP_TEXT = QStringLiteral("기타");
        g.DATA_STATUS = QStringLiteral("1");
        g.MSG_LIST = {place("1", "가타워", "역삼동"), place("2", "나빌딩", "삼성동"), place("3", "다시청", "역삼동")};
        ST_LIST[0].ST_MSG_ADDR = {g};
        FRM_STOREINFO = new TFRM_STOREINFO;
        StoreNamesPage *n = FRM_STOREINFO->cxTabSheet5;
        QCOMPARE(n->places()->rowCount(), 0); // the first store is chosen at creation, not loaded
        n->proc_Load_StGrpCombo(false);
        QCOMPARE(n->places()->rowCount(), 3);
        kv::FilterButtonHeader *header = n->filterHeader();
        QCOMPARE(n->cxGridAddr->horizontalHeader(), static_cast<QHeaderView *>(header));
        QCOMPARE(header->filterColumns(), (QList<int>{5, 6}));
        QVERIFY(!header->buttonRect(5).isEmpty() && !header->buttonRect(6).isEmpty());
        QVERIFY(header->buttonRect(3).isEmpty());
        QCOMPARE(kv::gridFilterChoices(n->columnFilter(), 5), (QStringList{kv::kGridFilterAll, "삼성동", "역삼동"}));
        kv::chooseGridFilterValue(n->columnFilter(), 5, QStringLiteral("역삼동"));
        QVERIFY(!n->rowShown(1) && n->rowShown(0) && n->rowShown(2));
        QCOMPARE(n->cxGridAddr->model()->rowCount(), 2);
        n->cxCheckBox1->click(); // checks the rows shown only
        QCOMPARE(n->places()->cell(1, 1).toString(), QStringLiteral("N"));
        n->places()->setCell(1, 1, QStringLiteral("Y")); // checked, but filtered out
        boxes.yes().ok();
        n->proc_Word_Addr_Delete();
        QCOMPARE(boxes.shown().at(0).text, QStringLiteral("가타워외 1개 지역을 삭제하시겠습니까?"));
        const kvts::Request r = m_bed->server().lastRequest(kPlaceDeleteProc);
        QCOMPARE(r.values, (QStringList{"S1", USER_INFO.ID, "0", "1", "S1", USER_INFO.ID, "0", "3"}));
        QCOMPARE(r.field("ITEM_CNT"), QStringLiteral("2"));
        QVERIFY(!n->columnFilter()->hasColumnValue(5));
    }

    // "내가게명칭": a store the program no longer holds lists no place, never another store's, so "삭제"
    // cannot send another store's places under the chosen store's code.
    void storeNamesOfAStoreNotHeld()
    {
        ST_LIST[0].ST_MSG_ADDR = {otherGroupWithOnePlace()};
        FRM_STOREINFO = new TFRM_STOREINFO;
        StoreNamesPage *n = FRM_STOREINFO->cxTabSheet5;
        n->proc_Load_StAddrName();
        QCOMPARE(n->places()->rowCount(), 1);
        n->bar->setStoreQuietly(QStringLiteral("S2"));
        QCOMPARE(n->bar->storeCode(), QStringLiteral("S2"));
        ST_LIST.removeLast(); // the reference lists were read again without it
        n->proc_Load_StAddrName();
        QCOMPARE(n->places()->rowCount(), 0);
        n->proc_Word_Addr_Delete();
        QVERIFY(m_bed->server().requests(kPlaceDeleteProc).isEmpty());
    }

    // "내가게명칭": a delete whose reply is lost after the server removed the places ("삭제" of the checked
    // rows, "전체삭제" of every place): one request, the places read again, and the outcome told unknown in
    // the box that waits; the server holds the delete. A refusal is told with the server's text.
    void storeNamesLostDeletes_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<int>("fault");
        QTest::newRow("삭제, dropped") << false << int(kvts::Fault::AppliedThenDrop);
        QTest::newRow("삭제, garbage") << false << int(kvts::Fault::AppliedThenGarbage);
        QTest::newRow("전체삭제, dropped") << true << int(kvts::Fault::AppliedThenDrop);
        QTest::newRow("전체삭제, garbage") << true << int(kvts::Fault::AppliedThenGarbage);
    }
    void storeNamesLostDeletes()
    {
        QFETCH(bool, all);
        QFETCH(int, fault);
        ST_LIST[0].ST_MSG_ADDR = {otherGroupWithOnePlace()};
        kvts::Dataset &data = m_bed->server().data();
        const QString tPlaces = QStringLiteral("ref_fav_place");
        data.appendRow(tPlaces,
                       {QStringLiteral("S1"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("가타워")});
        QVERIFY(!data.findRows(tPlaces, 0, QStringLiteral("S1")).isEmpty());
        gs_ServerHost = m_bed->fixture().host();
        gi_ServerPort = m_bed->fixture().port();
        const QString proc = all ? kPlaceDeleteAllProc : kPlaceDeleteProc;
        m_bed->server().scriptFault(proc, kvts::Fault{kvts::Fault::Kind(fault), 0, 0});
        kv::test::MsgBoxAnswerer boxes;
        FRM_STOREINFO = new TFRM_STOREINFO;
        StoreNamesPage *n = FRM_STOREINFO->cxTabSheet5;
        n->proc_Load_StGrpCombo(false);
        QCOMPARE(n->places()->rowCount(), 1);
        n->places()->setCell(0, 1, QStringLiteral("Y"));
        m_services.calls.clear();
        boxes.yes().ok();
        QTest::mouseClick(all ? n->cxButton2 : n->cxButton4, Qt::LeftButton);
        QCOMPARE(m_bed->server().requests(proc).size(), 1);
        QCOMPARE(m_services.calls, QStringList{QStringLiteral("fav S1 1")});
        QCOMPARE(boxes.shownCount(), 2);
        QCOMPARE(boxes.last().text, kv::unknownOutcomeText());
        QCOMPARE(boxes.last().kind, kv::notDoneBoxKind());
        QVERIFY(data.findRows(tPlaces, 0, QStringLiteral("S1")).isEmpty());
    }

    // "내가게명칭": the store's places read again after a delete (afresh) or on "조회"; a read that failed is
    // told with the read-failure text, and the page keeps the places and the group the user had; a read that
    // came says nothing.
    void storeNamesNotReadAreTold_data()
    {
        QTest::addColumn<bool>("search");
        QTest::addColumn<bool>("read");
        QTest::newRow("read afresh") << false << true;
        QTest::newRow("read afresh, failed") << false << false;
        QTest::newRow("\"조회\"") << true << true;
        QTest::newRow("\"조회\", failed") << true << false;
    }
    void storeNamesNotReadAreTold()
    {
        QFETCH(bool, search);
        QFETCH(bool, read);
        const auto place = [](const char *no, const char *name) {
            TMSG_ADDR a;
            a.ADDR_NO = QString::fromLatin1(no);
            a.WORD_ADDR = QString::fromUtf8(name);
            a.ADDR_3 = QStringLiteral("역삼동");
            return a;
        };
        TST_MSG_GRP other, regular;
        other.GRP_NO = QStringLiteral("0");
        other.GRP_TEXT = kGroupOther;
        other.DATA_STATUS = QStringLiteral("1");
        other.MSG_LIST = {place("1", "가타워"), place("2", "나빌딩")};
        regular = other;
        regular.GRP_NO = QStringLiteral("7");
        regular.GRP_TEXT = QStringLiteral("단골");
        regular.MSG_LIST = {place("3", "다시청")};
        ST_LIST[0].ST_MSG_ADDR = {other, regular};
        kv::test::MsgBoxAnswerer boxes;
        FRM_STOREINFO = new TFRM_STOREINFO;
        StoreNamesPage *n = FRM_STOREINFO->cxTabSheet5;
        n->proc_Load_StGrpCombo(false);
        QCOMPARE(n->places()->rowCount(), 3);
        QVERIFY(n->CCB_ST_GRP_NAME->setValue(QStringLiteral("7"))); // the user picks "단골"
        QCOMPARE(n->places()->rowCount(), 1);
        const int before = boxes.shownCount();
        m_services.favRead = read;
        m_services.calls.clear();
        if (!read)
            boxes.ok();
        if (search)
            QTest::mouseClick(n->cxButton15, Qt::LeftButton);
        else
            n->proc_Load_StGrpCombo(true);
        QCOMPARE(m_services.calls, QStringList{QStringLiteral("fav S1 %1").arg(search ? 0 : 1)});
        // A reload that came starts from every group; "조회" and a failed read keep the chosen one.
        const bool groupKept = search || !read;
        QCOMPARE(n->CCB_ST_GRP_NAME->value(), groupKept ? QStringLiteral("7") : QString());
        QCOMPARE(n->places()->rowCount(), groupKept ? 1 : 3);
        if (read) {
            QCOMPARE(boxes.shownCount(), before);
        } else {
            QCOMPARE(boxes.shownCount(), before + 1);
            QCOMPARE(boxes.last().text, LAN_NET_FAIL);
            QCOMPARE(boxes.last().kind, QStringLiteral("I"));
        }
    }

    // "<<추가" with no group focused puts each place into the group named after its keyword text, made
    // once; with a group focused, into that group, once.
    void addEntriesToGroups()
    {
        auto info = [](int no, const char *keyword, const char *dong) {
            TADDR_INFO a;
            a.ADDR_NO = no;
            a.KEYWORD_TEXT = QString::fromUtf8(keyword);
            a.WORD_ADDR = QStringLiteral("장소%1").arg(no);
            a.ADDR_3 = QString::fromUtf8(dong);
            return a;
        };
        TADDR_2 gangnam;
        gangnam.ADDR2 = QStringLiteral("강남구");
        gangnam.SL_ADDR3 = {QStringLiteral("역삼동")};
        gangnam.ADDR_INFO = {info(1, "단골", "역삼동"), info(2, "단골", "역삼동"), info(3, "", "역삼동")};
        TADDR_1 seoul;
        seoul.ADDR1 = QStringLiteral("서울");
        seoul.SL_ADDR2 = {QStringLiteral("강남구")};
        seoul.ADDR2 = {gangnam};
        seoul.districtIndex.insert(QStringLiteral("강남구"), 0);
        ADDR_LIST = {seoul};
        FRM_STOREINFO = new TFRM_STOREINFO;
        GroupPage *g = FRM_STOREINFO->cxTabSheet7;
        g->storeChosen();
        g->proc_Search_AllAddr();
        QCOMPARE(g->allAddresses()->rowCount(), 3);
        for (int r = 0; r < 3; ++r)
            g->allAddresses()->setCell(r, A_CHECK, QStringLiteral("Y"));
        g->addCheckedEntries();
        const int regular = g->model().indexOfName(QStringLiteral("단골"));
        const int other = g->model().indexOfName(kGroupOther);
        QVERIFY(regular >= 0 && other >= 0);
        QCOMPARE(g->model().count(), 2);
        QCOMPARE(g->model().at(regular).added, (QStringList{"서울,강남구,1", "서울,강남구,2"}));
        QCOMPARE(g->model().at(other).added, QStringList{"서울,강남구,3"});
        QCOMPARE(g->allAddresses()->cell(0, A_CHECK).toString(), QStringLiteral("N"));

        focusRow(g->cxGridProductGrpGrp, other);
        QCOMPARE(g->entries()->rowCount(), 1);
        g->allAddresses()->setCell(0, A_CHECK, QStringLiteral("Y"));
        g->allAddresses()->setCell(2, A_CHECK, QStringLiteral("Y"));
        g->addCheckedEntries();
        QCOMPARE(g->entries()->rowCount(), 2);
        QCOMPARE(g->model().at(other).added, (QStringList{"서울,강남구,3", "서울,강남구,1"}));
        g->entries()->setCell(0, A_CHECK, QStringLiteral("Y"));
        g->removeCheckedEntries();
        QCOMPARE(g->model().at(other).added, QStringList{"서울,강남구,1"});
        QVERIFY(g->model().hasPending());
    }

    // Places reordered in one group, then other groups clicked, then "저장": only the reordered group is
    // written, and with every place it holds, also one this PC's address list cannot show ("서울특별시" is
    // not a province of the list); a group only looked at keeps its places as loaded.
    void reorderRewritesOnlyThatGroup()
    {
        auto info = [](int no) {
            TADDR_INFO a;
            a.ADDR_NO = no;
            a.WORD_ADDR = QStringLiteral("장소%1").arg(no);
            a.ADDR_3 = QStringLiteral("역삼동");
            return a;
        };
        TADDR_2 gangnam;
        gangnam.ADDR2 = QStringLiteral("강남구");
        gangnam.SL_ADDR3 = {QStringLiteral("역삼동")};
        gangnam.ADDR_INFO = {info(1), info(2), info(3)};
        TADDR_1 seoul;
        seoul.ADDR1 = QStringLiteral("서울");
        seoul.SL_ADDR2 = {QStringLiteral("강남구")};
        seoul.ADDR2 = {gangnam};
        seoul.districtIndex.insert(QStringLiteral("강남구"), 0);
        ADDR_LIST = {seoul};
        auto place = [](const char *province, const char *no) {
            TMSG_ADDR a;
            a.ADDR_1 = QString::fromUtf8(province);
            a.ADDR_2 = QStringLiteral("강남구");
            a.ADDR_NO = QString::fromLatin1(no);
            return a;
        };
        auto grp = [](const char *no, const char *name, const QList<TMSG_ADDR> &places) {
            TST_MSG_GRP g;
            g.GRP_NO = QString::fromLatin1(no);
            g.GRP_TEXT = QString::fromUtf8(name);
            g.DATA_STATUS = QStringLiteral("1");
            g.MSG_LIST = places;
            return g;
        };
        ST_LIST[0].ST_MSG_ADDR = {
            grp("0", "기타", {}),
            grp("7", "단골", {place("서울", "1"), place("서울", "2"), place("서울특별시", "1001")}),
            grp("8", "관공서", {place("서울", "3"), place("서울특별시", "1002")})};
        FRM_STOREINFO = new TFRM_STOREINFO;
        GroupPage *g = FRM_STOREINFO->cxTabSheet7;
        g->storeChosen();
        const int regular = g->model().indexOfName(QStringLiteral("단골"));
        const int office = g->model().indexOfName(QStringLiteral("관공서"));
        focusRow(g->cxGridProductGrpGrp, regular);
        QCOMPARE(g->entries()->rowCount(), 2);
        focusRow(g->CTV_GRP_ADDR_DATA, 0);
        g->findChild<QPushButton *>(QStringLiteral("btnAddrMove4"))->click(); // "마지막"
        QCOMPARE(g->entries()->cell(1, A_NO).toString(), QStringLiteral("1"));
        focusRow(g->cxGridProductGrpGrp, office);
        focusRow(g->cxGridProductGrpGrp, g->model().indexOfName(kGroupOther));
        QVERIFY(g->model().at(office).order.isEmpty());
        QCOMPARE(g->model().at(regular).order,
                 (QStringList{"서울,강남구,2", "서울,강남구,1", "서울특별시,강남구,1001"}));
        g->btnAreaGrpInfoSave->click();
        const QList<kvts::Request> sent = m_bed->server().requests(QStringLiteral("CS08_08_V01"));
        QCOMPARE(sent.size(), 1);
        const QString id = USER_INFO.ID;
        QCOMPARE(sent.first().values, (QStringList{"S1", id, "7", "0", "2", "0", "S1", id, "7", "1", "1", "1", "S1", id,
                                                   "7", "1", "1001", "2"}));
    }

    // A real page reads quotes, backslashes and Hangul back exactly.
    void pageReadsTextsBack()
    {
        QWebEngineView view;
        kv::WebViewSink sink(&view);
        QSignalSpy loaded(&sink, &kv::WebViewSink::loadFinished);
        sink.loadPage(QUrl(gs_UrlPolygonView));
        QVERIFY(loaded.wait(20000));
        const QString text = QStringLiteral("가\"나\\다'</script>\n라");
        sink.runScript(kv::jsStatement(QStringLiteral("addDrawPolygon"), {text}));
        QTRY_COMPARE(
            pageValue(&view, QStringLiteral("kvCalls.length ? kvCalls[kvCalls.length - 1][1] : ''")).toString(), text);
    }

    // A dialog of the page is taken, never shown, and a confirm is answered "no".
    void pageDialogsAreTaken()
    {
        QWebEngineView view;
        kv::WebViewSink sink(&view);
        QSignalSpy loaded(&sink, &kv::WebViewSink::loadFinished);
        QSignalSpy dialogs(&sink, &kv::WebViewSink::dialogText);
        sink.loadPage(QUrl(gs_UrlPolygonView));
        QVERIFY(loaded.wait(20000));
        QCOMPARE(pageValue(&view, QStringLiteral("confirm('확인?') ? 'yes' : 'no'")).toString(), QStringLiteral("no"));
        QTRY_COMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs.first().first().toString(), QStringLiteral("확인?"));
    }

private:
    std::unique_ptr<kv::test::SessionTestbed> m_bed;
    RecordingServices m_services;
};

QTEST_MAIN(TestStoreWindow)
#include "tst_storewindow.moc"
