// The person editor's tabs "추가정보" (pay terms and daily deductions), "배달설정" (delivery settings and
// the deduction group) and "계약서등록" (document images), and the photo.

#include "people/editor/deductionmodel.h"
#include "people/editor/frm_contract.h"
#include "people/editor/frm_ppl_mng.h"
#include "people/editor/mngwidgets.h"
#include "people/peoplecommon.h"

#include "foundation/records/globals.h"
#include "foundation/records/rowmodel.h"
#include "foundation/system/log.h"
#include "widgets/dialogs/filedialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <tuple>

using namespace kv::people;
using namespace kv::people::mng;

namespace {

// Builds one exclusive set of radio buttons inside the box. Button i is named prefix plus i (the
// first under "CRBT_PA_PAYTYPE" is "CRBT_PA_PAYTYPE0") and carries codes[i] in its "code"
// property, which checkedCode and checkCode use. Captions and codes are matched by position, so
// codes must be at least as long as captions.
QButtonGroup *radioGroup(QWidget *parent, QGroupBox *box, const char *prefix, const QStringList &captions,
                         const QStringList &codes)
{
    auto *group = new QButtonGroup(parent);
    auto *h = new QHBoxLayout(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto *r = radio(box, QByteArray(prefix + QByteArray::number(i)).constData(), captions.at(i));
        r->setProperty("code", codes.at(i));
        group->addButton(r);
        h->addWidget(r);
    }
    return group;
}

// Returns an empty string when no button is checked, which is the state checkCode leaves for an
// empty or unknown code. A person without a stored choice therefore reads back as empty, not as
// the first option.
QString checkedCode(const QButtonGroup *group)
{
    return group->checkedButton() ? group->checkedButton()->property("code").toString() : QString();
}

void checkCode(QButtonGroup *group, const QString &code)
{
    // An exclusive QButtonGroup refuses to uncheck its checked button. Exclusivity is lifted for
    // the loop so that an empty or unknown code can leave the whole group unchecked; otherwise the
    // choice of the person shown before would stay.
    group->setExclusive(false);
    for (QAbstractButton *b : group->buttons())
        b->setChecked(!code.isEmpty() && b->property("code").toString() == code);
    group->setExclusive(true);
}

// The deduction name column edits with the "WC" names.
class NameDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *box = new QComboBox(parent);
        // The item text is the name and the item data is the code. The model's edit value is the
        // code, so the two functions below look up and write back the data, not the visible text.
        for (const TCOM_CODE_LIST &c : COM_CODE_LIST)
            if (c.SY_CODE == "WC")
                box->addItem(c.DT_NAME, c.DT_CODE.str());
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *box = static_cast<QComboBox *>(editor);
        // findData gives -1 for a code that is not among the "WC" entries, and the box then opens
        // with nothing selected.
        box->setCurrentIndex(box->findData(index.data(Qt::EditRole)));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // The cast relies on createEditor above returning a QComboBox; change both together if the
        // editor widget changes.
        model->setData(index, static_cast<QComboBox *>(editor)->currentData());
    }
};

// Upper limit for a typed pay amount. It is used both when the box is built and when terms are
// shown, so that showing an ordinary amount brings back the normal range after a larger one had
// widened it.
constexpr int kPayAmountMax = 100000000;

// The code a newly added deduction starts with: the first "WC" entry in list order, or empty when
// the list has none.
QString firstWcCode()
{
    for (const TCOM_CODE_LIST &c : COM_CODE_LIST)
        if (c.SY_CODE == "WC")
            return c.DT_CODE.str();
    return QString();
}

// Switches a fee box between won (up to 10000) and percent (up to 100). Lowering the maximum makes
// QSpinBox cut the current value: 3000 won becomes 100 when the user clicks the rate button. A
// loaded value must therefore be set after this call, as showDvry does.
void setKindDisplay(QSpinBox *value, bool fixedAmount)
{
    value->setSuffix(fixedAmount ? QStringLiteral(" 원") : QStringLiteral(" %"));
    value->setMaximum(fixedAmount ? 10000 : 100);
}

// A loaded value in a box whose range is what a user may type (0 to maximum): a value the server holds
// beyond it widens the range, so that it is shown, and saved back, as it is rather than cut to the range.
void showLoaded(QSpinBox *box, qint64 value, int maximum)
{
    // The 64-bit value is first clamped to what int can hold, since QSpinBox works in int. The
    // range is then stretched just enough: with maximum 10000, a value of 15000 gives 0 to 15000,
    // -500 gives -500 to 10000, and 3000 gives the plain 0 to 10000. The range must be set before
    // the value, or setValue would cut it.
    const int v = int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    box->setRange(qMin(0, v), qMax(maximum, v));
    box->setValue(v);
}

} // namespace

// The frame shows a scaled preview, while the uncut image stays in the picture member for the
// viewer. Delete and view are only signalled; the editor does the server work, because the frame
// knows neither the person nor the image store.
TFRM_IMG::TFRM_IMG(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FRM_IMG"));
    setFrameShape(QFrame::Box);
    setFixedSize(130, 190);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(110, 140);
    Image1->setScaledContents(true);
    // QLabel has no clicked signal, so eventFilter turns a mouse release on the label into
    // viewRequested.
    Image1->installEventFilter(this);
    CBT_DEL = button(this, "CBT_DEL", QStringLiteral("삭제"));
    v->addWidget(Image1);
    v->addWidget(CBT_DEL);
    connect(CBT_DEL, &QPushButton::clicked, this, [this] { emit deleteRequested(this); });
}

bool TFRM_IMG::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        emit viewRequested(this);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

// Builds the pay terms and, below them, the daily deductions. The two parts have separate save
// buttons and separate baselines: cxButton9 sends the terms, CBT_CHARGE_SAVE the deduction rows,
// so saving one leaves unsaved work in the other untouched.
void TFRM_PPL_MNG::buildDetailTab(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    auto *kindBox = new QGroupBox(QStringLiteral("고용형태"), page);
    auto *kv = new QVBoxLayout(kindBox);
    auto *calc = new QGroupBox(QStringLiteral("계산방식"), kindBox);
    auto *pay = new QGroupBox(QStringLiteral("급여조건"), kindBox);
    auto *when = new QGroupBox(QStringLiteral("지급시기"), kindBox);
    grpCalcType = radioGroup(
        page, calc, "CRBT_PA_PAYCALTYPE",
        {QStringLiteral("월급"), QStringLiteral("주급"), QStringLiteral("일급"), QStringLiteral("시급")}, kCalcTypes);
    grpPayType = radioGroup(page, pay, "CRBT_PA_PAYTYPE",
                            {QStringLiteral("근로소득자"), QStringLiteral("사업소득자"), QStringLiteral("아르바이트"),
                             QStringLiteral("기타")},
                            kPayTypes);
    // The payment timing buttons share kPayTypes with the pay type buttons above, so a change to
    // that code list affects both groups.
    grpPayment = radioGroup(page, when, "CRBT_PA_PAYMENT",
                            {QStringLiteral("월"), QStringLiteral("주"), QStringLiteral("일"), QStringLiteral("기타")},
                            kPayTypes);
    for (QGroupBox *b : {calc, pay, when})
        kv->addWidget(b);
    v->addWidget(kindBox);

    auto *grid = new QGridLayout;
    v->addLayout(grid);
    CCE_PA_PAYAMT = amount(page, "CCE_PA_PAYAMT", QStringLiteral(" 원"), kPayAmountMax);
    addRow(grid, 0, QStringLiteral("금액"), CCE_PA_PAYAMT);
    std::tie(CICB_PA_SWORK_H, CICB_PA_SWORK_M, CICB_PA_EWORK_H, CICB_PA_EWORK_M) =
        timeSpanRow(grid, 1, QStringLiteral("근무시간"), page,
                    {"CICB_PA_SWORK_H", "CICB_PA_SWORK_M", "CICB_PA_EWORK_H", "CICB_PA_EWORK_M"});
    CICB_MOVE_TYPE = combo(page, "CICB_MOVE_TYPE");
    lblMoveType = new QLabel(page);
    grid->addWidget(lblMoveType, 2, 0);
    grid->addWidget(CICB_MOVE_TYPE, 2, 1);
    auto *account = new QGroupBox(QStringLiteral("내계좌"), page);
    auto *ag = new QGridLayout(account);
    CICB_PA_MYBANK = combo(account, "CICB_PA_MYBANK");
    CTE_PA_MYACCOUNT = edit(account, "CTE_PA_MYACCOUNT", 30);
    CTE_PA_ACCOUNT_OWNER = edit(account, "CTE_PA_ACCOUNT_OWNER", 50);
    addRow(ag, 0, QStringLiteral("은행명"), CICB_PA_MYBANK);
    addRow(ag, 1, QStringLiteral("계좌번호"), CTE_PA_MYACCOUNT);
    addRow(ag, 2, QStringLiteral("예금주"), CTE_PA_ACCOUNT_OWNER);
    v->addWidget(account);
    cxButton9 = button(page, "cxButton9", QStringLiteral("저장하기"));
    v->addWidget(cxButton9);

    grpCharges = new QGroupBox(QStringLiteral("일비차감"), page);
    auto *cv = new QVBoxLayout(grpCharges);
    auto *bar = new QHBoxLayout;
    CBT_CHARGE_ADD = button(grpCharges, "CBT_CHARGE_ADD", QStringLiteral("추가"));
    CBT_CHARGE_DEL = button(grpCharges, "CBT_CHARGE_DEL", QStringLiteral("삭제"));
    CBT_CHARGE_SAVE = button(grpCharges, "CBT_CHARGE_SAVE", QStringLiteral("저장"));
    for (QPushButton *b : {CBT_CHARGE_ADD, CBT_CHARGE_DEL, CBT_CHARGE_SAVE})
        bar->addWidget(b);
    bar->addStretch();
    cv->addLayout(bar);
    m_deductions = new DeductionModel(this);
    // The cell shows the name while the model keeps the code. A code without a "WC" entry is shown
    // as it is, so the row stays recognisable.
    m_deductions->setCodeCaption(QStringLiteral("CHARGE_NAME"), [](const QString &code) {
        for (const TCOM_CODE_LIST &c : COM_CODE_LIST)
            if (c.SY_CODE == "WC" && c.DT_CODE == code)
                return c.DT_NAME;
        return code;
    });
    CTV_WK_CHARGE = new QTableView(grpCharges);
    CTV_WK_CHARGE->setObjectName(QStringLiteral("CTV_WK_CHARGE"));
    CTV_WK_CHARGE->setModel(m_deductions);
    // The number column is hidden from the user but stays in the model, so the row still carries
    // it when it is read for a save or a delete.
    CTV_WK_CHARGE->setColumnHidden(DeductionModel::No, true);
    CTV_WK_CHARGE->setItemDelegateForColumn(DeductionModel::Name, new NameDelegate(CTV_WK_CHARGE));
    CTV_WK_CHARGE->setSelectionBehavior(QAbstractItemView::SelectRows);
    cv->addWidget(CTV_WK_CHARGE);
    v->addWidget(grpCharges);

    connect(cxButton9, &QPushButton::clicked, this, &TFRM_PPL_MNG::proc_Save_Detail);
    connect(CBT_CHARGE_ADD, &QPushButton::clicked, this, &TFRM_PPL_MNG::proc_Add_Charge);
    // The lambdas fix the mode. Connecting clicked directly to proc_Save_Charge would pass the
    // signal's checked flag as the mode.
    connect(CBT_CHARGE_DEL, &QPushButton::clicked, this, [this] { proc_Save_Charge(1); });
    connect(CBT_CHARGE_SAVE, &QPushButton::clicked, this, [this] { proc_Save_Charge(0); });
}

// Counterpart of readTerms: a field added to one must be added to the other, or a save would send
// a value that was not loaded. It fills the controls without touching the baseline; callers that
// have just read the server take the baseline afterwards.
void TFRM_PPL_MNG::showTerms(const PayTerms &t)
{
    showLoadedChoice(CICB_PA_MYBANK, t.bank);
    CTE_PA_MYACCOUNT->setText(t.account);
    CTE_PA_ACCOUNT_OWNER->setText(t.owner);
    checkCode(grpCalcType, t.calcType);
    checkCode(grpPayType, t.payType);
    checkCode(grpPayment, t.payment);
    showLoaded(CCE_PA_PAYAMT, t.amount, kPayAmountMax);
    showTimeSpan({CICB_PA_SWORK_H, CICB_PA_SWORK_M, CICB_PA_EWORK_H, CICB_PA_EWORK_M}, t.workTime);
    showLoadedChoice(CICB_MOVE_TYPE, t.moveType);
}

// Collects what the tab shows, without checking it. A radio group with no checked button and a
// combo box with no selection both come out as an empty string.
PayTerms TFRM_PPL_MNG::readTerms() const
{
    PayTerms t;
    t.bank = CICB_PA_MYBANK->currentData().toString();
    t.account = CTE_PA_MYACCOUNT->text();
    t.owner = CTE_PA_ACCOUNT_OWNER->text();
    t.calcType = checkedCode(grpCalcType);
    t.payType = checkedCode(grpPayType);
    t.payment = checkedCode(grpPayment);
    t.amount = CCE_PA_PAYAMT->value();
    t.workTime = timeSpanDigits({CICB_PA_SWORK_H, CICB_PA_SWORK_M, CICB_PA_EWORK_H, CICB_PA_EWORK_M});
    t.moveType = CICB_MOVE_TYPE->currentData().toString();
    return t;
}

// Fills the terms and the deductions from one read. If the whole read fails, the controls stay as
// they are. If just the terms could not be read, the deductions are still shown and the terms are
// marked for a re-read. No baseline is taken here.
void TFRM_PPL_MNG::proc_Load_Detail()
{
    const auto load = loadDetail(*peopleServices(), kind(), personCode);
    if (!load) {
        // The tab shows the defaults, not the person's terms: its save reads them first and sends nothing.
        m_awaitsReread[Terms] = true;
        return;
    }
    // A successful read without stored terms leaves the controls at what they already show, so the
    // caller has to have reset them before another person is loaded.
    if (load->hasTerms)
        showTerms(load->terms);
    m_awaitsReread[Terms] = load->termsUnread;
    m_deductions->setDeductions(load->deductions);
}

// Either sends the terms or, while an earlier outcome is open, reads them again. After a finished
// save the shown values become the baseline. After a refusal neither the controls nor the baseline
// change, so the typed values still count as unsaved and can be corrected and sent again.
void TFRM_PPL_MNG::proc_Save_Detail()
{
    if (m_awaitsReread[Terms]) {
        // The last save's outcome is unknown and was not read again: read it now, send nothing.
        const auto load = loadDetail(*peopleServices(), kind(), personCode);
        // The flag is cleared only when the terms themselves were read. Otherwise it stays set and
        // the next press tries the read again, so values based on an unknown server state are not
        // sent.
        if (load && !load->termsUnread) {
            if (load->hasTerms)
                showTerms(load->terms);
            m_awaitsReread[Terms] = false;
            takeBaseline(Terms);
        }
        return;
    }
    const TermsSave save = saveDetail(*peopleServices(), kind(), USER_INFO.ID, personCode, readTerms());
    if (save.outcome.done()) {
        takeBaseline(Terms);
    } else if (save.outcome.unknown()) {
        // With an unknown outcome the server may hold the old or the new terms. If the save
        // brought back a usable re-read, its terms replace the typed ones and become the baseline;
        // if not, the button is switched to reading first.
        const bool read = save.reread && !save.reread->termsUnread;
        m_awaitsReread[Terms] = !read;
        if (read && save.reread->hasTerms)
            showTerms(save.reread->terms);
        if (read)
            takeBaseline(Terms);
    }
}

// Adds the row to the grid alone, dated today and with the first "WC" code. Nothing reaches the
// server until proc_Save_Charge(0).
void TFRM_PPL_MNG::proc_Add_Charge()
{
    m_deductions->appendDeduction(newDeduction(firstWcCode(), QDate::currentDate()));
}

// Replaces the grid with the server's rows and takes them as the baseline, leaving out the last
// unsavedTail values. Those belong to new rows the server refused, which stay in the grid as
// unsaved work. No list at all sets the re-read flag and keeps the grid as it is.
void TFRM_PPL_MNG::applyDeductionReread(const std::optional<QList<Deduction>> &rows, int unsavedTail)
{
    // Without the server's list nothing more is sent: the next press reads it first.
    m_awaitsReread[Deductions] = !rows;
    if (!rows)
        return;
    m_deductions->setDeductions(*rows);
    QStringList saved = areaValues(Deductions);
    // Cutting the tail makes the baseline shorter than the current values, so the area still
    // counts as changed. With 5 values and 2 refused rows the baseline holds the first 3. The qMin
    // keeps the size from going below zero.
    saved.resize(saved.size() - qMin<qsizetype>(unsavedTail, saved.size()));
    m_baseline[Deductions] = saved;
}

// Serves both the delete and the save button. While a re-read is pending, either button just
// fetches the list and returns; the user then presses again, looking at rows that match the
// server.
void TFRM_PPL_MNG::proc_Save_Charge(int mode)
{
    if (m_awaitsReread[Deductions]) {
        applyDeductionReread(rereadDeductions(*peopleServices(), kind(), personCode));
        return;
    }
    if (mode == 1) {
        // The row is -1 when no cell is current, and there is nothing to delete.
        const int row = CTV_WK_CHARGE->currentIndex().row();
        if (row < 0)
            return;
        const DeductionDelete del =
            deleteDeduction(*peopleServices(), kind(), USER_INFO.ID, personCode, m_deductions->deduction(row));
        // The row leaves the grid only once the result says so. After an unknown outcome the
        // server's own list decides whether it is gone; after a refusal the row stays.
        if (del.remove)
            m_deductions->removeRowAt(row);
        else if (del.unknown)
            applyDeductionReread(del.reread);
        return;
    }
    const DeductionSave save =
        saveDeductions(*peopleServices(), kind(), USER_INFO.ID, personCode, m_deductions->deductions());
    // A row failed the checks. Bad dates are blanked so that they have to be entered again, while
    // a bad amount is kept and its cell made current. Returning here leaves the grid and the
    // baseline alone, so the other typed rows are not lost.
    if (save.badRow >= 0) {
        if (save.badStart)
            m_deductions->setCell(save.badRow, DeductionModel::Start, QString());
        if (save.badEnd)
            m_deductions->setCell(save.badRow, DeductionModel::End, QString());
        if (save.badAmount)
            CTV_WK_CHARGE->setCurrentIndex(m_deductions->index(save.badRow, DeductionModel::Amount));
        return;
    }
    // Once something was sent, the grid is rebuilt from the server's list, and the number of
    // refused new rows tells applyDeductionReread how many values at the end are still unsaved. If
    // nothing was sent, the typed rows stay.
    if (save.sent)
        applyDeductionReread(save.reread, int(save.refusedNew.size()));
}

void TFRM_PPL_MNG::buildDvryTab(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    auto *fee = new QGroupBox(QStringLiteral("기본배송 수수료"), page);
    auto *fg = new QGridLayout(fee);
    std::tie(CRBT_PA_MYST_FIXAMT, CRBT_PA_MYST_FIXRATE) =
        radioPair(fee, "CRBT_PA_MYST_FIXAMT", QStringLiteral("정액"), "CRBT_PA_MYST_FIXRATE", QStringLiteral("정률"));
    CCE_PA_MYST_CALAMT = amount(fee, "CCE_PA_MYST_CALAMT", QStringLiteral(" 원"), 10000);
    std::tie(CRBT_PA_OTST_FIXAMT, CRBT_PA_OTST_FIXRATE) =
        radioPair(fee, "CRBT_PA_OTST_FIXAMT", QStringLiteral("정액"), "CRBT_PA_OTST_FIXRATE", QStringLiteral("정률"));
    CCE_PA_OTST_CALAMT = amount(fee, "CCE_PA_OTST_CALAMT", QStringLiteral(" 원"), 10000);
    addRow(fg, 0, QStringLiteral("내가게 정산구분"), CRBT_PA_MYST_FIXAMT, CRBT_PA_MYST_FIXRATE);
    addRow(fg, 1, QStringLiteral("내가게 정산가격"), CCE_PA_MYST_CALAMT);
    addRow(fg, 2, QStringLiteral("타가게 정산구분"), CRBT_PA_OTST_FIXAMT, CRBT_PA_OTST_FIXRATE);
    addRow(fg, 3, QStringLiteral("타가게 정산가격"), CCE_PA_OTST_CALAMT);
    v->addWidget(fee);

    auto *dispatch = new QGroupBox(QStringLiteral("배차설정"), page);
    auto *dg = new QGridLayout(dispatch);
    CRBT_PA_SHARE = radio(dispatch, "CRBT_PA_SHARE", QStringLiteral("공유"));
    CRBT_PA_NOSHARE = radio(dispatch, "CRBT_PA_NOSHARE", QStringLiteral("미공유"));
    addRow(dg, 0, QStringLiteral("공유설정"), CRBT_PA_SHARE, CRBT_PA_NOSHARE);
    std::tie(CICB_PA_SHARE_SH, CICB_PA_SHARE_SM, CICB_PA_SHARE_EH, CICB_PA_SHARE_EM) =
        timeSpanRow(dg, 1, QStringLiteral("미공유시간"), dispatch,
                    {"CICB_PA_SHARE_SH", "CICB_PA_SHARE_SM", "CICB_PA_SHARE_EH", "CICB_PA_SHARE_EM"});
    CICB_PA_SAME_CARCNT = combo(dispatch, "CICB_PA_SAME_CARCNT");
    // The text carries the unit and the data is the bare number, which is what readDvry sends. The
    // minutes below work the same way: 3 is shown with two digits as "03 분" but stored as "3".
    for (int n = 1; n <= 10; ++n)
        CICB_PA_SAME_CARCNT->addItem(QString::number(n) + QStringLiteral("건"), QString::number(n));
    CICB_PA_AFTER_M = combo(dispatch, "CICB_PA_AFTER_M");
    for (int m = 3; m <= 30; ++m)
        CICB_PA_AFTER_M->addItem(twoDigits(m) + QStringLiteral(" 분"), QString::number(m));
    addRow(dg, 2, QStringLiteral("동시배차건수"), CICB_PA_SAME_CARCNT);
    addRow(dg, 3, QStringLiteral("완료가능시간"), CICB_PA_AFTER_M);
    v->addWidget(dispatch);

    auto *options = new QGroupBox(QStringLiteral("배송원 설정"), page);
    auto *og = new QGridLayout(options);
    std::tie(cxRadioButton1, cxRadioButton2) =
        radioPair(options, "cxRadioButton1", QStringLiteral("표시"), "cxRadioButton2", QStringLiteral("미표시"));
    std::tie(cxRadioButton3, cxRadioButton4) =
        radioPair(options, "cxRadioButton3", QStringLiteral("사용"), "cxRadioButton4", QStringLiteral("미사용"));
    addRow(og, 0, QStringLiteral("배달대행 요금"), cxRadioButton1, cxRadioButton2);
    addRow(og, 1, QStringLiteral("자동 출근"), cxRadioButton3, cxRadioButton4);
    v->addWidget(options);

    auto *groupRow = new QHBoxLayout;
    groupRow->addWidget(new QLabel(QStringLiteral("구간배송 수수료 그룹"), page));
    CCB_WK_GRP_NO = combo(page, "CCB_WK_GRP_NO");
    groupRow->addWidget(CCB_WK_GRP_NO);
    lblRangeBand = new QLabel(kCountRangeCaption, page);
    lblRangeBand->setObjectName(QStringLiteral("lblRangeBand"));
    groupRow->addWidget(lblRangeBand);
    groupRow->addStretch();
    v->addLayout(groupRow);
    // The column order is a contract with proc_Load_WkGrpRule, which appends its values by
    // position. A column added, removed or moved here needs the same change there.
    m_rules = new kv::TextRowModel(
        {{QStringLiteral("PWG_RULE_TYPE"), QStringLiteral("배달대행구분"), true, false, false},
         {QStringLiteral("PWG_RULE_S"), QStringLiteral("이상"), true, false, true},
         {QStringLiteral("PWG_RULE_E"), QStringLiteral("이하"), true, false, true},
         {QStringLiteral("PWG_RULE_CHARGE"), QStringLiteral("수수료"), true, false, false},
         {QStringLiteral("PWG_RULE_CHARGE_TYPE"), QStringLiteral("수수료구분"), false, false, false},
         {QStringLiteral("PWG_RULE_MOD_DATE"), QStringLiteral("수정일시"), true, false, false},
         {QStringLiteral("PWG_RULE_MOD_USER"), QStringLiteral("수정자"), true, false, false},
         {QStringLiteral("PWG_RULE_NO"), QStringLiteral("기타"), false, false, false}},
        this);
    // A type code other than these three gives an empty caption, unlike the deduction names, which
    // fall back to the code.
    m_rules->setCodeCaption(QStringLiteral("PWG_RULE_TYPE"), [](const QString &code) {
        static const QHash<QString, QString> names{{QStringLiteral("1"), QStringLiteral("내가게")},
                                                   {QStringLiteral("2"), QStringLiteral("타가게")},
                                                   {QStringLiteral("3"), QStringLiteral("세무처리")}};
        return names.value(code);
    });
    cxGridPeopleWkGrpRule = new QTableView(page);
    cxGridPeopleWkGrpRule->setObjectName(QStringLiteral("cxGridPeopleWkGrpRule"));
    cxGridPeopleWkGrpRule->setModel(m_rules);
    cxGridPeopleWkGrpRule->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < m_rules->columnCount(); ++c)
        cxGridPeopleWkGrpRule->setColumnHidden(c, !m_rules->columns().at(c).shown);
    v->addWidget(cxGridPeopleWkGrpRule);
    cxButton12 = button(page, "cxButton12", QStringLiteral("저장하기"));
    v->addWidget(cxButton12);

    // clicked fires for the user's press but not for setChecked, so filling the tab from code does
    // not change the suffix or the range by this route. showDvry therefore calls setKindDisplay
    // itself.
    connect(CRBT_PA_MYST_FIXAMT, &QRadioButton::clicked, this, [this] { setKindDisplay(CCE_PA_MYST_CALAMT, true); });
    connect(CRBT_PA_MYST_FIXRATE, &QRadioButton::clicked, this, [this] { setKindDisplay(CCE_PA_MYST_CALAMT, false); });
    connect(CRBT_PA_OTST_FIXAMT, &QRadioButton::clicked, this, [this] { setKindDisplay(CCE_PA_OTST_CALAMT, true); });
    connect(CRBT_PA_OTST_FIXRATE, &QRadioButton::clicked, this, [this] { setKindDisplay(CCE_PA_OTST_CALAMT, false); });
    // This signal also fires when code changes the index, so choosing a loaded group can bring in
    // its rules. proc_Load_WkGrp blocks it while it rebuilds the list. The activated signal below
    // comes from the user alone, which is why the kept group survives a selection made by code.
    connect(CCB_WK_GRP_NO, &QComboBox::currentIndexChanged, this, &TFRM_PPL_MNG::proc_Load_WkGrpRule);
    // A group the user picks replaces the loaded one that the list could not show.
    connect(CCB_WK_GRP_NO, &QComboBox::activated, this, [this] { m_keptGroupNo.clear(); });
    connect(cxButton12, &QPushButton::clicked, this, &TFRM_PPL_MNG::proc_Save_Dvry);
}

// Shows loaded settings. The group list has to be filled by proc_Load_WkGrp first, because the
// group is matched against the items the picker holds at this moment.
void TFRM_PPL_MNG::showDvry(const DvrySettings &s)
{
    // Both buttons of a pair are set. Qt ignores unchecking the checked button of an exclusive
    // pair, so turning one off works by turning its partner on.
    CRBT_PA_SHARE->setChecked(s.share);
    CRBT_PA_NOSHARE->setChecked(!s.share);
    showTimeSpan({CICB_PA_SHARE_SH, CICB_PA_SHARE_SM, CICB_PA_SHARE_EH, CICB_PA_SHARE_EM}, s.noShareTime);
    showLoadedChoice(CICB_PA_SAME_CARCNT, s.sameCount, QStringLiteral("건"));
    showLoadedChoice(CICB_PA_AFTER_M, s.afterMinutes, QStringLiteral(" 분"));
    // "1" means a fixed amount; any other value, including an empty one, is shown as a rate, and
    // readDvry then returns it as "2".
    const bool myFixed = s.myKind == QLatin1String("1");
    const bool otFixed = s.otherKind == QLatin1String("1");
    CRBT_PA_MYST_FIXAMT->setChecked(myFixed);
    CRBT_PA_MYST_FIXRATE->setChecked(!myFixed);
    CRBT_PA_OTST_FIXAMT->setChecked(otFixed);
    CRBT_PA_OTST_FIXRATE->setChecked(!otFixed);
    // The kind comes before the value: it resets the maximum to 10000 or 100, which also undoes a
    // range widened for an earlier person. showLoaded then takes that maximum as its normal limit
    // and widens it only if the loaded value needs it.
    setKindDisplay(CCE_PA_MYST_CALAMT, myFixed);
    setKindDisplay(CCE_PA_OTST_CALAMT, otFixed);
    showLoaded(CCE_PA_MYST_CALAMT, s.myValue, CCE_PA_MYST_CALAMT->maximum());
    showLoaded(CCE_PA_OTST_CALAMT, s.otherValue, CCE_PA_OTST_CALAMT->maximum());
    cxRadioButton1->setChecked(s.showFee);
    cxRadioButton2->setChecked(!s.showFee);
    cxRadioButton3->setChecked(s.autoClockIn);
    cxRadioButton4->setChecked(!s.autoClockIn);
    QStringList values;
    for (int i = 0; i < CCB_WK_GRP_NO->count(); ++i)
        values << CCB_WK_GRP_NO->itemData(i).toString();
    // An empty group number and "0" both mean no group, so they are brought to one form before the
    // comparison.
    const QString no = s.groupNo.isEmpty() ? QStringLiteral("0") : s.groupNo;
    const QString value = groupPickerValue(values, no);
    selectValue(CCB_WK_GRP_NO, value);
    // If group "7" is loaded but the picker has to fall back to "0", "7" is remembered here, and
    // readDvry hands it to groupNoToSave. Without it, saving some other setting would silently
    // remove the person from the group.
    m_keptGroupNo = value == QLatin1String("0") && no != QLatin1String("0") ? no : QString();
}

// Counterpart of showDvry. The group is not taken from the picker alone: groupNoToSave weighs the
// picked value against the kept one.
DvrySettings TFRM_PPL_MNG::readDvry() const
{
    DvrySettings s;
    s.share = CRBT_PA_SHARE->isChecked();
    s.noShareTime = timeSpanDigits({CICB_PA_SHARE_SH, CICB_PA_SHARE_SM, CICB_PA_SHARE_EH, CICB_PA_SHARE_EM});
    s.sameCount = CICB_PA_SAME_CARCNT->currentData().toString();
    s.afterMinutes = CICB_PA_AFTER_M->currentData().toString();
    s.myKind = CRBT_PA_MYST_FIXAMT->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
    s.otherKind = CRBT_PA_OTST_FIXAMT->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
    s.myValue = CCE_PA_MYST_CALAMT->value();
    s.otherValue = CCE_PA_OTST_CALAMT->value();
    s.showFee = cxRadioButton1->isChecked();
    s.autoClockIn = cxRadioButton3->isChecked();
    s.groupNo = groupNoToSave(CCB_WK_GRP_NO->currentData().toString(), m_keptGroupNo);
    return s;
}

// The read flag and the returned settings are separate answers: the read can succeed without
// settings to show, and the controls then stay as they are. The flag alone decides whether the
// save button may send.
void TFRM_PPL_MNG::proc_Load_Dvry()
{
    bool read = false;
    if (const auto s = loadDvry(*peopleServices(), personCode, &read))
        showDvry(*s);
    // Unread, the tab shows the defaults: its save reads the settings first and sends nothing.
    m_awaitsReread[Dvry] = !read;
}

// Follows the same pattern as proc_Save_Detail: a pending re-read is settled first and ends the
// press. The baseline moves only after a finished save or a successful re-read, so a refused save
// leaves the typed settings marked as unsaved.
void TFRM_PPL_MNG::proc_Save_Dvry()
{
    if (m_awaitsReread[Dvry]) {
        bool read = false;
        const auto s = loadDvry(*peopleServices(), personCode, &read);
        if (s)
            showDvry(*s);
        if (read) {
            m_awaitsReread[Dvry] = false;
            takeBaseline(Dvry);
        }
        return;
    }
    const DvrySave save = saveDvry(*peopleServices(), USER_INFO.ID, personCode, readDvry());
    if (save.outcome.done()) {
        takeBaseline(Dvry);
    } else if (save.outcome.unknown()) {
        m_awaitsReread[Dvry] = !save.reread;
        if (save.settings)
            showDvry(*save.settings);
        if (save.reread)
            takeBaseline(Dvry);
    }
}

// The choices depend on the store picked on the basic tab, so the list has to be rebuilt when that
// store changes, and before showDvry selects a group in it.
void TFRM_PPL_MNG::proc_Load_WkGrp()
{
    const QList<GroupItem> items = loadGroupChoices(*peopleServices(), CICB_PA_ST->currentData().toString());
    // Clearing and refilling the combo changes its index several times. Unblocked, that would run
    // proc_Load_WkGrpRule and its server read for passing selections. As the block also stops that
    // method from clearing the rule grid, the rows are cleared by hand below.
    const QSignalBlocker block(CCB_WK_GRP_NO);
    CCB_WK_GRP_NO->clear();
    for (const GroupItem &i : items)
        CCB_WK_GRP_NO->addItem(i.text, i.value);
    CCB_WK_GRP_NO->setCurrentIndex(0);
    m_rules->clearRows();
}

// The old rows go first, so that rules of the previous group are not shown beside the new
// selection. An empty value or "0" stands for no group: the default caption is restored and the
// server is not asked.
void TFRM_PPL_MNG::proc_Load_WkGrpRule()
{
    m_rules->clearRows();
    const QString value = CCB_WK_GRP_NO->currentData().toString();
    if (value.isEmpty() || value == QLatin1String("0")) {
        lblRangeBand->setText(kCountRangeCaption);
        return;
    }
    const GroupRules rules = loadGroupRules(*peopleServices(), value);
    lblRangeBand->setText(rules.caption);
    m_rules->beginBulk();
    // The values must follow the column order given to m_rules in buildDvryTab; they are matched
    // by position, not by name.
    for (const WkGrpRuleRow &r : rules.rules)
        m_rules->appendRow(
            {r.dvryType, r.rangeFrom, r.rangeTo, r.charge, r.chargeType, r.modDate, r.modUser, r.ruleNo});
    m_rules->endBulk();
}

// The index k is the document kind throughout: it picks the title, the button and the row of
// frames, and is the tag given to proc_DocumentImage. Titles, buttons and the arrays in the header
// must keep the same order.
void TFRM_PPL_MNG::buildContractTab(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    const QStringList titles{QStringLiteral("배달대행 위수탁계약서"), QStringLiteral("부모 동의서"),
                             QStringLiteral("배송원 신분증")};
    CBT_WORKIMG_UPLOAD = button(page, "CBT_WORKIMG_UPLOAD", QStringLiteral("계약서 등록"));
    CBT_PARENTIMG_UPLOAD = button(page, "CBT_PARENTIMG_UPLOAD", QStringLiteral("동의서 등록"));
    cxButton4 = button(page, "cxButton4", QStringLiteral("신분증 등록"));
    const QList<QPushButton *> buttons{CBT_WORKIMG_UPLOAD, CBT_PARENTIMG_UPLOAD, cxButton4};
    for (int k = 0; k < 3; ++k) {
        auto *box = new QGroupBox(titles.at(k), page);
        auto *bv = new QVBoxLayout(box);
        bv->addWidget(buttons.at(k), 0, Qt::AlignLeft);
        m_thumbBoxes[k] = new QHBoxLayout;
        // The stretch stays last in the row. addThumb inserts frames at the current count, which
        // is just before it, so they line up from the left.
        m_thumbBoxes[k]->addStretch();
        bv->addLayout(m_thumbBoxes[k]);
        v->addWidget(box);
        if (k == 2)
            grpIdCard = box;
        connect(buttons.at(k), &QPushButton::clicked, this, [this, k] { proc_DocumentImage(k); });
    }
}

// Built anew on each call, so a change to the global addresses or path takes effect with the next
// transfer.
kv::people::ImageStore TFRM_PPL_MNG::imageStore() const
{
    return ImageStore(gs_UrlImageUpload, gs_UrlImageDelete, gs_UrlImageDown, gs_ImgPath);
}

// Returns an empty string both when the user cancels and when the file is refused. The refusal has
// already been reported here, so callers just stop on an empty result without a message of their
// own.
QString TFRM_PPL_MNG::chooseImageFile()
{
    const QString file = kv::chooseOpenFile(this, kImageFileFilter);
    if (file.isEmpty())
        return file;
    const QString problem = checkChosenImage(file);
    if (!problem.isEmpty()) {
        peopleServices()->log(QStringLiteral("image refused : ") + QFileInfo(file).fileName());
        peopleServices()->showMsg(problem, kI);
        return QString();
    }
    return file;
}

// Keeps the full image for the viewer beside the label's pixmap; both change together here. A null
// image clears the label.
void TFRM_PPL_MNG::setPhoto(const QImage &image)
{
    m_photo = image;
    CIME_PA_PEOPLE->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

// Picks, previews and uploads the photo. For a person without a code the picked file waits in
// m_pendingPhoto after the preview. When a file is already waiting, the chooser is skipped and
// that file is used, so the user need not pick it twice.
void TFRM_PPL_MNG::proc_PeoplePicture()
{
    const QString st = CICB_PA_ST->currentData().toString();
    if (st.trimmed().isEmpty()) {
        peopleServices()->showMsg(kCheckStore, kI);
        CICB_PA_ST->setFocus();
        return;
    }
    if (m_pendingPhoto.isEmpty()) {
        m_pendingPhoto = chooseImageFile();
        if (!m_pendingPhoto.isEmpty()) {
            const QImage image(m_pendingPhoto);
            // A file that passed the first check may still fail to decode. Dropping the path then
            // ends the call at the next test, and the shown photo stays.
            if (image.isNull())
                m_pendingPhoto.clear();
            else
                setPhoto(image);
        }
    }
    if (personCode.isEmpty() || m_pendingPhoto.isEmpty())
        return;
    const kv::Outcome stored =
        uploadImage(*peopleServices(), imageStore(), kind(), kPhoto, st, personCode, m_pendingPhoto);
    // Either way the file is done with: the next press asks for a file again.
    m_pendingPhoto.clear();
    if (stored.done()) {
        peopleServices()->showMsg(personKindText(kind()) + QStringLiteral(" 이미지가 정상적으로 등록되었습니다"), kI);
        return;
    }
    if (stored.unknown()) {
        // The server may hold the new photo: show the one it holds, and ask for no file again.
        rereadPhoto();
        peopleServices()->showMsg(stored.userText(), stored.boxKind());
        return;
    }
    peopleServices()->showMsg(QStringLiteral("이미지가 정상적으로 등록되지 않았습니다 이미지 사이즈를 확인하여 주세요"),
                              kI);
    // The pending path was cleared above, so this call opens the chooser again. The repetition
    // ends when the user cancels, the upload succeeds or its outcome is unknown.
    proc_PeoplePicture();
}

// Brings the shown photo in line with the server. If the person cannot be read, the current photo
// stays, as nothing better is known. If the record has no photo path, or the download fails, the
// label is cleared; the failure is also logged.
void TFRM_PPL_MNG::rereadPhoto()
{
    const auto load = loadPerson(*peopleServices(), kind(), personCode);
    if (!load || !load->hasRow)
        return;
    QImage image;
    if (!load->person.photo.trimmed().isEmpty()) {
        QString error;
        image = imageStore().download(load->person.photo, &error);
        if (image.isNull())
            peopleServices()->log(QStringLiteral("proc_SET_PEOPLE_IMG : ") + error);
    }
    setPhoto(image);
}

// Uploads one document of the kind given by tag (0 contract, 1 consent, 2 identity card). Unlike
// the photo, the file is not kept for later. An empty uploadTypeOf means that this kind of person
// has no such document, and nothing is sent.
void TFRM_PPL_MNG::proc_DocumentImage(int tag)
{
    const QString st = CICB_PA_ST->currentData().toString();
    if (st.trimmed().isEmpty()) {
        peopleServices()->showMsg(kCheckStore, kI);
        CICB_PA_ST->setFocus();
        return;
    }
    const QString file = chooseImageFile();
    if (personCode.isEmpty() || file.isEmpty() || uploadTypeOf(kind(), tag).isEmpty())
        return;
    const kv::Outcome stored = uploadImage(*peopleServices(), imageStore(), kind(), tag, st, personCode, file);
    if (stored.unknown()) {
        // The server may hold the new image despite the missing answer, so the frames are loaded
        // again before the message; the user can then see whether the upload arrived.
        proc_Load_ContractImg();
        peopleServices()->showMsg(stored.userText(), stored.boxKind());
        return;
    }
    if (stored.done()) {
        proc_Load_ContractImg();
        peopleServices()->showMsg(personKindText(kind()) + QLatin1Char(' ') + documentName(tag) +
                                      QStringLiteral(" 이미지가 정상적으로 등록되었습니다"),
                                  kI);
        return;
    }
    static const QStringList failures{
        QStringLiteral("근로 계약서  이미지가 정상적으로 등록되지 않았습니다 이미지 사이즈를 확인하여 주세요"),
        QStringLiteral("부모 동의서  이미지가 정상적으로 등록되지 않았습니다 이미지 사이즈를 확인하여 주세요"),
        QStringLiteral("배송원 신분증이 정상적으로 등록되지 않았습니다 이미지 사이즈를 확인하여 주세요")};
    peopleServices()->showMsg(failures.value(tag), kI);
    // Asks for another file after a failure. The user leaves the loop by cancelling, since an
    // empty file name returns before the upload.
    proc_DocumentImage(tag);
}

// Frames are hidden and marked free by an empty FILENM, not deleted. A reload can run from a
// frame's own deleteRequested signal, and deleting the frame there would destroy the sender while
// its handler is still running.
void TFRM_PPL_MNG::clearThumbs()
{
    for (auto &list : m_thumbs)
        for (TFRM_IMG *f : list) {
            f->hide();
            f->FILENM.clear();
        }
}

// Shows one document, reusing the first free frame of its kind. With two free frames, a third
// document gets a new frame at position 2, before the stretch. The signals are connected only on
// creation; connecting again on reuse would run the handlers twice. docKind must be 0 to 2, as it
// indexes the arrays directly.
void TFRM_PPL_MNG::addThumb(const DocumentRow &row, const QImage &picture)
{
    QList<TFRM_IMG *> &list = m_thumbs[row.docKind];
    TFRM_IMG *frame = nullptr;
    for (TFRM_IMG *f : list)
        if (f->FILENM.isEmpty()) {
            frame = f;
            break;
        }
    if (!frame) {
        frame = new TFRM_IMG(tabContract);
        m_thumbBoxes[row.docKind]->insertWidget(int(list.size()), frame);
        connect(frame, &TFRM_IMG::deleteRequested, this, &TFRM_PPL_MNG::proc_Delete_ContractImg);
        connect(frame, &TFRM_IMG::viewRequested, this, &TFRM_PPL_MNG::proc_View_ContractImg);
        list.append(frame);
    }
    frame->picture = picture;
    frame->Image1->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
    // The stored values travel with the frame because proc_Delete_ContractImg reads them back from
    // it. A non-empty FILENM also marks the frame as taken for the next search.
    frame->NO = row.seq;
    frame->FILENM = row.path;
    frame->SFILENM = row.thumbPath;
    frame->IMG_TP = QString::number(row.docKind);
    frame->CBT_DEL->setToolTip(frame->IMG_TP);
    frame->show();
}

// Rebuilds the frames from the server's list, so it also serves as the refresh after an upload or
// a delete. Clearing comes first, because addThumb fills frames whose FILENM is empty.
void TFRM_PPL_MNG::proc_Load_ContractImg()
{
    if (personCode.trimmed().isEmpty())
        return;
    clearThumbs();
    const ImageStore store = imageStore();
    for (const DocumentRow &row : loadDocuments(*peopleServices(), personCode)) {
        QString error;
        const QImage picture = store.download(row.path, &error);
        // A picture that cannot be shown still leaves its frame, so it can be deleted.
        if (picture.isNull())
            peopleServices()->log(QStringLiteral("proc_SET_CONTRACT_IMG ") + row.path + QStringLiteral(" : ") + error);
        addThumb(row, picture);
    }
}

void TFRM_PPL_MNG::proc_Delete_ContractImg(TFRM_IMG *frame)
{
    // The kind is copied before anything is reloaded: the reload below clears and refills the
    // frames, so the fields of this frame may describe another document afterwards.
    const int docKind = frame->IMG_TP.toInt();
    if (uploadTypeOf(kind(), docKind).isEmpty() || frame->FILENM.trimmed().isEmpty())
        return;
    const kv::Outcome removed =
        deleteImage(*peopleServices(), imageStore(), kind(), docKind, personCode, frame->FILENM, frame->NO);
    // After an unknown outcome the reload shows whether the document still exists. After a
    // refusal, further down, the frames stay as they are, and nothing is retried without a new
    // press.
    if (removed.unknown()) {
        proc_Load_ContractImg();
        peopleServices()->showMsg(removed.userText(), removed.boxKind());
        return;
    }
    if (removed.done()) {
        proc_Load_ContractImg();
        // The success message appears only while an existing person is being modified; otherwise
        // the vanished frame is the sole sign.
        if (CCB_REG_GUBUN == 1)
            peopleServices()->showMsg(personKindText(kind()) + QLatin1Char(' ') +
                                          (docKind == 2 ? QStringLiteral("배송원신분증") : documentName(docKind)) +
                                          QStringLiteral(" 이미지가 정상적으로 삭제되었습니다"),
                                      kI);
        return;
    }
    static const QStringList failures{
        QStringLiteral("근로 계약서 이미지가 정상적으로 삭제되지 않았습니다. 잠시 후에 다시 시도하여 주세요"),
        QStringLiteral("부모 동의서 이미지가 정상적으로 삭제되지 않았습니다. 잠시 후에 다시 시도하여 주세요"),
        QStringLiteral("배송원 신분증 이미지가 정상적으로 삭제되지 않았습니다. 잠시 후에 다시 시도하여 주세요")};
    peopleServices()->showMsg(failures.value(docKind), kI);
}

void TFRM_PPL_MNG::proc_View_ContractImg(TFRM_IMG *frame)
{
    showInViewer(frame->picture, QStringLiteral("계약서"));
}

void TFRM_PPL_MNG::proc_View_Photo()
{
    showInViewer(m_photo, QStringLiteral("이미지보기"));
}

// m_viewer is a QPointer, so it turns null by itself if the viewer is destroyed, and the next
// request creates a new one. The editor is the viewer's parent, so the viewer cannot outlive it.
void TFRM_PPL_MNG::showInViewer(const QImage &picture, const QString &caption)
{
    // One viewer for the photo and the documents: a new picture replaces the shown one and its caption.
    if (!m_viewer)
        m_viewer = new TFRM_CONTRACT(this);
    m_viewer->showPicture(picture, caption);
}
