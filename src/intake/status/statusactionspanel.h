#pragma once
// The intake page's status actions: the status buttons of a modified order, the cancel reasons' menu,
// the same-day panel, the close/designated-dispatch/dispatch-cancel group and the designated-dispatch tab
// with its rider grid. Each handler asks pagestatusactions.h what to send and what the page does afterwards;
// a change whose outcome is unknown reads the order's history again and sends nothing by itself.

#include "intake/status/pagestatusactions.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace kv {
class WkListFilter;
}

namespace kv::intake {

// What the status actions read and start elsewhere on the page; the page hands it in.
struct StatusActionsLinks
{
    QWidget *page = nullptr; // what a status group or the app order's panel is shown in
    // The order: its number, status, bundle group and kind (a same-day view makes it "1009").
    std::function<QString()> orderNo;
    const QString *orderStatus = nullptr, *groupNo = nullptr;
    QString *orderType = nullptr;
    // A button or group of the page by its object name (nullptr: none of that name).
    std::function<QAbstractButton *(const QString &)> button;
    std::function<QGroupBox *(const QString &)> group;
    std::function<QWidget *(int)> pageTab; // the page's tab at that index
    std::function<void(int)> showPageTab;
    std::function<bool()> appOrderShown; // the app or table order's panel is shown on the page
    // The loaded order's history read again (the app order's own when the page is in its view) and shown.
    std::function<void()> rereadHistory;
    std::function<void()> saveOrder;     // "수정": the modified order saved, the page closed
    std::function<bool()> updateOrder;   // the modified order sent; true when accepted whole
    std::function<void()> askClose;      // "닫기": closing after asking about unsaved work
    std::function<void()> closePage;     // closed without asking
    std::function<void()> sameDayFields; // the order's sections in the same-day view
};

class StatusActionsPanel : public QObject
{
public:
    StatusActionsPanel(QObject *parent, StatusActionsLinks links);

    // A cancel reason was chosen: its tag is the reason; the cancel button that opened the popup
    // (FICANCEL_TYPE) decides the request.
    void proc_ppm_Click(QAction *sender);
    int lastCancelReason() const { return m_lastCancelReason; }

    // The cancel button whose reasons' popup is open: 1 the order, 2 the order and its settlement, 3 a
    // same-day order (0 before any).
    int pendingCancelType() const { return FICANCEL_TYPE; }
    // The cancel reasons' popup (tag = reason code), filled by the main window from the reasons' code list.
    QMenu *cancelMenu() const { return PPM_CANCEL; }

    // ---- Status actions (statusactionspanel.cpp; the rules live in pagestatusactions.h) ----
    // The order and the user as the actions read them.
    kv::intake::StatusOrder statusOrder() const;
    bool proc_Change_Status(const QString &AStatus, const QString &AWkCode, const QString &AValue1,
                            const QString &AValue2);
    bool proc_Assign_Worker(const QString &AStatus, const QString &AValue1, const QString &AValue2,
                            const QString &AWkCode);
    bool proc_Status_Msg(const QString &AStatus, const QString &AValue);
    void proc_Bundle_Cancel(const QString &AOrdNo, const QString &AStatus, const QString &AAllFlag);
    void CBT_12001Click(QAbstractButton *sender);
    void CBT_14002Click();
    void CBT_33002Click();
    void CBT_540021Click();
    void CBT_AJ_RECALCClick();
    void CBT_AJ_CANCELClick();
    void cxButton86Click();
    void cxButton28Click();
    void btnSameDayReqClick(QAbstractButton *sender);
    void btnSameDayCancelClick();
    void btnSameDayPrintClick();
    void btnDvrySearchClick();
    void proc_Filter_Worker_List();
    void CTV_DVRYCellClick(const QModelIndex &index);
    void proc_SameDayViewSet();
    // Every status-action panel hidden (the opening's reset).
    void hideStatusActionPanels();
    // Status-action buttons (statusactionspanel_buttons.cpp): every one on or off at once; a modified order
    // of another store keeps "지정배차" (cxButton28) while requested and "배차취소" (cxButton32) while
    // dispatched, by the history's state buttons CBT_2001 and CBT_3001.
    void proc_Set_Btn_Enable(bool AEnabled);
    void applyForeignOrderButtons();
    static QStringList statusButtonNames();
    // After a change of the order whose reply was lost: the order's history is read again and its tab shown
    // (a change the server made is listed there); what the user entered stays.
    void rereadOrderHistory();

    void buildStatusActions(); // statusactionspanel.cpp
    // What the page does after a status handler; an unknown outcome on a page that stays reads the history.
    void applyAfterAction(kv::intake::AfterAction after, const kv::intake::PageStatusActions &actions);
    bool afterStatusRequest(bool accepted, const kv::intake::PageStatusActions &actions);
    void openCancelMenu(int cancelType);
    // The status panel of a loaded order: the state indicators CBT_1001 ... CBT_4002 and the groups
    // CGB_ST1001 ... with their "수정" buttons (which save the modified order).
    void buildStatusPanel(QWidget *tab);
    void resetStatusPanel();
    QString shownStatusGroup() const; // "CGB_ST1001"... of the loaded order, empty for none

private:
    // Tests and roads reach the controls by object name.
    QGroupBox *cxGroupBox10 = nullptr; // "닫기", "지정배차", "배차취소" (hidden unless shown by a rule)
    QGroupBox *pnlSameDayEdit = nullptr;
    QPushButton *btnSameDayEdit = nullptr, *btnSameDayClose = nullptr, *btnSameDayReq = nullptr,
                *btnSameDayChg = nullptr, *btnSameDayCancel = nullptr, *btnSameDayPrint = nullptr;
    // The designated-dispatch tab (page 7): search text, "검색" and the rider grid.
    QLabel *cxLabel36 = nullptr;
    QLineEdit *CTE_DVLY_SEARCH = nullptr;
    QPushButton *btnDvrySearch = nullptr;
    QTableView *CTV_DVRY = nullptr;
    QStandardItemModel *riderModel = nullptr;
    kv::WkListFilter *riderFilter = nullptr;
    int FICANCEL_TYPE = 0;
    QMenu *PPM_CANCEL = nullptr; // cancel reasons (tag = reason code)
    int m_lastCancelReason = 0;
    QWidget *m_statusTab = nullptr; // the tab of buildStatusPanel
    StatusActionsLinks m_links;
};

} // namespace kv::intake
