#pragma once
// The browser window of the contract pages, and the main window's contract operations that use it. The
// page is loaded by POST with the user's ID and password in its body; neither the body nor an address
// carrying it is ever logged. The page ends the dialog with its JavaScript dialog "종료 처리".

#include <QDialog>
#include <QString>

class QWebEngineView;
class QWebEngineHttpRequest;

class TfrmReqPay : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmReqPay(QWidget *parent = nullptr);
    ~TfrmReqPay() override;

    QWebEngineView *Chromium1 = nullptr;

    // Loads the request into the browser; logText is what the log says about it (never the body).
    void loadPage(const QWebEngineHttpRequest &request, const QString &logText);
    // The page's JavaScript dialogs: "종료 처리" closes the window (true: handled, no box is shown).
    bool Chromium1Jsdialog(const QString &message);
};

extern TfrmReqPay *frmReqPay;

namespace kv::contracts {

// Signed-state queries (see the test server's CS08_2x procedures); false on an empty reply or failure.
bool funcGetPlaformContract();
bool funcGetDCFPlaformContract();
bool funcGetStContract();
// Shows the contract page modally, then asks the server; true when the contract is still unsigned and the
// session must end (the main window then sets its Tag 99 and closes).
bool procCheckPlaformContract();
bool procCheckDCFContract();
// The distributor check returns at once.
inline void procCheckContract()
{
}
// The terms check "GR01_04_V01".
bool func_Term();

} // namespace kv::contracts
