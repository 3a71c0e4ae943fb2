/*
 * Builds a bare dialog with only its object name set.
 */
#include "mainwindow/frm_session_time_set.h"

TfrmSessionTimeSet *frmSessionTimeSet = nullptr;

TfrmSessionTimeSet::TfrmSessionTimeSet(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSessionTimeSet"));
}
