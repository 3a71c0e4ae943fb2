#pragma once
// The intake page's delivery conditions: the service kind (delivery, take-out, errand, same-day), the
// cooking, waiting and lock times, the delivery fee with its breakdown, surcharges and distance, and the
// delivery groups of tab 1. A fee request goes out when the store, the destination or the service kind
// changes; the fee's rules live in deliveryfee.h. The section builds its controls into the rows the page
// gives it and keeps them: the page, the saves, tests and roads read and change them through what it
// offers here (tests and roads find a control by its object name).

#include "intake/money/deliveryfee.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <utility>

class QBoxLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTableView;
class QWidget;
struct TST_LIST;

namespace kv::intake {

struct FeeSupportRights;
struct OrderCheckInput;
enum class CheckFocus;

// What the delivery conditions read and change of the rest of the page; the page hands it in.
struct ConditionsLinks
{
    // The page: whether the fee support edit shows is told relative to it.
    QWidget *page = nullptr;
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
    // Takeout hides the customer's past addresses; a click on the distance shows them.
    std::function<void()> hidePastAddresses, showPastAddresses;
    // The page's fee state: requests allowed (false while opening) and the text of the last request sent.
    const bool *feeRequestsAllowed = nullptr;
    QString *lastFeeRequest = nullptr;
};

// The times a save sends: the cooking time chosen and as loaded, the take-out time and the kitchen's lead,
// cooking after dispatch, and the loaded order's cooking and dispatch starts.
struct ConditionTimes
{
    int cookingMinutes = 0, loadedCookingMinutes = 0, takeoutMinutes = 0;
    QString kitchenLead;
    bool readyAfterDispatch = false;
    QString cookStart, dispatchStart;
};

// A loaded order's times: the cooking minutes as stored and their step, cooking after dispatch, the
// cooking and dispatch starts, and the group's delay in minutes (text).
struct LoadedTimes
{
    QString cookingMinutes;
    int cookingStep = 0;
    bool readyAfterDispatch = false;
    QString cookStart, dispatchStart, delay;
};

// A loaded order's fee: the fee with the store support in it, the distributor's support and the store's
// (absent for a same-day order), the delivery count and the base fee.
struct LoadedFee
{
    qint64 fee = 0, storeSupport = 0;
    bool supports = true;
    int distributorSupport = 0;
    QString storeSupportText, bundle, baseFee;
};

class DeliveryConditionsPanel : public QObject
{
public:
    DeliveryConditionsPanel(QObject *parent, ConditionsLinks links);

    static constexpr int kTypedAmountMax = 9999999; // the largest fee or support a user may type

    // ---- Building (deliveryconditionspanel_build.cpp) ----
    // The service kinds (delivery / takeout, errand, the same-day mark) into the row's layout.
    void buildServiceKinds(QWidget *row, QBoxLayout *layout);
    // The fee, the fee support, the delivery count, the group combo, the base fee and the store support.
    void buildFeeRow(QWidget *row, QBoxLayout *layout);
    // The cooking, take-out, kitchen and lock times, the delay and cooking after dispatch; the same-day
    // name goes in the cooking time's place.
    void buildTimeRow(QWidget *row, QBoxLayout *layout, QWidget *sameDayName);
    // The distance shown (and the hidden distance and store position).
    void buildDistanceRow(QWidget *row, QBoxLayout *layout);
    // The fee's breakdown box, hidden; the page places it.
    QWidget *buildFeeBreakdown(QWidget *parent);
    // Tab 1: the group filter, the chosen group's name and the group list.
    void buildGroupTab(QWidget *tab);
    // The customer tab's app-member captions (their words follow the store's service).
    std::pair<QLabel *, QLabel *> buildAppCaptions(QWidget *tab);
    void bindDeliveryConditions();
    // The fee caption shows the edition's fee word.
    void showFeeWord();
    QWidget *feeBreakdown() const;
    // What the page's covers hide: the lock time, and cooking after dispatch.
    QList<QWidget *> lockTimeControls() const;
    QList<QWidget *> readyAfterDispatchControls() const;

    // ---- Service kind (deliveryconditionspanel_state.cpp) ----
    bool isDelivery() const;
    // Delivery or takeout chosen; applyKind shows the kind's fields (the fee, the parked address).
    void setDelivery(bool delivery, bool applyKind = true);
    void setServiceKindEnabled(bool enabled);
    // A store's service: delivery, or an errand (its captions and the times it offers).
    void showStoreService(bool delivery);
    // The same-day view: delivery only, no lock time or cooking after dispatch, the customer's name in the
    // cooking time's place (the cooking time keeps its value for the save).
    void showSameDayView();
    // The opening's reset: a delivery, cooking after dispatch off, the cooking time's fourth step, no
    // parked address; later the fee, distance, groups' names and captions.
    void resetServiceKind();
    void resetFeeShown();
    // A new order's fee support: none, hidden, the store support 0.
    void resetFeeSupport();
    // The call opening shows the fee, the count and the group combo.
    void showFeeControls();

    // ---- Fee and distance ----
    int fee() const;
    void setFee(int fee);
    // The fee edit in the conditions' fee row, or moved to elsewhere (the conditions are locked).
    void placeFeeEdit(bool inConditions, QWidget *elsewhere);
    // A modified order's fee support edit, when shown: its caption and whether the rights allow it (the
    // shared group is the panel's).
    void allowFeeSupport(FeeSupportRights rights);
    // The fee fields the order check reads, and the focus of a failed check on one of them (false: the
    // failure is on no fee field).
    void fillOrderCheck(OrderCheckInput &in) const;
    bool focusCheckFailure(CheckFocus focus, qint64 resetValue);
    QString feeDetail() const;
    QString storeSupport() const;
    int distributorSupport() const;
    QString bundle() const;
    void showLoadedFee(const LoadedFee &f);
    // No distance (a takeout order, a cleared destination).
    void clearDistance();
    void showLoadedDistance(const QString &metres);
    void setDistanceEnabled(bool enabled);
    std::pair<QString, QString> storePosition() const; // x, y
    void setStorePosition(const QString &x, const QString &y);
    // ---- Delivery conditions and fee (deliveryconditionspanel.cpp) ----
    void proc_Delivery_Charge(bool bFirstFlag);
    // The page without a fee: no fee, distance, breakdown or surcharge caption, and the next request is sent.
    void forgetDeliveryFee();
    void forgetParkedAddress();

    // ---- Groups and times ----
    QString deliveryGroup() const;
    // The loaded order's stored kind and group.
    void showLoadedGroup(const QString &orderType, const QString &group);
    QString loadedOrderType() const;
    // A store outside the user's list: the combo offers the main window's groups when it names none.
    void offerAllGroups();
    // The chosen group (the first when none has its code) is not operating while a lock time is chosen:
    // the save asks before it goes on.
    bool groupStopped() const;
    // A store's cooking time and lock time.
    void showStoreTimes(const TST_LIST &st);
    int lockTimeIndex() const;
    // The lock time a save sends (lockSecondsText of the remembered step and the store's exact seconds).
    QString lockSeconds(int rememberedIndex, int exactSeconds) const;
    void showLoadedLockTime(int seconds, bool editable);
    ConditionTimes times() const;
    void showLoadedTimes(const LoadedTimes &t);
    void proc_Cooking_Time();
    void proc_Set_Service_Kind();
    void proc_Load_Dvry_Grp();
    void proc_Filter_Dvry_Grp();
    int func_Get_Delay_Time() const;
    // The group row clicked in CTV_DVRY_TYPE becomes the delivery group.
    void chooseDvryGroup(int row);

private:
    // The address fields a takeout order keeps aside, as the page shows them, and written back.
    AddressFields shownAddress() const;
    void showAddress(const AddressFields &f);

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
    // Tab 1: delivery groups.
    QTableView *CTV_DVRY_TYPE = nullptr;
    QLineEdit *CTE_DVRY_NAME = nullptr, *CTE_DVRY_TYPE_NAME = nullptr;
    QGroupBox *cxGroupBox2 = nullptr, *cxGroupBox13 = nullptr; // service kinds
    QWidget *pnlSameDay = nullptr;
    kv::intake::ServiceKindAddress m_parkedAddress; // the address a takeout order keeps aside
    QWidget *m_feeRow = nullptr;                    // the fee edit's place inside the order conditions

    ConditionsLinks m_links;
};

} // namespace kv::intake
