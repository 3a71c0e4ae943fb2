// The loaded courier order's group of buttons, the dispatch from the rider page, a shared order's only
// action and the cancel reason.
#include "courierload_testkit.h"

using namespace courierloadtest;

// Opens the quick accept window on scripted replies, clicks its buttons and compares what is
// shown, what is sent and whether the window closes. Each test fills a reply row, installs the
// script, prepares the store and the user's type, and then loads the order. The script serves the
// order's pages from pageTexts and the later requests from answer, and it notes requests and
// boxes. It is installed by pointer to a local object, so each test ends by setting that pointer
// back to null.
class TstCourierButtons : public QObject
{
    Q_OBJECT
private slots:
    // The loaded order's group on the window, with every button of it: caption, tag and enabled state
    // ("name caption tag on|off"; tag 0 for none).
    void theLoadedOrderShowsItsGroupsButtons_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("settled");
        // "0" stands for an order without a source order; an order number such as Q0009 marks one
        // made from another order.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("requested, first variant")
            << "2001"
            << "N"
            << "N"
            << "0"
            << "5102"
            << "CGB_ST2001"
            << QStringList{"CBT_20009 수정 1009 on", "CBT_20010 닫기 0 on",    "CBT_22001 배차 3001 on",
                           "CBT_23003 출발 3003 on", "CBT_21002 대기 1002 on", "CBT_24002 취소 4002 on"};
        // With variant Y a requested order gets CGB_ST3003 and not CGB_ST2001. It offers 완료 and no
        // 배차, 출발 or 대기.
        QTest::newRow("requested, second variant") << "2001"
                                                   << "Y"
                                                   << "N"
                                                   << "0"
                                                   << "5102"
                                                   << "CGB_ST3003"
                                                   << QStringList{"CBT_40009 수정 1009 on", "CBT_40010 닫기 0 on",
                                                                  "CBT_44001 완료 4001 on", "CBT_44002 취소 4002 on"};
        QTest::newRow("cancelled, settled, no source order")
            << "4002"
            << "N"
            << "A"
            << "0"
            << "5102"
            << "CGB_ST5001"
            << QStringList{"CBT_70009 수정 1009 on", "CBT_70010 닫기 0 on", "CBT_71001 취소건신규접수 1006 on",
                           "CBT_72001 준비 2001 off", "CBT_AJ_CANCEL 정산취소 2001 on"};
        // Against the row before, variant and source order both change. The edit button and the
        // settlement cancel go off, while the button for a new registration stays on.
        QTest::newRow("cancelled, settled, made from another order")
            << "4002"
            << "Y"
            << "A"
            << "Q0009"
            << "5102"
            << "CGB_ST5001"
            << QStringList{"CBT_70009 수정 1009 off", "CBT_70010 닫기 0 on", "CBT_71001 취소건신규접수 1006 on",
                           "CBT_72001 준비 2001 off", "CBT_AJ_CANCEL 정산취소 2001 off"};
        // The same CBT_71001 that reads 취소건신규접수 with tag 1006 on a cancelled order reads 접수 with
        // tag 1001 here. Caption and tag must change together, because the tag decides which
        // action a click starts.
        QTest::newRow("asked, second variant")
            << "4003"
            << "Y"
            << "N"
            << "0"
            << "5102"
            << "CGB_ST5001"
            << QStringList{"CBT_70009 수정 1009 on", "CBT_70010 닫기 0 on", "CBT_71001 접수 1001 on",
                           "CBT_72001 준비 2001 on", "CBT_AJ_CANCEL 정산취소 2001 off"};
        QTest::newRow("completed, settled, branch user")
            << "4001"
            << "N"
            << "A"
            << "0"
            << "5102"
            << "CGB_ST4001"
            << QStringList{"CBT_50009 수정 1009 on", "CBT_50010 닫기 0 on", "CBT_AJ_RECALC 수정정산 1009 on",
                           "CBT_54002 취소 4002 on", "CBT_540021 취소+정산취소 4002 on"};
        // The order is the same as in the row before; just the user's type differs. 3101 turns the
        // recalculation off and leaves 취소+정산취소 on.
        QTest::newRow("completed, settled, user kind 3")
            << "4001"
            << "N"
            << "A"
            << "0"
            << "3101"
            << "CGB_ST4001"
            << QStringList{"CBT_50009 수정 1009 on", "CBT_50010 닫기 0 on", "CBT_AJ_RECALC 수정정산 1009 off",
                           "CBT_54002 취소 4002 on", "CBT_540021 취소+정산취소 4002 on"};
        // A status that is no number must still give the user a working group, so it falls back to
        // the one for received orders.
        QTest::newRow("status not a number is received")
            << "abc"
            << "N"
            << "N"
            << "0"
            << "5102"
            << "CGB_ST1001"
            << QStringList{"CBT_10009 수정 1009 on", "CBT_10010 닫기 0 on", "cxButton86 배달요청 2001 on",
                           "CBT_11002 대기 1002 on", "CBT_14002 취소 4002 on"};
        QTest::newRow("held") << "1002"
                              << "N"
                              << "N"
                              << "0"
                              << "5102"
                              << "CGB_ST1002"
                              << QStringList{"CBT_60009 수정 1009 on", "CBT_60010 닫기 0 on",
                                             "CBT_61003 대기해제 1003 on", "CBT_64002 취소 4002 on"};
        QTest::newRow("dispatched") << "3001"
                                    << "N"
                                    << "N"
                                    << "0"
                                    << "5102"
                                    << "CGB_ST3001"
                                    << QStringList{"CBT_30009 수정 1009 on", "CBT_30010 닫기 0 on",
                                                   "CBT_33003 출발 3003 on", "CBT_33002 배차취소 3002 on",
                                                   "CBT_34002 취소 4002 on"};
    }
    void theLoadedOrderShowsItsGroupsButtons()
    {
        QFETCH(QString, status);
        QFETCH(QString, variant);
        QFETCH(QString, settled);
        QFETCH(QString, source);
        QFETCH(QString, userType);
        QFETCH(QString, group);
        QFETCH(QStringList, buttons);
        Session s;
        kv::test::MsgBoxAnswerer boxes;
        ScriptedCalls calls;
        QStringList row = fullRow();
        // Column 2 holds the status, 13 the variant, 69 the settlement mark and 70 the source
        // order. The other columns keep the full row's values, as a row cut short would be refused
        // by the load.
        row[2] = status;
        row[13] = variant;
        row[69] = settled;
        row[70] = source;
        calls.pageTexts = {page("1", {row})};
        kv::intake::setIntakeCalls(&calls);
        prepareStore(QStringLiteral("S000004"));
        USER_INFO.USER_TYPE_CD = userType;
        // Declared after the script and the box answerer, so it is destroyed before them and
        // cannot outlive the objects it calls.
        TFRM_ACCEPT_QUICK w;
        openModify(w, QStringLiteral("Q0001"));
        // Needed for the visibility check below: a child widget counts as visible only once its
        // window is shown.
        w.show();
        QCOMPARE(w.shownStatusGroup(), group);
        auto *box = w.findChild<QGroupBox *>(group);
        QVERIFY(box && box->isVisible());
        QStringList shown;
        // Direct children only, so buttons nested deeper in the group are left out. A button
        // without a Tag property reads as 0, which is what 닫기 shows. The order of the list is part
        // of the comparison.
        for (QPushButton *b : box->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
            shown << QStringList{b->objectName(), b->text(), QString::number(b->property("Tag").toInt()),
                                 b->isEnabled() ? QStringLiteral("on") : QStringLiteral("off")}
                         .join(QLatin1Char(' '));
        QCOMPARE(shown, buttons);
        QVERIFY(w.CBT_MOD_CLOSE->isHidden()); // the group's own "닫기" closes
        kv::intake::setIntakeCalls(nullptr);
    }

    // "배차" opens the rider page; a click on a rider's "즉시배차" dispatches to that rider and closes the
    // window once the server accepted; both resets enable the action buttons again.
    void dispatchFromTheRiderPage()
    {
        Session s;
        kv::test::MsgBoxAnswerer boxes;
        ScriptedCalls calls;
        QStringList row = fullRow();
        row[2] = QStringLiteral("2001");
        calls.pageTexts = {page("1", {row})};
        kv::intake::setIntakeCalls(&calls);
        prepareStore(QStringLiteral("S000004"));
        USER_INFO.USER_TYPE_CD = QStringLiteral("5102");
        TFRM_ACCEPT_QUICK w;
        openModify(w, QStringLiteral("Q0001"));
        w.show();
        QPushButton *dispatch = w.shownGroupButton(QStringLiteral("배차"));
        QVERIFY(dispatch);
        dispatch->click();
        // Opening the rider page must not send the dispatch yet, since no rider has been chosen.
        QVERIFY(calls.sent.filter(QStringLiteral("CS01_18_V03")).isEmpty());
        QCOMPARE(w.cxPageControl1->currentIndex(), 6);
        // The row has seven cells. The last one, at index 6, holds W00003, the code that turns up
        // in the request below; the cells between the name and the code are left empty.
        w.dvryModel->appendRow({new QStandardItem(QStringLiteral("김배송")), new QStandardItem(), new QStandardItem(),
                                new QStandardItem(), new QStandardItem(), new QStandardItem(),
                                new QStandardItem(QStringLiteral("W00003"))});
        // Set before the click because the request is sent and answered within it. The text "ok"
        // comes back at the end of the dispatched message.
        calls.answer = page("1", {}, QStringLiteral("ok"));
        w.riderCellClicked(w.dvryModel->index(0, kv::WkColEmpty));
        // User type 5102 is sent as "5", and the flag is "1" because the order was still 2001 and
        // had no dispatch to replace.
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_18_V03")),
                 QStringList{"CS01_18_V03:Q0001" + S + "agent01" + S + "5" + S + "W00003" + S + S + "1" + S});
        QVERIFY(calls.boxes.contains(QStringLiteral("I:배차되었습니다.\r\nok")));
        QVERIFY(w.isHidden());

        // Turns the action buttons off by hand, to show that loading an order turns them on again.
        // Without that, a window used for a second order could keep dead buttons.
        w.proc_Set_Status_Buttons(false);
        QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("CBT_22001"))->isEnabled());
        QVERIFY(!w.cxButton86->isEnabled());
        openModify(w, QStringLiteral("Q0001"));
        QVERIFY(w.findChild<QPushButton *>(QStringLiteral("CBT_22001"))->isEnabled());
        kv::intake::setIntakeCalls(nullptr);
    }

    // An order of a store outside the user's list: the input area is disabled and only the shared-order
    // group's dispatch actions are offered, on the rider page.
    void aSharedOrderOffersOnlyTheDispatch_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("dispatch");
        QTest::addColumn<bool>("dispatchCancel");
        QTest::newRow("requested") << "2001" << true << false;
        QTest::newRow("dispatched") << "3001" << false << true;
        // Once the order has started, neither action is offered: it is too late to dispatch it and
        // too late to take the dispatch back.
        QTest::newRow("started") << "3003" << false << false;
    }
    void aSharedOrderOffersOnlyTheDispatch()
    {
        QFETCH(QString, status);
        QFETCH(bool, dispatch);
        QFETCH(bool, dispatchCancel);
        Session s;
        kv::test::MsgBoxAnswerer boxes;
        ScriptedCalls calls;
        QStringList row = fullRow();
        row[2] = status;
        // This store code is what makes the order a shared one, as the store prepared below is
        // S000004.
        row[4] = QStringLiteral("S000777");
        calls.pageTexts = {page("1", {row})};
        kv::intake::setIntakeCalls(&calls);
        prepareStore(QStringLiteral("S000004"));
        USER_INFO.USER_TYPE_CD = QStringLiteral("5102");
        TFRM_ACCEPT_QUICK w;
        openModify(w, QStringLiteral("Q0001"));
        w.show();
        QCOMPARE(w.shownStatusGroup(), QStringLiteral("cxGroupBox10"));
        QVERIFY(!w.pnlInput->isEnabled());
        QCOMPARE(w.cxButton28->isEnabled(), dispatch);
        QCOMPARE(w.cxButton32->isEnabled(), dispatchCancel);
        // The rider page is opened by the load itself, without a click on 배차, and the page at
        // index 5 loses its tab.
        QCOMPARE(w.cxPageControl1->currentIndex(), 6);
        QVERIFY(!w.cxPageControl1->isTabVisible(5));
        // The window's next order of the user's own store is editable again.
        row[4] = QStringLiteral("S000004");
        // The page text has to be built again, because the earlier one was made from the row
        // before its store changed. The same window is used on purpose: the disabled input area
        // must not carry over to the next order.
        calls.pageTexts = {page("1", {row})};
        openModify(w, QStringLiteral("Q0001"));
        QVERIFY(w.pnlInput->isEnabled());
        QVERIFY(w.shownStatusGroup().startsWith(QStringLiteral("CGB_ST")));
        kv::intake::setIntakeCalls(nullptr);
    }

    // A cancel button remembers its kind; the reason chosen then cancels (and cancels the settlement).
    void aCancelReasonCancels()
    {
        Session s;
        kv::test::MsgBoxAnswerer boxes;
        ScriptedCalls calls;
        QStringList row = fullRow();
        row[2] = QStringLiteral("1001");
        calls.pageTexts = {page("1", {row})};
        kv::intake::setIntakeCalls(&calls);
        prepareStore(QStringLiteral("S000004"));
        USER_INFO.USER_TYPE_CD = QStringLiteral("5102");
        TFRM_ACCEPT_QUICK w;
        openModify(w, QStringLiteral("Q0001"));
        w.show();
        // Stands in for an entry of the cancel menu. Its data is the reason code that ends up in
        // the request.
        QAction *reason = w.PPM_CANCEL->addAction(QStringLiteral("고객취소"));
        reason->setData(4101);
        w.FICANCEL_TYPE = 0;
        w.proc_ppm_Click(reason); // no cancel button pressed: nothing
        QVERIFY(calls.sent.filter(QStringLiteral("CS01_11_V03")).isEmpty());
        // The click stores the kind and opens the menu, which the test then hides. The kind must
        // outlast the hiding, since the reason is handled after it.
        w.shownGroupButton(QStringLiteral("취소"))->click();
        w.PPM_CANCEL->hide();
        QCOMPARE(w.FICANCEL_TYPE, 1);
        calls.answer = page("1", {});
        w.proc_ppm_Click(reason);
        // Status 1001, new status 4002 and reason 4101 are followed by two empty values, hence the
        // three separators at the end. Comparing the whole list also shows that the earlier call
        // with kind 0 added nothing.
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_11_V03")),
                 QStringList{"CS01_11_V03:Q0001" + S + "agent01" + S + "5" + S + "1001" + S + "4002" + S + "4101" + S +
                             S + S});
        QVERIFY(w.isHidden());
        kv::intake::setIntakeCalls(nullptr);
    }
};

// The main function made here also creates the application object, which must exist before a
// widget is built.
QTEST_MAIN(TstCourierButtons)
#include "tst_courierbuttons.moc"
