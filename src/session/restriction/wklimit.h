#pragma once
// A rider's dispatch restriction towards one store, without widgets: loading the current state, the
// names and the history of changes ("CS07_33_V01"), and saving a new state with its reason
// ("CS07_35_V01"). The save's values (user, rider, store, state, reason) and its separator refusal are
// shared by every window that changes a restriction: the order board's restriction window, the people
// screen's restriction tab and the store screen. Each keeps its own call type and reply handling. The
// neighbours (the connection, boxes, the log) come through WorkLimitServices so tests drive every path
// without a window.

#include "channel/outcome.h"
#include "channel/servicecalls.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace kv::session {

inline const QString kWorkLimitLoadProc = QStringLiteral("CS07_33_V01");
inline const QString kWorkLimitSaveProc = QStringLiteral("CS07_35_V01");
// The order board's restriction window calls with ADM1.
inline const QString kWorkLimitCallType = QStringLiteral("ADM1");

inline const QString kWorkLimitSameState = QStringLiteral("같은상태로는 변경할 수 없습니다.");
inline const QString kWorkLimitReasonTooLong = QStringLiteral("변경사유는 최대 200(한글 66글자) 입니다.");

// The three states: 0 none, 1 warning, 2 restricted.
int restrictionStateCount();
// The state's caption in the state boxes ("없음", "경고상태", "제한상태").
QString restrictionStateCaption(int state);
// The state's text in the history grid ("없음", "경고", "제한"); the code itself when unknown.
QString restrictionHistoryText(const QString &code);
// The state proposed next: none -> warning, warning -> restricted, restricted -> warning.
int nextRestrictionState(int current);

struct WorkLimitHistory
{
    QString logDate, state, memo, logNo, userId; // C_1, C_5, C_6, C_0, C_2
};

struct WorkLimitInfo
{
    QString wkName, grpName, brName, stName;
    int current = 0;
    int proposed = 1;
    QList<WorkLimitHistory> history;
};

// The paged load, the checked save, boxes and the log.
class WorkLimitServices : public kv::ServiceCalls, public kv::PagedCalls, public kv::CheckedCalls
{
public:
    virtual ~WorkLimitServices() = default;
};

class ChannelWorkLimitServices : public kv::ChannelCalls<WorkLimitServices>
{
};

// Loads the pair's state, names and history; nothing when a code is empty or the load failed (the
// failure was logged and told).
std::optional<WorkLimitInfo> loadWorkLimit(WorkLimitServices &services, const QString &wkCode, const QString &stCode);

// The state codes as the server stores them: "0" none, "1" warning, "2" restricted.
inline const QString kWorkLimitStateNone = QStringLiteral("0");
inline const QString kWorkLimitStateWarn = QStringLiteral("1");
inline const QString kWorkLimitStateRestrict = QStringLiteral("2");

// The values of a save: user ID, rider code, store code, state, reason; nothing when a value holds the
// parameter separator (the caller shows kSeparatorRefused and sends nothing).
std::optional<QString> workLimitSaveParams(const QString &userId, const QString &wkCode, const QString &stCode,
                                           const QString &state, const QString &reason);

// Why a save is refused before anything is sent.
enum class WorkLimitRefusal
{
    None,
    SameState,
    ReasonTooLong,
    Separator,
};
// The reason counts trimmed, in UTF-8 bytes, at most 200.
WorkLimitRefusal checkWorkLimitSave(int current, int next, const QString &reason);

// Saves the new state with the trimmed reason. Done: the server accepted (the window closes). Refused: told
// (a local refusal is not sent). Unknown: the unknown text was told; the caller reads the restriction again
// before anything can be sent again.
kv::Outcome saveWorkLimit(WorkLimitServices &services, const QString &userId, const QString &wkCode,
                          const QString &stCode, int current, int next, const QString &reason);

} // namespace kv::session
