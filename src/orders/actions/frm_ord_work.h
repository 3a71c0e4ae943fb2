#pragma once
// The rider-choice window TFRM_ORD_WORK ("배송원 관제"): the riders who may take work, narrowed by name or
// phone number, with the buttons "지정배차" (assign this rider) and "추천배차" (recommend the order to this
// rider) in every row. A stay-on-top tool window, created by its first opener into FRM_ORD_WORK and only
// hidden when closed. The assignment and the recommendation live in kv::orders::RiderChoice; this window
// binds the grid, the search box and the buttons to it.

#include "foundation/records/ridergrid.h"
#include "orders/actions/riderchoice.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TFRM_ORD_WORK : public QWidget
{
    Q_OBJECT
public:
    // Columns of CTV_DVRY_VIEW, in the grid's order.
    enum Column
    {
        CDV_WK_NAME = 0,
        CDV_CONNECT_VIEW,
        CDV_BR_NAME,
        CDV_WK_TEL,
        CDV_BAECHA_START_CNT,
        CDV_SELECT_BAECHA,
        CDV_WK_CODE,
        CDV_DATA_STATUS,
        CDV_WK_CONNECT,
        CDV_BR_CODE,
        CDV_WORKWAIT,
        CDV_WK_ORGTEL,
        CDV_RECOM_BAECHA,
        ColumnCount
    };

    explicit TFRM_ORD_WORK(QWidget *parent = nullptr);
    ~TFRM_ORD_WORK() override;

    QLabel *lbTitle = nullptr; // "배송원 배차"
    QTableView *CTV_DVRY_VIEW = nullptr;
    QLineEdit *CTE_DVLY_SEARCH = nullptr;
    QPushButton *btnDvrySearch = nullptr; // "새로고침"
    // Filled by the live board for the recommendation; never shown.
    QLineEdit *edtPrice = nullptr, *edtDistance = nullptr, *edtSaddr = nullptr, *edtEaddr = nullptr,
              *edtOrdNo = nullptr;
    bool FFirstWkList = false;

    // Mode and order (Tag, FORDER_NO, FORDER_STATUS_CD, sOrdTypeCD).
    kv::orders::RiderChoice &choice() { return m_choice; }
    // The map board's checked orders, read when "지정배차" is pressed in checked-orders mode.
    std::function<QList<kv::orders::CheckedOrder>()> checkedOrders;

    QStandardItemModel *riderModel() const { return m_riders; }
    kv::WkListFilter *riderFilter() const { return m_filter; }
    // The rider code of a shown row (-1: the focused row).
    QString riderCodeAt(int viewRow = -1) const;

    // Empties the grid and fills it from the rider table; false when that fails.
    bool proc_FillRiders();
    // The rider filter with the search text (state "1", at work, the board's checked branches).
    void applyRiderFilter(const QString &search);
    // After a caller set the mode and the order: fills the grid and shows the window; a table without
    // riders shows LAN_NO_RIDER instead. False when the window was not shown.
    bool proc_ShowForCaller();

    // Event handlers.
    void CTE_DVLY_SEARCHKeyPress();
    void btnDvrySearchClick();
    void CTV_DVRY_VIEWColumn5PropertiesButtonClick();
    void CDV_RECOM_BAECHAPropertiesButtonClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    std::unique_ptr<kv::orders::ChannelRiderChoiceServices> m_services;
    kv::orders::RiderChoice m_choice;
    QStandardItemModel *m_riders = nullptr;
    kv::WkListFilter *m_filter = nullptr;
};

extern TFRM_ORD_WORK *FRM_ORD_WORK;

namespace kv::orders {

// The order of the live board's menu that the window is opened for.
struct SingleOrderChoice
{
    QString ordNo, status;   // FPOP_ORDER_NO, FPOP_ORDER_STATUS
    RecommendInputs focused; // the focused row's amount, distance, store name, destination, order number
};

// The callers' common steps: a checked branch on the board, the window made on first use (owned by
// owner's window), its fields set, the riders filled and the window shown. Each returns whether the
// window was shown.
bool openRiderChoiceSingle(QWidget *owner, const SingleOrderChoice &order);
// A same-day order of the same-day menu: mode 1 with order type "1009"; the edit boxes stay as they are.
bool openRiderChoiceSameDay(QWidget *owner, const QString &ordNo, const QString &status);
// Checked-orders mode for the map board ("체크주문 지정배차"): refused with "선택된 주문이 없습니다." while
// nothing is checked; the window reads the checks again when "지정배차" is pressed.
bool openRiderChoiceChecked(QWidget *owner, std::function<QList<CheckedOrder>()> checked);

} // namespace kv::orders
