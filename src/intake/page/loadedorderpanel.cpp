// The modify page around the loaded order: its history grid, the discount detail, the two photos, what the
// same-day action panel shows, and what the load shows beyond the plain fields (status-button rights, cooking
// label, time combos, pay buttons, fee label, delivery-group row). The rules are in loadrules.cpp and
// orderhistory.cpp.
#include "intake/page/loadedorderpanel.h"
#include "intake/customer/orderhistory.h"
#include "intake/goods/basket.h"
#include "intake/page/intakecalls.h"
#include "intake/page/loadrules.h"

#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/log.h"
#include "foundation/system/services.h"
#include "foundation/text/datetime.h"
#include "foundation/text/strutil.h"
#include "session/lists/codetables.h"
#include "widgets/labels/plaintext.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>

namespace kv::intake {

namespace {

// Item data is matched as text, so 30 looks for "30". Minutes the combo does not offer leave its
// current choice as it was.
void selectMinutes(QComboBox *box, int minutes)
{
    const int i = box->findData(QString::number(minutes));
    if (i >= 0)
        box->setCurrentIndex(i);
}

QString discountLabelLook()
{
    return QStringLiteral("background-color: #EFF5E9;");
}

} // namespace

// Stores the links and creates no widgets. buildHistoryPanel has to run before resetLoadedView,
// showOrderHistory or applyLoadedView, which use its widgets without a check.
LoadedOrderPanel::LoadedOrderPanel(QObject *parent, LoadedOrderLinks links) : QObject(parent), m_links(std::move(links))
{
}

QWidget *LoadedOrderPanel::historyTab() const
{
    // The grid is created as a child of the tab given to buildHistoryPanel, so its parent is that
    // tab; before the build the result is null.
    return CTV_ORD_HIST ? CTV_ORD_HIST->parentWidget() : nullptr;
}

const QAbstractItemModel *LoadedOrderPanel::history() const
{
    return ordHistModel;
}

// Inserts the photo panel, the photo button row, the grid and its footer, in that order, ahead of
// the layout's last item. With four items already there, at starts at 3, the new ones take 3 to 6
// and the stretch moves to 7. A tab without a vertical box layout gets a new one, filled from 0.
void LoadedOrderPanel::buildHistoryPanel(QWidget *tab)
{
    auto *col = qobject_cast<QVBoxLayout *>(tab->layout());
    if (!col)
        col = new QVBoxLayout(tab);
    // The status groups end with a stretch; the panels and the grid go before it.
    int at = col->count() > 0 ? col->count() - 1 : 0;
    const auto add = [&](QWidget *w) { col->insertWidget(at++, w); };

    pnlOrdPictureShow = new QWidget(tab);
    pnlOrdPictureShow->setObjectName(QStringLiteral("pnlOrdPictureShow"));
    auto *pic = new QHBoxLayout(pnlOrdPictureShow);
    pic->addWidget(new QLabel(QStringLiteral("비대면 주문 사진 확인"), pnlOrdPictureShow));
    btnOrdPictureShow = new QPushButton(QStringLiteral("비대면 주문 보기"), pnlOrdPictureShow);
    btnOrdPictureShow->setObjectName(QStringLiteral("btnOrdPictureShow"));
    pic->addWidget(btnOrdPictureShow);
    pic->addStretch();
    connect(btnOrdPictureShow, &QPushButton::clicked, this, &LoadedOrderPanel::btnOrdPictureShowClick);
    pnlOrdPictureShow->hide();
    add(pnlOrdPictureShow);

    auto *photoRow = new QHBoxLayout;
    btnImgUrl = new QPushButton(QStringLiteral("도착지 사진"), tab);
    btnImgUrl->setObjectName(QStringLiteral("btnImgUrl"));
    connect(btnImgUrl, &QPushButton::clicked, this, &LoadedOrderPanel::btnImgUrlClick);
    btnImgUrl->hide();
    photoRow->addWidget(btnImgUrl);
    photoRow->addStretch();
    col->insertLayout(at++, photoRow);
    // These edits are never shown by this class. They keep values of the loaded order: the click
    // handlers read the two photo addresses back from them, so clearing one also disarms its
    // button.
    for (QLineEdit **e : {&edtImgUrl, &edtEaEndImg, &edtOrgReadyTime}) {
        *e = new QLineEdit(tab);
        (*e)->hide();
    }
    edtImgUrl->setObjectName(QStringLiteral("edtImgUrl"));
    edtEaEndImg->setObjectName(QStringLiteral("edtEaEndImg"));
    edtOrgReadyTime->setObjectName(QStringLiteral("edtOrgReadyTime"));

    CTV_ORD_HIST = new QTableView(tab);
    CTV_ORD_HIST->setObjectName(QStringLiteral("CTV_ORD_HIST"));
    // The model is a child of the view and is deleted with it.
    ordHistModel = new QStandardItemModel(0, kHistoryColumnCount, CTV_ORD_HIST);
    ordHistModel->setHorizontalHeaderLabels({QStringLiteral("일시"), QStringLiteral("상태"), QStringLiteral("사용자ID"),
                                             QStringLiteral("사용자구분"), QStringLiteral("수정내역"),
                                             QStringLiteral("변경일시"), QStringLiteral("연락처")});
    CTV_ORD_HIST->setModel(ordHistModel);
    CTV_ORD_HIST->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CTV_ORD_HIST->setSortingEnabled(false);
    // The hidden columns still get their values in showOrderHistory, so code reading the model can
    // use them.
    CTV_ORD_HIST->setColumnHidden(HC_RAW_TIME, true);
    CTV_ORD_HIST->setColumnHidden(HC_PHONE, true);
    CTV_ORD_HIST->verticalHeader()->setDefaultSectionSize(35);
    CTV_ORD_HIST->horizontalHeader()->setMinimumHeight(35);
    CTV_ORD_HIST->horizontalHeader()->setStretchLastSection(true);
    CTV_ORD_HIST->setMinimumHeight(200);
    add(CTV_ORD_HIST);
    // The grid's footer band: it carries no summary, it closes the grid as the other grids' footers do.
    CTV_ORD_HIST_FOOTER = new QFrame(tab);
    CTV_ORD_HIST_FOOTER->setObjectName(QStringLiteral("CTV_ORD_HIST_FOOTER"));
    CTV_ORD_HIST_FOOTER->setFrameShape(QFrame::StyledPanel);
    CTV_ORD_HIST_FOOTER->setFixedHeight(24);
    add(CTV_ORD_HIST_FOOTER);
}

// Takes back what an earlier load left behind: photo addresses, history rows, hints, colours,
// captions and locks. applyLoadedView mostly sets such marks without clearing them, so this has to
// run before the next order is applied, or the old order's marks would stay.
void LoadedOrderPanel::resetLoadedView()
{
    btnImgUrl->hide();
    pnlOrdPictureShow->hide();
    edtImgUrl->clear();
    edtEaEndImg->clear();
    edtOrgReadyTime->clear();
    ordHistModel->removeRows(0, ordHistModel->rowCount());
    const LoadedOrderViews v = m_links.views();
    v.discountAmount->setToolTip(QString());
    v.discountAmount->setStyleSheet(QString());
    // The discount caption is the one view checked for null here and elsewhere in this class; the
    // others have to be supplied.
    if (QLabel *l = v.discountCaption) {
        l->setToolTip(QString());
        l->setStyleSheet(QString());
    }
    v.makeTime->setStyleSheet(QString());
    v.makeTime->setText(QStringLiteral("조리시간"));
    v.prepaid->setText(QStringLiteral("선결제"));
    v.prepaid->setStyleSheet(QString());
    // payButtonsOf sets these three again on each load; the reset matters for a page that shows no
    // loaded order.
    for (QPushButton *b : {v.cardPaid, v.cashPaid, v.prepaid})
        b->setEnabled(true);
    v.waitTime->setEnabled(true);
    v.goodsList->setEnabled(true);
    v.menuBoardTab->setEnabled(true);
}

// ---- History, discount, photos ----

void LoadedOrderPanel::showOrderHistory(const QList<QStringList> &rows)
{
    // Painting is off while the rows are replaced, so the grid does not redraw for each one. It
    // has to be switched on again at the end, or the grid stays frozen.
    CTV_ORD_HIST->setUpdatesEnabled(false);
    ordHistModel->removeRows(0, ordHistModel->rowCount());
    for (const QStringList &r : rows) {
        QList<QStandardItem *> items;
        for (int c = 0; c < kHistoryColumnCount; ++c) {
            // value(c) gives an empty string when the server's row is shorter than the column
            // count, so each row still gets a full set of cells.
            const QString v = r.value(c);
            auto *item = new QStandardItem(historyCellText(c, v));
            // The cell shows the formatted text, while the untouched server value stays in
            // UserRole for code that needs the original.
            item->setData(v, Qt::UserRole);
            // The change column's hint is the whole description.
            if (c == HC_CHANGE)
                item->setToolTip(v);
            items << item;
        }
        ordHistModel->appendRow(items);
    }
    CTV_ORD_HIST->setUpdatesEnabled(true);
}

// Fetches the history through the same-day or the delivery request, depending on the order's type.
// The grid is refilled only when the load says its rows replace the old ones; otherwise the rows
// already shown stay.
void LoadedOrderPanel::proc_Load_Ord_Hist()
{
    IntakeCalls *calls = intakeCalls();
    if (!calls) {
        kv::reportMissingService(QStringLiteral("intake.calls"));
        return;
    }
    const HistoryKind kind = m_links.orderType() == kSameDayOrderType ? HistoryKind::SameDay : HistoryKind::Delivery;
    const HistoryLoad load = loadOrderHistory(*calls, kind, m_links.orderNo(), USER_INFO.ID, m_links.listKind());
    if (load.replaceRows())
        showOrderHistory(load.rows);
}

// Works as proc_Load_Ord_Hist does, but asks for the store-order history whatever the order's
// type, and fills the same grid.
void LoadedOrderPanel::proc_Load_A2_Hist()
{
    IntakeCalls *calls = intakeCalls();
    if (!calls) {
        kv::reportMissingService(QStringLiteral("intake.calls"));
        return;
    }
    const HistoryLoad load =
        loadOrderHistory(*calls, HistoryKind::StoreOrder, m_links.orderNo(), USER_INFO.ID, m_links.listKind());
    if (load.replaceRows())
        showOrderHistory(load.rows);
}

// Marks the discount field green and hangs the detail on it as a hint, on the caption too when
// there is one. Without a reply neither is touched, so the green mark means that a detail was
// received.
void LoadedOrderPanel::proc_Load_Discount()
{
    IntakeCalls *calls = intakeCalls();
    if (!calls) {
        kv::reportMissingService(QStringLiteral("intake.calls"));
        return;
    }
    const DiscountLoad load = loadDiscountDetail(*calls, m_links.orderNo(), USER_INFO.ID, m_links.listKind());
    if (!load.replied)
        return;
    // The hint lists what the server recorded (coupon names among them): shown as plain text.
    const LoadedOrderViews v = m_links.views();
    v.discountAmount->setToolTip(kv::plainToolTip(load.hint));
    v.discountAmount->setStyleSheet(QStringLiteral("background-color: #00FF00;"));
    if (QLabel *l = v.discountCaption) {
        l->setStyleSheet(discountLabelLook());
        l->setToolTip(kv::plainToolTip(load.hint));
    }
}

void LoadedOrderPanel::btnImgUrlClick()
{
    // The address comes from the order, so it is resolved against the image root first. An empty
    // result means it was rejected: the click is logged and nothing opens.
    const QUrl url = destinationPhotoUrl(gs_UrlImageDown, edtImgUrl->text());
    if (url.isEmpty()) {
        proc_WriteLog(QStringLiteral("btnImgUrlClick: the photo address is not under the image root"));
        return;
    }
    kv::callService(photoOpenHook(), "intake.photoOpen", url);
}

void LoadedOrderPanel::btnOrdPictureShowClick()
{
    // An order without this photo ends the click silently; the log line below is for an address
    // that is present but rejected.
    if (edtEaEndImg->text().isEmpty())
        return;
    const QUrl url = photoAddressUnderRoot(edtEaEndImg->text(), gs_UrlImageDown);
    if (url.isEmpty()) {
        proc_WriteLog(QStringLiteral("btnOrdPictureShowClick: the photo address is not under the image root"));
        return;
    }
    // Unlike the destination photo, this one goes out through the page hook, which also receives
    // the intake page.
    kv::callService(photoPageHook(), "intake.photoPage", m_links.page, url);
}

// ---- What the load shows beyond the fields ----

void LoadedOrderPanel::applyLoadedView(const OrderHeader &h)
{
    // Spreads the loaded header over the views, working through photos, status panel, delivery
    // group, times, cooking label, pay buttons, fee label and discount. Header fields are
    // addressed by number, and a field can mean different things by order type, as 75 does below.
    const QString status = h.at(2);
    const QString orderType = m_links.orderType();
    const bool sameDay = orderType == kSameDayOrderType;
    const LoadedOrderViews v = m_links.views();
    // May be null: the view is still filled in, and logError then writes to the program log
    // instead.
    IntakeCalls *calls = intakeCalls();
    const auto logError = [&](const QString &what) {
        const QString line = orderDetailProc(orderType) + QStringLiteral(" Exception Err ") + what;
        if (calls)
            calls->log(line);
        else
            proc_WriteLog(line);
    };

    // Memos beyond the remarks and the destination photo.
    edtOrgReadyTime->setText(h.at(81));
    edtImgUrl->setText(h.at(82));
    // The button follows the address just stored, so it is offered only when btnImgUrlClick has
    // something to resolve.
    btnImgUrl->setVisible(!edtImgUrl->text().isEmpty());

    // Status panel: the same-day panel, or the rights of the ordinary groups.
    if (sameDay && !h.takeOut()) {
        // Hidden first and shown again only through panelVisible, so a status that is neither
        // known nor has a visible panel leaves it hidden. A same-day take-out order does not come
        // here; it follows the ordinary status rules below.
        v.sameDayPanel->hide();
        const SameDayPanel p = sameDayPanelOf(status, USER_INFO.SAMEDAY_NORMAL_TYPE);
        if (!p.pressed.isEmpty())
            if (auto *b = m_links.statusButton(p.pressed))
                b->setChecked(true);
        if (p.known || p.panelVisible) {
            v.sameDayEdit->setVisible(p.editVisible);
            v.sameDayReq->setVisible(p.reqVisible);
            v.sameDayReq->setEnabled(p.reqEnabled);
            v.sameDayReq->setText(p.reqCaption);
            v.sameDayReq->setProperty("Tag", p.reqTag);
            v.sameDayCancel->setVisible(p.cancelVisible);
            v.sameDayCancel->setEnabled(p.cancelEnabled);
            v.sameDayChange->setVisible(p.chgVisible);
            v.sameDayChange->setEnabled(p.chgEnabled);
            // For a status that is not known the change button keeps its former caption and tag,
            // since there are no values to replace them with.
            if (p.known) {
                v.sameDayChange->setText(p.chgCaption);
                v.sameDayChange->setProperty("Tag", p.chgTag);
            }
            v.sameDayPanel->setVisible(p.panelVisible);
        }
        // Same-day: the customer's name and the non-contact photo.
        edtEaEndImg->setText(h.at(75));
        // This only ever shows the panel. Hiding it for an order without a photo relies on
        // resetLoadedView having run.
        if (!edtEaEndImg->text().isEmpty()) {
            pnlOrdPictureShow->show();
            pnlOrdPictureShow->raise();
        }
    } else {
        StatusRulesInput in;
        in.status = status;
        in.takeOut = h.takeOut();
        in.shareGroup = m_links.shareGroup();
        in.settlement = h.at(69);
        const QString userType = USER_INFO.USER_TYPE_CD.str();
        // An empty user type becomes a null character, because at(0) on an empty string is out of
        // range.
        in.userKind = userType.isEmpty() ? QChar() : userType.at(0);
        in.reTaken = isReTaken(h.at(70));
        in.goodsFixed = gsl_O3Flag3.contains(h.at(3));
        in.orderType = h.at(1);
        const StatusRules rules = statusRulesOf(in);
        // Everything is switched off before the single rules are applied, so a rule can enable its
        // button again. In the reverse order those buttons would end up disabled.
        if (rules.allButtonsOff)
            m_links.statusButtonsOff();
        for (const ButtonRule &r : rules.buttons) {
            // Buttons are found by name, and a rule for a name the page does not know is skipped.
            QAbstractButton *b = m_links.statusButton(r.name);
            if (!b)
                continue;
            b->setEnabled(r.enabled);
            // An empty caption, a font size of 0 or a negative tag means the rule leaves that
            // property alone; a tag of 0 is a real value and is set.
            if (!r.caption.isEmpty())
                b->setText(r.caption);
            if (r.fontSize > 0) {
                QFont f = b->font();
                f.setPointSize(r.fontSize);
                b->setFont(f);
            }
            if (r.tag >= 0)
                b->setProperty("Tag", r.tag);
        }
        if (rules.hideDispatchTab)
            m_links.hideDispatchTab();
        // These locks, like the one on the cooking time, last until resetLoadedView enables the
        // widgets again.
        if (rules.lockGoods) {
            v.goodsList->setEnabled(false);
            v.menuBoardTab->setEnabled(false);
        }
        if (rules.lockCookingTime)
            v.waitTime->setEnabled(false);
        // The dispatch penalty of the order, when it has one.
        const QString penalty = sameDay ? QString() : h.at(75).trimmed();
        // Field 75 is the penalty for ordinary orders but the photo address for same-day ones. A
        // same-day take-out order also reaches this line, which is why its penalty was replaced by
        // an empty text above. Empty and "0" both clear the label.
        v.penalty->setText(penalty.isEmpty() || penalty == QLatin1String("0")
                               ? QString()
                               : QStringLiteral("패널티\n") + func_FormatAmount(penalty));
        if (rules.showAddPrice) {
            v.addPrice->show();
            v.penalty->show();
        }
    }

    // Delivery group: the row of the order's group in focus (the first row when none matches).
    auto *m = qobject_cast<QStandardItemModel *>(v.groupGrid->model());
    // The first cell is checked along with the row count because its text is read further down for
    // the group name.
    const bool groupRows = m && m->rowCount() > 0 && m->item(0, 0);
    if (groupRows) {
        int row = 0;
        // Column 1 holds the group code that is compared with the order's. Row 0 stands when no
        // code matches, so the grid always gets a current row.
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->item(r, 1) && m->item(r, 1)->text() == h.at(38)) {
                row = r;
                break;
            }
        v.groupGrid->setCurrentIndex(m->index(row, 0));
    }
    // The first item of the store's own combo stands for its own group, named by the list's first row. A
    // store outside the user's list has no rows: its combo holds the main window's groups, so the chosen
    // item names the order's group whatever its position (nothing when the combo does not know it).
    if (!groupRows)
        v.groupName->setText(v.groupCombo->currentData().toString() == h.at(38) ? v.groupCombo->currentText()
                                                                                : QString());
    else
        v.groupName->setText(v.groupCombo->currentIndex() > 0 ? v.groupCombo->currentText() : m->item(0, 0)->text());

    // Take-out time and read time.
    if (const std::optional<int> minutes = takeOutComboValue(h.at(11), h.at(14)))
        selectMinutes(v.takeoutTime, *minutes);
    else
        logError(QStringLiteral("the take-out time is not a date-time: ") + h.at(14));
    v.readTime->setToolTip(h.at(59));
    // The choice is worked out from the order time, the read time and the present moment. When it
    // cannot be, the combo keeps its value and the order time is logged.
    if (const std::optional<int> minutes = readTimeComboValue(h.at(11), h.at(59), kv::wallNow()))
        selectMinutes(v.readTime, *minutes);
    else
        logError(QStringLiteral("the order time is not a date-time: ") + h.at(11));

    // Cooking label and countdown; the combo keeps the minutes it showed after the load.
    const CookingLabel cook = cookingLabelOf(status, h.at(60), h.at(43), h.at(67));
    v.makeTime->setText(cook.caption);
    v.makeTime->setStyleSheet(QStringLiteral("background-color: %1; font-size: 11pt;").arg(cook.background));
    // The tag records the minutes selected at this point. A combo without a selection, or with
    // data that is no number, records 0.
    v.waitTime->setProperty("Tag", v.waitTime->currentData().toString().toInt());

    // Pay buttons by the pay timing and the order path.
    const int path = v.orderPath->currentIndex();
    std::optional<int> pathTag;
    // The tag is used only when the combo really stands on the order's own path. If it shows
    // another item, pathTag stays empty, so payButtonsOf is not given the tag of a different path.
    if (path >= 0 && v.orderPath->itemData(path).toString() == h.at(3)) {
        bool ok = false;
        const int tag = v.orderPath->itemData(path, Qt::UserRole + 1).toInt(&ok);
        if (ok)
            pathTag = tag;
    }
    const PayButtons pay = payButtonsOf(h.at(34), h.at(35), kv::codeItemText(kv::codePickers().CCB_O7, h.at(35)),
                                        gsl_O3Flag1.contains(h.at(3)), pathTag);
    // With no caption from the rules the button keeps the text and style it had, which after
    // resetLoadedView is the plain "선결제".
    if (!pay.prepaidCaption.isEmpty()) {
        v.prepaid->setText(pay.prepaidCaption);
        v.prepaid->setStyleSheet(QStringLiteral("font-size: %1pt;").arg(pay.prepaidFontSize));
    }
    v.cardPaid->setEnabled(pay.cardEnabled);
    v.cashPaid->setEnabled(pay.cashEnabled);
    v.prepaid->setEnabled(pay.prepaidEnabled);

    // The fee label of a delivery order shows the surcharge.
    if (v.delivery->isChecked()) {
        // The edition can supply its own word for the fee; an empty one falls back to "배달료".
        const QString word = kv::currentEdition().dvryFeeWord;
        const FeeLabel fee = feeLabelOf(word.isEmpty() ? QStringLiteral("배달료") : word, h.at(51));
        v.feeCaption->setText(fee.caption);
        v.feeCaption->setStyleSheet(fee.style);
    }

    // The discount amount's label, and its lines when there is a discount.
    if (QLabel *l = v.discountCaption)
        l->setStyleSheet(discountLabelLook());
    // The request blocks until its reply comes or times out, so it is made last, when the rest of
    // the order is already filled in. A zero amount sends nothing and leaves the field unmarked.
    if (wonFromText(h.at(33)) != 0) // an amount as the others ("-1000.0000"), not a whole number only
        proc_Load_Discount();
}

} // namespace kv::intake
