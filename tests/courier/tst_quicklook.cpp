// The courier window's look without the window: which address-row button puts a row into which side,
// the colours of the result, past-order and delivery-group rows, the user-phrase labels, where a wheel
// notch goes and when the rider list is offered.
#include "courier/quicklook.h"
#include "intake/customer/customerlookup.h"

#include <QTest>

using kv::courier::AddrList;
using kv::courier::QuickWheel;

// Checks the courier window's display and routing rules as plain functions: values go in, and a
// side, caption, colour, text or target comes out to be compared, with no window or server behind
// it. Qt Test calls a slot ending in _data first, to declare typed columns and named rows, then
// runs the slot of the same name once per row, which reads its values with QFETCH. Column types
// and names must therefore agree between the two slots. The two enums travel through such columns
// and need the metatype registration here.
Q_DECLARE_METATYPE(AddrList)
Q_DECLARE_METATYPE(QuickWheel)

namespace {

const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kSkyBlue(0xA6, 0xCA, 0xF0);
// Also decides the expected yes or no in the past-order test, which derives it from the colour, so
// this value must stay different from kWhite.
const QColor kToday(0xB1, 0x64, 0xFF);
const QColor kOrange(0xFF, 0x80, 0x00);

// Gives a full-width past-order row in which only the time cell is filled, so the outcome can
// depend on nothing but that time.
QStringList pastOrder(const QString &taken)
{
    QStringList row;
    // The cells must exist before the time is assigned by index, because QStringList does not grow
    // on operator[].
    for (int c = 0; c < kv::intake::PO_COUNT; ++c)
        row << QString();
    row[kv::intake::PO_TIME2] = taken;
    return row;
}

} // namespace

class TstQuickLook : public QObject
{
    Q_OBJECT

private slots:
    void sideButtonsOfBothLists_data()
    {
        QTest::addColumn<AddrList>("list");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("caption");
        // Side 0 means the column holds no button, 1 is the start and 2 the destination. Columns
        // count from 0 and differ by list: column 16 is the start among the places but the
        // destination among the results, so a column means nothing without its list.
        QTest::newRow("places: shown text") << AddrList::Words << 0 << 0 << QString();
        QTest::newRow("places: group name") << AddrList::Words << 15 << 0 << QString();
        QTest::newRow("places: start") << AddrList::Words << 16 << 1 << QStringLiteral("출발지");
        QTest::newRow("places: destination") << AddrList::Words << 17 << 2 << QStringLiteral("도착지");
        // The places have 18 columns, 0 to 17, so 18 is the first index outside them.
        QTest::newRow("places: past the end") << AddrList::Words << 18 << 0 << QString();
        QTest::newRow("results: kind") << AddrList::Results << 13 << 0 << QString();
        QTest::newRow("results: empty type") << AddrList::Results << 14 << 0 << QString();
        QTest::newRow("results: start") << AddrList::Results << 15 << 1 << QStringLiteral("출발지");
        QTest::newRow("results: destination") << AddrList::Results << 16 << 2 << QStringLiteral("도착지");
        // An invalid QModelIndex reports column -1, so this value has to be accepted and give no
        // side.
        QTest::newRow("results: no column") << AddrList::Results << -1 << 0 << QString();
    }
    void sideButtonsOfBothLists()
    {
        QFETCH(AddrList, list);
        QFETCH(int, column);
        QFETCH(int, side);
        QFETCH(QString, caption);
        QCOMPARE(kv::courier::sideOfColumn(list, column), side);
        QCOMPARE(kv::courier::sideButtonCaption(list, column), caption);
        // The way back exists only for a real side, since many columns share side 0. For example,
        // places column 17 gives side 2, and side 2 gives column 17 again.
        if (side != 0)
            QCOMPARE(kv::courier::sideButtonColumn(list, side), column);
    }

    void buttonsAreTheLastTwoColumns()
    {
        // The item layouts end with the two buttons; the row values before them are untouched.
        QCOMPARE(kv::courier::addrListColumns(AddrList::Words), 18);
        QCOMPARE(kv::courier::addrListColumns(AddrList::Results), 17);
        // Only sides 1 and 2 have a button; a number on either side of that range gives -1 instead
        // of a column.
        QCOMPARE(kv::courier::sideButtonColumn(AddrList::Results, 3), -1);
        QCOMPARE(kv::courier::sideButtonColumn(AddrList::Words, 0), -1);
    }

    void storeListFooterSumsTheListedStores_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("footer");
        // An empty filter lists all three stores: 1,000,000 + 12,500 + 250,000 = 1,262,500.
        QTest::newRow("no filter: every store") << QString() << QStringLiteral("1,262,500");
        // The filter matches inside the name: two stores end in this word, giving 1,000,000 +
        // 250,000.
        QTest::newRow("filtered by name") << QStringLiteral("퀵") << QStringLiteral("1,250,000");
        QTest::newRow("percent sign matches literally") << QStringLiteral("100%") << QStringLiteral("12,500");
        // A sum over no stores is shown as 0, not as an empty footer.
        QTest::newRow("nothing listed") << QStringLiteral("없는가게") << QStringLiteral("0");
    }
    void storeListFooterSumsTheListedStores()
    {
        QFETCH(QString, filter);
        QFETCH(QString, footer);
        QVector<kv::intake::StoreRow> rows(3);
        rows[0].name = QStringLiteral("번개퀵");
        rows[0].money = 1000000;
        rows[1].name = QStringLiteral("100% 콜밴");
        rows[1].money = 12500;
        rows[2].name = QStringLiteral("화물퀵");
        rows[2].money = 250000;
        QCOMPARE(kv::courier::storeMoneyFooter(rows, filter), footer);
    }

    void resultRowColours_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QColor>("back");
        QTest::newRow("service address") << QStringLiteral("address") << kWhite;
        QTest::newRow("service keyword") << QStringLiteral("keyword") << kWhite;
        // Case is ignored in the kind but blanks are not trimmed, so the capitals stay white while
        // the trailing blank further down turns the row sky blue.
        QTest::newRow("kind in capitals") << QStringLiteral("KEYWORD") << kWhite;
        QTest::newRow("frequent place number") << QStringLiteral("1207") << kSkyBlue;
        QTest::newRow("no kind") << QString() << kSkyBlue;
        QTest::newRow("kind with a blank") << QStringLiteral("address ") << kSkyBlue;
    }
    void resultRowColours()
    {
        QFETCH(QString, kind);
        QFETCH(QColor, back);
        QCOMPARE(kv::courier::resultRowBack(kind), back);
    }

    void pastOrdersOfTheBusinessDay_data()
    {
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("bizToday");
        QTest::addColumn<QColor>("back");
        // Now is 2026-12-12 14:00; the business day starts at 05:00.
        QTest::newRow("this afternoon") << QStringLiteral("2026-12-12 13:10:00") << QStringLiteral("2026-12-12")
                                        << kToday;
        QTest::newRow("yesterday") << QStringLiteral("2026-12-11 13:10:00") << QStringLiteral("2026-12-12") << kWhite;
        // One second before the 05:00 start, so this order still belongs to the business day of
        // 2026-12-11.
        QTest::newRow("before five belongs to yesterday")
            << QStringLiteral("2026-12-12 04:59:59") << QStringLiteral("2026-12-12") << kWhite;
        // 01:30 on the 13th comes before that day's 05:00 start and so belongs to the 12th. The
        // date part of the time alone would give the wrong day.
        QTest::newRow("after midnight, still the business day")
            << QStringLiteral("2026-12-13 01:30:00") << QStringLiteral("2026-12-12") << kToday;
        QTest::newRow("unreadable time counts as a day ago")
            << QStringLiteral("12-12 13:10") << QStringLiteral("2026-12-12") << kWhite;
        QTest::newRow("no time") << QString() << QStringLiteral("2026-12-12") << kWhite;
    }
    void pastOrdersOfTheBusinessDay()
    {
        QFETCH(QString, taken);
        QFETCH(QString, bizToday);
        QFETCH(QColor, back);
        // A fixed time is passed in, so the results do not depend on the clock of the machine
        // running the test.
        const QDateTime now(QDate(2026, 12, 12), QTime(14, 0));
        QCOMPARE(kv::courier::pastOrderBack(pastOrder(taken), now, bizToday), back);
        // The colour and the yes or no must follow the same rule, so the expected answer is taken
        // from the expected colour.
        QCOMPARE(kv::courier::pastOrderOfBizDay(pastOrder(taken), now, bizToday), back == kToday);
        // A short row reads as empty: no crash, not of today.
        QCOMPARE(kv::courier::pastOrderBack(QStringList{taken}, now, bizToday), kWhite);
    }

    void deliveryGroupRowColours_data()
    {
        QTest::addColumn<QString>("availability");
        QTest::addColumn<bool>("painted");
        QTest::addColumn<QColor>("back");
        QTest::newRow("unavailable") << QStringLiteral("0") << true << kOrange;
        QTest::newRow("available") << QStringLiteral("1") << true << kWhite;
        // Blanks around the number are ignored here, unlike in the kind of a result row.
        QTest::newRow("available with blanks") << QStringLiteral(" 1 ") << true << kWhite;
        // The invalid colour only fills the column; it is not compared when painted is false.
        QTest::newRow("other state") << QStringLiteral("2") << false << QColor();
        QTest::newRow("not a number counts as 2") << QStringLiteral("가능") << false << QColor();
        QTest::newRow("empty") << QString() << false << QColor();
    }
    void deliveryGroupRowColours()
    {
        QFETCH(QString, availability);
        QFETCH(bool, painted);
        QFETCH(QColor, back);
        const std::optional<QColor> got = kv::courier::groupRowBack(availability);
        // No value means the row gets no colour of its own, which differs from white. A failed
        // comparison leaves the test here, so the optional is not dereferenced while empty.
        QCOMPARE(got.has_value(), painted);
        if (painted)
            QCOMPARE(*got, back);
    }

    void userPhraseLabels()
    {
        // The parentheses around the list are needed: the preprocessor splits macro arguments at
        // commas inside braces.
        QCOMPARE(kv::courier::userPhraseLabels(),
                 (QStringList{QStringLiteral("설정1"), QStringLiteral("설정2"), QStringLiteral("설정3"),
                              QStringLiteral("설정4"), QStringLiteral("설정5")}));
    }

    void userPhraseLabelClick_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("after");
        // Tags count from 1, so tag 1 takes fields[0]. The text is put between two stars in front
        // of the notes.
        QTest::newRow("first label before notes") << QStringLiteral("문앞") << 1 << QStringLiteral("★경비실★문앞");
        QTest::newRow("last label, empty notes") << QString() << 5 << QStringLiteral("★벨금지★");
        QTest::newRow("empty field still marks") << QStringLiteral("문앞") << 3 << QStringLiteral("★★문앞");
        // Tags 0 and 6 lie just outside the five fields and must leave the notes alone rather than
        // index the array.
        QTest::newRow("tag 0 changes nothing") << QStringLiteral("문앞") << 0 << QStringLiteral("문앞");
        QTest::newRow("tag 6 changes nothing") << QStringLiteral("문앞") << 6 << QStringLiteral("문앞");
    }
    void userPhraseLabelClick()
    {
        QFETCH(QString, notes);
        QFETCH(int, tag);
        QFETCH(QString, after);
        // The third field is empty for the row with tag 3; the others differ, so taking a
        // neighbouring field would show in the result.
        const std::array<QString, 5> fields{QStringLiteral("경비실"), QStringLiteral("두번째"), QString(),
                                            QStringLiteral("네번째"), QStringLiteral("벨금지")};
        QCOMPARE(kv::courier::notesWithUserPhrase(notes, fields, tag), after);
    }

    void wheelRouting_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("listPage");
        QTest::addColumn<QuickWheel>("target");
        // A clear flag decides first: the wheel passes through whatever page is in front.
        QTest::newRow("flag clear") << 0 << 3 << 0 << QuickWheel::Pass;
        QTest::newRow("flag clear on history") << 0 << 4 << 0 << QuickWheel::Pass;
        QTest::newRow("frequent places shown") << 1 << 3 << 0 << QuickWheel::Words;
        QTest::newRow("search results shown") << 1 << 3 << 1 << QuickWheel::Results;
        // Apart from the status history, page 4, the target follows listPage alone: 0 for the
        // frequent places, 1 for the results.
        QTest::newRow("another page scrolls the shown list") << 1 << 1 << 1 << QuickWheel::Results;
        QTest::newRow("status history only swallows") << 1 << 4 << 1 << QuickWheel::Swallow;
    }
    void wheelRouting()
    {
        QFETCH(int, flag);
        QFETCH(int, page);
        QFETCH(int, listPage);
        QFETCH(QuickWheel, target);
        QCOMPARE(kv::courier::quickWheelTarget(flag, page, listPage), target);
    }

    void riderListOffered_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("userType");
        QTest::addColumn<bool>("offered");
        // addRow formats the row name, so each state is run and reported as a row of its own.
        for (const char *s : {"1002", "2001", "2002", "3001", "3003"})
            QTest::addRow("branch user, state %s", s) << QString::fromLatin1(s) << QStringLiteral("5020") << true;
        QTest::newRow("accepted order") << QStringLiteral("1001") << QStringLiteral("5020") << false;
        QTest::newRow("finished order") << QStringLiteral("4001") << QStringLiteral("5020") << false;
        QTest::newRow("new order") << QString() << QStringLiteral("5020") << false;
        // State 2001 is offered to user type 5020 above, so in this row and the two after it the
        // user type alone causes the refusal.
        QTest::newRow("store user") << QStringLiteral("2001") << QStringLiteral("3010") << false;
        QTest::newRow("head office user") << QStringLiteral("2001") << QStringLiteral("7010") << false;
        QTest::newRow("no user kind") << QStringLiteral("2001") << QString() << false;
    }
    void riderListOffered()
    {
        QFETCH(QString, status);
        QFETCH(QString, userType);
        QFETCH(bool, offered);
        QCOMPARE(kv::courier::riderListOffered(status, userType), offered);
    }
};

// A QCoreApplication is enough, as QColor is a plain value and no widget is created; the test runs
// without a display.
QTEST_GUILESS_MAIN(TstQuickLook)
#include "tst_quicklook.moc"
