/*
 * Shows contract pages in a modal browser window and asks the server about the state of contracts
 * and terms. For a contract, the page is posted and shown, the page itself closes the window
 * through a JavaScript dialog with an agreed text, and then a server query decides the result. How
 * the dialog was closed does not count. The window registers itself in frmReqPay, which
 * showContract() looks at before it makes a new one.
 */
#include "mainwindow/desk/frm_req_pay.h"

#include "channel/channel_globals.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "foundation/globals.h"
#include "foundation/log.h"
#include "foundation/messages.h"
#include "foundation/msgbox.h"
#include "mainwindow/desk/webpost.h"
#include "session/session_pages.h"

#include <QDateTime>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

TfrmReqPay *frmReqPay = nullptr;

namespace {

const QString closeDialogText = QStringLiteral("종료 처리");

// Replaces the browser's own dialogs: each message is first offered to the window as a possible
// close signal, and only other alerts and confirms reach the user as message boxes.
class ReqPayPage : public QWebEnginePage
{
public:
    ReqPayPage(TfrmReqPay *window, QObject *parent) : QWebEnginePage(parent), m_window(window) {}

protected:
    void javaScriptAlert(const QUrl &, const QString &msg) override
    {
        if (!m_window->Chromium1Jsdialog(msg))
            func_ShowMsg(msg, QStringLiteral("I"));
    }
    bool javaScriptConfirm(const QUrl &, const QString &msg) override
    {
        // The close text counts as a yes and is not shown to the user; for other questions only a
        // result of 1 means yes.
        if (m_window->Chromium1Jsdialog(msg))
            return true;
        return func_ShowMsg(msg, QStringLiteral("Q")) == 1;
    }
    bool javaScriptPrompt(const QUrl &, const QString &msg, const QString &, QString *) override
    {
        // A prompt is always answered as cancelled, yet the close text still works through it.
        m_window->Chromium1Jsdialog(msg);
        return false;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override
    {
        // Console lines may quote the posted form; they are not logged.
    }

private:
    TfrmReqPay *m_window;
};

// Makes one server call and returns the raw reply. Without a reply it logs the procedure name and
// returns an empty string, which the callers pass on to their evaluation.
QString callOnce(const QString &proc, const QString &callType, const QString &params)
{
    QString result;
    proc_ServerCall(go_TcpClient, proc, callType, params, QString(), QString(), 30000, result);
    if (result.isEmpty())
        proc_WriteLog(proc + QStringLiteral(" ERR[NO RESULT]"));
    return result;
}

bool showContract(const kv::session::ContractPage &page)
{
    // A window that already exists is taken over and deleted below just like a new one, so no
    // other code may hold on to it. The destructor resets frmReqPay.
    auto *window = frmReqPay ? frmReqPay : new TfrmReqPay(nullptr);
    const QUrl url(gs_UrlPaySend);
    QWebEngineHttpRequest request =
        kv::postRequest(url, kv::session::contractPostBody(USER_INFO.ID, USER_INFO.PW, page.code, USER_INFO.MC.str()));
    request.setHeader(QByteArrayLiteral("Content-Type"),
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"));
    window->setWindowTitle(page.caption);
    window->resize(900, 700);
    // The log text is built from the address and page code alone and handed over separately, which
    // keeps the posted body out of the log.
    window->loadPage(request, kv::session::contractLogText(url, page.code));
    // Blocks until the window closes. The query must come after it, or a contract signed on the
    // page would still be reported as unsigned.
    window->exec();
    delete window;
    return kv::session::contractUnsigned(callOnce(page.query, QStringLiteral("ADM3"), USER_INFO.BR.str() + gs_Sep));
}

} // namespace

TfrmReqPay::TfrmReqPay(QWidget *parent) : QDialog(parent)
{
    frmReqPay = this;
    setObjectName(QStringLiteral("frmReqPay"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    Chromium1 = new QWebEngineView(this);
    Chromium1->setObjectName(QStringLiteral("Chromium1"));
    Chromium1->setPage(new ReqPayPage(this, Chromium1));
    root->addWidget(Chromium1);
}

TfrmReqPay::~TfrmReqPay()
{
    // Cleared only if it still points here: a window made later has put itself in its place.
    if (frmReqPay == this)
        frmReqPay = nullptr;
}

void TfrmReqPay::loadPage(const QWebEngineHttpRequest &request, const QString &logText)
{
    proc_WriteLog(logText);
    connect(Chromium1, &QWebEngineView::loadFinished, this, [logText](bool ok) {
        if (!ok)
            proc_WriteLog(logText + QStringLiteral(" load failed"));
    });
    Chromium1->load(request);
}

// Returns true when the message was the close signal, ignoring spaces around it, and the caller
// then shows nothing.
bool TfrmReqPay::Chromium1Jsdialog(const QString &message)
{
    if (message.trimmed() != closeDialogText)
        return false;
    // Closing from inside the page's dialog callback: let the callback return first.
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    return true;
}

namespace kv::contracts {

// True means that the contract is unsigned, not that one exists; the same holds for the next
// function.
bool funcGetPlaformContract()
{
    return session::contractUnsigned(
        callOnce(QStringLiteral("CS08_21_V01"), QStringLiteral("ADM3"), USER_INFO.BR.str() + gs_Sep));
}

bool funcGetDCFPlaformContract()
{
    return session::contractUnsigned(
        callOnce(QStringLiteral("CS08_22_V01"), QStringLiteral("ADM3"), USER_INFO.BR.str() + gs_Sep));
}

bool funcGetStContract()
{
    const QString result = callOnce(QStringLiteral("CS08_20_V02"), QStringLiteral("ADM3"), USER_INFO.BR.str() + gs_Sep);
    // The answer also depends on the branch contract date and the current time, so the same reply
    // can give a different result later.
    return session::distributorContractDue(result, gs_BrContractDate, QDateTime::currentDateTime());
}

bool procCheckPlaformContract()
{
    // For this edition the page is not shown, and false lets the session go on.
    if (gi_EditionIndex == 21)
        return false;
    return showContract(session::paybackContract());
}

bool procCheckDCFContract()
{
    return showContract(session::platformContract());
}

bool func_Term()
{
    QString params;
    // Every value, the last one included, is followed by the separator, and the order of the four
    // is part of the request.
    for (const QString &v : {USER_INFO.ID, USER_INFO.ST.str(), QStringLiteral("Y"), USER_INFO.OWNER_BIRTH.str()})
        params += v + gs_Sep;
    const QString proc = QStringLiteral("GR01_04_V01");
    QString result;
    proc_ServerCall(go_TcpClient, proc, QStringLiteral("ADM1"), params, QString(), QString(), 30000, result);
    // No reply and a refusal both return false, but the user gets a different message: a network
    // failure here, the server's own text below.
    if (result.isEmpty()) {
        proc_WriteLog(proc + QStringLiteral(" ERR[NO RESULT]"));
        func_ShowMsg(LAN_NET_FAIL, QStringLiteral("I"));
        return false;
    }
    const ServerReply reply = ServerReply::parse(result);
    if (reply.isSuccess())
        return true;
    proc_WriteLog(QStringLiteral("인증에러:") + reply.msg());
    func_ShowMsg(QStringLiteral("인증에러:") + reply.msg(), QStringLiteral("E"));
    return false;
}

} // namespace kv::contracts
