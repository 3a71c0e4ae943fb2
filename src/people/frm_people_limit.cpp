// The restriction tab "배차제한": the view and register pages, the state panel, "적용" and the restriction
// of one rider at every checked store.

#include "people/frm_people_new.h"

#include "foundation/records/globals.h"
#include "people/editor/mngwidgets.h"
#include "people/peoplecommon.h"
#include "widgets/grids/gridhelpers.h"
#include "widgets/inputs/imagecombobox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Runs two pages that share one floating state panel. The view page goes from a branch to its
// riders and from a rider to that rider's store restrictions; the register page goes from a store
// to a rider search, or applies one rider to the checked stores. Clicks store the chosen codes in
// the FPPL_WK_LIMIT members, opening the panel copies codes into its hidden fields, and
// applyStateClick sends those and reloads the lists of the current page. A rider or store must
// therefore be clicked before the panel is opened. Switching pages clears the codes and hides the
// panel.
QTableView *grid(QWidget *parent, const char *name, QAbstractItemModel *model, const kv::TextRowModel &columns)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setVisible(false);
    // The visibility flags come from the source model, passed separately because the view's own
    // model may be a proxy without them. The column numbers agree as long as the proxy does not
    // rearrange columns.
    for (int c = 0; c < columns.columnCount(); ++c)
        view->setColumnHidden(c, !columns.columns().at(c).shown);
    return view;
}

// The values "0" and "1" are later turned into the integer search kind, so the order of the two
// texts matters: name first, code second.
kv::ImageComboBox *kindPicker(QWidget *parent, const char *name, const QString &first, const QString &second)
{
    auto *p = new kv::ImageComboBox(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->addImageItem(QStringLiteral("0"), first);
    p->addImageItem(QStringLiteral("1"), second);
    return p;
}

using kv::people::mng::button;

// The source row of a view's index (under its proxies).
int sourceRow(const QModelIndex &index)
{
    QModelIndex i = index;
    // Each turn peels off one proxy, so a sorted or filtered view and one directly on its model
    // both work. An invalid index has no model, which ends the loop and gives -1; the click
    // handlers reject that value.
    while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(i.model()))
        i = proxy->mapToSource(i);
    return i.isValid() ? i.row() : -1;
}

} // namespace

void TFRM_PEOPLE_NEW::buildLimitTab(QWidget *page)
{
    auto *outer = new QVBoxLayout(page);
    limitPages = new QTabWidget(page);
    limitPages->setObjectName(QStringLiteral("limitPages"));
    outer->addWidget(limitPages);

    // View page.
    auto *view = new QWidget(limitPages);
    limitPages->addTab(view, QStringLiteral("조회"));
    auto *vh = new QHBoxLayout(view);
    auto *left = new QVBoxLayout;
    vh->addLayout(left, 1);
    auto *bar = new QHBoxLayout;
    left->addLayout(bar);
    bar->addWidget(new QLabel(QStringLiteral("총판 검색"), view));
    cbPeopleWkLimitBR = new kv::ImageComboBox(view);
    cbPeopleWkLimitBR->setObjectName(QStringLiteral("cbPeopleWkLimitBR"));
    bar->addWidget(cbPeopleWkLimitBR);
    ccbLimitSearchGubun =
        kindPicker(view, "ccbLimitSearchGubun", QStringLiteral("배송원명"), QStringLiteral("배송원코드"));
    bar->addWidget(ccbLimitSearchGubun);
    edtLimitSearchWk = new QLineEdit(view);
    edtLimitSearchWk->setObjectName(QStringLiteral("edtLimitSearchWk"));
    bar->addWidget(edtLimitSearchWk);
    btnLimitSearchWk = button(view, "btnLimitSearchWk", QStringLiteral("검색"));
    bar->addWidget(btnLimitSearchWk);
    m_limitRiders = kv::people::newBranchRidersModel(this);
    m_limitRidersFilter = new kv::people::LimitSearchFilter(4, 8, this);
    m_limitRidersFilter->setSourceModel(m_limitRiders);
    cxGridWkLimitWKList = grid(view, "cxGridWkLimitWKList", m_limitRidersFilter, *m_limitRiders);
    left->addWidget(cxGridWkLimitWKList);
    auto *right = new QVBoxLayout;
    vh->addLayout(right, 1);
    right->addWidget(new QLabel(QStringLiteral("배차제한 목록"), view));
    m_limitStores = kv::people::newStoreLimitsModel(this);
    // Sorting happens in this proxy, not in m_limitStores, so a displayed row number is not a
    // record number. Handlers must go through sourceRow before reading a cell.
    m_limitStoresSorted = new QSortFilterProxyModel(this);
    m_limitStoresSorted->setSourceModel(m_limitStores);
    cxGridWkLimitWkST = grid(view, "cxGridWkLimitWkST", m_limitStoresSorted, *m_limitStores);
    cxGridWkLimitWkST->setSortingEnabled(true);
    cxGridWkLimitWkST->sortByColumn(0, Qt::AscendingOrder);
    right->addWidget(cxGridWkLimitWkST);

    // Register page.
    auto *reg = new QWidget(limitPages);
    limitPages->addTab(reg, QStringLiteral("등록"));
    auto *rh = new QHBoxLayout(reg);
    auto *rl = new QVBoxLayout;
    rh->addLayout(rl, 1);
    auto *rbar = new QHBoxLayout;
    rl->addLayout(rbar);
    rbar->addWidget(new QLabel(QStringLiteral("총판 검색"), reg));
    ccbWKLimitRegBrList = new kv::ImageComboBox(reg);
    ccbWKLimitRegBrList->setObjectName(QStringLiteral("ccbWKLimitRegBrList"));
    rbar->addWidget(ccbWKLimitRegBrList);
    ccbWKLimitRegStList =
        kindPicker(reg, "ccbWKLimitRegStList", QStringLiteral("가맹점명"), QStringLiteral("가맹점코드"));
    rbar->addWidget(ccbWKLimitRegStList);
    edtWKLimitRegStSearch = new QLineEdit(reg);
    edtWKLimitRegStSearch->setObjectName(QStringLiteral("edtWKLimitRegStSearch"));
    rbar->addWidget(edtWKLimitRegStSearch);
    btnLimitRegStSearch = button(reg, "btnLimitRegStSearch", QStringLiteral("검색"));
    rbar->addWidget(btnLimitRegStSearch);
    chkWkLimit = new QCheckBox(QStringLiteral("전체선택"), reg);
    chkWkLimit->setObjectName(QStringLiteral("chkWkLimit"));
    rl->addWidget(chkWkLimit);
    m_regStores = new kv::people::RegStoresModel(this);
    m_regStoresFilter = new kv::people::LimitSearchFilter(1, 2, this);
    m_regStoresFilter->setSourceModel(m_regStores);
    grdWKLimitRegStList = grid(reg, "grdWKLimitRegStList", m_regStoresFilter, *m_regStores);
    rl->addWidget(grdWKLimitRegStList);
    auto *rr = new QVBoxLayout;
    rh->addLayout(rr, 1);
    rr->addWidget(new QLabel(QStringLiteral("배차제한 가능목록"), reg));
    auto *wbar = new QHBoxLayout;
    rr->addLayout(wbar);
    ccbWKLimitRegWKList =
        kindPicker(reg, "ccbWKLimitRegWKList", QStringLiteral("배송원명"), QStringLiteral("배송원코드"));
    wbar->addWidget(ccbWKLimitRegWKList);
    edtWKLimitRegWKSearch = new QLineEdit(reg);
    edtWKLimitRegWKSearch->setObjectName(QStringLiteral("edtWKLimitRegWKSearch"));
    wbar->addWidget(edtWKLimitRegWKSearch);
    btnLimitRegWkSearch = button(reg, "btnLimitRegWkSearch", QStringLiteral("검색"));
    wbar->addWidget(btnLimitRegWkSearch);
    btnLimitRegAll = button(reg, "btnLimitRegAll", QStringLiteral("체크가맹점 전체 배차제한"));
    wbar->addWidget(btnLimitRegAll);
    m_regRiders = kv::people::newRegRidersModel(this);
    grdWKLimitRegWkList = grid(reg, "grdWKLimitRegWkList", m_regRiders, *m_regRiders);
    rr->addWidget(grdWKLimitRegWkList);

    // The floating state panel over both pages.
    pnlLimitState = new QFrame(page);
    pnlLimitState->setObjectName(QStringLiteral("pnlLimitState"));
    static_cast<QFrame *>(pnlLimitState)->setFrameShape(QFrame::Box);
    pnlLimitState->setAutoFillBackground(true);
    auto *pv = new QVBoxLayout(pnlLimitState);
    pv->addWidget(new QLabel(QStringLiteral("   배차상태 설정"), pnlLimitState));
    auto *states = new QHBoxLayout;
    pv->addLayout(states);
    btnStateNone = button(pnlLimitState, "btnStateNone", QStringLiteral("제한없음"));
    btnStateWarn = button(pnlLimitState, "btnStateWarn", QStringLiteral("배차경고"));
    btnStateLimit = button(pnlLimitState, "btnStateLimit", QStringLiteral("배차제한"));
    for (QPushButton *b : {btnStateNone, btnStateWarn, btnStateLimit}) {
        b->setCheckable(true);
        states->addWidget(b);
        // One group whose buttons may all be up: pressing one releases the others.
        connect(b, &QPushButton::toggled, this, [this, b](bool on) {
            // Releasing another button emits its toggled signal with false, which returns here.
            // That stops the handlers from calling each other endlessly, and it lets a button be
            // released without another one taking its place.
            if (!on)
                return;
            for (QPushButton *o : {btnStateNone, btnStateWarn, btnStateLimit})
                if (o != b)
                    o->setChecked(false);
        });
    }
    btnStateNone->setChecked(true);
    // The hidden button still belongs to the group: presetButtons can check it and statePanel
    // reads it.
    btnStateWarn->setVisible(false);
    // These invisible fields hold the rider, store and branch codes the panel was opened for.
    // applyStateClick reads them instead of the grids, so a reload or a new selection behind the
    // panel does not change its target.
    m_panelWk = new QLineEdit(pnlLimitState);
    m_panelSt = new QLineEdit(pnlLimitState);
    m_panelBr = new QLineEdit(pnlLimitState);
    for (QLineEdit *e : {m_panelWk, m_panelSt, m_panelBr})
        e->setVisible(false);
    auto *pb = new QHBoxLayout;
    pv->addLayout(pb);
    btnStateApply = button(pnlLimitState, "btnStateApply", QStringLiteral("적용"));
    btnStateClose = button(pnlLimitState, "btnStateClose", QStringLiteral("닫기"));
    pb->addWidget(btnStateApply);
    pb->addWidget(btnStateClose);
    // No layout sizes the panel from outside, so it takes its size from its contents once all
    // buttons are in place.
    pnlLimitState->adjustSize();
    pnlLimitState->hide();

    // There is no tag check here: an index change made in code loads the riders just as a user's
    // choice does.
    connect(cbPeopleWkLimitBR, &QComboBox::currentIndexChanged, this, &TFRM_PEOPLE_NEW::loadLimitBranchRiders);
    // The typed text belonged to the other kind of search. Clearing text and filter together
    // avoids matching a name against codes, or leaving rows hidden with an empty search field.
    connect(ccbLimitSearchGubun, &QComboBox::currentIndexChanged, this, [this] {
        edtLimitSearchWk->clear();
        m_limitRidersFilter->clearSearch();
    });
    connect(btnLimitSearchWk, &QPushButton::clicked, this, &TFRM_PEOPLE_NEW::searchLimitRiders);
    // Return on an empty field keeps the focus there and leaves the filter alone. The search
    // button has no such check and hands over the text as it is.
    connect(edtLimitSearchWk, &QLineEdit::returnPressed, this, [this] {
        if (edtLimitSearchWk->text().trimmed().isEmpty())
            edtLimitSearchWk->setFocus();
        else
            searchLimitRiders();
    });
    connect(cxGridWkLimitWKList, &QTableView::clicked, this,
            [this](const QModelIndex &i) { limitRiderClicked(sourceRow(i)); });
    connect(cxGridWkLimitWkST, &QTableView::clicked, this, [this](const QModelIndex &i) {
        // Only a click in the WS_SET column opens the panel. The proxy keeps the column order, so
        // the view's column can be compared with the source model's.
        if (i.column() == m_limitStores->columnOf(QStringLiteral("WS_SET")))
            limitChangeClicked(sourceRow(i));
    });
    connect(ccbWKLimitRegBrList, &QComboBox::currentIndexChanged, this, &TFRM_PEOPLE_NEW::buildRegisterStores);
    connect(ccbWKLimitRegStList, &QComboBox::currentIndexChanged, this, [this] {
        edtWKLimitRegStSearch->clear();
        m_regStoresFilter->clearSearch();
    });
    connect(btnLimitRegStSearch, &QPushButton::clicked, this, &TFRM_PEOPLE_NEW::searchRegisterStores);
    connect(edtWKLimitRegStSearch, &QLineEdit::returnPressed, this, [this] {
        if (!edtWKLimitRegStSearch->text().trimmed().isEmpty())
            searchRegisterStores();
    });
    // clicked reports the user's own clicks, so setting the box from code would not touch the
    // rows. Column 0 of the store grid takes the new state.
    connect(chkWkLimit, &QCheckBox::clicked, this,
            [this](bool on) { kv::grid::proc_SetGridColumnAll(*grdWKLimitRegStList, on, 0); });
    connect(grdWKLimitRegStList, &QTableView::clicked, this,
            [this](const QModelIndex &i) { registerStoreClicked(sourceRow(i)); });
    // The register page's rider search kind also reloads the view page's riders.
    connect(ccbWKLimitRegWKList, &QComboBox::currentIndexChanged, this, &TFRM_PEOPLE_NEW::loadLimitBranchRiders);
    connect(btnLimitRegWkSearch, &QPushButton::clicked, this, &TFRM_PEOPLE_NEW::proc_Load_LimitRegWorker);
    connect(edtWKLimitRegWKSearch, &QLineEdit::returnPressed, this, [this] {
        if (!edtWKLimitRegWKSearch->text().trimmed().isEmpty())
            proc_Load_LimitRegWorker();
    });
    connect(grdWKLimitRegWkList, &QTableView::clicked, this, [this](const QModelIndex &i) {
        // This column is given by number, unlike WS_SET in the other grid. Adding or moving a
        // column in the register riders' model means changing the 8 too.
        if (i.column() == 8)
            regRiderChangeClicked(sourceRow(i));
    });
    connect(btnLimitRegAll, &QPushButton::clicked, this, &TFRM_PEOPLE_NEW::bulkRestrictClick);
    connect(btnStateApply, &QPushButton::clicked, this, &TFRM_PEOPLE_NEW::applyStateClick);
    // Closing just hides the panel. Its codes stay in the hidden fields, but the apply button is
    // out of reach until a handler opens the panel again.
    connect(btnStateClose, &QPushButton::clicked, pnlLimitState, &QWidget::hide);
    connect(limitPages, &QTabWidget::currentChanged, this, &TFRM_PEOPLE_NEW::limitPageChanged);
}

void TFRM_PEOPLE_NEW::loadLimitBranchRiders()
{
    kv::people::PeopleServices *s = services();
    if (!s)
        return;
    // The search goes first so that the new branch's riders are not hidden by text typed for the
    // previous one. This also happens when the load then fails, in which case the old riders stay
    // listed.
    edtLimitSearchWk->clear();
    m_limitRidersFilter->clearSearch();
    if (const auto riders = kv::people::loadBranchRiders(*s, cbPeopleWkLimitBR->value()))
        kv::people::fillBranchRiders(*m_limitRiders, *riders);
}

void TFRM_PEOPLE_NEW::searchLimitRiders()
{
    m_limitRidersFilter->setSearch(ccbLimitSearchGubun->value().toInt(), edtLimitSearchWk->text());
}

void TFRM_PEOPLE_NEW::limitRiderClicked(int record)
{
    // Covers the -1 of sourceRow as well as a record number beyond the current rows.
    if (record < 0 || record >= m_limitRiders->rowCount())
        return;
    pnlLimitState->hide();
    // Rider and branch are remembered together at the click. If the branch picker moves on
    // afterwards, limitChangeClicked still opens the panel with the pair whose restrictions are
    // listed.
    FPPL_WK_LIMIT_WK_CODE = m_limitRiders->cell(record, QStringLiteral("WL_WK_CODE")).toString();
    FPPL_WK_LIMIT_BR_CODE = cbPeopleWkLimitBR->value();
    proc_Load_WorkerLimit(FPPL_WK_LIMIT_WK_CODE, FPPL_WK_LIMIT_BR_CODE);
}

void TFRM_PEOPLE_NEW::proc_Load_WorkerLimit(const QString &wkCode, const QString &brCode)
{
    kv::people::PeopleServices *s = services();
    if (!s)
        return;
    kv::people::fillStoreLimits(*m_limitStores, kv::people::loadRiderLimits(*s, wkCode, brCode));
}

kv::people::StatePanel TFRM_PEOPLE_NEW::statePanel() const
{
    // Takes a snapshot of buttons and hidden fields. More than one flag is not expected because
    // the toggled handlers release the other buttons; all three are false when every button is up.
    kv::people::StatePanel p;
    p.none = btnStateNone->isChecked();
    p.warn = btnStateWarn->isChecked();
    p.restrict = btnStateLimit->isChecked();
    p.wkCode = m_panelWk->text();
    p.stCode = m_panelSt->text();
    p.brCode = m_panelBr->text();
    return p;
}

void TFRM_PEOPLE_NEW::showStatePanel()
{
    QWidget *host = limitPages;
    // Coordinates are relative to the tab page, the panel's parent. With limitPages at y 10, 1000
    // wide and 700 high, the panel moves to x 500 - 169 = 331 and y 355 - 73 = 282. It is worked
    // out anew on each opening, so it follows a resized form.
    pnlLimitState->move(host->width() / 2 - 169, (host->y() + host->height()) / 2 - 73);
    pnlLimitState->show();
    pnlLimitState->raise();
}

namespace {
void presetButtons(QPushButton *none, QPushButton *warn, QPushButton *limit, const QString &state)
{
    // StatePanel::preset translates the state text, so the buttons and the apply step share one
    // type for it. If the restriction button was down and the state asks for none, checking the
    // first button already releases it through the toggled handler, and the last call changes
    // nothing.
    kv::people::StatePanel p;
    p.preset(state);
    none->setChecked(p.none);
    warn->setChecked(p.warn);
    limit->setChecked(p.restrict);
}
} // namespace

void TFRM_PEOPLE_NEW::limitChangeClicked(int record)
{
    if (record < 0 || record >= m_limitStores->rowCount())
        return;
    presetButtons(btnStateNone, btnStateWarn, btnStateLimit,
                  m_limitStores->cell(record, QStringLiteral("WS_STATE")).toString());
    // The store comes from the clicked row, while rider and branch come from the members set by
    // limitRiderClicked, since the rows here list one rider's stores.
    m_panelSt->setText(m_limitStores->cell(record, QStringLiteral("WS_ST_CODE")).toString());
    m_panelWk->setText(FPPL_WK_LIMIT_WK_CODE);
    m_panelBr->setText(FPPL_WK_LIMIT_BR_CODE);
    showStatePanel();
}

void TFRM_PEOPLE_NEW::buildRegisterStores()
{
    // The riders were searched for a store of the old list, so they go before the stores are
    // replaced. Both search texts and the store filter are reset too, so the new list starts
    // unfiltered.
    m_regRiders->clearRows();
    edtWKLimitRegStSearch->clear();
    edtWKLimitRegWKSearch->clear();
    m_regStoresFilter->clearSearch();
    m_regStores->setStores(kv::people::registerStores(ccbWKLimitRegBrList->value()));
}

void TFRM_PEOPLE_NEW::searchRegisterStores()
{
    m_regStoresFilter->setSearch(ccbWKLimitRegStList->value().toInt(), edtWKLimitRegStSearch->text());
}

void TFRM_PEOPLE_NEW::registerStoreClicked(int record)
{
    if (record < 0 || record >= m_regStores->stores().size())
        return;
    // A panel still open would hold the previous store's code, and the listed riders were loaded
    // for that store. Both go before the new codes are set, otherwise regRiderChangeClicked would
    // pair an old rider row with the new store. No riders are loaded here; that waits for the
    // rider search.
    pnlLimitState->hide();
    edtWKLimitRegWKSearch->clear();
    m_regRiders->clearRows();
    FPPL_WK_LIMIT_ST_CODE = m_regStores->stores().at(record).stCode;
    FPPL_WK_LIMIT_DVRY_CODE = m_regStores->stores().at(record).dvryType;
}

void TFRM_PEOPLE_NEW::proc_Load_LimitRegWorker()
{
    kv::people::PeopleServices *s = services();
    if (!s)
        return;
    // Unlike the two local filters, this search kind and text go to the loader along with the
    // store and delivery codes of the last clicked store. A failed load leaves the present rows in
    // place.
    const auto riders = kv::people::loadRegRiders(*s, FPPL_WK_LIMIT_ST_CODE, FPPL_WK_LIMIT_DVRY_CODE,
                                                  ccbWKLimitRegWKList->value().toInt(), edtWKLimitRegWKSearch->text());
    if (riders)
        kv::people::fillRegRiders(*m_regRiders, *riders);
}

void TFRM_PEOPLE_NEW::regRiderChangeClicked(int record)
{
    if (record < 0 || record >= m_regRiders->rowCount())
        return;
    presetButtons(btnStateNone, btnStateWarn, btnStateLimit,
                  m_regRiders->cell(record, QStringLiteral("WR_STATE")).toString());
    // Store and rider alone are written here; the branch field keeps what limitPageChanged left in
    // it.
    m_panelSt->setText(FPPL_WK_LIMIT_ST_CODE);
    m_panelWk->setText(m_regRiders->cell(record, QStringLiteral("WR_WK_CODE")).toString());
    showStatePanel();
}

void TFRM_PEOPLE_NEW::applyStateClick()
{
    kv::people::PeopleServices *s = services();
    if (!s)
        return;
    // The copy is taken before the request, so the reload below concerns the same rider and branch
    // that were sent.
    const kv::people::StatePanel p = statePanel();
    const kv::Outcome o = kv::people::applyState(*s, USER_INFO.ID, p);
    // A refusal keeps the panel open for another try. An unknown outcome is handled like a
    // success, because the server may have applied the state and reading the lists again shows
    // what it holds.
    if (!o.done() && !o.unknown())
        return;
    pnlLimitState->hide();
    if (limitPages->currentIndex() == 1) {
        proc_Load_LimitRegWorker();
    } else {
        // On the view page both lists are read: the rider's stores, then the branch's riders. The
        // second call also clears the rider search.
        proc_Load_WorkerLimit(p.wkCode, p.brCode);
        loadLimitBranchRiders();
    }
}

void TFRM_PEOPLE_NEW::bulkRestrictClick()
{
    kv::people::PeopleServices *s = services();
    // The rider is the grid's current row; without one sourceRow gives -1 and nothing is sent.
    const int record = sourceRow(grdWKLimitRegWkList->currentIndex());
    if (!s || record < 0 || record >= m_regRiders->rowCount())
        return;
    const QString wk = m_regRiders->cell(record, QStringLiteral("WR_WK_CODE")).toString();
    // The full store list is passed, not the filtered view, so a store that was checked and then
    // hidden by a search is still included.
    const kv::people::BulkResult result =
        kv::people::restrictAtCheckedStores(*s, USER_INFO.ID, wk, m_regStores->stores());
    // Ended short: the checks stay for a retry, unless a store's outcome is unknown: then the list is read
    // again, so no store is restricted twice by a retry.
    if (result.allDone() || !result.unknown.isEmpty())
        buildRegisterStores();
}

void TFRM_PEOPLE_NEW::limitPageChanged()
{
    pnlLimitState->hide();
    for (QLineEdit *e : {m_panelWk, m_panelSt, m_panelBr})
        e->clear();
    // Codes chosen on one page must not reach the other page's panel or rider search, so they are
    // emptied before the new page loads its own list. A rider or store has to be clicked again
    // after each switch.
    FPPL_WK_LIMIT_BR_CODE.clear();
    FPPL_WK_LIMIT_ST_CODE.clear();
    FPPL_WK_LIMIT_WK_CODE.clear();
    FPPL_WK_LIMIT_DVRY_CODE.clear();
    if (limitPages->currentIndex() == 0)
        loadLimitBranchRiders();
    else
        buildRegisterStores();
}
