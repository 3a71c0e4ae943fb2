#pragma once
// The map page of a dispatch board, seen from the board: the page is loaded by a form POST that carries
// the first picture as one JSON document ("JsonData"), then changed by JavaScript statements, and it
// answers through alert texts of "|"-separated tokens. MapPage builds the document and the statements and
// keeps the board's record of what the page holds (marker, line and hidden/shown lists), so that a
// marker is created once and afterwards moved, shown or hidden.
//
// Texts from the server (names, addresses) go into the document through a JSON writer and into every
// statement as an escaped JavaScript string literal: the page reads back exactly the texts sent.

#include "widgets/web/pagescript.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace kv::dispatch {

// The page-neutral parts are shared with the other pages of the console.
using kv::jsLiteral;
using kv::jsStatement;
using kv::PageSink;

// A marker object of the page document.
struct MarkerJson
{
    QString lng_x, lat_y, pin_type, pin_info, pin_index, info_yn;
};

// A line object of the page document: its id, colour and points (longitude, latitude).
struct LineJson
{
    QString line_index, line_color;
    QList<QPair<QString, QString>> points;
};
// The line of a coordinate text of longitudes and latitudes alternating, separated by ","; nothing when
// the text holds no pair.
std::optional<LineJson> lineFromCoordinates(const QString &id, const QString &colour, const QString &coordinates);

// The page document: centre and level, the markers and the lines ("mrkType2"); nothing else.
QByteArray makePageJson(const QString &lngX, const QString &latY, const QString &mapLevel,
                        const QList<MarkerJson> &markers, const QList<LineJson> &lines = {});
// The form body that carries the document: "JsonData=" and the document, every byte that is not a
// letter or digit as a percent escape.
QByteArray pageFormBody(const QByteArray &json);

// The page address of a board: the server's configured page (configured) once the configuration list
// came, else the built-in page on the platform's map-page host.
QUrl boardPageUrl(const QString &configured);
// The map board's page (WORK_CONTROL2).
QUrl mapBoardPageUrl();

// An answer of the page, split at "|": kind and tokens (token 0 is the kind). Empty when the text has
// fewer than two tokens.
struct PageReply
{
    QStringList tokens;
    bool isEmpty() const { return tokens.size() < 2; }
    QString kind() const { return tokens.value(0); }
};
PageReply parsePageReply(const QString &alertText);

// What the pages of a board hold: the ids of the markers and lines created and of the hidden markers.
// A board with two pages keeps one record for both, each page with its own hidden list.
struct PageRecords
{
    QStringList FSMARKER_ALL_WK_LIST;     // rider markers created
    QStringList FSMARKER_LIST;            // other markers created (stores, destinations)
    QStringList FSLINE_LIST;              // lines created
    QStringList FSMARKER_HIDE_LIST;       // hidden markers
    QStringList FSMARKER_ALLWK_HIDE_LIST; // hidden markers (rider side)
    QStringList FSMARKER_ALLWK_SHOW_LIST; // rider markers shown
};

class MapPage
{
public:
    // Which hidden lists a hide or show updates: both (a board with one page), only the rider side
    // (FSMARKER_ALLWK_HIDE_LIST: the all-riders page of a two-page board) or only the order side
    // (FSMARKER_HIDE_LIST: its rider page).
    enum class HideScope
    {
        Both,
        RiderSide,
        OrderSide
    };
    // records: shared with another page of the board; nothing gives the page its own.
    explicit MapPage(PageSink *sink, PageRecords *records = nullptr, HideScope scope = HideScope::Both);
    MapPage(const MapPage &) = delete;
    MapPage &operator=(const MapPage &) = delete;

    // ---- Loading ----
    enum class Load
    {
        NotAsked, // the load flag was off
        Empty,    // no document: nothing sent, the user is told there is no position
        Sent
    };
    // Posts the document to url; a running load is stopped first.
    Load proc_GetWorkControl(const QByteArray &json, bool load, const QUrl &url);
    // The browser started or finished a load (logged, FLoad1 follows, and the page's readiness below).
    void loadStarted();
    void loadFinished(bool ok = true);
    bool FLoad1 = false;
    // The page's script can take statements only once its document has loaded. Until the first load ends,
    // and from a new post or load start to that load's end, statements are held (up to kHeldStatements,
    // later ones dropped) and run in their order when a load ends well. A load that ended otherwise (stopped
    // for the next post, or failed) leaves them held for the next one.
    void pageLoadStarted();
    void pageLoaded(bool ok = true);
    bool pageReady() const { return m_pageReady; }
    static constexpr int kHeldStatements = 5000;

    // ---- Statements ----
    void addmapMarkers_V02(const QString &lng, const QString &lat, const QString &image, const QString &info,
                           const QString &id, const QString &infoYn);
    void showmoveMarkers_V02(const QString &id, const QString &lng, const QString &lat, const QString &infoYn);
    void moveMarkers_v02(const QString &id, const QString &lng, const QString &lat, const QString &info);
    void changeImgMarkers_v02(const QString &id, const QString &image, const QString &info);
    // infoYn: the marker's info box shown ("Y") or not.
    void showMarkers_V02(const QString &id, const QString &infoYn = QStringLiteral("Y"));
    void hideMarkers(const QString &id);
    void closeOverlay(const QString &id);
    void addPolyLine(const QString &id, const QString &path, const QString &colour);
    void customPolyLine(const QString &id, const QString &path, const QString &colour);
    void movePolyLine(const QString &id, const QString &path, const QString &colour);
    void hidePolyLine(const QString &id);
    void moveMap(const QString &lng, const QString &lat, const QString &zoom);
    // Asks for the zoom level ("1") or the centre ("2"); the request tag says how the answer is read.
    void getInfo(const QString &what);
    int requestTag = 0;

    // Forgets a marker or line without a statement (its drawing is gone already).
    void forgetMarker(const QString &id);
    void forgetLine(const QString &id);
    // Empties every record list: a new page holds nothing of the old one.
    void clearRecords();

    // ---- What the page holds (the record, shared or its own) ----
private:
    PageRecords m_own;
    PageRecords &m_records;

public:
    QStringList &FSMARKER_ALL_WK_LIST;
    QStringList &FSMARKER_LIST;
    QStringList &FSLINE_LIST;
    QStringList &FSMARKER_HIDE_LIST;
    QStringList &FSMARKER_ALLWK_HIDE_LIST;
    QStringList &FSMARKER_ALLWK_SHOW_LIST;
    PageRecords &records() { return m_records; }

private:
    void run(const char *function, const QStringList &args);
    void hide(const QString &id);
    void unhide(const QString &id);

    PageSink *m_sink;
    HideScope m_scope;
    bool m_pageReady = false;
    QStringList m_held;
    int m_dropped = 0;
};

} // namespace kv::dispatch
