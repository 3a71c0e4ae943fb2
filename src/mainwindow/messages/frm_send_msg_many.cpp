// The window that sends one text to many receivers.
#include "mainwindow/messages/frm_send_msg_many.h"

#include "channel/outcome.h"
#include "foundation/system/msgbox.h"
#include "mainwindow/desk/frm_progress.h"
#include "widgets/inputs/imagecombobox.h"
#include "widgets/inputs/pickers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

TMessageSendMultiUserFrm *MessageSendMultiUserFrm = nullptr;

using kv::msgmulti::TargetKind;

// Builds the controls, then connects them, and only at the end fills the branch picker and the
// first target list. m_targets holds the state and the table merely shows it, row r standing for
// m_targets[r].
TMessageSendMultiUserFrm::TMessageSendMultiUserFrm(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("MessageSendMultiUserFrm"));
    setWindowTitle(QStringLiteral("메세지 전송"));
    auto *top = new QVBoxLayout(this);
    auto *box = new QGroupBox(QStringLiteral("메세지 전송"), this);
    box->setObjectName(QStringLiteral("CGB_GROUP_POPUP_TITLE"));
    auto *inner = new QVBoxLayout(box);

    auto *brRow = new QHBoxLayout;
    brRow->addWidget(new QLabel(QStringLiteral("총판선택"), box));
    ccbMessageListBr = new kv::ImageComboBox(box);
    ccbMessageListBr->setObjectName(QStringLiteral("ccbMessageListBr"));
    brRow->addWidget(ccbMessageListBr, 1);
    inner->addLayout(brRow);

    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(new QLabel(QStringLiteral("대상구분"), box));
    crbMsgTargetStore = new QRadioButton(QStringLiteral("가맹점"), box);
    crbMsgTargetStore->setObjectName(QStringLiteral("crbMsgTargetStore"));
    // Matches the first fillTargets call below; setChecked does not raise clicked, so nothing is
    // loaded yet.
    crbMsgTargetStore->setChecked(true);
    crbMsgTargetWork = new QRadioButton(QStringLiteral("배송원"), box);
    crbMsgTargetWork->setObjectName(QStringLiteral("crbMsgTargetWork"));
    crbMsgTargetAdmin = new QRadioButton(QStringLiteral("총판"), box);
    crbMsgTargetAdmin->setObjectName(QStringLiteral("crbMsgTargetAdmin"));
    crbMsgTargetAdmin->hide();
    kindRow->addWidget(crbMsgTargetStore);
    kindRow->addWidget(crbMsgTargetWork);
    kindRow->addWidget(crbMsgTargetAdmin);
    kindRow->addStretch();
    inner->addLayout(kindRow);

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QStringLiteral("소속명/대상명 검색"), box));
    cteMessageTargetFilter = new QLineEdit(box);
    cteMessageTargetFilter->setObjectName(QStringLiteral("cteMessageTargetFilter"));
    cbtnMessageTargetSearch = new QPushButton(QStringLiteral("검색"), box);
    cbtnMessageTargetSearch->setObjectName(QStringLiteral("cbtnMessageTargetSearch"));
    filterRow->addWidget(cteMessageTargetFilter, 1);
    filterRow->addWidget(cbtnMessageTargetSearch);
    inner->addLayout(filterRow);

    inner->addWidget(new QLabel(QStringLiteral("입력 메세지"), box));
    cmMessageInput = new QPlainTextEdit(box);
    cmMessageInput->setObjectName(QStringLiteral("cmMessageInput"));
    cmMessageInput->setMaximumHeight(110);
    inner->addWidget(cmMessageInput);
    auto *sendRow = new QHBoxLayout;
    sendRow->addStretch();
    cbtnMessageSend = new QPushButton(QStringLiteral("전송"), box);
    cbtnMessageSend->setObjectName(QStringLiteral("cbtnMessageSend"));
    cbtnClose = new QPushButton(QStringLiteral("닫기"), box);
    cbtnClose->setObjectName(QStringLiteral("cbtnClose"));
    sendRow->addWidget(cbtnMessageSend);
    sendRow->addWidget(cbtnClose);
    inner->addLayout(sendRow);

    ccbMessageTargetAll = new QCheckBox(box);
    ccbMessageTargetAll->setObjectName(QStringLiteral("ccbMessageTargetAll"));
    inner->addWidget(ccbMessageTargetAll);
    cgMessageTargetList = new QTableWidget(0, ColumnCount, box);
    cgMessageTargetList->setObjectName(QStringLiteral("cgMessageTargetList"));
    cgMessageTargetList->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("소속명"), QStringLiteral("대상명"), QStringLiteral("대상코드"), QString()});
    // The code and branch code are kept in the rows but not shown.
    cgMessageTargetList->setColumnHidden(MTL_TARGET_CD, true);
    cgMessageTargetList->setColumnHidden(MTL_TARGET_BR_CD, true);
    cgMessageTargetList->setColumnWidth(MTL_CHK, 37);
    cgMessageTargetList->horizontalHeader()->setStretchLastSection(true);
    cgMessageTargetList->verticalHeader()->hide();
    cgMessageTargetList->verticalHeader()->setDefaultSectionSize(30);
    // Stops typing into cells only; the check boxes still react, because their items carry
    // ItemIsUserCheckable.
    cgMessageTargetList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are matched to m_targets by index alone. Sorting the table would make a tick land on a
    // different receiver.
    cgMessageTargetList->setSortingEnabled(false);
    inner->addWidget(cgMessageTargetList, 1);
    top->addWidget(box);

    // The typed text holds at most 300 characters.
    connect(cmMessageInput, &QPlainTextEdit::textChanged, this, [this]() {
        const QString t = cmMessageInput->toPlainText();
        // Text of 320 characters is cut to its first 300. Setting it raises textChanged once more,
        // and that nested call finds 300 and does nothing. The cursor is then moved to the end,
        // because setPlainText resets it.
        if (t.size() > 300) {
            cmMessageInput->setPlainText(t.left(300));
            cmMessageInput->moveCursor(QTextCursor::End);
        }
    });
    // clicked is raised by the user's click, even on the button already chosen, so clicking it
    // again reloads the list and draws the rows unchecked.
    connect(crbMsgTargetStore, &QRadioButton::clicked, this, [this]() { fillTargets(TargetKind::Store); });
    connect(crbMsgTargetWork, &QRadioButton::clicked, this, [this]() { fillTargets(TargetKind::Rider); });
    connect(crbMsgTargetAdmin, &QRadioButton::clicked, this, [this]() { fillTargets(TargetKind::Admin); });
    connect(cteMessageTargetFilter, &QLineEdit::returnPressed, this, [this]() { proc_ApplyTargetFilter(); });
    connect(cbtnMessageTargetSearch, &QPushButton::clicked, this, [this]() { proc_ApplyTargetFilter(); });
    connect(cbtnMessageSend, &QPushButton::clicked, this, [this]() { cbtnMessageSendClick(); });
    // Hides without asking: the typed text and the checks are still there at the next show.
    connect(cbtnClose, &QPushButton::clicked, this, &QWidget::hide);
    // Uses clicked rather than toggled, so refreshChecks can set this box from code without
    // checking or unchecking every row.
    connect(ccbMessageTargetAll, &QCheckBox::clicked, this, [this](bool on) { ccbMessageTargetAllClick(on); });
    connect(cgMessageTargetList, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // itemChanged is raised for any cell and also for changes made by code. Only a user's
        // change in the check column may reach m_targets, so the flag, the column and the row
        // range are tested first.
        if (m_settingAll || item->column() != MTL_CHK || item->row() >= m_targets.size())
            return;
        setRowChecked(item->row(), item->checkState() == Qt::Checked);
    });

    // Filled before the signal below is connected, so index changes during the filling do not run
    // the filter.
    proc_FillMyBranchCombo(ccbMessageListBr, QString(), false);
    connect(ccbMessageListBr, &QComboBox::currentIndexChanged, this, [this](int) { proc_ApplyTargetFilter(); });
    fillTargets(TargetKind::Store);
    resize(639, 694);
}

// Replaces m_targets and rebuilds the table from it, one row per target in the same order.
// Changing the kind therefore drops the checks made for the previous one, while the search text,
// the branch and the typed message stay.
void TMessageSendMultiUserFrm::fillTargets(TargetKind kind)
{
    m_kind = kind;
    m_targets = kv::msgmulti::targetsFor(kind);
    // Putting items into the table raises itemChanged; without the flag each new row would be
    // handled as a user's click.
    m_settingAll = true;
    ccbMessageTargetAll->setChecked(false);
    cgMessageTargetList->setUpdatesEnabled(false);
    // Going through zero rows drops the old items and the rows' hidden state before the new
    // targets are placed.
    cgMessageTargetList->setRowCount(0);
    cgMessageTargetList->setRowCount(int(m_targets.size()));
    for (int r = 0; r < m_targets.size(); ++r) {
        const kv::msgmulti::Target &t = m_targets.at(r);
        auto *chk = new QTableWidgetItem;
        // These flags replace the defaults, so the cell can be ticked but neither selected nor
        // edited.
        chk->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        chk->setCheckState(Qt::Unchecked);
        cgMessageTargetList->setItem(r, MTL_CHK, chk);
        cgMessageTargetList->setItem(r, MTL_GRP_NM, new QTableWidgetItem(t.grpName));
        cgMessageTargetList->setItem(r, MTL_TARGET_NM, new QTableWidgetItem(t.name));
        cgMessageTargetList->setItem(r, MTL_TARGET_CD, new QTableWidgetItem(t.code));
        cgMessageTargetList->setItem(r, MTL_TARGET_BR_CD, new QTableWidgetItem(t.brCode));
    }
    cgMessageTargetList->setUpdatesEnabled(true);
    m_settingAll = false;
    // The new rows start visible, so the search text and branch still set are applied to them.
    proc_ApplyTargetFilter();
}

// Only hides rows and leaves the checks alone. A target checked earlier and then filtered out
// stays checked, and cbtnMessageSendClick hands over the whole of m_targets, not just the visible
// rows.
void TMessageSendMultiUserFrm::proc_ApplyTargetFilter()
{
    const QString text = cteMessageTargetFilter->text();
    const QString br = ccbMessageListBr->value();
    for (int r = 0; r < m_targets.size(); ++r)
        cgMessageTargetList->setRowHidden(r, !kv::msgmulti::passesFilter(m_targets.at(r), text, br));
}

void TMessageSendMultiUserFrm::setRowChecked(int row, bool checked)
{
    if (row < 0 || row >= m_targets.size())
        return;
    // The record is changed first, then refreshChecks brings the row's box and the check-all box
    // in line with it.
    m_targets[row].checked = checked;
    refreshChecks();
}

void TMessageSendMultiUserFrm::ccbMessageTargetAllClick(bool checked)
{
    // Every row, hidden by the filter or not.
    for (kv::msgmulti::Target &t : m_targets)
        t.checked = checked;
    refreshChecks();
}

// Redraws the check boxes from m_targets, never the other way round. Callers change the records
// first and then call this.
void TMessageSendMultiUserFrm::refreshChecks()
{
    // setCheckState raises itemChanged, which would lead through setRowChecked back into this
    // method; the flag breaks that loop.
    m_settingAll = true;
    // An empty list leaves the check-all box off. With three targets and two checked the result is
    // false; checking the third makes it true.
    bool all = !m_targets.isEmpty();
    for (int r = 0; r < m_targets.size(); ++r) {
        if (QTableWidgetItem *item = cgMessageTargetList->item(r, MTL_CHK))
            item->setCheckState(m_targets.at(r).checked ? Qt::Checked : Qt::Unchecked);
        all = all && m_targets.at(r).checked;
    }
    ccbMessageTargetAll->setChecked(all);
    m_settingAll = false;
}

// Checks the text, then that someone is checked, and only then sends. Both refusals return an
// outcome whose box holds the words shown, with nothing sent.
kv::msgmulti::MultiSendOutcome TMessageSendMultiUserFrm::cbtnMessageSendClick()
{
    kv::msgmulti::MultiSendOutcome out;
    const QString text = cmMessageInput->toPlainText();
    const QString problem = kv::msgmulti::multiTextProblem(text);
    if (!problem.isEmpty()) {
        out.box = problem;
        func_ShowMsg(problem, QStringLiteral("I"));
        cmMessageInput->setFocus();
        return out;
    }
    // Sending to nobody is not a success: the text stays for when targets are checked.
    if (!kv::msgmulti::anyChecked(m_targets)) {
        out.box = kv::msgmulti::noTargetText();
        func_ShowMsg(out.box, QStringLiteral("I"));
        return out;
    }
    TFRM_PROGRESS progress(this);
    progress.CGB_NAME->setTitle(QStringLiteral("메세지 전송중"));
    progress.show();
    // Lets the progress window paint before sendToChecked starts.
    QCoreApplication::processEvents();
    out = kv::msgmulti::sendToChecked(m_targets, m_kind, text);
    progress.hide();
    // The send changes the checks in m_targets, not in the table, so the boxes are redrawn. What
    // is still checked is what the next press sends to.
    refreshChecks();
    // A target that did not take the message (refused, or its outcome unknown) is told in a box that stays.
    func_ShowMsg(out.box, out.keepText ? kv::notDoneBoxKind() : QStringLiteral("I"));
    // The text is kept when some target did not take it, so the next press can send the same words
    // to those left checked.
    if (!out.keepText)
        cmMessageInput->clear();
    return out;
}

void TMessageSendMultiUserFrm::closeEvent(QCloseEvent *event)
{
    // The window is kept alive and only hidden, so its list, checks and text survive closing.
    event->ignore();
    hide();
}
