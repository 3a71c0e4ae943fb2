#pragma once
// What the classic and the order-driven dispatch windows share: the two map browsers with their page
// sinks, the components both have under the same names (branches, rider name search, counters, status
// buttons, the rider, rider-order and waiting grids, the map info switches, Timer1 and the menus), the
// way their grids and toggles are made, the branch picker's rules and the board contract the order board
// drives. Each window builds its own layout from these parts and binds its own board.

#include "dispatch/mapboard/mapactions.h"
#include "foundation/records/rowmodel.h"

#include <QWidget>

#include <memory>

class QAbstractItemModel;
class QAbstractItemView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTimer;
class QWebEngineView;

namespace kv {
class CheckComboBox;
}

namespace kv::dispatch {

class BrowserPage;

class BoardWindow : public QWidget
{
    Q_OBJECT
public:
    ~BoardWindow() override;

    // ---- The contract with the order board ----
    virtual void proc_AllWorkFirstRead() = 0;
    virtual void proc_WorkReadInfo() = 0;
    virtual void proc_WorkChangeInfo() = 0;
    virtual void proc_wk_filter() = 0;
    virtual void proc_Readycall_filter() = 0;
    virtual void GetReloadAllWokerMap() = 0;
    virtual void proc_WorkAddMenuList() = 0;
    // The order board's branch states into the board's picker.
    void copyOrderBoardBranches();

    // ---- Components both boards have (object names as the component names) ----
    kv::CheckComboBox *cccbBrName = nullptr;
    QLineEdit *edtWorkControlWkName = nullptr;
    QPushButton *btnWkControlWkNameSearch = nullptr, *cxButton2 = nullptr, *btnWorkAllView = nullptr;
    QLabel *edtWork3001 = nullptr, *edtWork3003 = nullptr, *edtWork4001 = nullptr;
    QPushButton *btnWkStatusAll = nullptr, *btnWkStatusDrive = nullptr, *btnWkStatusWait = nullptr,
                *btnWkStatusRest = nullptr, *btnWkStatusOut = nullptr;
    QLabel *edtWkCnt = nullptr, *edtWkWorkCnt = nullptr, *edtWkWaitCnt = nullptr, *edtWkRestCnt = nullptr,
           *edtWkWorkOutCnt = nullptr;
    QTableView *CTV_DVRY = nullptr, *CTV_WK_ORD = nullptr, *cxGridDvryMultiOrder = nullptr;
    QWidget *pnlReadyOrder = nullptr, *pnlWorkBaecha = nullptr;
    QPushButton *btnWorkMultiBaecha = nullptr;
    QCheckBox *chkMapInfoWK = nullptr, *chkMapInfoST = nullptr, *chkMapInfoCU = nullptr;
    QStackedWidget *pnlMaps = nullptr;
    QWebEngineView *Chromium1 = nullptr, *Chromium2 = nullptr;
    QTimer *Timer1 = nullptr;
    QMenu *PPM_LIST = nullptr, *PopupMenu1 = nullptr;
    QMenu *NEtcChgDvry = nullptr, *NEtcOrderCancel = nullptr;

protected:
    // The window with its name, caption and design size, and both browsers.
    BoardWindow(const char *objectName, const QString &caption, QSize size, QWidget *parent);

    template <typename W> static W *named(W *w, const char *name)
    {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    }
    // A read-only grid over the model: whole rows, one at a time, no row header, a context menu, the
    // columns shown as their list says; stretch: the columns share the width.
    static QTableView *grid(QWidget *parent, const char *name, QAbstractItemModel *model,
                            const QList<kv::GridColumn> &cols, bool stretch = false);
    static QPushButton *toggle(QWidget *parent, const char *name, const QString &caption);

    // The four status buttons after "전체" with their count labels: 운행, 대기, 휴식, 퇴근.
    void makeStatusButtons(QWidget *parent);
    // The map info switches "배송원" (checked), "출발지" and "도착지".
    void makeMapSwitches(QWidget *parent);
    // The rider name box and its "검색" and "초기화".
    void makeNameSearch(QWidget *parent);
    // Timer1: once, 300 ms after it is started.
    void makeTimer1();
    // The branch picker follows the order board's rules.
    void bindBranches();
    // The board's counts into the counter labels.
    template <typename Counts> void showCounts(const Counts &c);
    // The grids let go of the board's models before the board goes (the window's destructor calls it).
    void releaseModels(std::initializer_list<QAbstractItemView *> more = {});

    kv::dispatch::ChannelMapActionServices m_services;
    std::unique_ptr<BrowserPage> m_browser1, m_browser2;

private:
    void showCountTexts(const QList<int> &counts);
};

template <typename Counts> void BoardWindow::showCounts(const Counts &c)
{
    showCountTexts({c.c3001, c.c3003, c.c4001, c.all, c.work, c.wait, c.rest, c.out});
}

} // namespace kv::dispatch
