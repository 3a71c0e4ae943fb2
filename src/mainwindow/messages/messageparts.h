#pragma once
// What the message and notice list windows build alike: the title strip with "닫기", and the read-only
// title, group and body of the chosen row.

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::messages {

struct TitleStrip
{
    QGroupBox *group = nullptr;
    QPushButton *close = nullptr; // "닫기", named CBT_PEOPLE_POINT_CLOSE
};
// Adds the strip titled `title` to the top of the window's layout.
TitleStrip addTitleStrip(QWidget *window, QVBoxLayout *top, const QString &title);

struct RowDetail
{
    QLineEdit *CTE_TITLE = nullptr;
    QLineEdit *CTE_GROUP = nullptr;
    QPlainTextEdit *CMM_BODY = nullptr;
};
// Adds the chosen row's title, group and body (stretching) below what the layout holds.
RowDetail addRowDetail(QWidget *window, QVBoxLayout *top);

} // namespace kv::messages
