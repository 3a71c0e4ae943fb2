#include "orders/board/frm_ord.h"

#include "orders/board/boardrights.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

TFRM_ORD *FRM_ORD = nullptr;

TFRM_ORD::TFRM_ORD(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_ORD"));

    TMR_SEARCH = new QTimer(this);
    TMR_SEARCH->setObjectName(QStringLiteral("TMR_SEARCH"));
    TMR_SEARCH->setInterval(1000);
    connect(TMR_SEARCH, &QTimer::timeout, this, &TFRM_ORD::TMR_SEARCHTimer);

    TMR_PASS_TIME = new QTimer(this);
    TMR_PASS_TIME->setObjectName(QStringLiteral("TMR_PASS_TIME"));
    TMR_PASS_TIME->setInterval(1000);

    auto *toolRow = new QHBoxLayout;
    pnlShareFilter = new QWidget(this);
    pnlShareFilter->setObjectName(QStringLiteral("pnlShareFilter"));
    auto *shareRow = new QHBoxLayout(pnlShareFilter);
    shareRow->setContentsMargins(0, 0, 0, 0);
    auto makeButton = [&](const char *name, const QString &caption, bool shown) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setCheckable(true);
        if (shown)
            shareRow->addWidget(b);
        else
            b->hide();
        return b;
    };
    CBT_ORD_IN = makeButton("CBT_ORD_IN", QStringLiteral("내  그  룹"), true);
    CBT_WK_IN = makeButton("CBT_WK_IN", QStringLiteral("공 유 그 룹"), true);
    CBT_WK_ALL = makeButton("CBT_WK_ALL", QStringLiteral("발주배송그룹"), false);
    CBT_WK_OUT = makeButton("CBT_WK_OUT", QStringLiteral("타그룹"), false);
    CBT_CTH_WK_ALL = makeButton("CBT_CTH_WK_ALL", QStringLiteral("수주배송그룹"), false);
    CBT_CTH_WK_IN = makeButton("CBT_CTH_WK_IN", QStringLiteral("내그룹"), false);
    CBT_CTH_WK_OUT = makeButton("CBT_CTH_WK_OUT", QStringLiteral("타그룹"), false);
    // Group mode: own and shared group pressed.
    CBT_ORD_IN->setChecked(true);
    CBT_WK_IN->setChecked(true);
    toolRow->addWidget(pnlShareFilter);

    btnOrdExcelSave = new QPushButton(QStringLiteral("엑셀다운"), this);
    btnOrdExcelSave->setObjectName(QStringLiteral("btnOrdExcelSave"));
    toolRow->addWidget(btnOrdExcelSave);
    createGroupSettingsButton(toolRow);
    createNoticeBanner(toolRow);

    pnlConnectView = new QWidget(this);
    pnlConnectView->setObjectName(QStringLiteral("pnlConnectView"));
    auto *connectRow = new QHBoxLayout(pnlConnectView);
    connectRow->setContentsMargins(0, 0, 0, 0);
    auto makeLabel = [&](const char *name) {
        auto *l = new QLabel(pnlConnectView);
        l->setObjectName(QLatin1String(name));
        connectRow->addWidget(l);
        return l;
    };
    CIG_SERVER = makeLabel("CIG_SERVER");
    AWP_WS_STAT = makeLabel("AWP_WS_STAT");
    CIG_CID = makeLabel("CIG_CID");
    AWP_CID_STAT = makeLabel("AWP_CID_STAT");
    AWP_WS_STAT->setVisible(false);
    toolRow->addWidget(pnlConnectView);
    toolRow->addStretch();

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    tbOrdNow = new QWidget;
    tbOrdNow->setObjectName(QStringLiteral("tbOrdNow"));
    tbOrdComp = new QWidget;
    tbOrdComp->setObjectName(QStringLiteral("tbOrdComp"));
    cxPageControl1->addTab(tbOrdNow, QStringLiteral("실시간 현황"));
    cxPageControl1->addTab(tbOrdComp, QStringLiteral("  완료 현황  "));
    createGrids();
    createSameDayTabs();
    createOrderMenu();
    cxPageControl1->setCurrentWidget(tbOrdNow);
    connect(cxPageControl1, &QTabWidget::currentChanged, this, &TFRM_ORD::cxPageControl1Change);
    connectTabClicks();

    auto *pickerRow = new QHBoxLayout;
    auto makePicker = [&](const char *name) {
        auto *c = new kv::CheckComboBox(this);
        c->setObjectName(QLatin1String(name));
        pickerRow->addWidget(c);
        return c;
    };
    cccbBrName = makePicker("cccbBrName");
    cccbBrCode = makePicker("cccbBrCode");
    cccbDvryTypeCD = makePicker("cccbDvryTypeCD");
    cccbBrstCode = makePicker("cccbBrstCode");
    // The code lists run parallel to the branch picker for the board's own use; the user never sees them.
    for (QWidget *codes : {static_cast<QWidget *>(cccbBrCode), static_cast<QWidget *>(cccbDvryTypeCD),
                           static_cast<QWidget *>(cccbBrstCode)})
        codes->hide();
    pickerRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(toolRow);
    layout->addLayout(pickerRow);
    layout->addWidget(cxPageControl1, 1);

    setupPollLoads();
    createFilterPanel();
    setupCounters();
    createSameDayFilterPanel();
    wireBoard();
    connect(btnOrdExcelSave, &QPushButton::clicked, this, &TFRM_ORD::btnOrdExcelSaveClick);
    watchLegendLabels();
    createCancelMenus();
    createToolbarCommands();
}

void TFRM_ORD::TMR_SEARCHTimer()
{
    m_poll.tick();
}

void TFRM_ORD::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applyUserRights();
}

void TFRM_ORD::applyUserRights()
{
    const kv::orders::BoardRights r = kv::orders::boardRights();
    CBT_ORD_IN->setEnabled(r.orderIn);
    for (QPushButton *b : {CBT_WK_ALL, CBT_WK_IN, CBT_WK_OUT, CBT_CTH_WK_ALL, CBT_CTH_WK_IN, CBT_CTH_WK_OUT})
        b->setEnabled(false);
    btnOrdExcelSave->setEnabled(r.excelSave);
    cxPageControl1->setTabVisible(cxPageControl1->indexOf(tbOrdComp), r.completedTab);
    if (r.hideCheckColumn)
        m_checkColumnHidden = true;
    applyColumnVisibility();
}
