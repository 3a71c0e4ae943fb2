/*
 * Builds a small popup that stays on top, with two clickable banners, a check box to silence it
 * and a close button. setLinks has to supply the targets first, since a click on a banner with an
 * invalid address does nothing. The mouse release on a banner arrives in eventFilter, which calls
 * the matching click method; that one passes the address to openLink once allowWebLink accepts it.
 * The silence date is read when the popup is shown and written when the box is clicked.
 */
#include "mainwindow/desk/frm_chrome.h"

#include "foundation/records/globals.h"
#include "foundation/system/weblink.h"
#include "session/login/session_pages.h"
#include "session/settings/settings.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmChrome *frmChrome = nullptr;

TfrmChrome::TfrmChrome(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmChrome"));
    // Closing deletes the popup, so the destructor has to reset the global pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(394, 520);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    cxImage1 = new QLabel(this);
    cxImage1->setObjectName(QStringLiteral("cxImage1"));
    auto *banners = new QHBoxLayout(cxImage1);
    cxImage2 = new QLabel(QStringLiteral("이벤트"), cxImage1);
    cxImage2->setObjectName(QStringLiteral("cxImage2"));
    // The banners take 174 + 186 = 360 of the window's 394 pixels, which leaves 34 for the row's
    // margins and spacing.
    cxImage2->setFixedSize(174, 70);
    cxImage3 = new QLabel(QStringLiteral("카드"), cxImage1);
    cxImage3->setObjectName(QStringLiteral("cxImage3"));
    cxImage3->setFixedSize(186, 70);
    for (QLabel *l : {cxImage2, cxImage3}) {
        l->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so its mouse events are watched by the popup.
        l->installEventFilter(this);
        banners->addWidget(l);
    }
    root->addWidget(cxImage1, 1);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnlMainTop"));
    bar->setFixedHeight(47);
    bar->setStyleSheet(QStringLiteral("background: white;"));
    auto *bl = new QHBoxLayout(bar);
    CheckBox1 = new QCheckBox(QStringLiteral("3일간 다시보지 않기"), bar);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    AdvGlowButton1 = new QPushButton(QStringLiteral("닫기"), bar);
    AdvGlowButton1->setObjectName(QStringLiteral("AdvGlowButton1"));
    bl->addWidget(CheckBox1);
    bl->addStretch();
    bl->addWidget(AdvGlowButton1);
    root->addWidget(bar);
    connect(CheckBox1, &QCheckBox::clicked, this, &TfrmChrome::CheckBox1Click);
    connect(AdvGlowButton1, &QPushButton::clicked, this, &QWidget::close);
}

TfrmChrome::~TfrmChrome()
{
    // The test keeps the end of one popup from clearing the pointer to another.
    if (frmChrome == this)
        frmChrome = nullptr;
}

void TfrmChrome::setLinks(const QUrl &post, const QUrl &card)
{
    m_post = post;
    m_card = card;
}

std::function<void(const QUrl &)> &TfrmChrome::openLink()
{
    // One opener serves all popups. Assigning through the returned reference replaces it for each
    // of them, and an empty function turns the banners off, as the click methods test for it.
    static std::function<void(const QUrl &)> open = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    return open;
}

void TfrmChrome::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Queued, so that the show in progress finishes before the popup is closed and freed.
    if (kv::session::adPopupSilenced(USER_SET.dtAdPopUp, QDateTime::currentDateTime()))
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// Clearing the tick writes as well: adSilenceDate gets the box's state and today's date, and its
// result replaces the stored value either way.
void TfrmChrome::CheckBox1Click()
{
    // Only the file changes: the popup of this run already decided.
    kv::settings::settingsFile().WriteString(QStringLiteral("User"), QStringLiteral("dtAdPopUp"),
                                             kv::session::adSilenceDate(CheckBox1->isChecked(), QDate::currentDate()));
}

void TfrmChrome::cxImage2Click()
{
    if (m_post.isValid() && openLink() && kv::allowWebLink(m_post, QStringLiteral("advertisement link")))
        openLink()(m_post);
}

void TfrmChrome::cxImage3Click()
{
    if (m_card.isValid() && openLink() && kv::allowWebLink(m_card, QStringLiteral("advertisement link")))
        openLink()(m_card);
}

bool TfrmChrome::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == cxImage2)
            cxImage2Click();
        else if (watched == cxImage3)
            cxImage3Click();
    }
    // The release is not swallowed; the label still handles it after the link was opened.
    return QWidget::eventFilter(watched, event);
}
