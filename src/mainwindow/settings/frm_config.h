#pragma once
// The settings window "설정하기": a borderless work screen docked in the board panel. Every control writes
// its settings key and its record the moment it changes; there is no save button for the basic pages.
// The device pages save a whole record at their buttons and ask the devices to reconnect.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QListWidget;
class QListWidgetItem;

class TFRM_CONFIG : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_CONFIG(QWidget *parent = nullptr);

    // Loads every page from the session records; run once after creation.
    void proc_init();
    // How often proc_init ran (the main window runs it once, when it creates the screen).
    int initCount() const { return m_inits; }
    void proc_Addr_Init();
    void proc_Ord_Grid_Load();

    // What the main window knows and the pages show: the live board's column captions (Tag 0 columns),
    // and the caller-ID servers (description, address) of its server list.
    void setOrderColumnCaptions(const QStringList &captions) { m_ordCaptions = captions; }
    void setCidServers(const QList<QPair<QString, QString>> &servers) { m_cidServers = servers; }

    QTabWidget *cxPageControl1 = nullptr;
    QTabWidget *cxPageControl2 = nullptr;
    QWidget *cxTabSheet6 = nullptr, *cxTabSheet7 = nullptr, *cxTabSheet1 = nullptr, *cxTabSheet2 = nullptr;
    QWidget *cxTabSheet4 = nullptr, *cxTabSheet5 = nullptr, *cxTabSheet8 = nullptr, *cxTabSheet3 = nullptr;

    // Basic pages.
    std::array<QRadioButton *, 3> CRB_MSG_TIME{};
    QComboBox *CCB_FONT_SIZE = nullptr;
    QRadioButton *radOrdWkControl = nullptr, *radWorkWkControl = nullptr, *radMapWkControl = nullptr;
    QRadioButton *radWorkWkControl2001Up = nullptr, *radWorkWkControl2001Left = nullptr;
    QRadioButton *radMapWkRight = nullptr, *radMapWkLeft = nullptr;
    QListWidget *CHK_ORD_GRID = nullptr;
    QLineEdit *CTE_SERIAL_NO = nullptr;
    QGroupBox *gbTransApp = nullptr;

    // Caller-ID server and telephony.
    QCheckBox *CCB_CID_USE = nullptr, *CCB_IGUBUN = nullptr, *CCB_KT_USE = nullptr;
    QComboBox *CCB_CID_IP = nullptr;
    QLineEdit *CTE_CID_IP = nullptr, *CTE_CID_STATION = nullptr, *CTE_KT_ID = nullptr, *CTE_KT_PW = nullptr;
    QSpinBox *CCE_CID_PORT = nullptr;
    QPushButton *CBT_CU_TEL = nullptr, *cxButton1 = nullptr;

    // Order-app page.
    QCheckBox *CCB_OTHER_APP_USE = nullptr, *CKB_BT_USE = nullptr;
    QRadioButton *CRB_DLVY_TYPE_PRT = nullptr, *CRB_DLVY_TYPE_AUTO = nullptr;
    QComboBox *appComPort = nullptr; // CCB_COM_PORT of the order-app page
    QLineEdit *CTE_BT_ID = nullptr, *CTE_BT_PW = nullptr;
    QPushButton *cxButton5 = nullptr, *cxButton4 = nullptr;
    QTableWidget *CTV_TRS_ST_NAME = nullptr;

    // Region page.
    std::array<QCheckBox *, 18> chkAddr{}; // 1..17
    QPushButton *btnConfigAddrSave = nullptr;

    // Handlers the tests and the controls call.
    void CRB_MSG_TIME1Click(int tag);
    void CCB_FONT_SIZEPropertiesCloseUp();
    void radOrdWkControlClick();
    void radWorkWkControl2001UpClick();
    void radOrdChgTime2001_0Click(QRadioButton *radio);
    void CHK_ORD_GRIDClickCheck();
    void CBT_CU_TELClick();
    void CCB_CID_IPClick();
    void cxButton1Click();
    void CCB_OTHER_APP_USEClick();
    void CKB_BT_USEClick();
    void cxButton5Click();
    void cxButton4Click();
    void btnConfigAddrSaveClick();
    // The basic pages' buttons (frm_config_buttons.cpp): the editor installer, the external program and
    // the login keep time.
    QPushButton *cxButton2 = nullptr, *btnTransAppExec = nullptr, *cxButton10 = nullptr;
    void cxButton2Click();
    void btnTransAppExecClick();
    void cxButton10Click();
    // The printer and caller-ID device frames filled from the PC's printers and ports, the records and the
    // store list as they are now; run every time the window is shown.
    void fillDeviceFrames();
    // Saves printer n (1..4) / caller-ID device n (1..2) from its frame and reconnects it.
    void savePrinterFrame(int n);
    void saveCidFrame(int n);
    // "테스트" of printer frame n: stores the frame, reconnects, and a second later prints the test page.
    void testPrinterFrame(int n);
    // Milliseconds between the test's reconnect and its page (tests shorten it).
    int testPageDelay = 1000;

signals:
    // A printer frame's "사용" was clicked: the printers in use may have changed.
    void printersInUseChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Tells a save of the settings file: "저장했습니다." when every value was written, otherwise that the save
    // failed (the file could not be written), in a box that waits.
    static void tellSaved(bool saved);
    QWidget *buildBasicPage();
    QWidget *buildBasicPage2();
    QWidget *buildPrinterPage();
    QWidget *buildCidPage();
    QWidget *buildAppPage();
    QWidget *buildRegionPage();
    QCheckBox *switchBox(const char *name, const QString &caption, QWidget *parent);
    void loadBasicPages();
    void loadPrinterPage();
    void loadCidPages();
    void loadAppPage();
    void loadAppGrid();
    // The store-app page's save: the delivery-app device's port, then each store's matches to the delivery
    // apps (each changed match sent on its own; the grid is filled again from the records after the last).
    void saveAppPort();
    void saveAppMatches();
    // The print options of printer frame n (frm_config_printopts.cpp): each writes its key at once.
    void buildPrintOptions(QWidget *frame, class QFormLayout *form, int n);
    void loadPrintOptions(QWidget *frame, int n);
    // The connection controls of printer frame n (frm_config_printconn.cpp): each writes its key at once.
    void connectPrinterConnection(QWidget *frame, int n);
    bool m_printLoading = false; // the frames are being filled from the records: nothing is written
    // The caller-ID device frame n's controls write their keys at once (frm_config_devices.cpp).
    void connectCidFrame(QWidget *frame, int n);
    bool m_cidLoading = false;

    QStringList m_ordCaptions;
    QList<QPair<QString, QString>> m_cidServers;
    bool m_cidIpLoading = false;

private:
    int m_inits = 0;
};

extern TFRM_CONFIG *FRM_CONFIG;
