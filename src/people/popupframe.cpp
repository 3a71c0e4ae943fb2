// The popups' frame.

#include "people/popupframe.h"

#include "widgets/windowdrag.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kv::people {

PopupFrame makePopupFrame(QWidget *window, const QString &objectName, const QString &title)
{
    window->setObjectName(objectName);
    window->setWindowTitle(title);
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    auto *v = new QVBoxLayout(window);
    auto *strip = new QFrame(window);
    strip->setObjectName(QStringLiteral("pnlTitle"));
    strip->setStyleSheet(
        QStringLiteral("QFrame#pnlTitle { background: #2f4f6f; } QFrame#pnlTitle QLabel { color: white; }"));
    auto *row = new QHBoxLayout(strip);
    row->addWidget(new QLabel(title, strip));
    row->addStretch();
    v->addWidget(strip);
    auto *drag = new kv::WindowDrag(window);
    drag->addHandle(strip);
    PopupFrame f;
    f.title = row;
    f.body = new QVBoxLayout;
    v->addLayout(f.body, 1);
    return f;
}

} // namespace kv::people
