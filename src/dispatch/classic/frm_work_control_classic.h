#pragma once
// The classic dispatch board "배송원관제": the rider panel on the left (branches, name search, counters,
// status buttons, "강제\n퇴근" and the rider grid), the map info switches and the share filter above, the
// selected rider's orders, the waiting orders (above the rider orders in layout 1, at the left in layout
// 2) and two map pages, all riders (Chromium1) and the selected rider (Chromium2), one shown at a time.
// The logic is kv::dispatch::ClassicBoard; this window binds its models and forwards its handlers.

#include "dispatch/boardwindow.h"

class QComboBox;

namespace kv::dispatch {
class ClassicBoard;
} // namespace kv::dispatch

class TFRM_WORK_CONTROL : public kv::dispatch::BoardWindow
{
    Q_OBJECT
public:
    explicit TFRM_WORK_CONTROL(QWidget *parent = nullptr);
    ~TFRM_WORK_CONTROL() override;

    kv::dispatch::ClassicBoard &board() const { return *m_board; }

    void proc_AllWorkFirstRead() override;
    void proc_WorkReadInfo() override;
    void proc_WorkChangeInfo() override;
    void proc_wk_filter() override;
    void proc_Readycall_filter() override;
    void GetReloadAllWokerMap() override;
    void proc_WorkAddMenuList() override;

    // ---- Components of this board (object names as the component names) ----
    QPushButton *btnLeave = nullptr;
    QCheckBox *chkReadyDraw = nullptr;
    QComboBox *cbDvryShareCall = nullptr;
    QPushButton *btnWorkBaechaNow = nullptr;
    QWidget *pnlReadyOrderTop = nullptr;
    QLineEdit *edtWorkControlEaAddr = nullptr, *edtWorkControlStName = nullptr;
    QPushButton *btnWkControlEaAddrSearch = nullptr, *cxButton1 = nullptr, *btnWorkMultiBaecha2 = nullptr;
    QMenu *NEtcChkChgDvry = nullptr, *NEtcDvryMsg = nullptr;
    QAction *NEtcDvryCancel = nullptr, *NEtcOrderModify = nullptr;

private:
    void buildRiderPanel(QWidget *panel);
    void buildTopBar(QWidget *bar);
    void buildOrderPanels();
    void buildMenus();
    void bindBoard();
    void applyPanels();
    void showCounters();
    void prepareActions();
    void showRiderOrderMenu(const QPoint &globalPos);
    void focusRider(const QString &wkCode);

    std::unique_ptr<kv::dispatch::ClassicBoard> m_board;
    QWidget *m_mapArea = nullptr;
};
