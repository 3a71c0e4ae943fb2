#pragma once
// The main window's side strip ATP_MAIN: vertical tabs over the rider panel, the store-status panel, the
// caller-ID history, the staff attendance and the message panel. The rules are in panellogic.h.

#include "foundation/system/services.h"
#include "session/desk/cidhistory.h"

#include <QTabWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class RiderListModel;
class WorkerFilterProxy;
namespace kv {
class CheckComboBox;
class ImageComboBox;
} // namespace kv

class TSidePanels : public QTabWidget
{
    Q_OBJECT
public:
    explicit TSidePanels(QWidget *parent = nullptr);

    QWidget *atStoreSelect = nullptr, *AdvToolPanel1 = nullptr, *atStoreStatus = nullptr, *AdvToolPanel3 = nullptr,
            *AdvToolPanel4 = nullptr, *AdvToolPanel2 = nullptr;

    // Rider panel.
    QTableView *grdDataWorker = nullptr;
    RiderListModel *riderModel = nullptr;
    WorkerFilterProxy *riderFilter = nullptr;
    QLineEdit *CTE_DVRY_NAME = nullptr, *CTE_DVRY_TEL = nullptr, *CTE_DVRY_Car = nullptr;
    QPushButton *btnWorker3001 = nullptr, *btnWorker3003 = nullptr, *btnWorker4001 = nullptr, *btnWorkerWork = nullptr,
                *btnWorkerWait = nullptr, *btnWorkerRest = nullptr, *btnWorkerOut = nullptr, *btnWorkerAll = nullptr,
                *btnWorkerSearch = nullptr;
    kv::CheckComboBox *cccbBrName = nullptr, *cccbBrCode = nullptr;
    QLabel *edtWork3001 = nullptr, *edtWork3003 = nullptr, *edtWork4001 = nullptr, *edtWkCnt = nullptr,
           *edtWkWorkCnt = nullptr, *edtWkWaitCnt = nullptr, *edtWkWorkOutCnt = nullptr, *edtWkRestCnt = nullptr;
    bool bWorkerFlag = false;
    int iChangeIndex = -1;
    QStringList slDvryBrSelectList;
    QString FSELECT_WK_CODE;

    void procUpdateWorkerGrid(bool bClearFlag);
    void procDvryBRSelectAddList();
    void procDvryBRSelectWkCount();
    void procDvryWkCountDisplay();
    void proc_WorkerFilter();
    // The rider popup (right click on a rider): canned messages and "직접입력" to FSELECT_WK_CODE. Each
    // item carries its tag (3 plain, 4 call-back request) in the property "tag".
    QMenu *PPM_LIST = nullptr;
    // Head-office users see each rider's branch and get the wider panel.
    void prepareRiderPanel(const QString &userTypeCd);
    int riderPanelWidth = 1060; // open width of the rider panel when the strip slides it open

    // Store-status panel: the columns of CTV_STLIST_VIEW.
    enum StoreCol
    {
        SC_NM,
        SC_CD,
        SC_TEL,
        SC_VBANK,
        SC_TYPE,
        SC_PAY,
        SC_OSTD,
        SC_STATUS,
        SC_WK_TM,
        SC_WK_DAY,
        SC_EX_ADD,
        SC_CONN,
        SC_COUNT
    };
    kv::ImageComboBox *cbStStatusBR = nullptr; // values = branch codes
    QLineEdit *CTE_ST_NAME2 = nullptr;
    QPushButton *cxButton18 = nullptr;
    QCheckBox *chkStatusTel = nullptr, *chkStatusAccount = nullptr, *chkStatusWkDay = nullptr;
    QLabel *lbStoreStatusRefresh = nullptr, *lbStoreStatusFooter = nullptr;
    QTableView *CTV_STLIST_VIEW = nullptr;
    QStandardItemModel *storeModel = nullptr;
    QSortFilterProxyModel *storeFilter = nullptr;
    int FI_STORE_STATUS_ST_GAP = 0;
    bool FB_STORE_STATUS_ST_POP = false;
    // The housekeeping timer's tick count (its Tag), read when a refresh sets the next refresh second.
    int *processTimerTag = nullptr;

    void cbStStatusBRPropertiesChange();
    // Fills the branch picker for the user kind: the head office's branches for kinds '7' and '5', all
    // branches for '1'; other kinds keep it as it is.
    void fillStoreStatusBranches(const QString &userTypeCd, const QString &hdCode);
    void cxButton18Click();
    void proc_StoreStatusTreeFilter(const QString &text);
    // The start-up's column choice from the settings file: ticks the boxes and shows the columns without
    // writing the file back.
    void setStoreColumns(bool tel, bool account, bool workDay);

    // Caller-ID history panel (sidepanels_cid.cpp): the day's calls, newest first.
    class QTableWidget *CTV_CID_LOG = nullptr;
    void loadCidHistory(const QString &fileName);
    // The file the tab's click loads (the main window gives today's); unset: reported missing, and the
    // click loads nothing.
    kv::Hook<QString()> cidHistoryFile{"desk.cidHistoryFile"};
    // Loads the file cidHistoryFile names.
    void reloadCidHistory();
    // A double-click on a history row routes that call again (the main window's incoming-call routine) without
    // writing it into the history a second time.
    kv::Hook<void(const HEADER &)> replayCidCall{"desk.replayCidCall"};
    // The extension the replayed call carries as its station.
    kv::Hook<QString()> cidExtension{"desk.cidExtension"};
    void CTV_CID_LOGCellDblClick(int row);

signals:
    // A canned item of the rider popup: send text to the rider (TFRM_MAIN.procWkMsgSend).
    void cannedMessageChosen(int tag, const QString &text, const QString &wkCode);
    // "직접입력": open the compose window on the rider.
    void directMessageChosen(const QString &wkCode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVector<kv::panels::CidHistoryRow> m_cidRows; // the rows CTV_CID_LOG shows, in its order
    QWidget *buildRiderPanel();
    QWidget *buildStorePanel();
    QWidget *buildCidPanel();
    void buildRiderPopup();
    void showStoreColumns(QCheckBox *box, bool on);
    void searchBoxEnter(QLineEdit *box);
    void searchBoxExit(QLineEdit *box);
    void stateButtonClick();
    void btnWorkerAllClick();
    void cccbBrNameChange(int row);
};
