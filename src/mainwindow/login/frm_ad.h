#pragma once
// The picture shown beside the login window.

#include <QWidget>

class TfrmAd : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAd(QWidget *parent = nullptr);
};

extern TfrmAd *frmAd;
