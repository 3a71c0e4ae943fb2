/*
 * Decides what the settings controls show and what they store, mostly as plain functions from
 * arguments to results. The switch table links a control to its section, key and written form: a
 * control name leads through findSwitch to an entry, which switchShowsOn compares with the live
 * records and writeSwitch hands to the settings writers. Live state is read in switchShowsOn
 * (USER_SET, USER_INFO) and cidStoreItems (ST_LIST). The two board functions return a full choice,
 * with the restart flag, and leave storing it to the caller.
 */
#include "session/settings/config_logic.h"

#include "foundation/records/globals.h"
#include "session/settings/settings.h"

#include <array>

namespace kv::config {

namespace {

using F = SwitchForm;

// One row per control. A new row also needs a branch in switchShowsOn, or its box always shows
// off, and its form must match the text that branch tests: "1" for OneZero, "Y" for YesNo.
const std::array switches{
    SwitchKey{"CCB_ALAM_LOGIN", "User", "Alam_Login", F::OneZero},
    SwitchKey{"CCB_ALAM_1001", "User", "Alam_1001", F::OneZero},
    SwitchKey{"CCB_ALAM_3001", "User", "Alam_3001", F::OneZero},
    SwitchKey{"CCB_ALAM_3003", "User", "Alam_3003", F::OneZero},
    SwitchKey{"CCB_ALAM_4001", "User", "Alam_4001", F::OneZero},
    SwitchKey{"chkAlarmMessage", "User", "Alam_Message", F::OneZero},
    SwitchKey{"CCB_AUTO_CLOSE", "User", "MsgClose", F::OneZero},
    SwitchKey{"CCB_AUTO_Alram", "User", "MsgAlram", F::OneZero},
    SwitchKey{"chkTreeStoreExpand", "User", "TreeExpand", F::YesNo},
    SwitchKey{"chkTransAppAuto", "USER", "TRS_APP_USE", F::OneZero},
    SwitchKey{"chkMenuNewPop", "User", "MenuPopup", F::YesNo},
    SwitchKey{"chkSearchAutoAddr", "User", "SearchAutoAddr", F::YesNo},
    SwitchKey{"chkSearchAutoDaum", "User", "SearchAutoDaum", F::YesNo},
    SwitchKey{"chkViewAddrDetail", "User", "ViewAddrDetail", F::YesNo},
    SwitchKey{"chkNormal", "DELIVERY_SET", "DVRY_NORMAL", F::YesNo},
    SwitchKey{"chkSameDay", "DELIVERY_SET", "DVRY_SAMEDAY", F::YesNo},
    SwitchKey{"chkSameDayHub", "DELIVERY_SET", "DVRY_SAMEDAY_HUB", F::YesNo},
    SwitchKey{"chkOrdConfirmMsg", "User", "bOrdConfirmMsg", F::OneZero},
};

// Exact match: "y" or " 1" in a record counts as off.
bool is(const QString &text, const char *value)
{
    return text == QLatin1String(value);
}

} // namespace

// The span views the static table, so it stays valid for the whole run and callers need not copy
// it.
std::span<const SwitchKey> switchKeys()
{
    return switches;
}

// Matches the objectName with case. The result points into the static table, or is nullptr for a
// control that has no row, so test it before use.
const SwitchKey *findSwitch(const QString &control)
{
    for (const SwitchKey &s : switches)
        if (control == QLatin1String(s.control))
            return &s;
    return nullptr;
}

// Picks the record field by key alone, without the section, so keys must stay unique across the
// table. The fields differ in type: most hold text, MsgClose and MsgAlramYN are compared as
// numbers and bOrdConfirmMsg is returned directly. A key without a branch ends as off.
bool switchShowsOn(const SwitchKey &entry)
{
    const QString key = QLatin1String(entry.key);
    const auto &u = USER_SET;
    if (key == QLatin1String("Alam_Login"))
        return is(u.Alam_Login.str(), "1");
    if (key == QLatin1String("Alam_1001"))
        return is(u.Alam_1001.str(), "1");
    if (key == QLatin1String("Alam_3001"))
        return is(u.Alam_3001.str(), "1");
    if (key == QLatin1String("Alam_3003"))
        return is(u.Alam_3003.str(), "1");
    if (key == QLatin1String("Alam_4001"))
        return is(u.Alam_4001.str(), "1");
    // The key and the field are spelled differently here, Alam_Message against Alarm_Message, so
    // the field can't be derived from the key.
    if (key == QLatin1String("Alam_Message"))
        return is(u.Alarm_Message.str(), "1");
    if (key == QLatin1String("MsgClose"))
        return u.MsgClose == 1;
    if (key == QLatin1String("MsgAlram"))
        return u.MsgAlramYN == 1;
    if (key == QLatin1String("TreeExpand"))
        return is(u.StoreTreeExpand.str(), "Y");
    // This switch alone is held in USER_INFO, not in USER_SET.
    if (key == QLatin1String("TRS_APP_USE"))
        return is(USER_INFO.TRS_APP_USE.str(), "1");
    if (key == QLatin1String("MenuPopup"))
        return is(u.MenuPopup.str(), "Y");
    if (key == QLatin1String("SearchAutoAddr"))
        return is(u.SearchAutoAddr.str(), "Y");
    if (key == QLatin1String("SearchAutoDaum"))
        return is(u.SearchAutoDaum.str(), "Y");
    if (key == QLatin1String("ViewAddrDetail"))
        return is(u.ViewAddrDetail.str(), "Y");
    if (key == QLatin1String("DVRY_NORMAL"))
        return is(u.SEARCHNORMAL.str(), "Y");
    if (key == QLatin1String("DVRY_SAMEDAY"))
        return is(u.SEARCHSAMEDAY.str(), "Y");
    if (key == QLatin1String("DVRY_SAMEDAY_HUB"))
        return is(u.SEARCHSAMEDAY_HUB.str(), "Y");
    if (key == QLatin1String("bOrdConfirmMsg"))
        return u.bOrdConfirmMsg;
    return false;
}

bool writeSwitch(IniFile &ini, const SwitchKey &entry, bool on)
{
    const QString section = QLatin1String(entry.section);
    const QString key = QLatin1String(entry.key);
    return entry.form == SwitchForm::YesNo ? kv::settings::writeYesNo(ini, section, key, on)
                                           : kv::settings::writeFlag(ini, section, key, on);
}

// Only exact tags match: 1500 gives index 1, while 1200 gives no index and so selects no radio.
std::optional<int> msgTimeRadio(int storedMs)
{
    for (int i = 0; i < 3; ++i)
        if (msgTimeTags[i] == storedMs)
            return i;
    return std::nullopt;
}

QStringList fontSizeItems()
{
    QStringList items;
    for (int size = 8; size <= 14; ++size)
        items << QString::number(size);
    return items;
}

// The index is the distance from 8, the first item of fontSizeItems: 11 gives 3. The bounds 8 and
// 14 must change together with that list. A size outside them, such as 20, shows the first item.
int fontSizeIndex(int storedSize)
{
    return storedSize >= 8 && storedSize <= 14 ? storedSize - 8 : 0;
}

// Any whole number is taken, even one outside the list: " 12 " gives 12 and 40 gives 40. Only text
// that isn't a number gives 10.
int fontSizeFromText(const QString &text)
{
    bool ok = false;
    const int size = text.trimmed().toInt(&ok);
    return ok ? size : 10;
}

// The restart flag follows the type alone; a changed view doesn't set it here. With type "2"
// stored, choosing "3" with layoutFirst false gives view 4 and the flag set.
BoardChoice chooseBoard(const QString &newType, bool layoutFirst, const QString &storedType, int storedView)
{
    BoardChoice c;
    c.type = newType;
    c.restartMessage = storedType != newType;
    // Views 1 and 2 belong to type "2", 3 and 4 to type "3". Other types have no layout, so the
    // stored view is carried along unchanged.
    if (newType == QLatin1String("2"))
        c.view = layoutFirst ? 1 : 2;
    else if (newType == QLatin1String("3"))
        c.view = layoutFirst ? 3 : 4;
    else
        c.view = storedView;
    return c;
}

// Here the type stays and the view decides the restart flag. Type "3" with view 3 and layoutFirst
// false gives view 4 and the flag set; clicking the layout already stored gives the same view and
// no flag.
BoardChoice chooseLayout(bool layoutFirst, const QString &storedType, int storedView)
{
    BoardChoice c;
    c.type = storedType;
    c.view = storedView;
    if (storedType == QLatin1String("2"))
        c.view = layoutFirst ? 1 : 2;
    else if (storedType == QLatin1String("3"))
        c.view = layoutFirst ? 3 : 4;
    c.restartMessage = c.view != storedView;
    return c;
}

QString stageTimeValue(const QString &orderTimeView, int index)
{
    // An index past the end reads as "0", which agrees with the padding withStageTime adds to a
    // short text.
    if (index < 0 || index >= orderTimeView.size())
        return QStringLiteral("0");
    return QString(orderTimeView.at(index));
}

QString withStageTime(const QString &orderTimeView, int index, const QString &value)
{
    // Padding goes on the right and never shortens, so existing entries keep their positions: "12"
    // becomes "1200", and setting index 3 to "2" gives "1202". An index out of range or an empty
    // value changes nothing beyond the padding.
    QString view = orderTimeView.leftJustified(4, QLatin1Char('0'));
    if (index >= 0 && index < view.size() && !value.isEmpty())
        view[index] = value.at(0);
    return view;
}

// The result has one flag per caption, in the same order, and starts as all shown. Lines for
// captions that no longer exist are ignored.
QList<bool> hiddenColumns(const QStringList &captions, const QStringList &ordColumnLines)
{
    QList<bool> hidden(captions.size(), false);
    for (const QString &line : ordColumnLines) {
        QString text = line;
        // Only hiding lines turn into a bare caption: "Memo=0" becomes "Memo" and is found, while
        // "Memo=1" keeps its ending, matches no such caption and leaves the column shown.
        text.remove(QStringLiteral("=0"));
        const qsizetype at = captions.indexOf(text);
        if (at >= 0)
            hidden[at] = true;
    }
    return hidden;
}

bool writeHiddenColumns(IniFile &ini, const QStringList &captions, const QList<bool> &hidden)
{
    const QString section = QStringLiteral("ORD_COLUMN");
    // Erasing first removes keys of captions that are no longer in the grid. A failed erase
    // doesn't stop the writes but makes the result false.
    bool ok = ini.EraseSection(section);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        if (captions[i].isEmpty())
            continue;
        // A flag list shorter than the captions reads as shown for the rest.
        const bool h = hidden.value(i, false);
        // The write stands before "&& ok", so later captions are still written after one has
        // failed.
        ok = ini.WriteString(section, captions[i], h ? QStringLiteral("0") : QStringLiteral("1")) && ok;
    }
    return ok;
}

// Names are compared trimmed, so added blanks are no change. With stored name "A", number "7" and
// name "B" give Update, no number and "B" give Insert, and "A" gives None either way. An empty
// name sends nothing, so a match can't be cleared through here.
MatchAction matchAction(const QString &number, const QString &name, const QString &storedName)
{
    const QString no = number.trimmed();
    const QString nm = name.trimmed();
    // Without a number, a name equal to the stored one is an insert whose reply was lost: the server may
    // hold it, so it is not inserted again.
    if (no.isEmpty() && !nm.isEmpty() && nm != storedName.trimmed())
        return MatchAction::Insert;
    if (!no.isEmpty() && !nm.isEmpty() && nm != storedName.trimmed())
        return MatchAction::Update;
    return MatchAction::None;
}

// Looks for the box-drawing bar U+2502, a different character from the ASCII "|", which passes.
QString requestValueProblem(const QString &fieldLabel, const QString &text)
{
    if (!text.contains(QChar(0x2502)))
        return {};
    return QStringLiteral("%1에는 '│' 문자를 사용할 수 없습니다.").arg(fieldLabel);
}

// The numbers don't form one range: 8 and 13 stay enabled between disabled ones.
bool regionDisabledInTestMode(int province)
{
    switch (province) {
    case 5:
    case 6:
    case 7:
    case 9:
    case 10:
    case 11:
    case 12:
    case 14:
    case 15:
    case 16:
        return true;
    default:
        return false;
    }
}

// "COM3 (USB)" becomes "COM3". The result keeps the order and count of the input, so an index is
// valid in both lists.
QStringList portItems(const QStringList &portNames)
{
    QStringList items;
    for (const QString &name : portNames)
        items << name.section(QLatin1Char(' '), 0, 0);
    return items;
}

CidServerChoice chooseCidServer(const QList<QPair<QString, QString>> &servers, const QString &svrName,
                                const QString &serverIp)
{
    // Starts from the stored values, so when no server matches, index 0 keeps the address and name
    // as they were.
    CidServerChoice c;
    c.address = serverIp;
    c.name = svrName;
    const QString name = svrName.trimmed();
    for (qsizetype i = 0; i < servers.size(); ++i) {
        const auto &[description, address] = servers[i];
        // A stored name takes precedence and the address is not compared then, so the server's
        // current address replaces an outdated stored one. Only a blank name with an address
        // present searches by address.
        if (!name.isEmpty() || serverIp.isEmpty()) {
            if (description == name) {
                c.address = address;
                // Item 0 is the manual entry, so the server at position 1 is item 2. The loop goes
                // on, which lets a later match replace this one.
                c.index = int(i) + 1;
            }
        } else if (address == serverIp) {
            c.name = description;
            c.address = address;
            c.index = int(i) + 1;
        }
    }
    return c;
}

std::array<bool, 4> printCopies(const QString &prtOut)
{
    // The default stands in only for an empty text and turns on the second and third copy. A short
    // text isn't filled from it: "1" turns on the first copy and leaves the other three off.
    const QString text = prtOut.isEmpty() ? QStringLiteral("0110") : prtOut;
    std::array<bool, 4> on{};
    for (int i = 0; i < 4; ++i)
        on[size_t(i)] = i < text.size() && text.at(i) == QLatin1Char('1');
    return on;
}

QList<QPair<QString, QString>> cidServerList(const QVector<TCONFIG_CODE_LIST> &rows)
{
    QList<QPair<QString, QString>> out;
    for (const TCONFIG_CODE_LIST &r : rows) {
        const QString status = r.DATA_STATUS.str();
        // The kind is compared trimmed but the status is not, so a status with blanks around "1"
        // drops the row.
        if (r.CFG_TYPE.str().trimmed() != QLatin1String("CID") || (!status.isEmpty() && status != QLatin1String("1")))
            continue;
        const QString address = r.CFG_VALUE.str().trimmed();
        if (!address.isEmpty())
            out.append({r.CFG_NAME.trimmed(), address});
    }
    return out;
}

QList<QPair<QString, QString>> cidStoreItems()
{
    // The leading empty pair means no store, so store i of ST_LIST is item i + 1.
    QList<QPair<QString, QString>> out{{QString(), QString()}};
    for (const TST_LIST &st : ST_LIST)
        out.append({st.ST_NAME, st.ST_CODE.str()});
    return out;
}

} // namespace kv::config
