/*
 * Builds the bundle window around an OrdBundle, whose two row models feed the grids: the upper one
 * directly, the lower one through BundleCandidateFilter. Clicks are passed on to m_bundle with
 * source row numbers, and changes in the filtered rows recompute the footer. openBundleWindow
 * fills the lists first, then attaches the board's delivery applier and shows the window; closing
 * or destroying the window detaches the applier again. The global frmOrdBundle keeps it to one
 * window, so a second call refills the open one.
 */
#include "orders/actions/frm_ord_bundle.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "orders/actions/boardordermenu.h"
#include "orders/board/frm_ord.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/delivery/deliveryloads.h"
#include "widgets/dialogs/windowdrag.h"
#include "widgets/grids/gridfilter.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

QPointer<TfrmOrdBundle> frmOrdBundle;

namespace {

using kv::orders::BundleModel;

// Both grids: whole-row selection, no editing but the check cell, no column moving or sorting.
template <class View = QTableView> View *makeGrid(QWidget *parent, const QString &name, QAbstractItemModel *model)
{
    auto *grid = new View(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionsMovable(false);
    grid->setSortingEnabled(false);
    grid->setDragDropMode(QAbstractItemView::NoDragDrop);
    // The columns from kShownColumns on hold values for the logic and the filter, so both grids
    // hide them.
    for (int c = BundleModel::kShownColumns; c < BundleModel::ColumnCount; ++c)
        grid->setColumnHidden(c, true);
    grid->setColumnWidth(BundleModel::CHK, 28);
    grid->setColumnWidth(BundleModel::ADDR4, 220);
    return grid;
}

// Turns a view index into a row of the underlying BundleModel, or -1 when it is invalid. If the
// filter hides source row 0, a click on the first visible line has view row 0 but yields 1 here;
// an index of the upper grid has no proxy and keeps its row.
int sourceRow(const QModelIndex &index)
{
    const QModelIndex i = index.model() && qobject_cast<const QSortFilterProxyModel *>(index.model())
                              ? static_cast<const QSortFilterProxyModel *>(index.model())->mapToSource(index)
                              : index;
    return i.isValid() ? i.row() : -1;
}

} // namespace

TfrmOrdBundle::TfrmOrdBundle(QWidget *parent, std::function<void()> reloadOrders)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    m_bundle.reloadOrders = std::move(reloadOrders);
    setObjectName(QStringLiteral("frmOrdBundle"));
    // close() also frees the window. frmOrdBundle is a QPointer and turns null by itself, which
    // makes the next openBundleWindow build a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("묶음배송"));
    setModal(false);
    frmOrdBundle = this;

    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    chkCtvMainAllCheck = new QCheckBox(QStringLiteral("전체선택"), this);
    chkCtvMainAllCheck->setObjectName(QStringLiteral("chkCtvMainAllCheck"));
    btnOrdBundleDel = new QPushButton(QStringLiteral("삭제"), this);
    btnOrdBundleDel->setObjectName(QStringLiteral("btnOrdBundleDel"));
    btnOrdBundleAllCancel = new QPushButton(QStringLiteral("전체삭제"), this);
    btnOrdBundleAllCancel->setObjectName(QStringLiteral("btnOrdBundleAllCancel"));
    top->addWidget(chkCtvMainAllCheck);
    top->addStretch(1);
    top->addWidget(btnOrdBundleDel);
    top->addWidget(btnOrdBundleAllCancel);
    root->addLayout(top);

    CTV_MAIN = makeGrid(this, QStringLiteral("CTV_MAIN"), m_bundle.members());
    root->addWidget(CTV_MAIN, 1);

    auto *mid = new QHBoxLayout;
    mid->addWidget(new QLabel(QStringLiteral("묶음 가능한 주문"), this));
    mid->addStretch(1);
    btnOrdBundleAdd = new QPushButton(QStringLiteral("추가"), this);
    btnOrdBundleAdd->setObjectName(QStringLiteral("btnOrdBundleAdd"));
    mid->addWidget(btnOrdBundleAdd);
    root->addLayout(mid);

    m_candidates = new kv::orders::BundleCandidateFilter(this);
    m_candidates->setSourceModel(m_bundle.candidates());
    m_candidates->setDynamicSortFilter(true);
    auto *lower = makeGrid<kv::GridFilterTableView>(this, QStringLiteral("CTV_MAIN2"), m_candidates);
    CTV_MAIN2 = lower;
    CTV_MAIN2_FILTER = new kv::GridFilterRow(lower, m_candidates);
    root->addWidget(CTV_MAIN2, 2);
    CTV_MAIN2_FOOTER = new kv::orders::BoardFooter(this);
    CTV_MAIN2_FOOTER->setObjectName(QStringLiteral("CTV_MAIN2_FOOTER"));
    root->addWidget(CTV_MAIN2_FOOTER);
    setFixedSize(940, 560);

    connect(btnOrdBundleAdd, &QPushButton::clicked, this, [this] { m_bundle.btnOrdBundleAddClick(); });
    connect(btnOrdBundleDel, &QPushButton::clicked, this, [this] { m_bundle.btnOrdBundleDelClick(); });
    connect(btnOrdBundleAllCancel, &QPushButton::clicked, this, [this] { m_bundle.btnOrdBundleAllCancelClick(); });
    connect(chkCtvMainAllCheck, &QCheckBox::clicked, this,
            [this](bool checked) { m_bundle.chkCtvMainAllCheckMouseUp(checked); });
    connect(CTV_MAIN, &QTableView::clicked, this, [this](const QModelIndex &index) {
        m_bundle.CTV_MAINCellClick(sourceRow(index));
        // The cell click can change the select-all state held in m_bundle, so the box copies it
        // back. The box is wired to clicked, which setChecked does not emit, so this does not run
        // the select-all handler.
        chkCtvMainAllCheck->setChecked(m_bundle.chkCtvMainAllCheck);
    });
    connect(CTV_MAIN2, &QTableView::clicked, this,
            [this](const QModelIndex &index) { m_bundle.CTV_MAIN2CellClick(sourceRow(index)); });
    connect(&m_bundle, &kv::orders::OrdBundle::closeRequested, this, &QWidget::close);
    // The footer listens to the filter and not to the candidate model, so it sums the rows after
    // they have been filtered.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_candidates, signal, this, &TfrmOrdBundle::updateFooter);
    connect(m_candidates, &QAbstractItemModel::modelReset, this, &TfrmOrdBundle::updateFooter);
    connect(m_candidates, &QAbstractItemModel::dataChanged, this, &TfrmOrdBundle::updateFooter);
    connect(m_candidates, &QAbstractItemModel::layoutChanged, this, &TfrmOrdBundle::updateFooter);
    connect(m_candidates, &kv::GridFilterModel::userFilterChanged, this, &TfrmOrdBundle::updateFooter);
    updateFooter();
}

TfrmOrdBundle::~TfrmOrdBundle()
{
    // Repeated from closeEvent because the window can also be destroyed without being closed, for
    // instance along with its parent. The applier holds a pointer to m_bundle, which ends with
    // this object.
    detachApplier();
    m_bundle.setShown(false);
}

void TfrmOrdBundle::attachApplier(kv::orders::DeliveryApplier *applier)
{
    // The former applier is released first, so that it does not keep a pointer to this bundle
    // after the switch to another board's applier.
    detachApplier();
    m_applier = applier;
    if (applier)
        applier->setBundle(&m_bundle);
}

void TfrmOrdBundle::detachApplier()
{
    // Clears the applier's bundle just when it is still this one; a different bundle set there in
    // the meantime stays. If the applier has been destroyed, the QPointer is null and nothing is
    // called.
    if (m_applier && m_applier->bundle() == &m_bundle)
        m_applier->setBundle(nullptr);
    m_applier = nullptr;
}

void TfrmOrdBundle::procFilter()
{
    m_candidates->refilter();
}

void TfrmOrdBundle::updateFooter()
{
    using namespace kv::orders;
    // shownRows returns source rows, which is why the sums read the unfiltered candidate model
    // with them.
    const BundleFooterSums sums = bundleFooterSums(*m_bundle.candidates(), m_candidates->shownRows());
    for (int item = 0; item < FtItemCount; ++item)
        if (item != FtAddr4)
            CTV_MAIN2_FOOTER->setItem(item, bundleFooterText(item, sums));
}

void TfrmOrdBundle::showEvent(QShowEvent *event)
{
    m_bundle.setShown(true);
    chkCtvMainAllCheck->setChecked(false);
    procFilter();
    QDialog::showEvent(event);
}

void TfrmOrdBundle::closeEvent(QCloseEvent *event)
{
    m_bundle.setShown(false);
    detachApplier();
    QDialog::closeEvent(event);
}

namespace kv::orders {

void openBundleWindow(QWidget *owner, TFRM_ORD *board)
{
    if (go_A1Orders.isEmpty() || !board)
        return;
    const bool created = !frmOrdBundle;
    // The reload function can outlive the board, so it holds a guarded pointer and does nothing
    // once the board or its loads are gone.
    QPointer<TFRM_ORD> boardRef(board);
    const auto reload = [boardRef] {
        if (boardRef && boardRef->deliveryLoads())
            boardRef->deliveryLoads()->proc_Load_Order();
    };
    TfrmOrdBundle *w = created ? new TfrmOrdBundle(owner, reload) : frmOrdBundle.data();
    OrdBundle &b = w->bundle();
    const PopupFields &f = board->orderMenu()->menuOrder();
    // Filling comes before attaching and showing, so an order that is not on the board never
    // brings up a new window. A window made for this call is deleted directly, while one that was
    // already open stays.
    if (!b.fill(f.orderNo, f.ordGrpNo, board->liveModel()->orders())) {
        proc_WriteLog(QStringLiteral("nOrdBundleClick: order ") + f.orderNo + QStringLiteral(" is not on the board"));
        if (created)
            delete w;
        return;
    }
    b.reloadOrders = reload; // the board that opened it this time
    w->attachApplier(board->deliveryApplier());
    // Only a new window is centred; a refilled one keeps the place the user moved it to.
    if (created && owner)
        kv::centreOnWindow(w, owner->window());
    w->show();
    w->raise();
    w->activateWindow();
}

} // namespace kv::orders
