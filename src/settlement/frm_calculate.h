#pragma once
// The settlement work screen. So far its docked shell: the main window creates it on first use and keeps it.

#include <QWidget>

class TFRM_CALCULATE : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_CALCULATE(QWidget *parent = nullptr);
};

extern TFRM_CALCULATE *FRM_CALCULATE;
