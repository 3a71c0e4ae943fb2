// The store screens' web pages, plain HTML and SVG without map tiles, named in the configuration list:
//   "/polygon/view.html"  (POLYGON_VIEW) the block map: setMapCenter(lat, lng, level) and
//                         addDrawPolygon(points) draw the store and the blocks ("lat,lng,..." a block,
//                         blocks joined by "|"); each call replaces the polygons drawn before;
//   "/polygon/draw.html"  (POLYGON_DRAW) the drawing page: setMapCenter, addDrawPolygon (the block as it
//                         is), selectOverlay("POLYGON") starts a polygon, clicks place points, a
//                         double-click closes it; getDrawLayout() answers with an alert "1(lat, lng),..." or
//                         "2" and a message when nothing is drawn;
//   "/addrword/add.html"  (ADDR_WORD_ADD) the registration page: shows its decoded query and adds a name
//                         (POST "/addrword/add", form field "name") to the next "CS00_12_V01".
// Every page records the calls it gets in window.kvCalls ([name, arg...]).

#include "demoaddresses.h"
#include "procedureset.h"

#include <QUrlQuery>

namespace kvts::storepages {

namespace {

// Builds the two polygon pages from shared string parts, and serves a name form whose posts add
// rows to the demo data. mapPage joins kMapStyle, kCommon and a page's own script; the drawing
// page hooks in by defining kvExtra, which kvRedraw calls when it exists. The polygon pages keep
// their state in browser variables: a call changes the variables and kvRedraw then rebuilds the
// whole SVG from them, so the server stores nothing for them. The form page from registrationPage
// posts to addName, which appends to the table ref_addr_new under the dataset lock.
const char *const kCommon = R"JS(
var kvCalls = [];
var kvView = {lat: 37.5, lng: 127.03, scale: 9000};
function kvRecord(name, args) { kvCalls.push([name].concat(Array.prototype.slice.call(args))); }
function kvXY(lat, lng) {
  var m = document.getElementById('map');
  return {x: m.clientWidth / 2 + (parseFloat(lng) - kvView.lng) * kvView.scale,
          y: m.clientHeight / 2 - (parseFloat(lat) - kvView.lat) * kvView.scale * 1.25};
}
function kvLatLng(x, y) {
  var m = document.getElementById('map');
  return {lat: kvView.lat - (y - m.clientHeight / 2) / (kvView.scale * 1.25),
          lng: kvView.lng + (x - m.clientWidth / 2) / kvView.scale};
}
function kvPolygonsOf(text) {
  var out = [];
  String(text).split('|').forEach(function (block) {
    var v = block.split(','), pts = [];
    for (var i = 0; i + 1 < v.length; i += 2) pts.push([parseFloat(v[i]), parseFloat(v[i + 1])]);
    if (pts.length) out.push(pts);
  });
  return out;
}
function kvSvgPolygon(svg, pts, colour, closed) {
  var el = document.createElementNS('http://www.w3.org/2000/svg', closed ? 'polygon' : 'polyline');
  el.setAttribute('points', pts.map(function (p) { var q = kvXY(p[0], p[1]); return q.x + ',' + q.y; }).join(' '));
  el.setAttribute('fill', closed ? colour + '33' : 'none');
  el.setAttribute('stroke', colour); el.setAttribute('stroke-width', '2');
  svg.appendChild(el);
  return el;
}
var kvDrawn = [];
function kvRedraw() {
  var svg = document.getElementById('shapes');
  while (svg.firstChild) svg.removeChild(svg.firstChild);
  var c = kvXY(kvView.lat, kvView.lng), st = document.createElementNS('http://www.w3.org/2000/svg', 'circle');
  st.setAttribute('cx', c.x); st.setAttribute('cy', c.y); st.setAttribute('r', 6); st.setAttribute('fill', '#6a3d9a');
  svg.appendChild(st);
  var colours = ['#1f5fd1', '#e0202a', '#2e9d34', '#ff8c00', '#8a2be2'];
  kvDrawn.forEach(function (pts, i) { kvSvgPolygon(svg, pts, colours[i % colours.length], true); });
  if (window.kvExtra) kvExtra(svg);
}
function setMapCenter(lat, lng, level) {
  kvRecord('setMapCenter', arguments);
  kvView.lat = parseFloat(lat) || kvView.lat; kvView.lng = parseFloat(lng) || kvView.lng; kvRedraw();
}
function addDrawPolygon(points) { kvRecord('addDrawPolygon', arguments); kvDrawn = kvPolygonsOf(points); kvRedraw(); }
window.addEventListener('resize', kvRedraw);
)JS";

// Pins the map to the window's top left corner and turns scrolling off. The click handler of
// kDrawScript passes clientX and clientY to kvLatLng as map pixels, so an offset or a scrollable
// page would shift the placed points.
const char *const kMapStyle = R"CSS(<style>
html,body{margin:0;height:100%;overflow:hidden;font:12px sans-serif;background:#eef2e6}
#map{position:absolute;left:0;top:0;right:0;bottom:0;
 background-image:linear-gradient(#dfe6d2 1px,transparent 1px),linear-gradient(90deg,#dfe6d2 1px,transparent 1px);
 background-size:40px 40px}
#shapes{position:absolute;left:0;top:0;width:100%;height:100%}
#hint{position:absolute;left:6px;bottom:4px;color:#556}
</style>)CSS";

// Both arguments go into the page unescaped, so they must be ready HTML text and JavaScript in
// UTF-8; the callers pass literals.
QByteArray mapPage(const char *title, const char *script)
{
    QByteArray page = QByteArrayLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>");
    page += title;
    page += QByteArrayLiteral("</title>");
    page += kMapStyle;
    // The map, shapes and hint elements must come before the script, which looks up the map by id
    // while it runs.
    page += QByteArrayLiteral("</head><body><div id=\"map\"><svg id=\"shapes\" xmlns=\"http://www.w3.org/2000/svg\">"
                              "</svg></div><div id=\"hint\"></div><script>");
    // Positions are linear around the centre, with 9000 pixels for a degree of longitude and 11250
    // for one of latitude: a point 0.01 degrees east and north of it lies 90 pixels right and
    // 112.5 up. Text without a full pair of numbers gives no polygon, so addDrawPolygon('') clears
    // the blocks. In setMapCenter a value that parses to 0 or not at all keeps the old one, and
    // the level is only recorded.
    page += kCommon;
    // Shares one script block with kCommon, whose functions and variables it uses.
    page += script;
    // The first drawing comes last, once the page's own variables are set, because kvExtra reads
    // kvPoints.
    page += QByteArrayLiteral("kvRedraw();</script></body></html>");
    return page;
}

// Clicks count only between selectOverlay('POLYGON') and the closing double-click; selecting again
// starts over. Clicks at A and B and a double-click at C leave A, B, C, C; the handler drops one
// C, and the three points left close the polygon. With only A before the double-click two points
// remain, so it stays open and takes more clicks. The first character of getDrawLayout's alert
// tells the caller whether a list (1) or a message (2) follows.
const char *const kDrawScript = R"JS(
var kvDrawing = null, kvPoints = [], kvClosed = false;
function selectOverlay(kind) {
  kvRecord('selectOverlay', arguments);
  kvDrawing = kind; kvPoints = []; kvClosed = false; kvRedraw();
  document.getElementById('hint').textContent = '점을 찍고 마지막 점을 더블클릭하세요';
}
function getDrawLayout() {
  kvRecord('getDrawLayout', arguments);
  if (!kvClosed || kvPoints.length < 3) { alert('2그려진 블록이 없습니다.'); return; }
  alert('1' + kvPoints.map(function (p) { return '(' + p[0].toFixed(6) + ', ' + p[1].toFixed(6) + ')'; }).join(','));
}
function kvExtra(svg) {
  if (kvPoints.length) kvSvgPolygon(svg, kvPoints, '#000000', kvClosed);
}
var kvLastClick = 0;
document.getElementById('map').addEventListener('click', function (e) {
  if (kvDrawing != 'POLYGON' || kvClosed) return;
  var p = kvLatLng(e.clientX, e.clientY);
  kvPoints.push([p.lat, p.lng]); kvRedraw();
});
document.getElementById('map').addEventListener('dblclick', function (e) {
  if (kvDrawing != 'POLYGON' || kvClosed) return;
  // The double-click's own clicks placed the last point twice: keep it once.
  if (kvPoints.length > 1) {
    var a = kvPoints[kvPoints.length - 1], b = kvPoints[kvPoints.length - 2];
    if (Math.abs(a[0] - b[0]) < 1e-9 && Math.abs(a[1] - b[1]) < 1e-9) kvPoints.pop();
  }
  kvClosed = kvPoints.length >= 3; kvRedraw();
});
)JS";

// Expects a finished UTF-8 body, matching the charset it declares, and does no escaping of its
// own.
HttpResponse page(const QByteArray &body)
{
    HttpResponse r;
    r.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    r.body = body;
    return r;
}

// Double quotes are escaped as well as angle brackets and ampersands, which registrationPage needs
// because it also puts keys inside a double-quoted attribute.
QByteArray htmlEscaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

HttpResponse registrationPage(const HttpRequest &req, Dataset &)
{
    QByteArray rows;
    // Values are decoded first and escaped afterwards, so markup hidden in percent codes is shown
    // as text. A repeated key gets a row each time, while the page's kvQuery keeps the last value.
    for (const auto &[key, value] : req.query.queryItems(QUrl::FullyDecoded))
        rows += "<tr><th>" + htmlEscaped(key) + "</th><td class=\"v\" data-key=\"" + htmlEscaped(key) + "\">" +
                htmlEscaped(value) + "</td></tr>";
    QByteArray body = QByteArrayLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>자주사용하는명칭등록</title>"
        "<style>body{font:13px sans-serif;margin:12px}th{text-align:left;padding-right:12px}</style></head><body>"
        "<h3>자주사용하는명칭등록</h3><table id=\"query\">");
    body += rows;
    // The script follows the table because it fills kvQuery from the finished cells. The request
    // is synchronous, so responseText is ready on the next statement. encodeURIComponent sends a
    // typed plus as %2B, which keeps it apart from the plus that addName reads as a space.
    body += QByteArrayLiteral(
        "</table><p><input id=\"name\" placeholder=\"명칭\"> <button id=\"add\" onclick=\"kvAdd()\">추가</button> "
        "<span id=\"done\"></span></p><script>var kvCalls = [];"
        "var kvQuery = {}; document.querySelectorAll('td.v').forEach(function (td) {"
        " kvQuery[td.getAttribute('data-key')] = td.textContent; });"
        "function kvAdd() { var n = document.getElementById('name').value; kvCalls.push(['add', n]);"
        " var x = new XMLHttpRequest(); x.open('POST', '/addrword/add', false);"
        " x.setRequestHeader('Content-Type', 'application/x-www-form-urlencoded');"
        " x.send('name=' + encodeURIComponent(n)); document.getElementById('done').textContent = x.responseText; }"
        "</script></body></html>");
    return page(body);
}

// Adds a name to the newer addresses: a copy of the first demo place under a new number and the name.
HttpResponse addName(const HttpRequest &req, Dataset &data)
{
    // Pluses become spaces before the percent codes are decoded: "a+b%2Bc" gives "a b+c". The
    // other order would lose real pluses.
    const QString name = QUrlQuery(QString::fromUtf8(req.body).replace(QLatin1Char('+'), QLatin1Char(' ')))
                             .queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded)
                             .trimmed();
    // A missing field, an empty one and one of blanks all end here, before the dataset is touched.
    if (name.isEmpty())
        return HttpResponse::text("EMPTY", 400);
    // Finding the highest number and appending the row share one lock, so that two posts cannot
    // pick the same number.
    return data.locked([&] {
        const QString t = QStringLiteral("ref_addr_new");
        qlonglong top = 0;
        for (const Dataset::Row &r : data.rows(t))
            top = qMax(top, r.value(0).toLongLong());
        // The demo lines count too, as a new number must be free in both sources. With 1205
        // highest in the table and 1200 in the lines, the new row gets 1206 and, in column 1,
        // 12060. Text that is no number reads as 0 and never raises the top.
        for (const demoaddr::Line &l : demoaddr::allFileLines())
            top = qMax(top, l.value(0).toLongLong());
        // Works on a copy; columns not set below keep the first place's values.
        demoaddr::Line line = demoaddr::allFileLines().value(0);
        line[0] = QString::number(top + 1);
        line[1] = QString::number((top + 1) * 10);
        line[2] = name;
        // placeFields in procs_storeplaces.cpp takes column 15 of an address line into a place
        // row, so the name has to stand here as well as in column 2.
        line[15] = name;
        data.appendRow(t, line);
        return HttpResponse::text("OK " + line.value(0).toUtf8());
    });
}

} // namespace

} // namespace kvts::storepages

KVTS_PROCEDURE_SET(storepages)
{
    using namespace kvts::storepages;
    // With an empty page script kvExtra stays undefined, and kvRedraw draws just the centre and
    // the blocks.
    server.addHttpRoute(QStringLiteral("/polygon/view.html"),
                        [](const kvts::HttpRequest &, kvts::Dataset &) { return page(mapPage("블록", "")); });
    server.addHttpRoute(QStringLiteral("/polygon/draw.html"), [](const kvts::HttpRequest &, kvts::Dataset &) {
        return page(mapPage("블록 그리기", kDrawScript));
    });
    server.addHttpRoute(QStringLiteral("/addrword/add.html"), registrationPage);
    // This path is also written out in the script of registrationPage; change both together.
    server.addHttpRoute(QStringLiteral("/addrword/add"), addName);
}
