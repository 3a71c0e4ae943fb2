// The intake page without the main window: opening a new order, the ordering store, closing and the
// rights of a modified order, driven offscreen.
#include "../intake_testkit.h"
#include "intake/customer/orderhistory.h"
#include "intake/money/deliveryconditionspanel.h"
#include "intake/money/transferpanel.h"
#include "intake/page/frm_accept.h"
#include "intake/page/frm_acp.h"
#include "intake/page/intakeservices.h"
#include "intake/page/openingguard.h"
#include "intake/save/madeorder.h"

#include "foundation/records/globals.h"
#include "msgboxanswerer.h"
#include "namedcontrol.h"
#include "session/lists/codetables.h"
#include "testenv.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

#include <stdexcept>

namespace {

// Stands in for the program's desk and turns each call into one entry of a single list, so a test
// can compare both what was asked for and in what order. returnToScreen("FRM_ORD") leaves
// "FRM_ORD", while opening order 1001 for change leaves "modify:1001". The prefixes keep the three
// ways of opening an order apart from a plain return to a screen.
class RecordingDesk final : public kv::intake::IntakeDesk
{
public:
    // Lives as long as the test object, so entries would run on from one test into the next if
    // init() did not clear it.
    QStringList screens;
    void returnToScreen(const QString &screen) override { screens << screen; }
    void openOrderForModify(const QString &ordNo, const QString &, const QString &, const QString &) override
    {
        screens << QStringLiteral("modify:") + ordNo;
    }
    void openCourierOrderForModify(const QString &ordNo, const QString &, const QString &, const QString &) override
    {
        screens << QStringLiteral("quick:") + ordNo;
    }
    bool openMadeOrder(const kv::intake::MadeOrder &order, const QList<kv::intake::BasketLine> &) override
    {
        // Just the order number is kept; the basket lines are ignored, and the false tells the
        // caller that no order was opened.
        screens << QStringLiteral("made:") + order.ordNo;
        return false;
    }
};

// Builds a row with the fields an opening reads, so that the tests differ in code, name, status,
// shop type and lock time alone. The name goes through fromUtf8 because it holds Korean text; the
// other literals are plain ASCII.
TST_LIST store(const char *code, const char *name, const char *status, const char *shop, int lock)
{
    TST_LIST st;
    st.ST_CODE = code;
    st.ST_NAME = QString::fromUtf8(name);
    st.DATA_STAUS = status;
    st.SHOP_TYPE = shop;
    st.ST_SHAREYN = "N";
    st.MULTI_TYPE = "N";
    // The lock time is given in seconds and reaches the page as the text of a choice: 45 shows as
    // "50초" and 200 as "5분". The tests below rely on both pairs.
    st.DVRY_LOCK_TIME = lock;
    st.ST_LNG_X = "127.0276";
    st.ST_LAT_Y = "37.4979";
    // Comes back in CCB_WAIT_TIME as "20분".
    st.READY_TIME = "20";
    st.GOODS_SYNC_DT = "20261212000000"; // goods already loaded: no request
    return st;
}

} // namespace

// A control of one of the page's sections, as the section holds it.
using SectionControl = QObject *(*)(TFRM_ACCEPT &);
// QTest columns store their values in a QVariant, so the function pointer type has to be known to
// the meta-type system. The macro must stand at global scope, after the alias and before the first
// addColumn that uses it.
Q_DECLARE_METATYPE(SectionControl)

class TestIntakePage : public QObject
{
    Q_OBJECT

    RecordingDesk m_desk;
    // Not deleted on its own: init() places it on a page of FRM_ACP, and cleanup() deletes FRM_ACP
    // and merely resets this pointer.
    TFRM_ACCEPT *m_page = nullptr;

private slots:
    // Runs once, before the first init(). The desk is handed over by address and is a member of
    // the test object, so it outlives the pages that call it.
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        kv::intake::setIntakeDesk(&m_desk);
    }

    // Runs before each test and before each data row, so a row may change the store list or the
    // page freely. It stops short of proc_Init: the tests set the kind of order, the store or the
    // list first and then open the page themselves.
    void init()
    {
        // A courier customer first (never listed), then a delivery store and a suspended errand store.
        ST_LIST = {store("S000009", "퀵고객", "1", "4", 0), store("S000001", "행복치킨", "1", "1", 45),
                   store("S000002", "편의점심부름", "2", "2", 200)};
        // gsl_StNo holds the codes of ST_LIST in the same order. A test that inserts a store in
        // one list has to insert it at the same place in the other.
        gsl_StNo.clear();
        for (const TST_LIST &st : ST_LIST)
            gsl_StNo.append(st.ST_CODE.str());
        // The frame comes first because the page is placed on it. It is a global that the tests
        // also read, for the tabs and for the page's visibility.
        FRM_ACP = new TFRM_ACP;
        m_page = new TFRM_ACCEPT;
        // 0 opens a new order. The tests of a modified order set 1 before they call proc_Init.
        m_page->GI_GUBUN = 0;
        m_page->Tag = 0;
        FRM_ACP->placeOnPage(0, m_page);
        FRM_ACP->cxPageControl1->setTabVisible(0, true);
        // Cleared last, so that nothing recorded while the frame and page were built counts in the
        // test.
        m_desk.screens.clear();
    }

    // The widgets go before the lists, so no page is left while the store data it was opened on is
    // emptied. The global is reset to null because init() assigns a new frame next time.
    void cleanup()
    {
        delete FRM_ACP;
        FRM_ACP = nullptr;
        m_page = nullptr;
        ST_LIST.clear();
        gsl_StNo.clear();
    }

    // Every section builds its controls into the page under their own names: the page finds each by name
    // (tests and roads do), once. A control the section still hands out is the one it holds, not a copy;
    // one it keeps to itself (no accessor: a null row) is checked by name alone.
    void sectionControlsAreThePageControlsOfTheirName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<SectionControl>("control");
        // The parameter type does real work: nullptr and the captureless lambdas below both
        // convert to SectionControl when they are passed here, which streaming a lambda straight
        // into the row would not do. The control's name serves as the row's label too, so a
        // failure names the control.
        const auto row = [](const char *name, SectionControl control) {
            QTest::newRow(name) << QString::fromLatin1(name) << control;
        };
        row("CTE_CU_TEL", nullptr);
        row("cxButton19", nullptr);
        row("pnl_Cu_Old_Addr", nullptr);
        row("CTE_CU_NAME", nullptr);
        row("edCustName", nullptr);
        row("CTV_CUST_GOODS", nullptr);
        row("CTV_CU_ORD", nullptr);
        row("CRB_CUST", nullptr);
        row("cxLabel18", nullptr);
        row("cxButton14", nullptr);
        row("CBT_APP_SEND", nullptr);
        row("CTE_ADDR1",
            [](TFRM_ACCEPT &p) -> QObject * { return kv::test::namedControl<QLineEdit>(&p, "CTE_ADDR1"); });
        row("CM_ADDR_DETAIL",
            [](TFRM_ACCEPT &p) -> QObject * { return kv::test::namedControl<QLineEdit>(&p, "CM_ADDR_DETAIL"); });
        row("CTE_ADDR_WORD_S2",
            [](TFRM_ACCEPT &p) -> QObject * { return kv::test::namedControl<QLineEdit>(&p, "CTE_ADDR_WORD_S2"); });
        row("CSE_DEL_FEE", nullptr);
        row("CRB_ORD", nullptr);
        row("CCB_O8", nullptr);
        row("CCB_LOCK_TIME", nullptr);
        row("CTV_DVRY_TYPE", nullptr);
        row("CGB_DVRY_CHARGE", nullptr);
        row("CLB_DIS", nullptr);
        row("cxLabel23", nullptr);
        row("CTV_STNOLIST", nullptr);
        // Reached through the goods section's own accessor, which gives the lookup by name a
        // second pointer to be compared with.
        row("CTL_GOODS", [](TFRM_ACCEPT &p) -> QObject * { return p.goods()->goodsList(); });
        row("CCR_AMOUNT", [](TFRM_ACCEPT &p) -> QObject * { return p.goods()->amountBoxes().amount; });
        row("pnlGoodsModify", nullptr);
        row("CTV_GOODS_GRP", nullptr);
        row("PNL_OPTION", nullptr);
        row("btnCardPayed", [](TFRM_ACCEPT &p) -> QObject * { return p.money()->payKindButtons().card; });
        row("cxCurrencyEdit2", nullptr);
        row("CM_ETC", nullptr);
        row("CBT_FAV", nullptr);
        row("PPM_USER_MSG", nullptr);
        row("CTV_DVRY", nullptr);
        row("PPM_CANCEL", [](TFRM_ACCEPT &p) -> QObject * { return p.statusActions()->cancelMenu(); });
        row("pnlA2", nullptr);
        row("edtOrdTime", nullptr);
        row("CTV_ORD_HIST", nullptr);
        row("btnImgUrl", nullptr);
    }

    void sectionControlsAreThePageControlsOfTheirName()
    {
        QFETCH(QString, name);
        QFETCH(SectionControl, control);
        // The search goes through all levels below the page, so it does not matter which section
        // or group box a control sits in. A count of 0 means that the control is missing, and 2
        // that two controls share the name, which would leave a lookup by name ambiguous.
        const QList<QObject *> named = m_page->findChildren<QObject *>(name);
        QCOMPARE(named.size(), 1);
        // Rules out a layout, model or action that happens to carry the name.
        QVERIFY(qobject_cast<QWidget *>(named.first()));
        // For a null row the test ends with the checks above.
        if (control) {
            QObject *held = control(*m_page);
            QVERIFY(held);
            QCOMPARE(named.first(), held);
        }
    }

    // A first open lists the eligible stores, preselects the first one and applies it to the page.
    void newOrderOpensOnTheFirstEligibleStore()
    {
        // Set before proc_Init, since the list is filled during the opening. ST_LIST[1] is
        // S000001, which becomes row 0 of the list on the page because the courier customer ahead
        // of it is left out.
        ST_LIST[1].CASH_ST = "1234567";
        m_page->proc_Init();
        const QAbstractItemModel *listed = kv::test::namedControl<QTableView>(m_page, "CTV_STNOLIST")->model();
        // Three stores were set up and two are listed; row numbers on the page therefore run one
        // behind the indexes of ST_LIST here.
        QCOMPARE(listed->rowCount(), 2);
        QCOMPARE(listed->index(0, 0).data().toString(), QStringLiteral("S000001"));
        // The store's money with its thousands marks.
        QCOMPARE(listed->index(0, 4).data().toString(), QStringLiteral("1,234,567"));
        // Row 1 is S000002, the store with status "2": a suspended store stays in the list but its
        // name is drawn in red.
        QCOMPARE(listed->index(1, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        QCOMPARE(m_page->CTE_ST_NO->text(), QStringLiteral("S000001"));
        QCOMPARE(m_page->CTE_ST_NAME->text(), QStringLiteral("행복치킨"));
        QCOMPARE(m_page->cxGroupBox17Tag, 1);
        QCOMPARE(m_page->CTV_ADDR_GRPTag, 1);
        // The tag keeps the store's exact 45 seconds, while the box can show just one of its fixed
        // choices, here "50초".
        QCOMPARE(m_page->CCB_LOCK_TIMETag, 45);
        QCOMPARE(kv::test::namedControl<QComboBox>(m_page, "CCB_LOCK_TIME")->currentText(), QStringLiteral("50초"));
        QCOMPARE(kv::test::namedControl<QComboBox>(m_page, "CCB_WAIT_TIME")->currentText(), QStringLiteral("20분"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_ST_MAX_X")->text(), QStringLiteral("127.0276"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_ST_MAX_Y")->text(), QStringLiteral("37.4979"));
        QCOMPARE(kv::test::namedControl<QLabel>(m_page, "lbMakeTime")->text(), QStringLiteral("조리시간"));
        // Both flags have to be true again once proc_Init returns. OpeningGuard, tested at the
        // end, switches such a pair off for the length of an opening.
        QVERIFY(m_page->GB_LOAD);
        QVERIFY(m_page->GB_CAL_CHARGE);
        // The page is not shown in this test, so isVisible() would be false for all its controls.
        // isVisibleTo asks whether the control would appear if the page did.
        QVERIFY(m_page->CGB_ACC->isVisibleTo(m_page));
        QCOMPARE(m_page->cxPageControl1->currentIndex(), 0);
        QVERIFY(m_page->cxPageControl1->isTabVisible(0));
        // A new order has tab 0 to itself at the front, with 5, 6 and 7 hidden. A modified order
        // does the reverse: it hides 0 and opens on 5 or 7.
        for (int t : {5, 6, 7})
            QVERIFY(!m_page->cxPageControl1->isTabVisible(t));
        QCOMPARE(kv::test::namedControl<QLabel>(m_page, "CLB_DIS")->text(), QStringLiteral("0.000km"));
    }

    // Opened again, the page keeps its store but forgets the customer, address, goods and last fee text.
    void reopenKeepsTheStoreAndEmptiesTheRest()
    {
        // No answer is lined up, because neither the pick with an empty basket nor the reopening
        // is meant to ask anything; the count at the end checks it.
        kv::test::MsgBoxAnswerer boxes;
        m_page->proc_Init();
        // Row 1 is S000002 of shop type "2", which swaps the caption from "조리시간" to "준비시간" and
        // shows cxGroupBox13 in place of cxGroupBox2. Leaving the preselected store also makes the
        // later check meaningful: a reopening that fell back to the first store would be noticed.
        m_page->stores()->pickStoreRow(1);
        QCOMPARE(m_page->CTE_ST_NO->text(), QStringLiteral("S000002"));
        QCOMPARE(kv::test::namedControl<QLabel>(m_page, "lbMakeTime")->text(), QStringLiteral("준비시간"));
        QVERIFY(!kv::test::namedControl<QGroupBox>(m_page, "cxGroupBox2")->isVisibleTo(m_page));
        QVERIFY(kv::test::namedControl<QGroupBox>(m_page, "cxGroupBox13")->isVisibleTo(m_page));
        kv::test::namedControl<QLineEdit>(m_page, "CTE_CU_TEL")->setText(QStringLiteral("010-1234-5678"));
        kv::test::namedControl<QLineEdit>(m_page, "CTE_CU_NAME")->setText(QStringLiteral("홍길동"));
        kv::test::namedControl<QLineEdit>(m_page, "CM_ADDR_DETAIL")->setText(QStringLiteral("101동 202호"));
        kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR1")->setText(QStringLiteral("서울 강남구 역삼동 1"));
        kv::test::namedControl<QLineEdit>(m_page, "edtOrdCuMemo")->setText(QStringLiteral("벨 누르지 마세요"));
        // The content does not matter as long as it is not empty, since the reopening has to clear
        // it.
        m_page->GS_DELIVERY_CHARGE = QStringLiteral("x│");
        // The round brackets make a list of one default-built line. Its content is of no interest;
        // the tests count rows.
        m_page->goods()->showGoods(QList<kv::intake::BasketLine>(1));
        // A second proc_Init on the same page object is what reopening means here. It must take
        // the store from CTE_ST_NO, as nothing else is set in between.
        m_page->proc_Init();
        QCOMPARE(m_page->CTE_ST_NO->text(), QStringLiteral("S000002"));
        // 200 seconds again: the kept store's settings are still on the page and not just its
        // code.
        QCOMPARE(kv::test::namedControl<QComboBox>(m_page, "CCB_LOCK_TIME")->currentText(), QStringLiteral("5분"));
        for (QLineEdit *e : {kv::test::namedControl<QLineEdit>(m_page, "CTE_CU_TEL"),
                             kv::test::namedControl<QLineEdit>(m_page, "CTE_CU_NAME"),
                             kv::test::namedControl<QLineEdit>(m_page, "CM_ADDR_DETAIL"),
                             kv::test::namedControl<QLineEdit>(m_page, "CTE_ADDR1"),
                             kv::test::namedControl<QLineEdit>(m_page, "edtOrdCuMemo")})
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        QCOMPARE(kv::test::namedControl<QTreeView>(m_page, "CTL_GOODS")->model()->rowCount(), 0);
        QVERIFY(m_page->GS_DELIVERY_CHARGE.isEmpty());
        // The reopening dropped a basket line without a question, whereas picking another store
        // asks first when there are goods.
        QCOMPARE(boxes.shownCount(), 0);
    }

    // A store code that is not seven characters long gives way to the first store of the list.
    void aShortStoreCodeTakesTheFirstStore()
    {
        m_page->CTE_ST_NO->setText(QStringLiteral("S1"));
        m_page->proc_Init();
        // The first store here is the first of ST_LIST, the courier customer, and not the first of
        // the list on the page, which would be S000001. The fallback does not apply the filter
        // that the list does.
        QCOMPARE(m_page->CTE_ST_NO->text(), QStringLiteral("S000009"));
        QCOMPARE(m_page->CTE_ST_NAME->text(), QStringLiteral("퀵고객"));

        // A code-only row the board's orders added for a store the session did not load is passed over.
        TST_LIST boardOnly;
        boardOnly.ST_CODE = QStringLiteral("S000177");
        // Put in front so that it is the first candidate for the fallback. It has a code of the
        // right length but no name or other data, and that has to be enough to skip it.
        ST_LIST.prepend(boardOnly);
        gsl_StNo.insert(0, QStringLiteral("S000177"));
        // The first opening left a valid seven-character code in the field, which would simply be
        // kept. The short code has to be entered again to bring the fallback about.
        m_page->CTE_ST_NO->setText(QStringLiteral("S1"));
        m_page->proc_Init();
        QCOMPARE(m_page->CTE_ST_NO->text(), QStringLiteral("S000009"));
    }

    void pickingAStore_data()
    {
        // The row counts in the list on the page: 0 is S000001, already selected by the opening,
        // and 1 is S000002. An answer of 1 is yes and 2 is no; after a no, both the store and the
        // basket must be as before.
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("goods");
        QTest::addColumn<int>("answer"); // 0 no question expected
        QTest::addColumn<QString>("store");
        QTest::addColumn<int>("goodsAfter");
        QTest::newRow("the selected store again: nothing") << 0 << true << 0 << "S000001" << 1;
        QTest::newRow("another store, empty basket") << 1 << false << 0 << "S000002" << 0;
        QTest::newRow("goods in the basket, no") << 1 << true << 2 << "S000001" << 1;
        QTest::newRow("goods in the basket, yes") << 1 << true << 1 << "S000002" << 0;
        // The list has two rows, so 7 points past its end. The pick is ignored without a question,
        // even though there are goods that a change of store would cost.
        QTest::newRow("row out of range") << 7 << true << 0 << "S000001" << 1;
    }
    void pickingAStore()
    {
        QFETCH(int, row);
        QFETCH(bool, goods);
        QFETCH(int, answer);
        QFETCH(QString, store);
        QFETCH(int, goodsAfter);
        kv::test::MsgBoxAnswerer boxes;
        m_page->proc_Init();
        // Filled after proc_Init, because an opening empties the basket.
        if (goods)
            m_page->goods()->showGoods(QList<kv::intake::BasketLine>(1));
        // Lined up before the pick, since the question comes up inside pickStoreRow and the result
        // is checked as soon as that returns.
        if (answer)
            boxes.answer(answer);
        m_page->stores()->pickStoreRow(row);
        // An exact count catches both a missing question and a needless one. last() is read just
        // where a box was expected, so it is not asked of an empty record.
        QCOMPARE(boxes.shownCount(), answer ? 1 : 0);
        if (answer)
            QCOMPARE(boxes.last().kind, QStringLiteral("Q"));
        QCOMPARE(m_page->CTE_ST_NO->text(), store);
        QCOMPARE(kv::test::namedControl<QTreeView>(m_page, "CTL_GOODS")->model()->rowCount(), goodsAfter);
    }

    // Applying a store empties the money transfer, so no receiver, amount or PIN of another store's order
    // is sent by mistake; the captions come from the edition.
    void applyingAStoreEmptiesTheMoneyTransfer()
    {
        // The opening applies S000001 itself, so the transfer is filled after it; otherwise the
        // values would be gone before the pick that is tested.
        m_page->proc_Init();
        m_page->money()->transfer()->cxTextEdit4->setText(QStringLiteral("홍길동"));
        // The field carries three values: its text, its tooltip and the tag beside it. Each gets a
        // value of its own here, because clearing the visible text alone would leave the other two
        // from the previous store.
        m_page->money()->transfer()->cxTextEdit4->setToolTip(QStringLiteral("R0001"));
        m_page->money()->transfer()->cxTextEdit4Tag = 7;
        m_page->money()->transfer()->cxCurrencyEdit1->setValue(5000);
        m_page->money()->transfer()->cxTextEdit3->setText(QStringLiteral("1234"));
        m_page->stores()->pickStoreRow(1);
        // Shows first that the store really changed. With an empty basket no question stands in
        // the way, so no answerer is needed.
        QCOMPARE(m_page->CTE_ST_NO->text(), QStringLiteral("S000002"));
        QVERIFY(m_page->money()->transfer()->cxTextEdit4->text().isEmpty());
        QVERIFY(m_page->money()->transfer()->cxTextEdit4->toolTip().isEmpty());
        QCOMPARE(m_page->money()->transfer()->cxTextEdit4Tag, 0);
        QCOMPARE(m_page->money()->transfer()->cxCurrencyEdit1->value(), 0);
        QVERIFY(m_page->money()->transfer()->cxTextEdit3->text().isEmpty());
        // Emptying the field must not turn the masking of its text off.
        QCOMPARE(m_page->money()->transfer()->cxTextEdit3->echoMode(), QLineEdit::Password);
        QCOMPARE(kv::test::namedControl<QLabel>(m_page, "cxLabel37")->text(), QStringLiteral("머니잔액"));
        QCOMPARE(kv::test::namedControl<QLabel>(m_page, "cxLabel4")->text(), QStringLiteral("배달료"));
    }

    // The name search filters the list; an empty text shows every row again.
    void storeSearch()
    {
        m_page->proc_Init();
        auto *search = kv::test::namedControl<QLineEdit>(m_page, "CTE_ST_NAME_SEARCH");
        auto *list = kv::test::namedControl<QTableView>(m_page, "CTV_STNOLIST");
        // The blanks around the word must be trimmed: the name "행복치킨" contains "치킨" but not " 치킨
        // ".
        search->setText(QStringLiteral(" 치킨 "));
        // Emits the signal directly, which spares the test a shown window and keyboard focus.
        QMetaObject::invokeMethod(search, "returnPressed");
        // The search hides rows of the view and leaves the model as it is, so the row count would
        // tell nothing and the row numbers stay the same.
        QVERIFY(!list->isRowHidden(0));
        QVERIFY(list->isRowHidden(1));
        search->clear();
        // The button runs the same search as the Enter key, so the two ways of starting it are
        // covered in one test.
        kv::test::namedControl<QPushButton>(m_page, "cxButton31")->click();
        QVERIFY(!list->isRowHidden(1));
    }

    void closingReturnsToTheScreenOfOrigin_data()
    {
        QTest::addColumn<int>("giOrd");
        QTest::addColumn<bool>("otherTab");
        QTest::addColumn<QStringList>("screens");
        QTest::newRow("live board") << 1 << false << QStringList{QStringLiteral("FRM_ORD")};
        QTest::newRow("other screen") << 0 << false << QStringList{QStringLiteral("FRM_ORD")};
        QTest::newRow("past orders") << 2 << false << QStringList{QStringLiteral("FRM_ORD_OLD")};
        QTest::newRow("unknown origin") << 3 << false << QStringList{};
        // With origin 2 alone the desk would be sent to FRM_ORD_OLD. The second visible tab is
        // what keeps the list empty.
        QTest::newRow("another page still open") << 2 << true << QStringList{};
    }
    void closingReturnsToTheScreenOfOrigin()
    {
        QFETCH(int, giOrd);
        QFETCH(bool, otherTab);
        QFETCH(QStringList, screens);
        m_page->proc_Init();
        m_page->GI_ORD = giOrd;
        // Set to a value other than 0 so that the 0 checked below must come from the closing.
        m_page->ApplicationEvents1Tag = 1;
        // Tab 3 has no page of its own in this test; its being visible is enough to count as still
        // open.
        if (otherTab)
            FRM_ACP->cxPageControl1->setTabVisible(3, true);
        // The frame stays hidden, so this just marks the page as shown within it. Without it,
        // isVisibleTo could be false before the click and would prove nothing.
        m_page->show();
        m_page->CBT_CLOSE->click();
        QVERIFY(!m_page->isVisibleTo(FRM_ACP));
        QVERIFY(!FRM_ACP->cxPageControl1->isTabVisible(0));
        QCOMPARE(m_page->ApplicationEvents1Tag, 0);
        // The whole list is compared, so a second return or an unexpected opening of an order
        // fails as well.
        QCOMPARE(m_desk.screens, screens);
        // The frame must move to the tab that is left and not stay on the one just hidden.
        if (otherTab)
            QCOMPARE(FRM_ACP->cxPageControl1->currentIndex(), 3);
    }

    // The fee's breakdown opens over the foot of the goods list: the customer's fields and the amounts stay
    // where the user is typing, at the size the console opens the page with and at a smaller one.
    void feeBreakdownMovesNothing_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("opening size") << QSize(1040, 720);
        QTest::newRow("smaller") << QSize(900, 560);
    }
    void feeBreakdownMovesNothing()
    {
        QFETCH(QSize, size);
        m_page->proc_Init();
        FRM_ACP->resize(size);
        FRM_ACP->show();
        // The positions are settled once the window is on screen and laid out. Measured earlier,
        // they could change for reasons that have nothing to do with the breakdown.
        QVERIFY(QTest::qWaitForWindowExposed(FRM_ACP));
        QCoreApplication::processEvents();
        // Gives position and size in the page's coordinates. The controls sit in different
        // parents, so their own geometry could stay equal while a parent moved, and could not be
        // compared with one another.
        const auto placeOf = [this](QWidget *w) { return QRect(w->mapTo(m_page, QPoint(0, 0)), w->size()); };
        QWidget *customer = kv::test::namedControl<QWidget>(m_page, "pnlCustArea");
        const QRect customerBefore = placeOf(customer);
        const QRect amountsBefore = placeOf(m_page->cxGroupBox24);
        const QRect telBefore = placeOf(kv::test::namedControl<QLineEdit>(m_page, "CTE_CU_TEL"));
        QGroupBox *breakdown = kv::test::namedControl<QGroupBox>(m_page, "CGB_DVRY_CHARGE");
        // Filled before it is shown, so that the box takes its place with two lines of text in it.
        kv::test::namedControl<QPlainTextEdit>(m_page, "CMM_DVRY_CHARGE")
            ->setPlainText(QStringLiteral("기본 3,000원\n거리 할증 1,000원"));
        breakdown->show();
        // Lets the layout requests caused by showing the box take effect. Without this the
        // positions could match simply because nothing had been laid out yet.
        QCoreApplication::processEvents();
        QVERIFY(breakdown->isVisible());
        QCOMPARE(placeOf(customer), customerBefore);
        QCOMPARE(placeOf(m_page->cxGroupBox24), amountsBefore);
        QCOMPARE(placeOf(kv::test::namedControl<QLineEdit>(m_page, "CTE_CU_TEL")), telBefore);
        // Over the goods list, whole, and on top of it.
        const QRect goods = placeOf(kv::test::namedControl<QGroupBox>(m_page, "cxGroupBox1"));
        QVERIFY2(goods.contains(placeOf(breakdown)), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                    .arg(placeOf(breakdown).x())
                                                                    .arg(placeOf(breakdown).y())
                                                                    .arg(breakdown->width())
                                                                    .arg(breakdown->height())));
        // A box squeezed to almost nothing would also lie within the goods list; the least height
        // rules that out.
        QVERIFY(breakdown->height() > 40);
        breakdown->hide();
        QCoreApplication::processEvents();
        // Hiding the box must not shift anything either.
        QCOMPARE(placeOf(customer), customerBefore);
        FRM_ACP->hide();
    }

    // A modified order of another store: conditions and phone locked, the fee edit still usable.
    void rightsOfAModifiedOrder()
    {
        m_page->proc_Init();
        // Stands for opening another store's order, without the rest of such an opening.
        m_page->proc_SetEnable(false);
        QVERIFY(!m_page->cxGroupBox23->isEnabled());
        QVERIFY(!kv::test::namedControl<QLineEdit>(m_page, "CTE_CU_TEL")->isEnabled());
        QVERIFY(!kv::test::namedControl<QLineEdit>(m_page, "edtCuTel")->isEnabled());
        QVERIFY(kv::test::namedControl<QSpinBox>(m_page, "CSE_DEL_FEE")->isEnabled());
        // A child of a disabled widget is disabled too in Qt, so the fee edit can stay usable just
        // by leaving cxGroupBox23 before that is locked. This line checks the move, the one above
        // its effect.
        QVERIFY(!m_page->cxGroupBox23->isAncestorOf(kv::test::namedControl<QSpinBox>(m_page, "CSE_DEL_FEE")));
        m_page->proc_SetEnable(true);
        QVERIFY(m_page->cxGroupBox23->isEnabled());
        QVERIFY(kv::test::namedControl<QLineEdit>(m_page, "CTE_CU_TEL")->isEnabled());
        // Giving the rights back must also return the fee edit to its group; otherwise a page used
        // for another store's order would keep the changed layout for the next one.
        QVERIFY(m_page->cxGroupBox23->isAncestorOf(kv::test::namedControl<QSpinBox>(m_page, "CSE_DEL_FEE")));
        QVERIFY(kv::test::namedControl<QSpinBox>(m_page, "CSE_DEL_FEE")->isEnabled());
    }

    // The store's frequent-place groups follow "전체" in their order; a store without groups of its own
    // lists the built-in "기타" group.
    void frequentPlaceGroupsOfTheStore()
    {
        TST_MSG_GRP a, b;
        a.GRP_NO = "11";
        a.GRP_TEXT = QStringLiteral("아파트");
        a.VIEW_ORDER = "2";
        b.GRP_NO = "12";
        b.GRP_TEXT = QStringLiteral("학교");
        b.VIEW_ORDER = "x";
        // Given in the order 11, 12, which is the reverse of the expected result, so a list that
        // was not sorted fails.
        ST_LIST[1].ST_MSG_ADDR = {a, b};
        ST_LIST[1].CRB_DONG = 1;
        m_page->proc_Init();
        const QAbstractItemModel *m = kv::test::namedControl<QTableView>(m_page, "CTV_ADDR_GRP")->model();
        QVERIFY(m);
        // "전체" and the two groups. Its order of -1 puts it ahead of any group numbered from 0 up.
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("전체"));
        QCOMPARE(m->index(0, 2).data().toString(), QStringLiteral("-1"));
        // Sorted by the order: "학교" (not a number: 1) before "아파트" (2).
        QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("12"));
        QCOMPARE(m->index(1, 2).data().toString(), QStringLiteral("1"));
        QCOMPARE(m->index(2, 1).data().toString(), QStringLiteral("11"));
        QCOMPARE(kv::test::namedControl<QTableView>(m_page, "CTV_ADDR_GRP")->currentIndex().row(), 0);
        // CRB_DONG of the store decides which button is checked: the 1 set above selects
        // CRB_DONG8, and the second store, which leaves the field at its default, selects
        // CRB_DONG.
        QVERIFY(kv::test::namedControl<QRadioButton>(m_page, "CRB_DONG8")->isChecked());
        QCOMPARE(m_page->cxGroupBox36Tag, 0);
        kv::test::MsgBoxAnswerer boxes;
        m_page->stores()->pickStoreRow(1); // a store without groups of its own: only the built-in "기타" once loaded
        // Read through the model pointer taken before the pick, so the groups have to be refilled
        // in the same model and not in a new one.
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral("기타"));
        QVERIFY(kv::test::namedControl<QRadioButton>(m_page, "CRB_DONG")->isChecked());
    }

    // The status-action buttons of a modified order: all usable for an own order, none for one opened
    // from the past orders, and for another store's order only the two the order's state allows.
    void statusButtonRights_data()
    {
        // S999999 is not in ST_LIST and so counts as another store. Origin 2, the past orders,
        // outweighs everything else: its rows expect false throughout, for the own store too.
        QTest::addColumn<QString>("store");
        QTest::addColumn<int>("origin");
        QTest::addColumn<QString>("stateDown"); // the history's state button that is down
        QTest::addColumn<bool>("others");       // every other status button
        QTest::addColumn<bool>("designate");    // cxButton28
        QTest::addColumn<bool>("cancelDispatch");
        QTest::newRow("own order") << "S000001" << 1 << "CBT_2001" << true << true << true;
        QTest::newRow("own order from the past orders") << "S000001" << 2 << "CBT_2001" << false << false << false;
        QTest::newRow("another store's requested order") << "S999999" << 1 << "CBT_2001" << true << true << false;
        QTest::newRow("another store's dispatched order") << "S999999" << 1 << "CBT_3001" << true << false << true;
        QTest::newRow("another store's, from the past orders")
            << "S999999" << 2 << "CBT_3001" << false << false << false;
    }
    void statusButtonRights()
    {
        QFETCH(QString, store);
        QFETCH(int, origin);
        QFETCH(QString, stateDown);
        QFETCH(bool, others);
        QFETCH(bool, designate);
        QFETCH(bool, cancelDispatch);
        QList<QPushButton *> buttons;
        // The page looks these buttons up by name, so the test puts plain ones under it with the
        // right names. As children of the page they are deleted with it.
        for (const QString &name : kv::intake::StatusActionsPanel::statusButtonNames()) {
            auto *b = new QPushButton(m_page);
            b->setObjectName(name);
            b->setEnabled(false); // left over from the last order
            buttons << b;
        }
        for (const char *state : {"CBT_2001", "CBT_3001"}) {
            auto *b = new QPushButton(m_page);
            b->setObjectName(QLatin1String(state));
            // Has to come before setChecked, which has no effect on a button that is not
            // checkable.
            b->setCheckable(true);
            b->setChecked(stateDown == QLatin1String(state));
        }
        // Kind, origin and store must all be in place before proc_Init, as the rights are worked
        // out during the opening.
        m_page->GI_GUBUN = 1;
        m_page->GI_ORD = origin;
        m_page->CTE_ST_NO->setText(store);
        m_page->proc_Init();
        // Guards the loop below: with an empty or shortened list of names it would pass while
        // checking little or nothing.
        QCOMPARE(buttons.size(), 28);
        for (QPushButton *b : buttons) {
            // Two of the 28 buttons have expectations of their own, cxButton28 and cxButton32; the
            // other 26 share one. For a dispatched order of another store that gives false, true
            // and true.
            const bool expected = b->objectName() == QLatin1String("cxButton28")   ? designate
                                  : b->objectName() == QLatin1String("cxButton32") ? cancelDispatch
                                                                                   : others;
            QVERIFY2(b->isEnabled() == expected, qPrintable(b->objectName()));
        }
    }

    // A modified order of a store outside the user's list opens on the designated dispatch (a same-day
    // order on its history), with the conditions locked, the phone read-only and no money transfer.
    void modifyingAnOrderOfAnotherStore_data()
    {
        // The order type matters for another store alone in these rows: empty leads to tab 7,
        // "1009" to tab 5, the tab that an own order opens on. The rights are locked in both
        // cases.
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("locked");
        QTest::newRow("own store") << "S000001"
                                   << "" << 5 << false;
        QTest::newRow("other store, delivery") << "S999999"
                                               << "" << 7 << true;
        QTest::newRow("other store, same-day") << "S999999"
                                               << "1009" << 5 << true;
    }
    void modifyingAnOrderOfAnotherStore()
    {
        QFETCH(QString, store);
        QFETCH(QString, orderType);
        QFETCH(int, tab);
        QFETCH(bool, locked);
        m_page->GI_GUBUN = 1;
        m_page->sOrderType = orderType;
        m_page->CTE_ST_NO->setText(store);
        m_page->proc_Init();
        QVERIFY(!m_page->cxPageControl1->isTabVisible(0));
        QCOMPARE(m_page->cxPageControl1->currentIndex(), tab);
        QCOMPARE(m_page->cxGroupBox23->isEnabled(), !locked);
        // edtCuTel takes the place of the usual phone field for a locked order and stays hidden
        // for an own one.
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "edtCuTel")->isVisibleTo(m_page), locked);
        // Tab 6 is the money transfer, which is offered for own orders.
        QCOMPARE(m_page->cxPageControl1->isTabVisible(6), !locked);
        // Must hold in all rows, since a locked order has its fee edit moved out of the locked
        // group.
        QVERIFY(kv::test::namedControl<QSpinBox>(m_page, "CSE_DEL_FEE")->isEnabled());
        QVERIFY(m_page->GB_LOAD);
        QVERIFY(m_page->GB_CAL_CHARGE);
    }

    // The loaded order names its delivery group: the own store's first item stands for its own group (named
    // by the list), a store outside the user's list takes the name from the main window's groups wherever
    // the order's group sits among them.
    void loadedOrderNamesItsDeliveryGroup_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("name");
        // The own store shows the prefix "(내그룹)", which comes from its list of groups; the same
        // code G01 on another store's order gives the bare name. A code found in neither place,
        // G77, leaves the name empty.
        QTest::newRow("own store, own group") << "S000001"
                                              << "G01"
                                              << "(내그룹)강남그룹";
        QTest::newRow("other store, first group") << "S999999"
                                                  << "G01"
                                                  << "강남그룹";
        QTest::newRow("other store, second group") << "S999999"
                                                   << "G02"
                                                   << "서초그룹";
        QTest::newRow("other store, unknown group") << "S999999"
                                                    << "G77"
                                                    << "";
    }
    void loadedOrderNamesItsDeliveryGroup()
    {
        QFETCH(QString, store);
        QFETCH(QString, group);
        QFETCH(QString, name);
        // Makes G01 the own store's group, which the first row needs; the other rows do not use
        // this store.
        ST_LIST[1].DVRY_TYPE_CD = "G01";
        // The pickers are shared by the whole program, so the old value is put back right after
        // the header is applied. That happens before the comparison because a failing QCOMPARE
        // returns from the function at once and would skip it.
        const kv::CodeItems saved = kv::codePickers().CCB_O8;
        kv::codePickers().CCB_O8 = {{QStringLiteral("G01"), QStringLiteral("강남그룹")},
                                    {QStringLiteral("G02"), QStringLiteral("서초그룹")}};
        m_page->GI_GUBUN = 1;
        m_page->CTE_ST_NO->setText(store);
        m_page->proc_Init();
        // The header is read by position, so a full row of 90 empty columns is made and just those
        // under test are filled. applyOrderHeader comes after proc_Init, which would otherwise
        // empty what it had shown.
        QStringList columns(90);
        columns[2] = QStringLiteral("1001");
        columns[4] = store;
        columns[5] = QStringLiteral("가게");
        columns[38] = group;
        m_page->applyOrderHeader(kv::intake::OrderHeader(columns));
        kv::codePickers().CCB_O8 = saved;
        QCOMPARE(kv::test::namedControl<QLineEdit>(m_page, "CTE_DVRY_TYPE_NAME")->text(), name);
    }

    // A loaded order's fee and supports may come with decimals ("3000.0000"): the fee row shows them rounded,
    // so that the modify save sends the distributor's support back as loaded, not as 0.
    void loadedOrderShowsItsFeeAndSupports_data()
    {
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("distributor");
        QTest::addColumn<QString>("store");
        QTest::addColumn<int>("shownFee"); // the fee and the store support
        QTest::addColumn<int>("shownDistributor");
        QTest::addColumn<QString>("shownStore");
        QTest::newRow("whole") << "3000"
                               << "700"
                               << "500" << 3500 << 700 << "500";
        QTest::newRow("decimals") << "3000.0000"
                                  << "700.0000"
                                  << "500.0000" << 3500 << 700 << "500";
        // 2999.5 becomes 3000 and 699.5 becomes 700. The store support is 0 here, so the fee shown
        // is the rounded fee alone.
        QTest::newRow("halves rounded up") << "2999.5"
                                           << "699.5"
                                           << "0" << 3000 << 700 << "0";
        // Neither an empty text nor one that is no number may stop the loading; both count as 0.
        QTest::newRow("no amounts") << ""
                                    << "x"
                                    << "" << 0 << 0 << "0";
    }
    void loadedOrderShowsItsFeeAndSupports()
    {
        QFETCH(QString, fee);
        QFETCH(QString, distributor);
        QFETCH(QString, store);
        QFETCH(int, shownFee);
        QFETCH(int, shownDistributor);
        QFETCH(QString, shownStore);
        m_page->GI_GUBUN = 1;
        m_page->CTE_ST_NO->setText(QStringLiteral("S000001"));
        m_page->proc_Init();
        QStringList columns(90);
        columns[2] = QStringLiteral("1001");
        columns[4] = QStringLiteral("S000001");
        columns[5] = QStringLiteral("가게");
        columns[39] = fee;
        columns[73] = distributor;
        columns[74] = store;
        m_page->applyOrderHeader(kv::intake::OrderHeader(columns));
        // The fee row shows the fee with the store's support added: 3000 and 500 give 3500. The
        // distributor's support is kept apart and not added.
        QCOMPARE(m_page->conditions()->fee(), shownFee);
        QCOMPARE(m_page->conditions()->distributorSupport(), shownDistributor);
        QCOMPARE(m_page->conditions()->storeSupport(), shownStore);
    }

    // A loaded order's amounts may come with decimals as its fee does: the money boxes show them rounded, so
    // that the modify save sends them back as loaded, not as 0.
    void loadedOrderShowsItsAmounts_data()
    {
        QTest::addColumn<QStringList>("given"); // goods, discount, to collect, service, cup deposit
        QTest::addColumn<QList<qint64>>("shown");
        // A discount arrives as a negative amount and is shown without its sign: "-1000" becomes
        // 1000.
        QTest::newRow("whole") << QStringList{"15000", "-1000", "16500", "2500", "300"}
                               << QList<qint64>{15000, 1000, 16500, 2500, 300};
        QTest::newRow("decimals") << QStringList{"15000.0000", "-1000.0000", "16500.0000", "2500.0000", "300.0000"}
                                  << QList<qint64>{15000, 1000, 16500, 2500, 300};
        // 3000000000 is above 2147483647, the largest 32-bit int, so the amounts have to stay
        // 64-bit all the way from the text to the payment values.
        QTest::newRow("beyond int") << QStringList{"3000000000", "0", "3000000000", "0", "0"}
                                    << QList<qint64>{3000000000, 0, 3000000000, 0, 0};
        QTest::newRow("no amounts") << QStringList{"", "x", "", "", ""} << QList<qint64>{0, 0, 0, 0, 0};
    }
    void loadedOrderShowsItsAmounts()
    {
        QFETCH(QStringList, given);
        QFETCH(QList<qint64>, shown);
        m_page->GI_GUBUN = 1;
        m_page->CTE_ST_NO->setText(QStringLiteral("S000001"));
        m_page->proc_Init();
        QStringList columns(90);
        columns[2] = QStringLiteral("1001");
        columns[4] = QStringLiteral("S000001");
        columns[5] = QStringLiteral("가게");
        columns[32] = given.at(0);
        columns[33] = given.at(1);
        columns[36] = given.at(2);
        columns[37] = given.at(3);
        columns[83] = given.at(4);
        // Records the calls in place of the program's own, so the test can see whether the
        // discount's lines were asked for: once for a discount other than 0, and not at all for 0.
        intaketest::ScriptedCalls calls;
        kv::intake::IntakeCalls *const before = kv::intake::intakeCalls();
        kv::intake::setIntakeCalls(&calls);
        m_page->applyOrderHeader(kv::intake::OrderHeader(columns));
        // Put back before the first comparison. A failing QCOMPARE leaves the function at once,
        // and the global would then point to a local object that no longer exists.
        kv::intake::setIntakeCalls(before);
        const kv::intake::PaymentValues pay = m_page->money()->paymentValues();
        // The outer brackets keep the macro from taking the commas inside the braces as separators
        // between its arguments. The values stand in the same order as in the row.
        QCOMPARE((QList<qint64>{pay.goods, pay.discount, pay.amount, pay.service, pay.cup}), shown);
        // A discount's lines are read whenever the order has one.
        QCOMPARE(calls.sent.filter(kv::intake::kDiscountDetailProc).size(), shown.at(1) != 0 ? 1 : 0);
    }

    // A throw in the middle of an opening still lets the fee and address handlers act afterwards.
    void aFailedOpeningLeavesTheHandlersOn()
    {
        bool loaded = true, feeAllowed = true;
        try {
            // The guard takes both flags by reference, sets them to false at once and sets them to
            // true when it goes out of scope.
            kv::intake::OpeningGuard guard(loaded, feeAllowed);
            QVERIFY(!loaded);
            QVERIFY(!feeAllowed);
            // Leaves the block while the guard still exists, so its destructor runs during
            // unwinding, before the handler is entered.
            throw std::runtime_error("reply lost");
        } catch (const std::runtime_error &) {
        }
        // Checked outside the try block, where the guard is gone and the references it held have
        // been written for the last time.
        QVERIFY(loaded);
        QVERIFY(feeAllowed);
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestIntakePage)
#include "tst_intakepage.moc"
