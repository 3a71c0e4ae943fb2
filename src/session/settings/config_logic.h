#pragma once
// The settings window's rules without the window: which key each switch writes and in which form, the
// conversions of the lists and radios, the board choice, the stage-time display, the order-column list
// and the order-app matching decision. The window binds its controls to these; tests drive them directly.

#include "foundation/system/inifile.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>
#include <span>

struct TCONFIG_CODE_LIST;

namespace kv::config {

// How a two-state control writes its key.
enum class SwitchForm
{
    OneZero, // "1" / "0"
    YesNo,   // "Y" / "N"
};

struct SwitchKey
{
    const char *control; // objectName of the check box
    const char *section;
    const char *key;
    SwitchForm form;
};

// Every check box of the basic pages that writes one key the moment it changes.
std::span<const SwitchKey> switchKeys();
const SwitchKey *findSwitch(const QString &control);
// Whether the record behind the switch is on right now (what the box shows when the page loads).
bool switchShowsOn(const SwitchKey &entry);
// Writes the switch through the settings writer (file and record); false when the file refused it.
bool writeSwitch(IniFile &ini, const SwitchKey &entry, bool on);

// Message-time radios: the tags 1000, 1500, 2000; the radio index (0..2) of a stored time, none for others.
inline constexpr int msgTimeTags[3] = {1000, 1500, 2000};
std::optional<int> msgTimeRadio(int storedMs);

// Font-size list "8" ... "14": the index a stored size shows (0 when it is not in the list), and the size a
// box text gives (10 when not a number).
QStringList fontSizeItems();
int fontSizeIndex(int storedSize);
int fontSizeFromText(const QString &text);

// The board choice: type "1" orders, "2" riders (view 1 up / 2 left), "3" map (view 3 right / 4 left).
struct BoardChoice
{
    QString type;
    int view = 0;
    bool restartMessage = false;
};
// A board radio clicked: layoutFirst is radWorkWkControl2001Up for type 2 and radMapWkRight for type 3.
BoardChoice chooseBoard(const QString &newType, bool layoutFirst, const QString &storedType, int storedView);
// A layout radio clicked while storedType is the board type; type "1" keeps the stored view.
BoardChoice chooseLayout(bool layoutFirst, const QString &storedType, int storedView);
inline const QString restartMessage = QStringLiteral("프로그램을 재시작 하여야 정상적으로 적용됩니다.");

// Stage-time display: entry index (0..3 for 2001, 3001, 3003, 4001) of USER_SET.ORDER_TIME_VIEW.
QString stageTimeValue(const QString &orderTimeView, int index);
// The new ORDER_TIME_VIEW text with entry index set to value ("0".."2"); shorter texts are padded "0".
QString withStageTime(const QString &orderTimeView, int index, const QString &value);
inline const QString stageTimeMessage = QStringLiteral("배달 && 테이크에서 초기화 검색 이후 적용됩니다.");

// Order-grid column list: which of captions show checked (hidden) from the ORD_COLUMN lines
// ("caption=0" hides, "caption=1" shows).
QList<bool> hiddenColumns(const QStringList &captions, const QStringList &ordColumnLines);
// Replaces section ORD_COLUMN with one key per non-empty caption: "0" when hidden, "1" when shown.
bool writeHiddenColumns(IniFile &ini, const QStringList &captions, const QList<bool> &hidden);

// Order-app matching of one store and one app: what the save sends.
enum class MatchAction
{
    None,
    Insert,
    Update,
};
// No number and a new name: insert; a number and a changed name: update. A store's name kept without a
// number is an insert whose outcome was unknown (the caller keeps the sent name then): nothing is sent for it
// until the name is changed.
MatchAction matchAction(const QString &number, const QString &name, const QString &storedName);

// Free text a user types into a request value: the value separator would shift every later value, so the
// text is refused. An empty message when the text may be sent, else the message to show.
QString requestValueProblem(const QString &fieldLabel, const QString &text);

// Region page: the provinces the test mode never searches (their boxes are disabled and off).
bool regionDisabledInTestMode(int province);

// Serial port names as the lists show them: each cut before its first blank.
QStringList portItems(const QStringList &portNames);

// The caller-ID server picker: items are "직접입력" then one per server (description, address). Which item
// the stored name or address selects (0 when none; the last match wins) and the address and name it gives.
struct CidServerChoice
{
    int index = 0;
    QString address; // what the address edit shows
    QString name;    // the server name the record holds afterwards
};
CidServerChoice chooseCidServer(const QList<QPair<QString, QString>> &servers, const QString &svrName,
                                const QString &serverIp);
// The caller-ID servers of the server configuration list: its rows of kind "CID" (CFG_NAME the
// description, CFG_VALUE the address), in list order; rows without an address or marked inactive (a
// DATA_STATUS other than "1" or empty) are left out.
QList<QPair<QString, QString>> cidServerList(const QVector<TCONFIG_CODE_LIST> &rows);
// The store picker of the caller-ID frames: an empty item, then one per store (name, code), in list order.
QList<QPair<QString, QString>> cidStoreItems();

// PRT_OUT as the four copy switches (customer, store, kitchen all, kitchen per goods); empty reads "0110".
std::array<bool, 4> printCopies(const QString &prtOut);

} // namespace kv::config
