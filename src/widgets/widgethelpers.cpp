#include "widgets/widgethelpers.h"

#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

QWidget *func_FindFormByClass(const QString &className)
{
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
    follow(tabs->currentIndex());
}

void kv::narrowToText(QPushButton *button)
{
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 16);
}
