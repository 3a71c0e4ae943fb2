#pragma once
// The person editor "배송원 관리" / "종업원 관리": one rider or store employee of a store, on four tabs
// ("기본정보", "추가정보", "배달설정", "계약서등록"). The rules live in personrecord.h, workterms.h and
// imagestore.h; this window binds its controls to them and reaches the server through PeopleServices.

#include "people/editor/imagestore.h"
#include "people/editor/workterms.h"

#include <QFrame>
#include <QPointer>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class TFRM_CONTRACT;
class TFRM_PPL_HISTORY;

namespace kv {
class TextRowModel;
}
namespace kv::people {
class DeductionModel;
}

// One stored document image: its picture, "삭제" and the stored values.
class TFRM_IMG : public QFrame
{
    Q_OBJECT
public:
    explicit TFRM_IMG(QWidget *parent = nullptr);
    QLabel *Image1 = nullptr;
    QPushButton *CBT_DEL = nullptr;
    QString NO, FILENM, SFILENM, IMG_TP;
    QImage picture;
signals:
    void viewRequested(TFRM_IMG *frame);
    void deleteRequested(TFRM_IMG *frame);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class TFRM_PPL_MNG : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_PPL_MNG(QWidget *parent = nullptr);
    ~TFRM_PPL_MNG() override;

    // Handed over by the caller before showing.
    QString CCB_GUBUN = QStringLiteral("W"); // 'W' rider, 'E' store employee
    QString FSMNG_USR_STORE_CODE;
    // The code of the rider or employee the editor holds (the form's CTE_CODE); empty: a new person.
    QString personCode;
    int CCB_REG_GUBUN = 0; // 0 new, 1 modify

    void proc_init();
    void proc_Gubun();
    void proc_Load_Worker();
    void proc_Load_Detail();
    void proc_Load_Dvry();
    void proc_Load_WkGrp();
    void proc_Load_WkGrpRule();
    void proc_Load_ContractImg();
    void proc_Save_Worker();
    void proc_Save_Detail();
    void proc_Save_Dvry();
    void proc_Add_Charge();
    void proc_Save_Charge(int mode); // 1 delete the focused row, 0 save every row
    void proc_Auth(int tag);         // the duplicate checks
    void proc_PeoplePicture();
    void proc_DocumentImage(int tag);
    void proc_Delete_ContractImg(TFRM_IMG *frame);
    void proc_View_ContractImg(TFRM_IMG *frame);
    void proc_View_Photo();
    void proc_Open_History(int tag); // 0 "평가내역" (ratings), 1 "내역" (cash)

    kv::people::PersonKind kind() const;
    TFRM_CONTRACT *viewer() const;
    TFRM_PPL_HISTORY *history(int tag) const;
    QList<TFRM_IMG *> thumbs(int docKind) const { return m_thumbs[docKind]; }
    kv::people::DeductionModel *deductions() const { return m_deductions; }
    kv::TextRowModel *rules() const { return m_rules; }
    QString pendingPhoto() const { return m_pendingPhoto; }

    // Typed work: a value changed on a tab since it was loaded or saved. While the editor is shown, the user
    // is asked before it is dropped (closing, or opening another person); true when there is none or the
    // user agreed to drop it.
    bool hasUnsavedWork() const;
    bool confirmDropWork();
    QString keptGroupNo() const { return m_keptGroupNo; }

    // ---- 기본정보 ----
    QTabWidget *pageControl = nullptr;
    QComboBox *CICB_PA_ST = nullptr, *CICB_PA_YEAR = nullptr, *CICB_PA_MONTH = nullptr, *CICB_PA_DAY = nullptr;
    QComboBox *CICB_PA_CHARGE_BANK = nullptr;
    QLineEdit *CTE_PA_WORK_CD = nullptr, *CTE_PA_ID = nullptr, *CTE_PA_PASS = nullptr, *CTE_PA_NAME = nullptr;
    QLineEdit *CTE_PA_ENO = nullptr, *CTE_PA_AUTH_PHONE = nullptr, *CTE_PA_PHONE = nullptr, *CTE_PA_ADD = nullptr;
    QLineEdit *CTE_PA_CHARGE_ACCOUNT = nullptr, *CTE_PA_GRADE_CNT = nullptr, *CTE_JUMINNUM = nullptr;
    QLineEdit *CTE_JUMINNUM2 = nullptr, *edtRealNM = nullptr, *CCE_PA_VELTO_AMT = nullptr,
              *CCE_PA_ACCOUNT_AMT = nullptr;
    QPushButton *CBT_AUTH_ID = nullptr, *CBT_AUTH_ENO = nullptr, *CBT_PA_PEOPLE_PICTURE = nullptr;
    QPushButton *CBT_GRADE_LIST = nullptr, *CBT_VELTAPAY_LIST = nullptr, *CBT_SAVE_WORKER = nullptr;
    QRadioButton *CRBT_PA_MAN = nullptr, *CRBT_PA_WOMAN = nullptr, *CRBT_PA_NOSEX = nullptr;
    QRadioButton *CRBT_STATUS_1 = nullptr, *CRBT_STATUS_2 = nullptr, *CRBT_STATUS_0 = nullptr, *CRBT_STATUS_3 = nullptr,
                 *CRBT_STATUS_9 = nullptr;
    QDateEdit *CDE_PA_FIRST_WORKDATE = nullptr, *CDE_PA_RETIRE_DATE = nullptr;
    QLabel *CIME_PA_PEOPLE = nullptr, *lblMoveType = nullptr, *lblStatus = nullptr;
    QGroupBox *grpStatus = nullptr, *grpCharge = nullptr, *grpJumin = nullptr;

    // ---- 추가정보 ----
    QComboBox *CICB_PA_MYBANK = nullptr, *CICB_MOVE_TYPE = nullptr;
    QComboBox *CICB_PA_SWORK_H = nullptr, *CICB_PA_SWORK_M = nullptr, *CICB_PA_EWORK_H = nullptr,
              *CICB_PA_EWORK_M = nullptr;
    QLineEdit *CTE_PA_MYACCOUNT = nullptr, *CTE_PA_ACCOUNT_OWNER = nullptr;
    QSpinBox *CCE_PA_PAYAMT = nullptr;
    QButtonGroup *grpCalcType = nullptr, *grpPayType = nullptr, *grpPayment = nullptr;
    QPushButton *cxButton9 = nullptr, *CBT_CHARGE_ADD = nullptr, *CBT_CHARGE_DEL = nullptr, *CBT_CHARGE_SAVE = nullptr;
    QGroupBox *grpCharges = nullptr;
    QTableView *CTV_WK_CHARGE = nullptr;

    // ---- 배달설정 ----
    QWidget *tabDvry = nullptr;
    QRadioButton *CRBT_PA_SHARE = nullptr, *CRBT_PA_NOSHARE = nullptr;
    QComboBox *CICB_PA_SHARE_SH = nullptr, *CICB_PA_SHARE_SM = nullptr, *CICB_PA_SHARE_EH = nullptr,
              *CICB_PA_SHARE_EM = nullptr, *CICB_PA_SAME_CARCNT = nullptr, *CICB_PA_AFTER_M = nullptr;
    QRadioButton *CRBT_PA_MYST_FIXAMT = nullptr, *CRBT_PA_MYST_FIXRATE = nullptr;
    QRadioButton *CRBT_PA_OTST_FIXAMT = nullptr, *CRBT_PA_OTST_FIXRATE = nullptr;
    QSpinBox *CCE_PA_MYST_CALAMT = nullptr, *CCE_PA_OTST_CALAMT = nullptr;
    QRadioButton *cxRadioButton1 = nullptr, *cxRadioButton2 = nullptr, *cxRadioButton3 = nullptr,
                 *cxRadioButton4 = nullptr;
    QComboBox *CCB_WK_GRP_NO = nullptr;
    QLabel *lblRangeBand = nullptr;
    QTableView *cxGridPeopleWkGrpRule = nullptr;
    QPushButton *cxButton12 = nullptr;

    // ---- 계약서등록 ----
    QWidget *tabContract = nullptr;
    QPushButton *CBT_WORKIMG_UPLOAD = nullptr, *CBT_PARENTIMG_UPLOAD = nullptr, *cxButton4 = nullptr;
    QGroupBox *grpIdCard = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildBasicTab(QWidget *page);
    void buildDetailTab(QWidget *page);
    void buildDvryTab(QWidget *page);
    void buildContractTab(QWidget *page);
    void resetNew();
    void clearShownPerson();
    void setExistingButtons(bool on);
    void showPerson(const kv::people::PersonBasic &p);
    kv::people::PersonBasic readPerson() const;
    void showTerms(const kv::people::PayTerms &t);
    kv::people::PayTerms readTerms() const;
    void showDvry(const kv::people::DvrySettings &s);
    kv::people::DvrySettings readDvry() const;
    void setStatus(const QString &status);
    void focusField(kv::people::PersonField field);
    void fillBirthFromPickers();
    void setPhoto(const QImage &image);
    void rereadPhoto();
    void showInViewer(const QImage &picture, const QString &caption);
    void clearThumbs();
    void addThumb(const kv::people::DocumentRow &row, const QImage &picture);
    kv::people::ImageStore imageStore() const;
    QString chooseImageFile();

    // The parts of the editor saved by their own button; each keeps the values it had when it was last
    // loaded or saved, and whether a save whose outcome is unknown still waits for its re-read (until
    // then, that button reads the server again instead of sending).
    enum Area
    {
        Basic,
        Terms,
        Deductions,
        Dvry,
        AreaCount
    };
    QStringList areaValues(Area area) const;
    void takeBaseline(Area area);
    void takeBaselines();
    bool rereadBasic();
    void openSavedPerson(const QString &code);
    void applyDeductionReread(const std::optional<QList<kv::people::Deduction>> &rows, int unsavedTail = 0);
    QStringList m_baseline[AreaCount];
    bool m_awaitsReread[AreaCount] = {false, false, false, false};

    QList<TFRM_IMG *> m_thumbs[3];
    QHBoxLayout *m_thumbBoxes[3] = {nullptr, nullptr, nullptr};
    kv::people::DeductionModel *m_deductions = nullptr;
    kv::TextRowModel *m_rules = nullptr;
    // The popups this editor keeps; released (tag 99, then close) when the editor goes.
    QPointer<TFRM_CONTRACT> m_viewer;
    QPointer<TFRM_PPL_HISTORY> m_history[2];
    QImage m_photo;
    QString m_pendingPhoto;
    QString m_keptGroupNo; // the loaded group the picker could not show, saved until another is picked
    bool m_filling = false;
};
