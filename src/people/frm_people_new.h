#pragma once
// The staff and riders work screen. So far its docked shell: the main window creates it on first use and keeps it.

#include <QWidget>

class TFRM_PEOPLE_NEW : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_PEOPLE_NEW(QWidget *parent = nullptr);
};

extern TFRM_PEOPLE_NEW *FRM_PEOPLE_NEW;
