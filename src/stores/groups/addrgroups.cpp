// A store's address groups: keys, look-ups and the save.

#include "stores/groups/addrgroups.h"

#include "channel/outcome.h"
#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"

namespace kv::stores {

QString addressKey(const QString &province, const QString &district, const QString &number)
{
    return province + QLatin1Char(',') + district + QLatin1Char(',') + number;
}

QString addressNumberOfKey(const QString &key)
{
    if (key == kOnlyDelete)
        return {};
    const QStringList parts = key.split(QLatin1Char(','));
    return parts.size() < 2 ? key : parts.value(2);
}

QList<EditGroup> storeAddressGroups(const TST_LIST &store)
{
    QList<EditGroup> out;
    for (const TST_MSG_GRP &grp : store.ST_MSG_ADDR) {
        if (grp.DATA_STATUS.str() != QLatin1String("1"))
            continue;
        EditGroup g;
        g.name = grp.GRP_TEXT;
        g.number = grp.GRP_NO.str();
        for (const TMSG_ADDR &a : grp.MSG_LIST)
            g.loaded.append(addressKey(a.ADDR_1, a.ADDR_2, a.ADDR_NO.str()));
        bool ok = false;
        const int order = grp.VIEW_ORDER.str().toInt(&ok);
        g.viewOrder = ok ? order : 1;
        out.append(g);
    }
    return out;
}

const TADDR_INFO *findAddress(const QString &key, QString *province, QString *district)
{
    const QStringList parts = key.split(QLatin1Char(','));
    if (parts.size() < 3)
        return nullptr;
    QString prov = parts.at(0);
    QString dist = parts.at(1);
    if (prov.startsWith(QStringLiteral("세종"))) {
        prov = QStringLiteral("세종");
        if (dist.isEmpty())
            dist = QStringLiteral("세종");
    } else if (prov.startsWith(QStringLiteral("제주"))) {
        prov = QStringLiteral("제주");
    }
    for (const TADDR_1 &p : ADDR_LIST) {
        if (p.ADDR1 != prov)
            continue;
        for (const TADDR_2 &d : p.ADDR2) {
            if (d.ADDR2 != dist)
                continue;
            for (const TADDR_INFO &a : d.ADDR_INFO) {
                if (QString::number(a.ADDR_NO) == parts.at(2)) {
                    *province = p.ADDR1;
                    *district = d.ADDR2;
                    return &a;
                }
            }
            return nullptr;
        }
        return nullptr;
    }
    return nullptr;
}

QString addressDisplayText(const TADDR_INFO &a)
{
    QString text =
        QStringLiteral("명칭 : ") + a.WORD_ADDR + QLatin1Char('\r') + QStringLiteral("건물명 : ") + a.ADDR_10;
    if (!a.ADDR_13.isEmpty())
        text += QLatin1Char(' ') + a.ADDR_13 + QStringLiteral("동");
    text += QLatin1Char('\r') + a.ADDR_4 + QLatin1Char('[') + a.ADDR_6 + QLatin1Char(']');
    return text;
}

namespace {

// Sends the groups; false when one was refused or its outcome is unknown (later groups are not sent).
bool func_SaveGrp(StoreCalls &calls, GroupEditModel &model, const QString &stCode, const QString &userId, bool &unknown)
{
    return sendGroups(model, true, [&](int row, QString *newNumber) {
        const EditGroup &g = model.at(row);
        const QString number = g.isTemporary() ? QString() : g.number;
        const auto params =
            joinParams({stCode, userId, g.name, number, g.isDeleted() ? QStringLiteral("0") : QStringLiteral("1"),
                        QString::number(row)});
        if (!params) {
            calls.showMsg(kSeparatorRefused, QStringLiteral("I"));
            return GroupSend::Refused;
        }
        const QList<QByteArray> pages =
            calls.pages(kGroupSaveProc, kSingleCall, *params, kStorePageCount, kStoreTimeoutMs);
        const kv::Outcome outcome =
            kv::Outcome::fromReply(pages.isEmpty() ? QString() : QString::fromUtf8(pages.first()));
        if (outcome.unknown()) {
            calls.log(outcome.logLine(kGroupSaveProc));
            unknown = true;
            return GroupSend::Unknown;
        }
        const ServerReply reply = ServerReply::parse(pages.first(), true);
        if (!reply.isSuccess()) {
            calls.log(kGroupSaveProc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') + reply.msg());
            // Only logged, the refusal would look like a save.
            calls.showMsg(failText(reply.msg()), kv::notDoneBoxKind());
            return GroupSend::Refused;
        }
        *newNumber = reply.val().trimmed();
        if (g.isTemporary() && newNumber->isEmpty()) {
            // Made, but without its number the page cannot tell which group it is: sending its entries or
            // the group again would go astray, so the save ends as after a lost reply.
            calls.log(kGroupSaveProc + QStringLiteral(" outcome unknown: done without the new group number"));
            unknown = true;
            return GroupSend::Unknown;
        }
        return GroupSend::Saved;
    });
}

void func_SaveGrpAddr(StoreCalls &calls, GroupEditModel &model, const QString &stCode, const QString &userId,
                      bool &unknown)
{
    for (int row = 0; row < model.count(); ++row) {
        const EditGroup &g = model.at(row);
        if (!g.hasEntryChanges() || g.isDeleted())
            continue;
        const QStringList keys = model.saveKeys(row);
        QList<QStringList> rows;
        QStringList used;
        for (qsizetype k = 0; k < keys.size(); ++k) {
            const QString number = addressNumberOfKey(keys.at(k));
            if (keys.at(k) != kOnlyDelete && (number.isEmpty() || used.contains(number)))
                continue;
            used.append(number);
            // The first row sent ("0") replaces what the server holds for the group; the others add to it. A
            // first entry skipped must not leave every row adding, or the saved entries would double.
            rows.append({stCode, userId, g.number, rows.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"), number,
                         QString::number(k)});
        }
        if (rows.isEmpty()) // no entry left with a number: the group is emptied, as when every entry is removed
            rows.append({stCode, userId, g.number, QStringLiteral("0"), QString(), QStringLiteral("0")});
        if (g.isTemporary()) {
            calls.showMsg(g.name + QStringLiteral("그룹이 입력에 실패하여 해당 그룹데이터는 입력되지 않습니다.\r\n다시 "
                                                  "시도하여 주시기 바랍니다."),
                          QStringLiteral("I"));
            continue;
        }
        const auto params = joinRows(rows);
        if (!params)
            continue;
        const kv::Outcome outcome = callOutcome(calls, kGroupEntriesProc, kBulkCall, *params,
                                                QString::number(rows.size()), QStringLiteral("6"));
        if (outcome.unknown()) {
            unknown = true;
            return;
        }
        if (outcome.done())
            model.clearEntryChanges(row);
        else
            calls.showMsg(failText(outcome.code + QLatin1Char(':') + outcome.msg), kv::notDoneBoxKind());
    }
}

} // namespace

bool saveAddressGroups(StoreCalls &calls, GroupEditModel &model, const QString &stCode, const QString &userId,
                       bool *outcomeUnknown)
{
    bool unknown = false;
    const bool groupsSaved = func_SaveGrp(calls, model, stCode, userId, unknown);
    if (!unknown)
        func_SaveGrpAddr(calls, model, stCode, userId, unknown);
    // A reorder is done only when every group went out: after a refusal the groups after it were not sent,
    // and the next save sends them all again.
    if (groupsSaved)
        model.groupsReordered = false;
    model.entriesReordered = false;
    if (outcomeUnknown)
        *outcomeUnknown = unknown;
    return groupsSaved && !unknown;
}

} // namespace kv::stores
