/*
 * Builds the widgets that the dispatch windows have in common and keeps the rules attached to
 * them. The constructor makes both browsers, and a derived window then calls the make helpers with
 * the parent widgets of its own layout. Widgets are kept in public pointers that stay null until
 * built, so the code that fills counters or detaches grids checks for null. Branch clicks go out
 * to the shared branch functions, while counts come in from the derived window's board.
 */
#include "dispatch/boardwindow.h"

#include "dispatch/boardbranches.h"
#include "dispatch/browserpage.h"
#include "widgets/inputs/checkcombobox.h"
#include "widgets/web/webpage.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QWebEngineView>

namespace kv::dispatch {

BoardWindow::BoardWindow(const char *objectName, const QString &caption, QSize size, QWidget *parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
    resize(size);
    Chromium1 = named(kv::newWebView(this), "Chromium1");
    Chromium2 = named(kv::newWebView(this), "Chromium2");
    // Each sink hooks its view on construction, so the views must exist first. Passing this window
    // as key target makes keys pressed in a page arrive here.
    m_browser1 = std::make_unique<BrowserPage>(Chromium1, this);
    m_browser2 = std::make_unique<BrowserPage>(Chromium2, this);
}

// Defined here because the unique_ptr members need the complete BrowserPage type. Both sinks are
// destroyed before QWidget deletes the child views they watch.
BoardWindow::~BoardWindow() = default;

QTableView *BoardWindow::grid(QWidget *parent, const char *name, QAbstractItemModel *model,
                              const QList<kv::GridColumn> &cols, bool stretch)
{
    auto *v = named(new QTableView(parent), name);
    v->setModel(model);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->verticalHeader()->hide();
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    if (stretch)
        v->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Runs after setModel, since the header has no sections to hide until a model supplies
    // columns.
    for (int c = 0; c < cols.size(); ++c)
        v->setColumnHidden(c, !cols.at(c).shown);
    return v;
}

QPushButton *BoardWindow::toggle(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = named(new QPushButton(caption, parent), name);
    b->setCheckable(true);
    return b;
}

void BoardWindow::makeStatusButtons(QWidget *parent)
{
    auto label = [parent](const char *name) { return named(new QLabel(QStringLiteral("0"), parent), name); };
    btnWkStatusAll = toggle(parent, "btnWkStatusAll", QStringLiteral("전체"));
    edtWkCnt = label("edtWkCnt");
    btnWkStatusDrive = toggle(parent, "btnWkStatusDrive", QStringLiteral("운행"));
    edtWkWorkCnt = label("edtWkWorkCnt");
    btnWkStatusWait = toggle(parent, "btnWkStatusWait", QStringLiteral("대기"));
    edtWkWaitCnt = label("edtWkWaitCnt");
    btnWkStatusRest = toggle(parent, "btnWkStatusRest", QStringLiteral("휴식"));
    edtWkRestCnt = label("edtWkRestCnt");
    btnWkStatusOut = toggle(parent, "btnWkStatusOut", QStringLiteral("퇴근"));
    edtWkWorkOutCnt = label("edtWkWorkOutCnt");
}

void BoardWindow::makeMapSwitches(QWidget *parent)
{
    chkMapInfoWK = named(new QCheckBox(QStringLiteral("배송원"), parent), "chkMapInfoWK");
    chkMapInfoWK->setChecked(true);
    chkMapInfoST = named(new QCheckBox(QStringLiteral("출발지"), parent), "chkMapInfoST");
    chkMapInfoCU = named(new QCheckBox(QStringLiteral("도착지"), parent), "chkMapInfoCU");
}

void BoardWindow::makeNameSearch(QWidget *parent)
{
    edtWorkControlWkName = named(new QLineEdit(parent), "edtWorkControlWkName");
    btnWkControlWkNameSearch = named(new QPushButton(QStringLiteral("검색"), parent), "btnWkControlWkNameSearch");
    cxButton2 = named(new QPushButton(QStringLiteral("초기화"), parent), "cxButton2");
}

void BoardWindow::makeTimer1()
{
    Timer1 = named(new QTimer(this), "Timer1");
    // Starting it again while it runs restarts the wait: starts at 0 and 200 ms give one timeout,
    // at about 500 ms.
    Timer1->setSingleShot(true);
    Timer1->setInterval(300);
}

void BoardWindow::bindBranches()
{
    // The picker must already be created when this runs, or nothing gets connected.
    connect(cccbBrName, &kv::CheckComboBox::itemClicked, this,
            [this](int row) { boardBranchClicked(cccbBrName, row); });
    connect(cccbBrName, &kv::CheckComboBox::itemCheckedChanged, this, [this] { boardBranchChanged(cccbBrName); });
    connect(cccbBrName, &kv::CheckComboBox::closeUp, this, [this] { boardBranchCloseUp(cccbBrName); });
}

void BoardWindow::copyOrderBoardBranches()
{
    // The qualified name is needed: unqualified, it would find this member, which takes no
    // argument.
    kv::dispatch::copyOrderBoardBranches(cccbBrName);
}

void BoardWindow::showCountTexts(const QList<int> &counts)
{
    // Matched by position with the list in showCounts, so both must change together. For 2, 0, 1,
    // 9, 4, 3, 1, 1 edtWkCnt shows 9 and edtWkWaitCnt shows 3.
    const QList<QLabel *> labels{edtWork3001,  edtWork3003,  edtWork4001,  edtWkCnt,
                                 edtWkWorkCnt, edtWkWaitCnt, edtWkRestCnt, edtWkWorkOutCnt};
    for (qsizetype i = 0; i < labels.size() && i < counts.size(); ++i)
        if (labels.at(i))
            labels.at(i)->setText(QString::number(counts.at(i)));
}

// Grids are child widgets and outlive the derived window's own members, so they are detached while
// the models still exist. Grids outside the three shared ones must be passed in.
void BoardWindow::releaseModels(std::initializer_list<QAbstractItemView *> more)
{
    for (QAbstractItemView *v :
         {static_cast<QAbstractItemView *>(CTV_DVRY), static_cast<QAbstractItemView *>(CTV_WK_ORD),
          static_cast<QAbstractItemView *>(cxGridDvryMultiOrder)})
        if (v)
            v->setModel(nullptr);
    for (QAbstractItemView *v : more)
        if (v)
            v->setModel(nullptr);
}

} // namespace kv::dispatch
