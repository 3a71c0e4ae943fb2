// The block page's loads and writes.

#include "stores/blocks/blocks.h"

#include "channel/outcome.h"
#include "channel/reply.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "foundation/text/strutil.h"

#include <QLocale>

namespace kv::stores {

namespace {

// A price as the server gives it: whole, grouped or with decimals (rounded half away from zero). A text that
// is no number, "nan", "inf" or one beyond 64 bits reads as 0, never as a wrapped amount the page would show
// and send back with the block.
qint64 numberOr0(const QString &text)
{
    return func_WholeAmount(text).value_or(0);
}

QString noResult(const QString &proc)
{
    return proc + QStringLiteral(" ERR[NO RESULT]");
}

} // namespace

QString blockPriceText(qint64 price)
{
    QLocale en(QLocale::English);
    en.setNumberOptions(QLocale::DefaultNumberOptions);
    return en.toString(price);
}

bool BlockStore::loadBlocks(const QString &stCode, QList<StoreBlock> &rows)
{
    const auto params = joinParams({stCode});
    if (!params)
        return false;
    const QList<QByteArray> pages =
        m_calls.pages(kBlockListProc, kSingleCall, *params, kStorePageCount, kStoreTimeoutMs);
    if (pages.isEmpty()) {
        m_calls.log(noResult(kBlockListProc));
        return false;
    }
    // A page refused or unreadable part way leaves the list as it was: the blocks before it would pass for
    // the store's whole list, and a new block looked for after a lost reply would be taken for one not made.
    QList<StoreBlock> read;
    const bool whole = readPages(m_calls, kBlockListProc, pages, [&read](const ServerReply &reply) {
        for (int r = 0; r < reply.rowCount(1); ++r) {
            StoreBlock b;
            b.blockNo = reply.rowValue(1, r, 0);
            b.name = reply.rowValue(1, r, 1);
            b.storeCode = reply.rowValue(1, r, 2);
            b.status = reply.rowValue(1, r, 3);
            b.price = numberOr0(reply.rowValue(1, r, 4));
            b.priceType = reply.rowValue(1, r, 6);
            read.append(b);
        }
    });
    if (!whole)
        return false;
    rows = read;
    return true;
}

std::optional<QString> BlockStore::blockPoints(const QString &blockNo)
{
    const auto params = joinParams({blockNo});
    if (!params)
        return std::nullopt;
    const QList<QByteArray> pages =
        m_calls.pages(kBlockPointsProc, kSingleCall, *params, kStorePageCount, kStoreTimeoutMs);
    if (pages.isEmpty()) {
        m_calls.log(noResult(kBlockPointsProc));
        return std::nullopt;
    }
    QStringList values;
    const bool whole = readPages(m_calls, kBlockPointsProc, pages, [&values](const ServerReply &reply) {
        for (int r = 0; r < reply.rowCount(1); ++r)
            values << reply.rowValue(1, r, 1) << reply.rowValue(1, r, 2);
    });
    if (!whole)
        return std::nullopt;
    return values.join(QLatin1Char(','));
}

QString BlockStore::allPoints(const QString &stCode)
{
    const auto params = joinParams({stCode});
    if (!params)
        return kAllPointsFail;
    const QList<QByteArray> pages =
        m_calls.pages(kBlockAllPointsProc, kSingleCall, *params, kStorePageCount, kStoreTimeoutMs);
    if (pages.isEmpty()) {
        m_calls.log(noResult(kBlockAllPointsProc));
        return kAllPointsFail;
    }
    QString text;
    bool first = true;
    QString previous;
    const bool whole = readPages(m_calls, kBlockAllPointsProc, pages, [&](const ServerReply &reply) {
        for (int r = 0; r < reply.rowCount(1); ++r) {
            const QString block = reply.rowValue(1, r, 0);
            if (!first)
                text += block == previous ? QLatin1Char(',') : QLatin1Char('|');
            text += reply.rowValue(1, r, 1) + QLatin1Char(',') + reply.rowValue(1, r, 2);
            previous = block;
            first = false;
        }
    });
    // Blocks cut off would be missing from the map without a word.
    if (!whole)
        return kAllPointsFail;
    return text;
}

kv::Outcome BlockStore::deleteBlock(const QString &userId, const QString &stCode, const StoreBlock &focused)
{
    // A row the server listed without a number names no block: saved with an empty number it would make one.
    if (focused.blockNo.trimmed().isEmpty()) {
        m_calls.log(kBlockSaveProc + QStringLiteral(" not sent: the block to delete has no number"));
        m_calls.showMsg(kBlockWithoutNumber, QStringLiteral("I"));
        return kv::Outcome::notSent(kBlockWithoutNumber);
    }
    const auto params = joinParams({stCode, QStringLiteral("0"), focused.blockNo, focused.name,
                                    QString::number(focused.price), focused.priceType, userId});
    if (!params) {
        m_calls.showMsg(kSeparatorRefused, QStringLiteral("I"));
        return kv::Outcome::notSent(kSeparatorRefused);
    }
    const kv::Outcome outcome = callOutcome(m_calls, kBlockSaveProc, kSingleCall, *params);
    if (outcome.refused())
        m_calls.showMsg(outcome.code + QLatin1Char(':') + outcome.msg, kv::notDoneBoxKind());
    return outcome;
}

kv::Outcome BlockStore::savePriority(const QString &userId, const QStringList &blockNos)
{
    // A row the server listed without a number names no block: sent with an empty number it could make one.
    for (const QString &blockNo : blockNos) {
        if (blockNo.trimmed().isEmpty()) {
            m_calls.log(kBlockPriorityProc + QStringLiteral(" not sent: a block in the order has no number"));
            m_calls.showMsg(kBlockOrderWithoutNumber, QStringLiteral("I"));
            return kv::Outcome::notSent(kBlockOrderWithoutNumber);
        }
    }
    QList<QStringList> rows;
    for (int i = 0; i < blockNos.size(); ++i)
        rows.append({blockNos.at(i), QString::number(i), userId});
    const auto params = joinRows(rows);
    if (!params || rows.isEmpty())
        return kv::Outcome::notSent(QStringLiteral("no rows"));
    const kv::Outcome outcome =
        callOutcome(m_calls, kBlockPriorityProc, kBulkCall, *params, QString::number(rows.size()), QStringLiteral("3"));
    if (outcome.refused())
        m_calls.showMsg(failText(outcome.code + QLatin1Char(':') + outcome.msg), kv::notDoneBoxKind());
    return outcome;
}

kv::Outcome BlockStore::sync(const QString &userId, const QString &stCode)
{
    const auto params = joinParams({userId, stCode});
    if (!params)
        return kv::Outcome::notSent(kSeparatorRefused);
    const kv::Outcome outcome = callOutcome(m_calls, kBlockSyncProc, kSingleCall, *params);
    if (outcome.refused())
        m_calls.showMsg(failText(outcome.msg), kv::notDoneBoxKind());
    return outcome;
}

QString blockMadeBySave(const QList<StoreBlock> &now, const QStringList &heldBefore, const QString &name)
{
    QString made;
    for (const StoreBlock &b : now)
        if (!b.blockNo.isEmpty() && !heldBefore.contains(b.blockNo) && b.name.trimmed() == name.trimmed())
            made = b.blockNo;
    return made;
}

} // namespace kv::stores
