/*
 * Names the widget and counts how often proc_init has run.
 */
#include "mainwindow/frm_config.h"

TFRM_CONFIG *FRM_CONFIG = nullptr;

TFRM_CONFIG::TFRM_CONFIG(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_CONFIG"));
}

void TFRM_CONFIG::proc_init()
{
    ++m_inits;
}
