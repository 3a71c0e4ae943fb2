// The attendance day editor's window.

#include "people/frm_ppl_attend.h"

#include "foundation/records/globals.h"
#include "people/attendday.h"
#include "people/frm_people_new.h"
#include "people/keptwindow.h"
#include "people/peoplecommon.h"
#include "widgets/dialogs/windowdrag.h"
#include "widgets/inputs/imagecombobox.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Runs a frameless window that edits one attendance day of one person. loadDay fills the controls
// from the person's record and keeps the key of the day in sGubun, sCode, sDate and iIdx;
// proc_Save_data later sends that key with what the controls hold, so loadDay has to run before
// the window is shown for a day. In between, the checked calculation basis decides the operator
// and factors of the pay calculator, and choosing a factor rewrites the confirmed pay. A finished
// save is handed to the sheet under iIdx, while an unknown result makes the sheet read the month
// again.
TFRM_PPL_ATTEND *FRM_PPL_ATTEND = nullptr;

namespace {

// The explicit range matters because a QDoubleSpinBox ends at 99.99 by default and clamps what
// setValue gives it. Four decimals are kept, so 12.34567 is held as 12.3457.
QDoubleSpinBox *amountBox(QWidget *parent, const char *name)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(-1e10, 1e10);
    box->setDecimals(4);
    box->setGroupSeparatorShown(true);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return box;
}

void uncheckAll(QButtonGroup *group)
{
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
    // buttons are cleared and put back afterwards.
    group->setExclusive(false);
    for (QAbstractButton *b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

// An index without a button, such as -1, leaves the whole row unchecked, and checkedId() then
// gives -1. Clearing first keeps the choice of the person shown before from remaining.
void checkRadio(QButtonGroup *group, int index)
{
    uncheckAll(group);
    if (QAbstractButton *b = group->button(index))
        b->setChecked(true);
}

// Selects the picker's item of value; a value the picker does not list is added for it, so that it is shown
// and saved back as it came rather than leaving the picker where it was.
void selectOrAdd(kv::ImageComboBox *picker, const QString &value)
{
    if (!picker->setValue(value))
        picker->setCurrentIndex(picker->addImageItem(value, value));
}

} // namespace

// The sheet is the parent and destroys the editor with itself; it must not be null, because saving
// calls it without a check. Qt::Window keeps the editor a window of its own despite the parent.
TFRM_PPL_ATTEND::TFRM_PPL_ATTEND(TFRM_PEOPLE_NEW *sheet)
    : QWidget(sheet, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_sheet(sheet)
{
    setObjectName(QStringLiteral("FRM_PPL_ATTEND"));
    setWindowTitle(QStringLiteral("출/퇴근 상세목록"));
    FRM_PPL_ATTEND = this;
    // Clears the global pointer when this editor is destroyed; the comparison leaves it alone if
    // another editor has taken its place by then.
    connect(this, &QObject::destroyed, this, [this] {
        if (FRM_PPL_ATTEND == this)
            FRM_PPL_ATTEND = nullptr;
    });
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("일별 근무 확정정보 수정"), this));
    auto *form = new QFormLayout;
    v->addLayout(form);
    const auto readOnly = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        return e;
    };
    CTE_DAILYFIXDATE = readOnly("CTE_DAILYFIXDATE");
    cxTextEdit2 = readOnly("cxTextEdit2");
    cxTextEdit1 = readOnly("cxTextEdit1");
    form->addRow(QStringLiteral("근무 일자"), CTE_DAILYFIXDATE);
    form->addRow(QStringLiteral("출퇴근시간"), cxTextEdit2);
    form->addRow(QStringLiteral("근무시간"), cxTextEdit1);
    auto *time = new QHBoxLayout;
    CICB_DAILYFIX_H = new kv::ImageComboBox(this);
    CICB_DAILYFIX_H->setObjectName(QStringLiteral("CICB_DAILYFIX_H"));
    CICB_DAILYFIX_M = new kv::ImageComboBox(this);
    CICB_DAILYFIX_M->setObjectName(QStringLiteral("CICB_DAILYFIX_M"));
    time->addWidget(CICB_DAILYFIX_H);
    time->addWidget(new QLabel(QStringLiteral("시간"), this));
    time->addWidget(CICB_DAILYFIX_M);
    time->addWidget(new QLabel(QStringLiteral("분"), this));
    form->addRow(QStringLiteral("근무 확정 시간"), time);
    CCE_DAILYFIXAMT = amountBox(this, "CCE_DAILYFIXAMT");
    form->addRow(QStringLiteral("확정 금액"), CCE_DAILYFIXAMT);
    auto *pay = new QHBoxLayout;
    CCE_FIX_PAYAMT = amountBox(this, "CCE_FIX_PAYAMT");
    CCE_FIX_PAYAMT->setDecimals(0); // a whole amount
    // Disabled because the amount comes from the person's record through loadDay; factorClicked
    // reads it as the calculator's input.
    CCE_FIX_PAYAMT->setEnabled(false);
    // The caption doubles as state: proc_Load_data writes the operator on it and factorClicked
    // reads it back.
    CBT_FIXTYPE = new QPushButton(QStringLiteral("/"), this);
    CBT_FIXTYPE->setObjectName(QStringLiteral("CBT_FIXTYPE"));
    CICB_FIXTYPE = new kv::ImageComboBox(this);
    CICB_FIXTYPE->setObjectName(QStringLiteral("CICB_FIXTYPE"));
    CBT_FIX_CALCULATE = new QPushButton(QStringLiteral("="), this);
    CBT_FIX_CALCULATE->setObjectName(QStringLiteral("CBT_FIX_CALCULATE"));
    for (QWidget *w : {static_cast<QWidget *>(CCE_FIX_PAYAMT), static_cast<QWidget *>(CBT_FIXTYPE),
                       static_cast<QWidget *>(CICB_FIXTYPE), static_cast<QWidget *>(CBT_FIX_CALCULATE)})
        pay->addWidget(w);
    form->addRow(QStringLiteral("급여"), pay);

    grpPayTerms = new QGroupBox(QStringLiteral("고용형태"), this);
    grpPayTerms->setObjectName(QStringLiteral("grpPayTerms"));
    auto *terms = new QFormLayout(grpPayTerms);
    // Builds one row of four radios in a button group of its own. Without the groups, the radios
    // of all three rows would exclude one another, as they share grpPayTerms as parent. The index
    // becomes the button id that checkRadio and checkedBasis rely on, and texts needs four entries
    // for at(i).
    const auto radios = [this, terms](QRadioButton *(&out)[4], QButtonGroup *&group, const char *prefix,
                                      const QString &label, const QStringList &texts) {
        group = new QButtonGroup(this);
        auto *row = new QHBoxLayout;
        for (int i = 0; i < 4; ++i) {
            out[i] = new QRadioButton(texts.at(i), grpPayTerms);
            out[i]->setObjectName(QString::fromLatin1(prefix) + QString::number(i));
            group->addButton(out[i], i);
            row->addWidget(out[i]);
        }
        terms->addRow(label, row);
    };
    radios(CRBT_FIX_PAYTYPE, m_payType, "CRBT_FIX_PAYTYPE", QStringLiteral("급여조건"),
           {QStringLiteral("근로소득자"), QStringLiteral("사업소득자"), QStringLiteral("아르바이트"),
            QStringLiteral("기타")});
    radios(CRBT_FIX_PAYCALTYPE, m_calcType, "CRBT_FIX_PAYCALTYPE", QStringLiteral("계산방식"),
           {QStringLiteral("월급"), QStringLiteral("주급"), QStringLiteral("일급"), QStringLiteral("시급")});
    radios(CRBT_FIX_PAYMENT, m_payment, "CRBT_FIX_PAYMENT", QStringLiteral("지급시기"),
           {QStringLiteral("월"), QStringLiteral("주"), QStringLiteral("일"), QStringLiteral("기타")});
    // The terms are the record's: shown, never changed here.
    for (int i = 0; i < 4; ++i)
        for (QRadioButton *r : {CRBT_FIX_PAYTYPE[i], CRBT_FIX_PAYCALTYPE[i], CRBT_FIX_PAYMENT[i]})
            r->setEnabled(false);
    v->addWidget(grpPayTerms);
    // The box "고용형태" is the window's handle.
    m_drag = new kv::WindowDrag(this);
    m_drag->addHandle(grpPayTerms);

    CTE_DAILYFIXMEMO = new QLineEdit(this);
    CTE_DAILYFIXMEMO->setObjectName(QStringLiteral("CTE_DAILYFIXMEMO"));
    CTE_DAILYFIXMEMO->setMaxLength(kv::people::kMemoMaxChars);
    auto *memo = new QFormLayout;
    memo->addRow(QStringLiteral("근무 메모"), CTE_DAILYFIXMEMO);
    v->addLayout(memo);
    auto *buttons = new QHBoxLayout;
    CBT_STOCKAMOUNT_APPLY = new QPushButton(QStringLiteral("저장하기"), this);
    CBT_STOCKAMOUNT_APPLY->setObjectName(QStringLiteral("CBT_STOCKAMOUNT_APPLY"));
    CBT_STOCKAMOUNT_CANCEL = new QPushButton(QStringLiteral("닫기"), this);
    CBT_STOCKAMOUNT_CANCEL->setObjectName(QStringLiteral("CBT_STOCKAMOUNT_CANCEL"));
    buttons->addStretch();
    buttons->addWidget(CBT_STOCKAMOUNT_APPLY);
    buttons->addWidget(CBT_STOCKAMOUNT_CANCEL);
    v->addLayout(buttons);

    connect(CBT_STOCKAMOUNT_APPLY, &QPushButton::clicked, this, &TFRM_PPL_ATTEND::proc_Save_data);
    // Hiding sends no close event, so closeEvent plays no part here. Unsaved entries stay in the
    // controls until loadDay overwrites them.
    connect(CBT_STOCKAMOUNT_CANCEL, &QPushButton::clicked, this, &QWidget::hide);
    // The activated signal comes from the user's choice, not from code, so refilling the picker in
    // proc_Load_data does not recalculate the pay. It also comes when the same factor is picked
    // again.
    connect(CICB_FIXTYPE, &QComboBox::activated, this, &TFRM_PPL_ATTEND::factorClicked);
    proc_init();
    kv::centreOnScreen(this);
}

// Rebuilds both time pickers and selects 08:00. Clearing them also drops entries that selectOrAdd
// added for an earlier day. The zero padding must match the texts loadDay looks up: 8 is listed as
// 08.
void TFRM_PPL_ATTEND::proc_init()
{
    CICB_DAILYFIX_H->clear();
    for (int h = 0; h <= 23; ++h) {
        const QString t = QString::number(h).rightJustified(2, QLatin1Char('0'));
        CICB_DAILYFIX_H->addImageItem(t, t);
    }
    CICB_DAILYFIX_H->setValue(QStringLiteral("08"));
    CICB_DAILYFIX_M->clear();
    for (int m = 0; m <= 59; ++m) {
        const QString t = QString::number(m).rightJustified(2, QLatin1Char('0'));
        CICB_DAILYFIX_M->addImageItem(t, t);
    }
    CICB_DAILYFIX_M->setValue(QStringLiteral("00"));
}

// Gives 0 to 3 by the position of the checked radio in its row, or -1 while none is checked.
int TFRM_PPL_ATTEND::checkedBasis() const
{
    return m_calcType->checkedId();
}

// Fits the calculator to the checked basis. It reads the basis radio and the confirmed pay, so
// both must be set before the call, as loadDay does.
void TFRM_PPL_ATTEND::proc_Load_data()
{
    const kv::people::FactorList list = kv::people::factorList(checkedBasis());
    CBT_FIXTYPE->setText(list.op);
    CICB_FIXTYPE->clear();
    for (const QString &f : list.factors)
        CICB_FIXTYPE->addImageItem(f, f);
    const QString preset = kv::people::presetFactor(checkedBasis(), CCE_DAILYFIXAMT->value());
    // A combo box selects its first item by itself when it is filled, so a preset that is not
    // listed has to be turned into no selection explicitly.
    if (!CICB_FIXTYPE->setValue(preset))
        CICB_FIXTYPE->setCurrentIndex(-1);
}

void TFRM_PPL_ATTEND::factorClicked()
{
    const QString op = CBT_FIXTYPE->text();
    // An empty caption falls back to division, which also keeps at(0) from reading an empty
    // string. The box rounds the result to its four decimals and holds it within its range; it is
    // sent only with proc_Save_data.
    CCE_DAILYFIXAMT->setValue(kv::people::calculatePay(op.isEmpty() ? QLatin1Char('/') : op.at(0),
                                                       CICB_FIXTYPE->value(), CCE_FIX_PAYAMT->value()));
}

// The day counts from 1 and must have an entry in person.days, since day - 1 is used as index
// without a check. The record number is only kept, to be handed back to the sheet after a save.
void TFRM_PPL_ATTEND::loadDay(const kv::people::AttPerson &person, int record, int year, int month, int day)
{
    const kv::people::AttDay &d = person.days[day - 1];
    checkRadio(m_calcType, kv::people::basisRadio(person.sSal_Type));
    checkRadio(m_payType, kv::people::termRadio(person.sTax_Type));
    checkRadio(m_payment, kv::people::termRadio(person.spay_Type));
    CCE_FIX_PAYAMT->setValue(double(kv::people::wholeOf(person.sSal_Amt).value_or(0)));
    // A missing or unreadable confirmed pay is shown as 0. This has to precede proc_Load_data,
    // which picks the preset factor from this value and the basis radio.
    CCE_DAILYFIXAMT->setValue(d.fixPay.isEmpty() ? 0 : kv::people::decimalOf(d.fixPay).value_or(0));
    proc_Load_data();
    const QString dd = QString::number(day).rightJustified(2, QLatin1Char('0'));
    const QString mm = QString::number(month).rightJustified(2, QLatin1Char('0'));
    CTE_DAILYFIXDATE->setText(QString::number(year) + QLatin1Char('-') + mm + QLatin1Char('-') + dd + QLatin1Char('[') +
                              kv::people::weekdayLetter(kv::people::weekdayOf(year, month, day)) + QLatin1Char(']'));
    cxTextEdit2->setText(kv::people::clockText(d));
    cxTextEdit1->setText(kv::people::minuteText(d.min));
    const auto fix = kv::people::wholeOf(d.fixMin);
    const auto two = [](qint64 v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    // The editor serves every day opened: the pickers start from their own lists, and a confirmed time they
    // do not list (24 hours or more, or below 0) is added for this day, never shown and saved as the time
    // of the day opened before.
    proc_init();
    // Splits the confirmed minutes into hours and rest: 510 selects 08 and 30, while 1530 adds 25
    // as an hour and selects 30. Both parts carry the sign, so -90 becomes -1 and -30. A day whose
    // confirmed time is empty or unreadable starts at 00:00, not at the 08:00 of proc_init.
    selectOrAdd(CICB_DAILYFIX_H, d.fixMin.isEmpty() || !fix ? QStringLiteral("00") : two(*fix / 60));
    selectOrAdd(CICB_DAILYFIX_M, d.fixMin.isEmpty() || !fix ? QStringLiteral("00") : two(*fix % 60));
    CTE_DAILYFIXMEMO->setText(d.msg);
    // The key for proc_Save_data. For 5 March 2024 sDate is 20240305, kept apart from the date
    // field, whose text has separators and the weekday.
    sGubun = person.sGB;
    sCode = person.sCode;
    sDate = QString::number(year) + mm + dd;
    iIdx = record;
}

void TFRM_PPL_ATTEND::proc_Save_data()
{
    // Without services nothing is sent, and the editor stays open with its entries.
    kv::people::PeopleServices *s = kv::people::peopleServices();
    if (!s)
        return;
    kv::people::DaySave day;
    day.sGubun = sGubun;
    day.sCode = sCode;
    day.sDate = sDate;
    // Text and value are the same for each item of these pickers, so the current text is the
    // number itself, even for an hour such as 25 that was added for this day.
    day.minutes = kv::people::confirmedMinutes(CICB_DAILYFIX_H->currentText(), CICB_DAILYFIX_M->currentText());
    day.pay = kv::people::savedPayText(CCE_DAILYFIXAMT->value());
    day.memo = CTE_DAILYFIXMEMO->text().trimmed();
    const kv::Outcome o = kv::people::saveDay(*s, USER_INFO.ID, day);
    if (o.unknown()) {
        // The server may hold the day: the month is read again, and the editor closes so nothing is sent
        // again unseen.
        hide();
        m_sheet->proc_Load_Attend();
        return;
    }
    // The unknown result was dealt with above; here the editor stays open with its entries, so
    // they can be corrected or sent again.
    if (!o.done())
        return;
    // Passes the fields of the saved day, not the raw controls, so the sheet gets the trimmed memo
    // and the same pay text.
    m_sheet->proc_Modify_Att(iIdx, day.sGubun, day.sCode, day.sDate, day.minutes, day.pay, day.memo);
    hide();
}

void TFRM_PPL_ATTEND::closeEvent(QCloseEvent *event)
{
    // Only the screen's own closing (tag 99) frees the editor; otherwise closing hides it.
    kv::people::keepOrRelease(this, event);
}
