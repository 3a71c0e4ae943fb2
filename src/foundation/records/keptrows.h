#pragma once
// The rule of every grid a poll rewrites: a refresh writes its rows one by one and keeps what the user
// pointed at. A row whose record stays is written in place, a record that came gets a new row at the
// bottom, a row whose record went is removed, each change with its own notice to the views; a refresh
// never resets a grid that shows rows. The views keep their selected rows and their current row by the
// record each row shows (its key, e.g. the order number): across row changes, and across a reset that a
// full load still makes; a selected or current row whose record went is no longer selected or current,
// the selection never moves to a neighbour.

#include <QItemSelectionModel>
#include <QObject>
#include <QStringList>

namespace kv {

// The rows of a grid as a refresh writes them.
class RefreshedRows
{
public:
    virtual ~RefreshedRows() = default;
    virtual int count() const = 0;
    virtual QString keyAt(int row) const = 0;
    virtual void removeAt(int row) = 0;
    // Adds a row at the bottom for item of the fresh list and writes it.
    virtual void append(int item) = 0;
    // Writes a row that stays from item of the fresh list.
    virtual void writeAt(int row, int item) = 0;
};

// Brings the rows to the fresh list (the keys of its items, in its order; a key listed again counts once,
// at its first place): rows whose key the list does not hold are removed, from the bottom up; rows that
// stay are written in place; keys the rows did not show are added at the bottom in the list's order.
void refreshRows(RefreshedRows &rows, const QStringList &freshKeys);

// The column of a model whose header names it (UserRole, the component name); -1 when none does.
int namedColumn(const QAbstractItemModel *model, const QString &name);
// The row of a model whose key column holds key; -1 when none does (or key is empty).
int rowOfKey(const QAbstractItemModel *model, int keyColumn, const QString &key);

// The record a press landed on, held by its key until the action the press starts runs (its release, the
// double-click that follows, the menu it opens): rows a refresh adds or removes meanwhile move under the
// pointer, the record pressed stays what the action acts on.
class PressedRecord
{
public:
    // A press on at (a row of model; an invalid index holds nothing). keyColumn: the component name of
    // the column holding a row's key.
    void press(const QModelIndex &at, const QString &keyColumn, Qt::MouseButton button = Qt::LeftButton);
    void clear() { *this = PressedRecord(); }
    bool holds() const { return m_model && !m_key.isEmpty(); }
    bool pressedOn(const QAbstractItemModel *model, Qt::MouseButton button) const
    {
        return holds() && model == m_model && button == m_button;
    }
    QString key() const { return m_key; }
    // The pressed record's cell (the column pressed) where its row is now; invalid when the record went
    // or nothing is held.
    QModelIndex now() const;

private:
    const QAbstractItemModel *m_model = nullptr;
    QString m_key;
    QString m_keyColumn;
    int m_column = 0;
    Qt::MouseButton m_button = Qt::NoButton;
};

// The selection of a view over model, kept by the records' keys: the view takes selectionModel() as its
// own. A row the model removes stops being selected and current (the view's default moves the current row
// to a neighbour: kv::grid::keepSelection lets the keeper hear of a removal before the view); a model reset
// selects again the rows whose keys were selected before and makes current the row whose key was current.
class SelectionKeeper : public QObject
{
    Q_OBJECT
public:
    // keyColumnName: the component name of the column that holds a row's key.
    SelectionKeeper(QAbstractItemModel *model, QString keyColumnName, QObject *parent = nullptr);

    QItemSelectionModel *selectionModel() const { return m_selection; }
    // The key of a row of the model (its view's row); empty when there is none.
    QString keyOf(int row) const;
    // The row of the model that shows key; -1 when none does.
    int rowOf(const QString &key) const;

private:
    int keyColumn() const;

    QAbstractItemModel *m_model;
    QString m_keyColumn;
    QItemSelectionModel *m_selection = nullptr;
    bool m_currentGoing = false; // the model is removing the current row
    QStringList m_selectedKeys;  // across a reset
    QString m_currentKey;
    int m_currentColumn = 0;
};

} // namespace kv
