#pragma once
// The attendance day editor "출/퇴근 상세목록": one day of one person, its confirmed time, pay and memo,
// the person's pay terms shown read-only and the pay calculator. The rules live in attendday.h; a save
// hands the day back to the sheet that opened the editor.

#include "people/attendance.h"

#include <QWidget>

class QButtonGroup;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFRM_PEOPLE_NEW;

namespace kv {
class ImageComboBox;
class WindowDrag;
} // namespace kv

class TFRM_PPL_ATTEND : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_PPL_ATTEND(TFRM_PEOPLE_NEW *sheet);

    QString sGubun, sCode, sDate;
    int iIdx = -1;

    QLineEdit *CTE_DAILYFIXDATE = nullptr, *cxTextEdit2 = nullptr, *cxTextEdit1 = nullptr;
    kv::ImageComboBox *CICB_DAILYFIX_H = nullptr, *CICB_DAILYFIX_M = nullptr, *CICB_FIXTYPE = nullptr;
    QDoubleSpinBox *CCE_DAILYFIXAMT = nullptr, *CCE_FIX_PAYAMT = nullptr;
    QPushButton *CBT_FIXTYPE = nullptr, *CBT_FIX_CALCULATE = nullptr;
    QPushButton *CBT_STOCKAMOUNT_APPLY = nullptr, *CBT_STOCKAMOUNT_CANCEL = nullptr;
    QRadioButton *CRBT_FIX_PAYTYPE[4] = {}, *CRBT_FIX_PAYCALTYPE[4] = {}, *CRBT_FIX_PAYMENT[4] = {};
    QLineEdit *CTE_DAILYFIXMEMO = nullptr;
    QGroupBox *grpPayTerms = nullptr;

    // Sets every control from the person's record for day d of the month (the sheet's step before showing).
    void loadDay(const kv::people::AttPerson &person, int record, int year, int month, int day);
    void proc_init();
    void proc_Load_data();
    // The factor picker's click: the calculator.
    void factorClicked();
    void proc_Save_data();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    int checkedBasis() const;

    TFRM_PEOPLE_NEW *m_sheet;
    QButtonGroup *m_payType = nullptr, *m_calcType = nullptr, *m_payment = nullptr;
    kv::WindowDrag *m_drag = nullptr;
};

extern TFRM_PPL_ATTEND *FRM_PPL_ATTEND;
