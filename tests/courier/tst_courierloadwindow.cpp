// The courier window filled from a loaded order, and against the test server the round trip of a load and
// an unchanged modify, the delivery request after a save, a retaken order's source, a re-take whose reply
// was lost and the settlement actions of a finished order.
#include "courierload_testkit.h"
#include "intake/save/orderdetail.h"
#include "intake/status/pagestatusactions.h"

using namespace courierloadtest;

class TstCourierLoadWindow : public QObject
{
    Q_OBJECT
private slots:
    void theWindowShowsTheLoadedOrder()
    {
        Session s;
        kv::test::MsgBoxAnswerer boxes;
        ScriptedCalls calls;
        QStringList row = fullRow();
        row[2] = QStringLiteral("2001");
        row[13] = QStringLiteral("Y");
        calls.pageTexts = {page("1", {row})};
        kv::intake::setIntakeCalls(&calls);
        prepareStore(QStringLiteral("S000004"));
        USER_INFO.USER_TYPE_CD = QStringLiteral("5102");
        TFRM_ACCEPT_QUICK w;
        openModify(w, QStringLiteral("Q0001"));
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_13_V02")),
                 QStringList{"CS01_13_V02:Q0001" + S + "agent01" + S + "1" + S});
        QVERIFY(w.GB_ORDER_LOADED);
        QCOMPARE(w.GS_ST_CD, QStringLiteral("2001"));
        QCOMPARE(w.GS_BR_CD, QStringLiteral("B01"));
        QCOMPARE(w.pressedStatusButton(), QStringLiteral("CBT_2001"));
        QCOMPARE(w.shownStatusGroup(), QStringLiteral("CGB_ST3003"));
        QVERIFY(!w.cxPageControl1->isTabVisible(6));
        QCOMPARE(w.CTE_ST_NO->text(), QStringLiteral("S000004"));
        QCOMPARE(w.CTE_ST_NAME->text(), QStringLiteral("퀵가게 본점"));
        // A group the store's list lacks is kept, so the modify sends it back.
        QCOMPARE(w.CCB_O8->currentData().toString(), QStringLiteral("D002"));
        QCOMPARE(w.CCB_O8->toolTip(), QStringLiteral("77"));
        QCOMPARE(w.CCB_O3->currentData().toString(), QStringLiteral("2"));
        QCOMPARE(w.CTE_CU_TEL->text(), QStringLiteral("010-2222-3333"));
        QCOMPARE(w.edtCuTel->text(), QStringLiteral("010-5555-6666"));
        QCOMPARE(w.CM_ETC->text(), QStringLiteral("서류 봉투"));
        // The order time is shown and locked until "변경".
        QVERIFY(w.radOrdDateReserv->isChecked());
        QVERIFY(w.radOrdDateNow->isHidden() && w.radOrdDateReserv->isHidden());
        QVERIFY(!w.chkOrdDate->isHidden() && !w.chkOrdDate->isChecked());
        QCOMPARE(w.CDE_FROM0->date(), QDate(2026, 7, 2));
        QCOMPARE(w.cbWkFromHH->currentText(), QStringLiteral("09"));
        QCOMPARE(w.cbWkFromMM->currentText(), QStringLiteral("30"));
        QVERIFY(!w.CDE_FROM0->isEnabled());
        // Both sides.
        QCOMPARE(w.CTE_ADDR_NAME_OLD->text(), QStringLiteral("서울특별시 강남구 역삼동 736-1"));
        QCOMPARE(w.CTE_ADDR1->toolTip(), QStringLiteral("역삼동"));
        QCOMPARE(w.CM_ADDR_DETAIL->text(), QStringLiteral("12층"));
        QCOMPARE(w.CTE_CU_MAP_X->text(), QStringLiteral("127.0360"));
        QCOMPARE(w.CTE_CU_ADDR_10->text(), QStringLiteral("강남파이낸스"));
        QCOMPARE(w.CTE_ST_MAX_Y->text(), QStringLiteral("37.4900"));
        QCOMPARE(w.edtStAddr1->toolTip(), QStringLiteral("서초동"));
        QCOMPARE(w.edtStAddr10->text(), QStringLiteral("출발빌딩"));
        QCOMPARE(w.edtStAddrDetail->text(), QStringLiteral("1층 로비"));
        QCOMPARE(w.edtStCuTel->text(), QStringLiteral("031-111-2222"));
        QCOMPARE(w.edtEdMemo->text(), QStringLiteral("안내데스크"));
        // Amounts, payer and pay type.
        QCOMPARE(w.CCR_SRV_AMT->value(), 3000);
        QCOMPARE(w.edtDisAmt->value(), 500);
        QCOMPARE(w.CCR_AMOUNT->value(), 2500);
        QCOMPARE(w.CSE_DEL_FEE->value(), 6500);
        QCOMPARE(w.edtDvryExtChg->text(), QStringLiteral("500"));
        QCOMPARE(w.CCB_DEL_CNT->currentText(), QStringLiteral("2"));
        QCOMPARE(w.CLB_DIS->text(), QStringLiteral("11.404Km"));
        QVERIFY(w.btnPayType4->isChecked());
        QVERIFY(w.btnChargeType3->isChecked());
        kv::intake::setIntakeCalls(nullptr);
    }

    // A detail row short of columns is no order: the user is told the order could not be read, the order is
    // not loaded, and "수정" sends nothing that would write the missing columns back as blanks.
    void aShortRowLoadsNothingAndRefusesTheModify()
    {
        Session s;
        kv::test::MsgBoxAnswerer boxes;
        ScriptedCalls calls;
        calls.pageTexts = {page("1", {fullRow().mid(0, 40)})};
        calls.answer = QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})");
        kv::intake::setIntakeCalls(&calls);
        prepareStore(QStringLiteral("S000004"));
        TFRM_ACCEPT_QUICK w;
        openModify(w, QStringLiteral("Q0001"));
        QVERIFY(!w.GB_ORDER_LOADED);
        QVERIFY(w.orderDetailFailed);
        QCOMPARE(calls.boxes, QStringList{QStringLiteral("I:") + kv::intake::detailFailureText(QString())});
        QCOMPARE(calls.logs.filter(QStringLiteral("short row")),
                 QStringList{QStringLiteral("CS01_13_V02 Exception Err short row: 40 of 86 columns")});
        QVERIFY(w.shownStatusGroup().isEmpty());
        w.CM_ETC->setText(QStringLiteral("메모만 바꿈"));
        boxes.ok(); // "주문 정보를 불러오지 못해 수정할 수 없습니다."
        w.CBT_10009->click();
        QCOMPARE(boxes.shownCount(), 1);
        QVERIFY(calls.sent.filter(QStringLiteral("CS01_22_V14")).isEmpty());
        kv::intake::setIntakeCalls(nullptr);
    }

    // The boxes take what a user may type; an amount the order holds beyond that is shown and saved back as
    // it is, never cut to the box's range, and the next order opened in the window has the typed ranges again.
    void loadedAmountsBeyondTheTypedRangeAreSavedBackAsTheyAre_data()
    {
        QTest::addColumn<QString>("serviceFee");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("amount"); // as the save sends it
        QTest::newRow("within the range") << "3000"
                                          << "500"
                                          << "6500"
                                          << "2500";
        QTest::newRow("service fee beyond") << "12000000"
                                            << "500"
                                            << "6500"
                                            << "11999500";
        QTest::newRow("discount below") << "3000"
                                        << "-12000000"
                                        << "6500"
                                        << "12003000";
        QTest::newRow("fee beyond") << "3000"
                                    << "500"
                                    << "15000000"
                                    << "2500";
    }
    void loadedAmountsBeyondTheTypedRangeAreSavedBackAsTheyAre()
    {
        QFETCH(QString, serviceFee);
        QFETCH(QString, discount);
        QFETCH(QString, fee);
        QFETCH(QString, amount);
        Session s;
        kv::test::MsgBoxAnswerer boxes;
        ScriptedCalls calls;
        QStringList row = fullRow();
        row[37] = serviceFee;
        row[33] = discount;
        row[39] = fee;
        calls.pageTexts = {page("1", {row})};
        calls.answer = QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})");
        kv::intake::setIntakeCalls(&calls);
        auto reset = qScopeGuard([] { kv::intake::setIntakeCalls(nullptr); });
        prepareStore(QStringLiteral("S000004"));
        TFRM_ACCEPT_QUICK w;
        openModify(w, QStringLiteral("Q0001"));
        QVERIFY(w.GB_ORDER_LOADED);
        QCOMPARE(QString::number(w.CCR_SRV_AMT->value()), serviceFee);
        QCOMPARE(QString::number(w.edtDisAmt->value()), discount);
        QCOMPARE(QString::number(w.CSE_DEL_FEE->value()), fee);
        QCOMPARE(QString::number(w.CCR_AMOUNT->value()), amount);
        boxes.ok(); // "수정했습니다."
        w.CBT_10009->click();
        const QStringList sent = calls.sent.filter(QStringLiteral("CS01_22_V14:"));
        QCOMPARE(sent.size(), 1);
        const QStringList values = sent.first().section(QLatin1Char(':'), 1).split(S);
        QCOMPARE(values.value(26), discount);
        QCOMPARE(values.value(29), amount);
        QCOMPARE(values.value(31), serviceFee);
        QCOMPARE(values.value(36), fee);

        calls.pageTexts = {page("1", {fullRow()})};
        openModify(w, QStringLiteral("Q0001"));
        QCOMPARE(w.CCR_SRV_AMT->value(), 3000);
        for (QSpinBox *box : {w.CCR_SRV_AMT, w.edtDisAmt, w.CCR_AMOUNT, w.CSE_DEL_FEE})
            QCOMPARE(box->maximum(), TFRM_ACCEPT_QUICK::kAmountMax);
        for (QSpinBox *box : {w.CCR_SRV_AMT, w.edtDisAmt, w.CCR_AMOUNT})
            QCOMPARE(box->minimum(), -TFRM_ACCEPT_QUICK::kAmountMax);
    }

    // The payer and the pay type of the order opened show as its button down, and the save sends them back;
    // a code no button stands for leaves its row with none down and is sent back as it came, never the choice
    // left from the order opened before in the window (prepaid, credit) or the reset's card.
    void payerAndPayTypeAreTheOrdersOwn_data()
    {
        QTest::addColumn<QString>("payer");
        QTest::addColumn<QString>("payType");
        QTest::addColumn<QString>("payerDown"); // object name, "" for none
        QTest::addColumn<QString>("payTypeDown");
        QTest::newRow("destination, cash") << "1"
                                           << "1001"
                                           << "btnChargeType1"
                                           << "btnPayType1";
        QTest::newRow("start, card") << "3"
                                     << "1002"
                                     << "btnChargeType3"
                                     << "btnPayType2";
        QTest::newRow("unknown payer") << "4"
                                       << "1002"
                                       << ""
                                       << "btnPayType2";
        QTest::newRow("unknown pay type") << "1"
                                          << "1003"
                                          << "btnChargeType1"
                                          << "";
        QTest::newRow("neither given") << ""
                                       << ""
                                       << ""
                                       << "";
    }
    void payerAndPayTypeAreTheOrdersOwn()
    {
        QFETCH(QString, payer);
        QFETCH(QString, payType);
        QFETCH(QString, payerDown);
        QFETCH(QString, payTypeDown);
        Session s;
        kv::test::MsgBoxAnswerer boxes;
        ScriptedCalls calls;
        QStringList before = fullRow();
        before[34] = QStringLiteral("2");    // prepaid
        before[35] = QStringLiteral("1004"); // credit
        calls.pageTexts = {page("1", {before})};
        calls.answer = QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})");
        kv::intake::setIntakeCalls(&calls);
        auto reset = qScopeGuard([] { kv::intake::setIntakeCalls(nullptr); });
        prepareStore(QStringLiteral("S000004"));
        TFRM_ACCEPT_QUICK w;
        openModify(w, QStringLiteral("Q0001"));
        QVERIFY(w.btnChargeType2->isChecked() && w.btnPayType4->isChecked());

        QStringList row = fullRow();
        row[0] = QStringLiteral("Q0002");
        row[34] = payer;
        row[35] = payType;
        calls.pageTexts = {page("1", {row})};
        openModify(w, QStringLiteral("Q0002"));
        QVERIFY(w.GB_ORDER_LOADED);
        for (QPushButton *b : {w.btnChargeType1, w.btnChargeType2, w.btnChargeType3})
            QCOMPARE(b->isChecked(), b->objectName() == payerDown);
        for (QPushButton *b : {w.btnPayType1, w.btnPayType2, w.btnPayType4})
            QCOMPARE(b->isChecked(), b->objectName() == payTypeDown);
        boxes.ok(); // "수정했습니다."
        w.CBT_10009->click();
        const QStringList sent = calls.sent.filter(QStringLiteral("CS01_22_V14:"));
        QCOMPARE(sent.size(), 1);
        const QStringList values = sent.first().section(QLatin1Char(':'), 1).split(S);
        QCOMPARE(values.value(0), QStringLiteral("Q0002"));
        QCOMPARE(values.value(27), payer);
        QCOMPARE(values.value(28), payType);
    }

    void noReplyKeepsTheWindowAndRefusesTheModify()
    {
        Session s;
        kv::test::MsgBoxAnswerer boxes;
        ScriptedCalls calls;
        kv::intake::setIntakeCalls(&calls);
        prepareStore(QStringLiteral("S000004"));
        TFRM_ACCEPT_QUICK w;
        openModify(w, QStringLiteral("Q0001"));
        QVERIFY(!w.GB_ORDER_LOADED);
        QVERIFY(calls.boxes.contains(QStringLiteral("I:") + LAN_NET_FAIL));
        QVERIFY(calls.logs.contains(QStringLiteral("CS01_13_V02 ERR[NO RESULT]")));
        QVERIFY(w.shownStatusGroup().isEmpty());
        boxes.ok(); // "주문 정보를 불러오지 못해 수정할 수 없습니다."
        QVERIFY(!w.proc_Order_Update());
        QCOMPARE(boxes.shownCount(), 1);
        QVERIFY(calls.sent.filter(QStringLiteral("CS01_22_V14")).isEmpty());
        kv::intake::setIntakeCalls(nullptr);
    }

    // A load followed by an unchanged "수정" sends back what the last save sent: nothing of the order is
    // lost or changed by going through the window.
    void anUnchangedModifyAfterALoadSendsTheValuesAsReceived()
    {
        ServerCourier server;
        QVERIFY(server.s.connected);
        Session &s = server.s;
        kv::test::MsgBoxAnswerer &boxes = server.boxes;
        const QString ordNo = takeCourierOrder(s, QStringLiteral("1001"));
        TFRM_ACCEPT_QUICK w;
        openModify(w, ordNo);
        QVERIFY(w.GB_ORDER_LOADED);
        QCOMPARE(w.shownStatusGroup(), QStringLiteral("CGB_ST1001"));
        QCOMPARE(w.CTE_ADDR_NAME_OLD->text(), QStringLiteral("서울특별시 강남구 역삼동 736-1"));
        QCOMPARE(w.CSE_DEL_FEE->value(), 6000);
        // A first change of nearly everything.
        w.CM_ETC->setText(QStringLiteral("깨지기 쉬움"));
        w.CTE_AREA1->setText(QStringLiteral("서울특별시"));
        w.CTE_AREA2->setText(QStringLiteral("강남구"));
        w.CTE_ADDR1->setToolTip(QStringLiteral("역삼동"));
        w.CTE_ADDR_NAME_NEW->setText(QStringLiteral("서울특별시 강남구 테헤란로 152"));
        w.CM_ADDR_DETAIL->setText(QStringLiteral("12층 안내"));
        w.CTE_CU_MAP_X->setText(QStringLiteral("127.036"));
        w.CTE_CU_MAP_Y->setText(QStringLiteral("37.5"));
        w.CTE_CU_ADDR_8->setText(QStringLiteral("역삼1동"));
        w.CTE_CU_ADDR_10->setText(QStringLiteral("강남파이낸스"));
        w.CTE_CU_ADDR_11->setText(QStringLiteral("736-1"));
        w.edtEdCuTel->setText(QStringLiteral("010-3333-4444"));
        w.edtEdMemo->setText(QStringLiteral("안내데스크"));
        w.edtStAddr1->setToolTip(QStringLiteral("서초동"));
        w.edtStAddr10->setText(QStringLiteral("출발빌딩"));
        w.edtStAddr11->setText(QStringLiteral("1337-2"));
        w.edtStAddrDetail->setText(QStringLiteral("1층"));
        w.edtStCuTel->setText(QStringLiteral("031-111-2222"));
        w.edtStMemo->setText(QStringLiteral("경비실"));
        w.CCR_SRV_AMT->setValue(3000);
        w.edtDisAmt->setValue(500);
        w.CCR_AMOUNT->setValue(2500);
        w.CSE_DEL_FEE->setValue(7000);
        w.CCB_DEL_CNT->setCurrentText(QStringLiteral("2"));
        w.btnChargeType2->setChecked(true);
        w.btnPayType4->setChecked(true);
        boxes.ok(); // "수정했습니다."
        w.CBT_10009->click();
        QVERIFY(w.isHidden());
        const QStringList first = s.fx->lastRequest(QStringLiteral("CS01_22_V14")).values;
        QCOMPARE(first.size(), 69);

        // Opened again and saved unchanged.
        TFRM_ACCEPT_QUICK again;
        openModify(again, ordNo);
        QVERIFY(again.GB_ORDER_LOADED);
        QCOMPARE(again.CM_ETC->text(), QStringLiteral("깨지기 쉬움"));
        QCOMPARE(again.CSE_DEL_FEE->value(), 7000);
        boxes.ok();
        again.CBT_10009->click();
        const QStringList second = s.fx->lastRequest(QStringLiteral("CS01_22_V14")).values;
        QCOMPARE(s.fx->requests(QStringLiteral("CS01_22_V14")).size(), 2);
        QCOMPARE(second, first);
        QCOMPARE(s.fx->requests(QStringLiteral("CS01_19_V01")).size(), 2);
        kv::intake::setIntakeCalls(nullptr);
    }

    // "배달요청" saves the changes, then requests the delivery (status 2001), then closes the window.
    void deliveryRequestSavesThenRequests()
    {
        ServerCourier server;
        QVERIFY(server.s.connected);
        Session &s = server.s;
        RecordingCalls &calls = server.calls;
        kv::test::MsgBoxAnswerer &boxes = server.boxes;
        const QString ordNo = takeCourierOrder(s, QStringLiteral("1001"));
        TFRM_ACCEPT_QUICK w;
        openModify(w, ordNo);
        w.show();
        QVERIFY(w.cxButton86 && w.cxButton86->isVisible());
        w.CM_ETC->setText(QStringLiteral("빨리"));
        w.cxButton86->click();
        QCOMPARE(s.fx->requests(QStringLiteral("CS01_22_V14")).size(), 1);
        QCOMPARE(s.fx->lastRequest(QStringLiteral("CS01_22_V14")).values.value(10), QStringLiteral("빨리"));
        QCOMPARE(s.fx->lastRequest(QStringLiteral("CS01_11_V03")).values,
                 (QStringList{ordNo, "agent01", "5", "1001", "2001", "", "", ""}));
        QVERIFY(calls.boxes.filter(QStringLiteral("상태가 변경되었습니다.")).size() == 1);
        QVERIFY(w.isHidden());
        QString status;
        kvts::orders::withOrderGenerator(s.fx->data(), [&](kvts::orders::OrderGenerator &gen) {
            status = gen.order(ordNo) ? gen.order(ordNo)->status : QString();
        });
        QCOMPARE(status, QStringLiteral("2001"));
        QCOMPARE(boxes.shownCount(), 0);
        kv::intake::setIntakeCalls(nullptr);
    }

    // A cancelled order taken again names the cancelled one as its source: once the new order is cancelled
    // too, its settlement cannot be cancelled on its own, while the first order's still can.
    void aRetakenOrderNamesItsSource()
    {
        ServerCourier server;
        QVERIFY(server.s.connected);
        Session &s = server.s;
        const QString ordNo = takeCourierOrder(s, QStringLiteral("4002"));
        const auto settlementCancel = [](TFRM_ACCEPT_QUICK &w) {
            return w.findChild<QPushButton *>(QStringLiteral("CBT_AJ_CANCEL"));
        };
        TFRM_ACCEPT_QUICK w;
        openModify(w, ordNo);
        w.show();
        QVERIFY(w.GB_ORDER_LOADED);
        QCOMPARE(w.CTE_ORG_ORD_NO, QStringLiteral("0"));
        QVERIFY(settlementCancel(w)->isEnabled());
        QPushButton *retake = w.shownGroupButton(QStringLiteral("취소건신규접수"));
        QVERIFY(retake);
        retake->click();
        QCOMPARE(s.fx->requests(QStringLiteral("CS01_30_V01")).size(), 1);
        QVERIFY(w.isHidden());
        QString copy;
        kvts::orders::withOrderGenerator(
            s.fx->data(), [&](kvts::orders::OrderGenerator &gen) { copy = gen.orders().constLast().ordNo; });
        QVERIFY(!copy.isEmpty() && copy != ordNo);

        TFRM_ACCEPT_QUICK again;
        openModify(again, copy);
        again.show();
        QCOMPARE(again.CTE_ORG_ORD_NO, ordNo);
        QCOMPARE(again.shownStatusGroup(), QStringLiteral("CGB_ST1001"));
        QAction *reason = again.PPM_CANCEL->addAction(QStringLiteral("고객취소"));
        reason->setData(4101);
        again.shownGroupButton(QStringLiteral("취소"))->click();
        again.PPM_CANCEL->hide();
        again.proc_ppm_Click(reason);
        QVERIFY(again.isHidden());

        TFRM_ACCEPT_QUICK cancelled;
        openModify(cancelled, copy);
        QCOMPARE(cancelled.shownStatusGroup(), QStringLiteral("CGB_ST5001"));
        QCOMPARE(cancelled.CTE_ORG_ORD_NO, ordNo);
        QVERIFY(!settlementCancel(cancelled)->isEnabled());
        TFRM_ACCEPT_QUICK first;
        openModify(first, ordNo);
        QVERIFY(settlementCancel(first)->isEnabled());
        kv::intake::setIntakeCalls(nullptr);
    }

    // The settlement actions of a finished courier order against the test server: each sends its checked
    // request with the order's status as the server knows it, shows the server's answer and closes the
    // window once accepted; "아니오" to the question sends nothing and keeps the window.
    void settlementActionsOfAFinishedOrder_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("question"); // 0: none asked; 1 예, 2 아니오
        QTest::addColumn<QString>("proc");
        QTest::addColumn<QStringList>("tail"); // the values after order, user and kind; empty: nothing sent
        QTest::addColumn<QString>("okText");
        QTest::newRow("수정정산 of a completed order")
            << "4001"
            << "수정정산" << 0 << "CS01_28_V01" << QStringList{"4001"} << "수정 후 다시 정산하였습니다.";
        QTest::newRow("정산취소 of a cancelled order, 예")
            << "4002"
            << "정산취소" << 1 << "CS01_27_V01" << QStringList{"4002"} << "정산취소되었습니다.";
        QTest::newRow("정산취소 of a cancelled order, 아니오")
            << "4002"
            << "정산취소" << 2 << "CS01_27_V01" << QStringList{} << "";
        QTest::newRow("취소+정산취소 of a completed order")
            << "4001"
            << "취소+정산취소" << 0 << "CS01_27_V01" << QStringList{"4002"} << "";
    }
    void settlementActionsOfAFinishedOrder()
    {
        QFETCH(QString, status);
        QFETCH(QString, button);
        QFETCH(int, question);
        QFETCH(QString, proc);
        QFETCH(QStringList, tail);
        QFETCH(QString, okText);
        // The window's own boxes go to the recorded calls; the question is answered as the row says.
        class AnsweringCalls : public RecordingCalls
        {
        public:
            int showMsg(const QString &text, const QString &kind) override
            {
                RecordingCalls::showMsg(text, kind);
                return kind == QLatin1String("Q") ? answer : 0;
            }
            int answer = 0;
        };
        Session s;
        QVERIFY(s.connected);
        AnsweringCalls calls;
        calls.answer = question;
        kv::test::MsgBoxAnswerer boxes;
        kv::intake::setIntakeCalls(&calls);
        const auto unset = qScopeGuard([] { kv::intake::setIntakeCalls(nullptr); });
        prepareStore(QStringLiteral("S000004"));
        USER_INFO.USER_TYPE_CD = QStringLiteral("5102");
        const QString ordNo = takeCourierOrder(s, status);
        TFRM_ACCEPT_QUICK w;
        openModify(w, ordNo);
        w.show();
        QVERIFY(w.GB_ORDER_LOADED);
        QPushButton *b = w.shownGroupButton(button);
        QVERIFY2(b && b->isEnabled(), qPrintable(w.shownStatusGroup()));
        b->click();
        if (button == QStringLiteral("취소+정산취소")) {
            w.PPM_CANCEL->hide();
            QCOMPARE(w.FICANCEL_TYPE, 2);
            QAction *reason = w.PPM_CANCEL->addAction(QStringLiteral("고객취소"));
            reason->setData(4101);
            w.proc_ppm_Click(reason);
            QCOMPARE(s.fx->lastRequest(QStringLiteral("CS01_11_V03")).values,
                     (QStringList{ordNo, "agent01", "5", "4001", "4002", "4101", "", ""}));
        }
        const QList<kvts::Request> sent = s.fx->requests(proc);
        if (tail.isEmpty()) {
            QVERIFY(sent.isEmpty());
            QVERIFY(w.isVisible());
            return;
        }
        const QString seen = calls.boxes.join(QLatin1Char('|')) + calls.logs.join(QLatin1Char('|')) + boxes.report();
        QVERIFY2(sent.size() == 1, qPrintable(seen));
        QCOMPARE(sent.constLast().values, (QStringList{ordNo, "agent01", "5"} + tail));
        // A recalculation saves the order first; a cancel leaves the order cancelled on the server.
        QCOMPARE(s.fx->requests(QStringLiteral("CS01_22_V14")).size(), button == QStringLiteral("수정정산") ? 1 : 0);
        QString now;
        kvts::orders::withOrderGenerator(s.fx->data(), [&](kvts::orders::OrderGenerator &gen) {
            now = gen.order(ordNo) ? gen.order(ordNo)->status : QString();
        });
        QCOMPARE(now, button == QStringLiteral("취소+정산취소") ? QStringLiteral("4002") : status);
        QVERIFY2(w.isHidden(), qPrintable(calls.boxes.join(QLatin1Char('|')) + boxes.report()));
        // The checked call shows no box: its OK text is told once, by the window (the modify before a
        // recalculation shows none).
        if (!okText.isEmpty())
            QVERIFY2(calls.boxes.filter(QStringLiteral("I:") + okText).size() == 1,
                     qPrintable(calls.boxes.join(QLatin1Char('|'))));
        QVERIFY(boxes.allAnswersConsumed());
    }

    void aRefusedSaveRequestsNoDelivery()
    {
        Session s;
        kv::test::MsgBoxAnswerer boxes;
        ScriptedCalls calls;
        calls.pageTexts = {page("1", {fullRow()})};
        kv::intake::setIntakeCalls(&calls);
        prepareStore(QStringLiteral("S000004"));
        TFRM_ACCEPT_QUICK w;
        openModify(w, QStringLiteral("Q0001"));
        w.show();
        calls.answer = page("0", {}, "수정 불가");
        w.cxButton86->click();
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_22_V14")).size(), 1);
        QVERIFY(calls.sent.filter(QStringLiteral("CS01_11_V03")).isEmpty());
        QVERIFY(
            calls.boxes.contains(kv::notDoneBoxKind() + QLatin1Char(':') + LAN_FAIL + QStringLiteral("\n수정 불가")));
        QVERIFY(w.isVisible());
        kv::intake::setIntakeCalls(nullptr);
    }

    // A re-take whose reply is lost after the server made the copy: the user is told the outcome is not
    // known, the board's live list (where the copy shows) is read again and the window closes, so that the
    // re-take is not pressed a second time and the cancelled order is taken again once.
    void aLostRetakeReadsTheBoardAndClosesTheWindow()
    {
        ServerCourier server;
        QVERIFY(server.s.connected);
        Session &s = server.s;
        int boardReads = 0;
        kv::intake::liveOrdersRereadHook() = [&boardReads] { ++boardReads; };
        const QString ordNo = takeCourierOrder(s, QStringLiteral("4002"));
        TFRM_ACCEPT_QUICK w;
        openModify(w, ordNo);
        w.show();
        QPushButton *retake = w.shownGroupButton(QStringLiteral("취소건신규접수"));
        QVERIFY(retake && retake->isVisible());
        s.fx->scriptFault(QStringLiteral("CS01_30_V01"), kvts::Fault::appliedThenDrop());
        server.calls.boxes.clear();
        QTest::mouseClick(retake, Qt::LeftButton);
        QCOMPARE(server.calls.boxes, QStringList{kv::notDoneBoxKind() + QLatin1Char(':') + kv::unknownOutcomeText()});
        QCOMPARE(boardReads, 1);
        QVERIFY(!w.isVisible());
        QVERIFY(!retake->isEnabled());
        QTest::mouseClick(retake, Qt::LeftButton); // a second press attempt
        QCOMPARE(s.fx->requests(QStringLiteral("CS01_30_V01")).size(), 1);
        QCOMPARE(s.fx->data().findRows(kvts::orders::tOrderSources, 1, ordNo).size(), 1);
        // Opened again, the order offers the re-take again.
        openModify(w, ordNo);
        QVERIFY(retake->isEnabled());
        kv::intake::liveOrdersRereadHook() = nullptr;
    }
};

QTEST_MAIN(TstCourierLoadWindow)
#include "tst_courierloadwindow.moc"
