#pragma once
// Saves a grid's column layout after the user's own move or resize on its header. Grids also move, size
// and hide their columns by code (building them, placing them from the settings file), which must never
// overwrite the saved layout: only a change made between a mouse press on the header and its release is
// saved, once, after the release.

#include <QObject>

#include <functional>

class QHeaderView;
class QTableView;

namespace kv::orders {

class HeaderGestureSaves : public QObject
{
public:
    HeaderGestureSaves(QTableView *view, std::function<void()> save);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHeaderView *m_header;
    std::function<void()> m_save;
    bool m_pressed = false;
    bool m_dirty = false;
};

} // namespace kv::orders
