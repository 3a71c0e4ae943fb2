/*
 * Plays a user's working day on the running windows: widgets are clicked and typed into, then the
 * result is read back from the message boxes, the requests the server fixture recorded and the
 * rows it holds. Each road takes its request counts before the action, so that only requests made
 * by that action are judged, and gives the answers to expected boxes before the click that raises
 * them. Outcomes go to `add` as a title, a pass flag and a detail text; the return value is the
 * number of boxes shown meanwhile. The goods road leaves its order number in g_changedStoreOrder
 * for the status road, which therefore has to run after it.
 */
#include "road_sameday.h"
#include "board_seed.h"
#include "intake/customer/customerlookup.h"
#include "namedcontrol.h"
#include "orders/actions/orderactions.h"
#include "orders/board/sections/boardgroupbuttons.h"
#include "procs_apporders.h"
#include "procs_board.h"
#include "procs_intake_save.h"
#include "road_common.h"
#include "road_deskstate.h"
#include "road_journal.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QSortFilterProxyModel>
#include <QTabWidget>

namespace kv::road {

// Finds the tab by its trimmed caption and clicks the middle of its rectangle on the tab bar, as
// the bar and not the page takes the click. The result is read back from currentIndex, so a click
// that did not switch the page counts as a failure. A null widget or an unknown caption gives
// false, because the loop tests the pointer before it asks for the count.
bool clickTab(QTabWidget *tabs, const QString &caption)
{
    // `tabs` stands first in the condition, so a null widget ends the loop before count() is
    // called on it.
    for (int i = 0; tabs && i < tabs->count(); ++i)
        if (tabs->tabText(i).trimmed() == caption) {
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
            return tabs->currentIndex() == i;
        }
    return false;
}

// Replaces the edit's content through events rather than setText, so the handlers that follow a
// user's typing run too. The old text is selected and removed with Backspace first; an empty
// `text` therefore leaves the edit cleared. The edit must not be null.
void typeInto(QLineEdit *edit, const QString &text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    // One character of 0x80 or above sends the whole text down the other way: "01044443333" is
    // typed key by key, while "문 앞에 두세요" arrives as one commit, its spaces included.
    if (ascii) {
        QTest::keyClicks(edit, text);
        return;
    }
    // Hangul arrives through the input method: the composed text is committed into the edit.
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(edit, &typed);
}

// Looks the customer up by phone in column 0 and returns columns 4 and 9, which the callers
// compare with the name and the memo they typed. No row and several rows both give an empty list,
// so a save that made a second record for the same phone fails the comparison just as a missing
// one does.
QStringList customerRecord(kv::test::ServerFixture &fx, const QString &phone)
{
    const QList<kvts::Dataset::Row> rows = fx->data().findRows(kvts::intake::tCustomers, 0, phone);
    if (rows.size() != 1)
        return {};
    return {rows.constFirst().value(4), rows.constFirst().value(9)};
}

// Runs in two halves on one phone number: the intake page creates the customer, then the courier
// window must find that record and change its memo. The second half builds on the first, both
// through the stored name and through the request count, which has to be savesBefore + 1 after the
// first save and savesBefore + 2 after the second.
int customerSaveRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    using roadrun::openIntakeFromTopBar;
    const int before = boxes.shownCount();
    const QString phone = QStringLiteral("01044443333");
    const QString name = QStringLiteral("이신규");
    const QString memo = QStringLiteral("문 앞에 두세요");
    const QString memo2 = QStringLiteral("경비실에 맡기세요");
    const int savesBefore = int(fx->requests(kv::intake::kCustomerSaveProc).size());

    openIntakeFromTopBar(boxes, true);
    TFRM_ACCEPT *page = roadrun::firstShownIntakePage();
    QString box, sent;
    int values = -1;
    bool tab = false, button = false;
    if (page) {
        typeInto(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), phone);
        // Return is sent to the phone edit before the name is typed, the same order a user
        // follows; the courier half relies on this key to bring the stored name back.
        QTest::keyClick(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), Qt::Key_Return);
        typeInto(kv::test::namedControl<QLineEdit>(page, "CTE_CU_NAME"), name);
        tab = clickTab(page->cxPageControl1, QStringLiteral("고객정보"));
        typeInto(kv::test::namedControl<QLineEdit>(page, "CTE_CU_MEMO"), memo);
        // Noted before the click, since a simulated click alone would not tell whether the user
        // could have seen and pressed the button.
        button = kv::test::namedControl<QPushButton>(page, "cxButton19")->isVisible() &&
                 kv::test::namedControl<QPushButton>(page, "cxButton19")->isEnabled();
        boxes.ok();
        QTest::mouseClick(kv::test::namedControl<QPushButton>(page, "cxButton19"), Qt::LeftButton);
        // The box text can be read straight after the click: mouseClick delivers its events before
        // it returns, and the answer was already waiting.
        box = boxes.last().text;
        const QList<kvts::Request> asked = fx->requests(kv::intake::kCustomerSaveProc);
        // Exactly one new request is accepted. With none or two, `values` stays -1 and `sent`
        // stays empty, and the check below fails with those in its detail text.
        if (asked.size() == savesBefore + 1) {
            values = int(asked.constLast().values.size());
            sent = asked.constLast().values.join(QLatin1Char('|'));
        }
    }
    QStringList held = customerRecord(fx, phone);
    // `page` is the first operand, so a missing page stops the condition before CTE_ST_NO is read.
    // The sent values are matched from the front as store number, then phone, each closed by "|",
    // which keeps a longer number with the same beginning from passing.
    add(QStringLiteral("intake page: a new customer's name and memo, \"저장\": saved, and the server holds the record"),
        page && tab && button && box == LAN_SAVED && values == 5 &&
            sent.startsWith(page->CTE_ST_NO->text() + QLatin1Char('|') + phone + QLatin1Char('|')) &&
            held == QStringList{name, memo},
        QStringLiteral("page %1, customer tab %2, button %3; box \"%4\"; sent %5 values [%6]; server holds [%7]")
            .arg(page ? page->objectName() : QStringLiteral("none"),
                 tab ? QStringLiteral("shown") : QStringLiteral("not shown"),
                 button ? QStringLiteral("shown") : QStringLiteral("hidden"), box)
            .arg(values)
            .arg(sent, held.join(QLatin1Char('|'))));
    // The page holds a phone and a name no order was saved with: "닫기" asks first, and the user drops them.
    if (page) {
        boxes.yes();
        QTest::mouseClick(page->CBT_CLOSE, Qt::LeftButton);
        // Lets the double-click interval run out, so that the next click stands on its own instead
        // of pairing with this one. With an interval of 400 ms the wait is 500 ms.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
    }

    // A user without a courier store cannot walk the second half. This is reported as a failed
    // result rather than left out, so the gap shows in the outcome.
    if (!gb_HasCourierStore) {
        add(QStringLiteral("the courier window brings the customer back by the phone: the user serves a courier store"),
            false, QStringLiteral("the user serves no courier store"));
        return boxes.shownCount() - before;
    }
    // The courier window: the record comes back by its phone, and its memo changes.
    if (gb_HasDeliveryStore)
        boxes.courier();
    // The courier answer above is queued only for a user who serves delivery stores as well;
    // without them the click is made with no answer waiting.
    QTest::mouseClick(FRM_MAIN->cxButton1, Qt::LeftButton);
    TFRM_ACCEPT_QUICK *w = nullptr;
    // Takes the first visible courier window; null slots and hidden windows in the list are passed
    // over.
    for (TFRM_ACCEPT_QUICK *q : FRM_ACP_QUICK)
        if (q && q->isVisible() && !w)
            w = q;
    QString shownName, box2, sent2;
    // Reset so that the count of 5 from the first save cannot stand in for a second save that
    // never went out.
    values = -1;
    if (w) {
        typeInto(w->CTE_CU_TEL, phone);
        QTest::keyClick(w->CTE_CU_TEL, Qt::Key_Return);
        tab = clickTab(w->cxPageControl1, QStringLiteral("고객정보"));
        // Read after Return and before anything but the phone has been typed here, so the name can
        // only have come from the lookup.
        shownName = w->CTE_CU_NAME->text();
        typeInto(w->CTE_CU_MEMO, memo2);
        boxes.ok();
        QTest::mouseClick(w->cxButton19, Qt::LeftButton);
        box2 = boxes.last().text;
        const QList<kvts::Request> asked = fx->requests(kv::intake::kCustomerSaveProc);
        if (asked.size() == savesBefore + 2) {
            values = int(asked.constLast().values.size());
            sent2 = asked.constLast().values.join(QLatin1Char('|'));
        }
    }
    // Read again from the server: the name must be the one from the intake page and the memo the
    // new one, which shows that the second save changed the record and did not add another.
    held = customerRecord(fx, phone);
    add(QStringLiteral("courier window: the saved customer comes back by phone; a new memo and \"저장\" change the "
                       "server's record"),
        w && tab && shownName == name && box2 == LAN_SAVED && values == 5 && held == QStringList{name, memo2},
        QStringLiteral("window %1, customer tab %2; name shown \"%3\"; box \"%4\"; sent %5 values [%6]; server "
                       "holds [%7]")
            .arg(w ? w->objectName() : QStringLiteral("none"),
                 tab ? QStringLiteral("shown") : QStringLiteral("not shown"), shownName, box2)
            .arg(values)
            .arg(sent2, held.join(QLatin1Char('|'))));
    if (w) {
        boxes.yes();
        QTest::mouseClick(w->CBT_CLOSE, Qt::LeftButton);
        QTest::qWait(QApplication::doubleClickInterval() + 100);
    }
    return boxes.shownCount() - before;
}

// Switches one goods item from on sale to sold out and back again, checking question, outcome box,
// request, tile and server row each time. The second switch also returns the item to the state in
// which the road found it.
int saleStateRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    const int before = boxes.shownCount();
    // Checked before any window opens, so the early return can give 0: no box has been shown yet.
    if (kv::intake::buildStoreRows(ST_LIST, USER_INFO.MULTI_TYPE.str()).isEmpty()) {
        add(QStringLiteral("the menu board on an intake page needs a store of the user's own"), false,
            QStringLiteral("the user's store list holds %1 stores, none of its own").arg(ST_LIST.size()));
        return 0;
    }
    roadrun::openIntakeFromTopBar(boxes, true);
    TFRM_ACCEPT *page = roadrun::firstShownIntakePage();
    if (!page) {
        add(QStringLiteral("\"메뉴판\": a goods item's sale state switches"), false, QStringLiteral("no intake page"));
        return boxes.shownCount() - before;
    }
    const bool tab = clickTab(page->cxPageControl1, QStringLiteral("메뉴판"));
    // Stays null unless a visible tile whose switch reads "판매" turns up within 5 seconds. qWaitFor
    // keeps the event loop running meanwhile, so tiles that are still being filled in get their
    // chance.
    TFRM_GOODS *tile = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (TFRM_GOODS *t : page->menuBoard()->tiles())
                if (t->isVisible() && t->CBT_USE->isVisible() && t->CBT_USE->text() == QStringLiteral("판매")) {
                    tile = t;
                    return true;
                }
            return false;
        },
        5000);
    const QString goodsNo = tile ? tile->goodsNo() : QString();
    // The goods number alone may match several rows, so column 0 is compared with the first value
    // of the request before column 12 is returned. An empty string means that no row matched both.
    const auto serverState = [&](const QString &st) {
        for (const kvts::Dataset::Row &r : fx->data().findRows(QStringLiteral("ref_goods"), 1, goodsNo))
            if (r.value(0) == st)
                return r.value(12);
        return QString();
    };
    // One switch: the question answered "예", the outcome box, what the tile and the server then show.
    const auto switchOnce = [&](const QString &word) {
        // Needs a tile: the lambda presses its switch without a null test, and both callers ask
        // for `tile` first.
        const int sent = int(fx->requests(QStringLiteral("CS05_15_V01")).size());
        // Two boxes follow one click, so two answers are queued in their order: "예" for the
        // question, then the confirmation of the outcome.
        boxes.yes().ok();
        QTest::mouseClick(tile->CBT_USE, Qt::LeftButton);
        const QStringList texts = boxes.texts().mid(boxes.texts().size() - 2);
        const QList<kvts::Request> asked = fx->requests(QStringLiteral("CS05_15_V01"));
        // Left empty unless exactly one request went out, which makes the test for three values
        // below fail.
        const QStringList values = asked.size() == sent + 1 ? asked.constLast().values : QStringList();
        // The report doubles as the verdict: " (wrong)" is appended when a condition fails, and
        // the callers look for that ending. For "품절" the question must read "[품절]상태로 변경하시겠습니까?",
        // the tile must then show "품절", and the server's state must equal the third value sent, so
        // no state code is written down here.
        return QStringLiteral("question \"%1\", box \"%2\"; sent [%3]; tile \"%4\"; server \"%5\"")
            .arg(texts.value(0), texts.value(1), values.join(QLatin1Char('|')), tile->CBT_USE->text(),
                 serverState(values.value(0)))
            .append(texts.value(0) == QLatin1Char('[') + word + QStringLiteral("]상태로 변경하시겠습니까?") &&
                            texts.value(1) == QStringLiteral("상태를 변경했습니다") && values.size() == 3 &&
                            values.value(1) == goodsNo && tile->CBT_USE->text() == word &&
                            serverState(values.value(0)) == values.value(2)
                        ? QString()
                        : QStringLiteral(" (wrong)"));
    };
    const QString off = tile ? switchOnce(QStringLiteral("품절")) : QStringLiteral("no tile with a sale switch");
    add(QStringLiteral("\"메뉴판\": the tile's \"판매\" and \"예\" make the goods item sold out on the server"),
        tab && tile && !off.endsWith(QStringLiteral("(wrong)")), QStringLiteral("goods %1: %2").arg(goodsNo, off));
    const QString on = tile ? switchOnce(QStringLiteral("판매")) : QString();
    add(QStringLiteral("\"메뉴판\": \"품절\" and \"예\" put the goods item on sale again"),
        tile && !on.endsWith(QStringLiteral("(wrong)")), QStringLiteral("goods %1: %2").arg(goodsNo, on));
    QTest::mouseClick(page->CBT_CLOSE, Qt::LeftButton);
    return boxes.shownCount() - before;
}

// Picks an item of a combo box as the user does: the list opened by a click, the item clicked.
bool pickComboItem(QComboBox *combo, int item)
{
    // An index of -1, as findText and findData give for an item they do not find, is refused here,
    // so callers may pass their result on unchecked.
    if (!combo || item < 0 || item >= combo->count())
        return false;
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView *list = combo->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }, 2000))
        return false;
    // The list takes no click in the moment after it opened (the opening click's release).
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    // Built with the combo's own model column and root index, so that it names the cell the opened
    // list displays.
    const QModelIndex at = list->model()->index(item, combo->modelColumn(), combo->rootModelIndex());
    // The row has to be scrolled into view first: visualRect is measured in the viewport, and for
    // a row further down its centre would lie outside the area that takes the click.
    list->scrollTo(at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(at).center());
    return combo->currentIndex() == item;
}

// Three stages, each building on the one before: a group is registered, two ungrouped orders are
// put into it, and one is taken out again. The group number read from the combo box after the
// registration ties them together. Results are judged on the same-day grid behind the window as
// well as on the requests, so the polls have to bring each change back before it counts.
int bundleRegisterRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    using roadrun::Grid;
    const int before = boxes.shownCount();
    const Grid grid{roadrun::sameDayTabInFront()->model()};
    QTest::mouseClick(kv::test::namedControl<QPushButton>(FRM_ORD, "btnA3Group"), Qt::LeftButton);
    TFRM_WORK_CONTROL_GROUP *w = FRM_WORK_CONTROL_GROUP;
    const auto js = [&](const QString &script) { return roadui::pageValue(w->Chromium1, script); };
    // Gives -1 as long as the map page has not defined kvMarkers, so a page still loading is told
    // apart from one with no markers.
    const auto markers = [&] {
        return js(QStringLiteral("typeof kvMarkers == 'object' ? Object.keys(kvMarkers).length : -1")).toInt();
    };
    // The order of the operands matters: markers() reaches through `w`, so the window is tested
    // first. At least two markers are required because two orders are clicked later, and the page
    // gets 20 seconds to load them.
    const bool shown = w && w->isVisible() && QTest::qWaitFor([&] { return markers() > 1; }, 20000);
    if (!shown) {
        add(QStringLiteral("\"묶음배송\": a new group registered"), false,
            QStringLiteral("window %1").arg(w ? QStringLiteral("without two markers") : QStringLiteral("not open")));
        return boxes.shownCount() - before;
    }
    kv::dispatch::BundleGrouping &g = w->grouping();

    // Registering.
    const QString name = QStringLiteral("도로 묶음");
    const int registers = int(fx->requests(QStringLiteral("CS01_52_V01")).size());
    const int lists = int(fx->requests(QStringLiteral("CS01_54_V01")).size());
    QTest::mouseClick(w->cxButton1, Qt::LeftButton);
    const bool panel = w->pnlGroup->isVisible();
    typeInto(w->edtGrpName, name);
    boxes.yes().ok();
    QTest::mouseClick(w->btnGroupSave, Qt::LeftButton);
    const QList<kvts::Request> asked = fx->requests(QStringLiteral("CS01_52_V01"));
    const QStringList sent = asked.size() == registers + 1 ? asked.constLast().values : QStringList();
    // Matched by containment, so the item is found even if its caption holds more than the typed
    // name. When nothing matches, `item` is -1 and the group number stays empty.
    const int item = w->ccbGroup->findText(name, Qt::MatchContains);
    const QString grpNo = item >= 0 ? w->ccbGroup->itemData(item).toString() : QString();
    // The server's group list sent after the registration carries the new group with its number.
    bool listed = false;
    // Marks the last group list asked for before the registration, or -1 if there was none.
    // Replies up to that sequence number are passed over below, so an older list cannot prove that
    // the new group arrived.
    const int lastList = lists > 0 ? fx->requests(QStringLiteral("CS01_54_V01")).at(lists - 1).sequence : -1;
    for (const kvts::JournalEntry &e : fx.journal()) {
        if (!e.isReply() || e.procedure != QLatin1String("CS01_54_V01") || e.sequence <= lastList)
            continue;
        for (const QString &payload : e.payloads)
            for (const QJsonValue &row :
                 QJsonDocument::fromJson(payload.toUtf8()).object().value(QStringLiteral("OUT_ROW1")).toArray()) {
                // A row is a single string with its fields parted by the character U+2502; field 0
                // is compared with the group number and field 1 with the name. An empty group
                // number is ruled out first, or a row with an empty first field could match it.
                const QStringList f = row.toString().split(QChar(0x2502));
                listed = listed || (!grpNo.isEmpty() && f.value(0) == grpNo && f.value(1) == name);
            }
    }
    add(QStringLiteral(
            "\"묶음배송\", \"그룹등록\", a name and \"등록\": the new group is in the list and on the server"),
        panel && sent.size() == 7 && sent.value(0) == name && boxes.last().text == QStringLiteral("성공했습니다.") &&
            !grpNo.isEmpty() && listed && !w->pnlGroup->isVisible(),
        QStringLiteral("panel %1; sent [%2]; boxes %3; list item %4 (group \"%5\"), in the server's list %6")
            .arg(panel ? QStringLiteral("shown") : QStringLiteral("hidden"), sent.join(QLatin1Char('|')),
                 boxes.report())
            .arg(item)
            .arg(grpNo, listed ? QStringLiteral("yes") : QStringLiteral("no")));
    // The later stages choose the group and compare rows by this number, so there is nothing to go
    // on with when it is empty.
    if (grpNo.isEmpty())
        return boxes.shownCount() - before;

    // Two orders put into the new group.
    const bool chosen = pickComboItem(w->ccbGroup, item);
    // The script takes the first two markers without a group, clicks their elements and returns
    // their keys joined by a comma. SkipEmptyParts matters when none is free: an empty answer
    // becomes an empty list instead of a list with one empty order number.
    const QStringList picked =
        js(QStringLiteral("(function () { var k = Object.keys(kvMarkers).filter(function (k) { return "
                          "!kvMarkers[k].data.grp_no; }).slice(0, 2); k.forEach(function (o) { "
                          "kvMarkers[o].el.click(); }); return k.join(','); })()"))
            .toString()
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    // The day's traffic would go on moving the two parcels (and may deliver one before the road takes it out
    // of the group, when the same-day grid rightly lists it no more): the server keeps them where they are.
    KeptDesk still(fx);
    bool held = picked.size() == 2;
    // keepParcel stands to the left of &&, so it is called for the second parcel even when the
    // first could not be kept.
    for (const QString &parcel : picked)
        held = still.keepParcel(parcel) && held;
    const auto isMember = [&](const QString &ordNo) {
        return std::any_of(g.members.begin(), g.members.end(),
                           [&](const kv::dispatch::GroupMember &m) { return m.ordNo == ordNo; });
    };
    // A click on a marker reaches the window's member list with a delay, so both orders are waited
    // for there before "묶음설정" is pressed.
    const bool selected =
        held && QTest::qWaitFor([&] { return isMember(picked.value(0)) && isMember(picked.value(1)); }, 5000);
    const int memberCalls = int(fx->requests(QStringLiteral("CS01_55_V01")).size());
    boxes.yes();
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    QStringList calls;
    bool counts = true;
    for (const kvts::Request &r : fx->requests(QStringLiteral("CS01_55_V01")).mid(memberCalls)) {
        // Writes a call as first value, colon, second value, ">" and third value, which lets the
        // whole sequence be compared with `wanted` at once. The number of values is checked
        // separately.
        calls << r.value(0) + QLatin1Char(':') + r.value(1) + QLatin1Char('>') + r.value(2);
        counts = counts && r.values.size() == 6;
    }
    const int noCol = FRM_ORD->sameDayBoard()->live.columnOf(QStringLiteral("grdA3Col_ORD_NO"));
    const int grpCol = FRM_ORD->sameDayBoard()->live.columnOf(QStringLiteral("grdA3Col_ORD_GRP_NO"));
    // Reads the grid afresh on every call, as polls may refill or reorder it. A missing order
    // gives "(no row)" and not an empty string, because an empty group is what the last stage
    // expects of the order taken out; a vanished row must not pass for that.
    const auto groupOf = [&](const QString &ordNo) {
        for (int r = 0; r < grid.rows(); ++r)
            if (grid.cell(r, noCol) == ordNo)
                return grid.cell(r, grpCol);
        return QStringLiteral("(no row)");
    };
    // For a new group 12 and picked orders A and B the calls must be "4:>12", "1:A>12" and
    // "1:B>12", in this order and with no others between them.
    const QStringList wanted = {QStringLiteral("4:>") + grpNo,
                                QStringLiteral("1:") + picked.value(0) + QLatin1Char('>') + grpNo,
                                QStringLiteral("1:") + picked.value(1) + QLatin1Char('>') + grpNo};
    // The grid is waited for only after the requests proved right, so a failed selection or a
    // wrong call does not cost three poll cycles.
    const bool grouped =
        selected && calls == wanted && counts &&
        roadrun::waitPolls([&] { return groupOf(picked.value(0)) == grpNo && groupOf(picked.value(1)) == grpNo; }, 3);
    add(QStringLiteral("the new group chosen, two orders clicked and \"묶음설정\": the same-day grid shows both in it"),
        chosen && grouped,
        QStringLiteral("chosen %1; picked %2 (%3); sent %4; their groups now \"%5\", \"%6\"")
            .arg(chosen ? QStringLiteral("yes") : QStringLiteral("no"), picked.join(QLatin1Char(',')),
                 selected ? QStringLiteral("listed") : QStringLiteral("not listed"), calls.join(QLatin1Char(' ')),
                 groupOf(picked.value(0)), groupOf(picked.value(1))));

    // One order taken out again.
    const bool again = pickComboItem(w->ccbGroup, w->ccbGroup->findData(grpNo));
    // Counted from the window's own list after the group was chosen again. Anything but two leaves
    // `removed` empty, and the stage then fails without clicking a row.
    const int listedMembers = int(g.members.size());
    QString removed;
    if (listedMembers == 2) {
        // The number is noted before the click, since the member is gone from the list afterwards.
        // Member 0 is taken to be the one shown in row 0 of the table.
        removed = g.members.at(0).ordNo;
        QTableView *rows = w->grdGroupTableView;
        boxes.yes();
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(rows->model()->index(0, 0)).center());
    }
    // The other one of the two picked orders: with A and B picked and A removed, B has to keep the
    // group.
    const QString kept = picked.value(0) == removed ? picked.value(1) : picked.value(0);
    boxes.yes();
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    // Both conditions are tested in one pass over the polls: the removed order's row must still be
    // there with an empty group, while the kept one holds the number.
    const bool out = !removed.isEmpty() &&
                     roadrun::waitPolls([&] { return groupOf(removed).isEmpty() && groupOf(kept) == grpNo; }, 3);
    add(QStringLiteral("the group chosen again lists both; \"X\" on one and \"묶음설정\" leave the other alone in it"),
        again && listedMembers == 2 && out,
        QStringLiteral("chosen %1; %2 members listed; taken out \"%3\" (group now \"%4\"), kept \"%5\" (\"%6\")")
            .arg(again ? QStringLiteral("yes") : QStringLiteral("no"))
            .arg(listedMembers)
            .arg(removed, groupOf(removed), kept, groupOf(kept)));
    // The road closes the window and brings the tbOrdNow page to the front again, so the board is
    // not left on the tab it was working on.
    QTest::mouseClick(w->btnClose, Qt::LeftButton);
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(FRM_ORD->tbOrdNow)).center());
    return boxes.shownCount() - before;
}

// "현황", "매장주문": a double-click on a store order in one of the statuses asked for (else the first one)
// opens it on the modify page. The page and the order's number; a null page when the order did not open.
// The store order whose goods the goods road changed: the status road takes another one.
inline QString g_changedStoreOrder;

// Waits for a row in one of `statuses` that is not `skip`, and double-clicks it. `makeOne` is
// called with a received order's number when none turns up, so the caller can have the server
// change that order. The order number is returned even if the page did not open, for use in the
// caller's report.
std::pair<TFRM_ACCEPT *, QString>
openStoreOrder(const QString &skip = {}, const QStringList &statuses = {QStringLiteral("1001"), QStringLiteral("1002")},
               const std::function<void(const QString &)> &makeOne = {})
{
    using roadrun::Grid;
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(FRM_ORD->tbA2Ord)).center());
    QTableView *grid = FRM_ORD->CTV_TAKEOUT;
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(grid->model());
    // The grid shows a proxy, and the columns are looked up by name on the text model beneath it.
    // The numbers are then used on the proxy, which works as long as it keeps the source's column
    // order; rows are always addressed as the grid shows them.
    auto *rows = proxy ? qobject_cast<kv::TextRowModel *>(proxy->sourceModel()) : nullptr;
    const int noCol = rows ? rows->columnOf(QStringLiteral("CTV_TAKEOUT_ORD_NO")) : -1;
    const int stCol = rows ? rows->columnOf(QStringLiteral("CTV_TAKEOUT_ORD_STATUS_CD")) : -1;
    const Grid g{grid->model()};
    int row = -1;
    // Leaves its find in `row` as a side effect: the loop stops at the first match, and later
    // calls keep it.
    const auto waiting = [&] {
        for (int r = 0; r < g.rows() && row < 0; ++r)
            if (statuses.contains(g.cell(r, stCol)) && g.cell(r, noCol) != skip)
                row = r;
        return row >= 0;
    };
    // Store orders come in through the day: one in a status asked for is waited for a few poll cycles. When
    // none comes, the server is asked to put a received one in the first status asked for.
    if (!roadrun::waitPolls(waiting, 5) && makeOne) {
        for (int r = 0; r < g.rows(); ++r)
            if (g.cell(r, stCol) == QLatin1String("1001") && g.cell(r, noCol) != skip) {
                // One order is enough, so the loop ends after the first request for a change. The
                // grid learns of it only through polling, hence the second wait below.
                makeOne(g.cell(r, noCol));
                break;
            }
        (void)roadrun::waitPolls(waiting, 3);
    }
    if (row < 0 && g.rows() > 0)
        row = 0; // no order waiting: the first one, as its status buttons allow
    TFRM_ACCEPT *page = FRM_MOD_LIST[0];
    const QString ordNo = row >= 0 ? g.cell(row, noCol) : QString();
    bool opened = false;
    if (row >= 0 && page) {
        const QModelIndex at = grid->model()->index(row, noCol);
        grid->scrollTo(at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
        // Visibility alone would not do: the number on the page must also be that of the row
        // clicked, or another order on the same page could pass for this one.
        opened = QTest::qWaitFor([&] { return page->isVisible() && page->CTE_ORD_NO->text() == ordNo; }, 5000);
    }
    return {opened ? page : nullptr, ordNo};
}

// Raises the first line's quantity by one, presses "수정" and compares three sides: the basket on
// the page, the requests sent, and the rows the server holds. The save is expected as one reset of
// the order's goods followed by every line and add-on sent anew, not as a difference.
int appOrderGoodsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    using roadrun::Grid;
    const int before = boxes.shownCount();
    const QString title = QStringLiteral("a store order's goods changed with \"+\" and \"수정\": the server drops its "
                                         "goods and holds the lines and add-ons sent again");
    const std::pair<TFRM_ACCEPT *, QString> opened = openStoreOrder();
    TFRM_ACCEPT *page = opened.first;
    const QString ordNo = opened.second;
    // Stored before the page is checked, so the status road leaves this order out even when it
    // failed to open here.
    g_changedStoreOrder = ordNo;
    if (!page) {
        add(title, false, QStringLiteral("order \"%1\" not opened").arg(ordNo));
        return boxes.shownCount() - before;
    }
    const int resets = int(fx->requests(QStringLiteral("CS01_58_V01")).size());
    const int goodsSent = int(fx->requests(QStringLiteral("CS01_59_V01")).size());
    const int addOnsSent = int(fx->requests(QStringLiteral("CS01_61_V01")).size());
    QTreeView *tree = kv::test::namedControl<QTreeView>(page, "CTL_GOODS");
    const QModelIndex plus = tree->model()->index(0, kv::intake::PosPlus);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(plus).center());
    // Taken after the click on "+", so it holds the raised quantity: a first line that stood at 1
    // must now be at 2, which the check below asks for.
    const QList<kv::intake::BasketLine> lines = page->goods()->basket().lines();
    int addOns = 0;
    for (const kv::intake::BasketLine &l : lines)
        addOns += int(l.addOns.size());
    QPushButton *edit = nullptr;
    // The status group now shown is given as an object name, so only its buttons are searched; a
    // "수정" button in another group is not pressed by mistake.
    if (auto *box = page->findChild<QGroupBox *>(page->statusActions()->shownStatusGroup()))
        for (QPushButton *b : box->findChildren<QPushButton *>())
            if (!edit && b->text() == QStringLiteral("수정"))
                edit = b;
    if (edit) {
        boxes.ok(); // "수정했습니다."
        QTest::mouseClick(edit, Qt::LeftButton);
    }
    const QList<kvts::Request> reset = fx->requests(QStringLiteral("CS01_58_V01")).mid(resets);
    const QList<kvts::Request> goods = fx->requests(QStringLiteral("CS01_59_V01")).mid(goodsSent);
    const QList<kvts::Request> extras = fx->requests(QStringLiteral("CS01_61_V01")).mid(addOnsSent);
    // One reset only, carrying the order number and the user's ID. The loops below add the number
    // of values per call, 26 for a goods line and 11 for an add-on.
    bool counts = reset.size() == 1 && reset.constFirst().values == QStringList{ordNo, USER_INFO.ID};
    for (const kvts::Request &r : goods)
        counts = counts && r.values.size() == 26;
    for (const kvts::Request &r : extras)
        counts = counts && r.values.size() == 11;
    // Equal counts show replacement rather than addition: with 3 lines on the page the server must
    // hold 3, while old lines left beside the new ones would make more.
    const int heldLines = int(fx->data().findRows(kvts::apporders::kGoodsLines, 0, ordNo).size());
    const int heldAddOns = int(fx->data().findRows(kvts::apporders::kAddOnLines, 0, ordNo).size());
    const bool dropped = !fx->data().findRows(kvts::apporders::kReplaced, 0, ordNo).isEmpty();
    add(title,
        edit && !page->isVisible() && counts && !lines.isEmpty() && lines.constFirst().quantity >= 2 && addOns > 0 &&
            goods.size() == lines.size() && extras.size() == addOns && dropped && heldLines == lines.size() &&
            heldAddOns == addOns,
        QStringLiteral("order %1: \"수정\" %2; %3 lines (first x%4) and %5 add-ons on the page; sent %6 resets, "
                       "%7 lines, %8 add-ons (counts %9); server: goods dropped %10, %11 lines, %12 add-ons; boxes %13")
            .arg(ordNo, edit ? QStringLiteral("clicked") : QStringLiteral("missing"))
            .arg(lines.size())
            .arg(lines.isEmpty() ? 0 : lines.constFirst().quantity)
            .arg(addOns)
            .arg(reset.size())
            .arg(goods.size())
            .arg(extras.size())
            .arg(counts ? QStringLiteral("right") : QStringLiteral("wrong"),
                 dropped ? QStringLiteral("yes") : QStringLiteral("no"))
            .arg(heldLines)
            .arg(heldAddOns)
            .arg(boxes.report()));
    // A successful save hides the page by itself; this closes it after a failed one.
    if (page->isVisible())
        QTest::mouseClick(page->CBT_CLOSE, Qt::LeftButton);
    return boxes.shownCount() - before;
}

// Puts "탕수육" into the basket with a size, a sauce and one add-on. The tile is returned as soon as
// it was found, whether or not the options went in, so the caller has to check the basket for the
// result. Null means the tile did not appear within 5 seconds, and nothing was clicked in the
// options panel.
TFRM_GOODS *addGoodsWithAddOn(TFRM_ACCEPT *page)
{
    clickTab(page->cxPageControl1, QStringLiteral("메뉴판"));
    TFRM_GOODS *tile = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (TFRM_GOODS *t : page->menuBoard()->tiles())
                if (t->isVisible() && t->SB_NAME->text() == QStringLiteral("탕수육"))
                    tile = t;
            return tile != nullptr;
        },
        5000);
    // Takes the horizontal place from the header and the vertical one from the item, so the click
    // lands in the wanted column: a section starting at 120 and 30 wide gives x = 135. A missing
    // grid or row is passed over silently and shows up later as a wrong basket.
    const auto clickRow = [](QTreeWidget *grid, int row, int column) {
        QTreeWidgetItem *item = grid ? grid->topLevelItem(row) : nullptr;
        if (!item)
            return;
        grid->scrollToItem(item);
        const QPoint at(grid->header()->sectionViewportPosition(column) + grid->header()->sectionSize(column) / 2,
                        grid->visualItemRect(item).center().y());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    };
    if (tile) {
        QTest::mouseClick(tile->SB_NAME, Qt::LeftButton);
        // The options panel floats over the page; its controls are found by name inside it.
        auto *options = page->findChild<QFrame *>(QStringLiteral("PNL_OPTION"));
        const auto grid = [options](const char *name) {
            return options ? options->findChild<QTreeWidget *>(QLatin1String(name)) : nullptr;
        };
        const auto press = [options](const char *name) {
            if (auto *b = options ? options->findChild<QPushButton *>(QLatin1String(name)) : nullptr)
                QTest::mouseClick(b, Qt::LeftButton);
        };
        clickRow(grid("CTV_OP1"), 1, 0); // a size
        clickRow(grid("CTV_OP3"), 0, 0); // a sauce
        press("cxButton21");
        clickRow(grid("CTV_ADD_GOODS"), 0, 4); // one add-on, "+"
        press("cxButton18");
    }
    return tile;
}

// Opens a waiting order other than the one the goods road changed, presses the first usable status
// button and follows the change from the request to the server's record. The expected new status
// is not fixed in advance but taken from the pressed button's "Tag" property.
int storeOrderStatusRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    const int before = boxes.shownCount();
    const QString title = QStringLiteral("a store order's status button on its page: the change goes out and the "
                                         "server holds the new status");
    // A received store order shows the group of a take-out or table order ("완료", "취소"); the status buttons
    // the road presses are those of a waiting order ("대기해제").
    const QString waitingStatus = QStringLiteral("1002");
    // The last argument is the way out when no order is waiting: it amends the received order in
    // the server's own data to the waiting status, and openStoreOrder then polls until the grid
    // shows it.
    const std::pair<TFRM_ACCEPT *, QString> opened =
        openStoreOrder(g_changedStoreOrder, {waitingStatus}, [&](const QString &received) {
            kvts::orders::withBoardGenerator(fx->data(), [&](kvts::orders::BoardGenerator &board) {
                (void)board.amendStoreOrder(received,
                                            [&](kvts::orders::DemoStoreOrder &o) { o.status = waitingStatus; });
            });
        });
    TFRM_ACCEPT *page = opened.first;
    const QString ordNo = opened.second;
    if (!page) {
        add(title, false, QStringLiteral("order \"%1\" not opened").arg(ordNo));
        return boxes.shownCount() - before;
    }
    const QString group = page->statusActions()->shownStatusGroup();
    QPushButton *button = nullptr;
    // Takes the first button that is enabled, not hidden within the page and labelled with one of
    // the four words. Other buttons of the group, such as a cancelling one, are never pressed.
    if (auto *box = page->findChild<QGroupBox *>(group))
        for (QPushButton *b : box->findChildren<QPushButton *>())
            if (!button && b->isVisibleTo(page) && b->isEnabled() &&
                QStringList{QStringLiteral("대기"), QStringLiteral("대기해제"), QStringLiteral("접수"),
                            QStringLiteral("준비")}
                    .contains(b->text()))
                button = b;
    // Status and tag are read before the click, because the request has to carry the status the
    // order had until then.
    const QString status = page->GS_ST_CD;
    const QString tag = button ? QString::number(button->property("Tag").toInt()) : QString();
    // The journal's length at this moment; only entries after it are searched for the status
    // request.
    const qsizetype mark = fx.journal().size();
    if (button) {
        boxes.ok(); // "상태가 변경되었습니다."
        QTest::mouseClick(button, Qt::LeftButton);
    }
    const QList<QStringList> sent = roadjournal::allSentSince(fx, mark, QStringLiteral("CS01_63_V01"));
    const QStringList wanted = {ordNo,     USER_INFO.ID, QString(kv::userKind(USER_INFO.USER_TYPE_CD)), status, tag,
                                QString(), QString()};
    // An order may have several changes on record, so the last one is compared: order number, new
    // status and the user who made it.
    const QList<kvts::Dataset::Row> changes = fx->data().findRows(kvts::orders::kStoreStatusChanges, 0, ordNo);
    const QStringList held = changes.isEmpty() ? QStringList() : changes.constLast();
    // The box is compared by its beginning only, so further text after the fixed sentence does not
    // matter. The request must match all seven values, and the page must have closed by itself.
    add(title,
        button && sent.size() == 1 && sent.constFirst() == wanted && !page->isVisible() &&
            boxes.last().text.startsWith(kv::orders::kStatusChangedText) &&
            held == QStringList{ordNo, tag, USER_INFO.ID},
        QStringLiteral("order %1 at %2, group %3, button \"%4\" (%5); sent %6 [%7]; page %8; box \"%9\"; the server "
                       "holds [%10]")
            .arg(ordNo, status, group, button ? button->text() : QStringLiteral("none"), tag)
            .arg(sent.size())
            .arg(sent.value(0).join(QLatin1Char('|')),
                 page->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"), boxes.last().text,
                 held.join(QLatin1Char('|'))));
    if (page->isVisible())
        QTest::mouseClick(page->CBT_CLOSE, Qt::LeftButton);
    return boxes.shownCount() - before;
}

// Works out from the page's delivery type and lock time whether "접수" will bring up a question, and
// queues "예" only then. It must be called after the order is filled in and before the click, since
// it reads the current choices.
void answerDeliveryGroupQuestion(TFRM_ACCEPT *page, kv::test::MsgBoxAnswerer &boxes)
{
    const QString type = kv::test::namedControl<QComboBox>(page, "CCB_O8")->currentData().toString();
    // The first group stands in when no group has the page's delivery type. With an empty list the
    // pointer stays null and no answer is queued.
    const TDVRY_GRP_INFO *grp = DVRY_GRP_INFO.isEmpty() ? nullptr : &DVRY_GRP_INFO.first();
    for (const TDVRY_GRP_INFO &g : DVRY_GRP_INFO)
        if (g.DVRY_TYPE_CD.str() == type) {
            grp = &g;
            break;
        }
    // Three conditions meet here: a group was found, the lock time is something other than "-1",
    // and the group either has status type "0" or does not have MNG_YN set.
    if (grp &&
        kv::test::namedControl<QComboBox>(page, "CCB_LOCK_TIME")->currentData().toString() != QLatin1String("-1") &&
        (grp->STATUS_TYPE.str() == QLatin1String("0") || !grp->MNG_YN))
        boxes.yes();
}

// Takes a new delivery order for the demo member, with one goods line and one add-on, and follows
// both from the basket through the save requests to the rows stored under the new order number.
int deliveryAddOnRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    const int before = boxes.shownCount();
    const QString title = QStringLiteral("a delivery order with an option and an add-on from \"메뉴판\": \"접수\" "
                                         "sends the goods and add-on lines and the server holds them");
    // Tested before the page is opened, as in saleStateRoad, so returning 0 is the true number of
    // boxes.
    if (kv::intake::buildStoreRows(ST_LIST, USER_INFO.MULTI_TYPE.str()).isEmpty()) {
        add(QStringLiteral("the menu board on an intake page needs a store of the user's own"), false,
            QStringLiteral("the user's store list holds %1 stores, none of its own").arg(ST_LIST.size()));
        return 0;
    }
    roadrun::openIntakeFromTopBar(boxes, true);
    TFRM_ACCEPT *page = roadrun::firstShownIntakePage();
    if (!page) {
        add(title, false, QStringLiteral("no intake page"));
        return boxes.shownCount() - before;
    }
    typeInto(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), kvts::intake::demoMemberPhone);
    QTest::keyClick(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), Qt::Key_Return);
    TFRM_GOODS *tile = addGoodsWithAddOn(page);
    const QList<kv::intake::BasketLine> lines = page->goods()->basket().lines();
    // Exactly one line with one add-on is expected; this also reveals a click in the options panel
    // that found no row or button.
    const bool basket = lines.size() == 1 && lines.constFirst().addOns.size() == 1;
    const int goodsSent = int(fx->requests(kvts::intakesave::kGoodsProc).size());
    const int addOnsSent = int(fx->requests(kvts::intakesave::kAddOnProc).size());
    answerDeliveryGroupQuestion(page, boxes);
    QTest::mouseClick(page->CBT_ACCEPT, Qt::LeftButton);
    // The order number is read from the page after the save, even though the page is then hidden.
    // It is empty if none was given, which the check treats as a failure.
    const QString ordNo = page->CTE_ORD_NO->text();
    const QList<kvts::Request> goods = fx->requests(kvts::intakesave::kGoodsProc).mid(goodsSent);
    const QList<kvts::Request> extras = fx->requests(kvts::intakesave::kAddOnProc).mid(addOnsSent);
    const int heldLines = int(fx->data().findRows(kvts::intakesave::kGoodsLines, 0, ordNo).size());
    const int heldAddOns = int(fx->data().findRows(kvts::intakesave::kAddOnLines, 0, ordNo).size());
    // Counts are enough here because the order is new: one goods request of 28 values, one add-on
    // request of 12, and one stored row of each kind under its number.
    add(title,
        tile && basket && !page->isVisible() && !ordNo.isEmpty() && goods.size() == 1 &&
            goods.constFirst().values.size() == 28 && extras.size() == 1 && extras.constFirst().values.size() == 12 &&
            heldLines == 1 && heldAddOns == 1,
        QStringLiteral("tile %1, basket %2; order \"%3\", page %4; sent %5 goods lines (%6 values), %7 add-on lines "
                       "(%8 values); the server holds %9 lines and %10 add-ons")
            .arg(tile ? QStringLiteral("found") : QStringLiteral("missing"),
                 basket ? QStringLiteral("one line with one add-on") : QStringLiteral("wrong"), ordNo,
                 page->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"))
            .arg(goods.size())
            .arg(goods.isEmpty() ? 0 : goods.constFirst().values.size())
            .arg(extras.size())
            .arg(extras.isEmpty() ? 0 : extras.constFirst().values.size())
            .arg(heldLines)
            .arg(heldAddOns));
    if (page->isVisible())
        QTest::mouseClick(page->CBT_CLOSE, Qt::LeftButton);
    return boxes.shownCount() - before;
}

} // namespace kv::road
