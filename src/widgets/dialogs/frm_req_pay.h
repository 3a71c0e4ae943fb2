#pragma once
// The browser page window TfrmReqPay: a small modal window that shows one web page for another window and
// closes itself when the page says it is done. The opener creates it (into frmReqPay), sets caption and
// size, loads the page and shows it modally; once the modal showing ends the opener frees it, which
// empties frmReqPay.
//
// The page's JavaScript dialogs are answered by their text, compared whole: "정상처리되었습니다." is not
// shown (the page goes on), "종료 처리" is not shown and closes the window; any other text is shown as
// the console's own box.

#include <QDialog>
#include <QString>

class QWebEngineView;
class QWebEngineHttpRequest;
class QUrl;

class TfrmReqPay : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmReqPay(QWidget *parent = nullptr);
    ~TfrmReqPay() override;

    // The browser area; it starts on "about:blank".
    QWebEngineView *Chromium1 = nullptr;

    // Loads the request into the browser; logText is what the log says about it (never a posted body).
    bool loadPage(const QWebEngineHttpRequest &request, const QString &logText);
    // Loads an address into the browser.
    bool loadUrl(const QUrl &url);
    // Decides a JavaScript dialog of the page by its text: true when it is handled here (not shown).
    bool Chromium1Jsdialog(const QString &message);
};

// The open browser page window (null while none exists).
extern TfrmReqPay *frmReqPay;
