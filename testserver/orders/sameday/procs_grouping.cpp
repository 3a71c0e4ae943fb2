// The bundle-delivery groups of the same-day parcels and their page. The groups live with the server run
// (number, name, the change sequence of their last change); their members are the parcels of the board
// generator whose group fields the saves set, so the next same-day load shows them.
//
// The page at "/windows/kakaoDvryMap_V02.html" draws the markers of "fncSetMap" and "fncPutMap" as plain
// HTML around the centre of "fncLocationSetMap", takes a group's marker off with "fncGrpMarkerDel" and
// clears everything with "fncMarkerInit"; it records each call in window.kvCalls ([name, arg]) and its
// markers in window.kvMarkers (by order number). A click on a marker raises the alert
// "N|ord|lat|lng|addr|grp_no|grp_name|grp_count".

#include "procs_grouping.h"

#include "board_seed.h"
#include "procedurekinds.h"
#include "serverreply.h"
#include "testserver.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>

namespace kvts::grouping {

namespace {

struct Group
{
    QString no, name;
    qint64 seq = 0;
};

struct GroupStore
{
    QMutex mutex;
    QList<Group> groups{{QStringLiteral("101"), QStringLiteral("강남 묶음"), 1},
                        {QStringLiteral("102"), QStringLiteral("역삼 묶음"), 1}};
    qint64 seq = 1;
    int nextNo = 103;
    const Group *find(const QString &no) const
    {
        for (const Group &g : groups)
            if (g.no == no)
                return &g;
        return nullptr;
    }
};

const char kPage[] = R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>kvGroupMap</title>
<style>html,body{margin:0;height:100%;font:12px sans-serif}#map{position:relative;width:100%;height:100%;
background:#eef3f6;overflow:hidden}.m{position:absolute;padding:2px 5px;border:1px solid #555;border-radius:8px;
background:#fff;cursor:pointer;white-space:nowrap}.g{background:#ffd76a}</style></head>
<body><div id="map"></div><script>
window.kvCalls = [];
window.kvMarkers = {};
window.kvView = {lat: 37.5, lng: 127.0, level: '4'};
function kvPos(lat, lng) {
  var m = document.getElementById('map');
  return {x: m.clientWidth / 2 + (parseFloat(lng) - kvView.lng) * 40000,
          y: m.clientHeight / 2 - (parseFloat(lat) - kvView.lat) * 40000};
}
function kvDraw(d) {
  var old = kvMarkers[d.ord_no];
  if (old && old.el) old.el.remove();
  var el = document.createElement('div');
  el.className = 'm' + (d.grp_no ? ' g' : '');
  el.textContent = d.grp_no ? d.grp_name + ' (' + d.grp_count + ')' : d.addr;
  el.setAttribute('data-ord', d.ord_no);
  var p = kvPos(d.lat_y, d.lng_x);
  el.style.left = p.x + 'px';
  el.style.top = p.y + 'px';
  el.addEventListener('click', function () {
    alert(['N', d.ord_no, d.lat_y, d.lng_x, d.addr, d.grp_no, d.grp_name, d.grp_count].join('|'));
  });
  document.getElementById('map').appendChild(el);
  kvMarkers[d.ord_no] = {data: d, el: el};
}
function kvParse(text) { try { return JSON.parse(text); } catch (e) { window.kvError = String(e); return {}; } }
function fncLocationSetMap(text) {
  kvCalls.push(['fncLocationSetMap', text]);
  var l = kvParse(text).location || {};
  kvView.lat = parseFloat(l.lat_y) || kvView.lat;
  kvView.lng = parseFloat(l.lng_x) || kvView.lng;
  kvView.level = l.map_lev || kvView.level;
}
function fncMarkerInit() {
  kvCalls.push(['fncMarkerInit']);
  Object.keys(kvMarkers).forEach(function (k) { if (kvMarkers[k].el) kvMarkers[k].el.remove(); });
  window.kvMarkers = {};
}
function fncSetMap(text) {
  kvCalls.push(['fncSetMap', text]);
  fncMarkerInitQuiet();
  (kvParse(text).dvryData || []).forEach(kvDraw);
}
function fncMarkerInitQuiet() {
  Object.keys(kvMarkers).forEach(function (k) { if (kvMarkers[k].el) kvMarkers[k].el.remove(); });
  window.kvMarkers = {};
}
function fncPutMap(text) {
  kvCalls.push(['fncPutMap', text]);
  (kvParse(text).dvryData || []).forEach(kvDraw);
}
function fncGrpMarkerDel(no) {
  kvCalls.push(['fncGrpMarkerDel', no]);
  Object.keys(kvMarkers).forEach(function (k) {
    var m = kvMarkers[k];
    if (m.data.grp_no == no) { if (m.el) m.el.remove(); delete kvMarkers[k]; }
  });
}
</script></body></html>
)HTML";

HttpResponse page(const HttpRequest &, Dataset &)
{
    HttpResponse r;
    r.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    r.body = QByteArray(kPage);
    return r;
}

} // namespace

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(grouping, {"CS01_54_V01", kvts::ProcedureKind::Read}, // bundle groups
                     {"CS01_52_V01", kvts::ProcedureKind::Write},          // bundle group registration
                     {"CS01_55_V01", kvts::ProcedureKind::Write})          // bundle group entries

void addProcedures(TestServer &server, const apporders::BoardAccess &board)
{
    auto store = std::make_shared<GroupStore>();
    // The groups changed after the stamp (all for an empty one); the reply's stamp is the last change.
    server.addProcedure(QStringLiteral("CS01_54_V01"), QStringLiteral("ADM3"), [store](const Request &req, Dataset &) {
        QMutexLocker lock(&store->mutex);
        bool ok = false;
        const qint64 since = req.value(4).toLongLong(&ok);
        QJsonArray rows;
        for (const Group &g : std::as_const(store->groups))
            if (!ok || g.seq > since)
                rows.append(QString(g.no + kSep + g.name + kSep + QStringLiteral("0") + kSep));
        QJsonObject first = result(QStringLiteral("1"), QString(), QString::number(store->seq));
        first.insert(QStringLiteral("OUT_ROW1"), rows);
        return Reply::pages({first});
    });
    server.addProcedure(QStringLiteral("CS01_52_V01"), QStringLiteral("ADM3"), [store](const Request &req, Dataset &) {
        QMutexLocker lock(&store->mutex);
        const QString name = req.value(0).trimmed();
        if (name.isEmpty())
            return Reply::result(QStringLiteral("0"), QStringLiteral("그룹명이 없습니다."));
        store->groups.append({QString::number(store->nextNo++), name, ++store->seq});
        return Reply::result(QStringLiteral("1"));
    });
    server.addProcedure(QStringLiteral("CS01_55_V01"), QStringLiteral("ADM3"),
                        [store, board](const Request &req, Dataset &data) {
                            QMutexLocker lock(&store->mutex);
                            const QString mode = req.value(0), ordNo = req.value(1), grpNo = req.value(2);
                            const Group *g = store->find(grpNo);
                            if (!g)
                                return Reply::result(QStringLiteral("0"), QStringLiteral("그룹을 찾을 수 없습니다."));
                            const QString name = g->name;
                            bool done = mode == QLatin1String("4");
                            board(data, [&](orders::BoardGenerator &gen) {
                                if (mode == QLatin1String("4"))
                                    gen.clearSameDayGroup(grpNo);
                                else if (mode == QLatin1String("1"))
                                    done = gen.setSameDayGroup(ordNo, grpNo, name);
                            });
                            if (!done)
                                return Reply::result(QStringLiteral("0"), QStringLiteral("주문을 찾을 수 없습니다."));
                            return Reply::result(QStringLiteral("1"));
                        });
    server.addHttpRoute(QStringLiteral("/windows/kakaoDvryMap_V02.html"), &page);
}

} // namespace kvts::grouping
