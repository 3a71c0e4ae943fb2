#pragma once
// A store's delivery blocks without widgets: the block list and its points as the server sends them, the
// points texts the block map page draws, and the block page's writes (delete, priority order, the
// change-done notice). The block page binds its grid and buttons to these.

#include "stores/storecalls.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::stores {

inline const QString kBlockListProc = QStringLiteral("CS08_01_V01");
inline const QString kBlockPointsProc = QStringLiteral("CS08_02_V01");
inline const QString kBlockSaveProc = QStringLiteral("CS08_03_V02");
inline const QString kBlockPriorityProc = QStringLiteral("CS08_04_V01");
inline const QString kBlockPointsSaveProc = QStringLiteral("CS08_05_V01");
inline const QString kBlockAllPointsProc = QStringLiteral("CS08_06_V01");
inline const QString kBlockSyncProc = QStringLiteral("CS08_19_V01");

// The all-points load got no reply.
inline const QString kAllPointsFail = QStringLiteral("FAIL");
inline const QString kAllPointsFailText = QStringLiteral("블럭 전체 정보를 불러오는데 실패했습니다.");
inline const QString kAllPointsEmptyText = QStringLiteral("블럭 전체 정보가 없습니다.");
// The chosen block's points were not read whole: the editor would draw and save part of its polygon.
inline const QString kBlockPointsNotRead =
    QStringLiteral("블록 좌표를 불러오지 못했습니다. 블록을 다시 선택해 주세요.");
// A listed row without a block number cannot be deleted.
inline const QString kBlockWithoutNumber = QStringLiteral("블록번호가 없는 블록은 삭제할 수 없습니다.");
// Nor can a list holding one have its priority order saved.
inline const QString kBlockOrderWithoutNumber =
    QStringLiteral("블록번호가 없는 블록이 있어 우선순위를 저장할 수 없습니다.");

struct StoreBlock
{
    QString blockNo;
    QString name;
    QString storeCode;
    QString status;    // "1" in use, "2" stopped, "0" deleted
    qint64 price = 0;  // won
    QString priceType; // "1" fixed, "2" added
};

// The number of a block the store holds now and did not before (heldBefore), named name; the last such in
// the list, or empty when there is none.
QString blockMadeBySave(const QList<StoreBlock> &now, const QStringList &heldBefore, const QString &name);

// "#,##0".
QString blockPriceText(qint64 price);

class BlockStore
{
public:
    explicit BlockStore(StoreCalls &calls) : m_calls(calls) {}

    // The blocks of a store in reply order; false (and rows untouched) when no page came back or a page was
    // refused or unreadable (logged).
    bool loadBlocks(const QString &stCode, QList<StoreBlock> &rows);
    // One block's points text ("lat,lng,lat,lng..."); empty without points, nothing without a reply or when
    // a page was refused or unreadable (logged): the points before it are part of the polygon only.
    std::optional<QString> blockPoints(const QString &blockNo);
    // Every block's points, blocks joined by "|"; "FAIL" without a reply or when a page was refused or
    // unreadable (logged), empty without points.
    QString allPoints(const QString &stCode);

    // The writes below tell a refusal; an unknown outcome is left to the caller, who reads the list again
    // and then tells it (tellUnknown).
    // "선택삭제": the focused block saved with status "0" (the list is then reloaded); a row without a block
    // number is refused unsent (kBlockWithoutNumber).
    kv::Outcome deleteBlock(const QString &userId, const QString &stCode, const StoreBlock &focused);
    // "우선순위저장": the block numbers in list order; a list holding a block without a number is refused unsent
    // (kBlockOrderWithoutNumber).
    kv::Outcome savePriority(const QString &userId, const QStringList &blockNos);
    // The change-done notice after every block write.
    kv::Outcome sync(const QString &userId, const QString &stCode);

private:
    StoreCalls &m_calls;
};

} // namespace kv::stores
