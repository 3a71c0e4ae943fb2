/*
 * Finds windows and adjusts how much room widgets ask of their layouts. scrollContents moves a
 * widget's contents into a scroll area, and keepWholeWidth ties such an area's minimum width to
 * its page through an event filter. The other helpers limit what tabs and buttons claim, or set up
 * a line edit or number box.
 */
#include "widgets/widgethelpers.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <limits>

QWidget *func_FindFormByClass(const QString &className)
{
    // className() includes the namespace, so a class in kv matches only as "kv::Name"; hidden
    // windows are searched too.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (QString::fromLatin1(w->metaObject()->className()).compare(className, Qt::CaseInsensitive) == 0)
            return w;
    }
    return nullptr;
}

QScrollArea *kv::scrollContents(QWidget *w)
{
    auto *content = new QWidget;
    content->setObjectName(w->objectName() + QStringLiteral("_content"));
    // Setting the layout on the page takes it from w, and with it the widgets it manages.
    if (QLayout *layout = w->layout())
        content->setLayout(layout);
    // Widgets placed by hand keep their places on the page (a hidden one stays hidden).
    for (QWidget *child : w->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            child->setParent(content);
    // Created after the loop above, which would otherwise find the area as a child of w and move
    // it into its own page.
    auto *area = new QScrollArea(w);
    area->setObjectName(w->objectName() + QStringLiteral("_scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    auto *outer = new QVBoxLayout(w);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
    return area;
}

void kv::sizeTabsToCurrentPage(QTabWidget *tabs)
{
    const auto follow = [tabs](int current) {
        for (int i = 0; i < tabs->count(); ++i)
            tabs->widget(i)->setSizePolicy(i == current ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                           i == current ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        if (QWidget *page = tabs->currentWidget())
            page->updateGeometry();
    };
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, follow);
    // currentChanged fires only on a change, so the page already in front is handled here.
    follow(tabs->currentIndex());
}

void kv::narrowToText(QPushButton *button)
{
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 16);
}

namespace {

class WidthFollower : public QObject
{
public:
    // The area must already hold its page, since widget() is used at once; the area owns the
    // follower.
    explicit WidthFollower(QScrollArea *area) : QObject(area), m_area(area)
    {
        area->widget()->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            follow();
        return QObject::eventFilter(watched, event);
    }

private:
    void follow()
    {
        // The scroll bar's width is counted even while it is hidden: a page wanting 300, a bar of
        // 14 and a frame of 1 give 300 + 14 + 2 = 316.
        const int want = m_area->widget()->minimumSizeHint().width() + m_area->verticalScrollBar()->sizeHint().width() +
                         2 * m_area->frameWidth();
        if (want != m_area->minimumWidth())
            m_area->setMinimumWidth(want);
    }

    QScrollArea *m_area;
};

} // namespace

void kv::keepWholeWidth(QScrollArea *area)
{
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    new WidthFollower(area);
}

QLineEdit *kv::namedEdit(QWidget *parent, const char *name, bool readOnly)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    return e;
}

void kv::showWidenedAmount(QSpinBox *box, qint64 value)
{
    const int v = int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // Must precede setValue, which would cut v to the old range: a box of 0 to 100 given 250
    // becomes 0 to 250 and stays so.
    box->setRange(qMin(box->minimum(), v), qMax(box->maximum(), v));
    box->setValue(v);
}
