/*
 * Asks the user how long a login is to be kept and stores the answer. The constructor fills the
 * combo box from the session module's list of choices, with the seconds as item data; the save
 * button reads that data back, writes it for the logged-in ID and sets the running program's
 * value. USER_INFO.ID must therefore be set before saving.
 */
#include "mainwindow/settings/frm_session_time_set.h"

#include "foundation/records/globals.h"
#include "session/login/sessionidle.h"
#include "session/settings/settings.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSessionTimeSet *frmSessionTimeSet = nullptr;

TfrmSessionTimeSet::TfrmSessionTimeSet(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSessionTimeSet"));
    setWindowTitle(QStringLiteral("로그인 유지시간 설정"));
    // Without a frame there is no title bar to show the window title, hence the label with the
    // same text in the layout.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    resize(417, 226);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("로그인 유지시간 설정"), this);
    auto *memo = new QPlainTextEdit(this);
    memo->setReadOnly(true);
    memo->setPlainText(
        QStringLiteral("개인정보보호강화를 위한 자율규제 시행에 따라\n배달대행플랫폼의 개인정보 보호를 위해\n"
                       "로그인 유지시간을 설정 후 이용하실 수 있습니다.\n"
                       "설정값은 기본설정 화면에서 변경할 수 있습니다."));
    ccbSessiontime = new QComboBox(this);
    ccbSessiontime->setObjectName(QStringLiteral("ccbSessiontime"));
    for (const kv::session::KeepTimeChoice &c : kv::session::keepTimeChoices())
        ccbSessiontime->addItem(c.caption, c.seconds);
    ccbSessiontime->setCurrentIndex(0); // 1800
    btnSave = new QPushButton(QStringLiteral("저장"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    layout->addWidget(title);
    layout->addWidget(memo);
    layout->addWidget(new QLabel(QStringLiteral("로그인 유지시간"), this));
    layout->addWidget(ccbSessiontime);
    layout->addWidget(btnSave);
    connect(btnSave, &QPushButton::clicked, this, &TfrmSessionTimeSet::btnSaveClick);
}

void TfrmSessionTimeSet::btnSaveClick()
{
    // With no item selected the data is invalid and toInt gives 0, so "0" would be stored.
    const QString seconds = QString::number(ccbSessiontime->currentData().toInt());
    kv::settings::writeSessionKeepTime(kv::settings::settingsFile(), USER_INFO.ID, seconds);
    gs_SessionKeepTime = seconds;
    accept();
}
