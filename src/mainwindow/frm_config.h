#pragma once
// The settings work screen. So far its docked shell: the main window creates it on first use, runs its
// proc_init and keeps it.

#include <QWidget>

class TFRM_CONFIG : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_CONFIG(QWidget *parent = nullptr);
    // Reads the settings into the pages.
    void proc_init();
    int initCount() const { return m_inits; }

private:
    int m_inits = 0;
};

extern TFRM_CONFIG *FRM_CONFIG;
