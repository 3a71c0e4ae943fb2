/*
 * Builds a bare widget that carries nothing but its object name.
 */
#include "mainwindow/frm_chr_main.h"

TFRM_CHR_MAIN *FRM_CHR_MAIN = nullptr;

TFRM_CHR_MAIN::TFRM_CHR_MAIN(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_CHR_MAIN"));
}
