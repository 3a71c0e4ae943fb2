#pragma once
// The main window's side of the past-order window: its rows open the modify pages of the intake host,
// register and load stores, and reach the card slips and the rider dispatch restriction through the main
// window's routines.

#include "orders/past/pastorderservices.h"

namespace kv {

class PastOrderMainServices : public orders::PastOrderServices
{
public:
    void openModify(const QString &ordNo, const QString &status, const QString &origin, const QString &num,
                    const QString &orderType, const QString &shareGroup) override;
    void openCourierModify(const QString &ordNo, const QString &status, const QString &origin,
                           const QString &num) override;
    void addStore(const QString &stCode) override;
    void loadStoreInfo(const QString &stCode) override;
    void openCardSlips(const QString &ordNo, const QString &gubun) override;
    void openWorkLimit(const QString &stCode, const QString &wkCode) override;
    void applyStatusColours() override;
    void reloadGridColumns() override;
};

// The program's one instance, installed on the past-order window at start-up.
PastOrderMainServices &pastOrderMainServices();

} // namespace kv
