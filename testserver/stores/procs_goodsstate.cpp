// The sale state of a store's goods item ("CS05_15_V01"): store code, goods code and the new state ("1"
// on sale, "2" sold out). The goods row's ORD_STATUS and SELL_STATUS change, so the next goods load shows
// the new state. An unknown goods item or state is refused.

#include "procedurekinds.h"
#include "procedureset.h"
#include "reference_seed.h"

namespace kvts::goodsstate {

namespace {

constexpr int kOrdStatus = 12;
constexpr int kSellStatus = 18;

Reply setSaleState(const Request &req, Dataset &data)
{
    const QString st = req.value(0);
    const QString goodsNo = req.value(1);
    const QString state = req.value(2);
    if (state != QLatin1String("1") && state != QLatin1String("2"))
        return Reply::result(QStringLiteral("0"), QStringLiteral("상태값이 올바르지 않습니다."));
    int changed = 0;
    data.updateRows(reference::tGoods, 1, goodsNo, [&](Dataset::Row &r) {
        if (r.value(0) != st)
            return;
        while (r.size() <= kSellStatus)
            r << QString();
        r[kOrdStatus] = state;
        r[kSellStatus] = state;
        ++changed;
    });
    if (changed == 0)
        return Reply::result(QStringLiteral("0"), QStringLiteral("상품이 없습니다."));
    return Reply::result(QStringLiteral("1"));
}

} // namespace

} // namespace kvts::goodsstate

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(goodsstate, {"CS05_15_V01", kvts::ProcedureKind::Write}) // sale state switch

KVTS_PROCEDURE_SET(goodsstate)
{
    server.addProcedure(QStringLiteral("CS05_15_V01"), {}, kvts::goodsstate::setSaleState);
}
