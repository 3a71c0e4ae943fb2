#pragma once
// The map board's function keys, its message items and the menu items that open other windows, without
// widgets. The window forwards key presses (only presses, with their real key) and menu clicks here; the
// search boxes it owns come through MapKeyTarget, the main window's services through MapDeskServices.

#include "dispatch/mapboard/mapactions.h"
#include "foundation/records/records_reference.h"

#include <QEvent>
#include <QString>

#include <functional>

namespace kv::dispatch {

// The function key (1 to 12) of a key event, 0 for anything else: releases, repeats of other kinds and
// characters never act, whatever their code.
int functionKeyOf(QEvent::Type type, int qtKey);

// What F1 to F3 do with a search box: focus it (it shows its hint), reset the filter and focus it (it
// holds a search text), or only focus the map panel (it holds blanks).
enum class SearchKeyStep
{
    FocusBox,
    ResetAndFocus,
    FocusPanel
};
SearchKeyStep searchKeyStep(const QString &text, const QString &hint);

// The main window's services the items use.
class MapDeskServices
{
public:
    virtual ~MapDeskServices() = default;
    // The main window's modify pages of a delivery and of a courier order (TFRM_MAIN.proc_Ord_Modify and
    // proc_Ord_Modify_Quick; origin "1" from a board).
    virtual void openModify(const QString &ordNo, const QString &status, const QString &origin, const QString &num,
                            const QString &orderType, const QString &shareGroup) = 0;
    virtual void openCourierModify(const QString &ordNo, const QString &status, const QString &origin,
                                   const QString &num) = 0;
    // TFRM_MAIN.procWkMsgSend: a preset of the rider menu to the rider.
    virtual void sendRiderText(int tag, const QString &text, const QString &wkCode) = 0;
    // TFRM_MAIN.proc_Send_Message: sends and reports the outcome.
    virtual void sendMessage(const TMSG_LIST &msg) = 0;
    // The compose window FRM_SEND_MSG with the prepared record; focusBody puts the cursor in its body.
    virtual void openCompose(const TMSG_LIST &msg, const QString &receiptNo, const QString &grpName,
                             bool focusBody) = 0;
    // The rider-choice window for the checked rider orders of the board (read again when the window
    // assigns).
    virtual void openRiderChoiceChecked(const std::function<QList<orders::CheckedOrder>()> &checked) = 0;
};

// The main window's services as the program installs them (nothing until then).
void installMapDeskServices(MapDeskServices *services);
MapDeskServices *installedMapDeskServices();

// The window's search boxes and panels that F1 to F3 use: 1 rider name, 2 store name, 3 destination.
class MapKeyTarget
{
public:
    virtual ~MapKeyTarget() = default;
    virtual QString searchText(int box) const = 0;
    virtual QString searchHint(int box) const = 0;
    // Focus the map panel, then (withBox) the box.
    virtual void focusSearch(int box, bool withBox) = 0;
    // "초기화" of the rider filter (box 1) or of the waiting-order filter (boxes 2, 3).
    virtual void resetSearch(int box) = 0;
};

// The record of a preset message about the focused rider order; storeTel is the phone of the order's store
// (used by tag 5).
TMSG_LIST mapPresetRecord(int tag, const QString &text, const MapSelection &sel, const QString &storeTel);
// The compose window's record about the focused rider order ("직접입력" of the order menu).
TMSG_LIST mapOrderComposeRecord(const MapSelection &sel);

class MapBoardKeys
{
public:
    MapBoardKeys(MapBoardActions &actions, MapDeskServices &desk, MapKeyTarget &target)
        : m_actions(actions), m_desk(desk), m_target(target)
    {
    }

    // The rider of the last right click in the rider grid (or of F4; FSELECT_WK_CODE).
    void setMenuRider(const QString &wkCode) { m_menuRider = wkCode; }
    const QString &menuRider() const { return m_menuRider; }
    // The store code of the focused rider-order row (CTV_WK_ORD_ORD_ST_CODE).
    QString focusedStoreCode;
    // The store's phone by its code (ST_LIST through gsl_StNo); tests give their own.
    std::function<QString(const QString &stCode, bool *found)> storeTel;
    // The checked rows of the rider-order grid (CTV_WK_ORD_CHK "Y").
    std::function<QList<orders::CheckedOrder>()> checkedRiderOrders;

    // Function key 1 to 12 (see functionKeyOf); other numbers do nothing.
    void functionKey(int fkey);

    // A preset about the focused rider order to its rider.
    void sendOrderPreset(int tag, const QString &text);
    // The rider menu's presets and its "직접입력", the order menu's "직접입력".
    void sendRiderPreset(int tag, const QString &caption);
    void composeToRider();
    void composeAboutOrder();
    // "주문수정[F10]" and "체크주문 지정배차[F9]".
    void openOrderModify();
    void chooseRiderForChecked();

private:
    void searchKey(int box);

    MapBoardActions &m_actions;
    MapDeskServices &m_desk;
    MapKeyTarget &m_target;
    QString m_menuRider;
};

} // namespace kv::dispatch
