#pragma once
// The home-page work screen, docked in the main window's board panel.

#include <QWidget>

class TFRM_CHR_MAIN : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_CHR_MAIN(QWidget *parent = nullptr);
};

extern TFRM_CHR_MAIN *FRM_CHR_MAIN;
