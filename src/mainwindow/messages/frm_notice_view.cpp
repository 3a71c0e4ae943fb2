// The notice popup.
#include "mainwindow/messages/frm_notice_view.h"

#include "foundation/system/log.h"
#include "session/messages/notices.h"
#include "widgets/web/webpage.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace {

// Lets the page itself load and blocks every other request (pictures, style sheets, frames, anything
// the body names on the network).
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    // setHtml hands the body to the engine as a data: URL with about:blank as its base, so these
    // two schemes have to pass or the popup would stay empty. A picture at an http address is
    // blocked, while one embedded as data: still appears.
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QString scheme = info.requestUrl().scheme();
        if (scheme != QLatin1String("data") && scheme != QLatin1String("about"))
            info.block(true);
    }
};

// One private, memory-only profile for every notice page.
QWebEngineProfile *noticeProfile()
{
    // Built on the first call and kept for later ones; qApp owns it, so the application object
    // must exist by then. A profile made without a storage name writes nothing to disk. Its pages
    // have to be gone before it is, which closeNoticePopups sees to for windows still open.
    static QWebEngineProfile *profile = [] {
        auto *p = new QWebEngineProfile(qApp);
        p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        // The profile does not take ownership of an interceptor, so it is made a child of the
        // profile to live exactly as long.
        p->setUrlRequestInterceptor(new LocalOnlyInterceptor(p));
        kv::secureWebProfile(p);
        return p;
    }();
    return profile;
}

// The popups have no parent, so this list is how they are found again. A QPointer turns null when
// its window is freed, and noticePopups sweeps those entries out.
QList<QPointer<TFRM_NOTICE_VIEW>> &popups()
{
    static QList<QPointer<TFRM_NOTICE_VIEW>> list;
    return list;
}

// A kind without a valid colour gets the pale default, which also replaces the colour left by an
// earlier notice when a window is filled anew.
void paintLabel(QLabel *label, const QColor &colour)
{
    label->setAutoFillBackground(colour.isValid());
    label->setStyleSheet(colour.isValid() ? QStringLiteral("background-color: %1;").arg(colour.name())
                                          : QStringLiteral("background-color: rgb(233, 238, 245);"));
}

} // namespace

TFRM_NOTICE_VIEW::TFRM_NOTICE_VIEW(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FRM_NOTICE_VIEW"));
    setWindowTitle(QStringLiteral("공지 알람"));
    resize(722, 353);
    setWindowOpacity(kIdleOpacity);
    auto *top = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    cxLabel42 = new QLabel(QStringLiteral("공지 구분"), this);
    cxLabel1 = new QLabel(QStringLiteral("제목"), this);
    cxLabel2 = new QLabel(QStringLiteral("입력자 그룹명"), this);
    CTE_NOTICE_GUBUN = new QLineEdit(this);
    CTE_NOTICE_GUBUN->setObjectName(QStringLiteral("CTE_NOTICE_GUBUN"));
    CTE_TITLE = new QLineEdit(this);
    CTE_TITLE->setObjectName(QStringLiteral("CTE_TITLE"));
    CTE_GROUP = new QLineEdit(this);
    CTE_GROUP->setObjectName(QStringLiteral("CTE_GROUP"));
    for (QLineEdit *e : {CTE_NOTICE_GUBUN, CTE_TITLE, CTE_GROUP})
        e->setReadOnly(true);
    grid->addWidget(cxLabel42, 0, 0);
    grid->addWidget(CTE_NOTICE_GUBUN, 0, 1);
    grid->addWidget(cxLabel1, 1, 0);
    grid->addWidget(CTE_TITLE, 1, 1);
    grid->addWidget(cxLabel2, 2, 0);
    grid->addWidget(CTE_GROUP, 2, 1);
    top->addLayout(grid);
    CMM_BODY = new QPlainTextEdit(this);
    CMM_BODY->setObjectName(QStringLiteral("CMM_BODY"));
    CMM_BODY->setReadOnly(true);
    CMM_BODY->hide();
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->hide();
    Chromium1 = new QWebEngineView(this);
    Chromium1->setObjectName(QStringLiteral("Chromium1"));
    // The view does not own a page passed to setPage; as a child of the view, the page is freed
    // with it.
    auto *page = new kv::WebPage(noticeProfile(), Chromium1);
    QWebEngineSettings *s = page->settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    Chromium1->setPage(page);
    top->addWidget(CMM_BODY);
    top->addWidget(Memo1);
    top->addWidget(Chromium1, 1);
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    cxButton1 = new QPushButton(QStringLiteral("알림삭제"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    bar->addWidget(cxButton1);
    top->addLayout(bar);
    connect(cxButton1, &QPushButton::clicked, this, [this]() { cxButton1Click(); });
    // Focus on one of these controls makes the window opaque through eventFilter. The casts give
    // the list a single element type.
    for (QWidget *w : {static_cast<QWidget *>(CTE_TITLE), static_cast<QWidget *>(CTE_GROUP),
                       static_cast<QWidget *>(CMM_BODY), static_cast<QWidget *>(cxButton1)})
        w->installEventFilter(this);
}

void TFRM_NOTICE_VIEW::setNotice(const TNotice &n)
{
    const QColor colour = kv::notices::kindColour(n.ARTICLE_TYPE);
    for (QLabel *l : {cxLabel42, cxLabel1, cxLabel2})
        paintLabel(l, colour);
    CTE_NOTICE_GUBUN->setText(n.ARTICLE_TYPE);
    CTE_TITLE->setText(n.ARTICLE_TITLE);
    // The number is kept in the tool tip because showsNotice and cxButton1Click read it from
    // there.
    CTE_TITLE->setToolTip(n.SEQ_NO.str());
    CTE_GROUP->setText(n.PUT_GRP_NAME);
    CMM_BODY->setPlainText(n.ARTICLE_BODY);
    Memo1->setPlainText(n.ARTICLE_BODY);
    // A hidden window only stores the text, and showEvent loads it later. A window already on
    // screen gets no further show event from show(), so the new body has to be loaded here.
    if (isVisible())
        Chromium1->setHtml(kv::notices::popupHtml(Memo1->toPlainText()), QUrl(QStringLiteral("about:blank")));
}

// Number and kind must both match, so number 7 of one kind and number 7 of another get separate
// windows. A window put away never matches, even before it is freed, so the same notice then opens
// a fresh one.
bool TFRM_NOTICE_VIEW::showsNotice(const TNotice &n) const
{
    return !m_putAway && CTE_TITLE->toolTip() == n.SEQ_NO.str() && CTE_NOTICE_GUBUN->text() == n.ARTICLE_TYPE;
}

void TFRM_NOTICE_VIEW::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Chromium1->setHtml(kv::notices::popupHtml(Memo1->toPlainText()), QUrl(QStringLiteral("about:blank")));
}

// Opacity only goes up: no branch returns it to kIdleOpacity. The event is passed on, so the
// control still receives its focus.
bool TFRM_NOTICE_VIEW::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        setWindowOpacity(1.0);
    return QDialog::eventFilter(watched, event);
}

void TFRM_NOTICE_VIEW::cxButton1Click()
{
    kv::notices::deleteAlarm(CTE_TITLE->toolTip());
    // Hiding leads to hideEvent, which marks the window as put away and has it freed.
    hide();
}

void TFRM_NOTICE_VIEW::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Nothing shows a popup again once the user has put it away.
    if (!event->spontaneous()) {
        m_putAway = true;
        deleteLater();
    }
}

namespace kv::notices {

// Looks for a window to reuse and counts the standing ones in the same pass, so the loop does not
// stop at a match. Windows put away but not yet freed are left out of the count.
TFRM_NOTICE_VIEW *openNoticePopup(const TNotice &notice, bool show)
{
    TFRM_NOTICE_VIEW *w = nullptr;
    int standing = 0;
    for (TFRM_NOTICE_VIEW *open : noticePopups()) {
        if (!open->putAway())
            ++standing;
        if (!w && open->showsNotice(notice))
            w = open;
    }
    // The limit applies only to new windows. With five standing, a sixth notice gets null, while a
    // change to one of those five still refills its popup.
    if (!w && standing >= kMaxNoticePopups) {
        proc_WriteLog(QStringLiteral("Notice popup not shown, %1 open [").arg(kMaxNoticePopups) + notice.SEQ_NO.str() +
                      QStringLiteral("]: it waits in the notice list"));
        return nullptr;
    }
    if (!w) {
        w = new TFRM_NOTICE_VIEW;
        popups().append(w);
    }
    // Comes before show() so that showEvent finds the body in Memo1 and loads it once.
    w->setNotice(notice);
    if (show) {
        w->show();
        w->raise();
    }
    return w;
}

// Windows put away but still waiting to be freed are included, so callers check putAway() where it
// matters. The pointers are plain ones and should not be kept past the return to the event loop.
QList<TFRM_NOTICE_VIEW *> noticePopups()
{
    QList<TFRM_NOTICE_VIEW *> out;
    auto &l = popups();
    l.removeAll(nullptr);
    for (const QPointer<TFRM_NOTICE_VIEW> &p : l)
        out.append(p.data());
    return out;
}

void closeNoticePopups()
{
    // The pointers are copied before the list is cleared, so the loop still reaches every window.
    // Deleting at once also suits those waiting for deleteLater, since Qt drops the pending events
    // of a destroyed object.
    const QList<TFRM_NOTICE_VIEW *> all = noticePopups();
    popups().clear();
    for (TFRM_NOTICE_VIEW *w : all)
        delete w;
}

} // namespace kv::notices
