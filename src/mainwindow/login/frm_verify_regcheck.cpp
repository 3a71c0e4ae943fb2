/*
 * Asks the server whether this PC is registered for the logged-in user and, if it is not, puts up
 * a notice offering registration. checkDevice sends the user ID and machine ID and stops quietly
 * as soon as one reply page carries a row; otherwise it shows the single window held in
 * frmRegCheck. One button of that window opens the shared FRM_REG_DEVICE window and closes the
 * notice, the other only closes it. The notice destroys itself on closing and its destructor
 * clears frmRegCheck, so a later check builds a new one.
 */
#include "mainwindow/login/frm_verify_regcheck.h"

#include "channel/channel_globals.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "mainwindow/login/frm_verify.h"
#include "session/login/login_logic.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmRegCheck *frmRegCheck = nullptr;

TfrmRegCheck::TfrmRegCheck(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRegCheck"));
    setWindowTitle(QStringLiteral("접속 단말기 등록 안내"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // close() also destroys the window, so frmRegCheck must not be used after it; the destructor
    // resets the pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(452, 434);

    auto *root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("접속 단말기 등록 안내"), this));
    memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setReadOnly(true);
    memo->setPlainText(
        QStringLiteral("개인정보 보호를 위해 가맹점 및 관리자 PC는 접속 단말기로 등록해야 합니다.\n\n"
                       "등록은 PC마다 한 번만 하면 되며, 인증용 휴대전화로 받은 인증번호로 등록합니다."));
    root->addWidget(memo, 1);
    auto *buttons = new QHBoxLayout;
    btnRegDeviceSearch = new QPushButton(QStringLiteral("지금 등록하기"), this);
    btnRegDeviceSearch->setObjectName(QStringLiteral("btnRegDeviceSearch"));
    btnRegDeviceReg = new QPushButton(QStringLiteral("다음에 등록하기"), this);
    btnRegDeviceReg->setObjectName(QStringLiteral("btnRegDeviceReg"));
    buttons->addWidget(btnRegDeviceSearch);
    buttons->addWidget(btnRegDeviceReg);
    root->addLayout(buttons);
    connect(btnRegDeviceSearch, &QPushButton::clicked, this, &TfrmRegCheck::btnRegDeviceSearchClick);
    connect(btnRegDeviceReg, &QPushButton::clicked, this, &TfrmRegCheck::btnRegDeviceRegClick);

    // Enter belongs to the fields' own handlers; no button of this window is pressed by it.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
}

TfrmRegCheck::~TfrmRegCheck()
{
    if (frmRegCheck == this)
        frmRegCheck = nullptr;
}

void TfrmRegCheck::btnRegDeviceSearchClick()
{
    if (!FRM_REG_DEVICE) {
        // Created without a parent: as a child of this notice it would be destroyed together with
        // it, right after the close() below.
        FRM_REG_DEVICE = new TFRM_REG_DEVICE(nullptr);
        FRM_REG_DEVICE->setAttribute(Qt::WA_DeleteOnClose);
        FRM_REG_DEVICE->setModal(false);
    }
    FRM_REG_DEVICE->show();
    FRM_REG_DEVICE->raise();
    close();
}

void TfrmRegCheck::btnRegDeviceRegClick()
{
    // Nothing is recorded here, so the next checkDevice that finds no row shows the notice again.
    close();
}

void kv::login::checkDevice(QWidget *owner)
{
    const QString proc = QStringLiteral("CS08_16_V01");
    try {
        const QStringList pages =
            func_ServerCallRows(go_TcpClient, proc, QStringLiteral("ADM3"),
                                USER_INFO.ID + gs_Sep + USER_INFO.MC.str() + gs_Sep, QStringLiteral("3000"), 30000);
        if (pages.isEmpty()) {
            proc_WriteLog(proc + QStringLiteral(" ERR[NO RESULT]"));
            return;
        }
        const LoginReply first = parseLoginReply(pages.first(), gs_Sep);
        // A code other than "1" means the question was not answered. It is logged and must not be
        // taken for "not registered", which would show the notice without cause.
        if (first.code != QLatin1String("1")) {
            proc_WriteLog(proc + QStringLiteral(" is Fail ") + first.code + QStringLiteral(":") + first.message);
            return;
        }
        for (const QString &page : pages)
            if (parseLoginReply(page, gs_Sep).row)
                return; // this PC is registered
        // owner counts only when the window is created; a notice that is still open is raised
        // again with the parent it already has.
        if (!frmRegCheck)
            frmRegCheck = new TfrmRegCheck(owner);
        frmRegCheck->show();
        frmRegCheck->raise();
    } catch (const std::exception &e) {
        proc_WriteLog(proc + QStringLiteral(" Exception Err ") + QString::fromLocal8Bit(e.what()));
    }
}
