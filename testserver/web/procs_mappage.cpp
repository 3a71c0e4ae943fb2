// The dispatch boards' map page, served over HTTP at "/naver/windows/naverMultiMap_V01.html" (and named in
// the configuration list as WORK_CONTROL2). It takes the POSTed form field "JsonData" (the first picture:
// centre, level and markers) and answers a self-contained page: markers and lines drawn as plain
// HTML/SVG at their coordinates around the centre, no map tiles fetched from anywhere. The page defines
// every function the boards call and records each call in window.kvCalls ([name, arg...]) for tests;
// window.kvMarkers holds the markers by id, window.kvLines the lines (the document's "mrkType2" lines
// included). A click on a rider marker raises the alert "L|<rider code>", a click on an order pin (an id
// of digits) "L|<id>" and a right click on it "R|<id>"; a right click on the map "R|R"; the page control
// "전체" answers "I|<level>|<lng>|<lat>", and getInfo answers "I|<level>" or "I|<lng>|<lat>".
//
// A body that is not a JSON object still gets the page, without markers and with window.kvError set.

#include "procedureset.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kvts::mappage {

namespace {

// Turns one form post into a page that carries its own data. formValue cuts the field out of the
// body, scriptValue checks it and makes it a JavaScript value, and mapPage puts that value and any
// error text into the placeholders of kPage. From there the browser works alone: the script fills
// kvMarkers and kvLines from the data, and later calls find an entry by id, change it and redraw
// it from its stored coordinates. getInfo and the clicks answer through alert, not through return
// values. The server keeps nothing between requests.
const char *const kPagePath = "/naver/windows/naverMultiMap_V01.html";

// Returns the decoded bytes of the first field with this name. Names are compared as sent, without
// decoding, so the name must be one that needs no percent codes.
QByteArray formValue(const QByteArray &body, const QByteArray &name)
{
    for (const QByteArray &pair : body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        // A piece without an equals sign is skipped, even when its whole text is the name.
        if (eq < 0 || pair.left(eq) != name)
            continue;
        // Cuts at the first equals sign only, so later ones stay part of the value.
        QByteArray v = pair.mid(eq + 1);
        // Must come before the percent decoding, which turns %2B into a real plus that has to
        // survive: "1+2%2B3" becomes "1 2+3".
        v.replace('+', ' ');
        return QByteArray::fromPercentEncoding(v);
    }
    // An absent field looks the same as an empty one; scriptValue reports both as "no JsonData".
    return {};
}

// The document as a JavaScript value: valid JSON is valid script; "<" is written as an escape so that no
// text inside can close the script block.
QByteArray scriptValue(const QByteArray &json, QByteArray &error)
{
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &e);
    // Valid JSON with an array at the top is refused too, since the page's script reads named
    // members such as locations and mrkType1 from it.
    if (e.error != QJsonParseError::NoError || !doc.isObject()) {
        // Set on failure only, so the caller must pass in an empty error and can take a still
        // empty one as success.
        error = json.isEmpty() ? QByteArrayLiteral("no JsonData") : QByteArrayLiteral("JsonData is not a JSON object");
        // As a JavaScript null it makes kvData false in the script's checks, which then skip the
        // centre, markers and lines and keep the default view.
        return QByteArrayLiteral("null");
    }
    QByteArray out = doc.toJson(QJsonDocument::Compact);
    out.replace('<', "\\u003c");
    return out;
}

const char *const kPage = R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>지도관제</title>
<style>
html,body{margin:0;height:100%;overflow:hidden;font:12px sans-serif;background:#eef2e6}
#map{position:absolute;left:0;top:0;right:0;bottom:0;
 background-image:linear-gradient(#dfe6d2 1px,transparent 1px),linear-gradient(90deg,#dfe6d2 1px,transparent 1px);
 background-size:40px 40px}
#lines{position:absolute;left:0;top:0;width:100%;height:100%;pointer-events:none}
.mk{position:absolute;transform:translate(-50%,-50%);cursor:pointer;white-space:nowrap}
.dot{display:inline-block;width:14px;height:14px;border-radius:7px;border:2px solid #fff;box-shadow:0 0 2px #333;
 vertical-align:middle}
.info{display:inline-block;margin-left:3px;padding:1px 4px;background:#fff;border:1px solid #888;border-radius:3px;
 vertical-align:middle}
.wait .dot{background:#2e9d34}.drive .dot{background:#1f5fd1}.sel .dot{background:#e0202a;width:18px;height:18px}
.store .dot{background:#6a3d9a;border-radius:2px}.order .dot{background:#ff8c00;border-radius:2px 7px 7px 7px}
.start .dot{background:#ff2b00}.action .dot{background:#ff00ff}
#hint{position:absolute;right:6px;bottom:4px;color:#667}
#kvAll{position:absolute;left:6px;top:6px;padding:2px 6px;background:#fff;border:1px solid #888;cursor:pointer}
</style></head>
<body><div id="map"><svg id="lines" xmlns="http://www.w3.org/2000/svg"></svg></div><div id="hint"></div>
<div id="kvAll">전체</div>
<script>
var kvData = %DATA%;
var kvError = %ERROR%;
var kvCalls = [];
var kvMarkers = {};
var kvLines = {};
var kvView = {lng: 127.0, lat: 37.5, level: 9};
if (kvData && kvData.locations) {
  kvView.lng = parseFloat(kvData.locations.lng_x) || kvView.lng;
  kvView.lat = parseFloat(kvData.locations.lat_y) || kvView.lat;
  kvView.level = parseFloat(kvData.locations.map_lev) || kvView.level;
}
function kvRecord(name, args) { kvCalls.push([name].concat(Array.prototype.slice.call(args))); }
function kvScale() { return 100000 / Math.pow(2, kvView.level - 3); }
function kvXY(lng, lat) {
  var m = document.getElementById('map'), s = kvScale();
  return {x: m.clientWidth / 2 + (parseFloat(lng) - kvView.lng) * s,
          y: m.clientHeight / 2 - (parseFloat(lat) - kvView.lat) * s * 1.25};
}
function kvKind(img) {
  if (img == 'WK_11.png' || img == 'WK_03.png') return 'wait';
  if (img == 'WK_12.png' || img == 'WK_09.png') return 'drive';
  if (img == 'WK_13.png') return 'sel';
  if (img == 'ST_03.png') return 'store';
  if (img.indexOf('START/') == 0) return 'start';
  if (img.indexOf('ACTION/') == 0) return 'action';
  return 'order';
}
function kvPlace(m) {
  var p = kvXY(m.lng, m.lat);
  m.el.style.left = p.x + 'px'; m.el.style.top = p.y + 'px';
  m.el.style.display = m.shown ? '' : 'none';
  m.el.className = 'mk ' + kvKind(m.img);
  m.infoEl.textContent = m.info;
  m.infoEl.style.display = m.infoOpen ? '' : 'none';
  m.el.title = m.info;
}
function kvMake(lng, lat, img, info, id, yn) {
  var old = kvMarkers[id];
  if (old) old.el.parentNode.removeChild(old.el);
  var el = document.createElement('div'), dot = document.createElement('span'), inf = document.createElement('span');
  dot.className = 'dot'; inf.className = 'info';
  el.appendChild(dot); el.appendChild(inf);
  el.setAttribute('data-id', id);
  var m = {id: id, lng: lng, lat: lat, img: img, info: info, infoOpen: yn == 'Y', shown: true, el: el, infoEl: inf};
  var orderPin = /^[0-9]+$/.test(String(id));
  el.addEventListener('click', function (e) {
    e.stopPropagation();
    if (String(id).charAt(0).toUpperCase() == 'W' || orderPin) alert('L|' + id);
  });
  if (orderPin)
    el.addEventListener('contextmenu', function (e) { e.preventDefault(); e.stopPropagation(); alert('R|' + id); });
  document.getElementById('map').appendChild(el);
  kvMarkers[id] = m;
  kvPlace(m);
  return m;
}
function kvLine(id, path, colour) {
  var svg = document.getElementById('lines'), l = kvLines[id];
  if (!l) {
    l = {el: document.createElementNS('http://www.w3.org/2000/svg', 'polyline')};
    l.el.setAttribute('fill', 'none'); l.el.setAttribute('stroke-width', '3');
    svg.appendChild(l.el); kvLines[id] = l;
  }
  l.path = path; l.colour = colour; l.shown = true;
  kvDrawLine(l);
}
function kvDrawLine(l) {
  var pts = [];
  String(l.path).split('\u2502').forEach(function (pt) {
    var xy = pt.split(',');
    if (xy.length == 2) { var p = kvXY(xy[0], xy[1]); pts.push(p.x + ',' + p.y); }
  });
  l.el.setAttribute('points', pts.join(' '));
  l.el.setAttribute('stroke', l.colour);
  l.el.style.display = l.shown ? '' : 'none';
}
function kvRedraw() {
  for (var id in kvMarkers) kvPlace(kvMarkers[id]);
  for (var lid in kvLines) kvDrawLine(kvLines[lid]);
  document.getElementById('hint').textContent = 'lv ' + kvView.level + '  ' + kvView.lng.toFixed(5) + ', ' + kvView.lat.toFixed(5);
}
function addmapMarkers_V02(lng, lat, img, info, id, yn) { kvRecord('addmapMarkers_V02', arguments); kvMake(lng, lat, img, info, id, yn); }
function showmoveMarkers_V02(id, lng, lat, yn) {
  kvRecord('showmoveMarkers_V02', arguments);
  var m = kvMarkers[id]; if (!m) return;
  m.lng = lng; m.lat = lat; m.shown = true; m.infoOpen = yn == 'Y'; kvPlace(m);
}
function moveMarkers_v02(id, lng, lat, info) {
  kvRecord('moveMarkers_v02', arguments);
  var m = kvMarkers[id]; if (!m) return;
  m.lng = lng; m.lat = lat; m.info = info; kvPlace(m);
}
function changeImgMarkers_v02(id, img, info) {
  kvRecord('changeImgMarkers_v02', arguments);
  var m = kvMarkers[id]; if (!m) return;
  m.img = img; m.info = info; kvPlace(m);
}
function showMarkers_V02(id, yn) {
  kvRecord('showMarkers_V02', arguments);
  var m = kvMarkers[id]; if (!m) return;
  m.shown = true; m.infoOpen = yn == 'Y'; kvPlace(m);
}
function hideMarkers(id) { kvRecord('hideMarkers', arguments); var m = kvMarkers[id]; if (m) { m.shown = false; kvPlace(m); } }
function closeOverlay(id) { kvRecord('closeOverlay', arguments); var m = kvMarkers[id]; if (m) { m.infoOpen = false; kvPlace(m); } }
function addPolyLine(id, path, colour) { kvRecord('addPolyLine', arguments); kvLine(id, path, colour); }
function customPolyLine(id, path, colour) { kvRecord('customPolyLine', arguments); kvLine(id, path, colour); }
function movePolyLine(id, path, colour) { kvRecord('movePolyLine', arguments); kvLine(id, path, colour); }
function hidePolyLine(id) { kvRecord('hidePolyLine', arguments); var l = kvLines[id]; if (l) { l.shown = false; kvDrawLine(l); } }
function moveMap(lng, lat, zoom) {
  kvRecord('moveMap', arguments);
  kvView.lng = parseFloat(lng) || kvView.lng; kvView.lat = parseFloat(lat) || kvView.lat;
  kvView.level = parseFloat(zoom) || kvView.level; kvRedraw();
}
function getInfo(what) {
  kvRecord('getInfo', arguments);
  if (what == '1') alert('I|' + kvView.level);
  else if (what == '2') alert('I|' + kvView.lng + '|' + kvView.lat);
}
document.getElementById('map').addEventListener('contextmenu', function (e) { e.preventDefault(); alert('R|R'); });
document.getElementById('kvAll').addEventListener('click', function (e) {
  e.stopPropagation();
  alert('I|' + kvView.level + '|' + kvView.lng + '|' + kvView.lat);
});
window.addEventListener('resize', kvRedraw);
if (kvData && kvData.mrkType1)
  kvData.mrkType1.forEach(function (m) { kvMake(m.lng_x, m.lat_y, m.pin_type, m.pin_info, m.pin_index, m.info_yn); });
if (kvData && kvData.mrkType2)
  kvData.mrkType2.forEach(function (l) {
    var pts = (l.polyLine || []).map(function (p) { return p.lng_x + ',' + p.lat_y; });
    kvLine(l.line_index, pts.join('\u2502'), l.line_color);
  });
kvRedraw();
</script></body></html>
)HTML";

// Gives the page for every body, good or bad; a failure shows only in the page's kvError, not in
// the response's status. The request method is not looked at, so opening the address without a
// body gives an empty map with kvError "no JsonData".
HttpResponse mapPage(const HttpRequest &req, Dataset &)
{
    QByteArray error;
    // Fills error as a side effect, so it has to run before the error placeholder is replaced.
    const QByteArray data = scriptValue(formValue(req.body, QByteArrayLiteral("JsonData")), error);
    // Each request fills in its own copy, and the template stays unchanged for the next one.
    QByteArray page(kPage);
    // Plain text replacement suits this template: its styles hold percent signs of their own, as
    // in "height:100%", which a printf-style format would misread.
    page.replace("%DATA%", data);
    // Simple quoting is enough because both messages of scriptValue are free of quotes and
    // backslashes; a new message must be too, or be escaped. Without an error the page gets null,
    // not an empty string.
    page.replace("%ERROR%", error.isEmpty() ? QByteArrayLiteral("null") : QByteArray('"' + error + '"'));
    HttpResponse r;
    // Agrees with the page's own meta tag and with the UTF-8 that toJson writes, so Korean marker
    // texts arrive intact.
    r.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    r.body = page;
    return r;
}

} // namespace

} // namespace kvts::mappage

KVTS_PROCEDURE_SET(mappage)
{
    // The handler's signature carries a dataset because routes are called with one; this page does
    // not use it, and its whole content comes from the request and the template.
    server.addHttpRoute(QString::fromLatin1(kvts::mappage::kPagePath), kvts::mappage::mapPage);
}
