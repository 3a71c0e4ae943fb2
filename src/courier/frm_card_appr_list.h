#pragma once
// The card-slip window, a separate window that lives for the whole run.

#include <QWidget>

class TfrmCardApprList : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCardApprList(QWidget *parent = nullptr);
};

extern TfrmCardApprList *frmCardApprList;
