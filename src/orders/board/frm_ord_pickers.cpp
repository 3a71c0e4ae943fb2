// The board's branch, order-path and POS-type pickers: the click rules, the selection lists they publish
// on closing, the saved selection, and the flag that keeps the order loads waiting while one is open.

#include "foundation/records/globals.h"
#include "foundation/system/inifile.h"
#include "foundation/system/log.h"
#include "foundation/records/records_logic.h"
#include "orders/board/frm_ord.h"
#include "orders/board/pickerrules.h"
#include "orders/sameday/samedayboard.h"

#include <QScopeGuard>

#include <exception>

namespace {

// Returns a copy with entry i for item i, so the click rules can rework the states as a whole
// before setChecks writes them back. An empty picker gives an empty list.
QList<bool> checks(const kv::CheckComboBox *c)
{
    QList<bool> out;
    for (int i = 0; i < c->itemCount(); ++i)
        out << c->isItemChecked(i);
    return out;
}

// Writes the states back with the picker's Tag at 1, so its own change handler ignores them.
void setChecks(kv::CheckComboBox *c, const QList<bool> &states)
{
    // The previous Tag is put back rather than 0, so a caller that had already set it to 1 stays
    // muted afterwards. When the list and the picker differ in length, the surplus entries are
    // ignored and the surplus items keep their state.
    const int tag = c->tag();
    c->setTag(1);
    for (int i = 0; i < states.size() && i < c->itemCount(); ++i)
        c->setItemChecked(i, states.at(i));
    c->setTag(tag);
}

// Index of the first item treated as a branch. For user kind '7' item 0 is left out of the count
// and of the published lists.
int branchFirstIndex()
{
    return kv::userKind(USER_INFO.USER_TYPE_CD) == QLatin1Char('7') ? 1 : 0;
}

QString currentExceptionText()
{
    try {
        // Rethrows the exception being handled to find its type, so this may be called only from
        // inside a catch block; with no active exception the bare throw ends the program.
        throw;
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace

void TFRM_ORD::connectPickers()
{
    for (kv::CheckComboBox *c : {cccbBrName, cccbPathCd, cccbPosTypeCd})
        connect(c, &kv::CheckComboBox::popup, this, &TFRM_ORD::cccbBrNamePropertiesPopup);
    // The branch and path pickers share one remembered click, as the POS-type picker has its own.
    connect(cccbBrName, &kv::CheckComboBox::itemClicked, this, &TFRM_ORD::cccbBrNamePropertiesClickCheck);
    connect(cccbPathCd, &kv::CheckComboBox::itemClicked, this, &TFRM_ORD::cccbBrNamePropertiesClickCheck);
    connect(cccbPosTypeCd, &kv::CheckComboBox::itemClicked, this, &TFRM_ORD::cccbPosTypeCdPropertiesClickCheck);
    // The change handlers act only on an index that itemClicked has stored beforehand; without one
    // they leave the checks as they are.
    connect(cccbBrName, &kv::CheckComboBox::itemCheckedChanged, this, [this] { cccbBrNamePropertiesChange(); });
    connect(cccbPathCd, &kv::CheckComboBox::itemCheckedChanged, this, [this] { cccbPathCdPropertiesChange(); });
    connect(cccbPosTypeCd, &kv::CheckComboBox::itemCheckedChanged, this, [this] { cccbPosTypeCdPropertiesChange(); });
    connect(cccbBrName, &kv::CheckComboBox::closeUp, this, &TFRM_ORD::cccbBrNamePropertiesCloseUp);
    connect(cccbPathCd, &kv::CheckComboBox::closeUp, this, &TFRM_ORD::cccbPathCdPropertiesCloseUp);
    connect(cccbPosTypeCd, &kv::CheckComboBox::closeUp, this, &TFRM_ORD::cccbPosTypeCdPropertiesCloseUp);
}

void TFRM_ORD::cccbBrNamePropertiesClickCheck(int itemIndex)
{
    FOrdBrComboItemIndex = cccbBrName->tag() == 1 ? -1 : itemIndex;
}

void TFRM_ORD::cccbPosTypeCdPropertiesClickCheck(int itemIndex)
{
    FPosComboItemIndex = cccbBrName->tag() == 1 ? -1 : itemIndex;
}

void TFRM_ORD::cccbBrNamePropertiesChange()
{
    // Another selection of branches: the completed orders and the completed same-day parcels are loaded
    // again.
    bA1FinOrd = false;
    if (m_sameDay)
        m_sameDay->loads.bA3FinOrd = false;
    // The reloads above are requested before this test, so checks written under Tag 1 cause them
    // too; only the click rule is skipped.
    if (cccbBrName->tag() == 1 || FOrdBrComboItemIndex == -1)
        return;
    const int clicked = FOrdBrComboItemIndex;
    // The click is used up before the rule runs, so a further change signal without a new click
    // returns early.
    FOrdBrComboItemIndex = -1;
    QList<bool> states = checks(cccbBrName);
    gi_SelBrCount = kv::orders::branchPickerClicked(states, clicked, branchFirstIndex());
    setChecks(cccbBrName, states);
}

void TFRM_ORD::cccbPathCdPropertiesChange()
{
    if (cccbPathCd->tag() == 1 || FOrdBrComboItemIndex == -1)
        return;
    const int clicked = FOrdBrComboItemIndex;
    FOrdBrComboItemIndex = -1;
    QList<bool> states = checks(cccbPathCd);
    // The path rule also looks at the POS-type checks, and the POS-type rule at the path checks,
    // but each handler writes back only its own picker.
    kv::orders::pathPickerClicked(states, checks(cccbPosTypeCd), clicked, branchFirstIndex());
    setChecks(cccbPathCd, states);
}

void TFRM_ORD::cccbPosTypeCdPropertiesChange()
{
    if (cccbPosTypeCd->tag() == 1 || FPosComboItemIndex == -1)
        return;
    const int clicked = FPosComboItemIndex;
    FPosComboItemIndex = -1;
    QList<bool> states = checks(cccbPosTypeCd);
    kv::orders::posPickerClicked(states, checks(cccbPathCd), clicked, branchFirstIndex());
    setChecks(cccbPosTypeCd, states);
}

// Serves all three pickers. The poll reads this flag through BoardPollHooks::branchPickerDropped,
// and each close-up handler clears it.
void TFRM_ORD::cccbBrNamePropertiesPopup()
{
    FCB_SELECT_MNGBR = true;
}

void TFRM_ORD::cccbBrNamePropertiesCloseUp()
{
    // Whatever happens below, the order loads must not stay stopped.
    const auto reopen = qScopeGuard([this] { FCB_SELECT_MNGBR = false; });
    try {
        const int first = branchFirstIndex();
        // Counted from the checked items: a dispatch board's picker changes them without a click here.
        const QList<bool> states = checks(cccbBrName);
        if (cccbBrName->itemCount() > first)
            gi_SelBrCount = kv::orders::countChecked(states, first);
        // Both buttons need exactly one branch; none or several disable them.
        CBT_ORD_IN->setEnabled(gi_SelBrCount == 1);
        CBT_WK_IN->setEnabled(gi_SelBrCount == 1);

        gsl_SelBrCode.clear();
        gsl_SelDvryTypeCd.clear();
        gsl_SelStCode.clear();
        gsl_SelBrStCode.clear();
        // The four lists are filled together, so one position describes the same branch in each.
        // With first = 1 and states {true, false, true, false}, only item 2 is published.
        for (int i = first; i < states.size(); ++i) {
            if (!states.at(i))
                continue;
            gsl_SelBrCode << cccbBrCode->itemDescription(i);
            gsl_SelDvryTypeCd << cccbDvryTypeCD->itemDescription(i);
            gsl_SelBrStCode << cccbBrstCode->itemDescription(i);
            gsl_SelStCode << cccbBrstCode->itemShortDescription(i);
        }
        // The filter runs after the lists are complete, and saving comes last, so an exception in
        // between leaves the saved selection untouched.
        proc_Filter();
        proc_Chk_WkCnt();
        emit branchSelectionChanged();

        if (go_IniFile) {
            const QString section = QStringLiteral("CHECK_BR") + USER_INFO.HD.str() + USER_INFO.BR.str();
            // Only checked codes are written, as keys with an empty value. Erasing the section
            // first is what removes branches that are no longer checked.
            go_IniFile->EraseSection(section);
            for (const QString &code : std::as_const(gsl_SelBrCode))
                go_IniFile->WriteString(section, code, QString());
        }
    } catch (...) {
        proc_WriteLog(QStringLiteral("cccbBrNamePropertiesCloseUp ") + currentExceptionText());
    }
}

void TFRM_ORD::pickerCloseUp(kv::CheckComboBox *picker, QStringList &selection, const QString &section)
{
    // Set up before the early return below, so a picker with a single item also clears the flag.
    const auto reopen = qScopeGuard([this] { FCB_SELECT_MNGBR = false; });
    try {
        selection.clear();
        if (picker->itemCount() <= 1)
            return; // only "전체": nothing to choose, filter or save
        // Item 0 never enters the selection, yet its state is saved below. With tags 10, 20, 30
        // and the first and last checked, the selection is "30" while the section stores 10 true,
        // 20 false, 30 true.
        for (int i = 1; i < picker->itemCount(); ++i)
            if (picker->isItemChecked(i))
                selection << QString::number(picker->itemTag(i));
        proc_Filter();
        emit codeSelectionChanged();
        if (go_IniFile) {
            go_IniFile->EraseSection(section);
            for (int i = 0; i < picker->itemCount(); ++i)
                go_IniFile->WriteBool(section, QString::number(picker->itemTag(i)), picker->isItemChecked(i));
        }
    } catch (...) {
        // The selection keeps what was built before the failure.
        proc_WriteLog(picker->objectName() + QStringLiteral("PropertiesCloseUp ") + currentExceptionText());
    }
}

void TFRM_ORD::cccbPathCdPropertiesCloseUp()
{
    pickerCloseUp(cccbPathCd, gsl_SelPathCd, QStringLiteral("CHECK_PATH_CD"));
}

void TFRM_ORD::cccbPosTypeCdPropertiesCloseUp()
{
    pickerCloseUp(cccbPosTypeCd, gsl_SelPosTypeCd, QStringLiteral("CHECK_POS_TYPE_CD"));
}

// Takes a whole set of states without applying the click rule, then runs the close-up by hand so
// that the count, lists, filter and saved selection follow.
void TFRM_ORD::applyBranchChecks(const QList<bool> &checked)
{
    setChecks(cccbBrName, checked);
    cccbBrNamePropertiesCloseUp();
}
