#pragma once
// The detailed performance window of one rider or store ("배송원상세실적", "가맹점상세실적"), and the
// service the statistics screen opens it through. The period's check, windows and rows live in
// detailgrade.h.

#include "foundation/records/rowmodel.h"

#include <QDate>
#include <QWidget>

class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

class TFRM_PPL_DETAIL_GRADE : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_PPL_DETAIL_GRADE(QWidget *parent = nullptr);

    QString sFindDataType; // "1" store, "2" rider
    QLabel *pnlTitle = nullptr, *lbSearchTitle = nullptr, *lbSearchValue = nullptr, *lbFooter = nullptr;
    QString lbSearchCode;
    QPushButton *CBT_DGRADE = nullptr, *cxButton1 = nullptr, *CBT_GRADE_CLOSE = nullptr;
    QDateEdit *CDE_DGRADE_SD = nullptr, *CDE_DGRADE_ED = nullptr;
    QTableView *CGTV_DETAIL_GRADE_VIEW = nullptr;
    kv::TextRowModel *model() const { return m_model; }

    void procMonthlyLoad();
    void procSetEnable(bool bFlag);
    void excelClick();

private:
    kv::TextRowModel *m_model = nullptr;
};

namespace kv::people {

// What the statistics screen hands over for one opening.
struct DetailGradeRequest
{
    QString title;       // "배송원상세실적" or "가맹점상세실적"
    QString searchTitle; // "배송원명" or "가맹점명"
    QString searchValue; // the rider's or store's name
    QString code;        // the rider or store code sent
    QString findType;    // "1" store, "2" rider
    QDate from, to;
};

class DetailGradeService
{
public:
    virtual ~DetailGradeService() = default;
    // Opens the window for the request, loads it and shows it modally.
    virtual void openDetailGrade(const DetailGradeRequest &request) = 0;
};
DetailGradeService *detailGradeService();
void setDetailGradeService(DetailGradeService *service);

// The window as the running console opens it.
DetailGradeService &detailGradeWindows();

} // namespace kv::people
