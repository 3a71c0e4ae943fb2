#pragma once
// The people work screen "직원": its tabs, the rights of grade 2, the branch pickers of every tab with the
// branch master store, and the tabs "배송원 관리" (riders), "배송원 출근표" (monthly attendance) and
// "배차제한" (dispatch restrictions). The rules live in riders.h, attendance.h and wklimittab.h; this
// window binds its controls to them and reaches its neighbours through PeopleServices.

#include "people/attendancemodel.h"
#include "people/limitmodels.h"
#include "people/performance.h"
#include "people/ridersmodel.h"
#include "people/wklimittab.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;
class QComboBox;
class QDateEdit;
class TFRM_PPL_ATTEND;
class TFRM_PPL_MNG;

namespace kv {
class ImageComboBox;
}
namespace kv::people {
class WkGrpTab;
class UsersTab;
} // namespace kv::people

class TFRM_PEOPLE_NEW : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_PEOPLE_NEW(QWidget *parent = nullptr);
    ~TFRM_PEOPLE_NEW() override;

    // Selection contexts of the tabs.
    QString FPPL_ADMIN_SELECT_BR_CODE, FPPL_ADMIN_SELECT_ST_CODE;
    QString FPPL_RECORD_SELECT_BR_CODE, FPPL_RECORD_SELECT_ST_CODE;
    QString FPPL_ATTEND_SELECT_BR_CODE, FPPL_ATTEND_SELECT_ST_CODE;
    QString FPPL_WK_LIMIT_BR_CODE, FPPL_WK_LIMIT_ST_CODE, FPPL_WK_LIMIT_WK_CODE, FPPL_WK_LIMIT_DVRY_CODE;

    QTabWidget *pageControl = nullptr;

    // ---- Riders tab (frm_people_riders.cpp) ----
    kv::ImageComboBox *cbPeopleAdminDvryBR = nullptr, *CCB_STATUS0 = nullptr;
    QPushButton *CBT_SEARCH0 = nullptr, *CBT_EXCEL0 = nullptr, *cxButton7 = nullptr;
    QPushButton *cxButton5 = nullptr, *CBT_PEOPLE_ADD0 = nullptr, *cxButton6 = nullptr, *cxButton9 = nullptr;
    QLineEdit *CTE_SEARCH_NAME = nullptr, *CTE_SEARCH_PHONE = nullptr, *CTE_SEARCH_ENO = nullptr;
    QCheckBox *chkWkAdmin = nullptr;
    QTableView *CTV_PEOPLE_VIEW = nullptr;
    QLabel *lblMoneyFooter = nullptr;
    kv::people::RidersModel *ridersModel() const { return m_riders; }
    kv::people::RidersFilterModel *ridersFilter() const { return m_ridersFilter; }
    // Branch picker changes: the tab's branch and its master store (loading unless the picker's tag is 1).
    void adminBranchChanged();
    void attendBranchChanged();
    void CBT_SEARCH0Click();
    void proc_Load_People();
    void proc_Filter_People();
    void gradeChangeClick(int record);
    void cxButton7Click();
    // The person editor through the tab's hidden buttons (editor/frm_people_editorbuttons.cpp).
    void openPersonEditor(const QString &kind, const QString &code);
    void cxButton6Click();
    TFRM_PPL_MNG *personEditor() const { return m_personEditor; }
    void CBT_EXCEL0Click();

    // ---- Performance tab, hidden in this layout (frm_people_record.cpp) ----
    kv::ImageComboBox *cbPeopleRecordBR = nullptr, *CCB_STATUS2 = nullptr;
    QDateEdit *CDE_SEARCH_SD1 = nullptr, *CDE_SEARCH_ED1 = nullptr;
    QPushButton *CBT_SEARCH1 = nullptr, *CBT_EXCEL1 = nullptr;
    QLineEdit *edtRecordName = nullptr, *edtRecordPhone = nullptr, *edtRecordEno = nullptr;
    QTableView *CTV_GRADE = nullptr;
    kv::TextRowModel *performanceModel() const { return m_performance; }
    void recordBranchChanged();
    void CBT_SEARCH1Click();
    void filterPerformance();
    void CBT_EXCEL1Click();

    // ---- Attendance tab (frm_people_attend.cpp) ----
    kv::ImageComboBox *cbPeopleAttendBR = nullptr, *CICB_COMMUTE_YEAR = nullptr, *CICB_COMMUTE_MONTH = nullptr;
    kv::ImageComboBox *CCB_STATUS1 = nullptr;
    QLineEdit *cxTextEdit1 = nullptr, *cxTextEdit5 = nullptr, *cxTextEdit6 = nullptr;
    QPushButton *CBT_SEARCH2 = nullptr, *CBT_EXCEL2 = nullptr;
    QTableView *TCG_COMMUTE_BV = nullptr;
    kv::people::AttendanceModel *attendModel() const { return m_attend; }
    kv::people::AttendanceFilterModel *attendFilter() const { return m_attendFilter; }
    void proc_Set_AttendMonth();
    void proc_Load_Attend();
    void proc_Filter_Attend();
    // Opens the day editor on a grid cell (a source row and column of the attendance model).
    void openAttendDay(int row, int column);
    void proc_Modify_Att(int iRow, const QString &sGB, const QString &sCode, const QString &sDate,
                         const QString &sFixMin, const QString &sFixPay, const QString &sMemo);
    void CBT_EXCEL2Click();
    TFRM_PPL_ATTEND *dayEditor() const { return m_dayEditor; }

    // ---- Deduction-group and operator-account tabs (people/deduct, people/accounts) ----
    kv::people::WkGrpTab *wkGrpTab() const { return m_wkGrpTab; }
    kv::people::UsersTab *usersTab() const { return m_usersTab; }

    // ---- Restriction tab (frm_people_limit.cpp) ----
    QTabWidget *limitPages = nullptr;
    kv::ImageComboBox *cbPeopleWkLimitBR = nullptr, *ccbLimitSearchGubun = nullptr;
    kv::ImageComboBox *ccbWKLimitRegBrList = nullptr, *ccbWKLimitRegStList = nullptr, *ccbWKLimitRegWKList = nullptr;
    QLineEdit *edtLimitSearchWk = nullptr, *edtWKLimitRegStSearch = nullptr, *edtWKLimitRegWKSearch = nullptr;
    QPushButton *btnLimitSearchWk = nullptr, *btnLimitRegStSearch = nullptr, *btnLimitRegWkSearch = nullptr;
    QPushButton *btnLimitRegAll = nullptr;
    QCheckBox *chkWkLimit = nullptr;
    QTableView *cxGridWkLimitWKList = nullptr, *cxGridWkLimitWkST = nullptr;
    QTableView *grdWKLimitRegStList = nullptr, *grdWKLimitRegWkList = nullptr;
    QWidget *pnlLimitState = nullptr;
    QPushButton *btnStateNone = nullptr, *btnStateWarn = nullptr, *btnStateLimit = nullptr;
    QPushButton *btnStateApply = nullptr, *btnStateClose = nullptr;
    kv::people::StatePanel statePanel() const;
    void loadLimitBranchRiders();
    void searchLimitRiders();
    void limitRiderClicked(int record);
    void proc_Load_WorkerLimit(const QString &wkCode, const QString &brCode);
    void limitChangeClicked(int record);
    void buildRegisterStores();
    void searchRegisterStores();
    void registerStoreClicked(int record);
    void proc_Load_LimitRegWorker();
    void regRiderChangeClicked(int record);
    void applyStateClick();
    void bulkRestrictClick();
    kv::TextRowModel *limitRidersModel() const { return m_limitRiders; }
    kv::TextRowModel *limitStoresModel() const { return m_limitStores; }
    kv::people::RegStoresModel *regStoresModel() const { return m_regStores; }
    kv::TextRowModel *regRidersModel() const { return m_regRiders; }

protected:
    // The period edits of the performance tab take no typed keys.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void proc_InitScreen();
    void buildRidersTab(QWidget *page);
    void buildAttendTab(QWidget *page);
    void buildRecordTab(QWidget *page);
    void buildLimitTab(QWidget *page);
    void fillStatusPicker(kv::ImageComboBox *picker);
    void showStatePanel();
    void limitPageChanged();
    void refreshMoneyFooter();
    kv::people::PeopleServices *services() const;
    // A tab's status picker and its name, phone and employee-number boxes, as the filter of its rows.
    kv::people::PersonFilter personFilter(kv::ImageComboBox *status, QLineEdit *name, QLineEdit *phone,
                                          QLineEdit *eno) const;
    // A tab's search: its button disabled while `load` asks the server; false without the server.
    bool runSearch(QPushButton *button, const std::function<void(kv::people::PeopleServices &)> &load);
    // Reads the sheet of the month and shows it; false when it could not be read (the rows shown stay).
    bool readAttendSheet(int year, int month);

    kv::people::RidersModel *m_riders = nullptr;
    kv::people::RidersFilterModel *m_ridersFilter = nullptr;
    bool m_settingCheckAll = false;
    kv::TextRowModel *m_performance = nullptr;
    kv::people::PerformanceFilterModel *m_performanceFilter = nullptr;
    kv::people::AttendanceModel *m_attend = nullptr;
    kv::people::AttendanceFilterModel *m_attendFilter = nullptr;
    TFRM_PPL_ATTEND *m_dayEditor = nullptr;
    TFRM_PPL_MNG *m_personEditor = nullptr;
    void connectPersonEditorButtons();
    kv::TextRowModel *m_limitRiders = nullptr, *m_limitStores = nullptr, *m_regRiders = nullptr;
    kv::people::RegStoresModel *m_regStores = nullptr;
    kv::people::LimitSearchFilter *m_limitRidersFilter = nullptr, *m_regStoresFilter = nullptr;
    QSortFilterProxyModel *m_limitStoresSorted = nullptr;
    QLineEdit *m_panelWk = nullptr, *m_panelSt = nullptr, *m_panelBr = nullptr;
    kv::people::WkGrpTab *m_wkGrpTab = nullptr;
    kv::people::UsersTab *m_usersTab = nullptr;
};

extern TFRM_PEOPLE_NEW *FRM_PEOPLE_NEW;
