// The frequent-place lists' handlers that the intake page, its popup and the courier window share, driven on
// a bare set of lists: the keypads, the filter the lists stand on, the place rows, a dong click, a key of the
// lot-number keypad and "초기화"; and the opening of the address tools, on the window's own tab or in the
// popup with the values the opening window passes.
#include "foundation/records/globals.h"
#include "intake/customer/frm_acp_addr_pop.h"
#include "intake/customer/placelists.h"
#include "testenv.h"

#include <QtTest>

using namespace kv::intake;

namespace {

TMSG_ADDR place(const char *name, const char *legal, const char *lot, const char *key, const char *group)
{
    TMSG_ADDR a;
    a.WORD_ADDR = QString::fromUtf8(name);
    a.ADDR_10 = QString::fromUtf8(name);
    a.ADDR_3 = QString::fromUtf8(legal);
    a.ADDR_11 = QString::fromUtf8(lot);
    a.WORD_ADDR_NAME = key;
    a.GRP_TEXT = QString::fromUtf8(group);
    a.ADDR_LAT_X = "127.0364";
    a.ADDR_LAT_Y = "37.5001";
    return a;
}

TST_LIST demoStore()
{
    TST_LIST st;
    st.ST_CODE = "S000001";
    st.ST_MSG_ADDR2 = {place("강남빌딩", "역삼동", "123-4", "ㄱ", "회사"),
                       place("역삼타워", "역삼동", "12-3", "ㅇ", "회사"), place("7번가", "삼성동", "123", "7", "식당")};
    st.SL_MSG_DONG = {QStringLiteral("삼성동"), QStringLiteral(" "), QStringLiteral("역삼동")};
    st.SL_MSG_DONG8 = {QStringLiteral("역삼1동")};
    return st;
}

// A bare set of the lists, as a window lays them out.
struct Lists
{
    QWidget owner;
    QLineEdit search{&owner};
    QTableView dongs{&owner}, groups{&owner}, places{&owner};
    QListWidget lotKeys{&owner}, consonants{&owner};
    QRadioButton administrative{&owner};
    QStandardItemModel dongModel, groupModel, placeModel;
    int reloads = 0;
    Lists()
    {
        dongs.setModel(&dongModel);
        groups.setModel(&groupModel);
        places.setModel(&placeModel);
        for (const char *g : {"전체", "회사", "식당"})
            groupModel.appendRow(new QStandardItem(QString::fromUtf8(g)));
        fillAddrKeypads(controls(), false);
    }
    PlaceListControls controls()
    {
        PlaceListControls c;
        c.owner = &owner;
        c.search = &search;
        c.dongs = &dongs;
        c.lotKeys = &lotKeys;
        c.consonants = &consonants;
        c.groups = &groups;
        c.places = &places;
        c.administrative = &administrative;
        return c;
    }
    std::function<void()> reload()
    {
        return [this] { ++reloads; };
    }
    QStringList listTexts(const QListWidget &l) const
    {
        QStringList out;
        for (int i = 0; i < l.count(); ++i)
            out << l.item(i)->text();
        return out;
    }
};

// A window with a page control, the address tab's inner pages, the cover and the two fields the opening
// focuses, with the opening's parts pointed at them.
struct ToolsWindow
{
    QWidget window;
    QTabWidget pages{&window}, addrPages{&window};
    QWidget cover{&window};
    QLineEdit search{&window}, phone{&window};
    int tag = 0;
    bool gbLoad = false;
    QList<int> lists; // the list pages shown, in order
    ToolsWindow()
    {
        for (int i = 0; i < 4; ++i) {
            pages.addTab(new QWidget, QString::number(i));
            addrPages.addTab(new QWidget, QString::number(i));
        }
    }
    AddrToolsOpening opening()
    {
        AddrToolsOpening o;
        o.window = &window;
        o.pages = &pages;
        o.pagesTag = &tag;
        o.addrPages = &addrPages;
        o.showList = [this](int page) { lists << page; };
        o.cover = &cover;
        o.search = &search;
        o.phone = &phone;
        o.loaded = &gbLoad;
        return o;
    }
};

} // namespace

class TestPlaceLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void cleanup()
    {
        delete FRM_ACP_ADDR_POP;
        FRM_ACP_ADDR_POP = nullptr;
        USER_SET.AddrPopup = "N";
    }

    void keypads_data()
    {
        QTest::addColumn<bool>("zeroFirst");
        QTest::addColumn<QString>("first");
        QTest::newRow("order button") << false << "1";
        QTest::newRow("incoming call") << true << "0";
    }
    void keypads()
    {
        QFETCH(bool, zeroFirst);
        QFETCH(QString, first);
        Lists l;
        l.lotKeys.addItem(QStringLiteral("stale"));
        fillAddrKeypads(l.controls(), zeroFirst);
        QCOMPARE(l.listTexts(l.lotKeys), lotKeypadRows(zeroFirst));
        QCOMPARE(l.lotKeys.item(0)->text(), first);
        QCOMPARE(l.listTexts(l.consonants), consonantRows());
        QCOMPARE(l.consonants.currentRow(), 0);
    }

    // The place rows follow the filter of the lists; without a store the list is emptied.
    void placeRowsFollowTheFilter()
    {
        Lists l;
        const TST_LIST st = demoStore();
        QCOMPARE(fillPlaceRows(l.controls(), &st, false), (QVector<int>{0, 1, 2}));
        QCOMPARE(l.placeModel.columnCount(), 16);
        QCOMPARE(l.placeModel.index(0, 0).data().toString(), QStringLiteral("강남빌딩"));
        QCOMPARE(l.placeModel.index(0, 3).data().toString(), QStringLiteral("역삼동"));
        QCOMPARE(l.placeModel.index(0, 11).data().toString(), QStringLiteral("127.0364"));
        QCOMPARE(l.placeModel.index(0, 15).data().toString(), QStringLiteral("회사"));
        l.groups.setCurrentIndex(l.groupModel.index(2, 0));
        QCOMPARE(placeFilterOf(l.controls()).group, QStringLiteral("식당"));
        QCOMPARE(fillPlaceRows(l.controls(), &st, false), (QVector<int>{2}));
        QCOMPARE(l.placeModel.rowCount(), 1);
        l.groups.setCurrentIndex(l.groupModel.index(0, 0)); // "전체": every group
        l.search.setText(QStringLiteral("역삼동 12"));
        QCOMPARE(fillPlaceRows(l.controls(), &st, false), (QVector<int>{0, 1}));
        QVERIFY(fillPlaceRows(l.controls(), nullptr, false).isEmpty());
        QCOMPARE(l.placeModel.rowCount(), 0);
    }

    void dongList_data()
    {
        QTest::addColumn<bool>("administrative");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("legal") << false << "법정동"
                               << QStringList{QStringLiteral("전체"), QStringLiteral("삼성동"),
                                              QStringLiteral("역삼동")};
        QTest::newRow("administrative") << true << "행정동" << QStringList{QStringLiteral("역삼1동")};
    }
    void dongList()
    {
        QFETCH(bool, administrative);
        QFETCH(QString, caption);
        QFETCH(QStringList, rows);
        Lists l;
        l.dongModel.appendRow(new QStandardItem(QStringLiteral("stale")));
        const TST_LIST st = demoStore();
        fillDongList(l.controls(), &st, administrative);
        QCOMPARE(l.dongModel.headerData(0, Qt::Horizontal).toString(), caption);
        QStringList got;
        for (int r = 0; r < l.dongModel.rowCount(); ++r)
            got << l.dongModel.index(r, 0).data().toString();
        QCOMPARE(got, rows);
        fillDongList(l.controls(), nullptr, administrative);
        QCOMPARE(l.dongModel.rowCount(), 0);
    }

    // A dong click puts the dong into the search text, resets the other filters, reloads once and leaves a
    // blank for the lot number; row 0 ("전체") empties the text.
    void dongClick_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::newRow("a dong") << 2 << "역삼동 ";
        QTest::newRow("전체") << 0 << " ";
    }
    void dongClick()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        Lists l;
        const TST_LIST st = demoStore();
        fillDongList(l.controls(), &st, false);
        l.search.setText(QStringLiteral("old"));
        l.consonants.setCurrentRow(3);
        l.groups.setCurrentIndex(l.groupModel.index(2, 0));
        QString textAtReload;
        clickDongRow(l.controls(), row, [&] {
            ++l.reloads;
            textAtReload = l.search.text();
        });
        QCOMPARE(l.reloads, 1);
        QCOMPARE(textAtReload, text.chopped(1)); // the places are filtered before the blank is added
        QCOMPARE(l.search.text(), text);
        QCOMPARE(l.search.cursorPosition(), int(text.size()));
        QCOMPARE(l.consonants.currentRow(), 0);
        QCOMPARE(l.groups.currentIndex().row(), 0);
    }

    void lotKeyAndReset()
    {
        Lists l;
        const TST_LIST st = demoStore();
        fillDongList(l.controls(), &st, false);
        l.search.setText(QStringLiteral("역삼동 12"));
        l.consonants.setCurrentRow(2);
        clickLotKey(l.controls(), QStringLiteral("<"), l.reload());
        QCOMPARE(l.search.text(), keypadText(QStringLiteral("역삼동 12"), QStringLiteral("<")));
        QCOMPARE(l.consonants.currentRow(), 0);
        QCOMPARE(l.reloads, 1);

        l.lotKeys.setCurrentRow(4);
        l.dongs.setCurrentIndex(l.dongModel.index(2, 0));
        l.groups.setCurrentIndex(l.groupModel.index(1, 0));
        resetPlaceLists(l.controls(), l.reload());
        QVERIFY(l.search.text().isEmpty());
        QCOMPARE(l.dongs.currentIndex().row(), 0);
        QCOMPARE(l.lotKeys.currentRow(), -1);
        QCOMPARE(l.groups.currentIndex().row(), 0);
        QCOMPARE(l.reloads, 2);
    }

    // Without the popup setting the window's own tab opens: on the frequent places when the store has
    // groups, else on the search results; while the window is not loaded yet the list page stays on the
    // frequent places.
    void openOnTheWindowsTab_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("hasGroups");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("loaded, groups") << true << true << QList<int>{0, 0};
        QTest::newRow("loaded, no groups") << true << false << QList<int>{0, 1};
        QTest::newRow("not loaded") << false << false << QList<int>{0};
    }
    void openOnTheWindowsTab()
    {
        QFETCH(bool, loaded);
        QFETCH(bool, hasGroups);
        QFETCH(QList<int>, shown);
        USER_SET.AddrPopup = "N";
        ToolsWindow w;
        w.gbLoad = loaded;
        int tagAtSwitch = -1;
        QObject::connect(&w.pages, &QTabWidget::currentChanged, &w.pages, [&] { tagAtSwitch = w.tag; });
        AddrToolsOpening o = w.opening();
        o.hasGroups = hasGroups;
        openAddressTools(o);
        QCOMPARE(w.pages.currentIndex(), 3);
        QCOMPARE(tagAtSwitch, 1); // the page change is the program's
        QCOMPARE(w.tag, 0);
        QCOMPARE(w.addrPages.currentIndex(), 2);
        QCOMPARE(w.lists, shown);
        QVERIFY(w.cover.isHidden());
        QCOMPARE(w.gbLoad, loaded);
        QVERIFY(!FRM_ACP_ADDR_POP);
    }

    // With the popup setting the tab is covered and the popup opens with what the window passes: its
    // sender kind and, for a window of another kind, its receiver; the window's loaded flag is true after.
    void openInThePopup_data()
    {
        QTest::addColumn<int>("senderKind");
        QTest::addColumn<bool>("withReceiver");
        QTest::newRow("intake page") << 0 << false;
        QTest::newRow("intake modify page") << 1 << false;
        QTest::newRow("courier window") << int(TFRM_ACP_ADDR_POP::kSenderOther) << true;
    }
    void openInThePopup()
    {
        QFETCH(int, senderKind);
        QFETCH(bool, withReceiver);
        USER_SET.AddrPopup = "Y";
        struct Receiver final : AddrPopReceiver
        {
            QWidget host;
            void popupAddress(const TMSG_ADDR &) override {}
            bool popupLoaded() const override { return true; }
            void popupClosed() override {}
            QWidget *popupHost() override { return &host; }
        } receiver;
        ToolsWindow w;
        w.gbLoad = true;
        AddrToolsOpening o = w.opening();
        o.oldAddr.ADDR_4 = QStringLiteral("서울 강남구 역삼동 737");
        o.gubun = senderKind == 1 ? 1 : 0;
        o.senderKind = senderKind;
        o.receiver = withReceiver ? &receiver : nullptr;
        o.senderTag = 7;
        o.storeRow = -1;
        o.destinationEmpty = false;
        openAddressTools(o);
        QVERIFY(!w.cover.isHidden());
        TFRM_ACP_ADDR_POP *pop = FRM_ACP_ADDR_POP;
        QVERIFY(pop);
        QCOMPARE(pop->FI_SENDER_GUBUN, senderKind);
        QCOMPARE(pop->FI_SENDER_TAG, 7);
        QCOMPARE(pop->GI_GUBUN, o.gubun);
        QCOMPARE(pop->OLD_ADDR.ADDR_4, QStringLiteral("서울 강남구 역삼동 737"));
        QCOMPARE(pop->activeReceiver() == &receiver, withReceiver);
        QVERIFY(w.gbLoad);
        pop->hide();
    }
};

QTEST_MAIN(TestPlaceLists)
#include "tst_placelists.moc"
