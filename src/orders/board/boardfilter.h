#pragma once
// The order board's filter panel as criteria: the panel's inputs are read into one record, divided into
// eight groups (branches, search texts, share group, payment, status, distance, group mode, order paths
// and POS types), and each grid attached to the board gets the criteria lists of the groups whose
// inputs changed since that grid was last built. Every grid keeps its own change state, so a grid that
// was empty, hidden or attached later is built from the inputs of its first run; a run in which nothing
// changed for a grid leaves it alone.

#include "orders/grids/criteriafilter.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace kv::orders {

struct BoardFilterInputs
{
    QChar userKind; // first character of USER_TYPE_CD: '1' agent, '5' branch, '7' head office

    // Group 0: the branch picker.
    struct Branch
    {
        QString code;     // cccbBrCode's description
        QString dvryType; // cccbDvryTypeCD's description
    };
    QStringList selBrCode;           // gsl_SelBrCode
    bool allBranchesChecked = false; // item 0 ("전체") of the branch picker is checked
    QList<Branch> checkedBranches;   // the checked branch items, from the first branch item on

    // Group 1: effective search texts (trimmed; empty when blank or equal to the box's hint).
    QString tel, addr, name, wk, ordNo;

    // Group 2: own group, shared group and designated dispatch.
    bool ordIn = true, wkIn = true, ordInEnabled = false;
    bool myReadyCall = false, selectBaeCha = false, selectBaeChaEnabled = false;
    QStringList selDvryTypeCd; // gsl_SelDvryTypeCd
    struct Share
    {
        QString dvryType, shDvryType, dvryShareType;
    };
    QList<Share> shareGroups; // SHARE_GROUP_LIST
    QString nowText;          // "yyyy-MM-dd hh:mm:ss": the share-time cut-off of designated dispatch

    // Group 3: payment buttons.
    bool payAll = true, payCash = false, payCard = false, payPre = false;

    // Group 4: status buttons.
    bool stAll = true;
    bool stAcc = false, stReady = false, stBaecha = false, stPickup = false, stEnd = false, stCancel = false,
         stWait = false, stQue = false;

    // Group 5: distance limit in km (9999: unlimited).
    double distance = 10;

    // Group 6: group mode.
    bool selectGrp = true, selectGrpEnabled = true;

    // Group 7: agents' order paths and POS types (tags of the checked items from item 1) and the pickers'
    // display texts.
    QStringList pathTags, posTags;
    QString pathText, posText;
};

// The search texts in force as the user reads them ("가맹점명 [데모가게 1]", several joined by ", "); empty
// when no search box holds a criterion. A box can hold text the user did not type (an incoming store call
// writes the store's name): the board shows this text so that no criterion hides orders unseen. Beside a
// text, the status and payment buttons that narrow the list are named too ("상태 [요청]", "결제 [현금]").
QString searchCriteriaText(const BoardFilterInputs &in);

// The state text of each group; only equality between two runs matters.
inline constexpr int kFilterGroups = 8;
std::array<QString, kFilterGroups> filterStates(const BoardFilterInputs &in);

enum class BoardGrid
{
    Live,      // CTV_MAIN
    Completed, // CTV_MAIN_COMP
    Store      // CTV_TAKEOUT
};

// The criteria lists one group puts on one grid (list key and list; an empty list clears its key).
QList<QPair<QString, FilterList>> groupLists(BoardGrid grid, int group, const BoardFilterInputs &in);

class BoardFilter
{
public:
    // Attaches a grid's filter model; the first run builds every group for it. Not owned.
    void attach(BoardGrid grid, GridFilterProxy *proxy);
    void detach(GridFilterProxy *proxy);

    struct RunResult
    {
        QList<int> changedGroups; // groups whose state differed for at least one grid
        int rebuiltGrids = 0;     // grids whose rows were re-evaluated
        bool failed = false;
    };
    // One run: every grid gets the lists of its changed groups and is re-evaluated once. A failure is
    // logged ("proc_filter" or "proc_filter_comp", the step and the message); the grid's filter is still
    // applied with what was built, and the groups that failed are built again on the next run.
    RunResult run(const BoardFilterInputs &in);

    // Test seam: runs before a group is built for a grid (may throw). The program has nothing to do there,
    // so it stays unset and is no service.
    std::function<void(BoardGrid, int group)> beforeBuild;

private:
    struct Target
    {
        BoardGrid grid;
        QPointer<GridFilterProxy> proxy;
        std::array<QString, kFilterGroups> built;
        std::array<bool, kFilterGroups> valid{};
    };
    QList<Target> m_targets;
};

} // namespace kv::orders
