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
    // Makes the branch pickers in the board's picker row; createPanel() builds the rest (the panel widget,
    // which the window places) once the grids and the loads exist.
    BoardFilterPanel(QWidget *board, QBoxLayout *pickerRow);
    void createPanel(const FilterPanelBoard &board);

    // The buttons, the slider and the search boxes in one widget (nullptr until createPanel()).
    QWidget *panelWidget() const { return pnlFilter; }
    // "검색", which serves every tab and which the window places on its tool row.
    QPushButton *searchButton() const { return CBT_SEARCH; }

    // The check pickers. The branch pickers run parallel: item i of each is the same branch, and only the
    // names are shown. The agents' order-path and POS-type pickers start with "전체" and carry the code as
    // each item's tag; they exist from createPanel() on.
    enum class Picker
    {
        BranchNames,
        BranchCodes,
        DeliveryTypes,
        MasterStores,
        OrderPaths,
        PosTypes
    };
    // The picker the loader fills (items checkable; its Tag at 1 while it is refilled keeps its change
    // handler waiting).
    kv::CheckComboBox *picker(Picker which) const;
    // Call-centre agents choose order paths and POS types in place of branches; everyone else branches.
    // The agents' pickers show only once the panel is built.
    void showAgentPickers(bool agent);
    // The Ctrl + click hint of the order-driven dispatch board.
    void setWorkControlHintShown(bool shown);

    // The search boxes a caller fills from outside (a caller-ID pop-up).
    enum class SearchBox
    {
        Address,
        Rider,
        Store,
        Phone
    };
    // Searches `box` for `text` alone: the other boxes but the order number are emptied, then the filter runs.
    void searchOnly(SearchBox box, const QString &text);
    // Empties every search box, then the filter runs.
    void clearSearchBoxes();

    // The distance in force, in km (9999: unlimited).
    double distanceKm() const { return gd_DvryDistance; }

    // The panel's inputs as the filter reads them, and the filter over the grids. Other grids of the board
    // attach their filter model to it.
    BoardFilterInputs filterInputs() const;
    // The codes of the branches checked in the branch picker, from item `first` on.
    QStringList checkedBranchCodes(int first) const;
    // The branch picker's check states from item 0.
    QList<bool> branchChecks() const;
    BoardFilter &boardFilter() { return m_boardFilter; }
    // Re-applies the grids' filters (the applier calls it after every live batch); searchCriteriaChanged()
    // and filterApplied() follow.
    void proc_Filter();
    // Sets the distance slider from the settings file (ORD/DISPOS, default 9) and applies it.
    void restoreFilterSettings();
    // The branch picker's checks changed from outside: the click rules of the last click in it apply.
    void branchChecksChanged();
    // The branch picker's checks become the board's selection, as when the picker closes.
    void applyBranchSelection();
    // The order-path and POS-type pickers' checks become the board's selection, as when they close.
    void applyCodeSelections();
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
    void cxTrackBar1PropertiesChange(int position);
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
    void connectPickers();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void searchEditEnter(QLineEdit *edit);
    void searchEditExit(QLineEdit *edit);
    void pickerCloseUp(kv::CheckComboBox *picker, QStringList &selection, const QString &section);

    // Branch, branch-code, delivery-type and branch-master-store check pickers, filled by the loader.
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

    QWidget *m_window;
    FilterPanelBoard m_board;
    BoardFilter m_boardFilter;
};

} // namespace kv::orders
