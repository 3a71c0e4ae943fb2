// The popups' frame.

#include "people/popupframe.h"

#include "widgets/dialogs/windowdrag.h"
#include "widgets/inputs/imagecombobox.h"

#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::people {

// Lays out a borderless popup as a draggable title strip above a body, and gives editors a way to
// show and save choices their picker does not list. makePopupFrame must run first, because the
// title buttons and the period row are added to the layouts it returns. The returned structs only
// point to these layouts and widgets; the window's object tree owns them.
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
    // A frameless window has no system title bar to drag, so the strip takes that part.
    drag->addHandle(strip);
    PopupFrame f;
    f.title = row;
    f.body = new QVBoxLayout;
    v->addLayout(f.body, 1);
    return f;
}

QPushButton *addTitleButton(const PopupFrame &frame, QWidget *window, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, window);
    b->setObjectName(QString::fromLatin1(name));
    // The row already ends in a stretch, so buttons sit at the right edge in the order they are
    // added.
    frame.title->addWidget(b);
    return b;
}

PeriodRow addPeriodRow(const PopupFrame &frame, QWidget *window, const char *fromName, const char *toName)
{
    const auto date = [window](const char *name) {
        auto *d = new QDateEdit(window);
        d->setObjectName(QString::fromLatin1(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        return d;
    };
    PeriodRow p;
    p.row = new QHBoxLayout;
    frame.body->addLayout(p.row);
    p.from = date(fromName);
    p.to = date(toName);
    p.row->addWidget(new QLabel(QStringLiteral("기간"), window));
    p.row->addWidget(p.from);
    p.row->addWidget(new QLabel(QStringLiteral("~"), window));
    p.row->addWidget(p.to);
    return p;
}

void showListedChoice(ImageComboBox *picker, const QString &value)
{
    if (!picker->setValue(value))
        picker->setCurrentIndex(-1);
}

// Counterpart of showListedChoice: index -1 means the record's value had no item, so that value is
// saved back unchanged instead of being lost.
QString choiceOrListed(const ImageComboBox *picker, const QString &listed)
{
    return picker->currentIndex() < 0 ? listed : picker->value();
}

} // namespace kv::people
