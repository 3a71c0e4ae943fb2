#pragma once
// Groups edited on a screen and written only by "저장", without widgets and keyed by text: each group has
// a name, a number (a temporary "N…" number until its first save), a status ("0" unchanged, "1" added,
// "2" renamed or undeleted, "3" marked for deletion) and the keys of its entries as loaded, added since,
// removed since, and in a new order when they were reordered. A group's pending keys live in the group
// itself, so they move with it when the groups are reordered.
//
// The address groups of the store screen key their entries by "province,district,address number"; the
// goods groups key them by goods number. What a save sends, and whether it stops at the first refused
// group, is the caller's.

#include "foundation/system/questions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kv::stores {

class StoreCalls;

// The single key saved for a group whose every entry was removed.
inline const QString kOnlyDelete = QStringLiteral("ONLY_DELETE");
inline const QString kGroupPendingQuestion = kDiscardChangesQuestion;
inline const QString kGroupPopupOpen = QStringLiteral("그룹 추가/변경 창이 열려있어 변경할 수 없습니다.");

// Before a groups screen changes its store or branch: with unsaved edits the user is asked whether to drop
// them; without, an open group popup refuses the change. True when the screen may go on.
bool confirmGroupLeave(StoreCalls &calls, bool pending, bool popupOpen);

// Where a move button takes row among count rows (tag 1 top, 2 up, 3 down, 4 bottom); -1 when it stays.
int moveTarget(int row, int tag, int count);

struct EditGroup
{
    QString name;
    QString number;
    QString status = QStringLiteral("0");
    QStringList loaded, added, removed, order;
    int viewOrder = 1;
    QString type; // the goods groups' type code; the address groups leave it empty

    // Never saved: no server number yet.
    bool isTemporary() const { return number.isEmpty() || number.startsWith(QLatin1Char('N')); }
    bool isDeleted() const { return status == QLatin1String("3"); }
    bool hasEntryChanges() const { return !added.isEmpty() || !removed.isEmpty() || !order.isEmpty(); }
};

class GroupEditModel
{
public:
    // Replaces every group (their statuses "0", no pending keys) and clears both reorder flags. The
    // temporary-number counter keeps counting, so a number is never given twice on one screen.
    void load(const QList<EditGroup> &groups);
    void clear() { load({}); }

    qsizetype count() const { return m_groups.size(); }
    const EditGroup &at(qsizetype row) const { return m_groups.at(row); }
    const QList<EditGroup> &groups() const { return m_groups; }
    // The row of a group number, -1 when none.
    int indexOf(const QString &number) const;
    // The row of the first group named name, -1 when none.
    int indexOfName(const QString &name) const;

    // Unsaved edits: the list has rows and some row has pending keys or a status other than "0", or a
    // reorder flag is set.
    bool hasPending() const;

    // ---- Group actions ----
    // Appends a group with a new temporary number and status "1"; its row.
    int add(const QString &name, const QString &type = QString());
    // A new name: status "2" unless "1" or "3". False when the group is unknown or the name is the same.
    bool rename(const QString &number, const QString &name);
    // A new name and type, as rename. False when the group is unknown or both are the same.
    bool change(const QString &number, const QString &name, const QString &type);
    enum class Removal
    {
        None,
        Dropped, // a group added on the screen is dropped at once
        Marked   // status "3"
    };
    Removal remove(const QString &number);
    // A group marked for deletion gets status "2".
    bool undelete(const QString &number);
    // Moves a row (tag 1 top, 2 up, 3 down, 4 bottom); its new row, or -1 when nothing moved. The first
    // move that takes place sets groupsReordered.
    int move(int row, int tag);
    // Moves a row to the place of row to (the others close up), as move does; false when nothing moved.
    bool moveTo(int row, int to);

    // ---- Entries of one group ----
    // Its order keys when set, else its loaded keys followed by its added keys, each removed key taking
    // away one equal line.
    QStringList shownKeys(int row) const;
    // A loaded key is taken out of the removed keys, another is appended to the added keys once. False
    // when the key is shown already.
    bool addKey(int row, const QString &key);
    // A loaded key is appended to the removed keys once, another is taken out of the added keys.
    void removeKey(int row, const QString &key);
    // The entries as the user ordered them; sets entriesReordered. keys are the entries the list shows:
    // a shown key missing from them keeps its place, so a place the list cannot show is never dropped.
    void setOrder(int row, const QStringList &keys);

    // ---- Save ----
    // Rows whose group is sent: every row when the groups were reordered, else those with a status other
    // than "0".
    QList<int> rowsToSave() const;
    // The group was accepted: status "0", and a temporary group takes its new number.
    void markSaved(int row, const QString &number);
    // The keys to save: the order keys (each once), else loaded and added keys (each once) without the
    // removed ones; kOnlyDelete when nothing is left.
    QStringList saveKeys(int row) const;
    void clearEntryChanges(int row);

    bool groupsReordered = false;
    bool entriesReordered = false;

private:
    QList<EditGroup> m_groups;
    int m_nextTemporary = 0;
};

// What happened to one group sent by a save.
enum class GroupSend
{
    Saved,   // newNumber holds the server's number (for a group that had none)
    Refused, // the server refused it (the sender told the user)
    Unknown  // its outcome is unknown (no reply, or one that cannot be read; logged): the save stops there
};
// Sends the groups to save (rowsToSave) one after another; a saved group takes status "0" and its new
// number. At a refused group the save stops when stopAtRefusal, or goes on; at a group of unknown outcome
// it always stops, so nothing is sent before the caller read the groups again. False when a group was
// refused or its outcome is unknown.
bool sendGroups(GroupEditModel &model, bool stopAtRefusal,
                const std::function<GroupSend(int row, QString *newNumber)> &send);

} // namespace kv::stores
