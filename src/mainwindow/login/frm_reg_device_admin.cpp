/*
 * Lists the devices registered for the logged-in user and lets one be renamed, stopped, restored
 * or deleted. A search fills the grid page by page, a double click copies a row into the edit
 * panel, and a confirmed change sends the panel's values and then reads the list again. The grid
 * is the only source of those values: cells hold raw codes beside the shown text, and hidden
 * columns carry the ids. The window is made for one modal run, starts with an empty grid and is
 * freed when it closes.
 */
#include "mainwindow/login/frm_reg_device_admin.h"

#include "channel/channel_globals.h"
#include "channel/outcome.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "mainwindow/login/frm_verify.h"
#include "session/login/session_pages.h"
#include "session/settings/config_logic.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Set only while openRegDeviceAdmin runs; it goes back to null once the window is freed.
TfrmRegDeviceAdmin *frmRegDeviceAdmin = nullptr;

namespace {

// Both names go into the calls and also into the log lines, so a failure in the log can be matched
// to its request.
const QString listProc = QStringLiteral("CS08_11_V02");
const QString changeProc = QStringLiteral("CS08_12_V02");

// Carries a value from the double-clicked row to the change request without showing it. The limit
// of 50 also applies to setText, which drops the characters beyond it, so it must stay at least as
// long as the longest id the server lists.
QLineEdit *hiddenEdit(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(50);
    e->setVisible(false);
    return e;
}

} // namespace

// Builds the widgets and connects them, but asks the server for nothing: the grid stays empty
// until a search or a registration fills it.
TfrmRegDeviceAdmin::TfrmRegDeviceAdmin(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRegDeviceAdmin"));
    setWindowTitle(QStringLiteral("인증단말기 관리"));
    resize(930, 550);
    auto *root = new QVBoxLayout(this);
    auto *title = new QGroupBox(QStringLiteral("인증단말기 관리"), this);
    title->setObjectName(QStringLiteral("cxGroupBox37"));
    auto *tl = new QHBoxLayout(title);
    btnRegDeviceSearch = new QPushButton(QStringLiteral("조회"), title);
    btnRegDeviceSearch->setObjectName(QStringLiteral("btnRegDeviceSearch"));
    btnRegDeviceReg = new QPushButton(QStringLiteral("등록"), title);
    btnRegDeviceReg->setObjectName(QStringLiteral("btnRegDeviceReg"));
    cxButton1 = new QPushButton(QStringLiteral("X"), title);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    tl->addWidget(btnRegDeviceSearch);
    tl->addWidget(btnRegDeviceReg);
    tl->addStretch();
    tl->addWidget(cxButton1);
    root->addWidget(title);

    grdRegDevice = new QTableWidget(0, ColCount, this);
    grdRegDevice->setObjectName(QStringLiteral("grdRegDevice"));
    grdRegDevice->setHorizontalHeaderLabels(
        {QStringLiteral("사용자ID"), QStringLiteral("별칭"), QStringLiteral("수정일시"), QStringLiteral("디바이스구분"),
         QStringLiteral("상태"), QStringLiteral("디바이스ID"), QStringLiteral("등록일")});
    // Hidden columns still hold their items. The double click reads the user id and device id from
    // them, so they may be hidden but not removed.
    for (int c : {int(ColUserId), int(ColModDate), int(ColDeviceId)})
        grdRegDevice->setColumnHidden(c, true);
    // With editing off, a double click opens the panel instead of a cell editor, and the cells
    // keep what the server sent.
    grdRegDevice->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRegDevice->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRegDevice->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    root->addWidget(grdRegDevice);

    pnlRegDeviceAuth = new QGroupBox(QStringLiteral("접속가능 PC수정"), this);
    pnlRegDeviceAuth->setObjectName(QStringLiteral("pnlRegDeviceAuth"));
    auto *pl = new QFormLayout(pnlRegDeviceAuth);
    edtRegDeviceAuthDeviceName = new QLineEdit(pnlRegDeviceAuth);
    edtRegDeviceAuthDeviceName->setObjectName(QStringLiteral("edtRegDeviceAuthDeviceName"));
    // The limit holds for setText too, so a listed alias of more than 20 characters appears
    // shortened in the panel.
    edtRegDeviceAuthDeviceName->setMaxLength(20);
    pl->addRow(QStringLiteral("별칭"), edtRegDeviceAuthDeviceName);
    auto *states = new QWidget(pnlRegDeviceAuth);
    auto *sl = new QHBoxLayout(states);
    rdoRegDeviceNomal = new QRadioButton(QStringLiteral("정상"), states);
    rdoRegDeviceNomal->setObjectName(QStringLiteral("rdoRegDeviceNomal"));
    rdoRegDeviceStop = new QRadioButton(QStringLiteral("정지"), states);
    rdoRegDeviceStop->setObjectName(QStringLiteral("rdoRegDeviceStop"));
    rdoRegDeviceDelete = new QRadioButton(QStringLiteral("삭제"), states);
    rdoRegDeviceDelete->setObjectName(QStringLiteral("rdoRegDeviceDelete"));
    sl->addWidget(rdoRegDeviceNomal);
    sl->addWidget(rdoRegDeviceStop);
    sl->addWidget(rdoRegDeviceDelete);
    pl->addRow(QStringLiteral("상태변경"), states);
    auto *buttons = new QWidget(pnlRegDeviceAuth);
    auto *bl = new QHBoxLayout(buttons);
    btnRegDeviceChange = new QPushButton(QStringLiteral("수정"), buttons);
    btnRegDeviceChange->setObjectName(QStringLiteral("btnRegDeviceChange"));
    btnRegDeviceCancel = new QPushButton(QStringLiteral("취소"), buttons);
    btnRegDeviceCancel->setObjectName(QStringLiteral("btnRegDeviceCancel"));
    bl->addWidget(btnRegDeviceChange);
    bl->addWidget(btnRegDeviceCancel);
    pl->addRow(buttons);
    edtRegDeviceId = hiddenEdit("edtRegDeviceId", pnlRegDeviceAuth);
    edtRegDeviceType = hiddenEdit("edtRegDeviceType", pnlRegDeviceAuth);
    edtRegDeviceUserId = hiddenEdit("edtRegDeviceUserId", pnlRegDeviceAuth);
    edtRegDeviceGrpCode = hiddenEdit("edtRegDeviceGrpCode", pnlRegDeviceAuth);
    // Only a double click on a row shows the panel, after its fields are filled, so a change has a
    // device to act on.
    pnlRegDeviceAuth->setVisible(false);
    root->addWidget(pnlRegDeviceAuth);

    connect(btnRegDeviceSearch, &QPushButton::clicked, this, &TfrmRegDeviceAdmin::btnRegDeviceSearchClick);
    connect(btnRegDeviceReg, &QPushButton::clicked, this, &TfrmRegDeviceAdmin::btnRegDeviceRegClick);
    connect(grdRegDevice, &QTableWidget::cellDoubleClicked, this, &TfrmRegDeviceAdmin::grdRegDeviceCellDblClick);
    connect(btnRegDeviceChange, &QPushButton::clicked, this, &TfrmRegDeviceAdmin::btnRegDeviceChangeClick);
    connect(btnRegDeviceCancel, &QPushButton::clicked, this, &TfrmRegDeviceAdmin::btnRegDeviceCancelClick);
    connect(cxButton1, &QPushButton::clicked, this, &QDialog::close);
}

// Replaces the whole grid with the server's list. Also called after a registration and after a
// change, so that the rows show the result. With no reply at all the old rows stay and a message
// says so; otherwise they are cleared before the first page is read.
void TfrmRegDeviceAdmin::btnRegDeviceSearchClick()
{
    const QList<QByteArray> pages = kv::serverCallPages(go_TcpClient, listProc, QStringLiteral("ADM1"),
                                                        USER_INFO.ID + gs_Sep, QStringLiteral("3000"), 30000);
    if (pages.isEmpty()) {
        proc_WriteLog(listProc + QStringLiteral(" ERR[NO RESULT]"));
        // Without a word the rows of an earlier listing would read as what the server holds now.
        func_ShowMsg(LAN_NET_FAIL, QStringLiteral("I"));
        return;
    }
    // Painting is held back while rows are added one by one. Every path from here must reach the
    // matching setUpdatesEnabled(true), which is why a bad page leaves the loop with break and not
    // with return.
    grdRegDevice->setUpdatesEnabled(false);
    grdRegDevice->setRowCount(0);
    QString problem;
    for (const QByteArray &payload : pages) {
        const kv::session::RegDevicePage page = kv::session::parseRegDevicePage(payload, USER_INFO.MC.str());
        if (!page.ok) {
            proc_WriteLog(listProc + QStringLiteral(" is Fail ") + page.code + QStringLiteral(":") + page.msg);
            // Only remembered here. The box comes after painting is on again, so it appears over a
            // grid that shows the rows read so far.
            problem = page.msg.isEmpty() ? LAN_NET_FAIL : page.msg;
            break;
        }
        for (const kv::session::RegDevice &d : page.rows) {
            // Each row is added at the end, so the order of the server holds across pages.
            const int r = grdRegDevice->rowCount();
            grdRegDevice->insertRow(r);
            // Puts the readable text in the cell and the raw value in Qt::UserRole. A stopped
            // device shows the text for its state but keeps "2" for the panel to compare and send
            // back. Without a separate raw value the text itself is stored. The table owns the
            // item after setItem.
            auto set = [this, r](int c, const QString &text, const QString &data = {}) {
                auto *item = new QTableWidgetItem(text);
                item->setData(Qt::UserRole, data.isEmpty() ? text : data);
                grdRegDevice->setItem(r, c, item);
            };
            set(ColUserId, d.userId);
            set(ColNick, d.alias);
            set(ColModDate, QString());
            set(ColType, kv::session::deviceTypeText(d.type), d.type);
            set(ColStatus, kv::session::deviceStateText(d.state), d.state);
            set(ColDeviceId, d.deviceId);
            set(ColPutdate, d.putDate);
        }
    }
    grdRegDevice->setUpdatesEnabled(true);
    // The devices of the pages read are shown; the user is told the list is not whole.
    if (!problem.isEmpty())
        func_ShowMsg(problem, kv::notDoneBoxKind());
}

// Blocks in exec until the window is closed. Nothing carries over to the next opening, because the
// window is deleted each time.
void openRegDeviceAdmin(QWidget *owner)
{
    if (!frmRegDeviceAdmin)
        frmRegDeviceAdmin = new TfrmRegDeviceAdmin(owner);
    QPointer<TfrmRegDeviceAdmin> w = frmRegDeviceAdmin;
    w->exec();
    // The owner may have gone while the window was up (the program closing from inside its loop).
    delete w.data();
    frmRegDeviceAdmin = nullptr;
}

// The registration window has no parent and is freed here, so WA_DeleteOnClose is switched off:
// otherwise closing it would delete it and the delete below would free it twice. The list is read
// again whether or not the user registered.
void TfrmRegDeviceAdmin::btnRegDeviceRegClick()
{
    auto *reg = new TFRM_REG_DEVICE(nullptr);
    reg->setAttribute(Qt::WA_DeleteOnClose, false);
    reg->exec();
    delete reg;
    btnRegDeviceSearchClick();
}

void TfrmRegDeviceAdmin::grdRegDeviceCellDblClick()
{
    // The click position is not taken from the signal; the row clicked has become the current one.
    // The value is -1 when there is none.
    const int r = grdRegDevice->currentRow();
    if (r < 0)
        return;
    // Reads the raw value, not the shown text. A cell without an item gives an empty string.
    auto data = [this, r](int c) {
        auto *item = grdRegDevice->item(r, c);
        return item ? item->data(Qt::UserRole).toString() : QString();
    };
    edtRegDeviceId->setText(data(ColDeviceId));
    edtRegDeviceType->setText(data(ColType));
    edtRegDeviceUserId->setText(data(ColUserId));
    edtRegDeviceAuthDeviceName->setText(kv::session::aliasWithoutMark(data(ColNick)));
    const QString state = data(ColStatus);
    // Kept to be sent back as it is; a separator in it would move the values after it.
    m_listedState = state.contains(gs_Sep) ? QString() : state;
    if (state == QLatin1String("0"))
        rdoRegDeviceDelete->setChecked(true);
    else if (state == QLatin1String("1"))
        rdoRegDeviceNomal->setChecked(true);
    else if (state == QLatin1String("2"))
        rdoRegDeviceStop->setChecked(true);
    else
        // A state without a button checks none: the choice left from the device opened before is not this one's.
        for (QRadioButton *r : {rdoRegDeviceDelete, rdoRegDeviceNomal, rdoRegDeviceStop}) {
            // Qt refuses to uncheck the checked button of an auto-exclusive group. The property is
            // switched off for the moment of unchecking, then restored so the three buttons
            // exclude each other again.
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(true);
        }
    pnlRegDeviceAuth->setVisible(true);
}

// Checks the alias, asks the user, then sends one request. The end depends on the outcome: done
// closes the panel and reloads, unknown does the same with a warning, and any other failure leaves
// the panel open with its input for another try.
void TfrmRegDeviceAdmin::btnRegDeviceChangeClick()
{
    const QString alias = edtRegDeviceAuthDeviceName->text().trimmed();
    if (kv::session::aliasTooLong(alias)) {
        func_ShowMsg(QStringLiteral("별칭 최대 입력 글자를 초과하였습니다"), QStringLiteral("I"));
        edtRegDeviceAuthDeviceName->setFocus();
        return;
    }
    // The separator inside the alias would move the new state into another value.
    if (const QString problem = kv::config::requestValueProblem(QStringLiteral("별칭"), alias); !problem.isEmpty()) {
        func_ShowMsg(problem, QStringLiteral("I"));
        edtRegDeviceAuthDeviceName->setFocus();
        return;
    }
    // Asked after the checks, so the user confirms only input that can be sent. Only the answer 1
    // goes on.
    if (func_ShowMsg(QStringLiteral("수정 하시겠습니까?"), QStringLiteral("Q")) != 1)
        return;
    // No state chosen (the list had one without a button): the device keeps the state it was listed with.
    const QString state = rdoRegDeviceDelete->isChecked()  ? QStringLiteral("0")
                          : rdoRegDeviceNomal->isChecked() ? QStringLiteral("1")
                          : rdoRegDeviceStop->isChecked()  ? QStringLiteral("2")
                                                           : m_listedState;
    // The server tells the values apart by position, and an empty one still adds its separator.
    // Writing | for gs_Sep, the values empty, u1, d1, Home and 2 become "|u1|d1|Home|2|".
    QString params;
    for (const QString &v :
         {edtRegDeviceGrpCode->text(), edtRegDeviceUserId->text(), edtRegDeviceId->text(), alias, state})
        params += v + gs_Sep;
    const kv::Outcome o = kv::callForOutcome(go_TcpClient, changeProc, QStringLiteral("ADM3"), params, 30000);
    if (o.done()) {
        func_ShowMsg(QStringLiteral("처리되었습니다!"), QStringLiteral("I"));
        pnlRegDeviceAuth->setVisible(false);
        // Reading the list again shows the new alias and state as the server holds them, not as
        // they were typed.
        btnRegDeviceSearchClick();
        return;
    }
    // Logged before the split below, so unknown outcomes and refusals both leave a trace.
    proc_WriteLog(o.logLine(changeProc));
    if (o.unknown()) {
        // The change may be on the server: the list is read again and the edit panel closes, so the device
        // is opened anew from what the server holds before anything is sent again.
        pnlRegDeviceAuth->setVisible(false);
        btnRegDeviceSearchClick();
        func_ShowMsg(o.userText(), o.boxKind());
        return;
    }
    // A request that was sent and refused shows the server's own message under the general failure
    // text; one that never went out has no such message and uses the outcome's text.
    func_ShowMsg(o.sent ? LAN_FAIL + QStringLiteral("\r\n") + o.msg : o.userText(), o.boxKind());
}

void TfrmRegDeviceAdmin::btnRegDeviceCancelClick()
{
    // Nothing is sent. The fields keep their values until the next double click overwrites them.
    pnlRegDeviceAuth->setVisible(false);
}
