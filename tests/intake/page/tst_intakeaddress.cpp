// The intake page's address search bar driven offscreen against the test server's address service: a
// search fills the address fields from its first row, an empty result leaves them alone, a keyword row
// picked on the grid is resolved once, a repeated search is refused, and the radius is kept per store.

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
#include "testserver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace {

// Drives one intake page through its address search box and checks three things after each search:
// the fields, the result grid and the number of requests that reached the test server. Every slot
// gets a new server, settings file, store and page from init, and cleanup takes them down again.
// The page reads its store and service address from globals, so both are set before it is built.
// Nothing waits between a key press and its checks, so a search has to be finished when the key
// press returns.
const QString kPath = QStringLiteral("/kakaoGISXY_V02.asp");

// Satisfies the desk interface without doing anything. The false from openMadeOrder tells the
// caller that no order was opened.
class QuietDesk final : public kv::intake::IntakeDesk
{
public:
    void returnToScreen(const QString &) override {}
    void openOrderForModify(const QString &, const QString &, const QString &, const QString &) override {}
    void openCourierOrderForModify(const QString &, const QString &, const QString &, const QString &) override {}
    bool openMadeOrder(const kv::intake::MadeOrder &, const QList<kv::intake::BasketLine> &) override { return false; }
};

// The single store behind the page. Its code has to match the entry init puts in gsl_StNo and the
// "ST_S000001" settings section used further down.
TST_LIST demoStore()
{
    TST_LIST st;
    st.ST_CODE = "S000001";
    st.ST_NAME = QStringLiteral("데모치킨");
    st.DATA_STAUS = "1";
    st.SHOP_TYPE = "1";
    st.ST_SHAREYN = "N";
    st.MULTI_TYPE = "N";
    st.ST_LNG_X = "127.020001";
    st.ST_LAT_Y = "37.500001";
    st.READY_TIME = "20";
    st.GOODS_SYNC_DT = "20261212000000"; // goods and places loaded: opening sends nothing
    st.KEYWORD_ADDR_NO = 1;
    return st;
}

} // namespace

class TstIntakeAddress : public QObject
{
    Q_OBJECT

    // The rows of the address search results.
    QStandardItemModel *results() const
    {
        // Looked up on each call because every slot has its own page. The cast gives null if the
        // grid ever gets a model of another class.
        return qobject_cast<QStandardItemModel *>(
            kv::test::namedControl<QTableView>(m_page, "cxGridADDRGrpAll")->model());
    }

    // Handed over by address once for the whole run, so it is a member that outlives every page.
    QuietDesk m_desk;
    kv::test::TempLogFolders *m_folders = nullptr;
    kvts::TestServer *m_server = nullptr;
    // Not deleted on its own: the page is placed on FRM_ACP, and cleanup deletes that and only
    // resets this pointer.
    TFRM_ACCEPT *m_page = nullptr;

    // Enters the text in one step and then presses Return, the way a user starts a search. The
    // slots count requests straight after this returns.
    void search(const QString &text)
    {
        kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR_WORD_S2")->setText(text);
        QTest::keyClick(kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR_WORD_S2"), Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        kv::intake::setIntakeDesk(&m_desk);
    }

    // Order matters here: the temporary folders exist before the settings file is opened, the
    // server runs before its address is read, and the store lists are filled before proc_Init runs
    // on the page.
    void init()
    {
        m_folders = new kv::test::TempLogFolders;
        kv::settings::openSettingsFile();
        m_server = new kvts::TestServer;
        QVERIFY(m_server->start());
        gs_UrlGeocode = m_server->httpUrl(kPath);
        ST_LIST = {demoStore()};
        gsl_StNo.clear();
        gsl_StNo.append(QStringLiteral("S000001"));
        FRM_ACP = new TFRM_ACP;
        m_page = new TFRM_ACCEPT;
        FRM_ACP->placeOnPage(0, m_page);
        FRM_ACP->cxPageControl1->setTabVisible(0, true);
        m_page->proc_Init();
        // A shared starting condition, checked here so that a page in another state fails before
        // any slot relies on it.
        QCOMPARE(m_page->CTV_ADDR_GRPTag, 0);
    }

    // Undoes init: the windows go first, then the globals they read, then the server. The settings
    // file is closed before the folders are deleted.
    void cleanup()
    {
        delete FRM_ACP_ADDR_POP;
        FRM_ACP_LIST[0] = nullptr;
        // Puts back what the popup slot changes. USER_SET is global and would otherwise carry "Y"
        // into the next slot.
        USER_SET.AddrPopup = "N";
        delete FRM_ACP;
        FRM_ACP = nullptr;
        m_page = nullptr;
        ST_LIST.clear();
        gsl_StNo.clear();
        gs_UrlGeocode.clear();
        delete m_server;
        m_server = nullptr;
        kv::settings::closeSettingsFile();
        delete m_folders;
        m_folders = nullptr;
    }

    void searchFillsTheAddressAndAnEmptyResultKeepsIt()
    {
        // The store has no distance of its own and the settings are new, so this is the default
        // radius.
        QCOMPARE(kv::test::namedControl<QComboBox>(m_page, "CCB_DISTANCE")->currentText(), QStringLiteral("5"));
        search(QStringLiteral("데모파이낸스타워"));
        // One search sends two requests to the same path, so the second search below brings the
        // count to 4.
        QCOMPARE(m_server->httpRequests(kPath).size(), 2);
        QCOMPARE(results()->rowCount(), 2);
        QCOMPARE(kv::test::namedControl<QTabWidget>(m_page, "cxPageControl4")->currentIndex(),
                 1); // the result list is shown
        // The window is never shown here, so isVisible would be false. isVisibleTo asks only
        // whether the grid would show within its tabs.
        QVERIFY(kv::test::namedControl<QTableView>(m_page, "cxGridADDRGrpAll")
                    ->isVisibleTo(kv::test::namedControl<QTabWidget>(m_page, "cxPageControl4")));
        QCOMPARE(kv::test::namedControl<QTableView>(m_page, "cxGridADDRGrpAll")->currentIndex().row(), 0);
        // The page joins both forms of the address in one field: the lot address, then the road
        // part in brackets.
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR1")->text(),
                 QStringLiteral("서울 강남구 역삼동 737[테헤란로 152]"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR1")->toolTip(), QStringLiteral("역삼동"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR_NAME")->text(),
                 QStringLiteral("데모파이낸스타워"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_AREA1")->text(), QStringLiteral("서울"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_CU_MAP_X")->text(), QStringLiteral("127.036400"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_CU_MAP_Y")->text(), QStringLiteral("37.500060"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_CU_ADDR_11")->text(), QStringLiteral("737"));

        // A text without matches still costs its two requests and empties the grid, but the fields
        // keep the address of the search before.
        search(QStringLiteral("없는주소"));
        QCOMPARE(m_server->httpRequests(kPath).size(), 4);
        QCOMPARE(results()->rowCount(), 0);
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR1")->text(),
                 QStringLiteral("서울 강남구 역삼동 737[테헤란로 152]"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_CU_MAP_X")->text(), QStringLiteral("127.036400"));
    }

    void frequentPlacesComeFirstInTheirOwnColour()
    {
        TMSG_ADDR place;
        place.ADDR_NO = QStringLiteral("1001");
        place.WORD_ADDR = QStringLiteral("단골타워");
        place.ADDR_1 = QStringLiteral("서울특별시");
        place.ADDR_4 = QStringLiteral("서울 강남구 역삼동 737");
        place.ADDR_6 = QStringLiteral("서울 강남구 테헤란로 152");
        place.ADDR_10 = QStringLiteral("데모파이낸스타워");
        place.ADDR_LAT_X = QStringLiteral("127.036400");
        place.ADDR_LAT_Y = QStringLiteral("37.500060");
        // Added after the page was set up, so the search has to read the store's places at the
        // time it runs.
        ST_LIST[0].ST_MSG_ADDR2 = {place};
        // The text matches the place's ADDR_10, not its WORD_ADDR, which is a different name.
        search(QStringLiteral("데모파이낸스타워"));
        // One frequent place plus the two rows the server returns for this text.
        QCOMPARE(results()->rowCount(), 3);
        // Column 13 holds the place's own number here, while rows from the service carry "keyword"
        // or "address" in it.
        QCOMPARE(results()->item(0, 13)->text(), QStringLiteral("1001"));
        QCOMPARE(results()->item(0, 0)->background().color(), QColor(0xA6, 0xCA, 0xF0));
        QCOMPARE(results()->item(1, 0)->background().color(), QColor(Qt::white));
        // The server's first row would give "서울" here, so the longer form can only come from the
        // frequent place.
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_AREA1")->text(),
                 QStringLiteral("서울특별시")); // the place was taken over
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR_NAME")->text(),
                 QStringLiteral("데모파이낸스타워"));
    }

    void aKeywordRowPickedOnTheGridIsResolvedOnce()
    {
        search(QStringLiteral("역삼데모광장"));
        const int k = 1;
        QCOMPARE(results()->item(k, 13)->text(), QStringLiteral("keyword"));
        // Counted after the search, so that only requests caused by picking rows are measured.
        const qsizetype before = m_server->httpRequests(kPath).size();
        kv::test::namedControl<QTableView>(m_page, "cxGridADDRGrpAll")->setCurrentIndex(results()->index(k, 0));
        QCOMPARE(m_server->httpRequests(kPath).size(), before + 1);
        // The row is marked as resolved in the model itself, which is why picking it later needs
        // no request.
        QCOMPARE(results()->item(k, 13)->text(), QStringLiteral("address"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR_NAME")->text(), QStringLiteral("역삼데모광장"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR_NAME_NEW")->text(),
                 QStringLiteral("서울 강남구 강남대로 396"));
        QVERIFY(kv::test::namedControl<QTableView>(m_page, "cxGridADDRGrpAll")->isEnabled());
        // Moves away and back, because setting the index that is already current would signal no
        // change. Neither move may send anything.
        kv::test::namedControl<QTableView>(m_page, "cxGridADDRGrpAll")->setCurrentIndex(results()->index(0, 0));
        kv::test::namedControl<QTableView>(m_page, "cxGridADDRGrpAll")->setCurrentIndex(results()->index(k, 0));
        QCOMPARE(m_server->httpRequests(kPath).size(), before + 1);
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR_NAME")->text(), QStringLiteral("역삼데모광장"));
    }

    void repeatedAndEmptySearchesAreRefused()
    {
        kv::test::MsgBoxAnswerer boxes;
        // Two answers are queued before the searches, one for each refusal, since a message box
        // would otherwise block the test.
        boxes.ok().ok();
        search(QStringLiteral("데모월드"));
        // Differs from the first text only by a trailing space and still counts as the same
        // search.
        search(QStringLiteral("데모월드 "));
        kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR_WORD_S2")->clear();
        kv::test::namedControl<QPushButton>(m_page, "btnGrpAllGoodsWordSearch")->click();
        QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("검색어를 변경하세요"),
                                             QStringLiteral("검색어가 있어야 조회할 수 있습니다.")}));
        // Both requests belong to the first search; neither refusal reached the server.
        QCOMPARE(m_server->httpRequests(kPath).size(), 2);
        QVERIFY(kv::test::namedControl<QPushButton>(m_page, "btnGrpAllGoodsWordSearch")->isEnabled());
    }

    // The popup searches like the page: the radius it reads from the store's settings, the results on
    // its result list, the first row shown in its box and handed to the page; a repeated text is refused.
    void thePopupSearchesAndHandsTheFirstRowOver()
    {
        // Written before the popup opens, and different from the default of 5, so a 3 in its box
        // can only come from the settings.
        kv::settings::settingsFile().WriteString(QStringLiteral("ST_S000001"), QStringLiteral("LAST_DISTANCE"),
                                                 QStringLiteral("3"));
        USER_SET.AddrPopup = "Y";
        // The page is registered in slot 0 and its Tag is set to the same number before the popup
        // is opened from it.
        FRM_ACP_LIST[0] = m_page;
        m_page->Tag = 0;
        m_page->addresses()->proc_Open_Addr_Pop();
        TFRM_ACP_ADDR_POP *pop = FRM_ACP_ADDR_POP;
        QVERIFY(pop && pop->isVisible());
        QCOMPARE(pop->CCB_DISTANCE->currentText(), QStringLiteral("3"));
        QCOMPARE(pop->cxPageControl4->currentIndex(), 1); // a store without groups opens on its search page
        pop->CTE_ADDR_WORD_S2->setText(QStringLiteral("데모파이낸스타워"));
        QTest::keyClick(pop->CTE_ADDR_WORD_S2, Qt::Key_Return);
        QCOMPARE(m_server->httpRequests(kPath).size(), 2);
        // The box counts kilometres and the request metres: 3 becomes 3000.
        QVERIFY(m_server->httpRequests(kPath).first().body.contains("radius=3000"));
        QCOMPARE(pop->resultModel->rowCount(), 2);
        QCOMPARE(pop->cxPageControl4->currentIndex(), 1);
        // Unlike the page's own field of this name, the popup shows the lot address without the
        // road part.
        QCOMPARE(pop->CTE_ADDR1->text(), QStringLiteral("서울 강남구 역삼동 737"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR_NAME_OLD")->text(),
                 QStringLiteral("서울 강남구 역삼동 737"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_CU_MAP_X")->text(), QStringLiteral("127.036400"));
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        // The text is still in the box, so this second Return repeats the search and is refused
        // without a request.
        QTest::keyClick(pop->CTE_ADDR_WORD_S2, Qt::Key_Return);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("검색어를 변경하세요")});
        QCOMPARE(m_server->httpRequests(kPath).size(), 2);
        pop->proc_Close();
        QVERIFY(!pop->isVisible());
    }

    void theRadiusIsKeptPerStore()
    {
        const int ten = kv::test::namedControl<QComboBox>(m_page, "CCB_DISTANCE")->findText(QStringLiteral("10"));
        QVERIFY(ten >= 0);
        kv::test::namedControl<QComboBox>(m_page, "CCB_DISTANCE")->setCurrentIndex(ten);
        // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex,
        // so the signal is sent by hand.
        emit kv::test::namedControl<QComboBox>(m_page, "CCB_DISTANCE")->activated(ten);
        // The choice has to reach both the store record in memory and the settings file. The empty
        // default below makes a missing entry fail.
        QCOMPARE(ST_LIST[0].LAST_DISTANCE.str(), QStringLiteral("10"));
        QCOMPARE(kv::settings::settingsFile().ReadString(QStringLiteral("ST_S000001"), QStringLiteral("LAST_DISTANCE"),
                                                         QString()),
                 QStringLiteral("10"));
        search(QStringLiteral("데모월드"));
        // The next search uses the new radius at once: 10 becomes 10000.
        QCOMPARE(m_server->httpRequests(kPath).first().body.contains("radius=10000"), true);
    }
};

// The test class is declared in this source file, so its moc output has to be included below.
QTEST_MAIN(TstIntakeAddress)
#include "tst_intakeaddress.moc"
