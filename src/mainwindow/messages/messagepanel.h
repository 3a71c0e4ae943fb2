#pragma once
// The message tab of the main window's side panels: every message received this session (grid
// CTV_MESSAGE, newest number first) and the hidden button that opens the send-to-many window. A double
// click acts on the message again, so a confirmed one can still be read in the inbox.

#include <QWidget>

class QPushButton;
class QTableWidget;

class TMessagePanel : public QWidget
{
    Q_OBJECT
public:
    explicit TMessagePanel(QWidget *parent = nullptr);

    QTableWidget *CTV_MESSAGE = nullptr;
    QPushButton *cbtnMessageTargetSearch = nullptr; // hidden

    // Rebuilds the grid from RCV_MSG_LIST.
    void refresh();
    // The message number of a grid row.
    QString messageNoAt(int row) const;
    // A double click on a row (CTV_MESSAGECellDblClick); true when a message was found and acted on.
    bool CTV_MESSAGECellDblClick(int row);

    // The grid columns visible in the panel (field index + 1, since column 0 is "No").
    static const QList<int> &visibleColumns();

signals:
    // After a double click put something into the inbox.
    void inboxWanted();
    void targetSearchClicked();
};
