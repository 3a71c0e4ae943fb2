/*
 * Builds an empty top-level window, separate even when given a parent.
 */
#include "mainwindow/frm_chrome.h"

TfrmChrome *frmChrome = nullptr;

TfrmChrome::TfrmChrome(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmChrome"));
}
