#include "orders/board/pickerrules.h"

namespace kv::orders {

int countChecked(const QList<bool> &checked, int from)
{
    int n = 0;
    for (int i = qMax(0, from); i < checked.size(); ++i)
        n += checked.at(i);
    return n;
}

namespace {

bool allChecked(const QList<bool> &checked, int from)
{
    return countChecked(checked, from) == checked.size() - qMax(0, from);
}

void fromItemZero(QList<bool> &checked, int from)
{
    for (int i = qMax(0, from); i < checked.size(); ++i)
        checked[i] = checked.at(0);
}

} // namespace

int branchPickerClicked(QList<bool> &checked, int clicked, int firstIdx)
{
    if (checked.isEmpty())
        return 0;
    if (checked.size() == 1) {
        checked[0] = true;
        return 1;
    }
    // Only a picker that starts with "전체" has an item 0 to keep in step; without it item 0 is a branch
    // like the others and a click on another branch must not change it.
    if (firstIdx == 1) {
        if (clicked != 0)
            checked[0] = allChecked(checked, firstIdx);
        else
            fromItemZero(checked, firstIdx);
    }
    int count = countChecked(checked, firstIdx);
    if (count == 0) {
        const int again = clicked == 0 && firstIdx == 1 ? 1 : clicked;
        if (again >= 0 && again < checked.size())
            checked[again] = true;
        count = 1;
    }
    return count;
}

void pathPickerClicked(QList<bool> &path, const QList<bool> &pos, int clicked, int first)
{
    if (path.isEmpty())
        return;
    if (clicked != 0)
        path[0] = allChecked(path, first);
    else
        fromItemZero(path, first);
    if (countChecked(path, first) == 0 && countChecked(pos, 0) == 0 && path.size() > 1)
        path[1] = true;
}

void posPickerClicked(QList<bool> &pos, const QList<bool> &path, int clicked, int first)
{
    if (pos.isEmpty())
        return;
    if (clicked == 0)
        fromItemZero(pos, first);
    if (countChecked(pos, first) == 0 && countChecked(path, 0) == 0 && pos.size() > 1)
        pos[1] = true;
}

} // namespace kv::orders
