#pragma once
// The intake page's delivery conditions: the service kind (delivery, take-out, errand, same-day), the
// cooking, waiting and lock times, the delivery fee with its breakdown, surcharges and distance, and the
// delivery groups of tab 1. A fee request goes out when the store, the destination or the service kind
// changes; the fee's rules live in deliveryfee.h.

#include "intake/money/deliveryfee.h"

#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTableView;
class QWidget;

namespace kv::intake {

// What the delivery conditions read and change of the rest of the page; the page hands it in.
struct ConditionsLinks
{
    // The fee request's store and destination: the store code, the customer's position and address, the
    // order count (the panel adds its own delivery group, store position and delivery count).
    std::function<void(FeeInputs &)> destination;
    // The modified order's status and work code (empty on a new order).
    std::function<QString()> orderStatus, workCode;
    // The chosen store's row in ST_LIST (-1: none).
    std::function<int()> storeRow;
    // The page modifies a saved order: the cooking time keeps what the order holds.
    std::function<bool()> modifying;
    // The destination fields a takeout order keeps aside, as the address section shows them (CTE_DIS is
    // the panel's), and written back.
    std::function<AddressFields()> shownAddress;
    std::function<void(const AddressFields &)> showAddress;
    // Takeout hides the customer's past addresses.
    std::function<void()> hidePastAddresses;
    // The page's fee state: requests allowed (false while opening) and the text of the last request sent.
    const bool *feeRequestsAllowed = nullptr;
    QString *lastFeeRequest = nullptr;
};

class DeliveryConditionsPanel : public QObject
{
public:
    DeliveryConditionsPanel(QObject *parent, ConditionsLinks links);

    QRadioButton *CRB_ORD = nullptr, *CRG_TAKEOUT = nullptr, *rdoErrand = nullptr;
    QLabel *lbMakeTime = nullptr, *lblDelay = nullptr, *CLB_READY_CTH = nullptr, *lbLockTime = nullptr;
    QComboBox *CCB_WAIT_TIME = nullptr, *CCB_TAKEOUT_TIME = nullptr, *CCB_READ_TIME = nullptr,
              *CCB_ORG_COOKING_TIME = nullptr;
    QGroupBox *CGB_READH_CTH = nullptr;
    QRadioButton *CBR_READY_CTH_N = nullptr, *CBR_READY_CTH_Y = nullptr;
    QComboBox *CCB_LOCK_TIME = nullptr; // item data = seconds
    QLabel *cxLabel4 = nullptr, *cxLabel5 = nullptr, *cxLabel23 = nullptr, *cxLabel24 = nullptr;
    QSpinBox *CSE_DEL_FEE = nullptr, *edAddPrice = nullptr;
    QComboBox *CCB_DEL_CNT = nullptr, *CCB_O8 = nullptr;
    QLineEdit *CCE_BASE_FEE = nullptr, *edSTAddPrice = nullptr;
    QLabel *lbServiceAddPrice = nullptr, *lbPenalty = nullptr;
    QGroupBox *CGB_DVRY_CHARGE = nullptr; // fee breakdown
    QPlainTextEdit *CMM_DVRY_CHARGE = nullptr;
    QLineEdit *CTE_DIS = nullptr;                               // distance in metres
    QLabel *CLB_DIS = nullptr;                                  // distance shown as "0.000km"
    QLineEdit *CTE_ST_MAX_X = nullptr, *CTE_ST_MAX_Y = nullptr; // store position
    // Tab 1: delivery groups. Tab 2: customer record, past orders, goods history.
    QTableView *CTV_DVRY_TYPE = nullptr;
    QLineEdit *CTE_DVRY_NAME = nullptr, *CTE_DVRY_TYPE_NAME = nullptr;
    // ---- Delivery conditions and fee (deliveryconditionspanel.cpp) ----
    void proc_Delivery_Charge(bool bFirstFlag);
    // The page without a fee: no fee, distance, breakdown or surcharge caption, and the next request is sent.
    void forgetDeliveryFee();
    void proc_Cooking_Time();
    void proc_Set_Service_Kind();
    void proc_Load_Dvry_Grp();
    void proc_Filter_Dvry_Grp();
    int func_Get_Delay_Time() const;
    // The group row clicked in CTV_DVRY_TYPE becomes the delivery group.
    void chooseDvryGroup(int row);

    QGroupBox *cxGroupBox2 = nullptr, *cxGroupBox13 = nullptr; // service kinds
    QWidget *pnlSameDay = nullptr;
    void bindDeliveryConditions();
    // The fee caption shows the edition's fee word.
    void showFeeWord();
    kv::intake::ServiceKindAddress m_parkedAddress; // the address a takeout order keeps aside
    QWidget *m_feeRow = nullptr;                    // the fee edit's place inside the order conditions

private:
    // The address fields a takeout order keeps aside, as the page shows them, and written back.
    AddressFields shownAddress() const;
    void showAddress(const AddressFields &f);

    ConditionsLinks m_links;
};

} // namespace kv::intake
