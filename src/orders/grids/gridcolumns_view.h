#pragma once
// A table view's columns as a layout sees them: positions are the header's visual order; names, captions
// and the system flag come from the model's horizontal header data (Qt::UserRole the component name,
// Qt::DisplayRole the caption, Qt::UserRole + 1 true for a system column).

#include "orders/grids/gridlayouts.h"

class QTableView;

namespace kv::orders {

class ViewColumns : public GridColumns
{
public:
    explicit ViewColumns(QTableView *view) : m_view(view) {}
    int count() const override;
    QString nameAt(int pos) const override;
    QString captionAt(int pos) const override;
    bool systemAt(int pos) const override;
    int widthAt(int pos) const override;
    void move(int from, int to) override;
    void setWidth(int pos, int width) override;
    void setHidden(int pos, bool hidden) override;

private:
    int logical(int pos) const;
    QTableView *m_view;
};

} // namespace kv::orders
