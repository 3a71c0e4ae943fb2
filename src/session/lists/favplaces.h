#pragma once
// A store's frequent places: the place groups and the places of one store, loaded from the server once
// per run (or afresh after the store's places were edited) into its ST_LIST row.

#include <QString>
#include <QStringList>

struct TST_LIST;

namespace kv::session {
class ServerCalls;
}

namespace kv {

// Loads the groups and places of store stCode ("CS00_07_V05") into its ST_LIST row. Nothing happens for
// a blank or unknown code, or when the store is loaded already and reload is false. A read whose reply
// is lost or refused, on any of its pages, keeps what the row held. Failures are logged. True when the row holds the
// store's places as the server gave them (loaded before, or now); false for a blank or unknown code and a failed read.
bool proc_St_Favarity3(const QString &stCode, bool reload);

// What a read of a store's places came to.
enum class PlacesRead
{
    NoStore, // a blank or unknown code: nothing was asked
    Held,    // loaded before and no reload asked: nothing was asked
    Read,    // the server's places are in the row now
    Failed,  // no reply, an unreadable or a refused one: the row keeps what it held (logged)
};
PlacesRead readStorePlaces(const QString &stCode, bool reload);

// Tells the user that a store's places could not be read (readStorePlaces gave Failed): the system's
// read-failure text (LAN_NET_FAIL, box "I"). The row keeps what it held, so the page's lists keep showing it.
void tellPlacesNotRead(kv::session::ServerCalls &calls);

// The reply pages of one load applied to a store row (reset and first-use steps already done): each
// page's groups (OUT_ROW1), then its places (OUT_ROW2). A refused page ends the reading; a place whose
// group is unknown is dropped. False when a page was refused.
bool applyFavarityPages(TST_LIST &st, const QStringList &pages);

// Empties a loaded store's places and groups down to the built-in group "기타", or makes that group on
// first use.
void prepareFavarity(TST_LIST &st, bool reload);

} // namespace kv
