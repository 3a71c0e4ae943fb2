#pragma once
// The bundle window TfrmOrdBundle ("묶음배송"): the bundle of the board's menu order in the upper grid,
// the requested orders that may still join in the lower grid, and the buttons that add, remove and
// dissolve. A fixed-size, stay-on-top window centred on its owner; it frees itself when closed. The lists
// and the requests live in bundle.h; while the window is open the board's delivery applier keeps them in
// step with the live orders.

#include "orders/actions/bundle.h"
#include "orders/actions/bundlefilter.h"
#include "orders/board/boardfooter.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class TFRM_ORD;

namespace kv {
class GridFilterRow;
}

namespace kv::orders {
class DeliveryApplier;
}

class TfrmOrdBundle : public QDialog
{
    Q_OBJECT
public:
    // reloadOrders: the board's live load, run after each change (reported missing when empty).
    explicit TfrmOrdBundle(QWidget *parent = nullptr, std::function<void()> reloadOrders = {});
    ~TfrmOrdBundle() override;

    kv::orders::OrdBundle &bundle() { return m_bundle; }

    QTableView *CTV_MAIN = nullptr;  // the bundle's orders
    QTableView *CTV_MAIN2 = nullptr; // the candidates, filtered by procFilter
    QCheckBox *chkCtvMainAllCheck = nullptr;
    QPushButton *btnOrdBundleAdd = nullptr;              // "추가"
    QPushButton *btnOrdBundleDel = nullptr;              // "삭제"
    QPushButton *btnOrdBundleAllCancel = nullptr;        // "전체삭제"
    kv::GridFilterRow *CTV_MAIN2_FILTER = nullptr;       // the filter row and header value lists of CTV_MAIN2
    kv::orders::BoardFooter *CTV_MAIN2_FOOTER = nullptr; // sums over the candidates shown

    // The delivery applier that keeps the lists in step while the window is shown.
    void attachApplier(kv::orders::DeliveryApplier *applier);
    // The candidate filter of the lower grid.
    void procFilter();
    // The lower grid's filter (candidate filter, filter row and header values).
    kv::orders::BundleCandidateFilter *candidateFilter() const { return m_candidates; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void detachApplier();
    void updateFooter();

    kv::orders::OrdBundle m_bundle;
    kv::orders::BundleCandidateFilter *m_candidates = nullptr;
    QPointer<kv::orders::DeliveryApplier> m_applier;
};

// The open bundle window (null while none is open).
extern QPointer<TfrmOrdBundle> frmOrdBundle;

namespace kv::orders {

// "묶음배송" of the board's order menu: opens (or refills) the bundle window for the menu's order.
// Nothing happens while the dispatch boards' order list is empty or the order is no longer on the board.
void openBundleWindow(QWidget *owner, TFRM_ORD *board);

} // namespace kv::orders
