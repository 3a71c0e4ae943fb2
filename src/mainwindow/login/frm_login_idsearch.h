#pragma once
// The account-search window: the platform's ID and password search page in an embedded browser. The
// page closes the window by raising a JavaScript dialog that says "close" (any case).

#include <QWidget>

class QGroupBox;
class QPushButton;
class QWebEngineView;
class QWebEnginePage;

namespace kv::login {
// Whether a JavaScript dialog text asks the account-search window to close.
bool isCloseRequest(const QString &dialogText);
} // namespace kv::login

class TFRM_IDSEARCH : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_IDSEARCH(QWidget *parent = nullptr);
    ~TFRM_IDSEARCH() override;

    QGroupBox *cxGroupBox37 = nullptr;
    QPushButton *btnClose = nullptr;
    QWebEngineView *Chromium1 = nullptr;

    void openPage(const QString &url);
    // A dialog raised by the page: "close" closes the window and the dialog is not shown. True when the
    // dialog was taken care of here.
    bool Chromium1Jsdialog(const QString &message);
    void btnCloseClick();
};

extern TFRM_IDSEARCH *FRM_IDSEARCH;
