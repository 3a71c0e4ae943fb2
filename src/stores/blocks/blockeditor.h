#pragma once
// The block editor without widgets: the drawing page's answer, the checks of a typed block, and the save
// of the record, its points and the change-done notice. The editor window binds its edits, choices and
// browser to BlockEditorLogic.

#include "stores/blocks/blocks.h"

#include <QString>
#include <QStringList>

namespace kv::stores {

inline const QString kBlockNoName = QStringLiteral("블록명이 없습니다.");
inline const QString kBlockBadPrice = QStringLiteral("금액이 잘못되었습니다.");
inline const QString kBlockNegativePrice = QStringLiteral("금액이 0보다 작습니다.");
inline const QString kBlockNameTooLong = QStringLiteral("글자수를 줄여주세요");
inline const QString kBlockFoundAgain =
    QStringLiteral("다시 읽은 목록에 이 블록이 있습니다. 저장된 이 블록을 수정합니다.");

// The drawing page's answer to getDrawLayout, read from its dialog text.
struct DrawAnswer
{
    enum Kind
    {
        Ignored, // nothing happens (why says what was wrong, for the log; empty for an unknown kind)
        Points,  // a polygon: latitudes and longitudes, equally long, at least two points
        Message  // a message for an information box
    };
    Kind kind = Ignored;
    QStringList lat, lng;
    QString message;
    QString why;
};
// "1" and "(lat, lng),(lat, lng)...": the brackets removed, split at ","; values kept as they came.
// Fewer than three values, an odd count, a value that is not a finite number after trimming or one holding the
// request separator make the whole answer ignored. "2" and a message. Anything else is ignored.
DrawAnswer parseDrawAnswer(const QString &text);

// The first failing check of a typed block (empty when it passes): name, price as a number (with "," removed),
// price not below 0, name at most 100 bytes in UTF-8 after trimming.
QString checkBlockEntry(const QString &name, const QString &priceText);

class BlockEditorLogic
{
public:
    explicit BlockEditorLogic(StoreCalls &calls) : m_calls(calls) {}

    // The edited block: the store's branch and code, the block number (empty for a new block; the first
    // accepted save sets it), the map centre (the store's position), and for a change its points text and
    // price type.
    const QString &branchCode() const { return m_branchCode; }
    void setBranchCode(const QString &code) { m_branchCode = code; }
    const QString &storeCode() const { return m_storeCode; }
    void setStoreCode(const QString &code) { m_storeCode = code; }
    const QString &blockNo() const { return m_blockNo; }
    void setBlockNo(const QString &no) { m_blockNo = no; }
    const QString &baseX() const { return m_baseX; }
    const QString &baseY() const { return m_baseY; }
    void setBase(const QString &x, const QString &y)
    {
        m_baseX = x;
        m_baseY = y;
    }
    const QString &polygonXy() const { return m_polygonXy; }
    void setPolygonXy(const QString &xy) { m_polygonXy = xy; }
    const QString &priceType() const { return m_priceType; }
    void setPriceType(const QString &type) { m_priceType = type; }
    // The drawing page is still to be centred and drawn on once it has loaded.
    bool mapDrawPending() const { return m_mapDraw; }
    void setMapDrawPending(bool pending) { m_mapDraw = pending; }

    // The store's block numbers the block page listed when the editor opened: a new block's save of
    // unknown outcome looks for a block beyond these.
    const QStringList &heldBlocks() const { return m_heldBlocks; }
    void setHeldBlocks(const QStringList &blockNos) { m_heldBlocks = blockNos; }

    // The reset before every use (the branch code and the points text are kept for the caller to set).
    void proc_SetClear();

    enum class Save
    {
        Refused,      // a check failed and was told; nothing sent
        RecordFailed, // the record was refused
        PointsFailed, // the record was saved (a new block keeps its number) but the points were refused
        Unknown,      // an outcome is unknown (told() says it): the block page reads its list again, and
                      // the editor stays; a new block whose record the re-read shows is now that block
        Saved         // record, points and notice sent; the editor closes and the block page reloads
    };
    // Takes the points of an answer (the caller checked it is a polygon), then saves. status: "1", "2" or
    // "0"; priceType: "1" or "2". After a new block's record of unknown outcome the store's blocks are read
    // again first: the next save sends nothing until a re-read shows whether the block was made.
    Save save(const DrawAnswer &answer, const QString &userId, const QString &name, const QString &priceText,
              const QString &status, const QString &priceType);
    // The text to tell after the save, once the block page read its list again (empty: nothing to tell).
    QString told() const { return m_told; }
    // The box it is told in: an unknown outcome in the box that waits to be closed, anything else in an
    // information box.
    QString toldKind() const { return m_told == kv::unknownOutcomeText() ? kv::notDoneBoxKind() : QStringLiteral("I"); }
    bool rereadPending() const { return m_rereadPending; }

private:
    kv::Outcome func_SetStoreBlock(const QString &userId, const QString &name, const QString &price,
                                   const QString &status, const QString &priceType);
    kv::Outcome func_SetStoreBlockXY(QString *savedMsg);
    // The store's blocks read again after a new block's record of unknown outcome; the block it made, when
    // the list shows one, becomes the edited block. False when the list could not be read.
    bool rereadNewBlock();

    QString m_branchCode;
    QString m_storeCode;
    QString m_blockNo;
    QString m_baseX, m_baseY;
    QString m_polygonXy;
    QString m_priceType = QStringLiteral("1");
    QStringList m_pointX, m_pointY; // the drawn polygon's longitudes and latitudes, in drawing order
    bool m_mapDraw = false;
    QStringList m_heldBlocks;

    bool m_rereadPending = false;
    QString m_pendingName;
    QString m_told;
    StoreCalls &m_calls;
};

} // namespace kv::stores
