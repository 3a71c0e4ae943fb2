// The dispatch-restriction window.

#include "orders/actions/frm_ord_work_limit.h"

#include "foundation/records/globals.h"
#include "widgets/dialogs/windowdrag.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

// Shows one rider's dispatch restriction towards one store and lets the user change it with a
// reason. openWorkLimit stores the pair's codes in the window, func_GetWkRSTRInfo loads the pair
// into the labels, state boxes and history model, and the modal loop starts once that load
// succeeds. cxButton1Click sends both box states and the reason through the same m_services, then
// closes on success or loads again when the result is unknown. The global pointer keeps a window
// whose load failed for the next opening, and the destructor clears it.
TFRM_ORD_WORK_LIMIT *FRM_ORD_WORK_LIMIT = nullptr;

namespace {

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLabel *valueLabel(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    // Names that riders and stores chose: plain text, never markup.
    l->setTextFormat(Qt::PlainText);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(160);
    return l;
}

// Adds the states in number order from 0, so a row's index is the state itself. Loading and saving
// rely on this: they set and read the current index with no lookup.
QComboBox *stateBox(const char *name, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    for (int s = 0; s < kv::session::restrictionStateCount(); ++s)
        c->addItem(kv::session::restrictionStateCaption(s));
    return c;
}

} // namespace

TFRM_ORD_WORK_LIMIT::TFRM_ORD_WORK_LIMIT(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_services(std::make_unique<kv::session::ChannelWorkLimitServices>())
{
    setObjectName(QStringLiteral("FRM_ORD_WORK_LIMIT"));
    setWindowTitle(QStringLiteral("배차제한설정"));
    // QDialog::exec honours this attribute by deleting the dialog once its loop ends, so a pointer
    // to the window may be dead after exec returns.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    resize(520, 460);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    auto *header = new QFrame(this);
    header->setObjectName(QStringLiteral("cxGroupBox37"));
    header->setFrameShape(QFrame::StyledPanel);
    header->setCursor(Qt::SizeAllCursor);
    auto *headerLayout = new QHBoxLayout(header);
    auto *title = new QLabel(QStringLiteral("배송원 배차제한/이력"), header);
    title->setObjectName(QStringLiteral("lbTitle"));
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    headerLayout->addWidget(title);
    outer->addWidget(header);
    (new kv::WindowDrag(this))->addHandle(header);

    auto *form = new QGridLayout;
    lbWkGrpName = valueLabel("lbWkGrpName", this);
    lbWkName = valueLabel("lbWkName", this);
    lbWkBrName = valueLabel("lbWkBrName", this);
    lbStName = valueLabel("lbStName", this);
    form->addWidget(caption(QStringLiteral("배송그룹"), this), 0, 0);
    form->addWidget(lbWkGrpName, 0, 1, 1, 3);
    form->addWidget(caption(QStringLiteral("배송원명"), this), 1, 0);
    form->addWidget(lbWkName, 1, 1, 1, 3);
    form->addWidget(caption(QStringLiteral("총    판"), this), 2, 0);
    form->addWidget(lbWkBrName, 2, 1, 1, 3);
    form->addWidget(caption(QStringLiteral("제한가맹점"), this), 3, 0);
    form->addWidget(lbStName, 3, 1, 1, 3);
    cbRSTRBef = stateBox("cbRSTRBef", this);
    // Shows the loaded state and cannot be edited, yet its index goes out with the save as the
    // state the change starts from.
    cbRSTRBef->setEnabled(false);
    cbRSTRAft = stateBox("cbRSTRAft", this);
    form->addWidget(caption(QStringLiteral("상태변경"), this), 4, 0);
    form->addWidget(cbRSTRBef, 4, 1);
    form->addWidget(new QLabel(QStringLiteral("->"), this), 4, 2);
    form->addWidget(cbRSTRAft, 4, 3);
    mmRSTRReason = new QPlainTextEdit(this);
    mmRSTRReason->setObjectName(QStringLiteral("mmRSTRReason"));
    mmRSTRReason->setFixedHeight(60);
    // Aligned to the top because the reason box is 60 pixels high; the caption would otherwise not
    // line up with its first line.
    form->addWidget(caption(QStringLiteral("변경사유"), this), 5, 0, Qt::AlignTop | Qt::AlignRight);
    form->addWidget(mmRSTRReason, 5, 1, 1, 3);
    outer->addLayout(form);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cxButton1 = new QPushButton(QStringLiteral("적용"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    CBT_PEOPLE_POINT_CLOSE = new QPushButton(QStringLiteral("닫기"), this);
    CBT_PEOPLE_POINT_CLOSE->setObjectName(QStringLiteral("CBT_PEOPLE_POINT_CLOSE"));
    buttons->addWidget(cxButton1);
    buttons->addWidget(CBT_PEOPLE_POINT_CLOSE);
    outer->addLayout(buttons);
    connect(cxButton1, &QPushButton::clicked, this, &TFRM_ORD_WORK_LIMIT::cxButton1Click);
    connect(CBT_PEOPLE_POINT_CLOSE, &QPushButton::clicked, this, &TFRM_ORD_WORK_LIMIT::CBT_PEOPLE_POINT_CLOSEClick);

    // The labels follow the Column enum, and func_GetWkRSTRInfo appends its items by position. A
    // new or moved column has to change in all three places.
    m_history = new QStandardItemModel(0, ColumnCount, this);
    m_history->setHorizontalHeaderLabels({QStringLiteral("등록일"), QStringLiteral("상태"), QStringLiteral("사유"),
                                          QStringLiteral("GWL_LOG_NO"), QStringLiteral("GWL_PUT_USER_ID")});
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(m_history);
    cxGridWkLimit = new QTableView(this);
    cxGridWkLimit->setObjectName(QStringLiteral("cxGridWkLimit"));
    // The model is set before columns are hidden or sized, because the header has no sections to
    // act on until it has a model.
    cxGridWkLimit->setModel(m_sorted);
    cxGridWkLimit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridWkLimit->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridWkLimit->setSelectionMode(QAbstractItemView::SingleSelection);
    // The log number and the user id stay in the model, where historyModel() still gives access to
    // them; the grid just does not show them.
    cxGridWkLimit->setColumnHidden(GWL_LOG_NO, true);
    cxGridWkLimit->setColumnHidden(GWL_PUT_USER_ID, true);
    cxGridWkLimit->horizontalHeader()->setStretchLastSection(false);
    cxGridWkLimit->horizontalHeader()->setSectionResizeMode(GWL_RSTR_MEMO, QHeaderView::Stretch);
    cxGridWkLimit->verticalHeader()->hide();
    // Newest first.
    cxGridWkLimit->setSortingEnabled(true);
    // The proxy sorts again as rows arrive, so the load may append history in whatever order it
    // comes. The dates are compared as text.
    cxGridWkLimit->sortByColumn(GWL_LOG_DATE, Qt::DescendingOrder);
    outer->addWidget(cxGridWkLimit, 1);
}

TFRM_ORD_WORK_LIMIT::~TFRM_ORD_WORK_LIMIT()
{
    // The check keeps the destruction of a separately created instance from clearing the pointer
    // to the shared one. It also covers a hidden window deleted along with its parent, which would
    // otherwise leave the global dangling.
    if (FRM_ORD_WORK_LIMIT == this)
        FRM_ORD_WORK_LIMIT = nullptr;
}

void TFRM_ORD_WORK_LIMIT::proc_ClearWkRSTRInfo()
{
    for (QLabel *l : {lbWkGrpName, lbWkName, lbWkBrName, lbStName})
        l->clear();
    // State 0 changing to state 1 is the starting pair of an empty window; a successful load
    // replaces both.
    cbRSTRBef->setCurrentIndex(0);
    cbRSTRAft->setCurrentIndex(1);
    mmRSTRReason->clear();
    // Rows are removed instead of calling clear(), which would drop the header labels too.
    m_history->removeRows(0, m_history->rowCount());
}

bool TFRM_ORD_WORK_LIMIT::func_GetWkRSTRInfo()
{
    // Both codes are needed to name a pair. With either one empty the window keeps whatever it
    // showed before, since nothing has been cleared yet.
    if (FS_WK_RSTR_ST_CODE.isEmpty() || FS_WK_RSTR_WK_CODE.isEmpty())
        return false;
    // Cleared before the load, so a failed one leaves no names or history of an earlier pair, and
    // a second load does not append its history to the first.
    proc_ClearWkRSTRInfo();
    const auto info = kv::session::loadWorkLimit(*m_services, FS_WK_RSTR_WK_CODE, FS_WK_RSTR_ST_CODE);
    if (!info)
        return false;
    lbWkName->setText(info->wkName);
    lbWkGrpName->setText(info->grpName);
    lbWkBrName->setText(info->brName);
    lbStName->setText(info->stName);
    cbRSTRBef->setCurrentIndex(info->current);
    cbRSTRAft->setCurrentIndex(info->proposed);
    for (const kv::session::WorkLimitHistory &h : info->history) {
        QList<QStandardItem *> row;
        row << new QStandardItem(h.logDate) << new QStandardItem(kv::session::restrictionHistoryText(h.state));
        auto *memo = new QStandardItem(h.memo);
        memo->setToolTip(h.memo); // the whole reason
        row << memo << new QStandardItem(h.logNo) << new QStandardItem(h.userId);
        m_history->appendRow(row);
    }
    return true;
}

void TFRM_ORD_WORK_LIMIT::cxButton1Click()
{
    const kv::Outcome saved =
        kv::session::saveWorkLimit(*m_services, USER_INFO.ID, FS_WK_RSTR_WK_CODE, FS_WK_RSTR_ST_CODE,
                                   cbRSTRBef->currentIndex(), cbRSTRAft->currentIndex(), mmRSTRReason->toPlainText());
    // Closing ends the modal loop in openWorkLimit. Any other result leaves the window open with
    // the user's input in place.
    if (saved.done()) {
        close();
        return;
    }
    if (saved.unknown()) {
        // The pair's state as the server holds it now: a save it made shows as the current state, so the
        // same change pressed again is refused here. The typed reason stays.
        const QString reason = mmRSTRReason->toPlainText();
        // The load clears the reason box, so the text is taken before it and put back after it.
        // The proposed state is not kept: it comes from the fresh load.
        func_GetWkRSTRInfo();
        mmRSTRReason->setPlainText(reason);
    }
}

void TFRM_ORD_WORK_LIMIT::CBT_PEOPLE_POINT_CLOSEClick()
{
    close();
}

namespace kv::orders {

bool openWorkLimit(QWidget *over, const QString &stCode, const QString &wkCode)
{
    // A window left from a failed load is used again, still with the parent of its first opener;
    // `over` then only decides where it is centred.
    if (!FRM_ORD_WORK_LIMIT)
        FRM_ORD_WORK_LIMIT = new TFRM_ORD_WORK_LIMIT(over ? over->window() : nullptr);
    // The guarded pointer turns null when exec deletes the dialog, so the check after the loop
    // does not touch freed memory.
    QPointer<TFRM_ORD_WORK_LIMIT> w = FRM_ORD_WORK_LIMIT;
    w->FS_WK_RSTR_ST_CODE = stCode;
    w->FS_WK_RSTR_WK_CODE = wkCode;
    // The pair must be set before this call, which reads both fields. On false the global still
    // points to the hidden window.
    if (!w->func_GetWkRSTRInfo())
        return false;
    kv::centreOnWindow(w, over ? over->window() : nullptr);
    w->exec();
    if (w)
        w->close(); // frees it
    FRM_ORD_WORK_LIMIT = nullptr;
    return true;
}

} // namespace kv::orders
