/*
 * Holds one store's goods groups for editing and sends the changes to the server. load gathers the
 * live groups, taking those of types "4" and "5" from the master store when that is another store.
 * save then works in a fixed order: the groups, the goods in each group, the order of all goods.
 * Groups go first because a new one gets its number from the server's reply, and its goods are
 * sent under that number. A refusal lets the remaining rows go on, but an unknown outcome sets
 * outcomeUnknown and ends the whole save.
 */
#include "stores/goods/goodsgroups.h"

#include "channel/outcome.h"
#include "channel/reply.h"
#include "foundation/records/records_store.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"

namespace kv::stores {

namespace {

EditGroup editGroup(const TST_GOODS_GROUP_LIST &g)
{
    EditGroup e;
    e.name = g.GRP_NAME;
    e.number = g.GRP_NO.str();
    e.type = g.GRP_USE_TYPE.str();
    // Stops at the shorter of the two parallel lists, so at(i) stays in range.
    const qsizetype n = std::min(g.SL_GOODS.size(), g.GOODS.size());
    for (qsizetype i = 0; i < n; ++i)
        e.loaded << g.GOODS.at(i).ST_GOODS_NO.str();
    return e;
}

// A group without a number, numbered "0" or with status "0" does not count as live and is never
// loaded for editing.
bool liveGroup(const TST_GOODS_GROUP_LIST &g)
{
    const QString no = g.GRP_NO.str();
    return !no.isEmpty() && no != QLatin1String("0") && g.DATA_STATUS.str() != QLatin1String("0");
}

QString failText(const ServerReply &reply)
{
    return LAN_FAIL + QStringLiteral("\r\n") + reply.code() + QLatin1Char(':') + reply.msg();
}

} // namespace

QString goodsGroupTypeName(const QString &type)
{
    // The index is the type itself. The blank at 2 makes that type nameless, which keeps it out of
    // goodsGroupTypeItems. Text that is no number gives an empty name.
    static const QStringList names{QString(),
                                   QStringLiteral("매장판매상품"),
                                   QString(),
                                   QStringLiteral("배달주문상품"),
                                   QStringLiteral("상품통계용"),
                                   QStringLiteral("프린터용"),
                                   QStringLiteral("삭제")};
    bool ok = false;
    const int i = type.trimmed().toInt(&ok);
    return ok && i >= 1 && i < names.size() ? names.at(i) : QString();
}

QList<QPair<QString, QString>> goodsGroupTypeItems(const QString &shopType)
{
    QList<QPair<QString, QString>> items;
    // Shop type "2" is offered types 1, 4 and 5, other shops 1, 3, 4 and 5. Type 6 has a name but
    // lies beyond the loop, so it can be shown and not chosen.
    for (int t = 1; t <= 5; ++t) {
        const QString value = QString::number(t);
        const QString name = goodsGroupTypeName(value);
        if (name.isEmpty() || (t == 3 && shopType == QLatin1String("2")))
            continue;
        items.append({value, name});
    }
    return items;
}

// load uses this to decide which store a group is read from, and storeOf which store it is saved
// under. Both must follow the same rule, or a master's group would be written to the branch.
bool isMasterGroupType(const QString &type)
{
    return type == QLatin1String("4") || type == QLatin1String("5");
}

// An empty text means the entries may be applied. The type is checked before the name, so with
// both wrong only the type is told.
QString goodsGroupApplyRefusal(const QString &shopType, const QString &type, const QString &name)
{
    // A type the list does not offer (none chosen, or "배달주문상품" for a convenience store) cannot be
    // handed back: an empty type would be saved as a group nobody can see.
    bool offered = false;
    for (const auto &item : goodsGroupTypeItems(shopType))
        offered = offered || item.first == type;
    if (!offered)
        return kConvenienceGroupRefused;
    if (name.trimmed().isEmpty())
        return QStringLiteral("그룹명을 입력하세요");
    return {};
}

void GoodsGroupEdit::load(const TST_LIST &store, const TST_LIST *master)
{
    stCode = store.ST_CODE.str();
    // A store without a master code counts as its own master, and then all its groups come from
    // its own list.
    masterCode = store.MASTER_ST_CODE.str().isEmpty() ? stCode : store.MASTER_ST_CODE.str();
    shopType = store.SHOP_TYPE.str();
    const bool otherMaster = masterCode != stCode;
    QList<EditGroup> groups;
    // Entry 0 of GOODS_GRP_LST is skipped, and the group list is expected to be one longer than
    // the number list. With 3 numbers and 4 groups n is 4, and entries 1 to 3 are read.
    const qsizetype n = std::min(store.SL_GROUP_NO.size() + 1, store.GOODS_GRP_LST.size());
    for (qsizetype i = 1; i < n; ++i) {
        const TST_GOODS_GROUP_LIST &g = store.GOODS_GRP_LST.at(i);
        // With another store as master, the store's own groups of types "4" and "5" are left out,
        // since the master's take their place below.
        if (!liveGroup(g) || (otherMaster && isMasterGroupType(g.GRP_USE_TYPE.str())))
            continue;
        groups << editGroup(g);
    }
    // Without the master's record these groups are simply absent from the edit.
    if (otherMaster && master) {
        const qsizetype m = std::min(master->SL_GROUP_NO.size() + 1, master->GOODS_GRP_LST.size());
        for (qsizetype i = 1; i < m; ++i) {
            const TST_GOODS_GROUP_LIST &g = master->GOODS_GRP_LST.at(i);
            if (liveGroup(g) && isMasterGroupType(g.GRP_USE_TYPE.str()))
                groups << editGroup(g);
        }
    }
    model.load(groups);
    // A pending goods order belongs to the store shown before. Left set, it would be sent under
    // the new store's code.
    allGoodsReordered = false;
    allGoodsOrder.clear();
}

// Status "1" adds, "2" changes, "3" removes and "4" restores. The answer is the row concerned, or
// -1 when the number is not found, the model declines or the status is another one.
int GoodsGroupEdit::change(const QString &status, const QString &number, const QString &name, const QString &type)
{
    if (status == QLatin1String("1"))
        return model.add(name, type);
    const int row = model.indexOf(number);
    if (row < 0)
        return -1;
    if (status == QLatin1String("2"))
        return model.change(number, name, type) ? row : -1;
    // The row returned is where the group stood before the removal, as it was looked up first.
    if (status == QLatin1String("3"))
        return model.remove(number) == GroupEditModel::Removal::None ? -1 : row;
    if (status == QLatin1String("4"))
        return model.undelete(number) ? row : -1;
    return -1;
}

QString GoodsGroupEdit::storeOf(int row) const
{
    return isMasterGroupType(model.at(row).type) ? masterCode : stCode;
}

bool GoodsGroupEdit::saveGroups(StoreCalls &calls, const QString &userId)
{
    bool ok = true;
    for (int row : model.rowsToSave()) {
        const EditGroup &g = model.at(row);
        // A temporary group sends an empty number, a deleted one the status "0", and the last
        // field is its position. A new group of type "1" at row 2 ends with "", "1", "1", "2".
        const auto params =
            joinParams({storeOf(row), userId, g.name, g.isTemporary() ? QString() : g.number,
                        g.isDeleted() ? QStringLiteral("0") : QStringLiteral("1"), g.type, QString::number(row)});
        // Only this group is held back. The others are still sent, and ok = false makes the save
        // as a whole report failure.
        if (!params) {
            calls.showMsg(kSeparatorRefused, QStringLiteral("I"));
            ok = false;
            continue;
        }
        const QList<QByteArray> pages =
            calls.pages(kGoodsGroupSaveProc, kSingleCall, *params, kStorePageCount, kStoreTimeoutMs);
        // No page at all is passed on as an empty text, so a missing reply goes through the same
        // check as an unreadable one.
        const kv::Outcome outcome =
            kv::Outcome::fromReply(pages.isEmpty() ? QString() : QString::fromUtf8(pages.first()));
        if (outcome.unknown()) {
            // The group may have been made: nothing more is sent before the store is read again.
            calls.log(outcome.logLine(kGoodsGroupSaveProc));
            outcomeUnknown = true;
            return false;
        }
        const ServerReply reply = ServerReply::parse(pages.first(), true); // its values as the page holds them
        if (!outcome.done()) {
            calls.log(kGoodsGroupSaveProc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') +
                      reply.msg());
            calls.showMsg(g.name + QStringLiteral("\r\n") + failText(reply), QStringLiteral("I"));
            ok = false;
            continue;
        }
        const QString made = reply.rowValue(1, 0, 0).trimmed();
        if (g.isTemporary() && made.isEmpty()) {
            // Made, but without its number the tab cannot tell which group it is: nothing more is sent
            // before the store is read again, as after a lost reply.
            calls.log(kGoodsGroupSaveProc + QStringLiteral(" outcome unknown: done without the new group number"));
            outcomeUnknown = true;
            return false;
        }
        // Read before markSaved, because g stands for the very row that call updates.
        const bool deleted = g.isDeleted();
        model.markSaved(row, g.isTemporary() ? made : g.number);
        if (deleted) // its goods went with it
            model.clearEntryChanges(row);
    }
    // After any failure the flag stays set, so the new order still counts as unsaved.
    if (ok)
        model.groupsReordered = false;
    return ok;
}

bool GoodsGroupEdit::saveGroupGoods(StoreCalls &calls)
{
    bool ok = true;
    for (int row = 0; row < model.count(); ++row) {
        const EditGroup &g = model.at(row);
        if (!g.hasEntryChanges() || g.isDeleted())
            continue;
        // saveGroups has already run, so a group still temporary here was not created. It has no
        // server number to file its goods under.
        if (g.isTemporary()) {
            calls.showMsg(g.name + QStringLiteral("그룹이 입력에 실패하여 해당 그룹데이터는 입력되지 않습니다.\r\n"
                                                  "다시 시도하여 주시기 바랍니다."),
                          QStringLiteral("I"));
            ok = false;
            continue;
        }
        QList<QStringList> rows;
        const QStringList keys = model.saveKeys(row);
        for (int k = 0; k < keys.size(); ++k) {
            if (keys.at(k).isEmpty())
                continue;
            // An empty key is skipped above, while kOnlyDelete is sent on as a row with an empty
            // goods number.
            const QString key = keys.at(k) == kOnlyDelete ? QString() : keys.at(k);
            // The second field is "0" for the first key and "1" for later ones, and the position
            // is the index among the keys. Keys A, empty, C therefore give positions 0 and 2.
            rows.append(
                {g.number, k == 0 ? QStringLiteral("0") : QStringLiteral("1"), key, QString::number(k), storeOf(row)});
        }
        if (rows.isEmpty())
            continue;
        const auto params = joinRows(rows);
        if (!params) { // a goods number from the server holds the separator: not sent, and not told as saved
            calls.showMsg(g.name + QStringLiteral("\r\n") + kSeparatorRefused, QStringLiteral("I"));
            ok = false;
            continue;
        }
        // The last arguments are the number of rows and "5", which matches the five fields built
        // for each row. Changing those fields means changing this too.
        const kv::Outcome outcome = callOutcome(calls, kGroupGoodsSaveProc, kBulkCall, *params,
                                                QString::number(rows.size()), QStringLiteral("5"));
        if (outcome.unknown()) {
            outcomeUnknown = true;
            return false;
        }
        if (!outcome.done()) {
            calls.showMsg(failText(outcome.reply), QStringLiteral("I"));
            ok = false;
            continue;
        }
        // Cleared only after the server confirmed, so a refused group keeps its changes and is
        // sent again by the next save.
        model.clearEntryChanges(row);
    }
    if (ok)
        model.entriesReordered = false;
    return ok;
}

bool GoodsGroupEdit::saveGoodsOrder(StoreCalls &calls, const QString &userId)
{
    // An unchanged order counts as success, so it does not turn the result of save to false.
    if (!allGoodsReordered)
        return true;
    QList<QStringList> rows;
    // Each row carries its index from 0 as the new position. The four fields here match the "4" in
    // the call below.
    for (int i = 0; i < allGoodsOrder.size(); ++i)
        rows.append({stCode, allGoodsOrder.at(i), QString::number(i), userId});
    if (rows.isEmpty())
        return true;
    const auto params = joinRows(rows);
    if (!params) { // the order stays marked as changed, as after a refusal
        calls.showMsg(kSeparatorRefused, QStringLiteral("I"));
        return false;
    }
    const kv::Outcome outcome =
        callOutcome(calls, kGoodsOrderSaveProc, kBulkCall, *params, QString::number(rows.size()), QStringLiteral("4"));
    if (outcome.unknown()) {
        outcomeUnknown = true;
        return false;
    }
    if (!outcome.done()) {
        calls.showMsg(failText(outcome.reply), QStringLiteral("I"));
        return false; // the order stays marked as changed
    }
    allGoodsReordered = false;
    return true;
}

bool GoodsGroupEdit::save(StoreCalls &calls, const QString &userId)
{
    // Cleared for each run, or an unknown outcome of an earlier save would stop this one after its
    // first step.
    outcomeUnknown = false;
    const bool groups = saveGroups(calls, userId);
    if (outcomeUnknown)
        return false;
    // Runs even when some groups were refused, so the goods of the groups that were saved still go
    // out.
    const bool goods = saveGroupGoods(calls);
    if (outcomeUnknown)
        return false;
    const bool order = saveGoodsOrder(calls, userId);
    // The three results are joined only at the end. Joining the calls with && would skip the later
    // steps after a plain refusal.
    return groups && goods && order;
}

} // namespace kv::stores
