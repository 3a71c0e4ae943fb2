/*
 * Builds the map page's document and script statements and passes them to the PageSink. A document
 * goes from makePageJson through proc_GetWorkControl, which marks the page not ready and posts it.
 * Each statement goes through run, which sends it at once or holds it until pageLoaded. The record
 * lists change when a statement is issued, even if it is only held, and posting a document does
 * not empty them: that takes a call of clearRecords.
 */
#include "dispatch/mappage.h"

#include "channel/jsonwriter.h"
#include "foundation/records/globals.h"
#include "foundation/system/deployment.h"
#include "foundation/system/log.h"

#include <utility>

namespace kv::dispatch {

namespace {

void addOnce(QStringList &list, const QString &id)
{
    if (!list.contains(id))
        list.append(id);
}

} // namespace

// "127.1,37.5,127.2" gives the single point (127.1, 37.5): a last value without a partner is left
// out. The values stay texts and are not checked to be numbers.
std::optional<LineJson> lineFromCoordinates(const QString &id, const QString &colour, const QString &coordinates)
{
    const QStringList parts = coordinates.split(QLatin1Char(','));
    LineJson line{id, colour, {}};
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        line.points.append({parts.at(i), parts.at(i + 1)});
    if (line.points.isEmpty())
        return std::nullopt;
    return line;
}

// The outer object is put together by hand because the writer is used for flat objects only;
// commas go before each element but the first, so empty lists give valid empty arrays.
QByteArray makePageJson(const QString &lngX, const QString &latY, const QString &mapLevel,
                        const QList<MarkerJson> &markers, const QList<LineJson> &lines)
{
    JsonObjectWriter centre;
    centre.add(QLatin1StringView("lng_x"), lngX);
    centre.add(QLatin1StringView("lat_y"), latY);
    centre.add(QLatin1StringView("map_lev"), mapLevel);
    QByteArray out = QByteArrayLiteral("{\"locations\":") + centre.finish() + QByteArrayLiteral(",\"mrkType1\":[");
    for (qsizetype i = 0; i < markers.size(); ++i) {
        const MarkerJson &m = markers.at(i);
        JsonObjectWriter w;
        w.add(QLatin1StringView("lng_x"), m.lng_x);
        w.add(QLatin1StringView("lat_y"), m.lat_y);
        w.add(QLatin1StringView("pin_type"), m.pin_type);
        w.add(QLatin1StringView("pin_info"), m.pin_info);
        w.add(QLatin1StringView("pin_index"), m.pin_index);
        w.add(QLatin1StringView("info_yn"), m.info_yn);
        if (i > 0)
            out.append(',');
        out.append(w.finish());
    }
    out.append(QByteArrayLiteral("],\"mrkType2\":["));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const LineJson &l = lines.at(i);
        JsonObjectWriter w;
        w.add(QLatin1StringView("line_index"), l.line_index);
        w.add(QLatin1StringView("line_color"), l.line_color);
        QByteArray points;
        for (qsizetype p = 0; p < l.points.size(); ++p) {
            JsonObjectWriter pw;
            pw.add(QLatin1StringView("lng_x"), l.points.at(p).first);
            pw.add(QLatin1StringView("lat_y"), l.points.at(p).second);
            if (p > 0)
                points.append(',');
            points.append(pw.finish());
        }
        QByteArray obj = w.finish();
        // Relies on finish() ending in the brace and on the object already having members, since
        // the text added next starts with a comma.
        obj.chop(1); // the closing brace: the points follow as the last member
        obj.append(QByteArrayLiteral(",\"polyLine\":[") + points + QByteArrayLiteral("]}"));
        if (i > 0)
            out.append(',');
        out.append(obj);
    }
    out.append(QByteArrayLiteral("],\"mrkType3\":[]}"));
    return out;
}

// Qt leaves "-", ".", "_" and "~" as they are unless they are listed as the second argument, so
// "1.5" becomes "1%2E5". Escaping "&", "+" and "=" keeps the document one single form field.
QByteArray pageFormBody(const QByteArray &json)
{
    return QByteArrayLiteral("JsonData=") + json.toPercentEncoding(QByteArray(), QByteArrayLiteral("-._~"));
}

// The choice is made anew on each call from USER_INFO.MAP_GUBUN; with any value but "1" the
// configured address is ignored.
QUrl boardPageUrl(const QString &configured)
{
    if (USER_INFO.MAP_GUBUN == QLatin1String("1"))
        return QUrl(configured);
    return QUrl(kv::deployment().mapServiceHost + QStringLiteral("/naver/windows/naverMultiMap_V01.html"));
}

QUrl mapBoardPageUrl()
{
    return boardPageUrl(gs_UrlWorkControl2Map);
}

// "1|12" gives kind "1" and one more token, and "1|" is still an answer, with an empty second
// token. A text without "|" gives an empty reply.
PageReply parsePageReply(const QString &alertText)
{
    PageReply r;
    r.tokens = alertText.split(QLatin1Char('|'));
    if (r.tokens.size() < 2)
        r.tokens.clear();
    return r;
}

// The flag is tested before the document, so an empty document with the flag off is NotAsked.
// Neither early return touches a running load or the page's readiness.
MapPage::Load MapPage::proc_GetWorkControl(const QByteArray &json, bool load, const QUrl &url)
{
    if (!load)
        return Load::NotAsked;
    if (json.isEmpty())
        return Load::Empty;
    if (FLoad1)
        m_sink->stopLoad();
    // The browser reports the load's start later; statements wait for the new page from now on.
    pageLoadStarted();
    m_sink->postPage(url, pageFormBody(json));
    return Load::Sent;
}

void MapPage::loadStarted()
{
    proc_WriteLog(QStringLiteral("Map Load Start"));
    FLoad1 = true;
    pageLoadStarted();
}

void MapPage::loadFinished(bool ok)
{
    proc_WriteLog(QStringLiteral("Map Load End"));
    FLoad1 = false;
    pageLoaded(ok);
}

// Reached both from the post and from the browser's own report, so it must stay harmless when run
// twice; it leaves the held statements alone.
void MapPage::pageLoadStarted()
{
    m_pageReady = false;
}

void MapPage::pageLoaded(bool ok)
{
    if (!ok)
        return;
    m_pageReady = true;
    m_dropped = 0;
    // The list is taken out before the loop, so anything that changes m_held while the scripts run
    // cannot disturb it. The page is already marked ready, so a statement issued meanwhile goes
    // straight to the sink.
    const QStringList held = std::exchange(m_held, {});
    for (const QString &statement : held)
        m_sink->runScript(statement);
}

// The statement text is built at the call, so a held one keeps the arguments of that moment. With
// 5002 statements during one load, 5000 are held, two are dropped and one log line is written, as
// m_dropped is zero only for the first.
void MapPage::run(const char *function, const QStringList &args)
{
    const QString statement = jsStatement(QString::fromLatin1(function), args);
    if (m_pageReady) {
        m_sink->runScript(statement);
        return;
    }
    if (m_held.size() < kHeldStatements)
        m_held.append(statement);
    else if (m_dropped++ == 0)
        proc_WriteLog(QStringLiteral("Map statements held beyond ") + QString::number(kHeldStatements) +
                      QStringLiteral(": later ones dropped until the page loads"));
}

// The initialisers depend on the declaration order in the class: m_own, then m_records, then the
// list references into it. A shared record must outlive the page, and so must the sink, which is
// kept as a plain pointer.
MapPage::MapPage(PageSink *sink, PageRecords *records, HideScope scope)
    : m_records(records ? *records : m_own), FSMARKER_ALL_WK_LIST(m_records.FSMARKER_ALL_WK_LIST),
      FSMARKER_LIST(m_records.FSMARKER_LIST), FSLINE_LIST(m_records.FSLINE_LIST),
      FSMARKER_HIDE_LIST(m_records.FSMARKER_HIDE_LIST), FSMARKER_ALLWK_HIDE_LIST(m_records.FSMARKER_ALLWK_HIDE_LIST),
      FSMARKER_ALLWK_SHOW_LIST(m_records.FSMARKER_ALLWK_SHOW_LIST), m_sink(sink), m_scope(scope)
{
}

// Only the record changes here; the statement is the caller's. The tests are negative so that Both
// passes each of them.
void MapPage::hide(const QString &id)
{
    if (m_scope != HideScope::RiderSide)
        addOnce(FSMARKER_HIDE_LIST, id);
    if (m_scope != HideScope::OrderSide)
        addOnce(FSMARKER_ALLWK_HIDE_LIST, id);
}

void MapPage::unhide(const QString &id)
{
    if (m_scope != HideScope::RiderSide)
        FSMARKER_HIDE_LIST.removeAll(id);
    if (m_scope != HideScope::OrderSide)
        FSMARKER_ALLWK_HIDE_LIST.removeAll(id);
}

// For an id already recorded in either list the marker is moved and shown, and image and info are
// not used; changeImgMarkers_v02 is the way to change those.
void MapPage::addmapMarkers_V02(const QString &lng, const QString &lat, const QString &image, const QString &info,
                                const QString &id, const QString &infoYn)
{
    if (FSMARKER_LIST.contains(id) || FSMARKER_ALL_WK_LIST.contains(id)) {
        showmoveMarkers_V02(id, lng, lat, infoYn);
        return;
    }
    run("addmapMarkers_V02", {lng, lat, image, info, id, infoYn});
    // The first letter of the id decides the list: "W" means a rider marker.
    addOnce(id.startsWith(QLatin1Char('W')) ? FSMARKER_ALL_WK_LIST : FSMARKER_LIST, id);
}

void MapPage::showmoveMarkers_V02(const QString &id, const QString &lng, const QString &lat, const QString &infoYn)
{
    run("showmoveMarkers_V02", {id, lng, lat, infoYn});
    unhide(id);
}

// Unlike showmoveMarkers_V02, this leaves the hidden lists as they are, so a marker recorded as
// hidden stays so.
void MapPage::moveMarkers_v02(const QString &id, const QString &lng, const QString &lat, const QString &info)
{
    run("moveMarkers_v02", {id, lng, lat, info});
}

void MapPage::changeImgMarkers_v02(const QString &id, const QString &image, const QString &info)
{
    run("changeImgMarkers_v02", {id, image, info});
}

void MapPage::showMarkers_V02(const QString &id, const QString &infoYn)
{
    run("showMarkers_V02", {id, infoYn});
    unhide(id);
}

void MapPage::hideMarkers(const QString &id)
{
    run("hideMarkers", {id});
    hide(id);
}

void MapPage::closeOverlay(const QString &id)
{
    run("closeOverlay", {id});
}

// An id already in FSLINE_LIST is redrawn through customPolyLine instead of being added twice.
void MapPage::addPolyLine(const QString &id, const QString &path, const QString &colour)
{
    if (FSLINE_LIST.contains(id)) {
        customPolyLine(id, path, colour);
        return;
    }
    run("addPolyLine", {id, path, colour});
    FSLINE_LIST.append(id);
}

void MapPage::customPolyLine(const QString &id, const QString &path, const QString &colour)
{
    run("customPolyLine", {id, path, colour});
}

void MapPage::movePolyLine(const QString &id, const QString &path, const QString &colour)
{
    run("movePolyLine", {id, path, colour});
}

// The id stays in FSLINE_LIST, so a later addPolyLine for it takes the customPolyLine path.
void MapPage::hidePolyLine(const QString &id)
{
    run("hidePolyLine", {id});
}

void MapPage::moveMap(const QString &lng, const QString &lat, const QString &zoom)
{
    run("moveMap", {lng, lat, zoom});
}

void MapPage::getInfo(const QString &what)
{
    // Set before the statement goes out, so the answer finds the tag in place. Any other kind
    // leaves the earlier tag.
    requestTag = what == QLatin1String("1") ? 1 : what == QLatin1String("2") ? 2 : requestTag;
    run("getInfo", {what});
}

// After this the next addmapMarkers_V02 with the id creates the marker anew.
void MapPage::forgetMarker(const QString &id)
{
    FSMARKER_LIST.removeAll(id);
    FSMARKER_ALL_WK_LIST.removeAll(id);
}

void MapPage::forgetLine(const QString &id)
{
    FSLINE_LIST.removeAll(id);
}

// With a shared record this empties the lists of the board's other page too. Held statements are
// not touched.
void MapPage::clearRecords()
{
    FSMARKER_ALL_WK_LIST.clear();
    FSMARKER_LIST.clear();
    FSLINE_LIST.clear();
    FSMARKER_HIDE_LIST.clear();
    FSMARKER_ALLWK_HIDE_LIST.clear();
    FSMARKER_ALLWK_SHOW_LIST.clear();
}

} // namespace kv::dispatch
