#pragma once
// The board's rider list: the riders that changed since the last answer ("CSDVRY") merged into the rider
// table MY_WORKER, the rider counters of the board's checked branches and of the main window's delivery
// branches kept by difference, and the riders whose rows and map markers must be redrawn noted for the
// open dispatch board. The merge is a plain function; the load sends the request without blocking.

#include "foundation/system/services.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>

namespace kv::orders {

// The seven rider counters of one set of branches.
struct RiderCounts
{
    int workOut = 0, rest = 0, work = 0, wait = 0, c3001 = 0, c3003 = 0, c4001 = 0;
    bool operator==(const RiderCounts &o) const = default;
};

// Counts the riders of MY_WORKER whose branch is in branches (what a recount from scratch gives).
RiderCounts countRiders(const QStringList &branches);
// The global counters of the board's checked branches and of the main window's delivery branches.
RiderCounts boardRiderCounts();
RiderCounts mainRiderCounts();
void setMainRiderCounts(const RiderCounts &c);

class RiderList
{
public:
    inline static const QString kProc = QStringLiteral("CSDVRY");
    inline static const QString kCallType = QStringLiteral("SWK2");

    // The main window's delivery branches (its own counter set); empty: none. A merge that finds this set
    // or the board's (gsl_SelBrCode) changed since the last merge first recounts that set's counters.
    QStringList mainBranches;

    static QString requestParams();
    // Merges the reply pages: a failing or unreadable page is logged and ends the reading; the first
    // page's stamp replaces gs_DvryListStamp when it succeeded. False when no page came.
    bool apply(const QStringList &pages);
    // Merges one split row (skipped unless value 5 is a whole number other than 0).
    void applyRow(const QStringList &items);

private:
    void applyRow(const QList<QStringView> &values);
    void noteOnce(QStringList &list, QSet<QString> &seen, const QString &code);
    void recountChangedSets();
    QSet<QString> m_refreshSeen, m_posSeen;
    // The branch sets the board's and the main window's counters were last moved for.
    QStringList m_boardCounted, m_mainCounted;
    quint64 m_countedGeneration = 0; // the rider table's generation the counters were kept against
};

class RiderListLoad : public QObject
{
    Q_OBJECT
public:
    explicit RiderListLoad(QObject *parent = nullptr);

    RiderList list;
    int timeoutMs = 30000;
    // After the rows were merged (the main window redraws its rider grid with False).
    kv::Hook<void(bool)> procUpdateWorkerGrid{"riders.redrawWorkerGrid"};
    // The main window's delivery branches, read before each merge (unset: reported missing, and
    // list.mainBranches stays).
    kv::Hook<QStringList()> mainBranchList{"riders.mainBranchList"};

    // Queues the request (nothing for a call-centre agent or without a head office); it goes out after
    // whatever the connection carries. Asked for while one waits, it is that one.
    void proc_Dvry_List();

    inline static const QString kKind = QStringLiteral("riders");

signals:
    void loaded(bool ok);

private:
    void take(const QList<QByteArray> &pages, bool ok);
};

} // namespace kv::orders
