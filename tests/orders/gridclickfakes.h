/*
 * Turns each command a grid click gives into a line of text in call order, while the const
 * questions about the board are answered from plain members and leave no line. Commands also
 * change what later questions see: showing the board sets both flags, and a toggle edits the
 * listed orders. A test can preset those members, run the click code, then compare the lines
 * exactly.
 */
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
    // The store goes into the global lists too, one entry in each, so the code and its record stay
    // at the same index if they were level before. These entries outlive this object.
    void addStore(const QString &stCode) override
    {
        calls << QStringLiteral("AddStNo ") + stCode;
        gsl_StNo.append(stCode);
        TST_LIST st;
        st.ST_CODE = stCode;
        ST_LIST.append(st);
    }
    void loadStoreInfo(const QString &stCode) override { calls << QStringLiteral("GetStInfo ") + stCode; }
    bool orderBoardExists() const override { return boardExists; }
    bool orderBoardShowing() const override { return boardShowing; }
    void showDispatchBoard() override
    {
        calls << QStringLiteral("OpenBoard");
        boardExists = true;
        boardShowing = true;
    }
    bool orderBoardListed(const QString &ordNo) const override { return listed.contains(ordNo); }
    void toggleOnOrderBoard(const QString &ordNo, int type) override
    {
        calls << QStringLiteral("Map %1 %2").arg(ordNo).arg(type);
        // Type 1 flips membership: removeOne returns false for an order not listed, which is then
        // added. Another type is recorded but changes nothing.
        if (type == 1 && !listed.removeOne(ordNo))
            listed << ordNo;
    }
    void reloadGridColumns() override { calls << QStringLiteral("GridLoad"); }
};

} // namespace kv::test
