#pragma once
// What the map board's keys and menus open outside the board: the main window's modify pages, its rider
// message sender and compose window, and the rider-choice window for the board's checked orders.

#include "dispatch/mapboard/mapkeys.h"

namespace kv {

class MapDeskMainServices : public dispatch::MapDeskServices
{
public:
    void proc_Ord_Modify(const QString &sOrdNo, const QString &sStCd, const QString &sOrdGubun, const QString &sNum,
                         const QString &sOrderType, const QString &sShareGroup) override;
    void proc_Ord_Modify_Quick(const QString &sOrdNo, const QString &sStCd, const QString &sOrdGubun,
                               const QString &sNum) override;
    void procWkMsgSend(int iTag, const QString &sMsg, const QString &sWkCode) override;
    void proc_Send_Message(const TMSG_LIST &msg) override;
    void openCompose(const TMSG_LIST &msg, const QString &receiptNo, const QString &grpName, bool focusBody) override;
    void openRiderChoiceChecked(const std::function<QList<orders::CheckedOrder>()> &checked) override;
};

// The program's one instance, installed on the map board when it is created.
MapDeskMainServices &mapDeskMainServices();

} // namespace kv
