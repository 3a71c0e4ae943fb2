#pragma once
// The board's filter panel: the status, payment, group and distance buttons, the search boxes, and the
// branch, order-path and POS-type check pickers. The panel owns those controls and their handlers; it
// reads them into kv::orders::BoardFilterInputs and kv::orders::BoardFilter applies them to every
// attached grid. While a search box is being edited only the application of order batches waits.

#include "orders/board/boardfilter.h"
#include "orders/board/sections/boardgrids.h"
#include "widgets/inputs/checkcombobox.h"

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QSlider>
#include <QStringList>
#include <QWidget>

class QBoxLayout;
class QSortFilterProxyModel;

namespace kv::orders {

class BoardShareFilter;
class DeliveryApplier;

// What the filter panel reads of the board when it builds its controls.
struct FilterPanelBoard
{
    BoardTabs tabs;
    // The own-group buttons, which the panel's group mode shows and the branch count enables.
    BoardShareFilter *shareFilter = nullptr;
    // The delivery grids' filter models, and the applier whose batches wait while a search box is edited.
    QSortFilterProxyModel *liveFilter = nullptr;
    QSortFilterProxyModel *compFilter = nullptr;
    DeliveryApplier *applier = nullptr;
};

class BoardFilterPanel : public QObject
{
    Q_OBJECT
public:
    // Makes the branch pickers in the board's picker row; createPanel() builds the rest (pnlFilter, which
    // the window places) once the grids and the loads exist.
    BoardFilterPanel(QWidget *board, QBoxLayout *pickerRow);
    void createPanel(const FilterPanelBoard &board);

    // Branch, branch-code, delivery-type and branch-master-store check pickers, filled by the loader
    // (items checkable; the property "Tag" is 1 while they are refilled and their change handlers wait).
    kv::CheckComboBox *cccbBrName = nullptr;
    kv::CheckComboBox *cccbBrCode = nullptr;
    kv::CheckComboBox *cccbDvryTypeCD = nullptr;
    kv::CheckComboBox *cccbBrstCode = nullptr;

    QWidget *pnlFilter = nullptr;
    QPushButton *CBT_ST_ALL = nullptr, *CBT_ST_ACC = nullptr, *CBT_ST_READY = nullptr, *CBT_ST_BAECHA = nullptr,
                *CBT_ST_PICKUP = nullptr, *CBT_ST_END = nullptr, *CBT_ST_CANCEL = nullptr, *CBT_ST_WAIT = nullptr,
                *CBT_ST_QUE = nullptr;
    QPushButton *CBT_PAY_ALL = nullptr, *CBT_PAY_CASH = nullptr, *CBT_PAY_CARD = nullptr, *CBT_PAY_PRE = nullptr;
    QPushButton *CBT_DVRY_DIST = nullptr, *CBT_SEARCH = nullptr;
    QPushButton *btnSelectGrp = nullptr, *btnSelectBaeCha = nullptr, *btnMyReadyCall = nullptr;
    QSlider *TrackBar1 = nullptr;
    QLabel *lbDvryDistance = nullptr;
    QLabel *lbWkControlInfo = nullptr; // the Ctrl + click hint of the order-driven dispatch board
    QLineEdit *CTE_CU_ADDR = nullptr, *CTE_WK_NAME = nullptr, *CTE_CU_NAME = nullptr, *CTE_CU_TEL = nullptr,
              *CTE_ORD_NO = nullptr;
    // Agents' order-path and POS-type pickers (item 0 "전체", the code as each item's tag).
    kv::CheckComboBox *cccbPathCd = nullptr;
    kv::CheckComboBox *cccbPosTypeCd = nullptr;
    double gd_DvryDistance = 10; // km; 9999 is unlimited
    int FOrdBrComboItemIndex = -1, FPosComboItemIndex = -1;

    // The panel's inputs as the filter reads them, and the filter over the grids. Other grids of the board
    // attach their filter model to it.
    BoardFilterInputs filterInputs() const;
    // The codes of the branches checked in the branch picker, from item `first` on.
    QStringList checkedBranchCodes(int first) const;
    BoardFilter &boardFilter() { return m_boardFilter; }
    // Re-applies the grids' filters (the applier calls it after every live batch); searchCriteriaChanged()
    // and filterApplied() follow.
    void proc_Filter();
    void cxTrackBar1PropertiesChange(int position);
    // Sets the distance slider from the settings file (ORD/DISPOS, default 9) and applies it.
    void restoreFilterSettings();
    void CBT_SEARCHClick();
    // Picker handlers; a click is remembered by the click handler and judged by the change handler.
    void cccbBrNamePropertiesClickCheck(int itemIndex);
    void cccbPosTypeCdPropertiesClickCheck(int itemIndex);
    void cccbBrNamePropertiesChange();
    void cccbPathCdPropertiesChange();
    void cccbPosTypeCdPropertiesChange();
    void cccbBrNamePropertiesPopup();
    void cccbBrNamePropertiesCloseUp();
    void cccbPathCdPropertiesCloseUp();
    void cccbPosTypeCdPropertiesCloseUp();
    // A dispatch board's branch picker closed: its check states (from item 0) become the board's.
    void applyBranchChecks(const QList<bool> &checked);

signals:
    // After every filter run: the search criteria in force ("" when none), then the run itself.
    void searchCriteriaChanged(const QString &criteria);
    void filterApplied();
    // The branch picker closed with its selection taken; an order-path or POS-type picker did.
    void branchSelectionChanged();
    void codeSelectionChanged();
    // A picker dropped down (true) or closed (false): the order loads wait meanwhile.
    void pickerOpenChanged(bool open);
    // Another selection of branches: the completed orders and completed parcels are to be loaded again.
    void completedListsOutdated();
    // "검색" on a same-day tab (hub: the hub tab) runs the same-day panel's filters.
    void sameDaySearchRequested(bool hub);
    // "검색" on a delivery tab runs the filters; the Excel download waits meanwhile.
    void deliverySearchRunning(bool running);

private:
    void connectPickers();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void searchEditEnter(QLineEdit *edit);
    void searchEditExit(QLineEdit *edit);
    void pickerCloseUp(kv::CheckComboBox *picker, QStringList &selection, const QString &section);

    QWidget *m_window;
    FilterPanelBoard m_board;
    BoardFilter m_boardFilter;
};

} // namespace kv::orders
