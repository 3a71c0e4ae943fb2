// The courier order's detail load: the reply row read column by column (short rows read their missing
// columns as empty), the values derived from it, its reply pages and the status strip of the loaded order.
#include "courierload_testkit.h"

using namespace courierloadtest;

// Checks the order load without a window, from reply text to the values and settings the window is
// given. courierDetailFromColumns turns one row into a detail, readCourierDetail goes through the
// reply pages and reports an outcome with its log lines, and statusViewOf picks the button group
// and button settings for a status. Most tests start from the complete row of the test kit and
// change or cut one thing, so a failure points at a single column or rule.
class TstCourierLoad : public QObject
{
    Q_OBJECT
private slots:
    void aCompleteRowGivesEveryField()
    {
        const CourierDetail d = courierDetailFromColumns(fullRow());
        // The detail keeps the number of columns it was read from; a lower number is how a short
        // row can be told afterwards.
        QCOMPARE(d.columns, kDetailColumns);
        QCOMPARE(d.status, QStringLiteral("1001"));
        QCOMPARE(d.groupHint, QStringLiteral("77"));
        QCOMPARE(d.groupCode, QStringLiteral("D002"));
        QCOMPARE(d.pathCd, QStringLiteral("2"));
        QCOMPARE(d.storeCode, QStringLiteral("S000004"));
        QCOMPARE(d.callerTel, QStringLiteral("010-2222-3333"));
        QCOMPARE(d.contactTel, QStringLiteral("010-5555-6666"));
        QCOMPARE(d.brCode, QStringLiteral("B01"));
        QCOMPARE(d.hdCode, QStringLiteral("H01"));
        QVERIFY(!d.hasSourceOrder());
        QCOMPARE(fieldOf(d, "orderTime"), QStringLiteral("2026-07-02 09:30"));
        // Destination: trimmed texts, the two address forms joined.
        QCOMPARE(d.dest.oldAddr, QStringLiteral("서울특별시 강남구 역삼동 736-1"));
        QCOMPARE(d.dest.newAddr, QStringLiteral("서울특별시 강남구 테헤란로 152"));
        // The shown address begins with the parcel form and goes on with an opening bracket. The
        // start address follows the same idea and drops the second part when there is no road
        // form.
        QVERIFY(d.dest.shown.startsWith(d.dest.oldAddr + QLatin1Char('[')));
        QCOMPARE(d.dest.legalDong, QStringLiteral("역삼동"));
        QCOMPARE(d.dest.detail, QStringLiteral("12층"));
        QCOMPARE(d.destApp, QStringLiteral("앱주소"));
        // These parts are also kept one by one, beside the joined addresses they appear in.
        QCOMPARE((QStringList{d.dest.addr8, d.dest.addr9, d.dest.addr10, d.dest.addr11, d.dest.addr12}),
                 (QStringList{"역삼1동", "테헤란로", "강남파이낸스", "736-1", "152"}));
        QCOMPARE(d.dest.placeName, QStringLiteral("강남파이낸스"));
        QCOMPARE(d.dest.y, QStringLiteral("37.5000"));
        QCOMPARE(d.dest.x, QStringLiteral("127.0360"));
        QCOMPARE(d.dest.phone, QStringLiteral("010-3333-4444"));
        QCOMPARE(d.dest.memo, QStringLiteral("안내데스크"));
        // Start.
        QCOMPARE(d.start.y, QStringLiteral("37.4900"));
        QCOMPARE(d.start.x, QStringLiteral("127.0100"));
        // The doubled spaces belong to the expected text. The start's parcel form keeps them,
        // while the destination's has single spaces, so the two cannot be compared or searched in
        // the same way.
        QCOMPARE(d.start.oldAddr, QStringLiteral("서울특별시 서초구  서초동  1337-2"));
        QCOMPARE(d.start.newAddr, QStringLiteral("서울특별시 서초구 반포대로 58"));
        QCOMPARE(d.start.legalDong, QStringLiteral("서초동"));
        QCOMPARE(d.start.placeName, QStringLiteral("출발빌딩"));
        QCOMPARE(d.start.detail, QStringLiteral("1층 로비"));
        QCOMPARE(d.start.phone, QStringLiteral("031-111-2222"));
        QCOMPARE(d.start.memo, QStringLiteral("경비실"));
        // Amounts.
        QCOMPARE(d.serviceFee, 3000);
        QCOMPARE(d.discount, 500);
        QCOMPARE(d.payer, QStringLiteral("3"));
        QCOMPARE(d.payType, QStringLiteral("1004"));
        QCOMPARE(d.fee, 6500);
        QCOMPARE(d.surcharge, 500);
        QCOMPARE(d.deliveryCount, QStringLiteral("2"));
        QCOMPARE(d.distance, QStringLiteral("11404.7"));
        // The metres are cut and not rounded: 11404.7 gives 11.404, where rounding would give
        // 11.405.
        QCOMPARE(d.distanceText, QStringLiteral("11.404Km"));
    }

    void derivedValues_data()
    {
        // Columns are counted from 0, as in the row's own index.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        // Without road name and building number the road form must be empty altogether. The
        // province and district alone would look like an address.
        QTest::newRow("start road form empty without road and number") << 78 << ""
                                                                       << "start.newAddr"
                                                                       << "";
        QTest::newRow("start shows the parcel form alone then") << 78 << "  "
                                                                << "start.shown"
                                                                << "서울특별시 서초구  서초동  1337-2";
        // The name alone is enough to build the road form. The missing number leaves its space
        // behind, so the expected text ends in a blank.
        QTest::newRow("start road form from the road name alone") << 78 << "반포대로"
                                                                  << "start.newAddr"
                                                                  << "서울특별시 서초구 반포대로 ";
        // Column 29 holds a single blank, which counts as empty, so the detail falls back to the
        // address text of the outside app.
        QTest::newRow("destination detail from the outside app") << 29 << " "
                                                                 << "dest.detail"
                                                                 << "앱주소";
        // A number made of blanks counts as missing too, and the next column is used in its place.
        QTest::newRow("contact phone from column 72 when 71 is blank") << 71 << "  "
                                                                       << "contactTel"
                                                                       << "010-9999-0000";
        // Fees are rounded to whole amounts, with the half going up: 6500.5 becomes 6501. The
        // distance, in contrast, is cut.
        QTest::newRow("fee rounded") << 39 << "6500.5"
                                     << "fee"
                                     << "6501";
        // A fee cannot fall below 0, whatever the server sends.
        QTest::newRow("negative fee is 0") << 39 << "-100"
                                           << "fee"
                                           << "0";
        QTest::newRow("fee no number is 0") << 39 << "abc"
                                            << "fee"
                                            << "0";
        // The thousands separator is dropped before the number is read; read as it stands, "1,200"
        // could fail and end as 0.
        QTest::newRow("surcharge with separators") << 51 << "1,200"
                                                   << "surcharge"
                                                   << "1200";
        // A text that merely begins with a digit is no number. It gives 0, not the 3 at its front.
        QTest::newRow("service fee no number is 0") << 37 << "3천"
                                                    << "serviceFee"
                                                    << "0";
        QTest::newRow("service fee with separators") << 37 << "3,000"
                                                     << "serviceFee"
                                                     << "3000";
        QTest::newRow("service fee with decimals") << 37 << "3000.00"
                                                   << "serviceFee"
                                                   << "3000";
        // Qt's number parsing accepts "nan" as a valid double, so a successful conversion is not
        // enough and this value has to be turned into 0 separately.
        QTest::newRow("service fee nan is 0") << 37 << "nan"
                                              << "serviceFee"
                                              << "0";
        QTest::newRow("discount with separators") << 33 << "1,500"
                                                  << "discount"
                                                  << "1500";
        QTest::newRow("discount with decimals") << 33 << "500.00"
                                                << "discount"
                                                << "500";
        QTest::newRow("discount no number is 0") << 33 << "5백"
                                                 << "discount"
                                                 << "0";
        QTest::newRow("no order time") << 11 << ""
                                       << "orderTime"
                                       << "none";
        // A text that is no date gives no order time at all, the same as an empty column, and does
        // not fall back to some default day.
        QTest::newRow("order time no date") << 11 << "어제"
                                            << "orderTime"
                                            << "none";
        QTest::newRow("distance no number") << 44 << "x"
                                            << "distanceText"
                                            << "0Km";
        // Any other text than "0" or an empty one names a source order, even one whose digits are
        // all zero.
        QTest::newRow("source order") << 70 << "Q0000"
                                      << "hasSource"
                                      << "yes";
        QTest::newRow("empty source reads as none") << 70 << ""
                                                    << "hasSource"
                                                    << "no";
    }
    void derivedValues()
    {
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        QStringList row = fullRow();
        row[column] = value;
        // Column 81 holds the building number. It is cleared for the rows on the start address,
        // since a number left in place would still produce a road form when column 78 is blank.
        if (field.startsWith(QLatin1String("start.")))
            row[81] = QString(); // without a building number only the road name decides
        QCOMPARE(fieldOf(courierDetailFromColumns(row), field), expected);
    }

    // A short row never reads past its end: what it has is read, the rest reads as empty; a reply with such
    // a row is broken.
    void shortRowsReadTheirMissingColumnsAsEmpty_data()
    {
        QTest::addColumn<int>("length");
        // The lengths are chosen around columns with a known place: 5 just takes in the store code
        // at index 4, 40 the fee at index 39 and 71 the source order at index 70.
        QTest::newRow("nothing") << 0;
        QTest::newRow("up to the store") << 5;
        QTest::newRow("up to the fee") << 40;
        QTest::newRow("up to the source order") << 71;
        QTest::newRow("all but the last") << 85;
    }
    void shortRowsReadTheirMissingColumnsAsEmpty()
    {
        QFETCH(int, length);
        const CourierDetail d = courierDetailFromColumns(fullRow().mid(0, length));
        QCOMPARE(d.columns, length);
        // A column at index n is there once the row has more than n columns. At length 5 the store
        // code is read, at length 0 it is empty.
        QCOMPARE(d.storeCode.isEmpty(), length <= 4);
        // The full row's fee is 6500, so 0 can only come from the missing column.
        QCOMPARE(d.fee == 0, length <= 39);
        QCOMPARE(d.dest.area1.isEmpty(), length <= 57);
        QCOMPARE(d.start.area1.isEmpty(), length <= 73);
        QCOMPARE(d.start.memo.isEmpty(), length <= 83);
        // The destination's memo is the very last column, index 85, so even the row of 85 columns
        // lacks it.
        QVERIFY(d.dest.memo.isEmpty());
        // Missing contact columns give an empty phone, not a made-up one.
        if (length <= 71)
            QVERIFY(d.contactTel.isEmpty());

        // A reply whose row is short loads no order, even after a whole row on an earlier page; an empty
        // text row still reads as one empty column.
        for (const QStringList &pages : {QStringList{page("1", {fullRow().mid(0, length)})},
                                         QStringList{page("1", {fullRow()}), page("1", {fullRow().mid(0, length)})}}) {
            // The reader is stricter than the row function above: the same short row that yields a
            // partial detail there makes the whole reply broken here.
            const CourierDetailLoad load = readCourierDetail(pages);
            QCOMPARE(load.outcome, CourierDetailLoad::Broken);
            // The whole row of an earlier page is thrown away as well. Half of a reply must not be
            // taken for the order.
            QVERIFY(!load.detail.has_value());
            // The log counts at least 1, because splitting an empty row text still gives one empty
            // column. Length 0 is therefore reported as "1 of 86 columns".
            QCOMPARE(
                load.logLines,
                QStringList{
                    QStringLiteral("CS01_13_V02 Exception Err short row: %1 of 86 columns").arg(std::max(length, 1))});
        }
    }

    void replyPages_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("store"); // store code of the detail, "-" for none
        QTest::addColumn<QStringList>("logs");
        // A second order that differs in its store code alone, which is enough to tell which row
        // the detail came from.
        QStringList other = fullRow();
        other[4] = QStringLiteral("S000009");
        // No page at all is a separate outcome from a refusal, as the server has said nothing
        // about the order.
        QTest::newRow("no page") << QStringList{} << int(CourierDetailLoad::NoReply) << "-"
                                 << QStringList{"CS01_13_V02 ERR[NO RESULT]"};
        QTest::newRow("refused") << QStringList{page("0", {}, "주문 없음")} << int(CourierDetailLoad::Refused) << "-"
                                 << QStringList{"CS01_13_V02 is Fail 0:주문 없음"};
        // An accepted page with no rows neither clears the detail read before it nor counts as an
        // error, so the order of the first page stands.
        QTest::newRow("a page without rows is skipped") << QStringList{page("1", {fullRow()}), page("1", {})}
                                                        << int(CourierDetailLoad::Loaded) << "S000004" << QStringList{};
        // Each page replaces the detail with its first row and ignores its further rows. The
        // second page begins with S000009, so that store wins although a row of S000004 follows
        // it.
        QTest::newRow("every page's first row in turn")
            << QStringList{page("1", {fullRow()}), page("1", {other, fullRow()})} << int(CourierDetailLoad::Loaded)
            << "S000009" << QStringList{};
        // Here outcome and detail say different things: the load is refused, yet the earlier row
        // is still there. A caller must look at the outcome and not just at whether a detail
        // exists.
        QTest::newRow("a refusal after a row keeps that row")
            << QStringList{page("1", {fullRow()}), page("9", {}, "끝")} << int(CourierDetailLoad::Refused) << "S000004"
            << QStringList{"CS01_13_V02 is Fail 9:끝"};
        QTest::newRow("a page that is no reply")
            << QStringList{QStringLiteral("<html>")} << int(CourierDetailLoad::Broken) << "-"
            << QStringList{"CS01_13_V02 Exception Err the reply page is not a JSON object"};
    }
    void replyPages()
    {
        QFETCH(QStringList, pages);
        QFETCH(int, outcome);
        QFETCH(QString, store);
        QFETCH(QStringList, logs);
        const CourierDetailLoad load = readCourierDetail(pages);
        QCOMPARE(int(load.outcome), outcome);
        // "-" stands for no detail, which keeps it apart from a detail whose store code is empty.
        QCOMPARE(load.detail ? load.detail->storeCode : QStringLiteral("-"), store);
        QCOMPARE(load.logLines, logs);
    }

    void statusView_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("settled");
        QTest::addColumn<bool>("source");
        QTest::addColumn<QString>("userKind");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("tabHidden");
        // Settings are written as "name:on" or "name:off", joined by semicolons. A button that
        // also changes its caption carries further parts, the last of them its tag. A button not
        // named keeps its state.
        QTest::addColumn<QString>("settings");
        QTest::newRow("received") << "1001"
                                  << "N"
                                  << "" << false << "5"
                                  << "CBT_1001"
                                  << "CGB_ST1001" << false << "";
        QTest::newRow("not a number reads as received") << "abc"
                                                        << "N"
                                                        << "" << false << "5"
                                                        << "CBT_1001"
                                                        << "CGB_ST1001" << false << "";
        // 1007 is treated like 1002, 2002 like 2001 and 3005 like 3003, so a status in between
        // still finds its group.
        QTest::newRow("held") << "1007"
                              << "N"
                              << "" << false << "5"
                              << "CBT_1002"
                              << "CGB_ST1002" << false << "";
        QTest::newRow("requested, first variant") << "2001"
                                                  << "N"
                                                  << "" << false << "5"
                                                  << "CBT_2001"
                                                  << "CGB_ST2001" << false << "";
        // The pressed button follows the status, the group follows the variant: CBT_2001 is
        // pressed while CGB_ST3003 is shown. The dispatch tab is hidden for variant Y in this and
        // the later rows.
        QTest::newRow("requested, second variant") << "2002"
                                                   << "Y"
                                                   << "" << false << "5"
                                                   << "CBT_2001"
                                                   << "CGB_ST3003" << true << "";
        QTest::newRow("dispatched") << "3001"
                                    << "N"
                                    << "" << false << "5"
                                    << "CBT_3001"
                                    << "CGB_ST3001" << false << "";
        QTest::newRow("started") << "3005"
                                 << "N"
                                 << "" << false << "5"
                                 << "CBT_3003"
                                 << "CGB_ST3003" << false << "";
        QTest::newRow("inquiry, first variant")
            << "4003"
            << "N"
            << "" << false << "5"
            << "CBT_4002"
            << "CGB_ST5001" << false << "CBT_71001:on,접수,10,1001;CBT_72001:on;CBT_AJ_CANCEL:off";
        // 1003 is handled like the inquiry 4003 above. Variant Y adds a setting for the edit
        // button CBT_70009, which variant N leaves alone.
        QTest::newRow("hold released, second variant")
            << "1003"
            << "Y"
            << "" << false << "5"
            << "CBT_4002"
            << "CGB_ST5001" << true << "CBT_71001:on,접수,10,1001;CBT_72001:on;CBT_AJ_CANCEL:off;CBT_70009:on";
        QTest::newRow("cancelled, settled, no source")
            << "4002"
            << "N"
            << "A" << false << "5"
            << "CBT_4002"
            << "CGB_ST5001" << false << "CBT_71001:on,취소건신규접수,9,1006;CBT_72001:off;CBT_AJ_CANCEL:on";
        // The source order turns off both the settlement cancel and, under variant Y, the edit
        // button. The caption and tag for a new registration stay as they are without a source.
        QTest::newRow("cancelled, settled, with source, second variant")
            << "4002"
            << "Y"
            << "A" << true << "5"
            << "CBT_4002"
            << "CGB_ST5001" << true
            << "CBT_71001:on,취소건신규접수,9,1006;CBT_72001:off;CBT_AJ_CANCEL:off;CBT_70009:off";
        // Kind "3" turns the recalculation off although the order is settled. CBT_540021 is not
        // named, which is why it stays on in the window for such a user.
        QTest::newRow("completed for a store user") << "4001"
                                                    << "N"
                                                    << "A" << false << "3"
                                                    << "CBT_4001"
                                                    << "CGB_ST4001" << false << "CBT_AJ_RECALC:off";
        QTest::newRow("completed, not settled") << "4001"
                                                << "N"
                                                << "N" << false << "7"
                                                << "CBT_4001"
                                                << "CGB_ST4001" << false << "CBT_AJ_RECALC:off";
        // The recalculation needs a settled order, no source order and a user kind other than "3".
        // The rows around this one each break one of these conditions.
        QTest::newRow("completed, settled, head office") << "4001"
                                                         << "N"
                                                         << "A" << false << "7"
                                                         << "CBT_4001"
                                                         << "CGB_ST4001" << false << "CBT_AJ_RECALC:on;CBT_540021:on";
        QTest::newRow("completed, settled, with source") << "4001"
                                                         << "N"
                                                         << "A" << true << "5"
                                                         << "CBT_4001"
                                                         << "CGB_ST4001" << false << "CBT_AJ_RECALC:off;CBT_540021:off";
        // An unknown number, unlike a text that is no number, does not fall back to received:
        // nothing is pressed and no group is named.
        QTest::newRow("unknown status") << "9999"
                                        << "N"
                                        << "" << false << "5"
                                        << ""
                                        << "" << false << "";
    }
    void statusView()
    {
        QFETCH(QString, status);
        QFETCH(QString, variant);
        QFETCH(QString, settled);
        QFETCH(bool, source);
        QFETCH(QString, userKind);
        QFETCH(QString, pressed);
        QFETCH(QString, group);
        QFETCH(bool, tabHidden);
        QFETCH(QString, settings);
        const StatusView v = statusViewOf(status, variant, settled, source, userKind);
        QCOMPARE(v.pressed, pressed);
        QCOMPARE(v.group, group);
        QCOMPARE(v.dispatchTabHidden, tabHidden);
        // The settings are compared as one text, so their order counts as well as their content.
        QCOMPARE(settingsText(v.settings), settings);
    }
};

QTEST_MAIN(TstCourierLoad)
#include "tst_courierload.moc"
