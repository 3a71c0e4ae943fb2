#pragma once
// The home-page work screen: one embedded browser filling the board panel it is docked in.

#include <QUrl>
#include <QWidget>

class QWebEngineView;

class TFRM_CHR_MAIN : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_CHR_MAIN(QWidget *parent = nullptr);

    QWebEngineView *CHR_MAIN = nullptr; // made by the first loadHome

    // Loads the home page (TFRM_MAIN.proc_Load_Main); an empty address shows "about:blank".
    void loadHome(const QUrl &url);
};

extern TFRM_CHR_MAIN *FRM_CHR_MAIN;
