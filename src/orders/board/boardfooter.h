#pragma once
// The summary row under a grid: numbered items, each a text, shown left to right. The board puts the
// payment summary and the completed-row count there.

#include <QMap>
#include <QWidget>

class QLabel;
class QHBoxLayout;

namespace kv::orders {

class BoardFooter : public QWidget
{
    Q_OBJECT
public:
    explicit BoardFooter(QWidget *parent = nullptr);
    void setItem(int item, const QString &text);
    QString item(int item) const;

private:
    QHBoxLayout *m_row;
    QMap<int, QLabel *> m_items;
};

} // namespace kv::orders
