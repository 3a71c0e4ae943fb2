#pragma once
// The past-orders work screen. It docks into the main window's board panel; its search and grids come
// with the order board itself.

#include <QComboBox>
#include <QWidget>

class TFRM_ORD_OLD : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ORD_OLD(QWidget *parent = nullptr);

    // 0 until the screen is used for the first time.
    int Tag = 0;
    QComboBox *cbOrdBr = nullptr; // branch picker, filled by the loader
};

extern TFRM_ORD_OLD *FRM_ORD_OLD;
