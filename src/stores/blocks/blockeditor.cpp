// The block editor's answer reading, checks and save.

#include "stores/blocks/blockeditor.h"

#include "channel/outcome.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"

#include <cmath>

namespace kv::stores {

namespace {

// Turns the drawing page's answer text into points, checks the typed name and price, and saves a
// block in three steps: record, points, notice. The record goes first because the points are sent
// under the block number, which a new block gets only from the record's reply. When that reply is
// lost or brings no number, the store's blocks are read again, so that a repeated save does not
// make a second block. BlockEditorLogic carries the number, the points and the pending re-read
// from one save to the next.
constexpr int kNameMaxBytes = 100;

// "nan" and "inf" read as doubles too, but they are no coordinate.
bool isNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

} // namespace

DrawAnswer parseDrawAnswer(const QString &text)
{
    DrawAnswer a;
    if (text.startsWith(QLatin1Char('2'))) {
        a.kind = DrawAnswer::Message;
        a.message = text.mid(1);
        return a;
    }
    // An unknown kind leaves the default Ignored with an empty why; the failures below fill why.
    if (!text.startsWith(QLatin1Char('1')))
        return a;
    QString body = text.mid(1);
    body.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    const QStringList values = body.split(QLatin1Char(','));
    // An empty body still splits into one empty value, so it ends here as "1 values". The smallest
    // count that passes is 4, two points.
    if (values.size() < 3 || values.size() % 2 != 0) {
        a.why = QStringLiteral("%1 values").arg(values.size());
        return a;
    }
    for (const QString &v : values) {
        if (v.contains(kParamSep) || !isNumber(v)) {
            a.why = QStringLiteral("not a number: ") + v;
            return a;
        }
    }
    // Even places are latitudes, odd ones longitudes: "1(37.5,127.0),(37.6,127.1)" gives lat 37.5,
    // 37.6 and lng 127.0, 127.1. The even count checked above keeps both lists equally long.
    for (qsizetype i = 0; i < values.size(); ++i)
        (i % 2 == 0 ? a.lat : a.lng).append(values.at(i));
    a.kind = DrawAnswer::Points;
    return a;
}

QString checkBlockEntry(const QString &name, const QString &priceText)
{
    if (name.trimmed().isEmpty())
        return kBlockNoName;
    // "1,500" is checked as 1500. An empty price fails the conversion and counts as a bad price,
    // not as 0.
    const QString price = QString(priceText).remove(QLatin1Char(','));
    bool ok = false;
    const double value = price.trimmed().toDouble(&ok);
    // "nan" and "inf" read as doubles too, but they are no amount.
    if (!ok || !std::isfinite(value))
        return kBlockBadPrice;
    if (value < 0)
        return kBlockNegativePrice;
    // Bytes count here, not characters: a Hangul syllable takes 3 in UTF-8, so 33 syllables (99
    // bytes) pass and 34 (102) do not.
    if (name.trimmed().toUtf8().size() > kNameMaxBytes)
        return kBlockNameTooLong;
    return {};
}

void BlockEditorLogic::proc_SetClear()
{
    m_mapDraw = true;
    m_pointX.clear();
    m_pointY.clear();
    m_storeCode.clear();
    m_blockNo.clear();
    m_baseX.clear();
    m_baseY.clear();
    m_priceType = QStringLiteral("1");
    // The held numbers, the pending flag and the name belong to one use of the editor. Left over,
    // they would make the next block's save look for the earlier block first. The caller sets the
    // held numbers after this reset.
    m_heldBlocks.clear();
    m_rereadPending = false;
    m_pendingName.clear();
    m_told.clear();
}

bool BlockEditorLogic::rereadNewBlock()
{
    QList<StoreBlock> rows;
    if (!BlockStore(m_calls).loadBlocks(m_storeCode, rows))
        return false;
    // A read list settles the question either way: with a number found the next save changes that
    // block, with none it sends a new one. A failed read leaves the flag set, so the next save
    // asks again.
    m_rereadPending = false;
    m_blockNo = blockMadeBySave(rows, m_heldBlocks, m_pendingName);
    return true;
}

BlockEditorLogic::Save BlockEditorLogic::save(const DrawAnswer &answer, const QString &userId, const QString &name,
                                              const QString &priceText, const QString &status, const QString &priceType)
{
    m_told.clear();
    if (answer.kind != DrawAnswer::Points || answer.lat.size() != answer.lng.size())
        return Save::Refused;
    // A new block whose record is of unknown outcome is looked for before anything is sent again.
    if (m_rereadPending) {
        if (!rereadNewBlock()) {
            m_told = kv::unknownOutcomeText();
            return Save::Unknown;
        }
        if (!m_blockNo.isEmpty()) {
            m_told = kBlockFoundAgain; // it was made: the editor now holds that block
            return Save::Unknown;
        }
    }
    m_pointY = answer.lat;
    m_pointX = answer.lng;
    if (const QString fault = checkBlockEntry(name, priceText); !fault.isEmpty()) {
        m_calls.showMsg(fault, QStringLiteral("I"));
        return Save::Refused;
    }
    const QString price = QString(priceText).remove(QLatin1Char(','));
    // Taken before the record is sent, because func_SetStoreBlock fills m_blockNo and a new block
    // could not be told from a changed one afterwards.
    const bool isNew = m_blockNo.isEmpty();
    const kv::Outcome record = func_SetStoreBlock(userId, name, price, status, priceType);
    // A new block accepted without its number was made, but the editor cannot tell which block it is: its
    // points cannot go out, and it is looked for as after a lost reply, so the next save makes no second one.
    const bool madeWithoutNumber = isNew && record.done() && m_blockNo.isEmpty();
    if (madeWithoutNumber)
        m_calls.log(kBlockSaveProc + QStringLiteral(" outcome unknown: done without the new block number"));
    if (record.unknown() || madeWithoutNumber) {
        if (isNew) {
            m_rereadPending = true;
            m_pendingName = name;
            // The result is not needed here: if this read fails, m_rereadPending stays true and
            // the next save starts with another try.
            rereadNewBlock();
        }
        m_told = kv::unknownOutcomeText();
        return Save::Unknown;
    }
    if (!record.done())
        return Save::RecordFailed;
    QString savedMsg;
    const kv::Outcome points = func_SetStoreBlockXY(&savedMsg);
    if (points.unknown()) {
        // The block holds its number: the next save replaces its points, it makes no second block.
        m_told = kv::unknownOutcomeText();
        return Save::Unknown;
    }
    if (!points.done())
        return Save::PointsFailed;
    // Record and points are stored by now, so the result is Saved whatever becomes of the notice.
    // A refused notice leaves m_told empty.
    const kv::Outcome notice = BlockStore(m_calls).sync(userId, m_storeCode);
    if (notice.done())
        m_told = LAN_SAVED + QStringLiteral("\r\n") + savedMsg;
    else if (notice.unknown())
        m_told = kv::unknownOutcomeText();
    return Save::Saved;
}

kv::Outcome BlockEditorLogic::func_SetStoreBlock(const QString &userId, const QString &name, const QString &price,
                                                 const QString &status, const QString &priceType)
{
    const auto params = joinParams({m_storeCode, status, m_blockNo, name, price, priceType, userId});
    if (!params) {
        m_calls.showMsg(kSeparatorRefused, QStringLiteral("I"));
        return kv::Outcome::notSent(kSeparatorRefused);
    }
    const kv::Outcome outcome = callOutcome(m_calls, kBlockSaveProc, kSingleCall, *params);
    if (outcome.refused()) {
        m_calls.showMsg(outcome.code + QLatin1Char(':') + outcome.msg, kv::notDoneBoxKind());
        return outcome;
    }
    // Only a new block takes its number from the reply. A changed block keeps the one it was
    // opened with.
    if (outcome.done() && m_blockNo.isEmpty())
        m_blockNo = outcome.reply.val().trimmed();
    return outcome;
}

kv::Outcome BlockEditorLogic::func_SetStoreBlockXY(QString *savedMsg)
{
    QList<QStringList> rows;
    // The first point is marked "0" and the others "1", and the last field counts from 1: three
    // corners give 0, 1, 1 with 1, 2, 3. Latitude (m_pointY) goes before longitude (m_pointX).
    for (qsizetype i = 0; i < m_pointY.size(); ++i)
        rows.append({i == 0 ? QStringLiteral("0") : QStringLiteral("1"), m_blockNo, m_pointY.at(i), m_pointX.at(i),
                     QString::number(i + 1)});
    const auto params = joinRows(rows);
    if (!params)
        return kv::Outcome::notSent(kSeparatorRefused);
    const kv::Outcome outcome = callOutcome(m_calls, kBlockPointsSaveProc, kBulkCall, *params,
                                            QString::number(rows.size()), QStringLiteral("5"));
    if (outcome.refused())
        m_calls.showMsg(failText(outcome.code + QLatin1Char(':') + outcome.msg), kv::notDoneBoxKind());
    if (outcome.done())
        *savedMsg = outcome.msg;
    return outcome;
}

} // namespace kv::stores
