#pragma once
// The goods groups of one store without windows ("상품그룹 및 순서"): the groups as the session holds them
// (the store's own, and the printer and statistics groups of its master store), edits kept in the shared
// group-edit model until "저장", and the three-step save. A failed step is shown with the server's code
// and message and keeps its edits, so nothing is lost silently.

#include "stores/groups/groupedit.h"
#include "stores/storecalls.h"

#include <QList>
#include <QPair>
#include <QString>

struct TST_LIST;

namespace kv::stores {

inline const QString kGoodsGroupSaveProc = QStringLiteral("CS05_05_V01");
inline const QString kGroupGoodsSaveProc = QStringLiteral("CS05_06_V02");
inline const QString kGoodsOrderSaveProc = QStringLiteral("CS05_08_V01");
inline const QString kConvenienceGroupRefused = QStringLiteral("등록/수정 할 수 없는 그룹구분입니다.");

// gs_GoodsGrpTypeName: 1 "매장판매상품", 3 "배달주문상품", 4 "상품통계용", 5 "프린터용", 6 "삭제"; any other
// code has no name.
QString goodsGroupTypeName(const QString &type);
// The types offered (value, name): 1 to 5 with a name, without "배달주문상품" for a convenience store.
QList<QPair<QString, QString>> goodsGroupTypeItems(const QString &shopType);
// Types "4" and "5" are kept on the master store.
bool isMasterGroupType(const QString &type);

// The group editor's check (apply): the refusal text, or empty when the group may be handed back.
QString goodsGroupApplyRefusal(const QString &shopType, const QString &type, const QString &name);

class GoodsGroupEdit
{
public:
    GroupEditModel model;
    QString stCode, masterCode, shopType;
    bool allGoodsReordered = false;
    QStringList allGoodsOrder; // the all-goods grid's goods numbers in the shown order, when reordered

    // proc_GoodsGrp_Load: the store's groups (its own types 4 and 5 left out when it has another master)
    // and its master's groups of types 4 and 5; each with its goods as loaded.
    void load(const TST_LIST &store, const TST_LIST *master);
    // proc_GoodsGrp_Change: "1" add, "2" change, "3" delete, "4" undo delete. The row touched, or -1.
    int change(const QString &status, const QString &number, const QString &name, const QString &type);
    bool hasPending() const { return model.hasPending() || allGoodsReordered; }
    // The store a group is saved under: the master's for types 4 and 5.
    QString storeOf(int row) const;

    // The three steps of "저장". True when every step went through; a failed step was shown and its edits
    // kept (and the caller then does not reload, so the edits stay on screen). A step whose outcome is
    // unknown (no reply, or one that cannot be read) ends the save at once with outcomeUnknown set, told
    // nothing: the caller reads the store again and then tells it.
    bool save(StoreCalls &calls, const QString &userId);
    bool outcomeUnknown = false;

private:
    bool saveGroups(StoreCalls &calls, const QString &userId);
    bool saveGroupGoods(StoreCalls &calls);
    bool saveGoodsOrder(StoreCalls &calls, const QString &userId);
};

} // namespace kv::stores
