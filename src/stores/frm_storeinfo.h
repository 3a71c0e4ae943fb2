#pragma once
// The store information work screen. So far its docked shell: the main window creates it on first use and keeps it.

#include <QWidget>

class TFRM_STOREINFO : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_STOREINFO(QWidget *parent = nullptr);
};

extern TFRM_STOREINFO *FRM_STOREINFO;
