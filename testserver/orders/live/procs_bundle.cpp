// Bundles of requested delivery orders: "CS01_64_V01" (ADM3), values: kind ("0" create, "1" add an
// order, "2" take an order out, "3" dissolve), user ID, user kind, group number, order (for "0" the
// orders, each followed by ","). The answer carries the bundle's group number as the first value of its
// one OUT_ROW1 text row; a request that cannot be carried out answers "0" there. The orders change in
// the order generator, so the next live list shows their new group numbers.
//
// Values: BUNDLE_REFUSE "1" answers every request with OUT_CODE "-1".
// Tracking pages for the browser window: "/parcel/track.php" answers a small page; with "say=<text>" the
// page shows <text> as a JavaScript alert once it has loaded ("dialog=confirm": as a confirm).

#include "orders_seed.h"
#include "procedurekinds.h"
#include "procedureset.h"
#include "procs_orders.h"

#include <QJsonArray>
#include <QUrlQuery>

namespace {

using kvts::orders::DemoOrder;
using kvts::orders::OrderGenerator;

bool bundleable(const DemoOrder *o)
{
    return o && o->status == QLatin1String("2001");
}

kvts::Reply answer(const QString &grpNo)
{
    QJsonObject page = kvts::result(QStringLiteral("1"));
    page.insert(QStringLiteral("OUT_ROW1"), QJsonArray{QString(kvts::serverEscape(grpNo) + kvts::kSep)});
    return kvts::Reply::single(page);
}

kvts::Reply bundle(const kvts::Request &req, kvts::Dataset &data)
{
    if (data.value(QStringLiteral("BUNDLE_REFUSE")) == QLatin1String("1"))
        return kvts::Reply::result(QStringLiteral("-1"), QStringLiteral("묶음배송을 처리할 수 없습니다."));
    const QString kind = req.value(0);
    const QString grp = req.value(3);
    const QString ord = req.value(4);
    const QString newGrp = kind == QLatin1String("0")
                               ? QString::number(data.nextNumber(QStringLiteral("BUNDLE_GRP_NO"), 500001))
                               : QString();
    QString out = QStringLiteral("0");
    const bool known = kvts::orders::withOrderGenerator(data, [&](OrderGenerator &gen) {
        if (kind == QLatin1String("0")) {
            const QStringList list = ord.split(QLatin1Char(','), Qt::SkipEmptyParts);
            if (list.size() < 2)
                return;
            for (const QString &no : list)
                if (!bundleable(gen.order(no)) || !gen.order(no)->grpNo.isEmpty())
                    return;
            for (const QString &no : list)
                gen.setGroup(no, newGrp);
            out = newGrp;
        } else if (kind == QLatin1String("1")) {
            bool groupExists = false;
            for (const DemoOrder &o : gen.orders())
                groupExists = groupExists || (!grp.isEmpty() && o.grpNo == grp);
            const DemoOrder *o = gen.order(ord);
            if (!groupExists || !bundleable(o) || !o->grpNo.isEmpty())
                return;
            gen.setGroup(ord, grp);
            out = grp;
        } else if (kind == QLatin1String("2")) {
            const DemoOrder *o = gen.order(ord);
            if (grp.isEmpty() || !o || o->grpNo != grp)
                return;
            gen.setGroup(ord, QString());
            out = grp;
        } else if (kind == QLatin1String("3")) {
            QStringList members;
            for (const DemoOrder &o : gen.orders())
                if (!grp.isEmpty() && o.grpNo == grp)
                    members << o.ordNo;
            if (members.isEmpty())
                return;
            for (const QString &no : std::as_const(members))
                gen.setGroup(no, QString());
            out = grp;
        }
    });
    if (!known)
        return kvts::Reply::result(QStringLiteral("-1"), QStringLiteral("주문 목록이 없습니다."));
    return answer(out);
}

kvts::HttpResponse trackingPage(const kvts::HttpRequest &req, kvts::Dataset &)
{
    const QString say = req.query.queryItemValue(QStringLiteral("say"), QUrl::FullyDecoded);
    const QByteArray dialog =
        req.query.queryItemValue(QStringLiteral("dialog")) == QLatin1String("confirm") ? "confirm" : "alert";
    QByteArray script;
    if (!say.isEmpty()) {
        QString js = say;
        js.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        script = "<script>window.addEventListener('load', function () { setTimeout(function () { " + dialog + "(\"" +
                 js.toUtf8() + "\"); document.title = 'after'; }, 50); });</script>";
    }
    kvts::HttpResponse r;
    r.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    r.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>track</title>" + script +
             "</head><body><p>배송현황</p></body></html>";
    return r;
}

} // namespace

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(bundle, {"CS01_64_V01", kvts::ProcedureKind::Write}) // bundle change

KVTS_PROCEDURE_SET(bundle)
{
    server.addProcedure(QStringLiteral("CS01_64_V01"), QString(), &bundle);
    server.addHttpRoute(QStringLiteral("/parcel/track.php"), &trackingPage);
}
