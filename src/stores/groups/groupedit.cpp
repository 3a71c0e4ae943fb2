// Groups edited on a screen until "저장".

#include "stores/groups/groupedit.h"

#include "stores/storecalls.h"

namespace kv::stores {

namespace {

// Does nothing when the key is already there, so the added and removed lists never collect the
// same key twice through addKey and removeKey.
void appendOnce(QStringList &list, const QString &key)
{
    if (!list.contains(key))
        list.append(key);
}

// Keeps the first of equal keys in its place: [a, b, a] gives [a, b].
QStringList unique(const QStringList &keys)
{
    QStringList out;
    for (const QString &k : keys)
        appendOnce(out, k);
    return out;
}

} // namespace

void GroupEditModel::load(const QList<EditGroup> &groups)
{
    // The model works on its own copy. Names, numbers, types and loaded keys are taken as given;
    // the loop below wipes what an earlier edit left in the groups passed in.
    m_groups = groups;
    for (EditGroup &g : m_groups) {
        g.status = QStringLiteral("0");
        g.added.clear();
        g.removed.clear();
        g.order.clear();
    }
    groupsReordered = false;
    entriesReordered = false;
}

int GroupEditModel::indexOf(const QString &number) const
{
    for (qsizetype i = 0; i < m_groups.size(); ++i)
        if (m_groups.at(i).number == number)
            return int(i);
    return -1;
}

int GroupEditModel::indexOfName(const QString &name) const
{
    for (qsizetype i = 0; i < m_groups.size(); ++i)
        if (m_groups.at(i).name == name)
            return int(i);
    return -1;
}

bool GroupEditModel::hasPending() const
{
    // Tested before the flags: when the last added group has been dropped, nothing is left to save
    // even if groupsReordered is still set.
    if (m_groups.isEmpty())
        return false;
    if (groupsReordered || entriesReordered)
        return true;
    for (const EditGroup &g : m_groups)
        if (g.hasEntryChanges() || g.status != QLatin1String("0"))
            return true;
    return false;
}

int GroupEditModel::add(const QString &name, const QString &type)
{
    EditGroup g;
    g.name = name;
    g.type = type;
    // The first temporary number is "N0", the next "N1". The leading N is what isTemporary looks
    // for when markSaved decides whether to take the server's number.
    g.number = QStringLiteral("N%1").arg(m_nextTemporary++);
    g.status = QStringLiteral("1");
    m_groups.append(g);
    return int(m_groups.size() - 1);
}

bool GroupEditModel::rename(const QString &number, const QString &name)
{
    const int row = indexOf(number);
    if (row < 0 || m_groups.at(row).name == name)
        return false;
    EditGroup &g = m_groups[row];
    // "1" has to survive a rename because remove drops only such groups at once, and "3" because a
    // new name must not cancel the deletion.
    if (g.status != QLatin1String("1") && g.status != QLatin1String("3"))
        g.status = QStringLiteral("2");
    g.name = name;
    return true;
}

bool GroupEditModel::change(const QString &number, const QString &name, const QString &type)
{
    const int row = indexOf(number);
    if (row < 0 || (m_groups.at(row).name == name && m_groups.at(row).type == type))
        return false;
    EditGroup &g = m_groups[row];
    if (g.status != QLatin1String("1") && g.status != QLatin1String("3"))
        g.status = QStringLiteral("2");
    g.name = name;
    g.type = type;
    return true;
}

GroupEditModel::Removal GroupEditModel::remove(const QString &number)
{
    const int row = indexOf(number);
    if (row < 0)
        return Removal::None;
    if (m_groups.at(row).status == QLatin1String("1")) {
        m_groups.removeAt(row);
        return Removal::Dropped;
    }
    // The row stays with its keys, so undelete brings the group back whole and the rows below keep
    // their indexes. The dropped group above instead moves them up by one.
    m_groups[row].status = QStringLiteral("3");
    return Removal::Marked;
}

bool GroupEditModel::undelete(const QString &number)
{
    const int row = indexOf(number);
    if (row < 0 || !m_groups.at(row).isDeleted())
        return false;
    // The status before the deletion was not kept, so "0" could lose an earlier rename; "2" makes
    // rowsToSave list the group.
    m_groups[row].status = QStringLiteral("2");
    return true;
}

int moveTarget(int row, int tag, int count)
{
    if (row < 0 || row >= count)
        return -1;
    int to = -1;
    switch (tag) {
    case 1:
        to = 0;
        break;
    case 2:
        to = row - 1;
        break;
    case 3:
        to = row + 1;
        break;
    case 4:
        to = count - 1;
        break;
    default:
        return -1;
    }
    // With 5 rows, up from row 0 gives -1 and down from row 4 gives 5: both end as -1, as does top
    // from row 0, which is already there.
    return to < 0 || to >= count || to == row ? -1 : to;
}

bool confirmGroupLeave(StoreCalls &calls, bool pending, bool popupOpen)
{
    if (pending)
        return calls.showMsg(kGroupPendingQuestion, QStringLiteral("Q")) == 1;
    if (popupOpen) {
        calls.showMsg(kGroupPopupOpen, QStringLiteral("I"));
        return false;
    }
    return true;
}

int GroupEditModel::move(int row, int tag)
{
    const int to = moveTarget(row, tag, int(m_groups.size()));
    // A target of -1 needs no test here, since moveTo turns it down.
    return moveTo(row, to) ? to : -1;
}

bool GroupEditModel::moveTo(int row, int to)
{
    if (row < 0 || row >= m_groups.size() || to < 0 || to >= m_groups.size() || to == row)
        return false;
    // Moving row 0 to 2 turns [A, B, C, D] into [B, C, A, D].
    m_groups.move(row, to);
    groupsReordered = true;
    return true;
}

QStringList GroupEditModel::shownKeys(int row) const
{
    const EditGroup &g = m_groups.at(row);
    if (!g.order.isEmpty())
        return g.order;
    // Loaded [a, b, c], added [d] and removed [b] give [a, c, d].
    QStringList keys = g.loaded + g.added;
    for (const QString &k : g.removed)
        keys.removeOne(k);
    return keys;
}

bool GroupEditModel::addKey(int row, const QString &key)
{
    if (shownKeys(row).contains(key))
        return false;
    EditGroup &g = m_groups[row];
    if (g.loaded.contains(key))
        g.removed.removeAll(key);
    else
        appendOnce(g.added, key);
    // Once an order is set, shownKeys reads nothing else, so a key missing from it would not show.
    if (!g.order.isEmpty())
        g.order.append(key);
    return true;
}

void GroupEditModel::removeKey(int row, const QString &key)
{
    EditGroup &g = m_groups[row];
    if (g.loaded.contains(key))
        appendOnce(g.removed, key);
    else
        g.added.removeAll(key);
    // If this empties the order, shownKeys goes back to the other three lists. They were updated
    // above, so the key does not reappear.
    g.order.removeAll(key);
}

void GroupEditModel::setOrder(int row, const QStringList &keys)
{
    // The list may not show every key (a place this PC's address list no longer has): those keep their
    // places, and the keys shown fill the other places in the user's order.
    const QStringList before = shownKeys(row);
    // Example: before is [a, x, b, c] and the list, which cannot show x, gives [c, a, b]. The
    // result is [c, x, a, b].
    QStringList order;
    qsizetype next = 0;
    for (const QString &k : before) {
        if (keys.contains(k) && next < keys.size())
            order.append(keys.at(next++));
        else if (!keys.contains(k))
            order.append(k);
    }
    while (next < keys.size())
        order.append(keys.at(next++));
    m_groups[row].order = order;
    entriesReordered = true;
}

// addKey and removeKey leave the status alone, so a group with changed keys only is not among
// these rows unless the groups were reordered.
QList<int> GroupEditModel::rowsToSave() const
{
    QList<int> rows;
    for (qsizetype i = 0; i < m_groups.size(); ++i)
        if (groupsReordered || m_groups.at(i).status != QLatin1String("0"))
            rows.append(int(i));
    return rows;
}

void GroupEditModel::markSaved(int row, const QString &number)
{
    // No row is removed and the pending keys stay; clearEntryChanges is the separate step for
    // those.
    EditGroup &g = m_groups[row];
    g.status = QStringLiteral("0");
    if (g.isTemporary())
        g.number = number;
}

QStringList GroupEditModel::saveKeys(int row) const
{
    const EditGroup &g = m_groups.at(row);
    QStringList keys;
    if (!g.order.isEmpty()) {
        keys = unique(g.order);
    } else {
        keys = unique(g.loaded + g.added);
        for (const QString &k : g.removed)
            keys.removeAll(k);
    }
    if (keys.isEmpty())
        keys.append(kOnlyDelete);
    return keys;
}

void GroupEditModel::clearEntryChanges(int row)
{
    // The loaded keys are not touched: until the next load, shownKeys gives them without the
    // edits.
    EditGroup &g = m_groups[row];
    g.added.clear();
    g.removed.clear();
    g.order.clear();
}

bool sendGroups(GroupEditModel &model, bool stopAtRefusal,
                const std::function<GroupSend(int row, QString *newNumber)> &send)
{
    bool allSaved = true;
    // The rows are worked out once, before the first send. markSaved changes statuses but not
    // positions, so they stay right as long as send neither adds, removes nor moves groups.
    for (const int row : model.rowsToSave()) {
        QString number;
        switch (send(row, &number)) {
        case GroupSend::Saved:
            model.markSaved(row, number);
            break;
        case GroupSend::Refused:
            allSaved = false;
            if (stopAtRefusal)
                return false;
            break;
        case GroupSend::Unknown:
            return false;
        }
    }
    return allSaved;
}

} // namespace kv::stores
