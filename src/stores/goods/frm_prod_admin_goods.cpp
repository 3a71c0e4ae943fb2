/*
 * Builds the tool window that adds or changes one goods of a store, on a base, an option and an
 * extra page that each have their own save. proc_GetMode() opens it: it resets the state, fills
 * the controls from the records in memory and takes the snapshot that later tells unsaved work. A
 * stored value that a control cannot show is kept beside it and sent back unless the user picks
 * another. When the outcome of a save is unknown, the records are read again, and two pending
 * flags hold back the next insert while that reading fails.
 */
#include "stores/goods/frm_prod_admin_goods.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_store.h"
#include "foundation/system/messages.h"
#include "foundation/system/questions.h"
#include "stores/goods/goodsupload.h"
#include "stores/storecalls.h"
#include "stores/storegrid.h"
#include "widgets/dialogs/windowdrag.h"
#include "widgets/inputs/imagecombobox.h"
#include "widgets/inputs/pickers.h"
#include "widgets/snapshot.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace kv::stores {

namespace {

// Hands back the pointer with its own type, so that a widget can be created, named and assigned in
// one expression.
template <typename W> W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// A box's range is what a user may type; showWhole() widens it for a loaded number and narrows it again.
constexpr char kTypedMin[] = "typedMin";
constexpr char kTypedMax[] = "typedMax";
// A loaded number beyond int, as the record holds it: the box shows the nearest int.
constexpr char kBeyondInt[] = "loadedBeyondInt";

// The typed limits are stored as properties because showWhole() overwrites the range itself and
// needs them to find the way back. On a box without them it would read 0 for both limits.
QSpinBox *amountBox(const QString &name, int min, int max, const QString &unit, QWidget *parent)
{
    auto *box = named(new QSpinBox(parent), name);
    box->setRange(min, max);
    box->setProperty(kTypedMin, min);
    box->setProperty(kTypedMax, max);
    box->setSuffix(QLatin1Char(' ') + unit);
    box->setGroupSeparatorShown(false);
    return box;
}

QComboBox *fixedList(const QString &name, const QStringList &items, QWidget *parent)
{
    auto *box = named(new QComboBox(parent), name);
    box->addItems(items);
    return box;
}

// twoDigits(24) gives "00" to "23" and twoDigits(60) gives "00" to "59". The leading zero matters:
// showListed() looks for the exact text, so a stored "9" does not match "09".
QStringList twoDigits(int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return out;
}

QDateEdit *dateBox(const QString &name, QWidget *parent)
{
    auto *edit = named(new QDateEdit(parent), name);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd[ddd]"));
    edit->setCalendarPopup(true);
    return edit;
}

// Two buttons "사용" / "미사용" that show or hide a panel.
QWidget *usePair(QRadioButton *&use, QRadioButton *&unUse, const QString &prefix, QWidget *panel, QWidget *parent)
{
    // Qt keeps radio buttons exclusive among the children of one parent. The pair gets a parent of
    // its own, since otherwise the day pair and the time pair of a group would uncheck each other.
    auto *pair = new QWidget(parent);
    use = named(new QRadioButton(QStringLiteral("사용"), pair), prefix + QStringLiteral("Use"));
    unUse = named(new QRadioButton(QStringLiteral("미사용"), pair), prefix + QStringLiteral("UnUse"));
    auto *row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(use);
    row->addWidget(unUse);
    row->addWidget(panel);
    row->addStretch();
    unUse->setChecked(true);
    // Set by hand because the connection below does not exist yet when "미사용" is checked.
    panel->setVisible(false);
    // One connection is enough: checking "미사용" unchecks "사용", whose toggled(false) hides the
    // panel.
    QObject::connect(use, &QRadioButton::toggled, panel, &QWidget::setVisible);
    return pair;
}

// A loaded number (thousands separators allowed, decimals rounded, 0 for a text that is no number, "nan" or
// "inf") in a box made by amountBox(): a number beyond the typed range widens the range, so that it is shown
// and saved back as the record holds it instead of cut to the range. One beyond int shows the nearest int and,
// left so, is saved back as the record's own number (wholeText()); it is never wrapped.
void showWhole(QSpinBox *box, const QString &text)
{
    // For example "1,234.5" loses its comma, reads as 1234.5 and is rounded away from zero to
    // 1235.
    const std::optional<double> v = plainNumber(QString(text).remove(QLatin1Char(',')));
    const double whole = v ? std::round(*v) : 0;
    // The clamp comes before the cast because converting a double outside the range of int is
    // undefined. 3000000000 becomes 2147483647 here.
    const int shown = int(std::clamp<double>(whole, INT_MIN, INT_MAX));
    // Worked out from the typed limits, not from the present range, so one large number does not
    // widen the box for good: with limits 0 and 99999, loading 150000 gives 0 to 150000, and
    // loading 20 next gives 0 to 99999 again. It must come before setValue(), which cuts a value
    // to the range in force.
    box->setRange(std::min(box->property(kTypedMin).toInt(), shown), std::max(box->property(kTypedMax).toInt(), shown));
    box->setValue(shown);
    // The text is kept only when the clamp changed the number. In the normal case the empty string
    // wipes what an earlier record left behind.
    box->setProperty(kBeyondInt, whole == shown ? QString() : numberText(whole));
}

// The number a box made by amountBox() holds, as its save sends it.
QString wholeText(const QSpinBox *box)
{
    const QString beyond = box->property(kBeyondInt).toString();
    // The sign of the kept text tells at which end of int the box was put. Once the user changes
    // the number, the box is no longer at that end and its own value counts.
    if (!beyond.isEmpty() && box->value() == (beyond.startsWith(QLatin1Char('-')) ? INT_MIN : INT_MAX))
        return beyond;
    return QString::number(box->value());
}

// A stored two-digit text on its list; one the list has no item for shows none and goes back as stored
// (listedText()), never as the text left from the goods shown before.
constexpr char kUnlistedText[] = "unlistedText";

void showListed(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    // findText() gives -1 for a missing text, and index -1 leaves the list without a selection.
    box->setCurrentIndex(index);
    box->setProperty(kUnlistedText, index < 0 ? text : QString());
}

QString listedText(const QComboBox *box)
{
    // A stored hour "25" has no item, so it is shown as nothing and returned as "25". As soon as
    // an item is picked, the index is 0 or more and the picked text wins.
    return box->currentIndex() < 0 ? box->property(kUnlistedText).toString() : box->currentText();
}

// A radio pair that can show neither button checked.
void checkOne(std::initializer_list<QRadioButton *> buttons, QRadioButton *checked)
{
    // Qt does not let the checked button of an exclusive group be unchecked by itself, so
    // exclusivity is off for each button while it is set. Two buttons may both be checked for a
    // moment until the loop reaches the second. With nullptr as the wanted button all end up
    // unchecked.
    for (QRadioButton *b : buttons) {
        b->setAutoExclusive(false);
        b->setChecked(b == checked);
        b->setAutoExclusive(true);
    }
}

// A stored "Y" / "N" flag on its pair of buttons; neither is checked for another code, which is returned to be
// sent back as stored (flagOf()).
QString showFlag(const QString &flag, QRadioButton *yes, QRadioButton *no)
{
    // "Y" checks the first button and returns an empty string, while a flag such as "X" checks
    // neither and returns "X" for the caller to keep.
    const bool listed = flag == QLatin1String("Y") || flag == QLatin1String("N");
    checkOne({yes, no}, !listed ? nullptr : flag == QLatin1String("Y") ? yes : no);
    return listed ? QString() : flag;
}

// A stored code on its list; a code the list has no item for shows none and is returned to be sent back as
// stored (codeOf()).
QString showCode(kv::ImageComboBox *box, const QString &code)
{
    if (box->setValue(code))
        return {};
    // Without this the list would go on showing the code of the goods loaded before.
    box->setCurrentIndex(-1);
    return code;
}

QString codeOf(const kv::ImageComboBox *box, const QString &unlisted)
{
    // The kept code counts only while nothing is selected; a choice made by the user replaces it.
    return box->currentIndex() < 0 ? unlisted : box->value();
}

QString flagOf(const QRadioButton *yes, const QRadioButton *no, const QString &unlisted)
{
    if (yes->isChecked())
        return QStringLiteral("Y");
    // Both buttons are unchecked only after showFlag() met a code it does not know, and then that
    // code is the answer.
    return no->isChecked() ? QStringLiteral("N") : unlisted;
}

} // namespace

SaleGroupBox::SaleGroupBox(const QString &title, const QString &kind, const QString &radio, QWidget *parent)
    : QGroupBox(title, parent)
{
    // The object names are put together from kind and radio, which keeps the two groups of the
    // editor apart: "Ord" with an empty radio gives edtGoodsOrdPrice and rdoSaleDayUse, "Sell"
    // with "Sell" gives edtGoodsSellPrice and rdoSellSaleDayUse.
    const QString g = QStringLiteral("Goods") + kind;
    // The place in this list is the stored status code: 0 is "사용안함", 1 "정상" and 2 "정지". Moving or
    // inserting an item changes what showGroup() shows and readGroup() saves.
    status = fixedList(QStringLiteral("cb") + g + QStringLiteral("Status"),
                       {QStringLiteral("사용안함"), QStringLiteral("정상"), QStringLiteral("정지")}, this);
    price =
        amountBox(QStringLiteral("edt") + g + QStringLiteral("Price"), -999999, 9999999, QStringLiteral("원"), this);
    discountPrice =
        amountBox(QStringLiteral("edt") + g + QStringLiteral("DisPrice"), -999999, 9999999, QStringLiteral("원"), this);
    // The order counts here too: index 0 means the discount is on.
    discount = fixedList(QStringLiteral("cb") + g + QStringLiteral("Dis"),
                         {QStringLiteral("적용"), QStringLiteral("미적용")}, this);
    pnlDay = new QWidget(this);
    pnlDay->setObjectName(QStringLiteral("pnl") + radio + QStringLiteral("SaleDay"));
    from = dateBox(QStringLiteral("dte") + g + QStringLiteral("DisFrom"), pnlDay);
    to = dateBox(QStringLiteral("dte") + g + QStringLiteral("DisTo"), pnlDay);
    auto *dayRow = new QHBoxLayout(pnlDay);
    dayRow->setContentsMargins(0, 0, 0, 0);
    dayRow->addWidget(from);
    dayRow->addWidget(new QLabel(QStringLiteral("~"), pnlDay));
    dayRow->addWidget(to);
    pnlTime = new QWidget(this);
    pnlTime->setObjectName(QStringLiteral("pnl") + radio + QStringLiteral("SaleTime"));
    // The item texts are what the record stores, so the lists have to keep their two-digit form.
    fromHH = fixedList(QStringLiteral("cb") + g + QStringLiteral("DisFromHH"), twoDigits(24), pnlTime);
    fromMM = fixedList(QStringLiteral("cb") + g + QStringLiteral("DisFromMM"), twoDigits(60), pnlTime);
    toHH = fixedList(QStringLiteral("cb") + g + QStringLiteral("DisToHH"), twoDigits(24), pnlTime);
    toMM = fixedList(QStringLiteral("cb") + g + QStringLiteral("DisToMM"), twoDigits(60), pnlTime);
    auto *timeRow = new QHBoxLayout(pnlTime);
    timeRow->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : std::initializer_list<QWidget *>{fromHH, new QLabel(QStringLiteral(":"), pnlTime), fromMM,
                                                       new QLabel(QStringLiteral("~"), pnlTime), toHH,
                                                       new QLabel(QStringLiteral(":"), pnlTime), toMM})
        timeRow->addWidget(w);
    dayLimit = amountBox(QStringLiteral("edt") + g + QStringLiteral("LimitDay"), 0, 99999, QStringLiteral("개"), this);
    onceLimit =
        amountBox(QStringLiteral("edt") + g + QStringLiteral("LimitOnce"), 0, 99999, QStringLiteral("개"), this);

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("상태"), status);
    form->addRow(QStringLiteral("정상판매가"), price);
    form->addRow(QStringLiteral("할인판매가"), discountPrice);
    form->addRow(QStringLiteral("할인적용"), discount);
    form->addRow(QStringLiteral("할인기간"),
                 usePair(dayUse, dayUnUse, QStringLiteral("rdo") + radio + QStringLiteral("SaleDay"), pnlDay, this));
    form->addRow(
        QStringLiteral("할인시간"),
        usePair(timeUse, timeUnUse, QStringLiteral("rdo") + radio + QStringLiteral("SaleTime"), pnlTime, this));
    form->addRow(QStringLiteral("1일 제한"), dayLimit);
    form->addRow(QStringLiteral("1회 제한"), onceLimit);
    // Comes last because showGroup() writes to the boxes made above. The false leaves both button
    // pairs at the "미사용" that usePair() gave them.
    showGroup(SaleGroup::fromRecord({}, {}, {}, {}, {}, {}, {}, QDate::currentDate()), false);
}

void SaleGroupBox::showGroup(const SaleGroup &group, bool withButtons)
{
    // toInt() gives 0 for a text that is no number, so an empty status selects the first item.
    const int index = group.status.toInt();
    status->setCurrentIndex(index >= 0 && index < status->count() ? index : -1);
    // A status of "7" is beyond the three items: the list shows none and readGroup() returns "7"
    // while that stays so. For a listed status the kept text is cleared.
    m_unlistedStatus = status->currentIndex() < 0 ? group.status : QString();
    showWhole(price, group.price);
    showWhole(discountPrice, group.discountPrice);
    discount->setCurrentIndex(group.discountOn ? 0 : 1);
    from->setDate(group.from);
    to->setDate(group.to);
    showListed(fromHH, group.fromHH);
    showListed(fromMM, group.fromMM);
    showListed(toHH, group.toHH);
    showListed(toMM, group.toMM);
    showWhole(dayLimit, group.dayLimit);
    showWhole(onceLimit, group.onceLimit);
    if (withButtons) {
        (group.periodOn ? dayUse : dayUnUse)->setChecked(true);
        (group.timeOn ? timeUse : timeUnUse)->setChecked(true);
    }
}

// The counterpart of showGroup(): each field goes back through the helper that matches the one it
// was shown with, so a group shown and read without a change keeps even the values its boxes could
// not display. A field added to one of the two methods belongs in the other as well.
SaleGroup SaleGroupBox::readGroup() const
{
    SaleGroup g;
    g.status = status->currentIndex() < 0 ? m_unlistedStatus : QString::number(status->currentIndex());
    g.price = wholeText(price);
    g.discountPrice = wholeText(discountPrice);
    g.discountOn = discount->currentIndex() == 0;
    // The dates and times below are read whatever these buttons say, even while their panels are
    // hidden.
    g.periodOn = dayUse->isChecked();
    g.timeOn = timeUse->isChecked();
    g.from = from->date();
    g.to = to->date();
    g.fromHH = listedText(fromHH);
    g.fromMM = listedText(fromMM);
    g.toHH = listedText(toHH);
    g.toMM = listedText(toMM);
    g.dayLimit = wholeText(dayLimit);
    g.onceLimit = wholeText(onceLimit);
    return g;
}

// The status list and the use buttons are not in this list, so they can still be changed when the
// amounts, dates and times are locked.
void SaleGroupBox::setValuesEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{price, discountPrice, discount, from, to, fromHH, fromMM, toHH,
                                                       toMM, dayLimit, onceLimit})
        w->setEnabled(enabled);
}

} // namespace kv::stores

using namespace kv::stores;

// The window keeps references to calls and host, which must therefore outlive it. The six option
// columns stand in the order in which showOptions() appends its values: kind, status, name, price,
// number, mark. Changing one order means changing the other.
TFRM_PROD_ADMIN_GOODS::TFRM_PROD_ADMIN_GOODS(StoreCalls &calls, GoodsEditorHost &host, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      optionModel({{QStringLiteral("GDS_OPT_TYPE"), QStringLiteral("구분"), true, false, false},
                   {QStringLiteral("GDS_OPT_DATASTATUS"), QStringLiteral("상태"), true, false, false},
                   {QStringLiteral("GDS_OPT_NM"), QStringLiteral("옵션명"), true, false, false},
                   {QStringLiteral("GDS_OPT_PRICE"), QStringLiteral("추가금액"), true, false, true},
                   {QStringLiteral("GDS_OPT_NO"), QString(), false, false, false},
                   {QStringLiteral("GDS_OPT_CHG_GUBUN"), QString(), false, false, false}}),
      m_calls(calls), m_host(host)
{
    setObjectName(QStringLiteral("FRM_PROD_ADMIN_GOODS"));
    setWindowTitle(QStringLiteral("상품 등록/수정"));
    // The cell holds the bare code and the caption is made for display: "3" appears as "옵션3", the
    // same wording that the list on the option page uses.
    optionModel.setCodeCaption(QStringLiteral("GDS_OPT_TYPE"),
                               [](const QString &code) -> QString { return QStringLiteral("옵션") + code; });
    optionModel.setCodeCaption(QStringLiteral("GDS_OPT_DATASTATUS"), [](const QString &code) {
        if (code == QLatin1String("1"))
            return QStringLiteral("보이기");
        if (code == QLatin1String("2"))
            return QStringLiteral("안보이기");
        // A code other than "0", "1" or "2" gets an empty caption.
        return code == QLatin1String("0") ? QStringLiteral("삭제") : QString();
    });

    titleStrip = named(kv::addTitleStrip(this, QStringLiteral("상품 추가/수정")), QStringLiteral("titleStrip"));
    pageControl = named(new QTabWidget(this), QStringLiteral("pageControl"));
    // The pages take pageControl as their parent, so it has to exist before they are built.
    tabBase = buildBasePage();
    tabOption = buildOptionPage();
    tabExtra = buildExtraPage();
    pageControl->addTab(tabBase, QStringLiteral("기본정보"));
    pageControl->addTab(tabOption, QStringLiteral("옵션"));
    pageControl->addTab(tabExtra, QStringLiteral("추가"));
    btnClose = named(new QPushButton(QStringLiteral("닫기"), this), QStringLiteral("btnClose"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titleStrip);
    layout->addWidget(pageControl, 1);
    layout->addWidget(btnClose, 0, Qt::AlignRight);
    connect(btnClose, &QPushButton::clicked, this, &TFRM_PROD_ADMIN_GOODS::btnCloseClick);
}

QWidget *TFRM_PROD_ADMIN_GOODS::buildBasePage()
{
    auto *page = named(new QWidget(pageControl), QStringLiteral("tabBase"));
    edtGoodsNM = named(new QLineEdit(page), QStringLiteral("edtGoodsNM"));
    // The limit counts UTF-16 units, not bytes: a precomposed Hangul syllable takes one of the 66.
    edtGoodsNM->setMaxLength(66);
    // The three buttons share a parent of their own, which makes them exclusive among themselves
    // and independent of other buttons on the page.
    auto *statuses = new QWidget(page);
    radGoodsStatusNormal =
        named(new QRadioButton(QStringLiteral("정상"), statuses), QStringLiteral("radGoodsStatusNormal"));
    radGoodsStatusStop =
        named(new QRadioButton(QStringLiteral("정지"), statuses), QStringLiteral("radGoodsStatusStop"));
    radGoodsStatusDelete =
        named(new QRadioButton(QStringLiteral("삭제"), statuses), QStringLiteral("radGoodsStatusDelete"));
    auto *statusRow = new QHBoxLayout(statuses);
    statusRow->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : std::initializer_list<QWidget *>{radGoodsStatusNormal, radGoodsStatusStop, radGoodsStatusDelete})
        statusRow->addWidget(w);
    statusRow->addStretch();
    ordGroup = new SaleGroupBox(QStringLiteral("주문배달 설정"), QStringLiteral("Ord"), QString(), page);
    edtGoodsDetail = named(new QLineEdit(page), QStringLiteral("edtGoodsDetail"));
    edtGoodsDetail->setMaxLength(200);
    btnGoodsBaseSave = named(new QPushButton(QStringLiteral("저장"), page), QStringLiteral("btnGoodsBaseSave"));
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("상품명"), edtGoodsNM);
    form->addRow(QStringLiteral("상품상태"), statuses);
    form->addRow(ordGroup);
    form->addRow(QStringLiteral("상품설명"), edtGoodsDetail);
    form->addRow(btnGoodsBaseSave);
    connect(btnGoodsBaseSave, &QPushButton::clicked, this, &TFRM_PROD_ADMIN_GOODS::btnGoodsBaseSaveClick);
    return page;
}

QWidget *TFRM_PROD_ADMIN_GOODS::buildOptionPage()
{
    auto *page = named(new QWidget(pageControl), QStringLiteral("tabOption"));
    cxGridGoodsOption = makeGrid("cxGridGoodsOption", &optionModel, page);
    cbGoodsOpType = named(new kv::ImageComboBox(page), QStringLiteral("cbGoodsOpType"));
    // The values "1" to "4" are the option kinds that options.add() and options.modify() receive;
    // the caption is for display.
    for (int k = 1; k <= 4; ++k)
        cbGoodsOpType->addImageItem(QString::number(k), QStringLiteral("옵션%1").arg(k));
    edtGoodsOpName = named(new QLineEdit(page), QStringLiteral("edtGoodsOpName"));
    edtGoodsOpName->setMaxLength(32);
    edtGoodsOpPrice = amountBox(QStringLiteral("edtGoodsOpPrice"), -99999, 999999, QStringLiteral("원"), page);
    auto *statuses = new QWidget(page);
    radGoodsOpShow = named(new QRadioButton(QStringLiteral("보이기"), statuses), QStringLiteral("radGoodsOpShow"));
    radGoodsOpNotShow =
        named(new QRadioButton(QStringLiteral("안보이기"), statuses), QStringLiteral("radGoodsOpNotShow"));
    radGoodsOpDelete = named(new QRadioButton(QStringLiteral("삭제"), statuses), QStringLiteral("radGoodsOpDelete"));
    radGoodsOpShow->setChecked(true);
    btnGoodsOpAdd = named(new QPushButton(QStringLiteral("추가"), page), QStringLiteral("btnGoodsOpAdd"));
    btnGoodsOpMod = named(new QPushButton(QStringLiteral("수정"), page), QStringLiteral("btnGoodsOpMod"));
    btnGoodsOpSave = named(new QPushButton(QStringLiteral("저장"), page), QStringLiteral("btnGoodsOpSave"));
    auto *statusRow = new QHBoxLayout(statuses);
    statusRow->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : std::initializer_list<QWidget *>{radGoodsOpShow, radGoodsOpNotShow, radGoodsOpDelete})
        statusRow->addWidget(w);
    auto *controls = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{cbGoodsOpType, edtGoodsOpName, edtGoodsOpPrice, statuses,
                                                       btnGoodsOpAdd, btnGoodsOpMod, btnGoodsOpSave})
        controls->addWidget(w);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(cxGridGoodsOption, 1);
    layout->addLayout(controls);
    connect(btnGoodsOpAdd, &QPushButton::clicked, this, &TFRM_PROD_ADMIN_GOODS::btnGoodsOpAddClick);
    connect(btnGoodsOpMod, &QPushButton::clicked, this, &TFRM_PROD_ADMIN_GOODS::btnGoodsOpModClick);
    connect(btnGoodsOpSave, &QPushButton::clicked, this, &TFRM_PROD_ADMIN_GOODS::btnGoodsOpSaveClick);
    // Tied to the mouse click and not to the current cell: showOptions() moves the current cell
    // from code, and that must not overwrite what stands in the input boxes.
    connect(cxGridGoodsOption, &QTableView::clicked, this,
            [this](const QModelIndex &index) { optionRowClicked(index.row()); });
    return page;
}

QWidget *TFRM_PROD_ADMIN_GOODS::buildExtraPage()
{
    auto *page = named(new QWidget(pageControl), QStringLiteral("tabExtra"));
    lbBarCode = named(new QLabel(QStringLiteral("바코드"), page), QStringLiteral("lbBarCode"));
    edtGoodsBarcode = named(new QLineEdit(page), QStringLiteral("edtGoodsBarcode"));
    edtGoodsBarcode->setMaxLength(20);
    cbGoodsTypeCD = named(new kv::ImageComboBox(page), QStringLiteral("cbGoodsTypeCD"));
    cbGoodsDetailCD = named(new kv::ImageComboBox(page), QStringLiteral("cbGoodsDetailCD"));
    // The tax and the stock buttons sit in two containers so that choosing one of a pair leaves
    // the other pair alone.
    auto *tax = new QWidget(page);
    radGoodsTaxY = named(new QRadioButton(QStringLiteral("과세"), tax), QStringLiteral("radGoodsTaxY"));
    radGoodsTaxN = named(new QRadioButton(QStringLiteral("비과세"), tax), QStringLiteral("radGoodsTaxN"));
    auto *stock = new QWidget(page);
    radGoodsStockY = named(new QRadioButton(QStringLiteral("사용"), stock), QStringLiteral("radGoodsStockY"));
    radGoodsStockN = named(new QRadioButton(QStringLiteral("미사용"), stock), QStringLiteral("radGoodsStockN"));
    edtGoodsStockCnt = amountBox(QStringLiteral("edtGoodsStockCnt"), 0, 99999999, QStringLiteral("개"), stock);
    auto *taxRow = new QHBoxLayout(tax);
    taxRow->setContentsMargins(0, 0, 0, 0);
    taxRow->addWidget(radGoodsTaxY);
    taxRow->addWidget(radGoodsTaxN);
    taxRow->addStretch();
    auto *stockRow = new QHBoxLayout(stock);
    stockRow->setContentsMargins(0, 0, 0, 0);
    stockRow->addWidget(radGoodsStockY);
    stockRow->addWidget(radGoodsStockN);
    stockRow->addWidget(new QLabel(QStringLiteral("재고갯수"), stock));
    stockRow->addWidget(edtGoodsStockCnt);
    stockRow->addStretch();
    sellGroup = new SaleGroupBox(QStringLiteral("매장판매 설정"), QStringLiteral("Sell"), QStringLiteral("Sell"), page);
    btnGoodsAdd1Save = named(new QPushButton(QStringLiteral("저장"), page), QStringLiteral("btnGoodsAdd1Save"));
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(cbGoodsTypeCD);
    kinds->addWidget(cbGoodsDetailCD);
    auto *form = new QFormLayout(page);
    form->addRow(lbBarCode, edtGoodsBarcode);
    form->addRow(QStringLiteral("상품분류"), kinds);
    form->addRow(QStringLiteral("과세여부"), tax);
    form->addRow(QStringLiteral("재고관리여부"), stock);
    form->addRow(sellGroup);
    form->addRow(btnGoodsAdd1Save);
    // The type list is filled first because the detail list depends on the value it then shows.
    // The connection follows both calls, so this first filling does not set it off.
    proc_FillComCodeCombo(cbGoodsTypeCD, QStringLiteral("C1"), QString(), true);
    proc_FillComCodeCombo(cbGoodsDetailCD, QStringLiteral("C2"), cbGoodsTypeCD->value(), true);
    // From here on a change of type, by the user or by proc_GetValueSet(), rebuilds the detail
    // list. Code that sets both has to set the type first.
    connect(cbGoodsTypeCD, &QComboBox::currentIndexChanged, this,
            [this] { proc_FillComCodeCombo(cbGoodsDetailCD, QStringLiteral("C2"), cbGoodsTypeCD->value(), true); });
    connect(btnGoodsAdd1Save, &QPushButton::clicked, this, &TFRM_PROD_ADMIN_GOODS::btnGoodsAdd1SaveClick);
    return page;
}

void TFRM_PROD_ADMIN_GOODS::setTabsShown(bool all)
{
    // The tabs are hidden, not removed, so indexOf() goes on finding them and their controls keep
    // their contents. The base tab is always left alone.
    pageControl->setTabVisible(pageControl->indexOf(tabOption), all);
    pageControl->setTabVisible(pageControl->indexOf(tabExtra), all);
}

// Opens the editor on one goods, or on a blank form when the number is empty. Mode 2 shows all
// three pages, another mode only the base page. The save methods call it again to reload, passing
// the editor's own members as references; assigning a QString to itself leaves it unchanged.
void TFRM_PROD_ADMIN_GOODS::proc_GetMode(int iType, const QString &sStCode, const QString &sStGoodsNo)
{
    // A reload clears the change mark, so a caller that needs it on closing sets it to 1 after
    // this method returns, as rereadNewGoods() does.
    FI_GOODS_CHANGE = 0;
    m_rereadPending = false;
    m_optionRereadPending = false;
    FI_GOODS_MODE = iType;
    setTabsShown(iType == 2);
    FSGOODS_ST_CODE = sStCode;
    FSGOODS_ST_GOODS_NO = sStGoodsNo;
    proc_SetEnabled(iType);
    proc_GetValueSet(sStCode, sStGoodsNo);
    // Taken after the filling; an earlier snapshot would make the loaded values look like unsaved
    // work.
    m_savedSnapshot = workSnapshot();
}

QStringList TFRM_PROD_ADMIN_GOODS::workSnapshot() const
{
    QStringList s = kv::editorSnapshot(this);
    // The option rows are added as displayed text, so an added, removed or altered line makes the
    // list differ from the saved one even when no input box has changed.
    for (int r = 0; r < optionModel.rowCount(); ++r)
        for (int c = 0; c < optionModel.columnCount(); ++c)
            s << optionModel.index(r, c).data().toString();
    return s;
}

bool TFRM_PROD_ADMIN_GOODS::hasUnsavedWork() const
{
    // The contents are compared, not the keystrokes: a name that is changed and then typed back as
    // it was is no unsaved work.
    return workSnapshot() != m_savedSnapshot;
}

void TFRM_PROD_ADMIN_GOODS::proc_SetEnabled(int iType)
{
    // Just one case locks the values: shop type "2" with an existing goods, mode 2. With the same
    // shop type a new goods can be filled in, and with other types both can. The save buttons of
    // the base and extra pages are not in the list below and stay enabled.
    const bool editable = !(FS_SHOP_TYPE == QLatin1String("2") && iType == 2);
    for (QWidget *w : std::initializer_list<QWidget *>{
             edtGoodsNM, edtGoodsDetail, edtGoodsBarcode, cbGoodsTypeCD, cbGoodsDetailCD, radGoodsTaxY, radGoodsTaxN,
             radGoodsStockY, radGoodsStockN, edtGoodsStockCnt, btnGoodsOpAdd, btnGoodsOpMod, btnGoodsOpSave})
        w->setEnabled(editable);
    ordGroup->setValuesEnabled(editable);
    sellGroup->setValuesEnabled(editable);
    const bool convenience = FS_SHOP_TYPE == QLatin1String("2");
    // The barcode row appears for shop type "2" alone, whether or not the values are locked.
    lbBarCode->setVisible(convenience);
    edtGoodsBarcode->setVisible(convenience);
}

void TFRM_PROD_ADMIN_GOODS::proc_GetValueSet(const QString &sStCode, const QString &sStGoodsNo)
{
    const qsizetype s = gsl_StNo.indexOf(sStCode);
    if (s < 0 || s >= ST_LIST.size())
        return;
    const TST_LIST &store = ST_LIST.at(s);
    // SL_GOODS_NO and GOODS_LIST run in parallel, so the place of the number is the place of the
    // goods. An empty number stands for a new goods and skips the search.
    const qsizetype g = sStGoodsNo.isEmpty() ? -1 : store.SL_GOODS_NO.indexOf(sStGoodsNo);
    const QDate today = QDate::currentDate();
    resetOptionControls();
    // Reached for a new goods, and also for a number that the store's list does not hold.
    if (g < 0 || g >= store.GOODS_LIST.size()) {
        edtGoodsNM->clear();
        checkOne({radGoodsStatusNormal, radGoodsStatusStop, radGoodsStatusDelete}, radGoodsStatusNormal);
        // With "정상" checked and the buttons disabled, goodsStatus() gives "1" for a new goods.
        for (QRadioButton *b : {radGoodsStatusNormal, radGoodsStatusStop, radGoodsStatusDelete})
            b->setEnabled(false);
        SaleGroup fresh;
        fresh.from = fresh.to = today;
        ordGroup->showGroup(fresh, false);
        sellGroup->showGroup(fresh, false);
        edtGoodsDetail->clear();
        edtGoodsBarcode->clear();
        options.rows.clear();
        showOptions(-1);
        // An empty list has no item 0, hence -1. The type goes first because its change rebuilds
        // the detail list.
        cbGoodsTypeCD->setCurrentIndex(cbGoodsTypeCD->count() ? 0 : -1);
        cbGoodsDetailCD->setCurrentIndex(cbGoodsDetailCD->count() ? 0 : -1);
        m_unlistedType.clear();
        m_unlistedDetail.clear();
        // Both flags are known ones, so showFlag() returns an empty string and wipes the codes
        // kept from the goods shown before.
        m_unlistedTax = showFlag(QStringLiteral("Y"), radGoodsTaxY, radGoodsTaxN);
        m_unlistedStock = showFlag(QStringLiteral("N"), radGoodsStockY, radGoodsStockN);
        showWhole(edtGoodsStockCnt, QString());
        return;
    }
    // This is a reference into ST_LIST, so the records must not be reloaded while the lines below
    // still use it.
    const TGOODS_LIST &goods = store.GOODS_LIST.at(g);
    edtGoodsNM->setText(goods.GOODS_NAME);
    for (QRadioButton *b : {radGoodsStatusNormal, radGoodsStatusStop, radGoodsStatusDelete})
        b->setEnabled(true);
    const QString status = goods.DATA_STATUS.str();
    // With a status other than "0", "1" or "2" no button is checked; goodsStatus() is then empty
    // and the base save asks for a choice.
    checkOne({radGoodsStatusNormal, radGoodsStatusStop, radGoodsStatusDelete},
             status == QLatin1String("1")   ? radGoodsStatusNormal
             : status == QLatin1String("2") ? radGoodsStatusStop
             : status == QLatin1String("0") ? radGoodsStatusDelete
                                            : nullptr);
    ordGroup->showGroup(SaleGroup::fromRecord(goods.ORD_STATUS.str(), goods.ORD_PRICE.str(), goods.ORD_DN_PRICE.str(),
                                              goods.ORD_DN_PERIOD.str(), goods.ORD_DN_TIME.str(),
                                              goods.ORD_LIMIT_DAY.str(), goods.ORD_LIMIT_ONCE.str(), today),
                        true);
    edtGoodsDetail->setText(goods.GOODS_MEMO);
    options.load(goods);
    showOptions(-1);
    edtGoodsBarcode->setText(goods.BARCODE.str());
    // A code the lists have no item for shows none: the lists never keep the goods opened before.
    m_unlistedType = showCode(cbGoodsTypeCD, goods.GOODS_TYPE_CD.str());
    // Has to follow the type: setting the type rebuilds the detail list, and the code is looked up
    // in that new list.
    m_unlistedDetail = showCode(cbGoodsDetailCD, goods.GOODS_DETAIL_CD.str());
    // A flag no button stands for checks neither: the buttons never keep the goods opened before.
    m_unlistedTax = showFlag(goods.TAX_YN.str(), radGoodsTaxY, radGoodsTaxN);
    m_unlistedStock = showFlag(goods.STOCK_YN.str(), radGoodsStockY, radGoodsStockN);
    showWhole(edtGoodsStockCnt, goods.STOCK_CNT.str());
    sellGroup->showGroup(SaleGroup::fromRecord(goods.SELL_STATUS.str(), goods.SELL_PRICE.str(),
                                               goods.SELL_DN_PRICE.str(), goods.SELL_DN_PERIOD.str(),
                                               goods.SELL_DN_TIME.str(), goods.SELL_LIMIT_DAY.str(),
                                               goods.SELL_LIMIT_ONCE.str(), today),
                         true);
}

// An empty result means that no button is checked, which btnGoodsBaseSaveClick() treats as a
// missing entry.
QString TFRM_PROD_ADMIN_GOODS::goodsStatus() const
{
    if (radGoodsStatusNormal->isChecked())
        return QStringLiteral("1");
    if (radGoodsStatusStop->isChecked())
        return QStringLiteral("2");
    return radGoodsStatusDelete->isChecked() ? QStringLiteral("0") : QString();
}

QString TFRM_PROD_ADMIN_GOODS::optionStatus() const
{
    if (radGoodsOpDelete->isChecked())
        return QStringLiteral("0");
    // Without a checked button the answer is "1", the same as for "보이기".
    return radGoodsOpNotShow->isChecked() ? QStringLiteral("2") : QStringLiteral("1");
}

// True means that the store's goods were read, not that the new goods was found. The caller learns
// that from FSGOODS_ST_GOODS_NO, which proc_GetMode() sets when there is a match.
bool TFRM_PROD_ADMIN_GOODS::rereadNewGoods()
{
    // On failure m_rereadPending stays as it is, so the next "저장" tries the reading again before
    // it sends anything.
    if (!m_host.reloadStoreGoods(FSGOODS_ST_CODE))
        return false;
    m_rereadPending = false;
    // Without a match the form keeps its typed values and its empty number, and can be sent again
    // as a new goods.
    const QString made = goodsMadeBySave(FSGOODS_ST_CODE, m_heldBefore, m_pendingName);
    if (!made.isEmpty()) {
        proc_GetMode(2, FSGOODS_ST_CODE, made);
        // Must follow proc_GetMode(), which sets the mark to 0.
        FI_GOODS_CHANGE = 1;
    }
    return true;
}

// Used when a change to an existing goods has an unknown outcome. It has the host told at once,
// while the boxes keep what was typed; the mark makes btnCloseClick() tell the host again.
void TFRM_PROD_ADMIN_GOODS::rereadGoods()
{
    FI_GOODS_CHANGE = 1;
    m_host.goodsSaved(FSGOODS_ST_CODE, FSGOODS_ST_GOODS_NO);
}

// Saves the base page. An empty goods number makes the save an insert, which is the delicate case:
// sent twice it could make two goods, so an insert without a clear answer is followed by a search
// for its result.
void TFRM_PROD_ADMIN_GOODS::btnGoodsBaseSaveClick()
{
    // A new goods whose save is of unknown outcome is read again before anything is sent: the save may
    // have made it.
    if (m_rereadPending) {
        if (!rereadNewGoods()) {
            tellUnknown(m_calls);
            return;
        }
        // A number here means that the search found the goods and proc_GetMode() has reloaded the
        // form from it. Sending now would save loaded values, not typed ones, so the method stops.
        // Without a number it goes on and sends a new goods.
        if (!FSGOODS_ST_GOODS_NO.isEmpty()) {
            m_calls.showMsg(kGoodsFoundAgain, QStringLiteral("I")); // it did: the editor now shows that goods
            return;
        }
    }
    const QString status = goodsStatus();
    if (status.isEmpty()) {
        m_calls.showMsg(QStringLiteral("상품상태를 선택하세요"), QStringLiteral("I"));
        return;
    }
    // Trimmed for the check alone: a name of blanks is refused, but the text is handed on as
    // typed.
    if (edtGoodsNM->text().trimmed().isEmpty()) {
        m_calls.showMsg(QStringLiteral("상품명을 입력하세요."), QStringLiteral("I"));
        return;
    }
    const bool isNew = FSGOODS_ST_GOODS_NO.isEmpty();
    // Must be taken before sending, since after a reload the list may already hold the new number.
    // If it held 10 and 11 before and holds 10, 11 and 12 afterwards, 12 is the one that was not
    // there.
    const QSet<QString> heldBefore = isNew ? heldGoodsNumbers(FSGOODS_ST_CODE) : QSet<QString>();
    const QStringList values =
        goodsBaseSaveValues(FSGOODS_ST_CODE, FSGOODS_ST_GOODS_NO, USER_INFO.ID, edtGoodsNM->text(), status,
                            ordGroup->readGroup(), edtGoodsDetail->text());
    const kv::Outcome outcome = sendEditorSave(m_calls, kGoodsBaseSaveProc, {values}, false);
    // A new goods accepted without its number was made, but the editor cannot tell which goods it is: it is
    // looked for as after a lost reply, so that the next "저장" changes it instead of making another.
    const bool madeWithoutNumber = isNew && outcome.done() && outcome.reply.val().trimmed().isEmpty();
    if (madeWithoutNumber)
        m_calls.log(kGoodsBaseSaveProc + QStringLiteral(" outcome unknown: done without the new goods number"));
    if (outcome.unknown() || madeWithoutNumber) {
        if (isNew) {
            m_rereadPending = true;
            // Name and numbers are kept in members because the search may have to wait for a later
            // click, and by then the user may have typed another name.
            m_pendingName = edtGoodsNM->text().trimmed();
            m_heldBefore = heldBefore;
            // The result is not needed here: after a failure m_rereadPending is still set, and the
            // next click starts with the same search.
            rereadNewGoods();
        } else {
            rereadGoods();
        }
        tellUnknown(m_calls);
        return;
    }
    // The save did not go through: the form stays open with its values and still counts as
    // unsaved.
    if (!outcome.done())
        return;
    if (isNew)
        FSGOODS_ST_GOODS_NO = outcome.reply.val().trimmed();
    FI_GOODS_CHANGE = 1;
    // What was just sent becomes the new base for comparison, so closing does not ask about it.
    m_savedSnapshot = workSnapshot();
    if (m_calls.showMsg(QStringLiteral("상품 기본정보를 저장했습니다\r\n추가 정보를 입력하시겠습니까?"),
                        QStringLiteral("Q")) == 1) {
        setTabsShown(true);
        pageControl->setCurrentWidget(tabOption);
        // The pages now shown start from what the server holds: nothing on them is a change yet.
        m_savedSnapshot = workSnapshot();
        return;
    }
    // Reached when the user does not want to add more. When the pages stay open, the host is told
    // later, by btnCloseClick().
    m_host.goodsSaved(FSGOODS_ST_CODE, FSGOODS_ST_GOODS_NO);
    hide();
}

void TFRM_PROD_ADMIN_GOODS::resetOptionControls()
{
    cbGoodsOpType->setCurrentIndex(0);
    edtGoodsOpName->clear();
    // An empty text shows 0 and also drops a number beyond int that the box may have kept from
    // another line.
    showWhole(edtGoodsOpPrice, QString());
}

// Rebuilds the grid from options.rows, which holds the lines being edited; the grid just displays
// them. It has to run after each change to the lines. Row n of the grid is line n of the list, and
// the click, modify and save methods rely on that when they use a row as an index. A focusRow of
// -1 selects no cell.
void TFRM_PROD_ADMIN_GOODS::showOptions(int focusRow)
{
    optionModel.beginBulk();
    optionModel.clearRows();
    for (const OptionLine &o : options.rows)
        optionModel.appendRow({o.kind, o.status, o.name, o.price, o.number, o.mark});
    optionModel.endBulk();
    if (focusRow >= 0 && focusRow < optionModel.rowCount())
        cxGridGoodsOption->setCurrentIndex(
            optionModel.index(focusRow, optionModel.columnOf(QStringLiteral("GDS_OPT_NM"))));
}

void TFRM_PROD_ADMIN_GOODS::btnGoodsOpAddClick()
{
    const QString refusal =
        options.add(cbGoodsOpType->value(), edtGoodsOpName->text(), wholeText(edtGoodsOpPrice), optionStatus());
    // An empty text means the line was added. After a refusal the grid and the input boxes stay as
    // they were, so the entry can be corrected.
    if (!refusal.isEmpty()) {
        m_calls.showMsg(refusal, QStringLiteral("I"));
        return;
    }
    showOptions(-1);
}

void TFRM_PROD_ADMIN_GOODS::btnGoodsOpModClick()
{
    const QModelIndex current = cxGridGoodsOption->currentIndex();
    // With no current cell there is no line to modify, and the click does nothing.
    if (!current.isValid())
        return;
    const int row = current.row();
    const QString note =
        options.modify(row, cbGoodsOpType->value(), edtGoodsOpName->text(), wholeText(edtGoodsOpPrice), optionStatus());
    // The list may be shorter after modify(): if row 2 was the last of three and two lines are
    // left, no row gets the focus.
    showOptions(row < options.rows.size() ? row : -1);
    // Unlike the refusal in btnGoodsOpAddClick(), the note does not end the method early: the grid
    // has been rebuilt before it is shown.
    if (!note.isEmpty())
        m_calls.showMsg(note, QStringLiteral("I"));
}

void TFRM_PROD_ADMIN_GOODS::optionRowClicked(int row)
{
    // Checked against the list and not the grid, since the row is used as an index into it.
    if (row < 0 || row >= options.rows.size())
        return;
    const OptionLine &o = options.rows.at(row);
    edtGoodsOpName->setText(o.name);
    showWhole(edtGoodsOpPrice, o.price);
    // A status outside these three leaves all buttons unchecked, so the choice made for the line
    // clicked before does not remain.
    checkOne({radGoodsOpShow, radGoodsOpNotShow, radGoodsOpDelete}, o.status == QLatin1String("1")   ? radGoodsOpShow
                                                                    : o.status == QLatin1String("2") ? radGoodsOpNotShow
                                                                    : o.status == QLatin1String("0") ? radGoodsOpDelete
                                                                                                     : nullptr);
}

// Sends the option lines in one request and then loads the goods again, so that the grid shows the
// lines as the server holds them. Until that reading succeeds, m_optionRereadPending stops the
// next click from sending lines that may have been made already.
void TFRM_PROD_ADMIN_GOODS::btnGoodsOpSaveClick()
{
    // The last save's options may have been made: nothing is sent before the goods has been read again.
    if (m_optionRereadPending) {
        // The flag is still set after a failed reading, so each further click comes back here and
        // sends nothing.
        if (!m_host.reloadGoods(FSGOODS_ST_CODE, FSGOODS_ST_GOODS_NO)) {
            tellUnknown(m_calls);
            return;
        }
        // Clears the pending flag and replaces the typed lines with those just read. That is why
        // the user gets a message and has to press "저장" again for what is still missing.
        proc_GetMode(2, FSGOODS_ST_CODE, FSGOODS_ST_GOODS_NO);
        FI_GOODS_CHANGE = 1;
        m_calls.showMsg(kOptionsReadAgain, QStringLiteral("I"));
        return;
    }
    int unnamed = -1;
    const QList<QStringList> lines = options.saveLines(FSGOODS_ST_CODE, USER_INFO.ID, FSGOODS_ST_GOODS_NO, &unnamed);
    // saveLines() reports a line without a name through this index; -1 means there is none. The
    // same index serves as the grid row, which puts the cursor on the name to be filled in.
    if (unnamed >= 0) {
        m_calls.showMsg(QStringLiteral("옵션 상품명이 있어야 합니다."), QStringLiteral("I"));
        cxGridGoodsOption->setCurrentIndex(
            optionModel.index(unnamed, optionModel.columnOf(QStringLiteral("GDS_OPT_NM"))));
        return;
    }
    // There is nothing to send, so the click ends without a message.
    if (lines.isEmpty())
        return;
    const kv::Outcome outcome = sendEditorSave(m_calls, kOptionSaveBulkProc, lines, true);
    if (outcome.unknown()) {
        // New options may have been made: the goods is shown again as the server holds it, so that the
        // next "저장" cannot send them twice. When it cannot be read, the page keeps the lines as typed (the
        // goods held from before would show them as never saved) and the next "저장" reads it first.
        if (m_host.reloadGoods(FSGOODS_ST_CODE, FSGOODS_ST_GOODS_NO)) {
            proc_GetMode(2, FSGOODS_ST_CODE, FSGOODS_ST_GOODS_NO);
            // Set after proc_GetMode() has cleared it, so that the host is told when the window
            // closes.
            FI_GOODS_CHANGE = 1;
        } else {
            m_optionRereadPending = true;
        }
        tellUnknown(m_calls);
        return;
    }
    if (outcome.done()) {
        m_calls.showMsg(LAN_SAVED + QStringLiteral("\r\n") + outcome.msg, QStringLiteral("I"));
        // Unread, the saved lines stay on the page as sent: shown again as added, they would be sent again.
        if (m_host.reloadGoods(FSGOODS_ST_CODE, FSGOODS_ST_GOODS_NO))
            proc_GetMode(2, FSGOODS_ST_CODE, FSGOODS_ST_GOODS_NO);
        else
            m_optionRereadPending = true;
    }
    // A refused save is followed by a recount just as a done one is; an unknown outcome has
    // already returned above.
    if (outcome.done() || outcome.refused())
        m_host.recountOptions(FSGOODS_ST_GOODS_NO, QStringLiteral("1"));
}

void TFRM_PROD_ADMIN_GOODS::btnGoodsAdd1SaveClick()
{
    const QString barcode = edtGoodsBarcode->text();
    // The text is checked even when the barcode row is hidden, as the value is sent for each shop
    // type.
    if (!barcodeAccepted(barcode)) {
        m_calls.showMsg(QStringLiteral("바코드 값이 잘못되었습니다."), QStringLiteral("I"));
        return;
    }
    // Codes and flags pass through codeOf() and flagOf(), so what the controls could not show goes
    // back unchanged: a stock flag "X" is sent as "X" as long as neither button has been chosen.
    const QStringList values =
        goodsExtraSaveValues(FSGOODS_ST_CODE, FSGOODS_ST_GOODS_NO, USER_INFO.ID, sellGroup->readGroup(), barcode,
                             codeOf(cbGoodsTypeCD, m_unlistedType), codeOf(cbGoodsDetailCD, m_unlistedDetail),
                             flagOf(radGoodsStockY, radGoodsStockN, m_unlistedStock), wholeText(edtGoodsStockCnt),
                             flagOf(radGoodsTaxY, radGoodsTaxN, m_unlistedTax));
    const kv::Outcome outcome = sendEditorSave(m_calls, kExtraSaveProc, {values}, false);
    if (outcome.unknown()) {
        // Without a number there is no goods that the host could read again.
        if (!FSGOODS_ST_GOODS_NO.isEmpty())
            rereadGoods();
        tellUnknown(m_calls);
        return;
    }
    if (!outcome.done())
        return;
    // When the goods had no number yet, the one in the reply is taken over, and later saves go to
    // that goods.
    if (FSGOODS_ST_GOODS_NO.isEmpty())
        FSGOODS_ST_GOODS_NO = outcome.reply.val();
    m_calls.showMsg(QStringLiteral("상품 추가정보를 저장하였습니다."), QStringLiteral("I"));
    FI_GOODS_CHANGE = 1;
    m_savedSnapshot = workSnapshot();
}

// A single place tells the host about saves that left the window open. That needs both a goods
// number and the change mark, so closing after merely looking at a goods causes no reading.
void TFRM_PROD_ADMIN_GOODS::btnCloseClick()
{
    // A change not yet saved is not dropped without a question.
    if (hasUnsavedWork() && m_calls.showMsg(kv::kDiscardChangesQuestion, QStringLiteral("Q")) != 1)
        return;
    if (!FSGOODS_ST_GOODS_NO.isEmpty() && FI_GOODS_CHANGE != 0)
        m_host.goodsSaved(FSGOODS_ST_CODE, FSGOODS_ST_GOODS_NO);
    // The window object stays alive, and the next proc_GetMode() resets and fills it again.
    hide();
}
