#pragma once
// A goods group record as the session holds it, for the goods groups tests.

#include "foundation/records/records_store.h"

#include <QStringList>

namespace kv::test {

inline TST_GOODS_GROUP_LIST goodsGroup(const char *st, const char *no, const char *name, const char *type,
                                       const QStringList &goods = {}, const char *status = "1")
{
    TST_GOODS_GROUP_LIST g;
    g.ST_CODE = QLatin1String(st);
    g.GRP_NO = QLatin1String(no);
    g.GRP_NAME = QString::fromUtf8(name);
    g.GRP_USE_TYPE = QLatin1String(type);
    g.DATA_STATUS = QLatin1String(status);
    for (const QString &member : goods) {
        TGOODS_LIST item;
        item.ST_GOODS_NO = member;
        g.GOODS << item;
        g.SL_GOODS << member;
    }
    return g;
}

} // namespace kv::test
