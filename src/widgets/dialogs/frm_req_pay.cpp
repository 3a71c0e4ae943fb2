/*
 * Shows a web page in a fixed-size dialog and lets the page steer that window through its
 * JavaScript dialogs. The page object receives each alert, confirm and prompt and first hands the
 * text to Chromium1Jsdialog, which either handles it, closing the window for one of the texts, or
 * leaves it to the page object. Addresses go through loadUrl into loadPage, where the link check
 * comes before the log entry and the load. The constructor publishes the window in frmReqPay and
 * the destructor withdraws it.
 */
#include "widgets/dialogs/frm_req_pay.h"

#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/weblink.h"
#include "widgets/web/webpage.h"

#include <QFont>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

TfrmReqPay *frmReqPay = nullptr;

namespace {

// These two texts are an agreement with the page: they are compared with ==, so a changed full
// stop or space would turn them into ordinary messages.
const QString kDoneText = QStringLiteral("정상처리되었습니다.");
const QString kCloseText = QStringLiteral("종료 처리");

class ReqPayPage : public kv::WebPage
{
public:
    ReqPayPage(TfrmReqPay *window, QObject *parent) : kv::WebPage(parent), m_window(window) {}

protected:
    void javaScriptAlert(const QUrl &, const QString &msg) override
    {
        if (!m_window->Chromium1Jsdialog(msg))
            func_ShowMsg(msg, QStringLiteral("I"));
    }
    bool javaScriptConfirm(const QUrl &, const QString &msg) override
    {
        // A handled dialog is dismissed without an answer.
        if (m_window->Chromium1Jsdialog(msg))
            return false;
        // Only result 1 confirms; any other result, such as that of a closed box, answers no to
        // the page.
        return func_ShowMsg(msg, QStringLiteral("Q")) == 1;
    }
    bool javaScriptPrompt(const QUrl &, const QString &msg, const QString &, QString *) override
    {
        // The two known texts work in a prompt as well. Any other prompt is logged without its
        // text, and false tells the page that it was cancelled.
        if (!m_window->Chromium1Jsdialog(msg))
            proc_WriteLog(QStringLiteral("frmReqPay: a page prompt is not answered"));
        return false;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override
    {
        // Console lines may quote a posted form; they are not logged.
    }

private:
    // Not owned: the page is created under the view, and the view under this window.
    TfrmReqPay *m_window;
};

} // namespace

TfrmReqPay::TfrmReqPay(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    frmReqPay = this;
    setObjectName(QStringLiteral("frmReqPay"));
    setWindowTitle(QStringLiteral("벨토머니송금 요청"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(3, 3, 3, 3);
    Chromium1 = new QWebEngineView(this);
    Chromium1->setObjectName(QStringLiteral("Chromium1"));
    // The page must be set before settings() is called, because the view hands out the settings of
    // its current page.
    Chromium1->setPage(new ReqPayPage(this, Chromium1));
    QWebEngineSettings *s = Chromium1->settings();
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    root->addWidget(Chromium1);
    Chromium1->setUrl(QUrl(QStringLiteral("about:blank")));
    resize(464, 681);
}

TfrmReqPay::~TfrmReqPay()
{
    // A window created later may have taken over the pointer, so only a pointer to this one is
    // cleared.
    if (frmReqPay == this)
        frmReqPay = nullptr;
}

// Returns false, with nothing logged or loaded, when the link is refused. True means only that
// loading has begun; a failure shows up later in the log through loadFinished.
bool TfrmReqPay::loadPage(const QWebEngineHttpRequest &request, const QString &logText)
{
    if (!kv::allowWebLink(request.url(), QStringLiteral("frmReqPay")))
        return false;
    proc_WriteLog(logText);
    connect(Chromium1, &QWebEngineView::loadFinished, this, [logText](bool ok) {
        if (!ok)
            proc_WriteLog(logText + QStringLiteral(" load failed"));
    });
    Chromium1->load(request);
    return true;
}

bool TfrmReqPay::loadUrl(const QUrl &url)
{
    // A password before the host, the query and the fragment may carry secrets: the log keeps the address only.
    return loadPage(QWebEngineHttpRequest(url), QStringLiteral("frmReqPay: ") + kv::addressForLog(url));
}

// The result tells the caller whether to keep the dialog from the user. The done text returns true
// and leaves the window open; only the close text also closes it.
bool TfrmReqPay::Chromium1Jsdialog(const QString &message)
{
    if (message == kDoneText)
        return true;
    if (message != kCloseText)
        return false;
    // Closing from inside the page's dialog callback: let the callback return first.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return true;
}
