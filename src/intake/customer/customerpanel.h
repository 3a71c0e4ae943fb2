#pragma once
// The intake page's customer: the customer area (phone, name, record, counts, memo), the customer tab's
// record with its membership fields and "저장", the past orders and goods history, and the floating panel
// of past addresses. The lookup, the save of the record and the past orders' reads go through
// customerlookup.h; a lookup for another phone number first empties what the previous one filled in.

#include "intake/customer/customerlookup.h"
#include "intake/page/rereadgate.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QAbstractItemModel;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace kv::intake {

// What the customer section reads and changes elsewhere on the page; the page hands it in.
struct CustomerLinks
{
    QWidget *page = nullptr;            // the page: the past addresses' panel floats over it
    std::function<QString()> storeNo;   // the chosen store's code
    std::function<bool()> storesListed; // the page lists stores to choose from
    std::function<bool()> modifying;    // the page modifies a saved order
    // The destination: a past order's address taken over (the fee is requested), and emptied.
    std::function<void(const PastAddress &)> takeAddress;
    std::function<void()> clearAddress;
    // The destination's fee and the address a takeout order kept aside, forgotten with the customer.
    std::function<void()> forgetFee;
    // After a lookup: the address lists shown, then on a new order the address popup (no past address)
    // or the page's tab chosen.
    std::function<void()> showAddressLists;
    std::function<void()> openAddressPopup;
    std::function<void(int)> showPageTab;
    std::function<void(QWidget *)> showPageTabOf;
    std::function<void()> focusAddressDetail; // the typing goes on in the address detail
};

class CustomerPanel : public QObject
{
public:
    CustomerPanel(QObject *parent, CustomerLinks links);

    // ---- Building (customerpanel.cpp) ----
    // The customer area (pnlCustArea) over the page with its phone and name rows; the page adds the
    // address and remarks rows to the form returned.
    QFormLayout *buildCustomerArea(QWidget *page);
    QWidget *area() const { return pnlCustArea; }
    // The record's number and the order count, kept in the page's hidden row.
    void buildHiddenFields(QWidget *hidden, QBoxLayout *row);
    // The same-day customer name (edCustName, hidden) into the cooking time's row; the page places it.
    QLineEdit *buildSameDayName(QWidget *row);
    // The customer tab: the record (the delivery conditions' captions of the membership rows given), the
    // past orders and the goods history.
    void buildRecordTab(QWidget *tab, QLabel *memberCaption, QLabel *authCaption);
    // The handlers, "저장" and the membership fields (the tab is built).
    void bindCustomerArea();
    void bindPastAddressPanel(); // customerpanel_pastaddr.cpp

    // ---- Customer (customerpanel.cpp) ----
    void proc_Load_Customer();
    // The user's own lookup ("조회", Enter in the phone box): a page without a store says so.
    void lookUpCustomerAsked();
    void proc_Save_Customer();
    // The customer tab's membership fields for an app member or a non-member.
    void showMembership(bool appMember, bool appSendEnabled, const QString &membership);
    // Double-clicks on a past order (opens it) and on a past address (takes it over).
    void openPastOrder(int row);
    void takePastAddress(int row);
    // A past order's address becomes the destination, and the fee is requested.
    void takePastAddressRow(const kv::intake::PastAddress &a);
    // Empties what a lookup filled in for another phone number: the record, the address and its fee.
    void forgetPreviousCustomer();
    // After a save whose reply was lost: the customer's past orders (and use count) are read again and
    // shown, so the user sees whether the order was taken; nothing else on the page changes. False when
    // they did not come (the next "접수" reads them and sends nothing).
    bool rereadPastOrders();
    // The customer's record read again after its save's reply was lost; false when it did not come.
    bool rereadCustomerRecord();
    // The customer-record saves (this tab's "저장" and the name saved after an order) after a lost reply.
    kv::intake::RereadGate &customerGate() { return m_customerGate; }
    // The past addresses' floating panel (customerpanel_pastaddr.cpp), shown by a click on the distance.
    void showPastAddresses();
    void hidePastAddresses();

    // ---- What the page reads and shows ----
    // The phone as shown (masked digits on a masked order), its hint, and the caller's own number beside it.
    QString phone() const;
    void setPhone(const QString &phone);
    void setPhoneHint(const QString &hint);
    void setCallerPhone(const QString &phone);
    // The caller's number shows over the phone (an order of a store outside the user's list).
    void showCallerPhone(bool shown);
    void setPhoneEnabled(bool enabled);
    // A masked phone is read-only: the page then holds the real number aside.
    bool phoneMasked() const;
    void setPhoneMasked(bool masked);
    // The phone box takes the typing, its text selected (a refused save points at it).
    void focusPhone();
    // The phone box itself, for the address tools: they focus it while the page is not loaded and open
    // nothing over a masked phone.
    QLineEdit *phoneBox() const { return CTE_CU_TEL; }
    QString customerNo() const;
    void setCustomerNo(const QString &no);
    QString name() const;
    QString memo() const;
    // The customer's money balance as shown, and the date the app verified the customer's age (empty: not).
    QString moneyBalance() const;
    QString adultVerifiedOn() const;
    QString orderCount() const;
    void setOrderCount(const QString &count);
    // The same-day customer name in the cooking time's place.
    QString sameDayName() const;
    void setSameDayName(const QString &name);
    void showSameDayName(bool shown);
    // The past orders' list and the goods history, as the lookup filled them.
    QAbstractItemModel *pastOrders() const;
    QTableView *goodsHistory() const { return CTV_CUST_GOODS; }
    // The customer name the modify page was loaded with; none before a load.
    const QString &keptName() const { return m_keptCustName; }
    void keepLoadedName();
    // An opening: the record, its lists and the last lookup forgotten; the phones and the same-day name too
    // unless a call opened the page with its number.
    void clearCustomer(bool keepCaller);
    // What the user typed (phone, name, same-day name), for the page's unsaved-work snapshot.
    QStringList typedValues() const;

private:
    void bindMembership(); // customerpanel_membership.cpp
    // The caller's record and past orders read again for the page's store and phone; none without the
    // intake calls or a reply.
    std::optional<kv::intake::CustomerLookupResult> readCustomerAgain();

    // Tests and roads reach the controls by object name.
    QPushButton *cxButton19 = nullptr;     // "저장" of the customer tab
    QLabel *cxLabel18 = nullptr;           // "회원소속"
    QComboBox *cxImageComboBox1 = nullptr; // "1" "내고객", "2" "타고객"
    QPushButton *CBT_APP_SEND = nullptr;   // "어플다운문자발송", offered to non-members
    QWidget *pnl_Cu_Old_Addr = nullptr;
    QLabel *cxGroupBox4 = nullptr; // its caption: dragging it moves the panel
    QPushButton *cxButton14 = nullptr;
    // Customer area (pnlCustArea).
    QWidget *pnlCustArea = nullptr;
    QLineEdit *CTE_CU_TEL = nullptr, *edtCuTel = nullptr, *CTE_CU_NAME = nullptr, *CTE_CU_NO = nullptr,
              *CTE_CU_MEMO = nullptr, *CTE_USE_CNT = nullptr, *edCustName = nullptr;
    QPushButton *CBT_CU_TEL = nullptr;
    QComboBox *CCB_GENDER = nullptr, *CCB_AGE = nullptr;
    QCheckBox *CRB_CUST = nullptr;
    QLineEdit *CTE_APP_AUTH_DT = nullptr, *CTE_FIRST_ORD_DT = nullptr, *CTE_APP_CNT = nullptr, *CTE_VELTO_PAY = nullptr,
              *edtOrdCount = nullptr;
    QTableView *CTV_CU_ORD = nullptr, *CTV_CU_ORD_ACP = nullptr, *CTV_CUST_GOODS = nullptr;
    QString m_keptCustName;  // the customer name shown after the order was loaded
    QString m_lookedUpPhone; // the digits of the last lookup on this page; empty before one

    CustomerLinks m_links;
    kv::intake::RereadGate m_customerGate;
};

} // namespace kv::intake
