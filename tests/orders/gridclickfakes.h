#pragma once
// A recording stand-in for what the grid clicks open outside the board: every call as one text line, and
// an order-driven dispatch board that the main window's button brings up.

#include "foundation/records/globals.h"
#include "orders/grids/gridclicks.h"

#include <QStringList>

namespace kv::test {

class RecordingGridServices : public kv::orders::GridClickServices
{
public:
    QStringList calls;
    bool boardExists = false;
    bool boardShowing = false;
    QStringList listed; // the board's multi-order grid

    void openModify(const QString &ordNo, const QString &status, const QString &origin, const QString &num,
                    const QString &orderType, const QString &shareGroup) override
    {
        calls << QStringLiteral("Modify %1|%2|%3|%4|%5|%6").arg(ordNo, status, origin, num, orderType, shareGroup);
    }
    void openCourierModify(const QString &ordNo, const QString &status, const QString &origin,
                           const QString &num) override
    {
        calls << QStringLiteral("Quick %1|%2|%3|%4").arg(ordNo, status, origin, num);
    }
    void proc_Add_StNo(const QString &sStCode) override
    {
        calls << QStringLiteral("AddStNo ") + sStCode;
        gsl_StNo.append(sStCode);
        TST_LIST st;
        st.ST_CODE = sStCode;
        ST_LIST.append(st);
    }
    void proc_GetStInfo(const QString &sStCode) override { calls << QStringLiteral("GetStInfo ") + sStCode; }
    bool orderBoardExists() const override { return boardExists; }
    bool orderBoardShowing() const override { return boardShowing; }
    void btnMainTopWorkControlClick() override
    {
        calls << QStringLiteral("OpenBoard");
        boardExists = true;
        boardShowing = true;
    }
    bool orderBoardListed(const QString &sOrderNo) const override { return listed.contains(sOrderNo); }
    void proc_OrderAddDelInMap(const QString &sOrderNo, int iType) override
    {
        calls << QStringLiteral("Map %1 %2").arg(sOrderNo).arg(iType);
        if (iType == 1 && !listed.removeOne(sOrderNo))
            listed << sOrderNo;
    }
    void proc_Ord_Grid_Load() override { calls << QStringLiteral("GridLoad"); }
};

} // namespace kv::test
