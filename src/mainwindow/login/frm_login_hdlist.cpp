/*
 * Offers a list of head-office logins fetched from the server and puts the picked one into
 * USER_INFO. func_AdminLogin drives the dialog: it fills the grid first, shows the window only if
 * that raised no message, and deletes it afterwards. The grid is the only store, as each row keeps
 * its ID and password in hidden columns that the row's button reads back.
 * proc_CheckChangeLoginInfo works without the dialog: it repeats a login and updates USER_INFO
 * only from a complete row.
 */
#include "mainwindow/login/frm_login_hdlist.h"

#include "channel/channel_globals.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "session/login/login_logic.h"
#include "session/login/session_pages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor, so func_AdminLogin can tell whether a
// window already exists.
TFRM_LOGIN_HDLIST *FRM_LOGIN_HDLIST = nullptr;

TFRM_LOGIN_HDLIST::TFRM_LOGIN_HDLIST(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    FRM_LOGIN_HDLIST = this;
    setObjectName(QStringLiteral("FRM_LOGIN_HDLIST"));
    setWindowTitle(QStringLiteral("소속 제휴본사 리스트"));
    resize(687, 479);
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    btnSearch = new QPushButton(QStringLiteral("검색"), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    top->addWidget(edtSearch);
    top->addWidget(btnSearch);
    root->addLayout(top);
    CTV_LOGIN_HDLIST = new QTableWidget(0, 5, this);
    CTV_LOGIN_HDLIST->setObjectName(QStringLiteral("CTV_LOGIN_HDLIST"));
    CTV_LOGIN_HDLIST->setHorizontalHeaderLabels({QStringLiteral("제휴본사명"), QStringLiteral("제휴본사코드"),
                                                 QStringLiteral("아이디"), QStringLiteral("비밀번호"),
                                                 QStringLiteral("로그인")});
    // The column order is a contract: the fill loop writes ID and password to columns 2 and 3, the
    // button handler reads them there, and column 4 holds the button.
    CTV_LOGIN_HDLIST->setColumnHidden(2, true);
    CTV_LOGIN_HDLIST->setColumnHidden(3, true);
    // The search and the login both read the cell texts, so the user must not be able to edit
    // them.
    CTV_LOGIN_HDLIST->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CTV_LOGIN_HDLIST->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    root->addWidget(CTV_LOGIN_HDLIST);
    connect(btnSearch, &QPushButton::clicked, this, &TFRM_LOGIN_HDLIST::btnSearchClick);
    connect(edtSearch, &QLineEdit::returnPressed, this, &TFRM_LOGIN_HDLIST::btnSearchClick);
}

TFRM_LOGIN_HDLIST::~TFRM_LOGIN_HDLIST()
{
    // Another window may have taken over the pointer since; only the window it names may clear it.
    if (FRM_LOGIN_HDLIST == this)
        FRM_LOGIN_HDLIST = nullptr;
}

// Sends the current USER_INFO login and rebuilds the grid from the reply pages. With no pages at
// all, only the log records it: the grid keeps its rows and AMessage stays empty.
void TFRM_LOGIN_HDLIST::func_GetLoginHDList(QString &AMessage)
{
    AMessage.clear();
    const QString proc = QStringLiteral("LN02_02_V01");
    const QList<QByteArray> pages =
        kv::serverCallPages(go_TcpClient, proc, QStringLiteral("SLG1"), USER_INFO.ID + gs_Sep + USER_INFO.PW + gs_Sep,
                            QStringLiteral("3000"), 30000);
    if (pages.isEmpty()) {
        proc_WriteLog(proc + QStringLiteral(" ERR[NO RESULT]"));
        return;
    }
    // Repainting is off while rows are added. The failure path below leaves the loop with break,
    // not return, so that updates are switched on again at the end.
    CTV_LOGIN_HDLIST->setUpdatesEnabled(false);
    CTV_LOGIN_HDLIST->setRowCount(0);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const kv::ServerReply reply = kv::ServerReply::parse(pages[p], true);
        if (!reply.isSuccess()) {
            proc_WriteLog(proc + QStringLiteral(" is Fail ") + reply.code() + QStringLiteral(":") + reply.msg());
            AMessage = reply.code() + QStringLiteral(":") + reply.msg();
            break;
        }
        // Only an empty first page means that there is no data; a later page may be empty after
        // rows were already added.
        if (p == 0 && reply.rowCount(1) == 0)
            AMessage = LAN_NO_DATA;
        for (int r = 0; r < reply.rowCount(1); ++r) {
            const int row = CTV_LOGIN_HDLIST->rowCount();
            CTV_LOGIN_HDLIST->insertRow(row);
            // Grid column c takes reply value from[c]: the name (column 0) comes from value 1 and
            // the code (column 1) from value 0, while ID and password keep places 2 and 3.
            const int from[4] = {1, 0, 2, 3};
            for (int c = 0; c < 4; ++c)
                CTV_LOGIN_HDLIST->setItem(row, c, new QTableWidgetItem(reply.rowValue(1, r, from[c])));
            auto *button = new QPushButton(QStringLiteral("로그인"), CTV_LOGIN_HDLIST);
            // The row is looked up at the click, not captured. setCellWidget moves the button into
            // the grid's viewport, so its pos() is in the coordinates indexAt expects.
            connect(button, &QPushButton::clicked, this, [this, button] {
                CTV_LOGIN_HDLISTColumn5PropertiesButtonClick(CTV_LOGIN_HDLIST->indexAt(button->pos()).row());
            });
            CTV_LOGIN_HDLIST->setCellWidget(row, 4, button);
        }
    }
    CTV_LOGIN_HDLIST->setUpdatesEnabled(true);
}

// Filters the loaded rows by name or code without asking the server again. Empty or blank text
// shows every row.
void TFRM_LOGIN_HDLIST::btnSearchClick()
{
    const QString text = edtSearch->text().trimmed();
    for (int r = 0; r < CTV_LOGIN_HDLIST->rowCount(); ++r) {
        auto cell = [this, r](int c) {
            return CTV_LOGIN_HDLIST->item(r, c) ? CTV_LOGIN_HDLIST->item(r, c)->text() : QString();
        };
        const bool match = text.isEmpty() || cell(0).contains(text, Qt::CaseInsensitive) ||
                           cell(1).contains(text, Qt::CaseInsensitive);
        // Rows are hidden, not removed, so clearing the search brings them back.
        CTV_LOGIN_HDLIST->setRowHidden(r, !match);
    }
}

void TFRM_LOGIN_HDLIST::CTV_LOGIN_HDLISTColumn5PropertiesButtonClick(int row)
{
    // indexAt gives row -1 when the button's position matches no cell.
    if (row < 0 || row >= CTV_LOGIN_HDLIST->rowCount())
        return;
    USER_INFO.ID = CTV_LOGIN_HDLIST->item(row, 2) ? CTV_LOGIN_HDLIST->item(row, 2)->text() : QString();
    USER_INFO.PW = CTV_LOGIN_HDLIST->item(row, 3) ? CTV_LOGIN_HDLIST->item(row, 3)->text() : QString();
    // Ends the exec() in func_AdminLogin with Accepted; USER_INFO must hold the chosen login
    // before that.
    accept();
}

namespace kv::session {

bool func_AdminLogin()
{
    // A window that already exists is reused and, like a new one, deleted before the return, so no
    // pointer to it may be kept across this call.
    auto *window = FRM_LOGIN_HDLIST ? FRM_LOGIN_HDLIST : new TFRM_LOGIN_HDLIST(nullptr);
    QString message;
    window->func_GetLoginHDList(message);
    if (!message.isEmpty()) {
        func_ShowMsg(message, QStringLiteral("I"));
        delete window;
        return false;
    }
    const bool ok = window->exec() == QDialog::Accepted;
    delete window;
    return ok;
}

void proc_CheckChangeLoginInfo(const QString &sSaveLoginSend)
{
    QString result;
    proc_ServerCallOnce(kLoginProc, QStringLiteral("SLG1"), sSaveLoginSend, 0, result);
    // An empty result is the sign that the call brought no answer; the user is told and USER_INFO
    // stays as it was.
    if (result.isEmpty()) {
        func_ShowMsg(LAN_NET_FAIL + LAN_LOGIN_FAIL, QStringLiteral("I"));
        return;
    }
    const kv::login::LoginReply reply = kv::login::parseLoginReply(result, gs_Sep);
    // A code other than "1", or a reply without a row, ends here without a message and without
    // touching the session.
    if (reply.code != QLatin1String("1") || !reply.row)
        return;
    // A row short of its columns would blank the session's user kind and groups: the session stays as it
    // was, as a first login refuses such a row.
    if (!reply.missing.isEmpty()) {
        proc_WriteLog(kLoginProc + QStringLiteral(" reply row incomplete, missing ") +
                      reply.missing.join(QLatin1Char(',')));
        return;
    }
    applyReloginRow(*reply.row, USER_INFO);
}

} // namespace kv::session
