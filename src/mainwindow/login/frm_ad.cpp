/*
 * Builds an empty window of its own, even with a parent.
 */
#include "mainwindow/login/frm_ad.h"

TfrmAd *frmAd = nullptr;

TfrmAd::TfrmAd(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmAd"));
}
