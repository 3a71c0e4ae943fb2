/*
 * Asks the server about the state of the branch's contracts, shows a contract page in a modal
 * browser window and sends the terms acceptance. The contract queries share callOnce, whose reply
 * text goes to the session rules that turn it into a yes or no. runStartupChecks only decides
 * which of the caller's steps run and in what order, and waitForReferenceLists holds the caller
 * back while events keep running.
 */
#include "mainwindow/desk/contractpages.h"

#include "channel/channel_globals.h"
#include "channel/outcome.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "session/login/session_pages.h"
#include "widgets/web/webpost.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWebEngineHttpRequest>
#include <QWebEngineView>

namespace {

// An empty reply is logged and returned unchanged, so the rule that reads it has to accept an
// empty text.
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
    // An existing window is reused. Either way it is deleted below, so nobody may keep a pointer
    // to it past this call.
    auto *window = frmReqPay ? frmReqPay : new TfrmReqPay(nullptr);
    const QUrl url(gs_UrlPaySend);
    QWebEngineHttpRequest request =
        kv::postRequest(url, kv::session::contractPostBody(USER_INFO.ID, USER_INFO.PW, page.code, USER_INFO.MC.str()));
    request.setHeader(QByteArrayLiteral("Content-Type"),
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"));
    window->setWindowTitle(page.caption);
    window->resize(900, 700);
    // A page that cannot be shown (no address, or it did not load) is said before the signed state decides
    // whether the session goes on; a refused address has said so itself.
    bool failed = url.isEmpty();
    // The lambda refers to a local variable; the connection ends with the window, which is deleted
    // before that variable goes out of scope.
    QObject::connect(window->Chromium1, &QWebEngineView::loadFinished, window, [&failed](bool ok) {
        if (!ok)
            failed = true;
    });
    if (window->loadPage(request, kv::session::contractLogText(url, page.code)))
        window->exec();
    delete window;
    if (failed)
        func_ShowMsg(kv::session::kContractPageFailedText, QStringLiteral("I"));
    // Asked after the page has closed, so that a signature just given counts. A failed page does
    // not change the result: the server's reply alone decides.
    return kv::session::contractUnsigned(callOnce(page.query, QStringLiteral("ADM3"), USER_INFO.BR.str() + gs_Sep));
}

} // namespace

namespace kv::contracts {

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
    // The reply is not enough here: the stored contract date and the present time also enter the
    // rule.
    return session::distributorContractDue(result, gs_BrContractDate, QDateTime::currentDateTime());
}

bool procCheckPlaformContract()
{
    // For this edition the answer is "not unsigned", with neither a page nor a query.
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
    // Each field is followed by the separator, the last one too, so the four fields give
    // ID│ST│Y│OWNER_BIRTH│.
    for (const QString &v : {USER_INFO.ID, USER_INFO.ST.str(), QStringLiteral("Y"), USER_INFO.OWNER_BIRTH.str()})
        params += v + gs_Sep;
    const QString proc = QStringLiteral("GR01_04_V01");
    const kv::Outcome o = kv::callForOutcome(go_TcpClient, proc, QStringLiteral("ADM1"), params, 30000);
    if (o.done())
        return true;
    proc_WriteLog(o.logLine(proc));
    if (o.unknown()) {
        // The server may hold the acceptance; nothing here can read it back, so the user is not told the
        // screen was read again. Nothing is sent again by itself.
        func_ShowMsg(kv::unknownNotReadAgainText(), kv::notDoneBoxKind());
        return false;
    }
    // A request that was sent shows the server's text behind the prefix; one that never went out
    // has only the outcome's own wording.
    func_ShowMsg(o.sent ? QStringLiteral("인증에러:") + o.msg : o.userText(), o.boxKind());
    return false;
}

bool runStartupChecks(const TUSER_INFO &user, const StartupSteps &steps)
{
    if (user.USER_TYPE_CD.str() != QLatin1String("5000"))
        return true;
    if (user.PLATFORM_PAY_YN.str() == QLatin1String("N")) {
        steps.waitForLists();
        // Ending here also skips the distributor check.
        if (steps.paybackPage())
            return false;
    }
    // This step returns nothing, so it cannot stop the start-up.
    if (user.CONTRACT_YN.str() == QLatin1String("N"))
        steps.distributorCheck();
    return true;
}

void waitForReferenceLists(int timeoutMs)
{
    if (USER_INFO.DATA_STATUS.str() == QLatin1String("1"))
        return;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    // Polls every 50 ms inside a nested event loop, because sleeping would block the events the
    // loader may need. With timeoutMs 1000 it gives up at the first tick past 1000 ms. The caller
    // is not told which condition ended the wait and must read DATA_STATUS to find out.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (USER_INFO.DATA_STATUS.str() == QLatin1String("1") || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    poll.start(50);
    loop.exec();
}

} // namespace kv::contracts
