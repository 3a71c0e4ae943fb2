#pragma once
// The board's toolbar commands: the Excel download of the tab in front, the reset search that reloads
// every delivery order from empty stamps, "선택인쇄" on the same-day panel and the caller-ID picture's
// double-click. The section owns those buttons and their handlers; the rules live in boardtoolbar.

#include "devices/labelprinter.h"
#include "foundation/system/services.h"
#include "orders/board/sections/boardgrids.h"
#include "widgets/labels/elidedlabel.h"

#include <QDateTime>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QString>

#include <functional>

class QBoxLayout;
class QTimer;
class QWidget;

namespace kv::orders {

class DeliveryLoads;
class SameDayBoard;

// What the commands made by createCommands() read of the board.
struct ToolbarCommandsBoard
{
    BoardGrids grids;
    BoardTabs tabs;
    QTimer *pollTimer = nullptr; // TMR_SEARCH, stopped while the reset search's full load is out
    // The caller-ID picture and its activity indicator (a double-click reconnects).
    QWidget *callerIdPicture = nullptr;
    QWidget *callerIdLamp = nullptr;
    // The export columns of the delivery grids by component name (-1: none).
    std::function<int(const QString &)> liveColumn, compColumn;
    DeliveryLoads *loads = nullptr;
    SameDayBoard *sameDay = nullptr;
    QWidget *sameDayPanel = nullptr;     // "선택인쇄" goes into its last row
    QPushButton *searchButton = nullptr; // CBT_SEARCH, disabled while the reset search's full load is out
    // Whether the completed orders are loaded, and their load.
    std::function<bool()> completedLoaded;
    std::function<void()> loadCompleted;
    // The reset search empties the search boxes and filters again, then forgets every incremental stamp
    // of the board, the completed orders' load and the grids' selection.
    std::function<void()> clearSearchBoxes;
    std::function<void()> forgetBoardStamps;
};

class ToolbarCommands : public QObject
{
    Q_OBJECT
public:
    // Makes the Excel button at the end of the board's tool row; createCommands() adds the rest once the
    // board's filter panels and loads exist.
    ToolbarCommands(QWidget *board, QBoxLayout *toolRow);
    void createCommands(const ToolbarCommandsBoard &board);

    // The Excel button (btnOrdExcelSave) follows the user's right and rests while a search runs.
    void setExcelEnabled(bool enabled);
    // Puts a control of the board's tool row just before the Excel button.
    void placeBeforeExcel(QWidget *control);

    // The Excel button: the grid of the tab in front (on the delivery tabs the live grid, then the
    // completed grid), each into the file the user chooses.
    void btnOrdExcelSaveClick();
    void btnLoadOrderAllClick();
    void btnSameDayPrintClick();
    void CIG_CIDDblClick();
    // Shows the search criteria in force beside "초기화 검색" (hidden when there are none).
    void showSearchCriteria(const QString &criteria);
    // The reset search's full load is still out (its buttons are disabled until it answers).
    bool resetSearchRunning() const { return m_resetRunning; }

    // Asks for the export's file name, proposing one ("" when the user cancels); unset: a save dialog.
    std::function<QString(QWidget *parent, const QString &proposed)> chooseExcelFile;
    // The clock of the Excel files' proposed names; unset: the wall clock.
    std::function<QDateTime()> excelClock;
    // Where "선택인쇄" sends the labels (installed by the program; unset: reported missing).
    kv::ServiceRef<kv::devices::SameDayLabelPrinter> sameDayLabelPrinter{"board.sameDayLabelPrinter"};
    // Reconnects the caller-ID server unless it is connected (installed by the main window).
    kv::Hook<void()> CIG_CIDDblClickHook{"board.callerIdReconnect"};

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void toolbarTabChange();

    QPushButton *btnOrdExcelSave = nullptr;
    QPushButton *btnLoadOrderAll = nullptr; // "초기화 검색": reloads every delivery order from empty stamps
    // The search criteria in force (kv::orders::searchCriteriaText), beside "초기화 검색"; hidden while no
    // search box holds one. Shown or hidden, long or short, they keep one place in the tool row: they take
    // the room the row has left, cut with "…" (the whole text is their tool tip), and never ask the row for
    // width, so the board, the main window's divider and the rider panel stay where they are.
    kv::ElidedLabel *lbSearchActive = nullptr;
    QPushButton *btnSameDayPrint = nullptr; // "선택인쇄": labels of the selected same-day rows

    QWidget *m_window;
    QBoxLayout *m_toolRow;
    ToolbarCommandsBoard m_board;
    QString m_excelLastName; // the save dialog proposes it where no name of its own is given
    bool m_resetRunning = false;
    bool m_resetRestartsPoll = false;
    // The completed orders were loaded before the reset search emptied them: its full load reloads them,
    // so the completed grid and the payment summary show the day's completed orders again.
    bool m_resetReloadsCompleted = false;
};

} // namespace kv::orders
