/*
 * Shows a web page in a frameless window that the page itself can close. The page's alert, confirm
 * and prompt calls go to Chromium1Jsdialog first; the text "close" closes the window, and other
 * texts get the usual Qt dialog. openPage loads an address only after allowWebLink accepts it.
 */
#include "mainwindow/login/frm_login_idsearch.h"

#include "foundation/system/weblink.h"
#include "mainwindow/login/login_widgets.h"
#include "widgets/web/webpage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

// The constructor does not set this pointer; the destructor clears it if it names the window being
// destroyed.
TFRM_IDSEARCH *FRM_IDSEARCH = nullptr;

namespace {

// Lets the window look at each dialog text before a dialog appears. The fallbacks call
// QWebEnginePage directly, passing over kv::WebPage.
class IdSearchPage : public kv::WebPage
{
public:
    IdSearchPage(TFRM_IDSEARCH *window, QObject *parent) : kv::WebPage(parent), m_window(window) {}

protected:
    void javaScriptAlert(const QUrl &origin, const QString &msg) override
    {
        if (!m_window->Chromium1Jsdialog(msg))
            QWebEnginePage::javaScriptAlert(origin, msg);
    }
    bool javaScriptConfirm(const QUrl &origin, const QString &msg) override
    {
        // For a close request the script gets false, as if the user had cancelled.
        if (m_window->Chromium1Jsdialog(msg))
            return false;
        return QWebEnginePage::javaScriptConfirm(origin, msg);
    }
    bool javaScriptPrompt(const QUrl &origin, const QString &msg, const QString &defaultValue, QString *result) override
    {
        // Here too the script sees a cancelled prompt; result is left untouched.
        if (m_window->Chromium1Jsdialog(msg))
            return false;
        return QWebEnginePage::javaScriptPrompt(origin, msg, defaultValue, result);
    }

private:
    TFRM_IDSEARCH *m_window;
};

} // namespace

bool kv::login::isCloseRequest(const QString &dialogText)
{
    // The whole text must match: "Close" and "CLOSE" do, "close window" or "close" with a trailing
    // space do not.
    return dialogText.toUpper() == QLatin1String("CLOSE");
}

TFRM_IDSEARCH::TFRM_IDSEARCH(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FRM_IDSEARCH"));
    setWindowTitle(QStringLiteral("아이디/비밀번호찾기"));
    // Closing destroys the window, so a pointer kept elsewhere is dead after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(410, 522);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    cxGroupBox37 = new QGroupBox(QStringLiteral("아이디/비밀번호 찾기"), this);
    cxGroupBox37->setObjectName(QStringLiteral("cxGroupBox37"));
    (new kv::login::WindowDrag(this))->addHandle(cxGroupBox37); // the title bar moves the window
    auto *title = new QHBoxLayout(cxGroupBox37);
    title->addStretch();
    btnClose = new QPushButton(QStringLiteral("닫기"), cxGroupBox37);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    title->addWidget(btnClose);
    root->addWidget(cxGroupBox37);

    Chromium1 = new QWebEngineView(this);
    Chromium1->setObjectName(QStringLiteral("Chromium1"));
    // The view owns the page and the window owns the view, so the window pointer held by the page
    // stays usable while scripts run.
    Chromium1->setPage(new IdSearchPage(this, Chromium1));
    root->addWidget(Chromium1, 1);

    connect(btnClose, &QPushButton::clicked, this, &TFRM_IDSEARCH::btnCloseClick);
    kv::login::centreOnScreen(this);
}

TFRM_IDSEARCH::~TFRM_IDSEARCH()
{
    if (FRM_IDSEARCH == this)
        FRM_IDSEARCH = nullptr;
}

void TFRM_IDSEARCH::openPage(const QString &url)
{
    // A refused address leaves the current page in place.
    if (!kv::allowWebLink(QUrl(url), QStringLiteral("id search page")))
        return;
    Chromium1->setUrl(QUrl(url));
}

bool TFRM_IDSEARCH::Chromium1Jsdialog(const QString &message)
{
    if (!kv::login::isCloseRequest(message))
        return false;
    // Close after the page's dialog call has returned; the page belongs to this window.
    QTimer::singleShot(0, this, &QWidget::close);
    // True tells the page class to show no dialog.
    return true;
}

void TFRM_IDSEARCH::btnCloseClick()
{
    close();
}
