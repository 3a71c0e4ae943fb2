/*
 * Fills pickers from the global reference lists: head offices with their branches, stores, codes
 * and the address tree. The helpers at the top decide which records count, and the proc_ functions
 * turn those into entries. Some helpers return pointers into the global lists, so these lists must
 * not change during a fill. Two of the check-list fillers also read the settings file and append
 * to global selection lists. Filling can fire the pickers' change signals, so owners' handlers may
 * run in the middle of it.
 */
#include "widgets/inputs/pickers.h"

#include "foundation/records/globals.h"
#include "foundation/system/inifile.h"
#include "foundation/system/messages.h"
#include "widgets/inputs/checkcombobox.h"
#include "widgets/inputs/imagecombobox.h"

#include <QComboBox>

namespace {

// Serves both as an entry's text and as a key that proc_FillAddrCombo compares with, so the two
// uses must stay identical.
const QString &allText()
{
    static const QString s = QStringLiteral("전체");
    return s;
}

// Only "0" and "2" are ruled out, so an empty state counts as active. A record in state "2" is
// neither active nor deleted, which is why fillers using different tests list different branches.
bool isActive(const QString &state)
{
    return state != QLatin1String("0") && state != QLatin1String("2");
}

bool isDeleted(const QString &state)
{
    return state == QLatin1String("0");
}

// The head offices in index order (rows past the code list are never addressed).
qsizetype hdCount()
{
    // The smaller count also covers codes without a record: 5 codes and 3 records give 3 rows,
    // keeping at(h) in range.
    return qMin(gsl_HdNo.count(), HD_LIST.size());
}

qsizetype stCount()
{
    return qMin(gsl_StNo.count(), ST_LIST.size());
}

// The active branches of the active head offices, limited to the user's branches when mine.
QList<const TBR_LIST *> activeBranches(bool mine)
{
    // The pointers lead into HD_LIST and hold only while it is unchanged. With mine set and
    // gsl_BrCode empty, the result is empty.
    QList<const TBR_LIST *> out;
    for (qsizetype h = 0; h < hdCount(); ++h) {
        const THD_LIST &hd = HD_LIST.at(h);
        // An inactive head office hides all its branches, even those that are active themselves.
        if (!isActive(hd.DATA_STATUS))
            continue;
        for (const TBR_LIST &br : hd.BR_LIST)
            if (isActive(br.DATA_STATUS) && (!mine || gsl_BrCode.contains(br.BR_CODE)))
                out.append(&br);
    }
    return out;
}

// An empty picker is left without a selection.
void selectFirst(QComboBox *combo)
{
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

// Branch and delivery type widen each other, while the name part narrows the result. Branch "A"
// with type "B" takes the stores of A plus those of type B in other branches.
bool storeMatches(const TST_LIST &st, const QString &brCode, const QString &dvryTypeCd, const QString &namePart)
{
    if (isDeleted(st.DATA_STAUS))
        return false;
    const bool byBranch = brCode.isEmpty() || st.BR_CODE.str() == brCode;
    // An empty type must match nothing here; otherwise stores with no type would slip past the
    // branch filter. An empty branch already lets every store through, so the type then makes no
    // difference.
    const bool byType = !dvryTypeCd.isEmpty() && st.DVRY_TYPE_CD.str() == dvryTypeCd;
    if (!byBranch && !byType)
        return false;
    return namePart.isEmpty() || st.ST_NAME.contains(namePart);
}

// Fills a check-list picker with one entry per user branch, the text taken by what.
template <typename What> void fillMyBranchChecks(kv::CheckComboBox *combo, bool all, What what)
{
    combo->clearItems();
    if (all)
        combo->addCheckItem(QStringLiteral("0"));
    // With all but no user branches only the "0" entry stays; with branch codes of which none is
    // active and without all, the picker ends up empty.
    if (!gsl_BrCode.isEmpty() || all) {
        for (const TBR_LIST *br : activeBranches(true))
            combo->addCheckItem(what(*br));
    } else {
        combo->addCheckItem(QStringLiteral("0"));
    }
    combo->setAllChecked(true);
}

// The checked state of a code entry from the settings file (default on); a checked tag is noted in sel.
void checkFromSettings(kv::CheckComboBox *combo, const QString &section, QStringList &sel)
{
    for (int i = 0; i < combo->itemCount(); ++i) {
        const QString key = combo->itemCode(i);
        // Without a settings object every entry is switched on.
        const bool on = go_IniFile ? go_IniFile->ReadBool(section, key, true) : true;
        combo->setItemChecked(i, on);
        if (on)
            sel.append(key);
    }
}

// The district named by a key "level 1|level 2"; null when either level is unknown.
const TADDR_2 *districtOf(const QString &key)
{
    // Splits at the first bar: "A|B" gives "A" and "B", and any further bar stays in the second
    // name.
    const qsizetype bar = key.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return nullptr;
    const QString l1 = key.left(bar);
    const QString l2 = key.mid(bar + 1);
    for (const TADDR_1 &a1 : ADDR_LIST) {
        if (a1.ADDR1 != l1)
            continue;
        for (const TADDR_2 &a2 : a1.ADDR2)
            if (a2.ADDR2 == l2)
                return &a2;
        // Level 1 names are taken as unique: once the matching one lacks the district, the search
        // ends.
        return nullptr;
    }
    return nullptr;
}

} // namespace

void proc_FillHdBranchCombo(kv::ImageComboBox *combo, const QString &level, bool all)
{
    combo->clear();
    if (all)
        combo->addImageItem(QString(), QStringLiteral(" 전   체 "), 0);
    if (level == QLatin1String("7")) {
        // The index is signed, so with no head offices the loop starts at -1 and does not run.
        // States are not tested here, so inactive head offices are listed too.
        for (qsizetype h = hdCount() - 1; h >= 0; --h) {
            const THD_LIST &hd = HD_LIST.at(h);
            combo->addImageItem(hd.HD_CODE, QStringLiteral("제휴본사:") + hd.HD_Name, 7000);
        }
    }
    // Entries added above must survive the next call, so it clears only an empty picker. With all
    // set, the count is 1, nothing is cleared and the branches get their prefix.
    const bool before = combo->count() > 0;
    proc_FillBranchByHdCombo(combo, QString(), !before, before ? QStringLiteral(" 총  판 :") : QString());
}

void proc_FillBranchByHdCombo(kv::ImageComboBox *combo, const QString &hdCode, bool clear, const QString &prefix)
{
    if (clear)
        combo->clear();
    for (qsizetype h = 0; h < hdCount(); ++h) {
        const THD_LIST &hd = HD_LIST.at(h);
        // The head office's own state is not looked at, so branches of an inactive one appear
        // here, unlike in activeBranches().
        if (!hdCode.isEmpty() && hd.HD_CODE.str() != hdCode)
            continue;
        for (const TBR_LIST &br : hd.BR_LIST)
            if (!isDeleted(br.DATA_STATUS))
                combo->addImageItem(br.BR_CODE, prefix + br.BR_Name, 5000);
    }
    // Moves the selection to the top even when the branches were appended to existing entries.
    selectFirst(combo);
}

void proc_FillStoreCombo(kv::ImageComboBox *combo, const QString &brCode, const QString &namePart)
{
    // Matches are gathered before the picker is touched, so a search without a hit leaves both its
    // entries and its selection alone.
    QList<const TST_LIST *> found;
    for (qsizetype i = 0; i < stCount(); ++i)
        if (storeMatches(ST_LIST.at(i), brCode, QString(), namePart))
            found.append(&ST_LIST.at(i));
    if (found.isEmpty())
        return;
    combo->clear();
    for (const TST_LIST *st : found)
        combo->addImageItem(st->ST_CODE, st->ST_NAME);
    selectFirst(combo);
}

void proc_FillStoreComboEx(kv::ImageComboBox *combo, const QString &brCode, const QString &dvryTypeCd, bool all,
                           const QString &namePart)
{
    QList<const TST_LIST *> found;
    for (qsizetype i = 0; i < stCount(); ++i)
        if (storeMatches(ST_LIST.at(i), brCode, dvryTypeCd, namePart))
            found.append(&ST_LIST.at(i));
    // With all set, a search without a hit goes on and leaves just the "0" entry.
    if (found.isEmpty() && !all)
        return;
    combo->clear();
    if (all)
        combo->addImageItem(QStringLiteral("0"), allText());
    for (const TST_LIST *st : found)
        combo->addImageItem(st->ST_CODE, st->ST_NAME);
    selectFirst(combo);
}

void proc_FillComCodeCombo(kv::ImageComboBox *combo, const QString &syCode, const QString &parentCode, bool activeOnly)
{
    combo->clear();
    // as_const keeps the loop from detaching, and so copying, the shared global list.
    for (const TCOM_CODE_LIST &c : std::as_const(COM_CODE_LIST)) {
        if (c.SY_CODE.str() != syCode)
            continue;
        if (!parentCode.isEmpty() && c.PARENT_DT_CODE.str() != parentCode)
            continue;
        if (activeOnly && c.DATA_STATUS.str() != QLatin1String("1"))
            continue;
        combo->addImageItem(c.DT_CODE, c.DT_NAME);
    }
    selectFirst(combo);
}

void proc_FillGoodsGroupCombo(kv::ImageComboBox *combo, const QString &selectedValue)
{
    combo->clear();
    combo->addImageItem(QStringLiteral("0"), LAN_ALL);
    for (qsizetype i = 0; i < stCount(); ++i) {
        const TST_LIST &st = ST_LIST.at(i);
        // Groups of all stores share one list, so the store name tells equal group names apart:
        // group "Bar" of store "Main" reads "Bar[Main]".
        for (const TST_GOODS_GROUP_LIST &g : st.GOODS_GRP_LST)
            if (g.GRP_USE_TYPE.str() == QLatin1String("5") && g.DATA_STATUS.str() == QLatin1String("1"))
                combo->addImageItem(g.GRP_NO, g.GRP_NAME + QLatin1Char('[') + st.ST_NAME + QLatin1Char(']'));
    }
    // If the wanted group is no longer listed, the selection falls back to the "0" entry, which is
    // always there.
    if (!combo->setValue(selectedValue))
        selectFirst(combo);
}

void proc_FillMyBranchCombo(kv::ImageComboBox *combo, const QString &unused, bool all)
{
    Q_UNUSED(unused);
    combo->clear();
    if (all)
        combo->addImageItem(QStringLiteral("0"), allText());
    // With all set and no user branches the loop adds nothing, leaving the "0" entry alone.
    if (!gsl_BrCode.isEmpty() || all) {
        for (const TBR_LIST *br : activeBranches(true))
            combo->addImageItem(br->BR_CODE, br->BR_Name);
    } else {
        combo->addImageItem(QStringLiteral("0"), USER_INFO.GRP_NAME);
    }
    selectFirst(combo);
}

void proc_FillMyBranchCheckCombo(kv::CheckComboBox *combo, bool all)
{
    combo->clearItems();
    if (all)
        combo->addCheckItem(allText());
    if (!gsl_BrCode.isEmpty() || all) {
        for (const TBR_LIST *br : activeBranches(true))
            combo->addCheckItem(br->BR_Name);
        // Checks only the branch list; the single group name entry below stays unchecked, unlike
        // the "0" entry of the code and delivery type pickers.
        combo->setAllChecked(true);
    } else {
        combo->addCheckItem(USER_INFO.GRP_NAME);
    }
}

void proc_FillMyBranchCodeCheckCombo(kv::CheckComboBox *combo, bool all)
{
    fillMyBranchChecks(combo, all, [](const TBR_LIST &br) { return br.BR_CODE.str(); });
}

// Uses the same order and leading entry as the name and code pickers, so for the same all flag and
// unchanged lists a row number means the same branch in all three.
void proc_FillMyBranchDvryCheckCombo(kv::CheckComboBox *combo, bool all)
{
    fillMyBranchChecks(combo, all, [](const TBR_LIST &br) { return br.DVRY_TYPE_CD.str(); });
}

void proc_FillMasterStoreCheckCombo(kv::CheckComboBox *combo, bool all)
{
    combo->clearItems();
    if (all)
        combo->addCheckItem(QStringLiteral("0"));
    // The user's branch codes only decide whether the list is built; the loop then takes the
    // active branches of everyone.
    if (!gsl_BrCode.isEmpty() || all) {
        const QString none = QStringLiteral("99999999");
        for (const TBR_LIST *br : activeBranches(false)) {
            // The position found in gsl_BrStCode is also the index into the two name lists, so the
            // three must stay in step.
            const qsizetype k = gsl_BrStCode.indexOf(br->BR_CODE);
            if (k >= 0)
                combo->addCheckItem(gsl_BrStName.value(k), gsl_BrStShortName.value(k));
            else
                combo->addCheckItem(none, none);
        }
    } else {
        combo->addCheckItem(QStringLiteral("0"));
    }
    combo->setAllChecked(true);
}

void proc_FillOrderPathCheckCombo(kv::CheckComboBox *combo)
{
    combo->clearItems();
    combo->addCheckItem(allText(), allText(), 0);
    for (const TCOM_CODE_LIST &c : std::as_const(COM_CODE_LIST)) {
        // The length test has to stand before at(9), which needs ten characters: "0000000001"
        // passes, a nine-character value is skipped.
        if (c.SY_CODE.str() != QLatin1String("O3") || c.DT_VALUE2.size() < 10 || c.DT_VALUE2.at(9) != QLatin1Char('1'))
            continue;
        const QString &code = c.DT_CODE.str();
        // One code becomes two entries told apart by tag. Neither gets a code of its own, so
        // "1039" and "5000" become their keys in the settings file.
        if (code == QLatin1String("1039")) {
            combo->addCheckItem(QStringLiteral("상생") + c.DT_NAME, {}, 1039);
            combo->addCheckItem(QStringLiteral("빠른") + c.DT_NAME, {}, 5000);
        } else if (code == QLatin1String("1069")) {
            combo->addCheckItem(c.DT_NAME, {}, 1069);
            combo->addCheckItem(c.DT_NAME + QStringLiteral("(0순위)"), {}, 5001);
        } else {
            combo->setItemCode(combo->addCheckItem(c.DT_NAME, {}, code.toInt()), code);
        }
    }
    // Has to come last, since it walks the finished rows and uses their codes as keys.
    checkFromSettings(combo, QStringLiteral("CHECK_PATH_CD"), gsl_SelPathCd);
}

void proc_FillPosTypeCheckCombo(kv::CheckComboBox *combo)
{
    combo->clearItems();
    combo->addCheckItem(allText(), allText(), 0);
    // A code such as "P01" turns into tag 0, the same as the "전체" entry; the code set beside it
    // keeps their settings keys apart.
    for (const TCOM_CODE_LIST &c : std::as_const(COM_CODE_LIST))
        if (c.SY_CODE.str() == QLatin1String("PT") && c.DT_VALUE2.startsWith(QLatin1Char('1')))
            combo->setItemCode(combo->addCheckItem(c.DT_NAME, {}, c.DT_CODE.str().toInt()), c.DT_CODE.str());
    checkFromSettings(combo, QStringLiteral("CHECK_POS_TYPE_CD"), gsl_SelPosTypeCd);
}

void proc_FillAddrCheckCombo(int type, const QString &key, kv::CheckComboBox *combo)
{
    combo->clearItems();
    // The picker is already empty at this point, so another type or an unknown district leaves it
    // without entries.
    if (type != 2 && type != 3)
        return;
    const TADDR_2 *d = districtOf(key);
    if (!d)
        return;
    for (const QString &name : type == 2 ? d->SL_ADDR3 : d->SL_ADDR8)
        combo->addCheckItem(name);
}

void proc_FillAddrCombo(int type, const QString &key, QComboBox *combo)
{
    combo->clear();
    switch (type) {
    case 0:
    case 5:
        if (type == 5)
            combo->addItem(allText());
        for (const TADDR_1 &a1 : ADDR_LIST)
            combo->addItem(a1.ADDR1);
        break;
    case 1:
    case 6:
        // When the province is "전체" there are no districts to list, so even type 1, which
        // otherwise has no such entry, gets it.
        if (key == allText()) {
            combo->addItem(allText());
            break;
        }
        if (type == 6)
            combo->addItem(allText());
        // An unknown province adds nothing: type 1 ends empty, type 6 with "전체" alone.
        for (const TADDR_1 &a1 : ADDR_LIST) {
            if (a1.ADDR1 == key) {
                combo->addItems(a1.SL_ADDR2);
                break;
            }
        }
        break;
    case 2:
    case 3: {
        const qsizetype bar = key.indexOf(QLatin1Char('|'));
        // A key without a bar leaves the picker empty, whereas type 4 adds "전체" before it looks at
        // the key.
        if (bar < 0)
            break;
        combo->addItem(allText());
        if (key.mid(bar + 1) == allText())
            break;
        if (const TADDR_2 *d = districtOf(key))
            combo->addItems(type == 2 ? d->SL_ADDR3 : d->SL_ADDR8);
        break;
    }
    case 4: {
        combo->addItem(allText());
        if (const TADDR_2 *d = districtOf(key)) {
            QStringList words;
            for (const TADDR_INFO &info : d->ADDR_INFO)
                words.append(info.KEYWORD_TEXT);
            // Several address records can carry the same keyword, so the words are sorted and
            // reduced to one each; the other types keep their stored order.
            words.sort();
            words.removeDuplicates();
            combo->addItems(words);
        }
        break;
    }
    default:
        break;
    }
    selectFirst(combo);
}
