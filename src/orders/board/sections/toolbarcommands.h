#pragma once
// The board's toolbar commands: the Excel download of the tab in front, the reset search that reloads
// every delivery order from empty stamps, "선택인쇄" on the same-day panel and the caller-ID picture's
// double-click. The section owns those buttons and their handlers; the rules live in boardtoolbar.

#include "devices/labelprinter.h"
#include "foundation/system/services.h"
#include "widgets/elidedlabel.h"

#include <QDateTime>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QString>

#include <functional>

class QBoxLayout;
class QWidget;
class TFRM_ORD;

namespace kv::orders {

class ToolbarCommands : public QObject
{
    Q_OBJECT
public:
    // Makes the Excel button at the end of the board's tool row; createCommands() adds the rest once the
    // board's filter panels and loads exist.
    ToolbarCommands(TFRM_ORD *board, QBoxLayout *toolRow);
    void createCommands();

    QPushButton *btnOrdExcelSave = nullptr;
    QPushButton *btnLoadOrderAll = nullptr; // "초기화 검색": reloads every delivery order from empty stamps
    // The search criteria in force (kv::orders::searchCriteriaText), beside "초기화 검색"; hidden while no
    // search box holds one. Shown or hidden, long or short, they keep one place in the tool row: they take
    // the room the row has left, cut with "…" (the whole text is their tool tip), and never ask the row for
    // width, so the board, the main window's divider and the rider panel stay where they are.
    kv::ElidedLabel *lbSearchActive = nullptr;
    QPushButton *btnSameDayPrint = nullptr; // "선택인쇄": labels of the selected same-day rows

    // The Excel button: the grid of the tab in front (on the delivery tabs the live grid, then the
    // completed grid), each into the file the user chooses.
    void btnOrdExcelSaveClick();
    void btnLoadOrderAllClick();
    void btnSameDayPrintClick();
    void CIG_CIDDblClick();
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

    TFRM_ORD *m_board;
    QString m_excelLastName; // the save dialog proposes it where no name of its own is given
    bool m_resetRunning = false;
    bool m_resetRestartsPoll = false;
    // The completed orders were loaded before the reset search emptied them: its full load reloads them,
    // so the completed grid and the payment summary show the day's completed orders again.
    bool m_resetReloadsCompleted = false;
};

} // namespace kv::orders
