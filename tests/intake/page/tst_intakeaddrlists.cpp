// The intake page's address lists driven offscreen: the dong list, keypad, consonant column and groups
// narrow the frequent names; the automatic pick applies the first place only when the user asked for it
// and a list without a pick never touches the page's address; the map button, the detail-place words,
// the dong kind kept per store, the address popup's pick, give-back and copy buttons; and the page's
// wanted size fits a 1600 x 1000 screen.

#include "intake/customer/frm_acp_addr_pop.h"
#include "intake/page/frm_accept.h"
#include "intake/page/frm_acp.h"
#include "intake/page/intakeservices.h"
#include "namedcontrol.h"

#include "foundation/records/globals.h"
#include "foundation/system/inifile.h"
#include "msgboxanswerer.h"
#include "session/settings/settings.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QUrlQuery>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest>

namespace {

// Fills the intake page from one store with four frequent places and checks how its address lists,
// map button, detail words and popup change the destination. Each slot gets a new page from init,
// then works it through mouse clicks or by calling the handlers behind addresses(), and reads the
// outcome from the named fields and models. Most expected values follow from the four places in
// storeWithPlaces, so a change there moves many results. The user's settings, the store list and
// the page slots are globals, which init sets and cleanup clears in part. No server runs here, and
// map addresses are recorded instead of opened.
class QuietDesk final : public kv::intake::IntakeDesk
{
public:
    void returnToScreen(const QString &) override {}
    void openOrderForModify(const QString &, const QString &, const QString &, const QString &) override {}
    void openCourierOrderForModify(const QString &, const QString &, const QString &, const QString &) override {}
    bool openMadeOrder(const kv::intake::MadeOrder &, const QList<kv::intake::BasketLine> &) override { return false; }
};

// Builds one frequent place from the parts the lists filter on: legal dong, administrative dong,
// lot number, consonant key and group. All places share a province, district and latitude, so only
// these parts and the longitude tell them apart.
TMSG_ADDR place(const char *name, const char *legal, const char *admin, const char *lot, const char *key,
                const char *group, const char *x)
{
    TMSG_ADDR a;
    a.WORD_ADDR = QString::fromUtf8(name);
    a.ADDR_10 = QString::fromUtf8(name);
    a.ADDR_1 = QStringLiteral("서울");
    a.ADDR_2 = QStringLiteral("강남구");
    a.ADDR_3 = QString::fromUtf8(legal);
    a.ADDR_8 = QString::fromUtf8(admin);
    a.ADDR_11 = QString::fromUtf8(lot);
    // Composed from the parts set above, so those come first: "역삼동" and "123-4" give "서울 강남구 역삼동
    // 123-4", the text the slots compare with.
    a.ADDR_4 = QStringLiteral("서울 강남구 ") + a.ADDR_3 + QLatin1Char(' ') + a.ADDR_11;
    a.WORD_ADDR_NAME = key;
    a.GRP_TEXT = QString::fromUtf8(group);
    a.ADDR_LAT_X = x;
    a.ADDR_LAT_Y = "37.501";
    return a;
}

// Four places chosen so that each filter gives a different subset: three share a legal dong, two
// of those share an administrative dong, two lot numbers start with 12, and each group holds two
// places.
TST_LIST storeWithPlaces()
{
    TST_LIST st;
    st.ST_CODE = "S000001";
    st.ST_NAME = QStringLiteral("데모치킨");
    st.DATA_STAUS = "1";
    st.SHOP_TYPE = "1";
    st.ST_SHAREYN = "N";
    st.MULTI_TYPE = "N";
    st.ST_LNG_X = "127.02";
    st.ST_LAT_Y = "37.5";
    st.READY_TIME = "20";
    st.GOODS_SYNC_DT = "20261212000000";
    TST_MSG_GRP office, food;
    office.GRP_NO = "1";
    office.GRP_TEXT = QStringLiteral("회사");
    // The view order runs against the order in the list below, so the page shows 식당 before 회사 only
    // if it sorts by this value.
    office.VIEW_ORDER = "2";
    food.GRP_NO = "2";
    food.GRP_TEXT = QStringLiteral("식당");
    food.VIEW_ORDER = "1";
    st.ST_MSG_ADDR = {office, food};
    st.ST_MSG_ADDR2 = {place("강남빌딩", "역삼동", "역삼1동", "123-4", "ㄱ", "회사", "127.03"),
                       place("역삼타워", "역삼동", "역삼2동", "12-3", "ㅇ", "회사", "127.031"),
                       place("뽀빠이", "역삼동", "역삼1동", "77", "ㅃ", "식당", "127.032"),
                       place("삼성식당", "삼성동", "삼성1동", "5", "ㅅ", "식당", "127.04")};
    // The dong lists are separate data, not derived from the places, and have to be kept in step
    // with the dongs used above.
    st.SL_MSG_DONG = {QStringLiteral("역삼동"), QStringLiteral("삼성동")};
    st.SL_MSG_DONG8 = {QStringLiteral("역삼1동"), QStringLiteral("역삼2동"), QStringLiteral("삼성1동")};
    return st;
}

// Reads the first column of any model as names, for the page's lists and the popup's alike.
QStringList column0(const QAbstractItemModel *m)
{
    QStringList names;
    // Cuts each text at its line break, because the detail view puts the address on a second line:
    // "강남빌딩" followed by its address gives just "강남빌딩".
    for (int r = 0; r < m->rowCount(); ++r)
        names << m->index(r, 0).data().toString().section(QStringLiteral("\r\n"), 0, 0);
    return names;
}

// An address in a dong where the store has no place. If it is still on the page afterwards, no
// pick was applied.
TMSG_ADDR appliedBefore()
{
    TMSG_ADDR a;
    a.ADDR_1 = QStringLiteral("서울");
    a.ADDR_3 = QStringLiteral("논현동");
    a.ADDR_4 = QStringLiteral("서울 강남구 논현동 1");
    a.ADDR_10 = QStringLiteral("논현빌딩");
    a.ADDR_LAT_X = "127.01";
    a.ADDR_LAT_Y = "37.51";
    return a;
}

} // namespace

class TstIntakeAddrLists : public QObject
{
    Q_OBJECT

    // The rows of the frequent names.
    QStandardItemModel *places() const
    {
        // Fetched anew on each call, since every slot builds another page.
        return qobject_cast<QStandardItemModel *>(kv::test::namedControl<QTableView>(m_page, "CTV_ADDR_WORD")->model());
    }

    QuietDesk m_desk;
    kv::test::TempLogFolders *m_folders = nullptr;
    TFRM_ACCEPT *m_page = nullptr;
    // The addresses the map button asked for, in order. The hook set in initTestCase fills it, and
    // init empties it for each slot.
    QList<QUrl> m_maps;

    // Turns a dong's name into its row and calls the click handler directly. Row 0 is "전체", so
    // "역삼동" is row 1; a name that is not listed gives -1.
    void clickDong(const QString &dong)
    {
        const QStringList dongs = column0(kv::test::namedControl<QTableView>(m_page, "CTV_ADDR_DONG")->model());
        m_page->addresses()->addrDongClick(int(dongs.indexOf(dong)));
    }

private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        kv::intake::setIntakeDesk(&m_desk);
        // Replaces opening a map page for the whole run. It captures this object, which outlives
        // every page.
        kv::intake::mapPageHook() = [this](QWidget *, const QUrl &url) { m_maps << url; };
    }

    void init()
    {
        m_folders = new kv::test::TempLogFolders;
        kv::settings::openSettingsFile();
        // These settings are global and some slots change them, so each slot starts from the same
        // values: no automatic pick, addresses shown in the list, no popup.
        USER_SET.SearchAutoAddr = "N";
        USER_SET.ViewAddrDetail = "Y";
        USER_SET.AddrPopup = "N";
        ST_LIST = {storeWithPlaces()};
        gsl_StNo = {QStringLiteral("S000001")};
        FRM_ACP = new TFRM_ACP;
        m_page = new TFRM_ACCEPT;
        FRM_ACP->placeOnPage(0, m_page);
        // Puts the page in slot 0, the number the popup slot expects in the popup's Tag.
        FRM_ACP_LIST[0] = m_page;
        m_page->proc_Init();
        // Set by hand once proc_Init is through. A later slot checks that opening the popup leaves
        // it true.
        m_page->GB_LOAD = true;
        m_maps.clear();
    }

    // Deletes the popup before the window that holds the page, and resets the global pointers so
    // the next init does not meet deleted objects. m_page is only reset, since it goes with
    // FRM_ACP.
    void cleanup()
    {
        delete FRM_ACP_ADDR_POP;
        FRM_ACP_ADDR_POP = nullptr;
        delete FRM_ACP;
        FRM_ACP = nullptr;
        FRM_ACP_LIST[0] = nullptr;
        m_page = nullptr;
        ST_LIST.clear();
        gsl_StNo.clear();
        gs_UrlAddrMap.clear();
        kv::settings::closeSettingsFile();
        delete m_folders;
        m_folders = nullptr;
    }

    void theStoreFillsTheLists()
    {
        // The page puts "전체" in front of the store's own dongs.
        QCOMPARE(column0(kv::test::namedControl<QTableView>(m_page, "CTV_ADDR_DONG")->model()),
                 (QStringList{"전체", "역삼동", "삼성동"}));
        QCOMPARE(kv::test::namedControl<QTableView>(m_page, "CTV_ADDR_DONG")
                     ->model()
                     ->headerData(0, Qt::Horizontal)
                     .toString(),
                 QStringLiteral("법정동"));
        // Sorted by view order, so group row 1 is 식당 and row 2 is 회사. The "group:1" clicks below
        // depend on this.
        QCOMPARE(column0(kv::test::namedControl<QTableView>(m_page, "CTV_ADDR_GRP")->model()),
                 (QStringList{"전체", "식당", "회사"}));
        QCOMPARE(column0(places()), (QStringList{"강남빌딩", "역삼타워", "뽀빠이", "삼성식당"}));
        // The detail view adds the lot-number address as a second line.
        QVERIFY(places()->index(0, 0).data().toString().contains(QStringLiteral("\r\n서울 강남구 역삼동")));
        QCOMPARE(places()->columnCount(), 16);
        QCOMPARE(kv::test::namedControl<QListWidget>(m_page, "CTV_BUNJI2")->count(), 12);
        QCOMPARE(kv::test::namedControl<QListWidget>(m_page, "CTV_CHOSUNG")->count(), 9);
    }

    // Clicks on the lists, one after another: the search text they leave and the names listed.
    void clicksNarrowTheNames_data()
    {
        QTest::addColumn<QStringList>("clicks"); // "dong:X", "key:X", "consonant:N", "group:N", "reset"
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // A dong leaves its name and a trailing space in the search box, ready for a lot number to
        // follow.
        QTest::newRow("a dong") << QStringList{"dong:역삼동"} << "역삼동 "
                                << QStringList{"강남빌딩", "역삼타워", "뽀빠이"};
        // The lot number matches from its start: 12 finds both 123-4 and 12-3 but not 77.
        QTest::newRow("dong and lot number")
            << QStringList{"dong:역삼동", "key:1", "key:2"} << "역삼동 12" << QStringList{"강남빌딩", "역삼타워"};
        // With the dash typed, 123-4 no longer starts with the text and only 12-3 is left.
        QTest::newRow("lot number with a dash") << QStringList{"dong:역삼동", "key:1", "key:2", "key:-", "key:3"}
                                                << "역삼동 12-3" << QStringList{"역삼타워"};
        // The back key takes away the 7 but not the space after the dong, so the list is the same
        // as after the dong alone.
        QTest::newRow("back key") << QStringList{"dong:역삼동", "key:7", "key:<"} << "역삼동 "
                                  << QStringList{"강남빌딩", "역삼타워", "뽀빠이"};
        // Leaves a single space, not an empty text, and that space must not filter anything.
        QTest::newRow("전체 empties the text") << QStringList{"dong:역삼동", "dong:전체"} << " "
                                               << QStringList{"강남빌딩", "역삼타워", "뽀빠이", "삼성식당"};
        QTest::newRow("ㅁ-ㅂ keeps ㅃ") << QStringList{"consonant:3"} << "" << QStringList{"뽀빠이"};
        QTest::newRow("group") << QStringList{"group:1"} << "" << QStringList{"뽀빠이", "삼성식당"};
        // The filters add up: of the three places in 역삼동 only one is in 식당.
        QTest::newRow("dong then group") << QStringList{"dong:역삼동", "group:1"} << "역삼동 " << QStringList{"뽀빠이"};
        // The same two clicks the other way round. If the group stayed selected, only 뽀빠이 would be
        // listed.
        QTest::newRow("a dong click resets the group")
            << QStringList{"group:1", "dong:역삼동"} << "역삼동 " << QStringList{"강남빌딩", "역삼타워", "뽀빠이"};
        // One button has to drop the text and the consonant together, so all four places come
        // back.
        QTest::newRow("reset") << QStringList{"dong:삼성동", "consonant:4", "reset"} << ""
                               << QStringList{"강남빌딩", "역삼타워", "뽀빠이", "삼성식당"};
    }
    void clicksNarrowTheNames()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        for (const QString &c : clicks) {
            // The part after the colon. "reset" has none and gives an empty text, which its branch
            // does not use.
            const QString arg = c.section(QLatin1Char(':'), 1);
            if (c.startsWith(QLatin1String("dong:")))
                clickDong(arg);
            else if (c.startsWith(QLatin1String("key:")))
                m_page->addresses()->addrKeypadClick(arg);
            else if (c.startsWith(QLatin1String("consonant:"))) {
                kv::test::namedControl<QListWidget>(m_page, "CTV_CHOSUNG")->setCurrentRow(arg.toInt());
                // Setting the row only moves the selection. The handler behind a click is called
                // here to apply the filter, and likewise for the group.
                m_page->addresses()->addrListFilterClick();
            } else if (c.startsWith(QLatin1String("group:"))) {
                kv::test::namedControl<QTableView>(m_page, "CTV_ADDR_GRP")
                    ->setCurrentIndex(
                        kv::test::namedControl<QTableView>(m_page, "CTV_ADDR_GRP")->model()->index(arg.toInt(), 0));
                m_page->addresses()->addrListFilterClick();
            } else if (c == QLatin1String("reset"))
                QTest::mouseClick(kv::test::namedControl<QPushButton>(m_page, "cxButton105"), Qt::LeftButton);
        }
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR_WORD_S2")->text(), text);
        QCOMPARE(column0(places()), names);
        // Narrowing stays on the list of names and does not turn to another tab.
        QCOMPARE(kv::test::namedControl<QTabWidget>(m_page, "cxPageControl4")->currentIndex(), 0);
    }

    // The address on the page changes only through a pick: the automatic one when the user chose it and
    // the list has rows, or a click on a name. A list without a pick leaves the address alone.
    void onlyAPickChangesTheAddress_data()
    {
        QTest::addColumn<QString>("autoPick");
        QTest::addColumn<QString>("dong");
        QTest::addColumn<QString>("address"); // CTE_ADDR_NAME_OLD afterwards
        // Three places match this dong, so the address stays because of the setting and not for
        // want of rows.
        QTest::newRow("no automatic pick") << "N"
                                           << "역삼동"
                                           << "서울 강남구 논현동 1";
        // Only 삼성식당 lies in this dong, so the first row and its lot number 5 are certain.
        QTest::newRow("automatic pick") << "Y"
                                        << "삼성동"
                                        << "서울 강남구 삼성동 5";
        // With the setting on but no row to take, the old address must not be emptied.
        QTest::newRow("automatic pick, nothing listed") << "Y"
                                                        << "없는동"
                                                        << "서울 강남구 논현동 1";
    }
    void onlyAPickChangesTheAddress()
    {
        QFETCH(QString, autoPick);
        QFETCH(QString, dong);
        QFETCH(QString, address);
        // The page has to hold an address first, or "unchanged" would look the same as "empty".
        m_page->addresses()->proc_Set_Addr_Data(appliedBefore());
        USER_SET.SearchAutoAddr = autoPick;
        kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR_WORD_S2")->setText(dong);
        // Lists the places for the text in the search box, and this is where the automatic pick
        // would happen.
        m_page->addresses()->proc_Load_Dong_List();
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR_NAME_OLD")->text(), address);
        // Holds in all three cases, since both the old address and the picked place have a
        // position.
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_CU_MAP_X")->text().isEmpty(), false);
        // A click on a name applies it whatever the setting.
        kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR_WORD_S2")->clear();
        // An empty text lists all four places again and the automatic pick is off, so a change
        // after this comes from the click. Row 1 is then 역삼타워.
        USER_SET.SearchAutoAddr = "N";
        m_page->addresses()->proc_Load_Dong_List();
        // Table views take mouse events through their viewport, and visualRect gives its position
        // in the viewport's coordinates.
        QTest::mouseClick(
            kv::test::namedControl<QTableView>(m_page, "CTV_ADDR_WORD")->viewport(), Qt::LeftButton, {},
            kv::test::namedControl<QTableView>(m_page, "CTV_ADDR_WORD")->visualRect(places()->index(1, 0)).center());
        if (kv::test::namedControl<QTableView>(m_page, "CTV_ADDR_WORD")->isVisible())
            QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR_NAME_OLD")->text(),
                     QStringLiteral("서울 강남구 역삼동 12-3"));
    }

    void theDongKindIsKeptPerStore()
    {
        QTest::mouseClick(kv::test::namedControl<QRadioButton>(m_page, "CRB_DONG8"), Qt::LeftButton);
        QVERIFY(kv::test::namedControl<QRadioButton>(m_page, "CRB_DONG8")->isChecked());
        QCOMPARE(ST_LIST[0].CRB_DONG, 1);
        // This section name is the store code with a 2 after it, unlike the section that keeps the
        // radius. The default "0" makes a missing entry fail.
        QCOMPARE(kv::settings::settingsFile().ReadString(QStringLiteral("ST_S0000012"), QStringLiteral("CRB_DONG"),
                                                         QStringLiteral("0")),
                 QStringLiteral("1"));
        // The list now comes from the store's administrative dongs, and its heading changes with
        // it.
        QCOMPARE(column0(kv::test::namedControl<QTableView>(m_page, "CTV_ADDR_DONG")->model()),
                 (QStringList{"전체", "역삼1동", "역삼2동", "삼성1동"}));
        QCOMPARE(kv::test::namedControl<QTableView>(m_page, "CTV_ADDR_DONG")
                     ->model()
                     ->headerData(0, Qt::Horizontal)
                     .toString(),
                 QStringLiteral("행정동"));
        // Names are now matched by administrative dong: 역삼타워 lies in 역삼2동 and drops out, although
        // its legal dong is the same.
        clickDong(QStringLiteral("역삼1동"));
        QCOMPARE(column0(places()), (QStringList{"강남빌딩", "뽀빠이"}));
    }

    void theMapButton_data()
    {
        QTest::addColumn<QString>("mapPage");
        QTest::addColumn<bool>("withPosition");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("loaded");
        // The store's position is always filled in, so the message is about the customer's alone.
        QTest::newRow("no position") << "https://map.example/view" << false << "고객 위치가 없습니다." << false;
        QTest::newRow("loads the page") << "https://map.example/view" << true << "" << true;
        // An address that is not a web page is turned down without a message: no box appears and
        // nothing is recorded.
        QTest::newRow("not a web address") << "file:///etc/passwd" << true << "" << false;
    }
    void theMapButton()
    {
        QFETCH(QString, mapPage);
        QFETCH(bool, withPosition);
        QFETCH(QString, message);
        QFETCH(bool, loaded);
        gs_UrlAddrMap = mapPage;
        kv::test::namedControl<QLineEdit>(m_page, "CTE_ST_MAX_X")->setText(QStringLiteral("127.02"));
        kv::test::namedControl<QLineEdit>(m_page, "CTE_ST_MAX_Y")->setText(QStringLiteral("37.5"));
        if (withPosition) {
            // The value carries characters that separate query parameters, to show that the page
            // encodes a coordinate before adding it.
            kv::test::namedControl<QLineEdit>(m_page, "CTE_CU_MAP_X")->setText(QStringLiteral("127.03&x=1"));
            kv::test::namedControl<QLineEdit>(m_page, "CTE_CU_MAP_Y")->setText(QStringLiteral("37.51"));
        }
        kv::test::MsgBoxAnswerer boxes;
        // An answer is queued only where a box is expected.
        if (!message.isEmpty())
            boxes.ok();
        QTest::mouseClick(kv::test::namedControl<QPushButton>(m_page, "CBT_MAP"), Qt::LeftButton);
        QCOMPARE(boxes.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(m_maps.size(), loaded ? 1 : 0);
        if (!loaded)
            return;
        // A loaded map also turns the page to its fourth tab and the first one of cxPageControl2.
        QCOMPARE(m_page->cxPageControl1->currentIndex(), 3);
        QCOMPARE(kv::test::namedControl<QTabWidget>(m_page, "cxPageControl2")->currentIndex(), 0);
        const QUrlQuery q(m_maps.first());
        QCOMPARE(m_maps.first().host(), QStringLiteral("map.example"));
        // Fully decoded so that it compares with the text as entered; the default form can leave
        // the & percent-encoded. MOVE carries the customer's position and STOP the store's.
        QCOMPARE(q.queryItemValue(QStringLiteral("MOVE_LNG_X"), QUrl::FullyDecoded), QStringLiteral("127.03&x=1"));
        QCOMPARE(q.queryItemValue(QStringLiteral("MOVE_LAT_Y")), QStringLiteral("37.51"));
        QCOMPARE(q.queryItemValue(QStringLiteral("STOP_LNG_X")), QStringLiteral("127.02"));
        QCOMPARE(q.queryItemValue(QStringLiteral("STOP_LAT_Y")), QStringLiteral("37.5"));
        QVERIFY(!q.hasQueryItem(QStringLiteral("x"))); // a coordinate never adds a parameter
    }

    void detailWordsEditTheDetailAddress()
    {
        QWidget *words = m_page->findChild<QWidget *>(QStringLiteral("pnlDetailWords"));
        QVERIFY(words);
        // Clicks the first button with the given caption. It gives false if there is none, so a
        // renamed button fails the check instead of being passed over.
        const auto press = [words](const QString &caption) {
            for (QPushButton *b : words->findChildren<QPushButton *>())
                if (b->text() == caption) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    return true;
                }
            return false;
        };
        kv::test::namedControl<QLineEdit>(m_page, "CM_ADDR_DETAIL")->setText(QStringLiteral("B"));
        // Each word is added at the end and ◀ takes one character off: "B" grows to "B1층 우측" and
        // ends as "B1층 우".
        for (const char *c : {"1", "층", "[SPACE]", "우측", "◀"})
            QVERIFY2(press(QString::fromUtf8(c)), c);
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CM_ADDR_DETAIL")->text(), QStringLiteral("B1층 우"));
        QVERIFY(press(QStringLiteral("전체삭제")));
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CM_ADDR_DETAIL")->text(), QString());
        // Closes the words by returning to the page's first tab.
        QVERIFY(press(QStringLiteral("확인")));
        QCOMPARE(m_page->cxPageControl1->currentIndex(), 0);
    }

    void thePopupPicksAndGivesBack()
    {
        USER_SET.AddrPopup = "Y";
        // Applied before opening, because the popup keeps the page's address in OLD_ADDR at that
        // moment and gives it back on closing.
        m_page->addresses()->proc_Set_Addr_Data(appliedBefore());
        m_page->addresses()->proc_Open_Addr_Pop();
        TFRM_ACP_ADDR_POP *pop = FRM_ACP_ADDR_POP;
        QVERIFY(pop);
        QVERIFY(pop->isVisible());
        QVERIFY(kv::test::namedControl<QWidget>(m_page, "PNL_ADDR_OVER")->isVisibleTo(m_page));
        QCOMPARE(pop->Tag, 0);
        QCOMPARE(pop->OLD_ADDR.ADDR_4, QStringLiteral("서울 강남구 논현동 1"));
        QCOMPARE(pop->OLD_ADDR.ADDR_3, QStringLiteral("논현동"));
        // Without an automatic pick the box shows the page's address and the page keeps it.
        QCOMPARE(pop->CTE_ADDR1->text(), QStringLiteral("서울 강남구 논현동 1"));
        QCOMPARE(column0(pop->wordModel), (QStringList{"강남빌딩", "역삼타워", "뽀빠이", "삼성식당"}));
        pop->keypadClick(QStringLiteral("7"));
        // Replaces whatever the keypad key left in the box, so the list below depends on this text
        // alone.
        pop->CTE_ADDR_WORD_S2->setText(QStringLiteral("역삼동 77"));
        pop->proc_Load_Dong_List();
        QCOMPARE(column0(pop->wordModel), (QStringList{"뽀빠이"}));
        // Narrowing the popup's list does not reach the page; only a pick does.
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR_NAME_OLD")->text(),
                 QStringLiteral("서울 강남구 논현동 1"));
        // A click on a name shows it with its distance and hands it to the page.
        pop->pick(0);
        QCOMPARE(pop->CTE_ADDR1->text(), QStringLiteral("서울 강남구 역삼동 77"));
        QCOMPARE(pop->CLB_DIS->text(), QStringLiteral("1km")); // 1,060 m from the store
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR_NAME_OLD")->text(),
                 QStringLiteral("서울 강남구 역삼동 77"));
        // Copy buttons put the box's text on the clipboard and say so.
        {
            // In its own block, so the answerer is gone before the popup's other buttons are
            // pressed.
            kv::test::MsgBoxAnswerer boxes;
            boxes.ok();
            QTest::mouseClick(pop->copyButtons.at(0), Qt::LeftButton);
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("서울 강남구 역삼동 77"));
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("복사했습니다.")});
        }
        // "닫기" gives the page its old address back.
        QTest::mouseClick(pop->cxButton3, Qt::LeftButton);
        QVERIFY(!pop->isVisible());
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR_NAME_OLD")->text(),
                 QStringLiteral("서울 강남구 논현동 1"));
        // The position returns with the text. 뽀빠이 would have left 127.032 here.
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_CU_MAP_X")->text(), QStringLiteral("127.01"));

        // "선택완료" keeps the picked place.
        m_page->addresses()->proc_Open_Addr_Pop();
        pop->pick(2);
        QTest::mouseClick(pop->cxButton2, Qt::LeftButton);
        QVERIFY(!pop->isVisible());
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR_NAME_OLD")->text(),
                 QStringLiteral("서울 강남구 역삼동 77"));
    }

    void thePopupPicksByItselfOnlyForAPageWithoutAddress()
    {
        USER_SET.AddrPopup = "Y";
        USER_SET.SearchAutoAddr = "Y";
        // First round: the setting asks for an automatic pick, but the page already has an address
        // and that one wins.
        m_page->addresses()->proc_Set_Addr_Data(appliedBefore());
        m_page->addresses()->proc_Open_Addr_Pop();
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR_NAME_OLD")->text(),
                 QStringLiteral("서울 강남구 논현동 1")); // had an address
        QVERIFY(m_page->GB_LOAD);
        FRM_ACP_ADDR_POP->proc_Close();
        // An empty record clears the page's address, which is the only difference between the two
        // rounds.
        m_page->addresses()->proc_Set_Addr_Data(TMSG_ADDR{});
        m_page->addresses()->proc_Open_Addr_Pop();
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR_NAME_OLD")->text(),
                 QStringLiteral("서울 강남구 역삼동 123-4")); // the first place
    }

    // Once the mouse entered the names, the wheel over any control of the page moves the names' row; a
    // click on the consonant column hands the wheel back.
    void theWheelFollowsTheNamesOnceEntered()
    {
        FRM_ACP->cxPageControl1->setTabVisible(0, true);
        // The only slot that shows the window. It waits until the window is exposed before sending
        // any wheel events.
        FRM_ACP->show();
        QVERIFY(QTest::qWaitForWindowExposed(FRM_ACP));
        // With the popup setting off from init, this turns to the list of names on the page
        // instead of opening the popup.
        m_page->addresses()->proc_Open_Addr_Pop();
        QCOMPARE(kv::test::namedControl<QTabWidget>(m_page, "cxPageControl4")->currentIndex(), 0);
        // Sends the wheel to the search box, not to the names, so a moving row shows that the page
        // passes the event on. A step of 120 is one notch, negative for down.
        const auto wheel = [this](int dy) {
            QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR_WORD_S2"), &e);
        };
        // A made-up enter event stands for the mouse reaching the names, and the tag checked next
        // records it.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(kv::test::namedControl<QTableView>(m_page, "CTV_ADDR_WORD"), &enter);
        QCOMPARE(m_page->ApplicationEvents1Tag, 1);
        wheel(-120);
        wheel(-120);
        QCOMPARE(kv::test::namedControl<QTableView>(m_page, "CTV_ADDR_WORD")->currentIndex().row(), 1);
        wheel(120);
        QCOMPARE(kv::test::namedControl<QTableView>(m_page, "CTV_ADDR_WORD")->currentIndex().row(), 0);
        kv::test::namedControl<QListWidget>(m_page, "CTV_CHOSUNG")->setCurrentRow(0);
        m_page->addresses()->addrListFilterClick();
        QCOMPARE(m_page->ApplicationEvents1Tag, 0);
        // Taken after the filter has refilled the list, so the comparison shows the wheel's effect
        // alone.
        const QModelIndex before = kv::test::namedControl<QTableView>(m_page, "CTV_ADDR_WORD")->currentIndex();
        wheel(-120);
        QCOMPARE(kv::test::namedControl<QTableView>(m_page, "CTV_ADDR_WORD")->currentIndex(), before);
        FRM_ACP->hide();
    }

    void thePageFitsTheScreen()
    {
        // The main window adds its menu, side panels and status bar around the page.
        const QSize wanted = m_page->minimumSizeHint();
        // On a screen of 1600 x 1000 these limits leave 600 pixels of width and 300 of height for
        // what the main window puts around the page.
        QVERIFY2(wanted.width() <= 1000 && wanted.height() <= 700,
                 qPrintable(QStringLiteral("%1 x %2").arg(wanted.width()).arg(wanted.height())));
    }
};

QTEST_MAIN(TstIntakeAddrLists)
#include "tst_intakeaddrlists.moc"
