#pragma once
// The work screen that hosts the order-intake pages; it docks into the main window's board panel.

#include <QWidget>

class TFRM_ACP : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ACP(QWidget *parent = nullptr);
};

extern TFRM_ACP *FRM_ACP;
