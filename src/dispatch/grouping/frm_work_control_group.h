#pragma once
// The bundle-delivery grouping window "묶음배송" (TFRM_WORK_CONTROL_GROUP) and its group list
// "묶음그룹 수정" (TFRM_WORK_CONTROL_GROUP_DETAIL): counters, the group choice, the group page, the chosen
// group's orders with "묶음설정", and the registration panel, shown by "등록". The logic is
// kv::dispatch::BundleGrouping; this window binds it.

#include "dispatch/grouping/bundlegrouping.h"
#include "dispatch/mapboard/mapgrid.h"

#include <QDialog>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWebEngineView;

namespace kv::dispatch {
class BrowserPage;
}

class TFRM_WORK_CONTROL_GROUP : public QWidget
{
    Q_OBJECT
public:
    // services: where requests, boxes and the same-day rows come from; none: the connection, the message
    // boxes and the order board's same-day grid.
    explicit TFRM_WORK_CONTROL_GROUP(QWidget *parent = nullptr, kv::dispatch::GroupingServices *services = nullptr);
    ~TFRM_WORK_CONTROL_GROUP() override;

    kv::dispatch::BundleGrouping &grouping() { return *m_grouping; }
    // The group page as the window hears it (its alerts are the marker clicks).
    kv::dispatch::BrowserPage &page() const { return *m_browser; }
    // The page's address on the map-page host.
    static QUrl pageUrl();

    QPushButton *btnHome = nullptr, *btnClose = nullptr, *btnPnlShow = nullptr, *cxButton1 = nullptr,
                *btnSave = nullptr, *btnGroupSave = nullptr, *btnGrpClose = nullptr;
    QLabel *lblAllDelivery = nullptr, *lblIngDelivery = nullptr, *lblFinishDelivery = nullptr, *lblIngTime = nullptr,
           *lblRightTopGrpNm = nullptr, *lblRightTopOrd = nullptr;
    QComboBox *ccbGroup = nullptr;
    QWebEngineView *Chromium1 = nullptr;
    QTableView *grdGroupTableView = nullptr;
    QWidget *pnlGroup = nullptr;
    QLineEdit *edtGrpName = nullptr;

    // Shows the window; every showing reads counters, groups and markers again.
    void open();
    // The labels, combo and grid from the logic.
    void refresh();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    kv::dispatch::ChannelGroupingServices m_channel;
    kv::dispatch::GroupingServices &m_services;
    std::unique_ptr<kv::dispatch::BrowserPage> m_browser;
    std::unique_ptr<kv::dispatch::BundleGrouping> m_grouping;
    kv::TextRowModel *m_memberRows = nullptr;
    bool m_filling = false;
};

class TFRM_WORK_CONTROL_GROUP_DETAIL : public QDialog
{
    Q_OBJECT
public:
    TFRM_WORK_CONTROL_GROUP_DETAIL(kv::dispatch::BundleGrouping &grouping, QWidget *parent);
    QTableView *grdGroupDetailTableView = nullptr;
    QPushButton *btnSave = nullptr, *btnClose = nullptr;

private:
    kv::dispatch::MapGridModel *m_rows = nullptr;
};

extern TFRM_WORK_CONTROL_GROUP *FRM_WORK_CONTROL_GROUP;

namespace kv::dispatch {
// "묶음배송" of the order board: the grouping window, created on first use with the order board as owner.
void openGroupingWindow(QWidget *owner);
} // namespace kv::dispatch
