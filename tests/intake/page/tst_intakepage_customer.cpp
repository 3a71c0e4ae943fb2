// The intake page offscreen against the test server: the phone and Enter bring the customer, the last
// address and the fee; takeout parks the address and delivery brings it back with a new fee; the
// customer save leaves the order number alone.
#include "../intake_testkit.h"
#include "intake/customer/customerlookup.h"
#include "intake/money/deliveryfee.h"
#include "intake/page/frm_accept.h"
#include "intake/page/intakeservices.h"
#include "namedcontrol.h"
#include "procs_intake_customer.h"

#include "foundation/records/records.h"
#include "foundation/system/inifile.h"
#include "foundation/text/datetime.h"
#include "intake/page/phrases.h"
#include "session/lists/codetables.h"
#include "session/lists/storelists.h"

#include <QLineEdit>
#include <QScopeGuard>

using namespace intaketest;
using namespace kv::intake;

// Drives the order intake page through its real widgets and checks both what the page shows and
// what it asks of a test server. The shared state is global: the store and delivery group lists,
// the code pickers, the settings file pointer and the installed intake calls or desk. A test
// starts a session, installs a recorder where it needs one, fills the lists, and then builds a
// page and finds its controls by object name. The recorders are locals of the test, so their
// pointers are dropped again before the test returns normally.
class TstIntakePageCustomer : public QObject
{
    Q_OBJECT
private:
    // Fills the global lists with one store, one goods item and two delivery groups. The globals
    // are replaced and not appended to, so a second call, or a call after another test, gives the
    // same state.
    void prepareStore()
    {
        TST_LIST st;
        st.ST_CODE = QStringLiteral("S000001");
        st.ST_NAME = QStringLiteral("지사본점 1");
        st.ST_LAT_Y = QStringLiteral("37.500001");
        st.ST_LNG_X = QStringLiteral("127.020001");
        st.READY_TIME = QStringLiteral("20");
        st.DVRY_TYPE_CD = QStringLiteral("1001");
        // The outside group of the store. Its code 2001 must stay the same here, in DVRY_GRP_INFO
        // and in gsl_Out_DVRY, since the tests expect it as the second entry beside the store's
        // own 1001.
        TDVRY_LIST out;
        out.DVRY_TYPE_CD = QStringLiteral("2001");
        out.DT_NAME = QStringLiteral("배달1-2");
        st.DVRY_OUT_LIST << out;
        // The store sells this one item. The customer's past goods are checked against it later,
        // so adding a second item here can change the row count expected of CTV_CUST_GOODS.
        TGOODS_LIST g;
        g.ST_GOODS_NO = QStringLiteral("00001");
        g.GOODS_NAME = QStringLiteral("메뉴 1-1");
        g.ORD_PRICE = QStringLiteral("8500");
        st.GOODS_LIST << g;
        ST_LIST = {st};
        // The codes are added with <<, so without the clear a code left by an earlier test would
        // stay in the list.
        gsl_StNo.clear();
        gsl_StNo << st.ST_CODE.str();
        // The two groups differ on purpose: own has status 1 and no delay set, other has status 0
        // and 15 minutes. The group grid is expected to turn these into "원활" for the first, and
        // "불가" and "15분지연" for the second.
        TDVRY_GRP_INFO own, other;
        own.DVRY_TYPE_CD = QStringLiteral("1001");
        own.STATUS_TYPE = QStringLiteral("1");
        other.DVRY_TYPE_CD = QStringLiteral("2001");
        other.STATUS_TYPE = QStringLiteral("0");
        other.DELAY_TIME = 15;
        DVRY_GRP_INFO = {own, other};
        gsl_Out_DVRY = QStringList{QStringLiteral("2001")};
    }

    // A page as the store pick leaves it: the store, its position and its delivery groups.
    void openPage(TFRM_ACCEPT &page)
    {
        // Must equal the ST_CODE that prepareStore lists, because the lookup and the fee request
        // are checked for this code.
        page.CTE_ST_NO->setText(QStringLiteral("S000001"));
        // The same position as the store record's. The expected distances below are computed from
        // these numbers as literals, so all of them have to change together.
        kv::test::namedControl<QLineEdit>(&page, "CTE_ST_MAX_Y")->setText(QStringLiteral("37.500001"));
        kv::test::namedControl<QLineEdit>(&page, "CTE_ST_MAX_X")->setText(QStringLiteral("127.020001"));
        page.cxGroupBox17Tag = 0;
        page.GI_GUBUN = 0;
        kv::test::namedControl<QRadioButton>(&page, "CRB_ORD")->setChecked(true);
        page.conditions()->proc_Load_Dvry_Grp();
        // Comes last, once the store, its position and its groups are in place. The opening itself
        // may send no fee request: the first test counts exactly one after the customer lookup.
        page.GB_CAL_CHARGE = true;
    }

private slots:
    // One long scenario in which the steps build on each other: lookup, unchanged detail address,
    // takeout, delivery again, other group. The fee request count runs through it as 1, 1, 2, so a
    // step inserted in between can shift the later expectations.
    void phoneAndEnterBringCustomerAddressAndFee()
    {
        Session s;
        QVERIFY(s.connected);
        // Set before the lookup, because the lookup triggers the fee request. With this value the
        // expected fee is the plain distance fee, while the tests that use 2300 and 2330 expect
        // 500 on top.
        s.fx->data().setValue(QStringLiteral("FEE_NOW"), QStringLiteral("1200"));
        // Starts from freshly reset pickers so that the one order path added next is what gives
        // code 1001 its caption "전화" in the past orders.
        kv::resetCodePickers();
        kv::codePickers().CCB_O3.append({QStringLiteral("1001"), QStringLiteral("전화")});
        // A failing QCOMPARE returns from the test at once. The guard still resets the pickers
        // then, so the added caption does not reach the next test.
        const auto codesBack = qScopeGuard([] { kv::resetCodePickers(); });
        // Declared before the page and therefore destroyed after it, so the page never outlives
        // the recorder it sends through.
        RecordingCalls calls;
        setIntakeCalls(&calls);
        prepareStore();
        TFRM_ACCEPT page;
        openPage(page);
        // The store's own group is preselected, and the outside group makes the second entry.
        QCOMPARE(kv::test::namedControl<QComboBox>(&page, "CCB_O8")->currentData().toString(), QStringLiteral("1001"));
        QCOMPARE(kv::test::namedControl<QComboBox>(&page, "CCB_O8")->count(), 2);
        // The phone box takes digits, "-" and blanks: letters typed among them do not stand.
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL")->clear();
        // Typed key by key so that the box can refuse single characters: a, b and x drop out of
        // the input, and the digits and dashes around them close up.
        QTest::keyClicks(kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL"), QStringLiteral("010-12ab34-56x78"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL")->text(), QStringLiteral("010-1234-5678"));
        QTest::keyClick(kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL"), Qt::Key_Return);

        // The box keeps the dashes for the user, but the request carries the store code and the
        // bare digits.
        QCOMPARE(s.fx->lastRequest(kCustomerLookupProc).values, (QStringList{"S000001", "01012345678"}));
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "CTE_CU_NAME")->text(), QStringLiteral("김민수"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "edCustName")->text(), QStringLiteral("김민수"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "CTE_ADDR_NAME")->text(),
                 QStringLiteral("서울특별시 강남구 테헤란로 142"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "CTE_ADDR_NAME_OLD")->text(),
                 QStringLiteral("서울특별시 강남구 역삼동 736-1"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "CM_ADDR_DETAIL")->text(),
                 QStringLiteral("아크플레이스 12층"));
        QCOMPARE(kv::test::namedControl<QTableView>(&page, "CTV_CU_ORD")->model()->rowCount(), 2);
        QCOMPARE(kv::test::namedControl<QTableView>(&page, "CTV_CUST_GOODS")->model()->rowCount(),
                 1); // the second goods is not in this store
        // The past orders show their status and path by caption; the row keeps the codes.
        const QAbstractItemModel *past = kv::test::namedControl<QTableView>(&page, "CTV_CU_ORD")->model();
        // The default role gives the caption and Qt::UserRole the code behind it. Code that works
        // on a past order needs the code, so both are checked on the same cell.
        QCOMPARE(past->index(0, PO_STATUS).data().toString(), QStringLiteral("완료"));
        QCOMPARE(past->index(0, PO_STATUS).data(Qt::UserRole).toString(), QStringLiteral("4001"));
        QCOMPARE(past->index(0, PO_PATH).data().toString(), QStringLiteral("전화"));
        QCOMPARE(past->index(0, PO_PATH).data(Qt::UserRole).toString(), QStringLiteral("1001"));
        // The expected distance comes from the test server's own function, fed with the store's
        // position and the customer's. Fee and distance label are then compared with values
        // derived from it and not with fixed amounts.
        const double d = kvts::intake::distanceMetres(37.500001, 127.020001, 37.4995, 127.0330);
        // Exactly one: the lookup fills the name, the addresses and the position in several boxes,
        // yet these changes must not ask for a fee one by one.
        QCOMPARE(s.fx->requests(kDeliveryFeeProc).size(), 1);
        QCOMPARE(kv::test::namedControl<QSpinBox>(&page, "CSE_DEL_FEE")->value(), kvts::intake::feeForDistance(d));
        QCOMPARE(kv::test::namedControl<QLabel>(&page, "CLB_DIS")->text(), distanceKmText(d));
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "CCE_BASE_FEE")->text(), kFeeAfterDispatch);
        // The page keeps the fee as one string joined by U+2502. Its first 14 parts have to be the
        // values of the request in the same order, so a change to the request's fields changes
        // this string too.
        QCOMPARE(page.GS_DELIVERY_CHARGE.split(QStringLiteral("\u2502")).mid(0, 14),
                 s.fx->lastRequest(kDeliveryFeeProc).values);
        // The fee is asked for the page's store and the customer's position.
        const QStringList feeAsked = s.fx->lastRequest(kDeliveryFeeProc).values;
        // Guards the next comparison: QStringList::value gives an empty string for a missing
        // index, so an empty store box would match a request without values.
        QVERIFY(!page.CTE_ST_NO->text().isEmpty());
        QCOMPARE(feeAsked.value(0), page.CTE_ST_NO->text());
        // Position 4 of the request is the latitude and position 5 the longitude. Swapping them
        // would still send a request, which is why the order is checked.
        QCOMPARE(feeAsked.value(4), kv::test::namedControl<QLineEdit>(&page, "CTE_CU_MAP_Y")->text());
        QCOMPARE(feeAsked.value(5), kv::test::namedControl<QLineEdit>(&page, "CTE_CU_MAP_X")->text());
        // Leaving the detail address unchanged asks nothing more.
        emit kv::test::namedControl<QLineEdit>(&page, "CM_ADDR_DETAIL")->editingFinished();
        // The signal is emitted by hand, since no focus moves here, and the count staying at 1
        // shows that no second request went out.
        QCOMPARE(s.fx->requests(kDeliveryFeeProc).size(), 1);

        // Takeout parks the address; delivery brings it back and asks for the fee again.
        kv::test::namedControl<QRadioButton>(&page, "CRG_TAKEOUT")->setChecked(true);
        // With the address, everything derived from it has to go: the position, the fee, the
        // distance and the joined fee string. Otherwise a takeout order would keep the delivery
        // charge.
        QVERIFY(kv::test::namedControl<QLineEdit>(&page, "CTE_ADDR_NAME")->text().isEmpty());
        QVERIFY(kv::test::namedControl<QLineEdit>(&page, "CTE_CU_MAP_X")->text().isEmpty());
        QCOMPARE(kv::test::namedControl<QSpinBox>(&page, "CSE_DEL_FEE")->value(), 0);
        QCOMPARE(kv::test::namedControl<QLabel>(&page, "CLB_DIS")->text(), QStringLiteral("0.000km"));
        QVERIFY(page.GS_DELIVERY_CHARGE.isEmpty());
        kv::test::namedControl<QRadioButton>(&page, "CRB_ORD")->setChecked(true);
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "CTE_ADDR_NAME")->text(),
                 QStringLiteral("서울특별시 강남구 테헤란로 142"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "CM_ADDR_DETAIL")->text(),
                 QStringLiteral("아크플레이스 12층"));
        // The position must return together with the address text, because the fee is asked for by
        // position.
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "CTE_CU_MAP_X")->text(), QStringLiteral("127.0330"));
        // The second request shows that the fee is asked again and not taken from what was parked.
        // Since the position is the same as before, the amount comes out the same too.
        QCOMPARE(s.fx->requests(kDeliveryFeeProc).size(), 2);
        QCOMPARE(kv::test::namedControl<QSpinBox>(&page, "CSE_DEL_FEE")->value(), kvts::intake::feeForDistance(d));

        // Choosing the outside group asks again with its code and shows its delay.
        page.conditions()->chooseDvryGroup(1);
        // Position 1 of the request is the delivery group's code, so row 1 of the grid has to turn
        // into 2001 there.
        QCOMPARE(s.fx->lastRequest(kDeliveryFeeProc).value(1), QStringLiteral("2001"));
        QCOMPARE(kv::test::namedControl<QLabel>(&page, "lblDelay")->text(), QStringLiteral("+15분"));
        const QAbstractItemModel *groups = kv::test::namedControl<QTableView>(&page, "CTV_DVRY_TYPE")->model();
        QCOMPARE(groups->index(1, 2).data().toString(), QStringLiteral("불가"));
        QCOMPARE(groups->index(1, 3).data().toString(), QStringLiteral("15분지연"));
        QCOMPARE(groups->index(0, 3).data().toString(), QStringLiteral("원활"));
        // The recorder is about to go out of scope, and the global pointer must not keep its
        // address.
        setIntakeCalls(nullptr);
    }

    // An app member shows its customer list; a non-member is offered the app-download text instead,
    // usable only when the server allows it.
    void membershipFieldsFollowTheCustomer_data()
    {
        // Qt Test runs the test of the same name once per row, with a new session and page each
        // time, so neither row sees what the other left.
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("member");
        QTest::newRow("member") << QString(kvts::intake::demoMemberPhone) << true;
        QTest::newRow("non-member") << QString(kvts::intake::demoGuestPhone) << false;
    }
    void membershipFieldsFollowTheCustomer()
    {
        QFETCH(QString, phone);
        QFETCH(bool, member);
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        prepareStore();
        TFRM_ACCEPT page;
        openPage(page);
        // The page is never shown, so isVisible would be false for every control. isVisibleTo(tab)
        // tells whether the control would show if its tab did, which is the question here.
        QWidget *tab = kv::test::namedControl<QCheckBox>(&page, "CRB_CUST")->parentWidget();
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL")->setText(phone);
        QTest::keyClick(kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL"), Qt::Key_Return);
        QCOMPARE(kv::test::namedControl<QCheckBox>(&page, "CRB_CUST")->text(),
                 member ? QStringLiteral("회원") : QStringLiteral("비회원"));
        QCOMPARE(kv::test::namedControl<QComboBox>(&page, "cxImageComboBox1")->isVisibleTo(tab), member);
        QCOMPARE(kv::test::namedControl<QLabel>(&page, "cxLabel18")->isVisibleTo(tab), member);
        // The download button and the member fields exclude each other: a member row expects false
        // here and true for the combo and label above.
        QCOMPARE(kv::test::namedControl<QPushButton>(&page, "CBT_APP_SEND")->isVisibleTo(tab), !member);
        QCOMPARE(kv::test::namedControl<QPushButton>(&page, "CBT_APP_SEND")->isEnabled(), !member);
        // Holds for both rows: for a non-member the combo is hidden, but its selection is the
        // same.
        QCOMPARE(kv::test::namedControl<QComboBox>(&page, "cxImageComboBox1")->currentText(), QStringLiteral("내고객"));
        QVERIFY2(kv::test::namedControl<QLineEdit>(&page, "CTE_FIRST_ORD_DT")
                     ->text()
                     .startsWith(QStringLiteral("2024-11-02")),
                 qPrintable(
                     kv::test::namedControl<QLineEdit>(&page, "CTE_FIRST_ORD_DT")->text())); // the record's last value
        setIntakeCalls(nullptr);
    }

    // Another number is another customer: after a known customer, a number the server does not know
    // leaves no name, address, memo, count, money or member mark of the first one, whether the user looks
    // it up or only types it; nor the first one's fee, its breakdown or its surcharge caption.
    void anotherPhoneForgetsThePreviousCustomer_data()
    {
        // The lookUp column separates two ways of forgetting. With false the number is typed and
        // Enter is not pressed, so the clearing has to come from the typing alone. The last row
        // uses a number that the server answers with a history but no record.
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("lookUp");
        QTest::newRow("unknown, looked up") << QStringLiteral("010-5555-0001") << true;
        QTest::newRow("unknown, typed only") << QStringLiteral("010-5555-0001") << false;
        QTest::newRow("history only, looked up") << QString(kvts::intake::demoNoRecordPhone) << true;
    }
    void anotherPhoneForgetsThePreviousCustomer()
    {
        QFETCH(QString, phone);
        QFETCH(bool, lookUp);
        Session s;
        QVERIFY(s.connected);
        s.fx->data().setValue(QStringLiteral("FEE_NOW"), QStringLiteral("2300")); // inside the surcharge window
        RecordingCalls calls;
        setIntakeCalls(&calls);
        prepareStore();
        TFRM_ACCEPT page;
        openPage(page);
        // Taken before any fee is loaded, since the surcharge is appended to this caption. It
        // serves later both as the cleared state and as the base of the caption with the
        // surcharge.
        const QString plainCaption = kv::test::namedControl<QLabel>(&page, "cxLabel4")->text();
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL")->setText(QString(kvts::intake::demoMemberPhone));
        QTest::keyClick(kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL"), Qt::Key_Return);
        // These checks prove that the first customer really filled the name, address, fee,
        // surcharge caption and breakdown. Without them the emptiness checks below could pass on
        // fields that never held anything.
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "CTE_CU_NAME")->text(), QStringLiteral("김민수"));
        QVERIFY(!kv::test::namedControl<QLineEdit>(&page, "CTE_ADDR_NAME")->text().isEmpty());
        QVERIFY(kv::test::namedControl<QSpinBox>(&page, "CSE_DEL_FEE")->value() > 0);
        QCOMPARE(kv::test::namedControl<QLabel>(&page, "cxLabel4")->text(),
                 plainCaption + QStringLiteral("\n할증:500"));
        QVERIFY(kv::test::namedControl<QPlainTextEdit>(&page, "CMM_DVRY_CHARGE")
                    ->toPlainText()
                    .contains(QStringLiteral("할증 500원")));

        // Selecting everything makes the first key replace the old number, where otherwise the new
        // digits would be added to it.
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL")->selectAll();
        QTest::keyClicks(kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL"), phone);
        if (lookUp)
            QTest::keyClick(kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL"), Qt::Key_Return);
        // Both visible and hidden boxes are listed, as a leftover customer number or position
        // would do as much harm as a visible name. The failure message names the box and its
        // content. A new box that holds customer data belongs in this list.
        for (QLineEdit *e : {kv::test::namedControl<QLineEdit>(&page, "CTE_CU_NO"),
                             kv::test::namedControl<QLineEdit>(&page, "CTE_CU_NAME"),
                             kv::test::namedControl<QLineEdit>(&page, "edCustName"),
                             kv::test::namedControl<QLineEdit>(&page, "CTE_CU_MEMO"),
                             kv::test::namedControl<QLineEdit>(&page, "CTE_USE_CNT"),
                             kv::test::namedControl<QLineEdit>(&page, "CTE_VELTO_PAY"),
                             kv::test::namedControl<QLineEdit>(&page, "CTE_ADDR_NAME"),
                             kv::test::namedControl<QLineEdit>(&page, "CTE_ADDR1"),
                             kv::test::namedControl<QLineEdit>(&page, "CM_ADDR_DETAIL"),
                             kv::test::namedControl<QLineEdit>(&page, "CTE_CU_MAP_X"),
                             kv::test::namedControl<QLineEdit>(&page, "CTE_CU_MAP_Y"),
                             kv::test::namedControl<QLineEdit>(&page, "CTE_ADDR_NAME_OLD"),
                             kv::test::namedControl<QLineEdit>(&page, "CTE_ADDR_NAME_NEW")})
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName() + QLatin1Char('=') + e->text()));
        QVERIFY(!kv::test::namedControl<QCheckBox>(&page, "CRB_CUST")->isChecked());
        QCOMPARE(kv::test::namedControl<QSpinBox>(&page, "CSE_DEL_FEE")->value(), 0);
        QCOMPARE(kv::test::namedControl<QLabel>(&page, "CLB_DIS")->text(), QStringLiteral("0.000km"));
        QCOMPARE(kv::test::namedControl<QLabel>(&page, "cxLabel4")->text(), plainCaption);
        // The caption's text and its colour are set separately, so the plain text above does not
        // prove that the highlight is gone.
        QVERIFY2(!kv::test::namedControl<QLabel>(&page, "cxLabel4")->styleSheet().contains(QStringLiteral("#FF6A6A")),
                 qPrintable(kv::test::namedControl<QLabel>(&page, "cxLabel4")->styleSheet()));
        QVERIFY2(kv::test::namedControl<QPlainTextEdit>(&page, "CMM_DVRY_CHARGE")->toPlainText().isEmpty(),
                 qPrintable(kv::test::namedControl<QPlainTextEdit>(&page, "CMM_DVRY_CHARGE")->toPlainText()));
        QVERIFY(!kv::test::namedControl<QGroupBox>(&page, "CGB_DVRY_CHARGE")->isVisibleTo(&page));

        // The same number again brings the customer back.
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL")->selectAll();
        QTest::keyClicks(kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL"),
                         QString(kvts::intake::demoMemberPhone));
        QTest::keyClick(kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL"), Qt::Key_Return);
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "CTE_CU_NAME")->text(), QStringLiteral("김민수"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "CM_ADDR_DETAIL")->text(),
                 QStringLiteral("아크플레이스 12층"));
        // The surcharge line must appear once: building on a caption that was not restored would
        // give it twice.
        QCOMPARE(kv::test::namedControl<QLabel>(&page, "cxLabel4")->text(),
                 plainCaption + QStringLiteral("\n할증:500"));
        QVERIFY(kv::test::namedControl<QSpinBox>(&page, "CSE_DEL_FEE")->value() > 0);
        setIntakeCalls(nullptr);
    }

    // The past addresses float over the customer area on a click on the distance; "닫기", the address
    // and menu tabs and the takeout switch put them away.
    void pastAddressesFloatOverTheCustomerArea()
    {
        // No customer is looked up in this test. The one address row is put into the list's model
        // directly, so the test depends on the panel's own rules and not on a server reply.
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        prepareStore();
        TFRM_ACCEPT page;
        openPage(page);
        QWidget *panel = kv::test::namedControl<QWidget>(&page, "pnl_Cu_Old_Addr");
        QTest::mouseClick(kv::test::namedControl<QLabel>(&page, "CLB_DIS"), Qt::LeftButton);
        QVERIFY(!panel->isVisibleTo(&page)); // no customer yet: nothing to show
        // The lookup leaves the list empty; an address of the history stands in for it.
        auto *m =
            qobject_cast<QStandardItemModel *>(kv::test::namedControl<QTableView>(&page, "CTV_CU_ORD_ACP")->model());
        // The cast gives null if the page ever uses another model class. Stopping here keeps the
        // appendRow below from using a null pointer.
        QVERIFY(m);
        m->appendRow(new QStandardItem(QStringLiteral("서울특별시 강남구 역삼동 736-1")));
        // The list has to live inside the panel, so that hiding the panel hides the addresses too.
        QVERIFY(panel->isAncestorOf(kv::test::namedControl<QTableView>(&page, "CTV_CU_ORD_ACP")));
        // Clicks the distance and reports whether the panel is visible and sits exactly on the
        // customer area. The area's corner is mapped to page coordinates because it may be nested
        // deeper, while pos() is relative to the panel's parent.
        const auto show = [&] {
            QTest::mouseClick(kv::test::namedControl<QLabel>(&page, "CLB_DIS"), Qt::LeftButton);
            return panel->isVisibleTo(&page) &&
                   panel->pos() == kv::test::namedControl<QWidget>(&page, "pnlCustArea")->mapTo(&page, QPoint(0, 0));
        };
        QVERIFY(show());
        QTest::mouseClick(kv::test::namedControl<QPushButton>(&page, "cxButton14"), Qt::LeftButton);
        QVERIFY(!panel->isVisibleTo(&page));
        // The panel is opened again before the next way of closing it. Without this a hidden panel
        // would prove nothing about the tab change.
        QVERIFY(show());
        page.cxPageControl1->setCurrentIndex(3);
        QVERIFY(!panel->isVisibleTo(&page));
        QVERIFY(show());
        kv::test::namedControl<QRadioButton>(&page, "CRG_TAKEOUT")->setChecked(true);
        QVERIFY(!panel->isVisibleTo(&page));
        // Over another group's order (the phone covered) the panel stays hidden.
        kv::test::namedControl<QRadioButton>(&page, "CRB_ORD")->setChecked(true);
        // Delivery was chosen again just before, so what keeps the panel hidden now is the box
        // over the phone and not the takeout switch.
        kv::test::namedControl<QLineEdit>(&page, "edtCuTel")->setVisible(true);
        QTest::mouseClick(kv::test::namedControl<QLabel>(&page, "CLB_DIS"), Qt::LeftButton);
        QVERIFY(!panel->isVisibleTo(&page));
        setIntakeCalls(nullptr);
    }

    // The store's support amount plays two parts: it is added to the computed fee, and it is the
    // lowest fee a user can leave in the box. The customer's position is set by hand, so the fee
    // is computed without a lookup.
    void storeSupportIsAddedAndIsTheFloor()
    {
        Session s;
        QVERIFY(s.connected);
        s.fx->data().setValue(QStringLiteral("FEE_NOW"), QStringLiteral("2330"));
        RecordingCalls calls;
        setIntakeCalls(&calls);
        prepareStore();
        TFRM_ACCEPT page;
        openPage(page);
        // Has to be in the box before the fee is computed, since the result is expected to contain
        // it.
        kv::test::namedControl<QLineEdit>(&page, "edSTAddPrice")->setText(QStringLiteral("1000"));
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_MAP_Y")->setText(QStringLiteral("37.4995"));
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_MAP_X")->setText(QStringLiteral("127.0330"));
        page.conditions()->proc_Delivery_Charge(false);
        const double d = kvts::intake::distanceMetres(37.500001, 127.020001, 37.4995, 127.0330);
        // The distance fee, the surcharge of 500 and the support of 1000 add up. If the distance
        // gave 3000, the box would show 4500.
        QCOMPARE(kv::test::namedControl<QSpinBox>(&page, "CSE_DEL_FEE")->value(),
                 kvts::intake::feeForDistance(d) + 500 + 1000);
        QVERIFY(kv::test::namedControl<QPlainTextEdit>(&page, "CMM_DVRY_CHARGE")
                    ->toPlainText()
                    .endsWith(QStringLiteral("추가요금: 1000")));
        // The caption names the surcharge of 500 alone; the support amount appears in the
        // breakdown text instead.
        QCOMPARE(kv::test::namedControl<QLabel>(&page, "cxLabel4")->text(), QStringLiteral("배달료\n할증:500"));
        QVERIFY(kv::test::namedControl<QGroupBox>(&page, "CGB_DVRY_CHARGE")->isVisibleTo(&page));
        // A fee typed below the support amount comes back to it on leaving the field.
        kv::test::namedControl<QSpinBox>(&page, "CSE_DEL_FEE")->setValue(300);
        // setValue does not emit editingFinished, so the signal stands in for leaving the box. The
        // typed 300 is below the support of 1000 and is raised to 1000.
        emit kv::test::namedControl<QSpinBox>(&page, "CSE_DEL_FEE")->editingFinished();
        QCOMPARE(kv::test::namedControl<QSpinBox>(&page, "CSE_DEL_FEE")->value(), 1000);
        kv::test::namedControl<QPushButton>(&page, "cxButton16")->click();
        QVERIFY(!kv::test::namedControl<QGroupBox>(&page, "CGB_DVRY_CHARGE")->isVisibleTo(&page));
        // A click on the fee caption shows the explanation again.
        QTest::mouseClick(kv::test::namedControl<QLabel>(&page, "cxLabel4"), Qt::LeftButton);
        QVERIFY(kv::test::namedControl<QGroupBox>(&page, "CGB_DVRY_CHARGE")->isVisibleTo(&page));
        setIntakeCalls(nullptr);
    }

    // Saving a customer from a page that holds an existing order must not touch that order's
    // number. The page is switched to this state after openPage, which sets GI_GUBUN back to 0.
    void customerSaveKeepsTheOrderNumber()
    {
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        prepareStore();
        TFRM_ACCEPT page;
        openPage(page);
        page.GI_GUBUN = 1;
        page.CTE_ORD_NO->setText(QStringLiteral("D2603000042"));
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL")->setText(QStringLiteral("01098765432"));
        // The lookup is called directly, without Enter. It has to run before the edits below,
        // because it fills the same name box.
        page.customer()->proc_Load_Customer();
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "CTE_CU_NAME")->text(), QStringLiteral("이서연"));
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_NAME")->setText(QStringLiteral("이서연님"));
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_MEMO")->setText(QStringLiteral("경비실"));
        kv::test::namedControl<QPushButton>(&page, "cxButton19")->click();
        // The order is fixed: store, phone, agent, name, memo. Name and memo are the edited ones,
        // which shows that the boxes are read when saving and not the loaded record.
        QCOMPARE(s.fx->lastRequest(kCustomerSaveProc).values,
                 (QStringList{"S000001", "01098765432", "agent01", "이서연님", "경비실"}));
        // Comparing the whole list also rules out any further box, such as an error after the
        // save.
        QCOMPARE(calls.boxes, QStringList{QStringLiteral("I:") + LAN_SAVED});
        QCOMPARE(page.CTE_ORD_NO->text(), QStringLiteral("D2603000042"));
        setIntakeCalls(nullptr);
    }

    // Follows one phrase menu with two targets, the remarks and the customer memo. Which one a
    // phrase goes to depends on the button pressed last, so the order of the clicks matters
    // throughout.
    void phrasesGoInFrontOfTheRemarks()
    {
        Session s;
        prepareStore();
        // The settings file lies in the session's folder, so the save below writes there. The file
        // object is declared before the page and so outlives it.
        kv::IniFile ini(s.folder.path() + QStringLiteral("/settings.ini"));
        go_IniFile = &ini;
        TFRM_ACCEPT page;
        auto *remarks = kv::test::namedControl<QLineEdit>(&page, "CM_ETC");
        auto *menu = kv::test::namedControl<QMenu>(&page, "PPM_USER_MSG");
        auto *panel = kv::test::namedControl<QWidget>(&page, "pnlUserMsg");
        QVERIFY(remarks && menu && panel);
        remarks->setText(QStringLiteral("2층"));
        // A fixed phrase chosen twice stands in front twice; the remarks tab's button aims at the memo.
        QAction *fast = nullptr;
        for (QAction *a : menu->actions())
            if (a->text() == QStringLiteral("빠른배송해주세요"))
                fast = a;
        QVERIFY(fast);
        fast->trigger();
        fast->trigger();
        // A phrase is wrapped in ★ and put in front, with nothing replaced or merged: "2층" first
        // becomes "★…★2층", and the second choice adds another "★…★" before that.
        QCOMPARE(remarks->text(), QStringLiteral("★빠른배송해주세요★★빠른배송해주세요★2층"));
        kv::test::namedControl<QPushButton>(&page, "cxButton82")->click();
        // The button has set the memo as target, and closing the menu must not undo that: the next
        // trigger still writes to the memo.
        menu->close();
        fast->trigger();
        QCOMPARE(page.remarks()->memos().customer, QStringLiteral("★빠른배송해주세요★"));
        // "사용자설정" opens the editor; "저장" keeps the phrases in the session and the settings file.
        page.remarks()->choosePhrase(QStringLiteral("사용자설정"), true);
        // isHidden asks for the panel's own state. isVisible would be false in any case, as the
        // page is not shown.
        QVERIFY(!panel->isHidden());
        kv::test::namedControl<QLineEdit>(&page, "CTE_USER_MSG2")->setText(QStringLiteral("경비실에 맡겨주세요"));
        kv::test::namedControl<QPushButton>(&page, "cxButton20")->click();
        QCOMPARE(USER_SET.Msg2, QStringLiteral("경비실에 맡겨주세요"));
        // The default passed is an empty string, so a key that was never written fails the
        // comparison.
        QCOMPARE(ini.ReadString(QStringLiteral("User"), QStringLiteral("Msg2"), QString()),
                 QStringLiteral("경비실에 맡겨주세요"));
        // Saving leaves the editor open; it is the "설정2" button below that closes it.
        QVERIFY(!panel->isHidden());
        // "설정2" always writes into the remarks (even after the remarks tab's button) and closes the editor.
        kv::test::namedControl<QPushButton>(&page, "cxLabel32")->click();
        QVERIFY(remarks->text().startsWith(QStringLiteral("★경비실에 맡겨주세요★★빠른배송해주세요★")));
        QVERIFY(panel->isHidden());
        // The menu shows the user's items that have a text, with their separator.
        emit menu->aboutToShow();
        int shown = 0;
        // Items without a text stay in the menu but invisible, so the count takes visible actions
        // only. One match shows that the saved phrase was filled in as the menu was about to open,
        // and not added twice.
        for (QAction *a : menu->actions())
            if (a->isVisible() && a->text() == QStringLiteral("경비실에 맡겨주세요"))
                ++shown;
        QCOMPARE(shown, 1);
        QVERIFY(!kv::intake::userPhrasesShown({}));
        go_IniFile = nullptr;
    }

    // The kitchen time may not be longer than the pick-up time, and the rule works from both
    // sides: a kitchen time chosen too high is cut back, and a lowered pick-up time pulls the
    // kitchen time down with it.
    void kitchenTimeNeverExceedsPickUp()
    {
        Session s;
        prepareStore();
        TFRM_ACCEPT page;
        QCOMPARE(kv::test::namedControl<QComboBox>(&page, "CCB_TAKEOUT_TIME")->count(), 12);
        QCOMPARE(kv::test::namedControl<QComboBox>(&page, "CCB_TAKEOUT_TIME")->currentData().toString(),
                 QStringLiteral("15"));
        kv::test::namedControl<QComboBox>(&page, "CCB_READ_TIME")->setCurrentIndex(6);
        // setCurrentIndex does not emit activated, the signal for a choice by the user, so it is
        // sent by hand. With a pick-up time of 15, index 6 is cut back to 3.
        emit kv::test::namedControl<QComboBox>(&page, "CCB_READ_TIME")->activated(6);
        QCOMPARE(kv::test::namedControl<QComboBox>(&page, "CCB_READ_TIME")->currentIndex(), 3);
        kv::test::namedControl<QComboBox>(&page, "CCB_TAKEOUT_TIME")->setCurrentIndex(1);
        // Lowering the pick-up time to index 1 brings the kitchen time from 3 to 1, though the
        // kitchen box itself was not touched.
        emit kv::test::namedControl<QComboBox>(&page, "CCB_TAKEOUT_TIME")->activated(1);
        QCOMPARE(kv::test::namedControl<QComboBox>(&page, "CCB_READ_TIME")->currentIndex(), 1);
    }

    // Four past orders differ in type and day, and the recorder shows which of them open and in
    // what way. The rows go straight into the page's model, without a customer lookup.
    void pastOrderDoubleClickOpensTodaysOrders()
    {
        Session s;
        prepareStore();
        DeskRecorder desk;
        setIntakeDesk(&desk);
        TFRM_ACCEPT page;
        auto *m = qobject_cast<QStandardItemModel *>(kv::test::namedControl<QTableView>(&page, "CTV_CU_ORD")->model());
        QVERIFY(m);
        // Builds a row as wide as the past orders' columns, empty except for the four that are
        // set, so that reading any other column finds an empty item. The model takes over the
        // items on appendRow.
        const auto add = [m](const QString &taken, const QString &ordNo, const QString &type) {
            QList<QStandardItem *> items;
            QStringList row(PO_COUNT);
            row[PO_TIME2] = taken;
            row[PO_ORD_NO] = ordNo;
            row[PO_ORD_TYPE_CD] = type;
            row[PO_STATUS] = QStringLiteral("3001");
            for (const QString &v : row)
                items << new QStandardItem(v);
            m->appendRow(items);
        };
        const QString now = kv::wallNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        add(now, QStringLiteral("D2603000042"), QStringLiteral("1001"));
        add(now, QStringLiteral("D2603000043"), QStringLiteral("1006"));
        add(now, QStringLiteral("D2603000044"), QStringLiteral("1009"));
        // The same type as the first order but two days old, so the date alone keeps it closed.
        add(kv::wallNow().addDays(-2).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QStringLiteral("D2603000045"),
            QStringLiteral("1001"));
        for (int r = 0; r < 4; ++r)
            page.customer()->openPastOrder(r);
        // Type 1001 opens for modifying and 1006 as a quick order; 1009 and the old order open
        // nothing. The last value is the number's tail without its zeros, 0000042 giving 42.
        QCOMPARE(desk.opened, (QStringList{"modify D2603000042 3001 1 42", "quick D2603000043 3001 1 43"}));
        setIntakeDesk(nullptr);
    }

    // A page without a store (an agent's page after login: no store is listed) sends nothing on "조회" or
    // Enter and says why; once a store is chosen the same press looks the customer up.
    void lookupWithoutStoreSaysSo()
    {
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        // The guard is declared after the recorder and before the page. Locals go in reverse
        // order, so the page is destroyed first, then the pointer is dropped, then the recorder
        // goes, even when a check fails early.
        const auto callsBack = qScopeGuard([] { setIntakeCalls(nullptr); });
        // The lists are global and may still hold the store of an earlier test.
        ST_LIST.clear();
        gsl_StNo.clear();
        TFRM_ACCEPT page;
        page.GI_GUBUN = 0;
        page.stores()->proc_InitStGrid();
        QVERIFY(page.stores()->storeRows().isEmpty());
        page.CTE_ST_NO->clear();
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL")->setText(QStringLiteral("010-1234-5678"));
        kv::test::namedControl<QPushButton>(&page, "CBT_CU_TEL")->click();
        QTest::keyClick(kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL"), Qt::Key_Return);
        QVERIFY(s.fx->requests(kCustomerLookupProc).isEmpty());
        // The button and Enter each bring a message, so neither way fails silently.
        QCOMPARE(calls.boxes.size(), 2);
        QVERIFY2(calls.boxes.first().contains(QStringLiteral("주문받을 수 있는 가맹점이 없어")),
                 qPrintable(calls.boxes.first()));

        // Forgets the two messages above, so that the emptiness check after the next press speaks
        // for that press alone.
        calls.boxes.clear();
        // Here the list is filled after the page was built, so the page has to work with a store
        // that arrives later.
        prepareStore();
        openPage(page);
        kv::test::namedControl<QPushButton>(&page, "CBT_CU_TEL")->click();
        QVERIFY(calls.boxes.isEmpty());
        // The request list covers the whole session, so one in total means that this press sent it
        // and the two earlier ones did not.
        QCOMPARE(s.fx->requests(kCustomerLookupProc).size(), 1);
    }

    void withoutCallsNothingIsSent()
    {
        Session s;
        QVERIFY(s.connected);
        // Stated outright, so that the test does not depend on what an earlier one left installed.
        setIntakeCalls(nullptr);
        prepareStore();
        TFRM_ACCEPT page;
        openPage(page);
        kv::test::namedControl<QLineEdit>(&page, "CTE_CU_TEL")->setText(QStringLiteral("01012345678"));
        page.customer()->proc_Load_Customer();
        // The session is connected and the store and phone are filled in, so the missing calls are
        // the one reason left for sending nothing. The lookup also has to return without leaving a
        // name behind.
        QVERIFY(s.fx->requests(kCustomerLookupProc).isEmpty());
        QVERIFY(kv::test::namedControl<QLineEdit>(&page, "CTE_CU_NAME")->text().isEmpty());
    }
};

// Qt Test runs the private slots as tests. prepareStore and openPage stand in the plain private
// section and so stay helpers. The moc include below is needed because the Q_OBJECT class is
// defined in a source file.
QTEST_MAIN(TstIntakePageCustomer)
#include "tst_intakepage_customer.moc"
