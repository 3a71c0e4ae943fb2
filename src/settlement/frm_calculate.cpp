/*
 * Builds the settlement screen and runs its ledger tab. The constructor first lets the builders
 * create the widgets and then fills in targets, captions, dates and rights, so the builders have
 * to run first. A search puts fetched rows into m_cashModel; the grid shows them through
 * m_cashFilter, and the rows that pass also feed the footer. The category list read from the
 * server supplies the detail codes of that filter, so ticking categories changes what is shown
 * without a new fetch. FSSAVE_CASH_SEARCH remembers the last complete search and lets a repeat of
 * it be skipped.
 */
#include "settlement/frm_calculate.h"

#include "widgets/grids/gridfooter.h"

#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "foundation/text/strutil.h"
#include "session/money/moneyaccount.h"
#include "settlement/frm_calc_paysend.h"
#include "settlement/settlecalls.h"
#include "settlement/settleexport.h"
#include "widgets/grids/gridexport.h"
#include "widgets/inputs/pickers.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScopeGuard>
#include <QTime>
#include <QVBoxLayout>

// The constructor does not set this pointer; the destructor resets it when it points at the window
// being destroyed.
TFRM_CALCULATE *FRM_CALCULATE = nullptr;

using namespace kv::settlement;

// Judges a row by its number in the source model and reads the ledger rows directly, not through
// index data. The cast is unchecked, so the source model has to be a LedgerModel.
bool LedgerFilterModel::acceptsBaseRow(int sourceRow, const QModelIndex &) const
{
    return static_cast<const LedgerModel *>(sourceModel())->rows().accepts(sourceRow, m_filter, m_codes);
}

namespace {

// The name becomes the object name and is read as Latin-1, so it has to stay plain ASCII. The
// parent owns the button.
QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Starts at today; the bracketed part of the format shows the short weekday name after the date.
QDateEdit *dateEdit(QWidget *parent, const char *name)
{
    auto *d = new QDateEdit(QDate::currentDate(), parent);
    d->setObjectName(QLatin1String(name));
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd[ddd]"));
    d->setCalendarPopup(true);
    return d;
}

// Shortens the column lists: a column is shown and not numeric unless told otherwise, and the
// fourth GridColumn value is fixed to false.
kv::GridColumn column(const QString &name, const QString &caption, bool shown = true, bool number = false)
{
    return {name, caption, shown, false, number};
}

// A read-only grid that selects one whole row at a time. The view does not take ownership of the
// model, so the model needs a parent of its own.
QTableView *gridView(QWidget *parent, const char *name, QAbstractItemModel *model)
{
    auto *v = new QTableView(parent);
    v->setObjectName(QLatin1String(name));
    v->setModel(model);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->verticalHeader()->hide();
    return v;
}

// Entry c of the list stands for column c of the view, so both need the same order. Call it once
// the view has its model: before that the header has no columns to hide.
void hideColumns(QTableView *view, const QList<kv::GridColumn> &columns)
{
    for (int c = 0; c < columns.size(); ++c)
        view->setColumnHidden(c, !columns.at(c).shown);
}

} // namespace

// The steps depend on each other: widgets are built, then filled, then limited by the user's
// rights, and only then are the categories read and the first filter applied.
TFRM_CALCULATE::TFRM_CALCULATE(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_CALCULATE"));

    auto *root = new QVBoxLayout(this);
    CPC_CALCULATE = new QTabWidget(this);
    CPC_CALCULATE->setObjectName(QStringLiteral("CPC_CALCULATE"));
    root->addWidget(CPC_CALCULATE);
    // The order of these calls fixes the tab indexes: ledger 0, item detail 1, dues 2, transfer 3.
    // The item detail tab is addressed below by its number, so a tab put in front of it would
    // shift that.
    buildLedgerTab();
    buildDetailTab();
    buildDuesTab();
    buildPaySendTab();
    buildWithdrawal();

    // Lies over the tabs as a direct child of the window, outside the root layout, which is why it
    // gets a fixed geometry.
    pnlStatus = new QWidget(this);
    pnlStatus->setObjectName(QStringLiteral("pnlStatus"));
    // A child widget does not paint a background by default; without this the tabs would show
    // through the wait panel.
    pnlStatus->setAutoFillBackground(true);
    auto *sl = new QVBoxLayout(pnlStatus);
    sl->addWidget(new QLabel(QStringLiteral("조회 중 입니다. 잠시 기다리세요."), pnlStatus));
    sl->addWidget(new QLabel(QStringLiteral("[머니내역]"), pnlStatus));
    gaugeCash = new QProgressBar(pnlStatus);
    gaugeCash->setObjectName(QStringLiteral("gaugeCash"));
    gaugeCash->setRange(0, 100);
    sl->addWidget(gaugeCash);
    pnlStatus->setGeometry(200, 120, 360, 110);
    pnlStatus->hide();

    // Targets, captions by user kind, the default week and the rights.
    proc_FillHdBranchCombo(cbCalcCashConSearchTarget, USER_INFO.USER_TYPE_CD.str().left(1), false);
    // Copies value, text and tag of each entry, so the item detail tab offers the same targets as
    // the ledger tab. The tag has to come along because both searches send it with the value.
    for (int i = 0; i < cbCalcCashConSearchTarget->count(); ++i)
        cbCashDTGrpTarget->addImageItem(cbCalcCashConSearchTarget->itemValue(i), cbCalcCashConSearchTarget->itemText(i),
                                        cbCalcCashConSearchTarget->itemTag(i));
    // Only this box gets its selection here; the ledger search picks its first entry itself when
    // nothing is selected.
    if (cbCashDTGrpTarget->count() > 0)
        cbCashDTGrpTarget->setCurrentIndex(0);
    const QChar kind = kv::session::userKindOf(USER_INFO);
    // Copied before the branches, so a user kind other than '5' or '7' keeps the ledger tab's
    // caption on the withdrawal panel.
    lbGrpNameCashOut->setText(lbGrpName->text());
    if (kind == QLatin1Char('5')) {
        for (QLabel *l : {lbGrpName, lbCashDTGrpName, lbPaySendGrpNM, lbGrpNameCashOut})
            l->setText(LAN_BR_NAME);
    } else if (kind == QLatin1Char('7')) {
        // The two search tabs get the joined caption for this kind, while transfer and withdrawal
        // get the single one.
        lbGrpName->setText(LAN_HD + QLatin1Char('/') + LAN_BR);
        lbCashDTGrpName->setText(lbGrpName->text());
        lbPaySendGrpNM->setText(LAN_HD_NAME);
        lbGrpNameCashOut->setText(LAN_HD_NAME);
    }
    CTE_STOCK_NAME1->setText(USER_INFO.GRP_NAME);
    edtPaySendGrpNM->setText(USER_INFO.GRP_NAME);
    // Six days back and today make seven days with both ends counted: on the 10th the range is the
    // 4th to the 10th. The end dates keep today from their creation.
    for (QDateEdit *d : {CDE_FROM0, dtCashDTFrom, miSu.from, miJi.from})
        d->setDate(QDate::currentDate().addDays(-6));
    // Grade 1 opens the withdrawal, the send button and the balance column; grade 2 opens the item
    // detail tab, the transfer tab and both exports. The two are asked for separately, so neither
    // is derived from the other here.
    const bool grade1 = func_HasAuthGrade(1), grade2 = func_HasAuthGrade(2);
    CBT_WITHDRAWAL->setEnabled(grade1);
    btnPaySend->setEnabled(grade1);
    CTV_CASH_VIEW->setColumnHidden(LedgerBalance, !grade1);
    // Needs grade 2 and at least one transfer option for this user kind; without options the tab
    // would have no radio button to pick a receiver list with.
    CPC_CALCULATE->setTabVisible(CPC_CALCULATE->indexOf(pgPaySend), grade2 && !transferOptions(kind).isEmpty());
    CPC_CALCULATE->setTabVisible(1, grade2);
    CBT_EXCEL0->setEnabled(grade2);
    btnCashDTExcelSave->setEnabled(grade2);
    // Only the entries filed under "BT" go into the bank box, with the detail code as value and
    // the name as text.
    for (int i = 0; i < COM_CODE_LIST.size(); ++i) {
        if (COM_CODE_LIST.at(i).SY_CODE.str() == QLatin1String("BT"))
            CICB_BANK->addImageItem(COM_CODE_LIST.at(i).DT_CODE.str(), COM_CODE_LIST.at(i).DT_NAME);
    }
    // Takes the first two and last two characters, so "0930" becomes "09:30". The ledger search
    // compares the same strings with the clock in HHmm form.
    const auto hm = [](const QString &t) -> QString { return t.left(2) + QLatin1Char(':') + t.right(2); };
    pnlInfomation->setText(QStringLiteral("※ ") + hm(gs_CashLimitFrom) + QStringLiteral(" ~ ") + hm(gs_CashLimitTo) +
                           QStringLiteral(" 사이에는 일주일 단위로 조회 할 수 있습니다."));
    // The categories have to be read before the filter is applied, because the filter collects its
    // detail codes from their rows.
    proc_LoadCashGroups();
    proc_FilterCash();
    // The transfer tab loads the first option's list when it is first shown.
    connect(CPC_CALCULATE, &QTabWidget::currentChanged, this, [this](int index) {
        // An empty list is the sign that nothing was loaded, so each return to the tab tries again
        // while the list is empty and the first option is chosen. With another option chosen,
        // coming back fetches nothing. The connection is made after the tabs are added and hidden,
        // so those index changes do not trigger a load.
        if (CPC_CALCULATE->widget(index) == pgPaySend && m_targetModel->rowCount() == 0 &&
            radPaySendTarget[0]->isChecked())
            radPaySendTargetClick();
    });
}

TFRM_CALCULATE::~TFRM_CALCULATE()
{
    // The check keeps the pointer intact when it refers to another instance of the window.
    if (FRM_CALCULATE == this)
        FRM_CALCULATE = nullptr;
}

// Creates the widgets from top to bottom, then the models, and connects most signals last, because
// the slots touch nearly all of these widgets and the filter model.
void TFRM_CALCULATE::buildLedgerTab()
{
    // Has no parent yet; addTab below hands the page to the tab widget, which then owns it.
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *bar = new QHBoxLayout;
    CDE_FROM0 = dateEdit(page, "CDE_FROM0");
    CDE_TO0 = dateEdit(page, "CDE_TO0");
    lbGrpName = new QLabel(QStringLiteral("제휴본사명"), page);
    lbGrpName->setObjectName(QStringLiteral("lbGrpName"));
    cbCalcCashConSearchTarget = new kv::ImageComboBox(page);
    cbCalcCashConSearchTarget->setObjectName(QStringLiteral("cbCalcCashConSearchTarget"));
    CBT_SEARCH0 = button(page, "CBT_SEARCH0", QStringLiteral("검색"));
    CBT_EXCEL0 = button(page, "CBT_EXCEL0", QStringLiteral("엑셀다운"));
    CBT_WITHDRAWAL = button(page, "CBT_WITHDRAWAL", QStringLiteral("출금"));
    for (QWidget *w :
         std::initializer_list<QWidget *>{CDE_FROM0, new QLabel(QStringLiteral("~"), page), CDE_TO0, lbGrpName,
                                          cbCalcCashConSearchTarget, CBT_SEARCH0, CBT_EXCEL0, CBT_WITHDRAWAL})
        bar->addWidget(w);
    bar->addStretch();
    v->addLayout(bar);

    auto *filters = new QHBoxLayout;
    edtCalcCashConSearchContent = new QLineEdit(page);
    edtCalcCashConSearchContent->setObjectName(QStringLiteral("edtCalcCashConSearchContent"));
    edtCalcCashConSearchContent->setPlaceholderText(QStringLiteral("내용 검색"));
    edtCalcCashConSearchInSearch = new QLineEdit(page);
    edtCalcCashConSearchInSearch->setObjectName(QStringLiteral("edtCalcCashConSearchInSearch"));
    edtCalcCashConSearchInSearch->setPlaceholderText(QStringLiteral("분류 검색"));
    btnResultSearch = button(page, "btnResultSearch", QStringLiteral("결과내검색"));
    btnCalcCashCon1 = button(page, "btnCalcCashCon1", QStringLiteral("대상코드/대상명"));
    btnCalcCashCon0 = button(page, "btnCalcCashCon0", QStringLiteral("플랫폼사"));
    btnCalcCashCon1->setCheckable(true);
    btnCalcCashCon0->setCheckable(true);
    // Auto-exclusive buttons with the same parent act as one group, so exactly one of the two
    // modes is on. That is why proc_FilterCash needs to ask only btnCalcCashCon0.
    btnCalcCashCon1->setAutoExclusive(true);
    btnCalcCashCon0->setAutoExclusive(true);
    btnCalcCashCon1->setChecked(true);
    pnlCalcCashSearch = new QWidget(page);
    pnlCalcCashSearch->setObjectName(QStringLiteral("pnlCalcCashSearch"));
    auto *kinds = new QHBoxLayout(pnlCalcCashSearch);
    kinds->setContentsMargins(0, 0, 0, 0);
    const QStringList kindNames = {QStringLiteral("제휴본사"), QStringLiteral("총판"), QStringLiteral("가맹점"),
                                   QStringLiteral("배송원"), QStringLiteral("없음")};
    // Index i is also the position in LedgerFilter::kinds, so reordering the names here changes
    // what each box filters.
    for (int i = 0; i < 5; ++i) {
        chkKind[i] = new QCheckBox(kindNames[i], pnlCalcCashSearch);
        chkKind[i]->setObjectName(QStringLiteral("chkCalcCashKind%1").arg(i));
        // Ticked before the connection below is made. The other way round, the toggle would run
        // proc_FilterCash while the word box and m_cashFilter are still null.
        chkKind[i]->setChecked(true);
        kinds->addWidget(chkKind[i]);
        connect(chkKind[i], &QCheckBox::toggled, this, &TFRM_CALCULATE::proc_FilterCash);
    }
    // Sits in the same panel as the five boxes, so it disappears with them in the platform mode.
    edtCalcCashConSearchWord = new QLineEdit(pnlCalcCashSearch);
    edtCalcCashConSearchWord->setObjectName(QStringLiteral("edtCalcCashConSearchWord"));
    edtCalcCashConSearchWord->setPlaceholderText(QStringLiteral("정산대상검색어"));
    kinds->addWidget(edtCalcCashConSearchWord);
    for (QWidget *w :
         std::initializer_list<QWidget *>{edtCalcCashConSearchContent, edtCalcCashConSearchInSearch, btnResultSearch,
                                          btnCalcCashCon1, btnCalcCashCon0, pnlCalcCashSearch})
        filters->addWidget(w);
    filters->addStretch();
    v->addLayout(filters);
    pnlInfomation = new QLabel(page);
    pnlInfomation->setObjectName(QStringLiteral("pnlInfomation"));
    pnlInfomation->hide();
    v->addWidget(pnlInfomation);

    auto *grids = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    chkCalcCachGrp = new QCheckBox(QStringLiteral("분류명"), page);
    chkCalcCachGrp->setObjectName(QStringLiteral("chkCalcCachGrp"));
    chkCalcCachGrp->setChecked(true);
    // Cell 0 holds "Y" or "N" and cell 3 the category's detail codes joined by commas. Both are
    // read by position elsewhere, and the two hidden columns still carry data.
    m_groupModel = new kv::TextRowModel({column(QStringLiteral("CCG_GRP_CHK"), QStringLiteral("선택")),
                                         column(QStringLiteral("CCG_GRPNAME"), QStringLiteral("분류명")),
                                         column(QStringLiteral("CCG_GRPNO"), QStringLiteral("그룹No"), false),
                                         column(QStringLiteral("CCG_GRP_DTNO"), QStringLiteral("그룹상세No"), false)},
                                        this);
    m_groupModel->setCheckColumn(QStringLiteral("CCG_GRP_CHK"));
    cxGridCalcCashGrpList = gridView(page, "cxGridCalcCashGrpList", m_groupModel);
    hideColumns(cxGridCalcCashGrpList, m_groupModel->columns());
    cxGridCalcCashGrpList->setMaximumWidth(220);
    left->addWidget(chkCalcCachGrp);
    left->addWidget(cxGridCalcCashGrpList);
    grids->addLayout(left);

    const QStringList captions = {
        QStringLiteral("페이처리순번"),  QStringLiteral("일시"),         QStringLiteral("분류"),
        QStringLiteral("내용"),          QStringLiteral("금액"),         QStringLiteral("잔액"),
        QStringLiteral("당일 접수번호"), QStringLiteral("주문번호"),     QStringLiteral("상세코드"),
        QStringLiteral("정산대상분류"),  QStringLiteral("정산대상코드"), QStringLiteral("정산대상명")};
    // Pairs with the captions above by position, in the order of the ledger column constants and
    // not of the numbers in the names: "Column5" is third. Both lists need LedgerColumnCount
    // entries.
    const QStringList names = {QStringLiteral("CTV_CASH_VIEWColumn1"), QStringLiteral("CTV_CASH_VIEWColumn2"),
                               QStringLiteral("CTV_CASH_VIEWColumn5"), QStringLiteral("CTV_CASH_VIEW_CONTENT"),
                               QStringLiteral("CTV_CASH_VIEWColumn4"), QStringLiteral("CTV_CASH_VIEW_CASH"),
                               QStringLiteral("CTV_CASH_VIEWColumn6"), QStringLiteral("CTV_CASH_VIEWColumn7"),
                               QStringLiteral("CTV_CASH_VIEW_DTCODE"), QStringLiteral("CTV_CASH_VIEW_KIND"),
                               QStringLiteral("CTV_CASH_VIEW_TCODE"),  QStringLiteral("CTV_CASH_VIEW_TNAME")};
    QList<kv::GridColumn> cols;
    for (int c = 0; c < LedgerColumnCount; ++c)
        cols << column(names[c], captions[c], c != LedgerDetailCode, c == LedgerAmount || c == LedgerBalance);
    // Rows pass from this model through the filter to the view. Rows are written here, while the
    // footer reads the filter.
    m_cashModel = new LedgerModel(cols, this);
    m_cashFilter = new LedgerFilterModel(this);
    m_cashFilter->setSourceModel(m_cashModel);
    auto *right = new QVBoxLayout;
    CTV_CASH_VIEW = gridView(page, "CTV_CASH_VIEW", m_cashFilter);
    hideColumns(CTV_CASH_VIEW, m_cashModel->columns());
    // Made from the same column list as the ledger, so a footer cell stands under the column with
    // the same index.
    m_cashFooterModel = new kv::TextRowModel(cols, this);
    CTV_CASH_VIEW_FOOTER = kv::grid::attachFooter(*CTV_CASH_VIEW, m_cashFooterModel);
    CTV_CASH_VIEW_FOOTER->setObjectName(QStringLiteral("CTV_CASH_VIEW_FOOTER"));
    right->addWidget(CTV_CASH_VIEW);
    right->addWidget(CTV_CASH_VIEW_FOOTER);
    grids->addLayout(right, 1);
    v->addLayout(grids, 1);
    CPC_CALCULATE->addTab(page, QStringLiteral("머니내역"));

    connect(CBT_SEARCH0, &QPushButton::clicked, this, &TFRM_CALCULATE::CBT_SEARCH0Click);
    connect(CBT_EXCEL0, &QPushButton::clicked, this, &TFRM_CALCULATE::CBT_EXCEL0Click);
    connect(CBT_WITHDRAWAL, &QPushButton::clicked, this, &TFRM_CALCULATE::CBT_WITHDRAWALClick);
    connect(btnResultSearch, &QPushButton::clicked, this, &TFRM_CALCULATE::proc_FilterCash);
    // editingFinished comes on Return and also when the box loses focus, so the filter may run
    // again with unchanged text.
    for (QLineEdit *e : {edtCalcCashConSearchContent, edtCalcCashConSearchInSearch, edtCalcCashConSearchWord})
        connect(e, &QLineEdit::editingFinished, this, &TFRM_CALCULATE::proc_FilterCash);
    for (QPushButton *b : {btnCalcCashCon1, btnCalcCashCon0}) {
        // By the time clicked arrives the new mode is already set, so isChecked gives the mode
        // just chosen. The word is cleared so that one typed for the other mode does not go on
        // filtering.
        connect(b, &QPushButton::clicked, this, [this] {
            pnlCalcCashSearch->setVisible(btnCalcCashCon1->isChecked());
            edtCalcCashConSearchWord->clear();
            proc_FilterCash();
        });
    }
    // clicked reports only the user's own click and not setChecked, so the rows are rewritten only
    // when the user switches all of them.
    connect(chkCalcCachGrp, &QCheckBox::clicked, this, [this](bool on) {
        for (int r = 0; r < m_groupModel->rowCount(); ++r)
            m_groupModel->setCell(r, 0, on ? QStringLiteral("Y") : QStringLiteral("N"));
        proc_FilterCash();
    });
    connect(cxGridCalcCashGrpList, &QTableView::clicked, this, [this](const QModelIndex &index) {
        if (!index.isValid())
            return;
        const bool on = m_groupModel->cell(index.row(), 0).toString() == QLatin1String("Y");
        // A click anywhere in the row flips its mark, not just one on the mark's own column.
        m_groupModel->setCell(index.row(), 0, on ? QStringLiteral("N") : QStringLiteral("Y"));
        // The box over the list is ticked only while no row is off: Y, Y, N leaves it empty, and
        // clicking the third row ticks it again.
        bool anyOff = false;
        for (int r = 0; r < m_groupModel->rowCount(); ++r)
            anyOff = anyOff || m_groupModel->cell(r, 0).toString() == QLatin1String("N");
        const QSignalBlocker block(chkCalcCachGrp);
        chkCalcCachGrp->setChecked(!anyOff);
        proc_FilterCash();
    });
    // Follows changes in the set of rows shown. A change of a cell's data alone is not connected,
    // so code that edits an amount in place has to refresh the footer itself.
    connect(m_cashFilter, &QAbstractItemModel::modelReset, this, &TFRM_CALCULATE::updateCashFooter);
    connect(m_cashFilter, &QAbstractItemModel::rowsInserted, this, &TFRM_CALCULATE::updateCashFooter);
    connect(m_cashFilter, &QAbstractItemModel::rowsRemoved, this, &TFRM_CALCULATE::updateCashFooter);
    connect(m_cashFilter, &QAbstractItemModel::layoutChanged, this, &TFRM_CALCULATE::updateCashFooter);
}

// Switches between working (false: wait panel up, tabs disabled) and idle (true). The tabs are
// disabled before the events are processed, so clicks waiting for them have no effect, and the
// panel gets painted before a long fetch blocks the loop.
void TFRM_CALCULATE::procSetEnable(bool on)
{
    pnlStatus->setVisible(!on);
    pnlStatus->raise();
    CPC_CALCULATE->setEnabled(on);
    QCoreApplication::processEvents();
}

// Reads the ledger categories and rebuilds their list with all of them on. It does not apply the
// filter itself; a caller has to run proc_FilterCash afterwards, as the constructor does.
void TFRM_CALCULATE::proc_LoadCashGroups()
{
    QString fail;
    // Kind '7' asks with "CH" and kind '5' with "CB"; another kind sends an empty first field. For
    // '5' the parameters are "CB" and "1", each followed by the separator.
    const QString kind = kv::session::userKindOf(USER_INFO) == QLatin1Char('7')   ? QStringLiteral("CH")
                         : kv::session::userKindOf(USER_INFO) == QLatin1Char('5') ? QStringLiteral("CB")
                                                                                  : QString();
    const QStringList pages = kv::pageTexts(m_calls->pages(kLedgerGroupsProc, QStringLiteral("ADM1"),
                                                           kind + kv::kParamSep + QStringLiteral("1") + kv::kParamSep,
                                                           QStringLiteral("3000"), 30000));
    QString refusal;
    // A failure text and a list can come together: the failure is then shown and the categories
    // that were read are still used.
    const std::optional<QList<LedgerGroup>> groups = ledgerGroupsOf(pages, &fail, &refusal);
    // The ledger shows only the rows of the categories read: categories not all read are told, as the rows
    // of the missing ones stay out of the grid.
    if (!fail.isEmpty()) {
        m_calls->log(fail);
        m_calls->showMsg(refusal, QStringLiteral("I"));
    }
    if (!groups) {
        // No reply keeps the categories read before, as they were: logged only, as the screen's other loads.
        m_calls->log(kLedgerGroupsProc + QStringLiteral(" ERR[NO RESULT]"));
        return;
    }
    // With new categories the saved key no longer counts, so the next search fetches even if
    // target and dates are the same.
    FSSAVE_CASH_SEARCH.clear();
    m_groupModel->clearRows();
    // The codes are stored with a trailing comma, so 101 and 102 become "101,102,", and no codes
    // give an empty cell. proc_FilterCash skips empty parts, so the last comma adds no code.
    for (const LedgerGroup &g : *groups)
        m_groupModel->appendRow({QStringLiteral("Y"), g.name, g.number,
                                 QString(g.detailCodes.join(QLatin1Char(',')) +
                                         (g.detailCodes.isEmpty() ? QString() : QStringLiteral(",")))});
}

// Builds the filter anew from the widgets on each call and never asks the server, so it can run
// after any change of input.
void TFRM_CALCULATE::proc_FilterCash()
{
    LedgerFilter f;
    for (int r = 0; r < m_groupModel->rowCount(); ++r) {
        if (m_groupModel->cell(r, 0).toString() != QLatin1String("Y"))
            continue;
        // Codes of all ticked categories merge into one set; a code found in two categories stays
        // in as long as one of them is ticked.
        for (const QString &code : m_groupModel->cell(r, 3).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
            f.detailCodes.insert(code);
    }
    f.platformMode = btnCalcCashCon0->isChecked();
    for (int i = 0; i < 5; ++i)
        f.kinds[i] = chkKind[i]->isChecked();
    f.word = edtCalcCashConSearchWord->text().trimmed();
    f.content = edtCalcCashConSearchContent->text().trimmed();
    f.category = edtCalcCashConSearchInSearch->text().trimmed();
    m_cashFilter->setLedgerFilter(f);
    // Needed as well as the signal connections: on the first run over an empty ledger no rows
    // change, yet the footer still has to get its row.
    updateCashFooter();
}

// Sums and counts the rows that pass the filter, not all rows fetched, so the footer matches the
// grid above it.
void TFRM_CALCULATE::updateCashFooter()
{
    AmountTotal total;
    // Text that is not a whole number converts to 0: such a row counts in the number of rows but
    // adds nothing to the sum.
    for (int r = 0; r < m_cashFilter->rowCount(); ++r)
        total.add(m_cashFilter->index(r, LedgerAmount).data(Qt::EditRole).toString().toLongLong());
    QList<QVariant> cells(LedgerColumnCount);
    cells[LedgerContent] = QString(kv::session::formatAmount(m_cashFilter->rowCount()) + QStringLiteral(" 건"));
    // One total goes in and its one text is taken out. m_cashTotalLogged keeps the logging state
    // from one refresh to the next.
    cells[LedgerAmount] =
        totalFooterTexts({total}, {QStringLiteral("금액")}, kLedgerProc, m_cashTotalLogged, *m_calls).constFirst();
    m_cashFooterModel->clearRows();
    m_cashFooterModel->appendRow(cells);
}

// Checks the target and the range first, skips a search whose result is already shown, and
// otherwise fetches, sorts and shows the rows. A refusal leaves the old rows and the saved key
// untouched.
void TFRM_CALCULATE::CBT_SEARCH0Click()
{
    const QString now = QTime::currentTime().toString(QStringLiteral("HHmm"));
    // Comparing as text works because both sides are four digits with leading zeros. Both ends
    // count: with a limit of 1000 to 1200 the notice still shows at 12:00.
    pnlInfomation->setVisible(gs_CashLimitFrom <= now && now <= gs_CashLimitTo && !gs_CashLimitFrom.isEmpty());
    procSetEnable(false);
    // Runs on every way out, so none of the early returns below can leave the tabs disabled.
    const auto done = qScopeGuard([this] { procSetEnable(true); });
    // With entries but no selection the first entry is taken; only an empty list stops the search.
    if (cbCalcCashConSearchTarget->currentIndex() < 0) {
        if (cbCalcCashConSearchTarget->count() == 0) {
            m_calls->showMsg(lbGrpName->text() + QStringLiteral("정보가 없습니다"), QStringLiteral("I"));
            cbCalcCashConSearchTarget->setFocus();
            return;
        }
        cbCalcCashConSearchTarget->setCurrentIndex(0);
    }
    const QDate from = CDE_FROM0->date(), to = CDE_TO0->date();
    if (const std::optional<QString> refusal = checkLedgerRange(from, to)) {
        m_calls->showMsg(*refusal, QStringLiteral("I"));
        return;
    }
    const int tag = cbCalcCashConSearchTarget->itemTag(cbCalcCashConSearchTarget->currentIndex());
    // A tag below 1 does not describe a usable target, so no request is made with it.
    if (tag < 1) {
        m_calls->showMsg(QStringLiteral("제휴본사/총판 정보가 부정확합니다"), QStringLiteral("I"));
        return;
    }
    const QString code = cbCalcCashConSearchTarget->value();
    // The key is built from target and both dates. The cache check is also given today's date, so
    // its answer can depend on the day and not on the key alone.
    const QString key = ledgerSearchKey(tag, code, from, to);
    if (ledgerSearchCached(key, FSSAVE_CASH_SEARCH, to, QDate::currentDate()))
        return;
    // Cleared before the fetch and set again only after a complete one, so a search that breaks
    // off is never taken as already shown.
    FSSAVE_CASH_SEARCH.clear();
    gaugeCash->setValue(0);
    m_cashModel->clearRows();
    // Rows gather here and reach the model in one go, so the grid stays empty while the event loop
    // runs during the fetch.
    LedgerRows rows;
    const LedgerResult result =
        fetchLedger(*m_calls, ledgerWindows(from, to), tag, code, from, to, func_HasAuthGrade(2), rows, [this](int p) {
            // Repaints the gauge in the middle of the fetch. Events handled here can run other
            // slots, but the tabs are disabled at this point, so a second search cannot be started
            // from them.
            gaugeCash->setValue(p);
            QCoreApplication::processEvents();
        });
    // Has to come before the move below, which empties this object.
    rows.sortBySeqDescending();
    m_cashModel->setRows(std::move(rows));
    // Rows of an incomplete fetch are shown too, but without a key, so pressing search again reads
    // them anew.
    if (result == LedgerResult::Complete)
        FSSAVE_CASH_SEARCH = key;
    m_cashFilter->refilter();
    updateCashFooter();
}

void TFRM_CALCULATE::exportView(const QTableView &view, const QString &proposed)
{
    exportGridAs(this, view, proposed, *m_calls, true);
}

void TFRM_CALCULATE::CBT_EXCEL0Click()
{
    // The view handed over sits on m_cashFilter, so it offers the filtered rows and not the whole
    // ledger.
    exportView(*CTV_CASH_VIEW, LAN_CASH_HISTORY + QStringLiteral(".xlsx"));
}
