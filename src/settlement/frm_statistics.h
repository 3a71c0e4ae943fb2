#pragma once
// The statistics work screen. So far its docked shell: the main window creates it on first use and keeps it.

#include <QWidget>

class TFRM_STATISTICS : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_STATISTICS(QWidget *parent = nullptr);
};

extern TFRM_STATISTICS *FRM_STATISTICS;
