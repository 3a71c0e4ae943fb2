/*
 * Saves a new order, reopens it from the live board, changes just its remarks, and checks that
 * nothing else moved. Three views are compared: what the modify page shows, the values of the
 * modify request against those of the first save, and the server's record before and after. The
 * two requests place the same field at different positions, so a table pairs them. Each step needs
 * the previous one: without an intake page, an order number or a modify page, the road ends early.
 */
#include "road_roundtrip.h"
#include "namedcontrol.h"

namespace kv::road {

namespace roundtrip {

// What a modify page loaded unchanged sends again as the save sent it.
inline constexpr SentTwice kSentTwice[] = {{"order type", 2, 5},
                                           {"phone", 6, 7},
                                           {"take-out", 10, 11},
                                           {"cooking minutes", 12, 13},
                                           {"province", 15, 16},
                                           {"district", 16, 17},
                                           {"address text", 17, 18},
                                           {"lot address", 18, 19},
                                           {"detail address", 19, 20},
                                           {"road address", 20, 21},
                                           {"position Y", 22, 22},
                                           {"position X", 23, 23},
                                           {"goods amount", 25, 25},
                                           {"discount", 26, 26},
                                           {"charge type", 27, 27},
                                           {"pay type", 28, 28},
                                           {"to collect", 29, 29},
                                           {"service fee", 31, 31},
                                           {"delivery group", 32, 32},
                                           {"fee", 36, 36},
                                           {"bundle size", 37, 37},
                                           {"goods summary", 38, 38},
                                           {"cook after dispatch", 39, 39},
                                           {"address part 8", 45, 41},
                                           {"address part 9", 46, 42},
                                           {"address part 10", 47, 43},
                                           {"address part 11", 48, 44},
                                           {"address part 12", 49, 45},
                                           {"customer memo", 67, 64},
                                           {"store memo", 68, 65},
                                           {"customer request", 69, 66},
                                           {"store request", 70, 67},
                                           {"cup deposit", 71, 68}};

// Copies the order out of the generator, so a copy taken after the save still holds the old values
// once the modification has changed the server's. An unknown number gives a default order with
// empty fields.
kvts::orders::DemoOrder heldOrder(kv::test::ServerFixture &fx, const QString &ordNo)
{
    kvts::orders::DemoOrder held;
    kvts::orders::withOrderGenerator(fx->data(), [&](kvts::orders::OrderGenerator &gen) {
        if (const kvts::orders::DemoOrder *o = gen.order(ordNo))
            held = *o;
    });
    return held;
}

} // namespace roundtrip

int saveReopenModifyRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                         const std::function<void(const QString &, bool, const QString &)> &add)
{
    using namespace roundtrip;
    const int before = boxes.shownCount();
    const QString detail = QStringLiteral("아크플레이스 12층");
    const QString remarks = QStringLiteral("문 앞에 놓아 주세요");
    const QString newRemarks = QStringLiteral("경비실에 맡겨 주세요");
    const QString cooking = QStringLiteral("40");

    // 1. "접수": the demo member, a goods line of the member's history, the detail address, "카드", "40분",
    // "특이사항", then "접수".
    (void)QTest::qWaitFor([] { return !FRM_ACP || !FRM_ACP->holdingClicks(); }, 2000);
    TFRM_ACCEPT *page = nullptr;
    ::road::openIntakePage(boxes, &page);
    if (!page) {
        add(QStringLiteral("a saved order reopens as saved"), false, QStringLiteral("no intake page"));
        return boxes.shownCount() - before;
    }
    (void)QTest::qWaitFor([] { return !FRM_ACP || !FRM_ACP->holdingClicks(); }, 2000);
    // Waiting longer than the double-click interval keeps the next click from being joined with
    // the previous one into a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    ::road::typeDemoCustomer(page);
    (void)QTest::qWaitFor([&] { return kv::test::namedControl<QSpinBox>(page, "CSE_DEL_FEE")->value() > 0; }, 5000);
    roadui::clickTab(page->cxPageControl1, 2);
    QTableView *history = kv::test::namedControl<QTableView>(page, "CTV_CUST_GOODS");
    const QModelIndex goodsName = history->model()->index(0, 3);
    // A member without goods history gives an invalid index, and the click on the goods line is
    // then skipped.
    if (goodsName.isValid())
        QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, history->visualRect(goodsName).center());
    roadui::typeInto(kv::test::namedControl<QLineEdit>(page, "CM_ADDR_DETAIL"), detail);
    QPushButton *card = page->money()->payKindButtons().card;
    roadui::bringIntoView(card);
    // Clicked only when not yet chosen, so a card choice already in place is left alone.
    if (!card->isChecked())
        QTest::mouseClick(card, Qt::LeftButton);
    const bool cookingChosen = roadui::chooseData(kv::test::namedControl<QComboBox>(page, "CCB_WAIT_TIME"), cooking);
    roadui::typeInto(page->findChild<QLineEdit *>(QStringLiteral("CM_ETC")), remarks);
    // Read just before saving, as the reopened page is later compared with this fee and not with a
    // fixed amount.
    const int fee = kv::test::namedControl<QSpinBox>(page, "CSE_DEL_FEE")->value();
    ::road::answerGroupQuestion(page, boxes);
    // The number of saves so far, used to tell whether the click below sent a new one.
    const qsizetype saves = fx->requests(QStringLiteral("CS01_05_V12")).size();
    QTest::mouseClick(page->CBT_ACCEPT, Qt::LeftButton);
    const QString ordNo = page->CTE_ORD_NO->text();
    const QList<kvts::Request> saveRequests = fx->requests(QStringLiteral("CS01_05_V12"));
    // Without a new save this is an empty request, whose values cannot match the texts typed
    // above, so the check fails instead of reading an older order's save.
    const kvts::Request saved = saveRequests.size() > saves ? saveRequests.last() : kvts::Request{};
    const kvts::orders::DemoOrder first = heldOrder(fx, ordNo);
    // In the save request, value 19 is the detail address, 28 the pay type, 12 the cooking minutes
    // and 9 the remarks. The server's record must agree on the detail address and keep the cooking
    // minutes under key 43.
    add(QStringLiteral("\"접수\" with a detail address, \"카드\", 40 minutes and remarks saves them"),
        !ordNo.isEmpty() && !page->isVisible() && cookingChosen && saved.value(19) == detail &&
            saved.value(28) == QLatin1String("1002") && saved.value(12) == cooking && saved.value(9) == remarks &&
            first.addrDetail == detail && first.savedDetail.value(43) == cooking,
        QStringLiteral("order \"%1\", page %2, cooking chosen %3; sent detail \"%4\", pay %5, cooking %6, remarks "
                       "\"%7\"; server: detail \"%8\", cooking %9")
            .arg(ordNo, page->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"))
            .arg(cookingChosen)
            .arg(saved.value(19), saved.value(28), saved.value(12), saved.value(9), first.addrDetail,
                 first.savedDetail.value(43)));
    // Nothing can be reopened without an order number, so the intake page is closed and the
    // remaining steps are skipped.
    if (ordNo.isEmpty()) {
        roadui::closePageAsUser(page, boxes);
        return boxes.shownCount() - before;
    }

    // 2. The order opened from the board: the modify page shows what was saved.
    (void)QTest::qWaitFor([] { return !FRM_ACP || !FRM_ACP->holdingClicks(); }, 2000);
    // The board has to be in front and list the order before it can be opened from there.
    agentorder::showLiveBoard();
    (void)roadrun::waitPolls([&] { return agentorder::liveRow(ordNo) >= 0; }, 2, 1000);
    TFRM_ACCEPT *mod = agentorder::openFromBoard(ordNo);
    QString shownDetail, shownCooking, shownRemarks;
    bool shownCard = false;
    // A value no real fee has, so a page that did not open stands out in the report.
    int shownFee = -1;
    if (mod) {
        shownDetail = kv::test::namedControl<QLineEdit>(mod, "CM_ADDR_DETAIL")->text();
        // The item's data is compared, not its label: the data is "40" where the label carries the
        // unit as well.
        shownCooking = kv::test::namedControl<QComboBox>(mod, "CCB_WAIT_TIME")->currentData().toString();
        shownRemarks = mod->remarks()->remark();
        shownCard = mod->money()->payKind() == kv::intake::PayKind::Card;
        shownFee = kv::test::namedControl<QSpinBox>(mod, "CSE_DEL_FEE")->value();
    }
    add(QStringLiteral("the saved order reopens on the modify page with its detail address, \"카드\", 40 minutes, "
                       "remarks and fee"),
        mod && shownDetail == detail && shownCard && shownCooking == cooking && shownRemarks == remarks &&
            shownFee == fee,
        QStringLiteral("order \"%1\": page %2; detail \"%3\", card %4, cooking %5, remarks \"%6\", fee %7 (saved %8)")
            .arg(ordNo, mod ? QStringLiteral("opened") : QStringLiteral("not opened"), shownDetail)
            .arg(shownCard)
            .arg(shownCooking, shownRemarks)
            .arg(shownFee)
            .arg(fee));
    if (!mod)
        return boxes.shownCount() - before;

    // 3. Only "특이사항" changed, then "수정".
    roadui::typeInto(mod->findChild<QLineEdit *>(QStringLiteral("CM_ETC")), newRemarks);
    // The group box for the order's present status is looked up by object name, and the button
    // pressed is the one findChild returns inside it. If the box is missing, edit stays null, no
    // request goes out and the check below fails.
    const QString group = mod->statusActions()->shownStatusGroup();
    auto *box = mod->findChild<QGroupBox *>(group);
    QPushButton *edit = box ? box->findChild<QPushButton *>() : nullptr;
    const qsizetype modifies = fx->requests(QStringLiteral("CS01_22_V14")).size();
    if (edit) {
        boxes.ok(); // "수정했습니다."
        QTest::mouseClick(edit, Qt::LeftButton);
    }
    const QList<kvts::Request> modifyRequests = fx->requests(QStringLiteral("CS01_22_V14"));
    // Exactly one new modification is accepted. With none or several, the request stays empty and
    // the test for 69 values fails.
    const kvts::Request modified = modifyRequests.size() == modifies + 1 ? modifyRequests.last() : kvts::Request{};
    QStringList differ;
    // Each table entry gives the position in the save, then in the modification. The detail
    // address, for instance, is value 19 of the first and 20 of the second, and the cup deposit 71
    // and 68. A new field sent by both requests needs its own pair here to be covered.
    for (const SentTwice &v : kSentTwice)
        if (modified.value(v.modified) != saved.value(v.saved))
            differ << QStringLiteral("%1 \"%2\" -> \"%3\"")
                          .arg(QString::fromUtf8(v.name), saved.value(v.saved), modified.value(v.modified));
    // The remarks, value 9 of the save and 10 of the modification, are not in the table because
    // they are meant to change; they are checked here on their own.
    add(QStringLiteral("\"수정\" after changing only the remarks sends the new remarks and every other value as "
                       "first saved"),
        !mod->isVisible() && modified.values.size() == 69 && modified.value(10) == newRemarks && differ.isEmpty(),
        QStringLiteral("order \"%1\", group %2, page %3; %4 modify requests; remarks sent \"%5\"; changed: %6")
            .arg(ordNo, group, mod->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"))
            .arg(modifyRequests.size() - modifies)
            .arg(modified.value(10), differ.join(QStringLiteral(", "))));

    // 4. The server's records: the remarks changed, everything else as first saved.
    const kvts::orders::DemoOrder after = heldOrder(fx, ordNo);
    QStringList changed;
    // Goes through the keys of the first save, so a key that has since vanished reads as empty and
    // is reported if it held a value, while a key added by the modification is not noticed. Key 12
    // holds the remarks and is left out.
    for (auto it = first.savedDetail.cbegin(); it != first.savedDetail.cend(); ++it) {
        const QString now = after.savedDetail.value(it.key());
        if (it.key() != 12 && now != it.value())
            changed << QStringLiteral("C_%1 \"%2\" -> \"%3\"").arg(it.key()).arg(it.value(), now);
    }
    // The order's own fields are compared as well as savedDetail, because the server keeps values
    // such as the remarks in both places and the two must agree.
    add(QStringLiteral("the server holds the new remarks and every other value of the order as first saved"),
        after.memo == newRemarks && after.savedDetail.value(12) == newRemarks && changed.isEmpty() &&
            after.addrDetail == first.addrDetail && after.address == first.address && after.fee == first.fee &&
            after.amount == first.amount && after.tel == first.tel && after.takeoutYn == first.takeoutYn &&
            after.store.code == first.store.code,
        QStringLiteral("order \"%1\": remarks \"%2\"; changed: %3; detail \"%4\", fee %5 -> %6, amount %7 -> %8")
            .arg(ordNo, after.memo, changed.join(QStringLiteral(", ")), after.addrDetail)
            .arg(first.fee)
            .arg(after.fee)
            .arg(first.amount)
            .arg(after.amount));
    // A successful modification has already closed the page; this clears it away after a failed
    // one, so it does not stay open for whatever runs next.
    if (mod->isVisible())
        roadui::closePageAsUser(mod, boxes);
    return boxes.shownCount() - before;
}

} // namespace kv::road
