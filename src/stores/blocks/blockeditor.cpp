// The block editor's answer reading, checks and save.

#include "stores/blocks/blockeditor.h"

#include "channel/reply.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"

namespace kv::stores {

namespace {

constexpr int kNameMaxBytes = 100;

bool isNumber(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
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
    if (!text.startsWith(QLatin1Char('1')))
        return a;
    QString body = text.mid(1);
    body.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    const QStringList values = body.split(QLatin1Char(','));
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
    for (qsizetype i = 0; i < values.size(); ++i)
        (i % 2 == 0 ? a.lat : a.lng).append(values.at(i));
    a.kind = DrawAnswer::Points;
    return a;
}

QString checkBlockEntry(const QString &name, const QString &priceText)
{
    if (name.trimmed().isEmpty())
        return kBlockNoName;
    const QString price = QString(priceText).remove(QLatin1Char(','));
    bool ok = false;
    const double value = price.trimmed().toDouble(&ok);
    if (!ok)
        return kBlockBadPrice;
    if (value < 0)
        return kBlockNegativePrice;
    if (name.trimmed().toUtf8().size() > kNameMaxBytes)
        return kBlockNameTooLong;
    return {};
}

void BlockEditorLogic::proc_SetClear()
{
    FB_MAP_DRAW = true;
    FS_STBLOCK_POINT_X.clear();
    FS_STBLOCK_POINT_Y.clear();
    FS_STBLOCK_ST_CODE.clear();
    FS_STBLOCK_BLOCK_NO.clear();
    FS_STBLOCK_BASE_X.clear();
    FS_STBLOCK_BASE_Y.clear();
    FS_STBLOCK_PRICE_TYPE = QStringLiteral("1");
}

BlockEditorLogic::Save BlockEditorLogic::save(const DrawAnswer &answer, const QString &userId, const QString &name,
                                              const QString &priceText, const QString &status, const QString &priceType)
{
    if (answer.kind != DrawAnswer::Points || answer.lat.size() != answer.lng.size())
        return Save::Refused;
    FS_STBLOCK_POINT_Y = answer.lat;
    FS_STBLOCK_POINT_X = answer.lng;
    if (const QString fault = checkBlockEntry(name, priceText); !fault.isEmpty()) {
        m_calls.showMsg(fault, QStringLiteral("I"));
        return Save::Refused;
    }
    const QString price = QString(priceText).remove(QLatin1Char(','));
    if (!func_SetStoreBlock(userId, name, price, status, priceType))
        return Save::RecordFailed;
    QString savedMsg;
    if (!func_SetStoreBlockXY(&savedMsg))
        return Save::PointsFailed;
    BlockStore(m_calls).sync(userId, FS_STBLOCK_ST_CODE);
    m_calls.showMsg(LAN_SAVED + QStringLiteral("\r\n") + savedMsg, QStringLiteral("I"));
    return Save::Saved;
}

bool BlockEditorLogic::func_SetStoreBlock(const QString &userId, const QString &name, const QString &price,
                                          const QString &status, const QString &priceType)
{
    const auto params = joinParams({FS_STBLOCK_ST_CODE, status, FS_STBLOCK_BLOCK_NO, name, price, priceType, userId});
    if (!params) {
        m_calls.showMsg(kSeparatorRefused, QStringLiteral("I"));
        return false;
    }
    const auto text = m_calls.call(kBlockSaveProc, kSingleCall, *params);
    if (!text) {
        m_calls.log(kBlockSaveProc + QStringLiteral(" ERR[NO RESULT]"));
        // A save without a word would look done.
        m_calls.showMsg(LAN_NET_FAIL, QStringLiteral("I"));
        return false;
    }
    const ServerReply reply = ServerReply::parse(*text);
    if (!reply.isSuccess()) {
        m_calls.showMsg(reply.code() + QLatin1Char(':') + reply.msg(), QStringLiteral("I"));
        return false;
    }
    if (FS_STBLOCK_BLOCK_NO.isEmpty())
        FS_STBLOCK_BLOCK_NO = reply.val();
    return true;
}

bool BlockEditorLogic::func_SetStoreBlockXY(QString *savedMsg)
{
    QList<QStringList> rows;
    for (qsizetype i = 0; i < FS_STBLOCK_POINT_Y.size(); ++i)
        rows.append({i == 0 ? QStringLiteral("0") : QStringLiteral("1"), FS_STBLOCK_BLOCK_NO, FS_STBLOCK_POINT_Y.at(i),
                     FS_STBLOCK_POINT_X.at(i), QString::number(i + 1)});
    const auto params = joinRows(rows);
    if (!params)
        return false;
    const auto text =
        m_calls.call(kBlockPointsSaveProc, kBulkCall, *params, QString::number(rows.size()), QStringLiteral("5"));
    if (!text) {
        m_calls.log(kBlockPointsSaveProc + *params + QStringLiteral(" ERR[NO RESULT]"));
        m_calls.showMsg(LAN_NET_FAIL, QStringLiteral("I"));
        return false;
    }
    const ServerReply reply = ServerReply::parse(*text);
    if (!reply.isSuccess()) {
        m_calls.showMsg(failText(reply.code() + QLatin1Char(':') + reply.msg()), QStringLiteral("I"));
        return false;
    }
    *savedMsg = reply.msg();
    return true;
}

} // namespace kv::stores
