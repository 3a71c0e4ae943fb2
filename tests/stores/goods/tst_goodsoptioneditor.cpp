// The goods editor's options and extras: the option rows it shows, the option and extra saves with their
// replies, and the goods screen's option recount.
#include "goodseditors_testkit.h"

using namespace goodseditorstest;

class TstGoodsOptionEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        seedStore();
        // This ID comes back in the sent values below, and the LAN texts set next form the start
        // of several expected boxes and logs, so changing one here means changing the data rows
        // too.
        USER_INFO.ID = QStringLiteral("kim");
        LAN_NET_FAIL = QStringLiteral("네트워크 실패");
        LAN_SAVED = QStringLiteral("저장했습니다.");
        LAN_FAIL = QStringLiteral("실패했습니다.");
    }
    void cleanup()
    {
        // Both lists are globals that outlive a test, so they are emptied here instead of being
        // left filled for the next one.
        ST_LIST.clear();
        gsl_StNo.clear();
    }

    // The option grid: stored options by kind without the deleted ones, a kind-1 option before kind 2,
    // the refusals, a row added then deleted, a stored row deleted, and a kind that cannot change.
    void optionRows()
    {
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00001"));
        // Each text is name/kind/state/mark. State 1 is shown, 2 hidden and 0 deleted; mark 0 is a
        // row as read, 1 an added row and 2 a changed one. So "대/1/2/0" is a hidden kind-1 option
        // that nobody has touched.
        QCOMPARE(optionNames(editor), (QStringList{"소/1/1/0", "대/1/2/0", "맵게/2/1/0"}));
        QCOMPARE(editor.optionModel.data(editor.optionModel.index(1, 0)).toString(), QStringLiteral("옵션1"));
        QCOMPARE(editor.optionModel.data(editor.optionModel.index(1, 1)).toString(), QStringLiteral("안보이기"));

        // Clicking a row copies its name, price and state into the inputs, and a later add or
        // change works from those same inputs.
        editor.optionRowClicked(1);
        QCOMPARE(editor.edtGoodsOpName->text(), QStringLiteral("대"));
        QCOMPARE(editor.edtGoodsOpPrice->value(), 1000);
        QVERIFY(editor.radGoodsOpNotShow->isChecked());

        // The two refusals come one after the other: adding while the state is "deleted", then
        // adding a name that is only a space, which counts as empty.
        editor.radGoodsOpDelete->setChecked(true);
        editor.btnGoodsOpAdd->click();
        editor.radGoodsOpShow->setChecked(true);
        editor.edtGoodsOpName->setText(QStringLiteral(" "));
        editor.btnGoodsOpAdd->click();
        QCOMPARE(calls.boxes, (QStringList{"삭제상태는 추가할 수 없습니다.", "옵션명을 입력해야 합니다."}));

        // The new kind-1 option goes after the last kind-1 row and before "맵게" of kind 2, so it
        // lands at index 2. Its name is trimmed and its mark is 1.
        editor.cbGoodsOpType->setValue(QStringLiteral("1"));
        editor.edtGoodsOpName->setText(QStringLiteral(" 특대 "));
        editor.edtGoodsOpPrice->setValue(2000);
        editor.btnGoodsOpAdd->click();
        QCOMPARE(optionNames(editor), (QStringList{"소/1/1/0", "대/1/2/0", "특대/1/1/1", "맵게/2/1/0"}));

        // the added row deleted again leaves the grid; a stored one is only marked
        editor.cxGridGoodsOption->setCurrentIndex(editor.optionModel.index(2, 2));
        editor.radGoodsOpDelete->setChecked(true);
        editor.btnGoodsOpMod->click();
        // Row 0 came from the store, so the deletion must still reach the server: the row stays
        // with state 0 and mark 2. The added row had never been sent, so dropping it is enough.
        editor.cxGridGoodsOption->setCurrentIndex(editor.optionModel.index(0, 2));
        editor.btnGoodsOpMod->click();
        QCOMPARE(optionNames(editor), (QStringList{"소/1/0/2", "대/1/2/0", "맵게/2/1/0"}));

        // Emptied so that the comparison below sees only the box from the kind change, not the two
        // earlier refusals.
        calls.boxes.clear();
        editor.cxGridGoodsOption->setCurrentIndex(editor.optionModel.index(2, 2));
        // The row is of kind 2 and is asked to become kind 3. The box tells the user that the kind
        // stays, but the new name and the hidden state are still taken, giving "아주맵게/2/2/2".
        editor.cbGoodsOpType->setValue(QStringLiteral("3"));
        editor.radGoodsOpNotShow->setChecked(true);
        editor.edtGoodsOpName->setText(QStringLiteral("아주맵게"));
        editor.btnGoodsOpMod->click();
        QCOMPARE(calls.boxes, QStringList{"옵션종류는 변경되지 않습니다."});
        QCOMPARE(optionNames(editor).at(2), QStringLiteral("아주맵게/2/2/2"));
        // Adding, changing and deleting only touch the grid; nothing goes to the server until the
        // save button is pressed.
        QVERIFY(calls.requests.isEmpty());
    }

    // "저장" on the option page: the lines, the replies, the reload and the recount.
    void optionSave_data()
    {
        // The text "none" is a marker for this test, not a reply: it leaves the scripted answers
        // empty, so the call gets no reply.
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("hostCalls");
        // The store has three options. After a reload the grid is back to 3 rows; without one it
        // holds 4, because the added row is there and the deleted stored row is only marked.
        QTest::addColumn<int>("rowsAfter");
        // The detail reload comes before the recount, and the list comparison checks that order as
        // well as the calls themselves.
        QTest::newRow("saved: reloaded and recounted") << replyText("1", "2건") << QStringList{"저장했습니다.\r\n2건"}
                                                       << QStringList{"detail S1 00001", "recount 00001 1"} << 3;
        // After a refusal there is no "detail" call, so the user's edits stay in the grid and can
        // be corrected and saved again.
        QTest::newRow("refused: the grid stays, recounted")
            << replyText("9", "옵션오류") << QStringList{"실패했습니다.\r\n9:옵션오류"}
            << QStringList{"recount 00001 1"} << 4;
        QTest::newRow("no reply: unknown, the goods shown again as read, no recount")
            << "none" << QStringList{kv::unknownOutcomeText()} << QStringList{"detail S1 00001"} << 3;
        QTest::newRow("unreadable reply: the same")
            << "{\"OUT_CODE\":" << QStringList{kv::unknownOutcomeText()} << QStringList{"detail S1 00001"} << 3;
    }
    void optionSave()
    {
        QFETCH(QString, reply);
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00001"));
        editor.btnGoodsOpSave->click(); // nothing changed: nothing sent, nothing shown
        QVERIFY(calls.requests.isEmpty() && calls.boxes.isEmpty());

        editor.edtGoodsOpName->setText(QStringLiteral("곱빼기"));
        editor.edtGoodsOpPrice->setValue(1500);
        editor.btnGoodsOpAdd->click();
        // The added option went in at index 2, so index 1 is still the stored "대", which is now
        // marked as deleted.
        editor.cxGridGoodsOption->setCurrentIndex(editor.optionModel.index(1, 2));
        editor.radGoodsOpDelete->setChecked(true);
        editor.btnGoodsOpMod->click();
        if (reply != QLatin1String("none"))
            calls.callAnswers = {reply};
        editor.btnGoodsOpSave->click();
        // Both changed rows travel in one bulk request. The rows with mark 0 are left out.
        QCOMPARE(calls.procs(), QStringList{kOptionSaveBulkProc});
        const kv::test::StoreRequest &r = calls.requests.first();
        // Two lines of nine values each, which makes the eighteen values compared below.
        QCOMPARE(r.itemCount, QStringLiteral("2"));
        QCOMPARE(r.colCount, QStringLiteral("9"));
        // grid order: the new kind-1 option went before the kind-2 one, after the deleted stored one
        QCOMPARE(sentValues(r), (QStringList{"S1", "kim", "12", "00001", "0", "1", "대", "1,000", "0", //
                                             "S1", "kim", "", "00001", "1", "1", "곱빼기", "1500", "0"}));
        QTEST(calls.boxes, "boxes");
        QTEST(host.calls, "hostCalls");
        QFETCH(int, rowsAfter);
        QCOMPARE(editor.optionModel.rowCount(), rowsAfter);
        if (reply == QLatin1String("none"))
            QCOMPARE(calls.logs, QStringList{"CS05_03_V01 outcome unknown: no reply"});
        if (rowsAfter == 3) // shown as read: the added option is not held for a second save
            QVERIFY(std::none_of(editor.options.rows.begin(), editor.options.rows.end(),
                                 [](const OptionLine &o) { return o.mark != QLatin1String("0"); }));
    }

    // An option without a name stops the save on that row.
    void optionWithoutNameStops()
    {
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00001"));
        // The row is changed directly because the add button refuses a blank name. The mark has to
        // be "2" as well: a row marked as unchanged is not part of a save, so its name would not
        // matter.
        editor.options.rows[2].name = QStringLiteral(" ");
        editor.options.rows[2].mark = QStringLiteral("2");
        editor.btnGoodsOpSave->click();
        QCOMPARE(calls.boxes, QStringList{"옵션 상품명이 있어야 합니다."});
        // The grid moves to the offending row, so the user can see which option the box is about.
        QCOMPARE(editor.cxGridGoodsOption->currentIndex().row(), 2);
        QVERIFY(calls.requests.isEmpty());
    }

    // The extra save: the barcode check, the sixteen values, the replies.
    void extraSave_data()
    {
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("sent");
        // The expected FI_GOODS_CHANGE after the save: 1 when the goods were saved or may have
        // been, 0 when the server refused or nothing was sent.
        QTest::addColumn<int>("changed");
        // This value is above 9223372036854775807, the largest signed 64-bit integer, so a check
        // that converts to that type would reject a barcode that has to pass.
        QTest::newRow("20 digits") << "12345678901234567890" << replyText("1", {}, "00001")
                                   << QStringList{"상품 추가정보를 저장하였습니다."} << true << 1;
        QTest::newRow("empty") << "" << replyText("1", {}, "00001") << QStringList{"상품 추가정보를 저장하였습니다."}
                               << true << 1;
        // A reply is scripted here too, but it stays unused because the barcode check stops the
        // save before the call.
        QTest::newRow("a letter") << "88012a" << replyText("1") << QStringList{"바코드 값이 잘못되었습니다."} << false
                                  << 0;
        QTest::newRow("minus one") << "-1" << replyText("1") << QStringList{"바코드 값이 잘못되었습니다."} << false
                                   << 0;
        QTest::newRow("a decimal") << "12.5" << replyText("1") << QStringList{"바코드 값이 잘못되었습니다."} << false
                                   << 0;
        QTest::newRow("refused") << "880" << replyText("0", "상품이 없습니다.") << QStringList{"0:상품이 없습니다."}
                                 << true << 0;
        // An unknown outcome counts as a change, since the server may have stored the values
        // although no answer came.
        QTest::newRow("no reply: unknown, the goods read again")
            << "880"
            << "none" << QStringList{kv::unknownOutcomeText()} << true << 1;
        QTest::newRow("unreadable reply: the same") << "880"
                                                    << "<html>" << QStringList{kv::unknownOutcomeText()} << true << 1;
    }
    void extraSave()
    {
        QFETCH(QString, barcode);
        QFETCH(QString, reply);
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.FS_SHOP_TYPE = QStringLiteral("2");
        editor.proc_GetMode(1, QStringLiteral("S1"), QStringLiteral("00001"));
        // The stored barcode is loaded first, so the one found in the request below must come from
        // the text typed over it.
        QCOMPARE(editor.edtGoodsBarcode->text(), QStringLiteral("8801234567890"));
        editor.edtGoodsBarcode->setText(barcode);
        if (reply != QLatin1String("none"))
            calls.callAnswers = {reply};
        editor.btnGoodsAdd1Save->click();
        QTEST(calls.boxes, "boxes");
        QTEST(!calls.requests.isEmpty(), "sent");
        QTEST(editor.FI_GOODS_CHANGE, "changed");
        // The rejected barcodes end here, as there is no request to look into.
        if (calls.requests.isEmpty())
            return;
        QCOMPARE(calls.requests.first().proc, kExtraSaveProc);
        // The barcode is the eleventh of the sixteen values and goes out exactly as typed, also
        // when it is empty.
        QCOMPARE(sentValues(calls.requests.first()), (QStringList{"S1", "00001", "kim", "2", "9500", "0", "", "", "0",
                                                                  "0", barcode, "", "", "Y", "7", "N"}));
    }

    // The goods screen's recount: only logged, except an unknown outcome, which is told.
    void recount_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("logs");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("saved") << replyText("1", "3건") << QStringList{"저장했습니다.\r\n3건"} << QStringList();
        QTest::newRow("refused") << replyText("0", "없음") << QStringList{"CS05_11_V01 refused 0:없음"}
                                 << QStringList();
        QTest::newRow("no reply") << "none" << QStringList{"CS05_11_V01 outcome unknown: no reply"}
                                  << QStringList{kv::unknownOutcomeText()};
        // The log adds the parser's reason after "unreadable reply:", while the user gets the same
        // box as for a missing reply.
        QTest::newRow("unreadable")
            << "<html>" << QStringList{"CS05_11_V01 outcome unknown: unreadable reply: reply is not a JSON object"}
            << QStringList{kv::unknownOutcomeText()};
    }
    void recount()
    {
        QFETCH(QString, reply);
        AnsweringCalls calls;
        if (reply != QLatin1String("none"))
            calls.callAnswers = {reply};
        recountGoodsOptions(calls, QStringLiteral("00001"), QStringLiteral("2"));
        QCOMPARE(calls.procs(), QStringList{kOptionRecountProc});
        QCOMPARE(calls.requests.first().callType, QStringLiteral("ADM1"));
        QTEST(calls.logs, "logs");
        QTEST(calls.boxes, "boxes");
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc file has to be included here;
// without it the meta-object code would be missing at link time.
QTEST_MAIN(TstGoodsOptionEditor)
#include "tst_goodsoptioneditor.moc"
