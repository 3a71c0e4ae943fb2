#pragma once
// What the modify page shows for a loaded order beyond its plain fields, decided without a window: the
// same-day action panel, the rights of the status groups' buttons (settlement, cancel settlement,
// re-taking, designated dispatch), the cooking label and its countdown, the take-out and read-time
// combos, the pay buttons and the fee label. The page applies the results (loadedorderpanel.cpp).

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace kv::intake {

// ---- The same-day action panel ----
struct SameDayPanel
{
    bool known = false; // a status of the panel's table (others change nothing)
    QString pressed;    // the status indicator pressed ("CBT_1001"...)
    bool editVisible = false;
    bool reqVisible = false, reqEnabled = false;
    QString reqCaption;
    int reqTag = 0;
    bool cancelVisible = false, cancelEnabled = true;
    bool chgVisible = false, chgEnabled = false;
    QString chgCaption;
    int chgTag = 0;
    bool panelVisible = false;
};
// The panel of a same-day order by its status. Without the user's "same-day normal" setting (1) every
// action button is hidden, whatever the status, but the panel shows.
SameDayPanel sameDayPanelOf(const QString &status, int sameDayNormalType);

// ---- The status groups' buttons ----
struct ButtonRule
{
    QString name; // object name of the button
    bool enabled = true;
    QString caption;  // empty: unchanged
    int fontSize = 0; // 0: unchanged
    int tag = -1;     // -1: unchanged
};
struct StatusRulesInput
{
    QString status;          // C_2
    bool takeOut = false;    // C_13 not "N"
    QString shareGroup;      // edtShareGroup: "1" restricts a requested order
    QString settlement;      // C_69: "A" allows the settlement actions
    QChar userKind;          // first character of USER_TYPE_CD: '7' head office, '5' branch
    bool reTaken = false;    // C_70 not "0" (an empty one counts as re-taken)
    bool goodsFixed = false; // the order path C_3 is in gsl_O3Flag3
    QString orderType;       // C_1
};
struct StatusRules
{
    bool allButtonsOff = false;   // every status action button off before the rules below
    QList<ButtonRule> buttons;    // in the order they apply
    bool hideDispatchTab = false; // the tab "지정배차" (take-out orders)
    bool lockGoods = false;       // the goods tree and the menu tab disabled
    bool lockCookingTime = false; // the cooking combo disabled
    bool showAddPrice = false;    // edAddPrice and lbPenalty shown
};
// The rules of an ordinary (not same-day) order.
StatusRules statusRulesOf(const StatusRulesInput &in);
// Whether the order counts as re-taken by C_70.
bool isReTaken(const QString &c70);

// ---- The cooking label ----
struct CookingLabel
{
    QString caption;
    QString background; // "#E9EEF5", "#FF6A6A"; empty: none
    int minutes = 0;    // the signed count (negative: still to go)
};
// status C_2, cook-after-dispatch flag C_60, cooking minutes C_43, cooking start C_67; now is the
// foundation's clock (func_StatusMinText).
CookingLabel cookingLabelOf(const QString &status, const QString &cookAfterFlag, const QString &cookMinutes,
                            const QString &cookStart);

// ---- The time combos ----
// The take-out combo's minutes: 0 without a take-out time; the bucket of the time of day of C_14 minus
// C_11 otherwise. Nothing when a time cannot be read (the load stops there).
std::optional<int> takeOutComboValue(const QString &orderTime, const QString &takeOutTime);
// The read-time combo's minutes: the bucket of the time from now to C_11 plus C_59 minutes (0 once that
// moment has passed). Nothing when the order time cannot be read.
std::optional<int> readTimeComboValue(const QString &orderTime, const QString &leadMinutes, const QDateTime &now);

// ---- Payment ----
struct PayButtons
{
    enum Down
    {
        None,
        Card,
        Cash,
        Prepaid
    };
    Down down = None;
    bool cardEnabled = true, cashEnabled = true, prepaidEnabled = true;
    QString prepaidCaption; // empty: unchanged; else "선결제", CR and the pay kind's caption
    int prepaidFontSize = 0;
};
// payTiming C_34, payKind C_35, payKindCaption the caption the main window's pay-kind list shows for it,
// pathFlag1 the order path is in gsl_O3Flag1, pathTag the tag of the selected order-path item (nothing
// when C_3 selects no item: the buttons stay as they are).
PayButtons payButtonsOf(const QString &payTiming, const QString &payKind, const QString &payKindCaption, bool pathFlag1,
                        std::optional<int> pathTag);

// ---- The fee label ----
struct FeeLabel
{
    QString caption, style;
};
// A delivery order's fee label by the surcharge C_51: the fee word on #E9EEF5 (12 pt), or the word, a line
// feed, "할증:" and the surcharge on #FF6A6A (11 pt) when it is above 0.
FeeLabel feeLabelOf(const QString &feeWord, const QString &surcharge);

} // namespace kv::intake
