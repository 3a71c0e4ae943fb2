/*
 * Declares the settlement window, the filter behind its ledger grid and the state its tabs share.
 * The slots are spread over several source files but work on one object, so a member changed in
 * one tab can matter in another. Several grids show a model through a filter model; a row number
 * taken from such a view has to be mapped to the source before it is used on the model. Requests
 * go through m_calls, which setCalls can replace.
 */
#pragma once
// The settlement work screen "정산" (head office and branch): the money ledger in seven-day windows with
// its categories, filters and footer; the per-item breakdown; receivables and unpaid deductions; the
// money-transfer tab with its popup (frm_calc_paysend.h) and the request page; the withdrawal panel.
// The window binds the window-free logic of ledger/, money/ and session/money.
//
// Files: frm_calculate.cpp (layout, ledger tab), frm_calculate_tabs.cpp (item detail, dues, transfer tab),
// frm_calculate_withdraw.cpp (withdrawal panel).

#include "foundation/records/rowmodel.h"
#include "settlement/ledger/ledger.h"
#include "settlement/ledger/ledgerrows.h"
#include "settlement/ledger/lists.h"
#include "settlement/money/moneysend.h"
#include "settlement/settlecalls.h"
#include "widgets/grids/gridfilter.h"
#include "widgets/inputs/imagecombobox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>

#include <memory>

// A forward declaration is enough because only a pointer to the popup is kept here.
class TFRM_CALC_PAYSEND;

namespace kv::settlement {
// The ledger grid's filter: the user's filter (LedgerFilter) over the rows' cells.
class LedgerFilterModel : public kv::GridFilterModel
{
public:
    using kv::GridFilterModel::GridFilterModel;
    // The order matters: refilter asks acceptsBaseRow about the rows, and that reads both members,
    // so the codes have to be rebuilt before it runs.
    void setLedgerFilter(const LedgerFilter &f)
    {
        m_filter = f;
        m_codes = DetailCodes(f.detailCodes);
        refilter();
    }
    const LedgerFilter &ledgerFilter() const { return m_filter; }

protected:
    bool acceptsBaseRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    LedgerFilter m_filter;
    // Derived from m_filter.detailCodes. Change the two only together, through setLedgerFilter, or
    // rows are judged by old codes.
    DetailCodes m_codes;
};
} // namespace kv::settlement

// Widgets and models are public or reachable through accessors, so other classes can work on them
// directly. The pointers are borrowed: Qt parents own the objects, and callers must not delete
// them.
class TFRM_CALCULATE : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_CALCULATE(QWidget *parent = nullptr);
    ~TFRM_CALCULATE() override;

    // The calls the screen makes; the server's by default, a recording one in tests.
    void setCalls(kv::session::ServerCalls *calls) { m_calls.set(calls); }
    kv::session::ServerCalls &calls() { return *m_calls; }
    // Handed out by reference, so everything that gets it from this window works on the same guard
    // and not on a copy.
    kv::settlement::MoneySendGuard &moneyGuard() { return m_guard; }

    QTabWidget *CPC_CALCULATE = nullptr;
    QWidget *pnlStatus = nullptr;
    // Runs from 0 to 100 and is moved by the progress callback of the ledger fetch.
    QProgressBar *gaugeCash = nullptr;

    // ---- "머니내역" ----
    QDateEdit *CDE_FROM0 = nullptr, *CDE_TO0 = nullptr;
    QLabel *lbGrpName = nullptr;
    // Each entry has a value and a tag; the ledger search sends both and refuses a tag below 1.
    kv::ImageComboBox *cbCalcCashConSearchTarget = nullptr;
    QPushButton *CBT_SEARCH0 = nullptr, *CBT_EXCEL0 = nullptr, *CBT_WITHDRAWAL = nullptr;
    QLineEdit *edtCalcCashConSearchContent = nullptr, *edtCalcCashConSearchInSearch = nullptr;
    QPushButton *btnResultSearch = nullptr;
    QPushButton *btnCalcCashCon1 = nullptr, *btnCalcCashCon0 = nullptr;
    QWidget *pnlCalcCashSearch = nullptr;
    // The index is the position in LedgerFilter::kinds.
    QCheckBox *chkKind[5] = {};
    QLineEdit *edtCalcCashConSearchWord = nullptr;
    QLabel *pnlInfomation = nullptr;
    // Ticked only while no category row is off. A click on it sets all rows at once; a click on a
    // row corrects it in turn.
    QCheckBox *chkCalcCachGrp = nullptr;
    QTableView *cxGridCalcCashGrpList = nullptr;
    QTableView *CTV_CASH_VIEW = nullptr;
    QTableView *CTV_CASH_VIEW_FOOTER = nullptr;

    // ---- "항목별내역" ----
    QDateEdit *dtCashDTFrom = nullptr, *dtCashDTTo = nullptr;
    QLabel *lbCashDTGrpName = nullptr;
    // Filled once in the constructor with a copy of the ledger tab's entries. The two do not
    // follow each other afterwards.
    kv::ImageComboBox *cbCashDTGrpTarget = nullptr;
    QPushButton *btnCashDTSearch = nullptr, *btnCashDTExcelSave = nullptr;
    QTableView *cxGridBandCashDetail = nullptr;
    QTableView *cxGridBandCashDetailFooter = nullptr;

    // ---- "미차감내역" (receivables, unpaid) ----
    struct DuesPage
    {
        // Has no default and has to be set before buildDuesPage, which takes names, target kinds
        // and columns from it.
        kv::settlement::DuesKind kind;
        QDateEdit *from = nullptr, *to = nullptr;
        QRadioButton *stateAll = nullptr, *stateOpen = nullptr, *stateDone = nullptr;
        kv::ImageComboBox *type = nullptr;
        QLineEdit *chosen = nullptr, *targetSearch = nullptr;
        QPushButton *search = nullptr, *find = nullptr;
        QTableView *targets = nullptr, *list = nullptr;
        kv::TextRowModel *targetModel = nullptr, *listModel = nullptr;
        // The list filter's value for column 6, the hidden target code, is the chosen target; no
        // value there means all targets.
        kv::GridFilterModel *targetFilter = nullptr, *listFilter = nullptr;
    };
    // The button and grid handlers keep the addresses of these two, so they have to stay members
    // that are not moved while the window lives.
    DuesPage miSu, miJi;

    // ---- "머니송금" ----
    QWidget *pgPaySend = nullptr;
    QLabel *lbPaySendGrpNM = nullptr;
    QLineEdit *edtPaySendGrpNM = nullptr, *edtPaySendTargetNM = nullptr, *edtTargetSearchWord = nullptr;
    // All four are created for every user. Those without a transfer option are hidden; the others
    // carry the option's number in the property "Tag".
    QRadioButton *radPaySendTarget[4] = {};
    QPushButton *btnTargetSearch = nullptr, *btnPaySend = nullptr, *btnReqPay = nullptr;
    QTableView *cxGridPaySendTarget = nullptr;
    // Code of the current row in the receiver list, empty when there is no current row.
    QString FSPS_SELECT_TARGET_CODE;

    // ---- withdrawal panel ----
    QGroupBox *CGB_WITHDRAWAL = nullptr;
    QLabel *lbGrpNameCashOut = nullptr;
    QLineEdit *CTE_STOCK_NAME1 = nullptr, *CTE_NOW_CASH1 = nullptr, *CTE_NOW_CASH2 = nullptr,
              *edtCashDepositSP = nullptr;
    kv::ImageComboBox *CICB_BANK = nullptr;
    QLineEdit *CTE_BANK_ACC = nullptr, *CTE_ACCOUNT_OWNER = nullptr;
    QLineEdit *CTE_WITHDRAWAL_AMT = nullptr, *CTE_WITHDRAWAL_PINNO = nullptr;
    QPushButton *CBT_PAY_CANCEL = nullptr, *CBT_PAY_WITHDRAWAL = nullptr;
    QWidget *pnlConfirm = nullptr;
    QLabel *lbAccountNo = nullptr, *lbAccountName = nullptr;
    QPushButton *btnConfirmYes = nullptr, *btnConfirmNo = nullptr;

    kv::settlement::LedgerModel *cashModel() const { return m_cashModel; }
    kv::settlement::LedgerFilterModel *cashFilter() const { return m_cashFilter; }
    kv::TextRowModel *detailModel() const { return m_detailModel; }
    kv::TextRowModel *cashFooterModel() const { return m_cashFooterModel; }
    kv::TextRowModel *detailFooterModel() const { return m_detailFooterModel; }
    kv::TextRowModel *targetModel() const { return m_targetModel; }
    kv::GridFilterModel *targetFilter() const { return m_targetFilter; }
    kv::TextRowModel *groupModel() const { return m_groupModel; }
    // Set only while btnPaySendClick has its popup open. The popup lives on that method's stack,
    // so do not keep this pointer for later.
    TFRM_CALC_PAYSEND *FRM_CALC_PAYSEND = nullptr;

public slots:
    void CBT_SEARCH0Click();
    void CBT_EXCEL0Click();
    void btnCashDTSearchClick();
    void btnCashDTExcelSaveClick();
    void proc_FilterCash();
    void proc_LoadCashGroups();
    void duesSearch(DuesPage &page);
    void duesChooseTarget(DuesPage &page, int row);
    void radPaySendTargetClick();
    void proc_FilterPaySendTarget();
    void btnPaySendClick();
    void btnReqPayClick();
    void CBT_WITHDRAWALClick();
    void CBT_PAY_WITHDRAWALClick();
    void btnConfirmYesClick();
    void btnConfirmNoClick();
    void CBT_PAY_CANCELClick();

private:
    void buildLedgerTab();
    void buildDetailTab();
    void buildDuesTab();
    QWidget *buildDuesPage(DuesPage &page);
    void buildPaySendTab();
    void buildWithdrawal();
    // Calls with false and true have to come in pairs, or the tabs stay disabled under the wait
    // panel.
    void procSetEnable(bool on);
    void updateCashFooter();
    void updateDetailFooter();
    void exportView(const QTableView &view, const QString &proposed);
    void showWithdrawInput(bool on);

    // Requests, messages and log lines of the screen go through this object, so replacing its
    // target redirects all three.
    kv::settlement::ScreenCalls m_calls;
    // A footer's total that does not fit was logged; again only once every total fitted once more.
    bool m_cashTotalLogged = false, m_detailTotalLogged = false;
    kv::settlement::MoneySendGuard m_guard;
    kv::settlement::LedgerModel *m_cashModel = nullptr;
    kv::settlement::LedgerFilterModel *m_cashFilter = nullptr;
    kv::TextRowModel *m_groupModel = nullptr;
    kv::TextRowModel *m_detailModel = nullptr;
    kv::TextRowModel *m_cashFooterModel = nullptr, *m_detailFooterModel = nullptr;
    kv::TextRowModel *m_targetModel = nullptr;
    kv::GridFilterModel *m_targetFilter = nullptr;
    // Key of the last ledger search that was read completely. Empty means the next search goes to
    // the server.
    QString FSSAVE_CASH_SEARCH;
    QString m_accountWhole;
};

// Null until it is set and again once that window is destroyed, so check it before use.
extern TFRM_CALCULATE *FRM_CALCULATE;
