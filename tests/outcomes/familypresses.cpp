// The presses of the families whose windows tell the outcome and read again: each window is built
// offscreen and its button clicked, its requests going to neighbours that record them.

#include "familypresses.h"
#include "namedcontrol.h"

#include "../dispatch/classic/classicfixtures.h"
#include "../intake/intake_testkit.h"
#include "../people/peoplefakes.h"
#include "../session/reflists_testkit.h"
#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "channel/servercall.h"
#include "checkedfakes.h"
#include "courier/frm_accept_quick.h"
#include "dispatch/grouping/bundlegrouping.h"
#include "dispatch/mapboard/mapactionhost.h"
#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/msgbox.h"
#include "intake/customer/customerlookup.h"
#include "intake/page/frm_accept.h"
#include "intake/page/intakecalls.h"
#include "intake/page/intakeservices.h"
#include "intake/save/madeorder.h"
#include "intake/save/ordersave.h"
#include "mainwindow/desk/contractpages.h"
#include "mainwindow/messages/frm_send_msg.h"
#include "mainwindow/settings/frm_config.h"
#include "people/deduct/deductions.h"
#include "people/deduct/frm_ppl_wkgrp.h"
#include "people/editor/frm_ppl_mng.h"
#include "people/frm_people_new.h"
#include "platform_fakes.h"
#include "serverfixture.h"
#include "session/messages/messages_poll.h"
#include "session/messages/messages_send.h"
#include "session/settings/settings.h"
#include "stores/blocks/blocks.h"
#include "stores/blocks/frm_store_block.h"
#include "stores/goods/frm_prod_admin_goods.h"
#include "stores/goods/goodseditor.h"
#include "stores/storecalls.h"
#include "tempprogramfolder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kv::test::families {

// Runs the console's user writes against a scripted lost reply or refusal and returns the requests
// and boxes that followed in a Seen. A press method sets the user, stores and other globals the
// write needs, puts recording neighbours or a test server behind the window, and triggers the
// write twice, except termsAccept, which sends once. Neighbours built on Noting count straight
// into Seen and go with pressTwice; where the requests are recorded elsewhere, the counts are
// copied into Seen after the first press. Windows live in an inner block, so they are gone before
// the services, connection or globals they use are taken away.
QString writeReply(bool lost)
{
    return lost ? QString() : kv::test::fakeReplyText(QStringLiteral("0"), kRefusal);
}

namespace {

// The intake calls of a window: the write answers with its scripted reply, the reading of the customer's
// orders never comes back (so a second press meets the reading still due), every other request gets
// nothing.
class IntakeNeighbours : public Noting<kv::intake::IntakeCalls>
{
public:
    IntakeNeighbours(Seen &s, QString proc) : Noting(s), writeProc(std::move(proc)) {}
    QString writeProc;
    QString reply;
    QString call(const QString &proc, const QString &, const QString &, int) override
    {
        // The write is counted before its reply is handed out, so a lost write counts just as a
        // refused one does.
        if (proc == writeProc) {
            ++seen.writes;
            return reply;
        }
        // The customer lookup is counted here and in pages, so it shows up as a re-read whichever
        // of the two calls brings it.
        if (proc == kv::intake::kCustomerLookupProc)
            ++seen.rereads;
        return {};
    }
    QList<QByteArray> pages(const QString &proc, const QString &, const QString &, const QString &, int) override
    {
        if (proc == kv::intake::kCustomerLookupProc)
            ++seen.rereads;
        return {};
    }
};

// A desk that does nothing, so a press cannot open a further window. openMadeOrder returns true,
// which tells the caller the order was opened although nothing came up.
class NoDesk final : public kv::intake::IntakeDesk
{
public:
    void returnToScreen(const QString &) override {}
    void openOrderForModify(const QString &, const QString &, const QString &, const QString &) override {}
    void openCourierOrderForModify(const QString &, const QString &, const QString &, const QString &) override {}
    bool openMadeOrder(const kv::intake::MadeOrder &, const QList<kv::intake::BasketLine> &) override { return true; }
};

// A store record with the fields both accept presses share. The names are built from the code:
// S000001 becomes "가게 S000001" and "앱S000001". Only the shop type differs by caller: "1" for the
// intake page, "4" for the courier window.
TST_LIST storeOfType(const QString &code, const QString &shopType)
{
    TST_LIST st;
    st.ST_CODE = code;
    st.ST_NAME = QStringLiteral("가게 ") + code;
    st.ST_APP_NAME = QStringLiteral("앱") + code;
    st.SHOP_TYPE = shopType;
    st.MULTI_TYPE = QStringLiteral("N");
    st.ST_SHAREYN = QStringLiteral("N");
    st.DATA_STAUS = QStringLiteral("1");
    st.DVRY_TYPE_CD = QStringLiteral("1001");
    st.GOODS_SYNC_DT = QStringLiteral("20260101000000");
    return st;
}

// Builds an intake window (fill makes it ready for "접수") with the neighbours and a desk that opens nothing
// installed, and presses its "접수" twice: the first with the scripted reply, the second right after it.
template <typename Window, typename Fill> Seen pressAcceptTwice(bool lost, Fill fill)
{
    // Declared before the neighbours, which keep a reference to it and count into it for as long
    // as they live.
    Seen seen;
    IntakeNeighbours n(seen, kv::intake::kNewOrderProc);
    NoDesk desk;
    kv::intake::setIntakeCalls(&n);
    kv::intake::setIntakeDesk(&desk);
    {
        Window w;
        fill(w);
        // The scripted reply is set only after fill, so a write sent while the window is being
        // filled would get an empty reply, not the refusal.
        n.reply = writeReply(lost);
        // Throws away what building and filling the window counted, such as customer lookups, so
        // the result holds the two presses alone. The neighbours refer to this same object, so
        // assigning a fresh value keeps them connected to it.
        seen = Seen();
        pressTwice(seen, [&w] { w.CBT_ACCEPT->click(); });
    }
    // The neighbours and the desk are locals, so the global pointers must be cleared before this
    // method returns, and only after the block above has destroyed the window.
    kv::intake::setIntakeCalls(nullptr);
    kv::intake::setIntakeDesk(nullptr);
    kv::resetGlobals();
    return seen;
}

} // namespace

// Prepares one store with one goods and a delivery group of the user's own, then presses the
// intake page. The codes have to agree across the records: goods and store share S000001, and the
// group carries the same delivery type 1001 that storeOfType gives the store.
Seen intakeAccept(bool lost)
{
    kv::resetGlobals();
    gs_Sep = QStringLiteral("\u2502");
    TST_LIST st = storeOfType(QStringLiteral("S000001"), QStringLiteral("1"));
    TGOODS_LIST g;
    g.ST_CODE = st.ST_CODE;
    g.ST_GOODS_NO = QStringLiteral("00001");
    g.GOODS_NAME = QStringLiteral("메뉴 1-1");
    g.ORD_PRICE = QStringLiteral("8500");
    g.ORD_STATUS = QStringLiteral("1");
    g.TAX_YN = QStringLiteral("Y");
    st.GOODS_LIST << g;
    // Lists the goods' number at the same position as its record in GOODS_LIST; a second goods
    // would need an entry in both.
    st.SL_GOODS_NO << QStringLiteral("00001");
    // ST_LIST takes a copy of st, so the goods must be added before this line. gsl_StNo then names
    // the same store at the same position.
    ST_LIST = {st};
    gsl_StNo = QStringList{st.ST_CODE.str()};
    TDVRY_GRP_INFO own;
    own.DVRY_TYPE_CD = QStringLiteral("1001");
    own.STATUS_TYPE = QStringLiteral("1");
    own.MNG_YN = true;
    DVRY_GRP_INFO = {own};
    USER_INFO.ID = QStringLiteral("agent01");
    USER_INFO.USER_TYPE_CD = QStringLiteral("5003");

    return pressAcceptTwice<TFRM_ACCEPT>(lost, [](TFRM_ACCEPT &page) {
        intaketest::fillDeliveryOrder(page);
        page.show();
    });
}

// Like intakeAccept, but with a store of type "4" and no goods or delivery group: the order is
// made of a start address, a destination with its coordinates, and a telephone number, all typed
// into the window.
Seen courierAccept(bool lost)
{
    kv::resetGlobals();
    gs_Sep = QStringLiteral("\u2502");
    ST_LIST = {storeOfType(QStringLiteral("S000004"), QStringLiteral("4"))};
    gsl_StNo = QStringList{QStringLiteral("S000004")};
    USER_INFO.ID = QStringLiteral("agent01");
    USER_INFO.USER_TYPE_CD = QStringLiteral("5102");

    return pressAcceptTwice<TFRM_ACCEPT_QUICK>(lost, [](TFRM_ACCEPT_QUICK &w) {
        w.GI_GUBUN = 0;
        // Runs before the addresses are entered, so whatever it sets up in the fields cannot wipe
        // them. GI_GUBUN is given first so that it is in place when this runs.
        w.proc_Init();
        w.show();
        w.edtStArea1->setText(QStringLiteral("서울특별시"));
        w.edtStArea2->setText(QStringLiteral("서초구"));
        w.edtStAddr1->setToolTip(QStringLiteral("서초동"));
        w.edtStAddr10->setText(QStringLiteral("출발빌딩"));
        w.edtStAddrDetail->setText(QStringLiteral("1층 로비"));
        w.CTE_AREA1->setText(QStringLiteral("서울특별시"));
        w.CTE_AREA2->setText(QStringLiteral("강남구"));
        w.CTE_ADDR1->setToolTip(QStringLiteral("역삼동"));
        w.CTE_ADDR_NAME_OLD->setText(QStringLiteral("서울특별시 강남구 역삼동 736-1"));
        w.CM_ADDR_DETAIL->setText(QStringLiteral("12층 안내데스크"));
        w.CTE_CU_MAP_X->setText(QStringLiteral("127.036"));
        w.CTE_CU_MAP_Y->setText(QStringLiteral("37.500"));
        w.CTE_CU_TEL->setText(QStringLiteral("010-2222-3333"));
    });
}

// ---- the map board: F11 hands the ticked waiting orders to the selected rider ----

namespace {

// The map board's services: only the dispatch procedure is counted as the write and gets the
// script; other checked calls get a fixed "1" reply, so that they do not disturb the press.
class MapNeighbours : public Noting<kv::dispatch::MapActionServices>
{
public:
    using Noting::Noting;
    QString script; // the checked call's reply, in the checked fakes' notation
    QString call(const QString &, const QString &, const QString &, int) override { return {}; }
    kv::CheckedOutcome callChecked(const QString &proc, const QString &, const QString &okMsg, const QString &failMsg,
                                   const QString &) override
    {
        kv::CheckedOutcome c = kv::test::checkedScript(QStringLiteral("1\u2502"));
        if (proc == QLatin1String("CS01_18_V03")) {
            ++seen.writes;
            c = kv::test::checkedScript(script);
        }
        // The caller's texts go in last, because the dispatch branch replaces the whole outcome
        // and would drop texts set earlier.
        c.okText = okMsg;
        c.failText = failMsg;
        return c;
    }
    // The same moment as the fake clock in mapBoardDispatch, so times taken from the services and
    // from the clock agree.
    QDateTime now() override { return QDateTime(QDate(2026, 1, 2), QTime(10, 30)); }
    void reloadOrders() override { ++seen.rereads; } // the server's orders come back later
};

// Empty answers for what the action host needs from the desk; a press that tried to open a window
// or send a message would leave no trace in Seen.
struct MapDesk : kv::dispatch::MapDeskServices
{
    void openModify(const QString &, const QString &, const QString &, const QString &, const QString &,
                    const QString &) override
    {
    }
    void openCourierModify(const QString &, const QString &, const QString &, const QString &) override {}
    void sendRiderText(int, const QString &, const QString &) override {}
    void sendMessage(const TMSG_LIST &) override {}
    void openCompose(const TMSG_LIST &, const QString &, const QString &, bool) override {}
    void openRiderChoiceChecked(const std::function<QList<kv::orders::CheckedOrder>()> &) override {}
};

struct MapTarget : kv::dispatch::MapKeyTarget
{
    QString searchText(int) const override { return {}; }
    QString searchHint(int) const override { return {}; }
    void focusSearch(int, bool) override {}
    void resetSearch(int) override {}
};

} // namespace

// Builds the board's logic without a map page, puts one rider and one ticked waiting order on it,
// and sends F11 twice through the action host. The neighbours, desk, target and drawing are
// declared outside the inner block, since the board and host are built on them and must go first.
Seen mapBoardDispatch(bool lost)
{
    kv::resetGlobals();
    gs_Sep = QStringLiteral("\u2502");
    kv::test::TempLogFolders folder;
    kv::platform::ScopedFakeClock clock(QDateTime(QDate(2026, 1, 2), QTime(10, 30, 0)));
    gsl_SelBrCode = QStringList{QStringLiteral("B1")};
    USER_INFO.ID = QStringLiteral("tester");
    USER_INFO.USER_TYPE_CD = QStringLiteral("5001");
    kv::test::addRider(kv::test::rider(QStringLiteral("W1"), QStringLiteral("김배송")));
    Seen seen;
    MapNeighbours n(seen);
    // This script differs from writeReply: it is in the checked fakes' notation, so the refusal
    // reads "3│이미 처리된 요청입니다", with the code before the separator.
    n.script = lost ? QString() : QStringLiteral("3\u2502") + kRefusal;
    MapDesk desk;
    MapTarget target;
    kv::test::RecordingPanelMap drawing;
    {
        kv::dispatch::MapBoardLogic board(drawing);
        board.ready = true;
        kv::dispatch::MapActionHost host(board, n, desk, target);
        const PA1Order o = kv::test::mapOrder(QStringLiteral("D1"), QStringLiteral("2001"));
        // The order has to be in the global waiting orders as well as in the board's own table,
        // which gets its row just below.
        kv::test::addWaiting(o);
        const int row = board.waiting.appendWaiting(o->ORD_NO());
        board.waiting.SetReadyCallUpdate(row, o);
        // Ticks the order's row. Together with the selected rider W1, who was added above under
        // the same code, this gives F11 an order and someone to take it.
        board.waiting.model()->setValue(row, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("Y"));
        board.selection.FLastWkCode = QStringLiteral("W1");
        // The key goes through host.run as a whole, so what it sets off happens inside the host's
        // run, on both presses.
        pressTwice(seen, [&] { host.run([&] { host.keys.functionKey(11); }); });
    }
    kv::resetGlobals();
    return seen;
}

// ---- grouping: a bundle group registered ----

namespace {

// Grouping's services: the registration is the write, and two things count as re-reads, the group
// list fetched through pages and the orders reloaded. One press that does both therefore adds 2 to
// rereads.
class GroupingNeighbours : public Noting<kv::dispatch::GroupingServices>
{
public:
    using Noting::Noting;
    QString reply;
    // The group list: nothing came back (the reading stays due).
    QList<QByteArray> pages(const QString &proc, const QString &, const QString &, const QString &, int) override
    {
        if (proc == kv::dispatch::kGroupListProc)
            ++seen.rereads;
        return {};
    }
    QString call(const QString &proc, const QString &, const QString &, int) override
    {
        if (proc != kv::dispatch::kGroupRegisterProc)
            return {};
        ++seen.writes;
        return reply;
    }
    QDateTime now() override { return QDateTime(QDate(2026, 1, 2), QTime(10, 30)); }
    QList<kv::dispatch::GroupSourceRow> shownRows() override { return {}; }
    void reloadOrders() override { ++seen.rereads; }
};

} // namespace

// Drives the grouping logic directly with a recording page in place of the real one. The page must
// be reported loaded and the register form shown before the save is clicked, the order a user
// would go through.
Seen groupRegister(bool lost)
{
    kv::resetGlobals();
    gs_Sep = QStringLiteral("\u2502");
    USER_INFO.ID = QStringLiteral("tester");
    USER_INFO.USER_TYPE_CD = QStringLiteral("5001");
    Seen seen;
    GroupingNeighbours n(seen);
    n.reply = writeReply(lost);
    kv::test::RecordingPage page;
    kv::dispatch::BundleGrouping grouping(n, page);
    grouping.pageLoaded();
    grouping.showRegister();
    pressTwice(seen, [&] { grouping.btnGroupSaveClick(QStringLiteral("새 묶음")); });
    kv::resetGlobals();
    return seen;
}

// ---- deductions: a deduction group saved from its editor ----

namespace {

// Does not derive from Noting: the people services already record each procedure called, so writes
// and re-reads are counted from that record instead of being added up in Seen.
class DeductNeighbours : public kv::test::RecordingPeopleServices
{
public:
    explicit DeductNeighbours(Seen &s) : seen(s) {}
    Seen &seen;
    int listReads = 0; // the editor's caller reading its list again
    int showMsg(const QString &text, const QString &kind) override
    {
        // Takes the count live from rereads(), because seen.rereads is filled in only after the
        // first press and would still read 0 here.
        seen.noteBox(text, kind, rereads());
        return RecordingPeopleServices::showMsg(text, kind);
    }
    int writes() const { return int(procs().count(kv::people::kGroupSaveProc)); }
    // Adds the group list requests and the calls of the editor's saved callback, because the
    // window that opened the editor would read its list again on that callback.
    int rereads() const { return int(procs().count(kv::people::kGroupsProc)) + listReads; }
};

} // namespace

Seen deductionGroupSave(bool lost)
{
    kv::resetGlobals();
    gs_Sep = QStringLiteral("\u2502");
    USER_INFO.ID = QStringLiteral("demo");
    Seen seen;
    DeductNeighbours n(seen);
    // Queues one refusal for each of the two presses; for the lost case nothing is queued.
    if (!lost)
        for (int i = 0; i < 2; ++i)
            n.callReplies[kv::people::kGroupSaveProc].enqueue(writeReply(false));
    kv::people::setPeopleServices(&n);
    {
        TFRM_PPL_WKGRP editor;
        editor.FPPL_WKGRP_ST_CODE = QStringLiteral("S1");
        editor.proc_init();
        editor.edtWkGrpName->setText(QStringLiteral("새그룹"));
        // Stands in for the caller's list: no list is read, the call is only counted. It captures
        // n, which outlives the editor.
        editor.saved = [&n] { ++n.listReads; };
        editor.show();
        editor.btnUsrSave->click();
        // pressTwice cannot be used, since nothing adds to seen.writes during a press. The counts
        // are taken between the two clicks, so rereads here leaves out the second press, while
        // pressTwice lets it go on counting through both.
        seen.writes = n.writes();
        seen.rereads = n.rereads();
        seen.boxesOfFirstPress = seen.boxes.size();
        editor.btnUsrSave->click();
        // n.writes() is the running total: with 1 write after the first click and still 1 after
        // the second, the result is 0.
        seen.writesAfterSecondPress = n.writes() - seen.writes;
    }
    kv::people::setPeopleServices(nullptr);
    kv::resetGlobals();
    return seen;
}

// ---- goods: a new goods' base saved ----

namespace {

// The store calls of an editor: the write answers with its scripted reply; every list read (counted as a
// re-read when it is readList) never comes back.
class GoodsNeighbours : public Noting<kv::stores::StoreCalls>
{
public:
    // Every question is answered "아니오".
    GoodsNeighbours(Seen &s, QString write, QString list = {})
        : Noting(s, 2), writeProc(std::move(write)), readList(std::move(list))
    {
    }
    // The constructor's two names decide what is counted: writeProc as the write, readList as the
    // re-read. goodsSave gives no list, as its re-reads are counted by GoodsScreen.
    QString writeProc, readList;
    QString reply;
    QList<QByteArray> pages(const QString &proc, const QString &, const QString &, const QString &, int) override
    {
        if (proc == readList)
            ++seen.rereads;
        return {};
    }
    kv::CheckedOutcome callChecked(const QString &, const QString &, const QString &, const QString &,
                                   const QString &) override
    {
        // Checked calls succeed whatever they ask and are not counted, so only writeProc can fail.
        return kv::test::checkedOf(QStringLiteral("1"));
    }
    QString call(const QString &proc, const QString &, const QString &, int) override
    {
        if (proc != writeProc)
            return {};
        ++seen.writes;
        return reply;
    }
    kv::Outcome writeRows(const QString &proc, const QString &callType, const QString &params, const QString &,
                          const QString &, int timeoutMs) override
    {
        // Goes through call, so a write sent as rows is counted and answered like a plain one; the
        // reply text is then turned into the Outcome that the editor expects.
        return kv::Outcome::fromReply(call(proc, callType, params, timeoutMs));
    }
};

// The goods screen behind the editor: its reading of the store's goods never comes back.
class GoodsScreen : public kv::stores::GoodsEditorHost
{
public:
    explicit GoodsScreen(Seen &s) : seen(s) {}
    Seen &seen;
    bool reloadGoods(const QString &, const QString &) override { return true; }
    void goodsSaved(const QString &, const QString &) override {}
    void recountOptions(const QString &, const QString &) override {}
    bool reloadStoreGoods(const QString &) override
    {
        // The reading is counted when asked for, then reported as failed, so the editor has to go
        // on without fresh goods.
        ++seen.rereads;
        return false;
    }
};

} // namespace

// Opens the editor for a new goods in store S1, gives it only a name and presses the base save
// twice. The store must be in ST_LIST and gsl_StNo before the editor is built.
Seen goodsSave(bool lost)
{
    kv::resetGlobals();
    gs_Sep = QStringLiteral("\u2502");
    USER_INFO.ID = QStringLiteral("kim");
    TST_LIST st;
    st.ST_CODE = QStringLiteral("S1");
    st.SHOP_TYPE = QStringLiteral("1");
    ST_LIST = {st};
    gsl_StNo = QStringList{QStringLiteral("S1")};
    Seen seen;
    GoodsNeighbours n(seen, kv::stores::kGoodsBaseSaveProc);
    n.reply = writeReply(lost);
    GoodsScreen screen(seen);
    {
        TFRM_PROD_ADMIN_GOODS editor(n, screen);
        editor.proc_GetMode(1, QStringLiteral("S1"), QString());
        editor.show();
        editor.edtGoodsNM->setText(QStringLiteral("깐풍기"));
        pressTwice(seen, [&] { editor.btnGoodsBaseSave->click(); });
    }
    kv::resetGlobals();
    return seen;
}

// ---- blocks: a new delivery block saved from its editor ----

Seen blockSave(bool lost)
{
    kv::resetGlobals();
    gs_Sep = QStringLiteral("\u2502");
    USER_INFO.ID = QStringLiteral("demo");
    Seen seen;
    // Re-reads have two sources in this press: a request of the block list procedure and the
    // editor's blocksChanged signal, connected below. Both add to the same count.
    GoodsNeighbours n(seen, kv::stores::kBlockSaveProc, kv::stores::kBlockListProc);
    n.reply = writeReply(lost);
    {
        TFRM_STORE_BLOCK editor(n, nullptr);
        // The block page reads its list again when the editor says the blocks may have changed.
        QObject::connect(&editor, &TFRM_STORE_BLOCK::blocksChanged, [&seen] { ++seen.rereads; });
        editor.logic().setStoreCode(QStringLiteral("S1"));
        // The store already holds block B1, so the entry made below is a further block beside it.
        editor.logic().setHeldBlocks({QStringLiteral("B1")});
        editor.setEntry(QStringLiteral("새 블록"), QStringLiteral("1000"), QStringLiteral("1"), false);
        // "저장" asks the drawing page for the polygon; its answer saves the block.
        const auto press = [&editor] {
            // The press starts at the page's answer, with no button clicked: a polygon of three
            // points, each given as a pair of coordinates in brackets.
            editor.proc_PageAnswer(QStringLiteral("1(37.1, 127.1),(37.2, 127.2),(37.3, 127.3)"));
        };
        pressTwice(seen, press);
    }
    kv::resetGlobals();
    return seen;
}

// ---- the boxes of the windows that show them themselves ----

namespace {

// Takes the program's boxes as the window layer's presenter would, noting each with the re-reads made by
// then; every box is closed with "확인".
class NotingBoxes : public kv::MsgBoxPresenter
{
public:
    // Works by lifetime: boxes are noted from construction to destruction. The windows' tests
    // create it after the window is set up, so boxes shown while building are not noted, and it
    // goes before the window does. rereadsNow is called anew for each box, so whatever it captures
    // must live as long as this object.
    NotingBoxes(Seen &s, std::function<int()> rereadsNow) : seen(s), rereads(std::move(rereadsNow))
    {
        // Boxes are normally forbidden in the tests; the ban must be lifted for the presenter to
        // be asked, and the destructor puts it back so that a later stray box is caught again.
        kv::MsgBoxSeam::setRealBoxesForbidden(false);
        kv::setMsgBoxPresenter(this);
    }
    ~NotingBoxes() override
    {
        kv::setMsgBoxPresenter(nullptr);
        kv::MsgBoxSeam::setRealBoxesForbidden(true);
    }
    int show(const kv::MsgBoxRequest &box) override
    {
        seen.noteBox(box.message, box.kind, rereads());
        // Questions get 1 too, although noteBox leaves them out of Seen.
        return 1;
    }
    Seen &seen;
    std::function<int()> rereads;
};

} // namespace

// ---- messages: a message to a rider sent from the compose window ----

Seen messageSend(bool lost)
{
    Seen seen;
    reftest::Session session(QStringLiteral("5004"));
    if (!session.connected || !session.fx.pointDeploymentHere())
        return seen; // the table fails on the write count
    USER_INFO.ID = QStringLiteral("user1");
    USER_INFO.USER_CODE = QStringLiteral("B000001");
    // Both counts are read from the test server's own record of requests; a poll for messages is
    // what counts as a re-read here.
    const auto polls = [&session] { return int(session.fx->requests(kv::kMsgPollProc).size()); };
    const auto sends = [&session] { return int(session.fx->requests(kv::kMsgSendProc).size()); };
    {
        TFRM_SEND_MSG w;
        TMSG_LIST m = kv::newOutgoingMessage({}, {});
        m.RCV_GRP_TYPE = QStringLiteral("W");
        m.RCV_GRP_CODE = QStringLiteral("W0001");
        w.startTo(m);
        w.CMM_BODY->setPlainText(QStringLiteral("사무실로 와주세요"));
        // Forgets the requests made while connecting and opening the window, so polls() and
        // sends() start from zero at the first click.
        session.fx->clearRecords();
        if (lost)
            session.fx->scriptFault(kv::kMsgSendProc, kvts::Fault::appliedThenDrop());
        else
            session.fx->scriptReply(kv::kMsgSendProc, kvts::Reply::result(QStringLiteral("-1"), kRefusal));
        NotingBoxes boxes(seen, polls);
        w.cxButton1->click();
        // Copied before the second click, because sends() is a running total; the second press's
        // share is the later total less this one, so 1 then 2 gives 1.
        seen.writes = sends();
        seen.rereads = polls();
        seen.boxesOfFirstPress = seen.boxes.size();
        w.cxButton1->click();
        seen.writesAfterSecondPress = sends() - seen.writes;
    }
    return seen;
}

// ---- the people editor: a rider's record saved ----

namespace {

// The save is the write and the load is its re-read. The load procedure is shared with
// EditorNeighbours, which counts it as each box comes up.
const QString kRiderSaveProc = QStringLiteral("CS07_19_V03");
const QString kRiderLoadProc = QStringLiteral("CS07_15_V01");

// People services that really go to the test server, with the boxes noted on the way; the box is
// still passed on, so the base class gives the answer.
class EditorNeighbours : public kv::test::ServerPeopleServices
{
public:
    EditorNeighbours(Seen &s, kv::test::ServerFixture &f) : seen(s), fx(f) {}
    Seen &seen;
    kv::test::ServerFixture &fx;
    int showMsg(const QString &text, const QString &kind) override
    {
        seen.noteBox(text, kind, int(fx->requests(kRiderLoadProc).size()));
        return ServerPeopleServices::showMsg(text, kind);
    }
};

} // namespace

// Runs the whole path: a real connection to a test server, the people screen, the editor of rider
// W00001 and its save button. If the connection or the editor fails to come up, the presses are
// skipped and Seen keeps its zero counts, which the caller can tell from a write that was sent.
Seen riderSave(bool lost)
{
    Seen seen;
    kv::resetGlobals();
    kv::test::TempLogFolders folder;
    gi_EditionIndex = kv::defaultEditionIndex;
    kv::applyMessageSet(kv::MessageSet::First);
    kv::applyEditionStrings();
    gs_Sep = QStringLiteral("\u2502");
    gs_LangCode = QStringLiteral("0001");
    gs_LogPath = folder.logPath();
    gs_ImgPath = folder.logPath() + QStringLiteral("/../IMG");
    gs_Version = QStringLiteral("1.3.01");
    USER_INFO.ID = QStringLiteral("tester");
    USER_INFO.UserAuthGrade = 2;
    TST_LIST st;
    st.ST_CODE = QStringLiteral("S000001");
    st.ST_NAME = QStringLiteral("지사본점 1");
    st.BR_CODE = QStringLiteral("B000001");
    st.BR_MASTER_YN = QStringLiteral("Y");
    ST_LIST = {st};
    {
        kv::test::ServerFixture fx;
        // The key is made from gs_EditionCode, so the edition's strings must have been applied
        // before this line.
        kv::setSessionKey(kv::makeSessionKey(gs_EditionCode));
        kv::channelTimings().keyReadTimeoutMs = 3000;
        // One try only, so that connecting again after a dropped reply is not drawn out by
        // repeated attempts.
        kv::channelTimings().keyTries = 1;
        proc_CreateTcpClient(go_TcpClient);
        // A connection closed by a lost reply is made again to the same server.
        gs_ServerHost = fx.host();
        gi_ServerPort = fx.port();
        EditorNeighbours n(seen, fx);
        kv::people::setPeopleServices(&n);
        if (func_ConnectServer(go_TcpClient, fx.host(), fx.port(), 3000)) {
            TFRM_PEOPLE_NEW screen;
            screen.FPPL_ADMIN_SELECT_ST_CODE = QStringLiteral("S000001");
            screen.openPersonEditor(QStringLiteral("W"), QStringLiteral("W00001"));
            TFRM_PPL_MNG *e = screen.personEditor();
            if (e) {
                e->CTE_PA_NAME->setText(QStringLiteral("이름바꾼기사"));
                // Opening the editor has already made requests. They are cleared here, so that
                // loading the rider the first time is not taken for a re-read.
                fx->clearRecords();
                // The two lists are filled in step, one entry each per box, so they have to be
                // emptied together.
                seen.boxes.clear();
                seen.rereadsAtBox.clear();
                if (lost) {
                    fx->scriptFault(kRiderSaveProc, kvts::Fault::appliedThenDrop());
                    // The re-read after the lost save fails as well, so the second click meets an
                    // editor that still does not know what became of the first.
                    fx->scriptFault(kRiderLoadProc, kvts::Fault::dropBeforeReply());
                } else {
                    fx->scriptReply(kRiderSaveProc, kvts::Reply::result(QStringLiteral("-1"), kRefusal));
                }
                e->CBT_SAVE_WORKER->click();
                seen.writes = int(fx->requests(kRiderSaveProc).size());
                seen.rereads = int(fx->requests(kRiderLoadProc).size());
                seen.boxesOfFirstPress = seen.boxes.size();
                e->CBT_SAVE_WORKER->click();
                seen.writesAfterSecondPress = int(fx->requests(kRiderSaveProc).size()) - seen.writes;
            }
        }
        // n and the fixture end with this block, so the global pointer is cleared and the client
        // freed while both still exist.
        kv::people::setPeopleServices(nullptr);
        proc_FreeTcpClient(go_TcpClient);
        gb_Connected = false;
    }
    // channelTimings() gives access to shared settings; without this, the values set above would
    // carry over into whatever runs next in the same program.
    kv::channelTimings() = kv::ChannelTimings();
    kv::resetGlobals();
    return seen;
}

// ---- settings: a store's order-app match saved ----

Seen appMatchSave(bool lost)
{
    const QString proc = QStringLiteral("CS05_02_V01");
    Seen seen;
    kv::test::TempLogFolders folder;
    // Opened after the temporary folders are made and closed again before they go, as the folder
    // object lives to the end of the method.
    kv::settings::openSettingsFile();
    USER_SET = TUSER_SET{};
    USER_INFO = TUSER_INFO{};
    USER_INFO.USER_TYPE_CD = QStringLiteral("1000");
    USER_INFO.UserAuthGrade = 1;
    USER_INFO.GUBUN = QStringLiteral("R");
    USER_INFO.ID = QStringLiteral("demo");
    gs_Sep = QStringLiteral("\u2502");
    gs_LangCode = QStringLiteral("0001");
    gs_EditionCode = QStringLiteral("KVA");
    gs_Version = QStringLiteral("1.3.01");
    TST_LIST st;
    st.ST_CODE = QStringLiteral("S000001");
    st.ST_NAME = QStringLiteral("데모치킨");
    ST_LIST = {st};
    gsl_StNo = kv::CodeList(QStringList{QStringLiteral("S000001")});
    {
        kv::test::ServerFixture fx;
        kv::setSessionKey(kv::makeSessionKey(gs_EditionCode));
        proc_CreateTcpClient(go_TcpClient);
        // The deployment is pointed at the test server only once the connection stands; if either
        // step fails, no window is built and the write count stays 0.
        if (func_ConnectServer(go_TcpClient, fx.host(), fx.port(), 3000) && fx.pointDeploymentHere()) {
            TFRM_CONFIG w;
            w.proc_init();
            // Changes the match in the first row, which belongs to the only store in ST_LIST, so
            // that there is something to send.
            w.CTV_TRS_ST_NAME->item(0, 1)->setText(QStringLiteral("치킨민족"));
            // Drops the requests made by connecting and by proc_init, leaving only those of the
            // two clicks.
            fx->clearRecords();
            if (lost)
                fx->scriptFault(proc, kvts::Fault::appliedThenDrop());
            else
                fx->scriptReply(proc, kvts::Reply::result(QStringLiteral("-1"), kRefusal));
            // Nothing is read again: no re-read is counted.
            NotingBoxes boxes(seen, [] { return 0; });
            w.cxButton4->click();
            seen.writes = int(fx->requests(proc).size());
            seen.boxesOfFirstPress = seen.boxes.size();
            w.cxButton4->click();
            seen.writesAfterSecondPress = int(fx->requests(proc).size()) - seen.writes;
        }
        proc_FreeTcpClient(go_TcpClient);
        gb_Connected = false;
    }
    ST_LIST.clear();
    gsl_StNo.clear();
    kv::settings::closeSettingsFile();
    kv::resetGlobals();
    return seen;
}

// ---- terms: the acceptance sent ----

Seen termsAccept(bool lost)
{
    const QString proc = QStringLiteral("GR01_04_V01");
    Seen seen;
    // Marks that there was no second press; 0 would claim a second press that sent nothing.
    seen.writesAfterSecondPress = -1;
    USER_INFO = TUSER_INFO{};
    USER_INFO.ID = QStringLiteral("demo");
    USER_INFO.ST = QStringLiteral("S000001");
    gs_Sep = QStringLiteral("\u2502");
    gs_EditionCode = QStringLiteral("KVA");
    {
        kv::test::ServerFixture fx;
        kv::setSessionKey(kv::makeSessionKey(gs_EditionCode));
        proc_CreateTcpClient(go_TcpClient);
        if (func_ConnectServer(go_TcpClient, fx.host(), fx.port(), 3000)) {
            fx->clearRecords();
            if (lost)
                fx->scriptFault(proc, kvts::Fault::appliedThenDrop());
            else
                fx->scriptReply(proc, kvts::Reply::result(QStringLiteral("-1"), kRefusal));
            NotingBoxes boxes(seen, [] { return 0; });
            // func_Term's success shows no box of its own to note, so it is added as an entry of
            // kind "done". It bypasses noteBox, so rereadsAtBox gets no matching entry and is then
            // one shorter than boxes.
            if (kv::contracts::func_Term())
                seen.boxes.append({QStringLiteral("done"), QString()});
            seen.writes = int(fx->requests(proc).size());
            // Taken after the "done" entry, so an acceptance that succeeded is counted among the
            // boxes of the first press.
            seen.boxesOfFirstPress = seen.boxes.size();
        }
        proc_FreeTcpClient(go_TcpClient);
        gb_Connected = false;
    }
    kv::resetGlobals();
    return seen;
}

} // namespace kv::test::families
