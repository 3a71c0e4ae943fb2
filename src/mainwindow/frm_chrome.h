#pragma once
// The advertisement popup window.

#include <QWidget>

class TfrmChrome : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmChrome(QWidget *parent = nullptr);
};

extern TfrmChrome *frmChrome;
