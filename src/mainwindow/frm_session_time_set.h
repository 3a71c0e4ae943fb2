#pragma once
// The window that asks for the login keep time.

#include <QDialog>

class TfrmSessionTimeSet : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSessionTimeSet(QWidget *parent = nullptr);
};

extern TfrmSessionTimeSet *frmSessionTimeSet;
