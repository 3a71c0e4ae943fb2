// The image viewer popup of the person editor.

#include "people/editor/frm_contract.h"

#include "people/keptwindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

// Shows one picture in a scrollable tool window that stays above the others. The same window
// serves picture after picture: showPicture replaces both image and caption, and closeEvent leaves
// it to keepOrRelease what a close does.
TFRM_CONTRACT::TFRM_CONTRACT(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FRM_CONTRACT"));
    setWindowTitle(QStringLiteral("계약서보기"));
    resize(948, 592);
    auto *scroll = new QScrollArea(this);
    cxImage1 = new QLabel(scroll);
    cxImage1->setObjectName(QStringLiteral("cxImage1"));
    cxImage1->setAlignment(Qt::AlignCenter);
    scroll->setWidget(cxImage1);
    scroll->setWidgetResizable(true);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(scroll);
}

void TFRM_CONTRACT::showPicture(const QImage &picture, const QString &caption)
{
    // copy() is deep, so the shown picture no longer depends on the caller's image data.
    m_picture = picture.copy();
    cxImage1->setPixmap(QPixmap::fromImage(m_picture));
    setWindowTitle(caption);
    show();
    raise();
}

void TFRM_CONTRACT::closeEvent(QCloseEvent *event)
{
    kv::people::keepOrRelease(this, event);
}
