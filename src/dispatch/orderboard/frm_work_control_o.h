#pragma once
// The order-driven dispatch board "배송원관제(주문관제)": on the left the filter bar, the riders as cards
// ("배차판") or as a list ("목록") and the counters; on the right one page with the waiting strip of the
// orders picked on the order board, the selected rider's orders and two map pages, all riders (Chromium1)
// and the selected rider (Chromium2), one shown at a time. The logic is kv::dispatch::OrderBoard; this
// window binds its models and forwards its handlers.

#include "dispatch/boardwindow.h"

#include <QStringList>

class QComboBox;
class QRadioButton;
class QTabWidget;

namespace kv::dispatch {
class OrderBoard;
class RiderCardView;
} // namespace kv::dispatch

class TFRM_WORK_CONTROL_O : public kv::dispatch::BoardWindow
{
    Q_OBJECT
public:
    explicit TFRM_WORK_CONTROL_O(QWidget *parent = nullptr);
    ~TFRM_WORK_CONTROL_O() override;

    kv::dispatch::OrderBoard &board() const { return *m_board; }

    void proc_AllWorkFirstRead() override;
    void proc_WorkReadInfo() override;
    void proc_WorkChangeInfo() override;
    void proc_wk_filter() override;
    void proc_Readycall_filter() override;
    void GetReloadAllWokerMap() override;
    void proc_WorkAddMenuList() override;
    void proc_OrderAddDelInMap(const QString &sOrderNo, int iType);
    // The order numbers of the waiting strip, record order.
    const QStringList &stripOrders() const;

    // ---- Components of this board (object names as the component names) ----
    QRadioButton *radBlock = nullptr, *radList = nullptr;
    QCheckBox *chk3001 = nullptr, *chk3003 = nullptr, *chk4001 = nullptr;
    QComboBox *cbWkEAddrCnt = nullptr;
    QStackedWidget *cxGrid1 = nullptr;
    kv::dispatch::RiderCardView *CTV_DVRY_CARD = nullptr;
    QTabWidget *cxPageControl4 = nullptr;
    QPushButton *btnSelectOrdDel = nullptr;
    QMenu *PopupMenu2 = nullptr;

private:
    void buildLeft(QWidget *panel);
    void buildRight(QWidget *page);
    void buildMenus();
    void bindBoard();
    void applyPanels();
    void prepareActions();
    void focusRider(const QString &wkCode);
    // The rider code of a row of either rider view (proxy row).
    QString riderAt(QAbstractItemView *view, int proxyRow) const;
    void riderViewClicked(QAbstractItemView *view, const QModelIndex &index);
    void dispatchTo(const QString &wkCode);
    // The card view or the list view.
    QAbstractItemView *riderView(bool cards) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<kv::dispatch::OrderBoard> m_board;
};
