#pragma once
// What the map board's keys and menus open outside the board: the main window's modify pages, its rider
// message sender and compose window, and the rider-choice window for the board's checked orders.

#include "dispatch/mapboard/mapkeys.h"

namespace kv {

class MapDeskMainServices : public dispatch::MapDeskServices
{
public:
    void openModify(const QString &ordNo, const QString &status, const QString &origin, const QString &num,
                    const QString &orderType, const QString &shareGroup) override;
    void openCourierModify(const QString &ordNo, const QString &status, const QString &origin,
                           const QString &num) override;
    void sendRiderText(int tag, const QString &text, const QString &wkCode) override;
    void sendMessage(const TMSG_LIST &msg) override;
    void openCompose(const TMSG_LIST &msg, const QString &receiptNo, const QString &grpName, bool focusBody) override;
    void openRiderChoiceChecked(const std::function<QList<orders::CheckedOrder>()> &checked) override;
};

// The program's one instance, installed on the map board when it is created.
MapDeskMainServices &mapDeskMainServices();

} // namespace kv
