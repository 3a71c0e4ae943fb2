#pragma once
// What the order board's grid clicks open outside the board: the main window's modify pages, its store
// list, the order-driven dispatch board and the settings window's column list.

#include "orders/grids/gridclicks.h"

namespace kv {

class BoardGridClickServices : public orders::GridClickServices
{
public:
    void openModify(const QString &ordNo, const QString &status, const QString &origin, const QString &num,
                    const QString &orderType, const QString &shareGroup) override;
    void openCourierModify(const QString &ordNo, const QString &status, const QString &origin,
                           const QString &num) override;
    void addStore(const QString &stCode) override;
    void loadStoreInfo(const QString &stCode) override;
    bool orderBoardExists() const override;
    bool orderBoardShowing() const override;
    void showDispatchBoard() override;
    bool orderBoardListed(const QString &ordNo) const override;
    void toggleOnOrderBoard(const QString &ordNo, int type) override;
    void reloadGridColumns() override;
};

// The program's one instance, installed on the board at start-up.
BoardGridClickServices &boardGridClickServices();

} // namespace kv
