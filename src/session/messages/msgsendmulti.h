#pragma once
// One short text to many receivers without the window: the target lists (stores, riders, the user's own
// organisation above or below), the list filter, and the send loop that unchecks every target the server
// took, so that what stays checked afterwards is exactly what failed.

#include "foundation/records/globals.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kv::msgmulti {

enum class TargetKind
{
    Store, // "가맹점"
    Rider, // "배송원"
    Admin, // "총판": the head office of a branch user, the branches of a head-office user
};

struct Target
{
    bool checked = false; // MTL_CHK
    QString grpName;      // MTL_GRP_NM
    QString name;         // MTL_TARGET_NM
    QString code;         // MTL_TARGET_CD, the receiver code
    QString brCode;       // MTL_TARGET_BR_CD, empty for the third kind
};

// The targets of a kind from the session's lists, all unchecked. Deleted stores, riders and branches and
// stores shared in from other branches are left out.
QList<Target> targetsFor(TargetKind kind);
// The receiver kind sent for a target kind ("3", "W", "5" for a head-office user's branches, else "7").
QString receiverKind(TargetKind kind);

// The list filter: the text (trimmed) must occur in the group or target name, and a chosen branch (value
// neither empty nor "0") must be the target's branch. An empty text or branch lets every row pass.
bool passesFilter(const Target &t, const QString &filterText, const QString &branchValue);

// The message record sent to one target before its receiver code is set.
TMSG_LIST multiMessage(TargetKind kind, const QString &text);

inline constexpr int kMaxMultiBytes = 500;

// Why the typed text cannot go (the box text), "" when it can: too long, blank, holding the separator.
QString multiTextProblem(const QString &text);
// The box for a send with no target checked.
QString noTargetText();

struct MultiSendOutcome
{
    int sent = 0;
    int failed = 0;
    QStringList unknown;  // names of the targets whose reply was lost: unchecked, not sent again by a second press
    bool keepText = true; // false only when every checked target took the message
    QString box;          // information box text
};

// Sends the text to every checked target (hidden ones included), one request each. A target the server
// took is unchecked; so is one whose reply was lost (the server may hold the message), and the box lists
// it as unknown rather than among the failed ones that stay checked; after such a loss the message list is
// read again once (the message poll) before the box is shown. Call only after multiTextProblem gave
// "" and at least one target is checked.
MultiSendOutcome sendToChecked(QList<Target> &targets, TargetKind kind, const QString &text);
// Any target checked.
bool anyChecked(const QList<Target> &targets);

} // namespace kv::msgmulti
