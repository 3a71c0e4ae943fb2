// The goods editor as a window, driven with recording calls and a recording goods screen: what each control
// shows of a goods record, the base save with its replies, a new goods item, the convenience store's locked
// values and closing after a save or with a change unsaved.
#include "goodseditors_testkit.h"

using namespace goodseditorstest;

class TstGoodsEditors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        seedStore();
        USER_INFO.ID = QStringLiteral("kim");
        LAN_NET_FAIL = QStringLiteral("네트워크 실패");
        LAN_SAVED = QStringLiteral("저장했습니다.");
        LAN_FAIL = QStringLiteral("실패했습니다.");
    }
    void cleanup()
    {
        ST_LIST.clear();
        gsl_StNo.clear();
    }

    // What the delivery-order group shows of a stored discount, and what the base save sends back; a stored
    // hour or minute the lists have no item for shows none and goes back as stored.
    void storedDiscountShownAndSent_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("discountIndex");
        QTest::addColumn<bool>("dayUse");
        QTest::addColumn<bool>("timeUse");
        QTest::addColumn<QString>("toDate");
        QTest::addColumn<QString>("fromTime");
        QTest::addColumn<QString>("sentPeriod");
        QTest::addColumn<QString>("sentTime");
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        QTest::newRow("period and time") << "2024010120241231"
                                         << "11001400" << 0 << true << true << "2024-12-31"
                                         << "11:00"
                                         << "2024010120241231"
                                         << "11001400";
        QTest::newRow("a time without a period is kept")
            << ""
            << "11001400" << 0 << false << true << QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
            << "11:00"
            << ""
            << "11001400";
        QTest::newRow("eight characters: the to date is 3000-12-31") << "20240101"
                                                                     << "" << 0 << true << false << "3000-12-31"
                                                                     << "00:00"
                                                                     << "2024010130001231"
                                                                     << "";
        QTest::newRow("hours and minutes beyond the lists are kept")
            << ""
            << "25617000" << 0 << false << true << QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) << ":"
            << ""
            << "25617000";
        QTest::newRow("nothing stored") << ""
                                        << "" << 1 << false << false
                                        << QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) << "00:00"
                                        << ""
                                        << "";
        Q_UNUSED(today)
    }
    void storedDiscountShownAndSent()
    {
        QFETCH(QString, period);
        QFETCH(QString, time);
        storedGoods(0).ORD_DN_PERIOD = period;
        storedGoods(0).ORD_DN_TIME = time;
        storedGoods(1).ORD_DN_PERIOD = QStringLiteral("2023010120231231");
        storedGoods(1).ORD_DN_TIME = QStringLiteral("09301130");
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        // Another goods first: nothing of its discount stays for the goods opened next.
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00002"));
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00001"));
        QTEST(editor.ordGroup->discount->currentIndex(), "discountIndex");
        QTEST(editor.ordGroup->dayUse->isChecked(), "dayUse");
        QTEST(editor.ordGroup->timeUse->isChecked(), "timeUse");
        QTEST(editor.ordGroup->to->date().toString(QStringLiteral("yyyy-MM-dd")), "toDate");
        QTEST(
            QString(editor.ordGroup->fromHH->currentText() + QLatin1Char(':') + editor.ordGroup->fromMM->currentText()),
            "fromTime");
        QCOMPARE(editor.ordGroup->pnlTime->isVisibleTo(&editor), editor.ordGroup->timeUse->isChecked());
        calls.callAnswers = {replyText("1", {}, "00001")};
        calls.answers = {2};
        editor.btnGoodsBaseSave->click();
        QCOMPARE(calls.procs(), QStringList{kGoodsBaseSaveProc});
        const QStringList v = sentValues(calls.requests.first());
        QCOMPARE(v.size(), 13);
        QCOMPARE(v.mid(0, 8), (QStringList{"S1", "00001", "kim", "짜장면", "1", "1", "9000", "8000"}));
        QTEST(v.at(8), "sentPeriod");
        QTEST(v.at(9), "sentTime");
        QCOMPARE(v.mid(10), (QStringList{"10", "2", "맵다"}));
    }

    // A sale status the box has no item for shows none and goes back as stored, not as "-1".
    void unlistedSaleStatusKept()
    {
        storedGoods(0).ORD_STATUS = QStringLiteral("7");
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00001"));
        QCOMPARE(editor.ordGroup->status->currentIndex(), -1);
        calls.callAnswers = {replyText("1", {}, "00001"), replyText("1", {}, "00001")};
        calls.answers = {1, 1};
        editor.btnGoodsBaseSave->click();
        QCOMPARE(sentValues(calls.requests.at(0)).at(5), QStringLiteral("7"));
        editor.ordGroup->status->setCurrentIndex(2);
        editor.btnGoodsBaseSave->click();
        QCOMPARE(sentValues(calls.requests.at(1)).at(5), QStringLiteral("2"));
    }

    // A stored price, option price, limit or stock count beyond what a user may type, beyond int, or no
    // number at all: each box shows it (beyond int, the nearest int; no number, 0) and each save sends it back
    // as the record holds it, in plain digits, never cut to the box's range nor wrapped. The next goods opens with the
    // typed ranges again. A record holds a price in 10 characters, a limit in 5 and a stock count in 7.
    void storedNumbersShownAndSentBack_data()
    {
        QTest::addColumn<QString>("price"); // the delivery and store prices and the first option's
        QTest::addColumn<int>("shownPrice");
        QTest::addColumn<QString>("sentPrice");
        QTest::addColumn<QString>("count"); // the delivery day limit and the stock count
        QTest::addColumn<int>("shownCount");
        QTest::addColumn<QString>("sentCount");
        QTest::newRow("in range") << "9000" << 9000 << "9000"
                                  << "7" << 7 << "7";
        QTest::newRow("grouped") << "1,500" << 1500 << "1500"
                                 << "1,500" << 1500 << "1500";
        QTest::newRow("beyond the typed range") << "120000000" << 120000000 << "120000000"
                                                << "-5000" << -5000 << "-5000";
        QTest::newRow("beyond int") << "9999999999" << INT_MAX << "9999999999"
                                    << "1e300" << INT_MAX << QStringLiteral("1") + QString(300, u'0');
        QTest::newRow("below int") << "-9.9e99" << INT_MIN << QStringLiteral("-99") + QString(98, u'0') << "-1e10"
                                   << INT_MIN << "-10000000000";
        // Plain digits, never an exponent ("1e+20"), however large the stored number.
        QTest::newRow("1e15 and more") << "1e20" << INT_MAX << "100000000000000000000"
                                       << "1e15" << INT_MAX << "1000000000000000";
        QTest::newRow("nan") << "nan" << 0 << "0"
                             << "nan" << 0 << "0";
        QTest::newRow("inf") << "-inf" << 0 << "0"
                             << "inf" << 0 << "0";
        QTest::newRow("not a number") << "abc" << 0 << "0"
                                      << "abc" << 0 << "0";
    }
    void storedNumbersShownAndSentBack()
    {
        QFETCH(QString, price);
        QFETCH(int, shownPrice);
        QFETCH(QString, sentPrice);
        QFETCH(QString, count);
        QFETCH(int, shownCount);
        QFETCH(QString, sentCount);
        TGOODS_LIST &g = storedGoods(0);
        g.ORD_PRICE = price;
        g.SELL_PRICE = price;
        g.OP1[0].OPTION_PRICE = price;
        g.ORD_LIMIT_DAY = count;
        g.STOCK_CNT = count;
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00001"));
        QCOMPARE(editor.ordGroup->price->value(), shownPrice);
        QCOMPARE(editor.sellGroup->price->value(), shownPrice);
        QCOMPARE(editor.ordGroup->dayLimit->value(), shownCount);
        QCOMPARE(editor.edtGoodsStockCnt->value(), shownCount);
        calls.callAnswers = {replyText("1", {}, "00001"), replyText("1", {}, "00001")};
        calls.answers = {2, 1};
        editor.btnGoodsBaseSave->click();
        editor.btnGoodsAdd1Save->click();
        QCOMPARE(calls.procs(), (QStringList{kGoodsBaseSaveProc, kExtraSaveProc}));
        const QStringList base = sentValues(calls.requests.at(0));
        QCOMPARE(base.at(6), sentPrice);
        QCOMPARE(base.at(10), sentCount);
        const QStringList extra = sentValues(calls.requests.at(1));
        QCOMPARE(extra.at(4), sentPrice);
        QCOMPARE(extra.at(14), sentCount);

        editor.cxGridGoodsOption->setCurrentIndex(editor.optionModel.index(0, 2));
        editor.optionRowClicked(0);
        QCOMPARE(editor.edtGoodsOpPrice->value(), shownPrice);
        editor.btnGoodsOpMod->click();
        QCOMPARE(editor.options.rows.at(0).price, sentPrice);

        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00002"));
        QCOMPARE(editor.ordGroup->price->value(), 9000);
        for (QSpinBox *box : {editor.ordGroup->price, editor.sellGroup->price})
            QCOMPARE(QPair(box->minimum(), box->maximum()), QPair(-999999, 9999999));
        QCOMPARE(QPair(editor.ordGroup->dayLimit->minimum(), editor.ordGroup->dayLimit->maximum()), QPair(0, 99999));
        QCOMPARE(QPair(editor.edtGoodsStockCnt->minimum(), editor.edtGoodsStockCnt->maximum()), QPair(0, 99999999));
        QCOMPARE(QPair(editor.edtGoodsOpPrice->minimum(), editor.edtGoodsOpPrice->maximum()), QPair(-99999, 999999));
    }

    // The tax and stock flags of a goods opened after another (tax "N", stock "Y"): "Y" and "N" check their
    // button; a code no button stands for checks neither and the extra save sends it back as stored, never
    // the flag of the goods opened before; a button clicked then sends its flag.
    void storedFlagsShownAndSent_data()
    {
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QList<bool>>("checked"); // tax Y, tax N, stock Y, stock N
        QTest::newRow("Y and N") << "Y"
                                 << "N" << QList<bool>{true, false, false, true};
        QTest::newRow("N and Y") << "N"
                                 << "Y" << QList<bool>{false, true, true, false};
        QTest::newRow("none stored") << ""
                                     << "" << QList<bool>{false, false, false, false};
        QTest::newRow("other codes") << "X"
                                     << "1" << QList<bool>{false, false, false, false};
    }
    void storedFlagsShownAndSent()
    {
        QFETCH(QString, tax);
        QFETCH(QString, stock);
        storedGoods(1).TAX_YN = tax;
        storedGoods(1).STOCK_YN = stock;
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00001"));
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00002"));
        QTEST((QList<bool>{editor.radGoodsTaxY->isChecked(), editor.radGoodsTaxN->isChecked(),
                           editor.radGoodsStockY->isChecked(), editor.radGoodsStockN->isChecked()}),
              "checked");
        calls.callAnswers = {replyText("1", {}, "00002"), replyText("1", {}, "00002")};
        editor.btnGoodsAdd1Save->click();
        editor.radGoodsTaxY->click();
        editor.radGoodsStockN->click();
        editor.btnGoodsAdd1Save->click();
        QCOMPARE(calls.procs(), (QStringList{kExtraSaveProc, kExtraSaveProc}));
        const QStringList first = sentValues(calls.requests.at(0));
        QCOMPARE(first.at(13), stock);
        QCOMPARE(first.at(15), tax);
        const QStringList second = sentValues(calls.requests.at(1));
        QCOMPARE(second.at(13), QStringLiteral("N"));
        QCOMPARE(second.at(15), QStringLiteral("Y"));
    }

    // The goods kind and detail codes of a goods opened after another (kind "01", detail "0101"): a listed
    // code is shown; a code the lists have no item for (inactive, or none stored) shows none and the extra
    // save sends it back as stored, never the codes of the goods opened before.
    void storedKindsShownAndSent_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("shownType"); // "-": none shown
        QTest::addColumn<QString>("shownDetail");
        QTest::newRow("listed") << "02"
                                << "0201"
                                << "02"
                                << "0201";
        QTest::newRow("inactive kind") << "09"
                                       << "0901"
                                       << "-"
                                       << "-";
        QTest::newRow("listed kind, detail of another kind") << "02"
                                                             << "0101"
                                                             << "02"
                                                             << "-";
        QTest::newRow("none stored") << ""
                                     << ""
                                     << "-"
                                     << "-";
    }
    void storedKindsShownAndSent()
    {
        QFETCH(QString, type);
        QFETCH(QString, detail);
        auto code = [](const char *sy, const char *dt, const char *parent, const char *status) {
            TCOM_CODE_LIST c;
            c.SY_CODE = QLatin1String(sy);
            c.DT_CODE = QLatin1String(dt);
            c.DT_NAME = QLatin1String(dt);
            c.PARENT_DT_CODE = QLatin1String(parent);
            c.DATA_STATUS = QLatin1String(status);
            return c;
        };
        const auto restore = qScopeGuard([held = COM_CODE_LIST] { COM_CODE_LIST = held; });
        COM_CODE_LIST = {code("C1", "01", "", "1"),     code("C1", "02", "", "1"),     code("C1", "09", "", "0"),
                         code("C2", "0101", "01", "1"), code("C2", "0201", "02", "1"), code("C2", "0901", "09", "0")};
        storedGoods(0).GOODS_TYPE_CD = QStringLiteral("01");
        storedGoods(0).GOODS_DETAIL_CD = QStringLiteral("0101");
        storedGoods(1).GOODS_TYPE_CD = type;
        storedGoods(1).GOODS_DETAIL_CD = detail;
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00001"));
        QCOMPARE(editor.cbGoodsTypeCD->value(), QStringLiteral("01"));
        QCOMPARE(editor.cbGoodsDetailCD->value(), QStringLiteral("0101"));
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00002"));
        const auto shown = [](const kv::ImageComboBox *box) {
            return box->currentIndex() < 0 ? QStringLiteral("-") : box->value();
        };
        QTEST(shown(editor.cbGoodsTypeCD), "shownType");
        QTEST(shown(editor.cbGoodsDetailCD), "shownDetail");
        calls.callAnswers = {replyText("1", {}, "00002")};
        editor.btnGoodsAdd1Save->click();
        QCOMPARE(calls.procs(), QStringList{kExtraSaveProc});
        const QStringList sent = sentValues(calls.requests.at(0));
        QCOMPARE(sent.at(11), type);
        QCOMPARE(sent.at(12), detail);
    }

    // The base save: the refusals before sending, the server's answers, and the question after a save.
    void baseSave_data()
    {
        QTest::addColumn<QString>("goodsNo"); // empty: a new goods
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reply"); // "none": no reply
        QTest::addColumn<int>("answer");    // to the question after a save
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("goodsNoAfter");
        QTest::addColumn<QStringList>("hostCalls");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("allPages");
        const QString question = QStringLiteral("상품 기본정보를 저장했습니다\r\n추가 정보를 입력하시겠습니까?");
        QTest::newRow("new goods, more data") << ""
                                              << "깐풍기" << replyText("1", {}, "00099") << 1 << QStringList{question}
                                              << true << "00099" << QStringList() << true << true;
        QTest::newRow("new goods, done") << ""
                                         << "깐풍기" << replyText("1", {}, "00099") << 2 << QStringList{question}
                                         << true << "00099" << QStringList{"changed S1 00099"} << false << false;
        QTest::newRow("refused by the server")
            << "00001"
            << "짜장면" << replyText("0", "중복된 상품명") << 1 << QStringList{"0:중복된 상품명"} << true << "00001"
            << QStringList() << true << true;
        QTest::newRow("no reply: unknown, the goods read again")
            << "00001"
            << "짜장면"
            << "none" << 1 << QStringList{kv::unknownOutcomeText()} << true << "00001"
            << QStringList{"changed S1 00001"} << true << true;
        QTest::newRow("unreadable reply: unknown, the goods read again")
            << "00001"
            << "짜장면"
            << "{not json" << 1 << QStringList{kv::unknownOutcomeText()} << true << "00001"
            << QStringList{"changed S1 00001"} << true << true;
        QTest::newRow("empty name") << "00001"
                                    << "  " << replyText("1") << 1
                                    << QStringList{QStringLiteral("상품명을 입력하세요.")} << false << "00001"
                                    << QStringList() << true << true;
        QTest::newRow("separator in the name") << "00001"
                                               << "짜│장" << replyText("1") << 1 << QStringList{kv::kSeparatorRefused}
                                               << false << "00001" << QStringList() << true << true;
        QTest::newRow("a status no button shows")
            << "00003"
            << "탕수육" << replyText("1") << 1 << QStringList{QStringLiteral("상품상태를 선택하세요")} << false
            << "00003" << QStringList() << true << true;
    }
    void baseSave()
    {
        QFETCH(QString, goodsNo);
        QFETCH(QString, name);
        QFETCH(QString, reply);
        QFETCH(int, answer);
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.proc_GetMode(goodsNo.isEmpty() ? 1 : 2, QStringLiteral("S1"), goodsNo);
        editor.show();
        editor.edtGoodsNM->setText(name);
        if (reply != QLatin1String("none"))
            calls.callAnswers = {reply};
        calls.answers = {answer};
        editor.btnGoodsBaseSave->click();
        QTEST(calls.boxes, "boxes");
        QTEST(!calls.requests.isEmpty(), "sent");
        QTEST(editor.FSGOODS_ST_GOODS_NO, "goodsNoAfter");
        QTEST(host.calls, "hostCalls");
        QTEST(editor.isVisible(), "visible");
        QTEST(editor.pageControl->isTabVisible(2), "allPages");
        if (reply == QLatin1String("none"))
            QCOMPARE(calls.logs, QStringList{"CS05_02_V01 outcome unknown: no reply"});
        if (!calls.requests.isEmpty() && goodsNo.isEmpty())
            QCOMPARE(sentValues(calls.requests.first()).at(1), QString());
    }

    // A new goods' save of unknown outcome, or accepted without the new goods' number: the store is read
    // again before anything more is sent. A goods the save made opens as that goods (a second "저장" changes
    // it, never makes another); none made leaves the editor new, and the next "저장" sends it; a re-read that
    // fails sends nothing until one works.
    void newGoodsUnknown_data()
    {
        QTest::addColumn<QString>("reply"); // "none": no reply
        QTest::addColumn<bool>("made");     // the server holds the goods after all
        QTest::addColumn<bool>("rereadFails");
        QTest::addColumn<QString>("goodsNoAfter");
        QTest::addColumn<bool>("allPages");
        QTest::addColumn<QStringList>("secondValues"); // the number and name the second "저장" sends; none: {}
        QTest::addColumn<QStringList>("boxesAfterSecond");
        const QString unknown = kv::unknownOutcomeText();
        const QString question = QStringLiteral("상품 기본정보를 저장했습니다\r\n추가 정보를 입력하시겠습니까?");
        QTest::newRow("no reply, made: opens as that goods")
            << "none" << true << false << "00077" << true << QStringList{"00077", "깐풍기"}
            << QStringList{unknown, question};
        QTest::newRow("unreadable reply, made: opens as that goods")
            << "<html>" << true << false << "00077" << true << QStringList{"00077", "깐풍기"}
            << QStringList{unknown, question};
        QTest::newRow("accepted without its number: opens as the goods it made")
            << replyText("1") << true << false << "00077" << true << QStringList{"00077", "깐풍기"}
            << QStringList{unknown, question};
        QTest::newRow("accepted without its number, re-read fails: the next press reads again, sends nothing")
            << replyText("1") << true << true << "" << false << QStringList() << QStringList{unknown, unknown};
        QTest::newRow("no reply, not made: still new, sent again only after the re-read")
            << "none" << false << false << "" << false << QStringList{"", "깐풍기"} << QStringList{unknown, question};
        QTest::newRow("no reply, re-read fails: the next press reads again and sends nothing")
            << "none" << true << true << "" << false << QStringList() << QStringList{unknown, unknown};
    }
    void newGoodsUnknown()
    {
        QFETCH(QString, reply);
        QFETCH(bool, made);
        QFETCH(bool, rereadFails);
        QFETCH(QStringList, secondValues);
        AnsweringCalls calls;
        RecordingHost host;
        host.rereadFails = rereadFails;
        if (made)
            host.serverMade = {goods("00077", "깐풍기")};
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.proc_GetMode(1, QStringLiteral("S1"), QString());
        editor.show();
        editor.edtGoodsNM->setText(QStringLiteral("깐풍기"));
        if (reply != QLatin1String("none"))
            calls.callAnswers = {reply};
        editor.btnGoodsBaseSave->click();
        QCOMPARE(calls.requests.size(), 1);
        QCOMPARE(calls.boxes, QStringList{kv::unknownOutcomeText()});
        QCOMPARE(host.calls, QStringList{"reload S1"});
        QTEST(editor.FSGOODS_ST_GOODS_NO, "goodsNoAfter");
        QTEST(editor.pageControl->isTabVisible(2), "allPages");
        QVERIFY(editor.isVisible());

        calls.callAnswers = {replyText("1", {}, "00078")};
        calls.answers = {2};
        editor.btnGoodsBaseSave->click();
        if (secondValues.isEmpty()) {
            QCOMPARE(calls.requests.size(), 1);
            QCOMPARE(host.calls, (QStringList{"reload S1", "reload S1"}));
        } else {
            QCOMPARE(calls.requests.size(), 2);
            const QStringList v = sentValues(calls.requests.at(1));
            QCOMPARE((QStringList{v.at(1), v.at(3)}), secondValues);
        }
        QTEST(calls.boxes, "boxesAfterSecond");
        if (!rereadFails)
            return;
        // The re-read works at last: the goods the save made opens, nothing is sent.
        host.rereadFails = false;
        editor.btnGoodsBaseSave->click();
        QCOMPARE(calls.requests.size(), 1);
        QCOMPARE(editor.FSGOODS_ST_GOODS_NO, QStringLiteral("00077"));
        QCOMPARE(calls.boxes.last(), kGoodsFoundAgain);
    }

    // A new goods: nothing but the base page, every status button off but "정상", fresh values.
    void newGoodsStartsEmpty()
    {
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00001"));
        editor.ordGroup->timeUse->setChecked(true);
        editor.proc_GetMode(1, QStringLiteral("S1"), QString());
        QVERIFY(!editor.pageControl->isTabVisible(1));
        QVERIFY(!editor.pageControl->isTabVisible(2));
        QVERIFY(editor.edtGoodsNM->text().isEmpty());
        QVERIFY(editor.radGoodsStatusNormal->isChecked());
        QVERIFY(!editor.radGoodsStatusStop->isEnabled());
        QCOMPARE(editor.ordGroup->price->value(), 0);
        QCOMPARE(editor.ordGroup->discount->currentIndex(), 1);
        QCOMPARE(editor.ordGroup->status->currentIndex(), 1);
        QVERIFY(editor.ordGroup->timeUse->isChecked()); // the buttons keep their last state
        QCOMPARE(editor.optionModel.rowCount(), 0);
        QVERIFY(editor.radGoodsTaxY->isChecked());
        QVERIFY(editor.radGoodsStockN->isChecked());
    }

    // A convenience store's goods keep their values in modify mode; only the statuses change.
    void convenienceStoreLocks_data()
    {
        QTest::addColumn<QString>("shopType");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("barcode");
        QTest::newRow("convenience store, modify") << "2" << 2 << false << true;
        QTest::newRow("convenience store, add") << "2" << 1 << true << true;
        QTest::newRow("restaurant, modify") << "1" << 2 << true << false;
    }
    void convenienceStoreLocks()
    {
        QFETCH(QString, shopType);
        QFETCH(int, mode);
        QFETCH(bool, editable);
        QFETCH(bool, barcode);
        seedStore(shopType);
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.FS_SHOP_TYPE = shopType;
        editor.proc_GetMode(mode, QStringLiteral("S1"), mode == 2 ? QStringLiteral("00001") : QString());
        for (QWidget *w : std::initializer_list<QWidget *>{
                 editor.edtGoodsNM, editor.ordGroup->price, editor.sellGroup->discountPrice, editor.ordGroup->fromHH,
                 editor.edtGoodsBarcode, editor.cbGoodsTypeCD, editor.radGoodsTaxY, editor.btnGoodsOpAdd})
            QCOMPARE(w->isEnabled(), editable);
        for (QWidget *w : std::initializer_list<QWidget *>{editor.ordGroup->status, editor.ordGroup->dayUse,
                                                           editor.btnGoodsBaseSave, editor.btnGoodsAdd1Save})
            QVERIFY(w->isEnabled());
        QCOMPARE(!editor.edtGoodsBarcode->isHidden(), barcode);
        QCOMPARE(!editor.lbBarCode->isHidden(), barcode);
        if (mode == 2) {
            editor.radGoodsStatusStop->setChecked(true);
            calls.callAnswers = {replyText("1", {}, "00001")};
            calls.answers = {2};
            editor.btnGoodsBaseSave->click();
            QCOMPARE(sentValues(calls.requests.first()).mid(3, 4), (QStringList{"짜장면", "2", "1", "9000"}));
        }
    }

    // "닫기" tells the goods screen only after a save.
    void closeAfterSave_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QStringList>("hostCalls");
        QTest::newRow("after an extra save") << true << QStringList{"changed S1 00001"};
        QTest::newRow("nothing saved") << false << QStringList();
    }
    void closeAfterSave()
    {
        QFETCH(bool, save);
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00001"));
        editor.show();
        if (save) {
            calls.callAnswers = {replyText("1", {}, "00001")};
            editor.btnGoodsAdd1Save->click();
        }
        editor.btnClose->click();
        QVERIFY(!editor.isVisible());
        QTEST(host.calls, "hostCalls");
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00001"));
        QCOMPARE(editor.FI_GOODS_CHANGE, 0);
    }

    // "닫기" over a change not saved asks the question of unsaved changes: "아니오" keeps the editor with the
    // change, "예" closes it; after a save nothing is asked.
    void closeAsksBeforeDroppingAChange()
    {
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00001"));
        editor.show();
        QVERIFY(!editor.hasUnsavedWork());
        editor.edtGoodsNM->setText(editor.edtGoodsNM->text() + QStringLiteral(" 곱빼기"));
        QVERIFY(editor.hasUnsavedWork());
        calls.answers = {2};
        editor.btnClose->click();
        QCOMPARE(calls.boxes, QStringList{kv::kDiscardChangesQuestion});
        QVERIFY(editor.isVisible());
        QVERIFY(editor.edtGoodsNM->text().endsWith(QStringLiteral(" 곱빼기")));
        calls.answers = {1};
        editor.btnClose->click();
        QVERIFY(!editor.isVisible());

        // Saved, then closed: no question.
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00001"));
        editor.show();
        editor.edtGoodsBarcode->setText(QStringLiteral("8800000000001"));
        calls.boxes.clear();
        calls.callAnswers = {replyText("1", {}, "00001")};
        editor.btnGoodsAdd1Save->click();
        calls.boxes.clear();
        editor.btnClose->click();
        QVERIFY(calls.boxes.isEmpty());
        QVERIFY(!editor.isVisible());
    }
};

QTEST_MAIN(TstGoodsEditors)
#include "tst_goodseditors.moc"
