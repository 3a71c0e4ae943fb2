/*
 * Builds the shared top strip and read-only detail fields straight into a caller's window and
 * layout, and returns plain structs of pointers to them; Qt's parent chain owns the widgets, so
 * callers connect the close button and fill the fields but delete nothing.
 */
#include "mainwindow/messages/messageparts.h"

#include <QHBoxLayout>

namespace kv::messages {

TitleStrip addTitleStrip(QWidget *window, QVBoxLayout *top, const QString &title)
{
    TitleStrip s;
    s.group = new QGroupBox(title, window);
    auto *row = new QHBoxLayout(s.group);
    // The stretch comes first, which pushes the close button to the far end of the strip.
    row->addStretch();
    s.close = new QPushButton(QStringLiteral("닫기"), s.group);
    s.close->setObjectName(QStringLiteral("CBT_PEOPLE_POINT_CLOSE"));
    row->addWidget(s.close);
    top->addWidget(s.group);
    return s;
}

RowDetail addRowDetail(QWidget *window, QVBoxLayout *top)
{
    RowDetail d;
    d.CTE_TITLE = new QLineEdit(window);
    d.CTE_TITLE->setObjectName(QStringLiteral("CTE_TITLE"));
    d.CTE_TITLE->setReadOnly(true);
    d.CTE_GROUP = new QLineEdit(window);
    d.CTE_GROUP->setObjectName(QStringLiteral("CTE_GROUP"));
    d.CTE_GROUP->setReadOnly(true);
    d.CMM_BODY = new QPlainTextEdit(window);
    d.CMM_BODY->setObjectName(QStringLiteral("CMM_BODY"));
    d.CMM_BODY->setReadOnly(true);
    top->addWidget(d.CTE_TITLE);
    top->addWidget(d.CTE_GROUP);
    top->addWidget(d.CMM_BODY, 1);
    return d;
}

} // namespace kv::messages
