// The card slip: reply rows read into the receipt's texts (kinds, instalments, amounts with and without a
// cup deposit, the last row deciding, another order's row), the load's failures, the window filled and
// hidden, and the picture saved into the desktop folder under a name that cannot leave it.
#include "../../intake/intake_testkit.h"

#include "courier/cardslip/cardslip.h"
#include "courier/frm_card_appr_list.h"
#include "msgboxanswerer.h"
#include "orders_seed.h"
#include "platform_fakes.h"
#include "procs_orders.h"
#include "procs_pastorders.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace kv::courier;

namespace {

// Rows and request parameters share this separator: rowTexts also uses it to build the request it
// expects, and serverRoundTrip to split a row back into its values.
const QString S = QStringLiteral("\u2502");

// A row of 16 values (the cup deposit last when given) as the server sends it: each value followed by the
// separator.
QString row(const QString &ordNo, const QString &kind, const QString &months, const QString &tax, const QString &total,
            const std::optional<QString> &cup = std::nullopt)
{
    // The reader goes by position, so the order here is fixed: 0 order number, 1 kind, 2 acquirer,
    // 3 months, 4 card digits, 6 tax, 7 total, 13 address. The empty value at 14 holds the place
    // before the deposit, which would otherwise move from 15 to 14.
    QStringList v{ordNo,
                  kind,
                  QStringLiteral("데모카드"),
                  months,
                  QStringLiteral("5412"),
                  QStringLiteral("2026-07-02 10:11:12"),
                  tax,
                  total,
                  QStringLiteral("30012345"),
                  QStringLiteral("123-45-67890"),
                  QStringLiteral("김데모"),
                  QStringLiteral("02-000-0000"),
                  QStringLiteral("데모가게"),
                  QStringLiteral("데모시 데모구 1"),
                  QString()};
    // An empty deposit is still a value, while nullopt adds nothing. After the address a row
    // without a deposit ends in two separators and one with an empty deposit in three, and that
    // difference is what makes the slip say "" or "0 원".
    if (cup)
        v << *cup;
    // Because the last value is followed by a separator too, splitting a row gives one empty piece
    // more than it has values: 16 pieces for 15 values, 17 for 16.
    return v.join(S) + S;
}

// Builds one reply page. Code "1" is the accepted one; the failure tests pass "9" and "0" to get a
// refusal.
QByteArray page(const QStringList &rows, const QString &code = QStringLiteral("1"))
{
    QJsonObject o;
    o.insert(QStringLiteral("OUT_CODE"), code);
    // The message is filled only for a refusal, because the log line expected then joins both, as
    // in "is Fail 9:거부".
    o.insert(QStringLiteral("OUT_MSG"), code == QLatin1String("1") ? QString() : QStringLiteral("거부"));
    o.insert(QStringLiteral("OUT_VAL"), QString());
    // An empty list becomes an empty array, so the page is still a successful one, just without
    // rows.
    o.insert(QStringLiteral("OUT_ROW1"), QJsonArray::fromStringList(rows));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Stands in for the server connection. It gives back whatever the test put into answer, whichever
// request is made, and keeps that answer until the test replaces it, so a second load without a
// new answer sees the same slip again.
class ScriptedSlipCalls : public CardSlipCalls
{
public:
    QList<QByteArray> pages(const QString &proc, const QString &callType, const QString &params,
                            const QString &pageCount, int timeoutMs) override
    {
        // The arguments are joined into one line so that a single comparison covers the procedure,
        // call type, parameters, page count and timeout together, and a wrong value in one of them
        // fails the test.
        requests << proc + QLatin1Char(' ') + callType + QLatin1Char(' ') + params + QLatin1Char(' ') + pageCount +
                        QLatin1Char(' ') + QString::number(timeoutMs);
        return answer;
    }
    void log(const QString &line) override { logs << line; }
    // One entry for each page, in the order the loader reads them. An empty list means that no
    // reply came at all, which is not the same as one page without rows.
    QList<QByteArray> answer;
    QStringList requests;
    QStringList logs;
};

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the table
// for the slot of the same name without the ending. The tests go from the loader fed with scripted
// pages, through the picture's path and the window, to the loader talking to the test server.
class TestCardSlip : public QObject
{
    Q_OBJECT
private slots:
    void rowTexts_data()
    {
        // The values of a row below are streamed in the order of these columns, and rowTexts
        // fetches them by these names, so a column added here needs a value in all the rows and a
        // QFETCH.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("months");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("cup"); // "-" for a row without a deposit
        QTest::addColumn<QString>("kindText");
        QTest::addColumn<QString>("monthsText");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("cupText");
        // The money is the total less the tax: 11000 - 1000 = 10000. Months "0" reads as a lump
        // sum, and without a deposit the cup text is empty, not "0 원".
        QTest::newRow("simple pay, lump sum") << "31"
                                              << "0"
                                              << "1000"
                                              << "11000"
                                              << "-"
                                              << "간편결제 승인"
                                              << "일시불"
                                              << "10000 원"
                                              << "";
        // A positive number of months is put in front of the word, so "3" becomes "3할부".
        QTest::newRow("card, 3 months") << "11"
                                        << "3"
                                        << "1000"
                                        << "11000"
                                        << "-"
                                        << "신용승인"
                                        << "3할부"
                                        << "10000 원"
                                        << "";
        // The deposit is taken off as well: 11000 - 1000 - 1000 = 9000.
        QTest::newRow("cup deposit 1000") << "11"
                                          << "0"
                                          << "1000"
                                          << "11000"
                                          << "1000"
                                          << "신용승인"
                                          << "일시불"
                                          << "9000 원"
                                          << "1000 원";
        // A deposit that is there but empty counts as 0, so the money stays 11000 - 1000 - 0 =
        // 10000, while the cup text becomes "0 원" where a row without a deposit has none.
        QTest::newRow("deposit present but empty") << "12"
                                                   << "0"
                                                   << "1000"
                                                   << "11000"
                                                   << ""
                                                   << "승인취소"
                                                   << "일시불"
                                                   << "10000 원"
                                                   << "0 원";
        // Text in place of the kind reads like "11", and text in place of the months like "0". The
        // empty tax counts as 0, which leaves 500 - 0 = 500; an empty amount is thus treated
        // differently from one such as "nan".
        QTest::newRow("kind not a number counts as card") << "x"
                                                          << "x"
                                                          << ""
                                                          << "500"
                                                          << "-"
                                                          << "신용승인"
                                                          << "일시불"
                                                          << "500 원"
                                                          << "";
        // A kind that is a number but not a known one gets an empty text, unlike the "x" above,
        // which falls back to the card approval. Negative months also give an empty text, so the
        // lump sum is kept for 0 and for what is no number.
        QTest::newRow("unknown kind, negative months") << "13"
                                                       << "-2"
                                                       << "0"
                                                       << "0"
                                                       << "-"
                                                       << ""
                                                       << ""
                                                       << "0 원"
                                                       << "";
        // Amounts of zero still give a written "0 원"; the money is left empty only when it cannot
        // be worked out.
        QTest::newRow("cash receipt") << "21"
                                      << "0"
                                      << "0"
                                      << "0"
                                      << "-"
                                      << "현금영수증"
                                      << "일시불"
                                      << "0 원"
                                      << "";
        QTest::newRow("receipt cancel") << "22"
                                        << "0"
                                        << "0"
                                        << "0"
                                        << "-"
                                        << "영수증 취소"
                                        << "일시불"
                                        << "0 원"
                                        << "";
        QTest::newRow("simple pay cancel") << "32"
                                           << "0"
                                           << "0"
                                           << "0"
                                           << "-"
                                           << "간편결제 취소"
                                           << "일시불"
                                           << "0 원"
                                           << "";
        QTest::newRow("business receipt") << "41"
                                          << "0"
                                          << "0"
                                          << "0"
                                          << "-"
                                          << "현금영수증(사업자)"
                                          << "일시불"
                                          << "0 원"
                                          << "";
        // Amounts at the ends of 64 bits: the money shown whole when it fits, left empty when it does not.
        QTest::newRow("largest total, no tax") << "11"
                                               << "0"
                                               << "0"
                                               << "9223372036854775807"
                                               << "-"
                                               << "신용승인"
                                               << "일시불"
                                               << "9223372036854775807 원"
                                               << "";
        // 9223372036854775807 - (-1) is one more than a signed 64-bit number holds. Only the money
        // goes empty; the slip itself still loads with its other texts.
        QTest::newRow("total less a negative tax beyond 64 bits") << "11"
                                                                  << "0"
                                                                  << "-1"
                                                                  << "9223372036854775807"
                                                                  << "-"
                                                                  << "신용승인"
                                                                  << "일시불"
                                                                  << ""
                                                                  << "";
        // The first step still fits: -9223372036854775807 - 0. Taking off the deposit of 2 gives
        // -9223372036854775809, one below the smallest 64-bit value, so the second subtraction
        // needs its own range check.
        QTest::newRow("deposit beyond 64 bits") << "11"
                                                << "0"
                                                << "0"
                                                << "-9223372036854775807"
                                                << "2"
                                                << "신용승인"
                                                << "일시불"
                                                << ""
                                                << "2 원";
        // An amount that is no number leaves the money empty, never computed from a 0 in its place; separators
        // and decimals are read as the amount they write.
        QTest::newRow("tax not a number") << "11"
                                          << "0"
                                          << "nan"
                                          << "11000"
                                          << "-"
                                          << "신용승인"
                                          << "일시불"
                                          << ""
                                          << "";
        QTest::newRow("total infinite") << "11"
                                        << "0"
                                        << "1000"
                                        << "inf"
                                        << "-"
                                        << "신용승인"
                                        << "일시불"
                                        << ""
                                        << "";
        // The cup text shows the value as it came with the unit added, here "천원 원", even though it
        // cannot be counted. Only the computed money is left empty.
        QTest::newRow("deposit not a number") << "11"
                                              << "0"
                                              << "1000"
                                              << "11000"
                                              << "천원"
                                              << "신용승인"
                                              << "일시불"
                                              << ""
                                              << "천원 원";
        // 11000 - 1000 - 500 = 9500. The computed money has no separators, while the tax and total
        // texts keep those the server sent, as in "1,000 원".
        QTest::newRow("amounts with separators") << "11"
                                                 << "0"
                                                 << "1,000"
                                                 << "11,000"
                                                 << "500"
                                                 << "신용승인"
                                                 << "일시불"
                                                 << "9500 원"
                                                 << "500 원";
        // The decimals vanish from the computed money but stay in the texts taken over from the
        // row, as in "11000.00 원".
        QTest::newRow("amounts with decimals") << "11"
                                               << "0"
                                               << "1000.00"
                                               << "11000.00"
                                               << "-"
                                               << "신용승인"
                                               << "일시불"
                                               << "10000 원"
                                               << "";
        QTest::newRow("business receipt cancel") << "42"
                                                 << "0"
                                                 << "0"
                                                 << "0"
                                                 << "-"
                                                 << "현금영수증 취소(사업자)"
                                                 << "일시불"
                                                 << "0 원"
                                                 << "";
    }
    // Loads a reply of a single row and compares the texts made from it. The columns of the table
    // cover what varies; the acquirer, address and card number come from the fixed values in
    // row().
    void rowTexts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, months);
        QFETCH(QString, tax);
        QFETCH(QString, total);
        QFETCH(QString, cup);
        QFETCH(QString, kindText);
        QFETCH(QString, monthsText);
        QFETCH(QString, money);
        QFETCH(QString, cupText);
        ScriptedSlipCalls calls;
        // "-" is turned into no deposit here, because a table cell cannot hold nullopt and the
        // empty text already means a deposit that is present but empty.
        const QString r = row(QStringLiteral("Q0001"), kind, months, tax, total,
                              cup == QLatin1String("-") ? std::nullopt : std::optional<QString>(cup));
        calls.answer = {page({r})};
        const std::optional<CardSlip> slip = loadCardSlip(calls, QStringLiteral("Q0001"), QStringLiteral("1"));
        QVERIFY(slip);
        QCOMPARE(slip->kind, kindText);
        QCOMPARE(slip->instalment, monthsText);
        QCOMPARE(slip->money, money);
        QCOMPARE(slip->cupPrice, cupText);
        // Tax and total are the row's own text with the unit behind it, not a number formatted
        // again, so an empty tax gives " 원" and "nan" gives "nan 원".
        QCOMPARE(slip->tax, tax + QStringLiteral(" 원"));
        QCOMPARE(slip->total, total + QStringLiteral(" 원"));
        // The row carries only "5412"; the stars are added by the loader.
        QCOMPARE(slip->cardNum, QStringLiteral("5412**********"));
        QCOMPARE(slip->acquirer, QStringLiteral("데모카드"));
        QCOMPARE(slip->address, QStringLiteral("데모시 데모구 1"));
        QCOMPARE(slip->ordNo, QStringLiteral("Q0001"));
        // Comparing with a list of one entry also proves that a load makes exactly one request.
        // Both parameters are followed by the separator, the last one too, so they read
        // "Q0001│1│".
        QCOMPARE(calls.requests, QStringList{QStringLiteral("CS01_47_V01 ADM3 Q0001") + S + QStringLiteral("1") + S +
                                             QStringLiteral(" 3000 30000")});
    }

    // Which row the receipt shows, over the rows and pages of a reply; nothing carries over between rows.
    void whichRow_data()
    {
        // The outer list holds the pages of a reply and the inner one the rows of a page. The
        // split matters, since the same two rows give different results on one page and on two.
        QTest::addColumn<QList<QStringList>>("pages");
        QTest::addColumn<QString>("kind"); // "" when nothing is shown
        QTest::addColumn<QString>("months");
        QTest::addColumn<QString>("cup");
        // The approval has 3 months and a deposit of 500, while the cancellation has "-1" months
        // and no deposit, so both of its texts must be empty. Anything left over from the approval
        // would show up as "3할부" or "500 원".
        const QString a = row(QStringLiteral("Q0001"), QStringLiteral("11"), QStringLiteral("3"), "1000", "11000",
                              QStringLiteral("500"));
        const QString cancel =
            row(QStringLiteral("Q0001"), QStringLiteral("12"), QStringLiteral("-1"), "1000", "11000");
        const QString other = row(QStringLiteral("Q0002"), QStringLiteral("11"), QStringLiteral("0"), "0", "0");
        const QString empty = row(QString(), QStringLiteral("11"), QStringLiteral("0"), "0", "0");
        QTest::newRow("approval then cancellation: the cancellation, its own texts")
            << QList<QStringList>{{a, cancel}} << "승인취소"
            << ""
            << "";
        // The last row of a page decides for that page, even when an earlier row was of the order
        // asked for.
        QTest::newRow("last row of another order: nothing") << QList<QStringList>{{a, other}} << ""
                                                            << ""
                                                            << "";
        // An empty order number is not taken as a match for the order asked for, nor passed over
        // in favour of the row before it.
        QTest::newRow("last row without an order number: nothing") << QList<QStringList>{{a, empty}} << ""
                                                                   << ""
                                                                   << "";
        // One accepted page with an empty row list. It ends without a slip, like the cases above,
        // though the server refused nothing.
        QTest::newRow("no rows: nothing") << QList<QStringList>{{}} << ""
                                          << ""
                                          << "";
        // The same two rows as in "last row of another order", but on separate pages: a page
        // without a match does not undo the match found on an earlier one.
        QTest::newRow("later page of another order keeps the match") << QList<QStringList>{{a}, {other}} << "신용승인"
                                                                     << "3할부"
                                                                     << "500 원";
    }
    void whichRow()
    {
        QFETCH(QList<QStringList>, pages);
        QFETCH(QString, kind);
        QFETCH(QString, months);
        QFETCH(QString, cup);
        ScriptedSlipCalls calls;
        // The pages are scripted in table order, which the loader must see unchanged for the cases
        // with two pages to mean anything.
        for (const QStringList &rows : pages)
            calls.answer << page(rows);
        const std::optional<CardSlip> slip = loadCardSlip(calls, QStringLiteral("Q0001"), QStringLiteral("2"));
        // An empty kind in the table stands for no slip, so that column cannot also describe a
        // slip whose kind text is empty.
        QCOMPARE(slip.has_value(), !kind.isEmpty());
        if (slip) {
            QCOMPARE(slip->kind, kind);
            QCOMPARE(slip->instalment, months);
            QCOMPARE(slip->cupPrice, cup);
        }
    }

    void failuresAreLogged_data()
    {
        // Here the raw replies are the table's input, since some of these cases are not pages that
        // page() could build from rows.
        QTest::addColumn<QList<QByteArray>>("answer");
        QTest::addColumn<QString>("logLine");
        // No page at all, as opposed to a page without rows, gives its own log line.
        QTest::newRow("no reply") << QList<QByteArray>{} << "CS01_47_V01 ERR[NO RESULT]";
        QTest::newRow("refused") << QList<QByteArray>{page({}, QStringLiteral("9"))} << "CS01_47_V01 is Fail 9:거부";
        // Bytes that are not JSON must end in a log line and an empty result, not in an error that
        // leaves the loader.
        QTest::newRow("not JSON") << QList<QByteArray>{QByteArray("<html>")} << "CS01_47_V01 Exception Err";
        const QString r = row(QStringLiteral("Q0001"), QStringLiteral("11"), QStringLiteral("0"), "0", "0");
        // The first page alone would give a slip. A refusal on a later page makes the whole load
        // fail, so a match already found must not be returned.
        QTest::newRow("refused after a matching page")
            << QList<QByteArray>{page({r}), page({}, QStringLiteral("0"))} << "CS01_47_V01 is Fail 0:거부";
    }
    void failuresAreLogged()
    {
        QFETCH(QList<QByteArray>, answer);
        QFETCH(QString, logLine);
        ScriptedSlipCalls calls;
        calls.answer = answer;
        QVERIFY(!loadCardSlip(calls, QStringLiteral("Q0001"), QStringLiteral("1")));
        // Exactly one line per failure: a load that logged the refusal and then a second, general
        // error would fail here.
        QCOMPARE(calls.logs.size(), 1);
        // Only the start of the line is compared, which leaves room for details behind it. The
        // full line is printed when the test fails.
        QVERIFY2(calls.logs.first().startsWith(logLine), qPrintable(calls.logs.first()));
    }

    // The order number comes from the server and becomes part of a file name, so characters that
    // separate folders or are not allowed in Windows file names must be replaced.
    void pictureNameStaysInFolder_data()
    {
        QTest::addColumn<QString>("ordNo");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "Q0001"
                               << "/d/Q0001카드전표.bmp";
        // Both slashes become underscores and the dots stay: "../Q/1" turns into ".._Q_1", which
        // is a plain name inside "/d" and no longer a step upwards.
        QTest::newRow("slash") << "../Q/1"
                               << "/d/.._Q_1카드전표.bmp";
        // One underscore for each replaced character, without merging neighbours: the backslash
        // and the colon give one each, and the six characters after "c" give six.
        QTest::newRow("backslash and reserved") << "a\\b:c*?\"<>|"
                                                << "/d/a_b_c______카드전표.bmp";
        QTest::newRow("control character") << QStringLiteral("a\nb") << "/d/a_b카드전표.bmp";
    }
    void pictureNameStaysInFolder()
    {
        QFETCH(QString, ordNo);
        QFETCH(QString, path);
        QCOMPARE(cardSlipPicturePath(QStringLiteral("/d"), ordNo), path);
        // Without a folder there is no path at all. A bare file name would be written into
        // whatever the current directory happens to be.
        QCOMPARE(cardSlipPicturePath(QString(), ordNo), QString());
    }

    // The window shows the slip of the order asked for, hides when a later request shows none, and saves the
    // panel as a picture in the desktop folder, closing afterwards; a failed write keeps it open.
    void windowShowsSavesAndHides()
    {
        // The picture is really written in this test, so it goes into a temporary folder that is
        // removed with its contents when dir goes out of scope.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        kv::platform::FakeSpecialFolders folders;
        // The test only names this subfolder and does not create it, yet expects the picture
        // inside it after the save.
        folders.desktop = dir.path() + QStringLiteral("/Desktop");
        kv::platform::setSpecialFolders(&folders);
        // The folders are set through a pointer to a local object. The guard is declared after
        // that object and so runs before it is destroyed, also when a failing QVERIFY leaves the
        // function early; otherwise later tests would use a dangling pointer.
        const auto restore = qScopeGuard([] { kv::platform::setSpecialFolders(nullptr); });

        TfrmCardApprList w;
        ScriptedSlipCalls calls;
        // The slash in the order number carries the name rule into a real save, and the amounts
        // give 11000 - 1000 - 1000 = 9000 for the field checked below.
        calls.answer = {page({row(QStringLiteral("Q/0001"), QStringLiteral("31"), QStringLiteral("0"),
                                  QStringLiteral("1000"), QStringLiteral("11000"), QStringLiteral("1000"))})};
        w.loadAndShow(calls, QStringLiteral("Q/0001"), QStringLiteral("1"));
        QVERIFY(w.isVisible());
        QCOMPARE(w.edtTranType->text(), QStringLiteral("간편결제 승인"));
        QCOMPARE(w.edtMoney->text(), QStringLiteral("9000 원"));
        QCOMPARE(w.edtCupPrice->text(), QStringLiteral("1000 원"));
        QCOMPARE(w.memShopAddress->toPlainText(), QStringLiteral("데모시 데모구 1"));

        const QString file = folders.desktop + QStringLiteral("/Q_0001카드전표.bmp");
        QCOMPARE(w.picturePath(), file);
        // click() runs the handler before it returns, so the closed window and the written file
        // can be checked at once.
        w.btnImgSave->click();
        QVERIFY(!w.isVisible());
        const QImage picture(file, "BMP");
        QVERIFY(!picture.isNull());
        // The picture covers the slip's panel and not the whole window, hence the comparison with
        // pnlMain.
        QCOMPARE(picture.size(), w.pnlMain->size());
        // Listing the folder shows that the save left one file only, with no temporary or second
        // copy beside it.
        QCOMPARE(QDir(folders.desktop).entryList(QDir::Files), QStringList{QStringLiteral("Q_0001카드전표.bmp")});

        // A write that fails: our box, the window stays.
        w.loadAndShow(calls, QStringLiteral("Q/0001"), QStringLiteral("1"));
        // The load above has shown the window again after the save closed it. The picture must go
        // first, because a folder cannot be made where a file of that name exists.
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkpath(file)); // a folder where the file would go
        // The answer has to be ready before the click, since the message box opens while the click
        // is still being handled and would otherwise wait for a user.
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        w.btnImgSave->click();
        QCOMPARE(boxes.shownCount(), 1);
        QVERIFY(w.isVisible());

        // Another order whose request finds no slip: the window does not keep showing this one.
        calls.answer = {page({row(QStringLiteral("Q0009"), QStringLiteral("11"), QStringLiteral("0"),
                                  QStringLiteral("0"), QStringLiteral("0"))})};
        // The reply holds a row of Q0009 while Q0002 was asked for, so no slip results. The window
        // is still open from the failed save, which is what makes the check for hiding meaningful.
        w.loadAndShow(calls, QStringLiteral("Q0002"), QStringLiteral("1"));
        QVERIFY(!w.isVisible());
    }

    // A slip without an address leaves "주소" empty, on screen and in the picture; the order number still
    // names the picture.
    void emptyAddressStaysEmpty()
    {
        kv::platform::FakeSpecialFolders folders;
        // Nothing is written in this test; only the path is asked for, so the folder need not
        // exist.
        folders.desktop = QStringLiteral("/d");
        kv::platform::setSpecialFolders(&folders);
        const auto restore = qScopeGuard([] { kv::platform::setSpecialFolders(nullptr); });
        TfrmCardApprList w;
        // The slip is filled by hand and given to showSlip directly, without a load. The address
        // is left at its default, as for a row whose address is empty.
        CardSlip slip;
        slip.ordNo = QStringLiteral("Q0003");
        slip.kind = QStringLiteral("신용카드 승인");
        w.showSlip(slip);
        QVERIFY(w.memShopAddress->toPlainText().isEmpty());
        // An empty text edit still paints its placeholder, and saving takes a picture of what the
        // panel paints, so checking the text alone would miss a hint printed on the receipt.
        QVERIFY2(w.memShopAddress->placeholderText().isEmpty(), qPrintable(w.memShopAddress->placeholderText()));
        QCOMPARE(w.picturePath(), QStringLiteral("/d/Q0003카드전표.bmp"));
    }

    // Against the test server: a generated card-paid order has its approval, a cash order none, and a
    // scripted approval followed by its cancellation shows the cancellation.
    void serverRoundTrip()
    {
        intaketest::Session s;
        QVERIFY(s.connected);
        QString card, cash;
        QVERIFY(kvts::orders::withOrderGenerator(s.fx->data(), [&](kvts::orders::OrderGenerator &gen) {
            gen.playEarlierDay(12);
            for (const kvts::orders::DemoOrder &o : gen.orders()) {
                // The reference picks the variable to fill by how the order was paid. The check
                // for empty then keeps the first order of type "1001" for each of the two.
                QString &slot = kvts::orders::isCardPaid(o) ? card : cash;
                if (slot.isEmpty() && o.ordType == QLatin1String("1001"))
                    slot = o.ordNo;
            }
        }));
        // Without this check an empty number could make the cash case below pass for the wrong
        // reason, as no slip is expected there.
        QVERIFY(!card.isEmpty() && !cash.isEmpty());
        ChannelCardSlipCalls calls;
        const std::optional<CardSlip> slip = loadCardSlip(calls, card, QStringLiteral("1"));
        QVERIFY(slip);
        QCOMPARE(slip->ordNo, card);
        QCOMPARE(slip->kind, QStringLiteral("신용승인"));
        // Read before the next load, which sends a request of its own. It shows that the server
        // received the two parameters as separate values, without an empty third one from the
        // closing separator.
        QCOMPARE(s.fx->lastRequest(kCardSlipProc).values, (QStringList{card, QStringLiteral("1")}));
        QVERIFY(!loadCardSlip(calls, cash, QStringLiteral("2")));

        // The deposit is given but empty, so the row has 16 values and split() returns 17 pieces.
        const QStringList approval = QString(row(QStringLiteral("P/01"), QStringLiteral("31"), QStringLiteral("3"),
                                                 QStringLiteral("1000"), QStringLiteral("11000"), QStringLiteral("")))
                                         .split(S);
        QStringList cancel = approval;
        // Only the kind at position 1 changes. Months and deposit stay as in the approval, so this
        // cancellation does show "3할부", unlike the one in whichRow with its "-1".
        cancel[1] = QStringLiteral("32");
        // mid(0, 16) drops the empty piece behind the last separator. The approval must be
        // appended before the cancellation, because the last row decides which one is shown.
        s.fx->data().appendRow(QStringLiteral("card_slips"), approval.mid(0, 16));
        s.fx->data().appendRow(QStringLiteral("card_slips"), cancel.mid(0, 16));
        const std::optional<CardSlip> scripted = loadCardSlip(calls, QStringLiteral("P/01"), QStringLiteral("2"));
        QVERIFY(scripted);
        QCOMPARE(scripted->kind, QStringLiteral("간편결제 취소"));
        QCOMPARE(scripted->instalment, QStringLiteral("3할부"));
        // "0 원" shows that the empty 16th value survived the way through the server; had it been
        // lost, the text would be empty.
        QCOMPARE(scripted->cupPrice, QStringLiteral("0 원"));
    }

    // The past orders' card approvals: a card-paid order has its approval over its whole amount, a cancelled
    // one ends with the cancellation; a cash order, a day outside the history and a number of no past order
    // have none.
    void pastOrdersHaveTheirApprovals_data()
    {
        // This is a selector, not always an order number: "card" with a status or "cash" picks a
        // generated order, "today" stands for a number of the current day, and a text starting
        // with "P" is used as it is.
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("kind"); // empty: no slip
        QTest::newRow("card, completed") << "card 4001"
                                         << "신용승인";
        QTest::newRow("card, cancelled") << "card 4002"
                                         << "승인취소";
        QTest::newRow("cash") << "cash"
                              << "";
        QTest::newRow("today is not in the history") << "today"
                                                     << "";
        QTest::newRow("not a past order number") << "P2601x90001"
                                                 << "";
    }
    void pastOrdersHaveTheirApprovals()
    {
        QFETCH(QString, which);
        QFETCH(QString, kind);
        intaketest::Session s;
        QVERIFY(s.connected);
        // The server's idea of today is fixed to 10 January 2026, so the orders of 9 January
        // looked up below are past ones on whatever date the tests run.
        s.fx->data().setValue(QStringLiteral("PAST_TODAY"), QStringLiteral("20260110"));
        const QDate day(2026, 1, 9);
        QString ordNo = which;
        QStringList order;
        // Looks through up to 24 generated orders of that day and stops at the first that fits. In
        // a row, position 0 is the order number, 5 the status, 20 the payment and 21 the amount.
        for (int i = 0; i < 24 && order.isEmpty(); ++i) {
            const QStringList v = kvts::pastorders::pastRowValues(day, i, {});
            const bool card = v[20] == QLatin1String("1002");
            // The selector is compared with one built from the row: a card order in status 4002
            // gives "card 4002". Cash orders are taken whatever their status.
            if ((which == QLatin1String("cash") && v[20] == QLatin1String("1001")) ||
                (card && which == QLatin1String("card ") + v[5]))
                order = v;
        }
        // The digits 260110 in this number are the day set as today above, so it has the shape of
        // a past order's number but lies outside the history.
        if (which == QLatin1String("today"))
            ordNo = QStringLiteral("P2601100001");
        else if (!which.startsWith(QLatin1Char('P'))) {
            // Names the selector if none of the orders fits, and keeps order[0] from reading an
            // empty list.
            QVERIFY2(!order.isEmpty(), qPrintable(which));
            ordNo = order[0];
        }
        ChannelCardSlipCalls calls;
        const std::optional<CardSlip> slip = loadCardSlip(calls, ordNo, QStringLiteral("2"));
        QCOMPARE(slip.has_value(), !kind.isEmpty());
        // The cases without a slip end here, as there is nothing in the optional to read.
        if (!slip)
            return;
        QCOMPARE(slip->ordNo, ordNo);
        QCOMPARE(slip->kind, kind);
        // The total is a display text with its unit, so all but the digits is removed before
        // comparing it with the order's amount. The copy is needed because remove() changes the
        // string it is called on.
        QCOMPARE(QString(slip->total).remove(QRegularExpression(QStringLiteral("\\D"))), order[21]);
    }
};

// The window test needs a QApplication, which this macro creates along with main(). The class is
// declared in a .cpp file, so its moc output has to be included below.
QTEST_MAIN(TestCardSlip)
#include "tst_cardslip.moc"
