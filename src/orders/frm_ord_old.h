#pragma once
// The past-orders work screen. It docks into the main window's board panel; its search and grids come
// with the order board itself. So far: the group-filter buttons and the Excel button, whose use follows
// the user's rights.

#include "widgets/imagecombobox.h"

#include <QPushButton>
#include <QWidget>

class TFRM_ORD_OLD : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ORD_OLD(QWidget *parent = nullptr);

    // 0 until the screen is used for the first time.
    int Tag = 0;

    QWidget *pnlShareFilter = nullptr;
    QPushButton *CBT_ORD_IN = nullptr;
    QPushButton *CBT_WK_ALL = nullptr;
    QPushButton *CBT_WK_IN = nullptr;
    QPushButton *CBT_WK_OUT = nullptr;
    QPushButton *CBT_CTH_WK_ALL = nullptr;
    QPushButton *CBT_CTH_WK_IN = nullptr;
    QPushButton *CBT_CTH_WK_OUT = nullptr;
    QPushButton *btnOrdOldExcelSave = nullptr;
    kv::ImageComboBox *cbOrdBr = nullptr; // branch picker, filled by the loader

    // Sets the buttons from the session's rights. Runs whenever the screen is shown; call it after a
    // login while the screen is already on screen.
    void applyUserRights();

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFRM_ORD_OLD *FRM_ORD_OLD;
