/*
 * Builds one popup that serves both adding and renaming a group. open() stores the action and
 * group number and shows the window; the button or Enter then sends them back with the typed name
 * through applied. The popup saves nothing itself, so the receiver of the signal does the work.
 */
#include "stores/groups/frm_grp_msg.h"

#include "foundation/system/msgbox.h"
#include "stores/groups/addrgroups.h"
#include "widgets/dialogs/windowdrag.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFRM_GRP_MSG::TFRM_GRP_MSG(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FRM_GRP_MSG"));
    setWindowTitle(QStringLiteral("그룹 추가/수정"));
    QLabel *title = kv::addTitleStrip(this, QStringLiteral("그룹 추가/수정"));
    lblName = new QLabel(QStringLiteral("그 룹 명"), this);
    CTE_GRP_NAME = new QLineEdit(this);
    CTE_GRP_NAME->setObjectName(QStringLiteral("CTE_GRP_NAME"));
    // The limit counts characters, not bytes, and also cuts a longer name set by open().
    CTE_GRP_NAME->setMaxLength(32);
    btnGoodsGrpApply = new QPushButton(QStringLiteral("추가"), this);
    btnGoodsGrpApply->setObjectName(QStringLiteral("btnGoodsGrpApply"));
    btnClose = new QPushButton(QStringLiteral("닫기"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    auto *row = new QHBoxLayout;
    row->addWidget(lblName);
    row->addWidget(CTE_GRP_NAME, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnGoodsGrpApply);
    buttons->addWidget(btnClose);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(1, 1, 1, 6);
    page->addWidget(title);
    page->addLayout(row);
    page->addLayout(buttons);
    resize(320, 120);
    connect(btnGoodsGrpApply, &QPushButton::clicked, this, &TFRM_GRP_MSG::btnGoodsGrpApplyClick);
    connect(CTE_GRP_NAME, &QLineEdit::returnPressed, this, &TFRM_GRP_MSG::btnGoodsGrpApplyClick);
    // Closing only hides the window and emits nothing, so the same object can be opened again.
    connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);
}

void TFRM_GRP_MSG::open(const QString &action, const QString &name, const QString &number, const QString &stCode)
{
    // These values stay until the next open() and are what the click handler emits; storeCode is
    // kept but is not among the signal's arguments.
    FS_GOODS_GROUP_STATUS = action;
    btnGoodsGrpApply->setText(action == QLatin1String("2") ? QStringLiteral("수정") : QStringLiteral("추가"));
    CTE_GRP_NAME->setText(name);
    groupNumber = number;
    storeCode = stCode;
    kv::centreOnScreen(this);
    show();
    raise();
    CTE_GRP_NAME->setFocus();
}

void TFRM_GRP_MSG::btnGoodsGrpApplyClick()
{
    const QString name = CTE_GRP_NAME->text().trimmed();
    if (name.isEmpty()) {
        func_ShowMsg(kv::stores::kGroupNameMissing, QStringLiteral("I"));
        return;
    }
    // Hidden before the signal, so a directly connected slot runs with this always-on-top window
    // already out of the way.
    hide();
    emit applied(FS_GOODS_GROUP_STATUS, groupNumber, name);
}
