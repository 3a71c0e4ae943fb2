#pragma once
// The goods work screen. So far its docked shell: the main window creates it on first use and keeps it.

#include <QWidget>

class TFRM_PRODUCT : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_PRODUCT(QWidget *parent = nullptr);
};

extern TFRM_PRODUCT *FRM_PRODUCT;
