/*
 * Brings the board for a control type to the front and closes the others. A board that does not
 * exist yet is created and given its first read; one already open is just shown again. The wanted
 * board is shown before the others are released.
 */
#include "dispatch/boardopening.h"

#include "foundation/records/globals.h"

namespace kv::dispatch {

void openBoard(const QString &viewWorkControlType, BoardWindows &windows)
{
    using kv::menu::Board;
    const Board board = kv::menu::boardForType(viewWorkControlType);
    auto release = [&](Board other) {
        // A board that is not open leaves its ready flag untouched.
        if (!windows.exists(other))
            return;
        if (other == Board::Order)
            gb_WkFirstReadyDataO = false;
        else
            gb_WkFirstReadyData = false;
        windows.release(other);
    };
    if (board == Board::Rider || board == Board::Map) {
        windows.setWorkControlHintShown(false);
        if (!windows.exists(board)) {
            windows.create(board);
            // Tested before the flag is set below; afterwards it would always be true and
            // handOver() would never run.
            if (!gb_WkFirstReadyData)
                windows.handOver();
            gb_WkFirstReadyData = true;
            windows.firstRead(board);
            windows.setCheckColumnShown(false);
        }
        windows.show(board);
        release(board == Board::Map ? Board::Rider : Board::Map);
        release(Board::Order);
    } else {
        windows.setWorkControlHintShown(true);
        if (!windows.exists(Board::Order)) {
            windows.create(Board::Order);
            windows.selectFirstPage();
            gb_WkFirstReadyDataO = true;
            windows.firstRead(Board::Order);
            windows.setCheckColumnShown(true);
        }
        windows.show(Board::Order);
        release(Board::Rider);
        // Each batch serves one board only: an open map board would go stale, so it goes too.
        release(Board::Map);
    }
    // Runs on both paths, also when the wanted board was already open.
    windows.branchCloseUp();
}

} // namespace kv::dispatch
