// The article window.
#include "mainwindow/messages/frm_article.h"

#include "mainwindow/messages/messageparts.h"

#include "foundation/system/log.h"
#include "mainwindow/login/login_widgets.h"
#include "session/messages/notices.h"

#include <QCloseEvent>
#include <QColor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

TFRM_ARTICLE *FRM_ARTICLE = nullptr;

namespace {

// Turns the writer's group type into its display name; an unknown code is shown as it came.
QString putGroupName(const QString &t)
{
    if (t == QLatin1String("1"))
        return QStringLiteral("제휴본사");
    if (t == QLatin1String("2"))
        return QStringLiteral("총판");
    if (t == QLatin1String("3"))
        return QStringLiteral("가맹점");
    if (t == QLatin1String("9"))
        return QStringLiteral("시스템관리자");
    return t;
}

} // namespace

TFRM_ARTICLE::TFRM_ARTICLE(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FRM_ARTICLE"));
    setWindowTitle(QStringLiteral("공지"));
    resize(863, 575);
    auto *top = new QVBoxLayout(this);
    const kv::messages::TitleStrip strip = kv::messages::addTitleStrip(this, top, QStringLiteral("공지"));
    QGroupBox *title = strip.group;
    QPushButton *close = strip.close;
    // The window has no frame: its title group is what the user drags it by.
    title->setObjectName(QStringLiteral("titleGroup"));
    (new kv::login::WindowDrag(this))->addHandle(title);
    connect(close, &QPushButton::clicked, this, [this]() { CBT_PEOPLE_POINT_CLOSEClick(); });

    CGTV_NOTICE = new QTableWidget(0, ColumnCount, this);
    CGTV_NOTICE->setObjectName(QStringLiteral("CGTV_NOTICE"));
    CGTV_NOTICE->setHorizontalHeaderLabels({QStringLiteral("입력자"), QStringLiteral("구분"), QStringLiteral("일시"),
                                            QStringLiteral("제목"), QStringLiteral("내용"),
                                            QStringLiteral("업무그룹코드"), QStringLiteral("업무그룹이름"),
                                            QStringLiteral("SEQ_NO"), QStringLiteral("상단고정")});
    // The columns from ColBody on stay hidden but are still filled by setRows. The order of the
    // labels above must match the order of the cells there.
    for (int c = ColBody; c < ColumnCount; ++c)
        CGTV_NOTICE->setColumnHidden(c, true);
    CGTV_NOTICE->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CGTV_NOTICE->setSelectionBehavior(QAbstractItemView::SelectRows);
    CGTV_NOTICE->setSelectionMode(QAbstractItemView::SingleSelection);
    CGTV_NOTICE->verticalHeader()->hide();
    CGTV_NOTICE->verticalHeader()->setDefaultSectionSize(30);
    CGTV_NOTICE->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(CGTV_NOTICE, &QTableWidget::cellClicked, this, [this](int row, int) { CGTV_NOTICECellClick(row); });
    top->addWidget(CGTV_NOTICE, 1);

    const kv::messages::RowDetail detail = kv::messages::addRowDetail(this, top);
    CTE_TITLE = detail.CTE_TITLE;
    CTE_GROUP = detail.CTE_GROUP;
    CMM_BODY = detail.CMM_BODY;
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    cxButton1 = new QPushButton(QStringLiteral("알림삭제"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    // Stays disabled until armButton finds an ordinary row to delete.
    cxButton1->setEnabled(false);
    bar->addWidget(cxButton1);
    top->addLayout(bar);
    connect(cxButton1, &QPushButton::clicked, this, [this]() { proc_Delete(); });
}

// Sorts before storing, so that index r in m_rows and row r of the table are the same notice. The
// other methods use one number for both and rely on this.
void TFRM_ARTICLE::setRows(QVector<Row> rows)
{
    // Pinned rows on top, then the newest first.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        if (a.pinned != b.pinned)
            return a.pinned;
        // The dates are compared as text, so newest first holds only while PUT_DATE sorts
        // chronologically as a string. Rows with equal dates keep the order they came in, because
        // the sort is stable.
        return a.notice.PUT_DATE.str() > b.notice.PUT_DATE.str();
    });
    m_rows = rows;
    // Going through zero rows discards the old items and the selection before the table is filled
    // again.
    CGTV_NOTICE->setRowCount(0);
    CGTV_NOTICE->setRowCount(int(m_rows.size()));
    const QColor pinnedColour(255, 128, 128);
    for (int r = 0; r < m_rows.size(); ++r) {
        const TNotice &n = m_rows.at(r).notice;
        const bool pinned = m_rows.at(r).pinned;
        const QStringList cells{putGroupName(n.PUT_GRP_TYPE),
                                pinned ? QStringLiteral("[상단고정]") + n.ARTICLE_TYPE : n.ARTICLE_TYPE,
                                n.PUT_DATE.str(),
                                n.ARTICLE_TITLE,
                                n.ARTICLE_BODY,
                                n.PUT_GRP_CODE.str(),
                                n.PUT_GRP_NAME,
                                n.SEQ_NO.str(),
                                pinned ? QStringLiteral("0") : QStringLiteral("1")};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            item->setBackground(pinned ? pinnedColour : QColor(Qt::white));
            CGTV_NOTICE->setItem(r, c, item);
        }
    }
}

// Fills the detail fields from one row. An index out of range, such as -1, or 0 with an empty
// list, clears them instead, so callers need not test for an empty list first.
void TFRM_ARTICLE::showRow(int row)
{
    if (row < 0 || row >= m_rows.size()) {
        CTE_TITLE->clear();
        CTE_TITLE->setToolTip(QString());
        CTE_GROUP->clear();
        CMM_BODY->clear();
        return;
    }
    const TNotice &n = m_rows.at(row).notice;
    CTE_TITLE->setText(n.ARTICLE_TITLE);
    // The tooltip also carries data: proc_Delete reads the sequence number of the shown notice
    // from it. Changing this text changes what gets deleted.
    CTE_TITLE->setToolTip(n.SEQ_NO.str());
    CTE_GROUP->setText(n.PUT_GRP_NAME);
    CMM_BODY->setPlainText(n.ARTICLE_BODY);
    // Selecting by code does not emit cellClicked, so this does not lead back into
    // CGTV_NOTICECellClick and marks nothing as read.
    CGTV_NOTICE->selectRow(row);
}

// Points the delete button at a row. Pinned notices cannot be deleted: for a pinned or invalid row
// buttonTag becomes -1 and the button is disabled. Call it with the row given to showRow, or with
// -1, because proc_Delete takes the row from buttonTag but the sequence number from the detail
// fields.
void TFRM_ARTICLE::armButton(int row)
{
    const bool ordinary = row >= 0 && row < m_rows.size() && !m_rows.at(row).pinned;
    buttonTag = ordinary ? row : -1;
    cxButton1->setEnabled(ordinary);
}

void TFRM_ARTICLE::proc_Load()
{
    // With both lists empty the window keeps the rows it had.
    if (NOTICE_LIST.isEmpty() && NOTICE_TOP_LIST.isEmpty())
        return;
    QVector<Row> rows;
    for (const TNotice &n : NOTICE_TOP_LIST)
        rows.append({n, true});
    for (const TNotice &n : NOTICE_LIST)
        rows.append({n, false});
    setRows(rows);
    showRow(0);
    armButton(0);
}

void TFRM_ARTICLE::CGTV_NOTICECellClick(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    showRow(row);
    kv::notices::markRead(m_rows.at(row).notice.SEQ_NO.str());
    armButton(row);
}

// Deletes the notice the button is armed for, then moves on to the first remaining row, or hides
// the window when none is left.
void TFRM_ARTICLE::proc_Delete()
{
    if (buttonTag < 0 || buttonTag >= m_rows.size())
        return;
    // Must come before showRow, which overwrites the tooltip with the number of the next notice.
    kv::notices::deleteAlarm(CTE_TITLE->toolTip());
    // Both removals use the same index and belong together; leaving one out would shift every
    // later row against its notice.
    m_rows.removeAt(buttonTag);
    CGTV_NOTICE->removeRow(buttonTag);
    if (m_rows.isEmpty()) {
        armButton(-1);
        showRow(-1);
        hide();
        return;
    }
    showRow(0);
    armButton(0);
    // The next notice is now on screen without a click, so an ordinary one is marked read here. If
    // the first row is pinned this is skipped, and armButton above has already disabled the
    // button.
    if (!m_rows.at(0).pinned)
        kv::notices::markRead(m_rows.at(0).notice.SEQ_NO.str());
}

// Reduces the window to one pinned notice. Only NOTICE_TOP_LIST is searched, so the number of an
// ordinary notice gives an empty table and cleared detail fields. The delete button is off in
// either case.
void TFRM_ARTICLE::proc_View_Notice(const QString &sSeqNo)
{
    if (NOTICE_LIST.isEmpty() && NOTICE_TOP_LIST.isEmpty())
        return;
    QVector<Row> rows;
    for (const TNotice &n : NOTICE_TOP_LIST)
        if (n.SEQ_NO.str() == sSeqNo)
            rows.append({n, true});
    setRows(rows);
    showRow(0);
    armButton(-1);
}

// Shows the full list with the given notice selected, pinned or ordinary. The list is rebuilt
// first so that recently arrived notices can be found. If the number is not there, the first row
// chosen by proc_Load stays selected.
void TFRM_ARTICLE::proc_View_Notice2(const QString &sSeqNo)
{
    proc_Load();
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows.at(r).notice.SEQ_NO.str() == sSeqNo) {
            showRow(r);
            if (!m_rows.at(r).pinned)
                kv::notices::markRead(sSeqNo);
            armButton(r);
            return;
        }
    }
}

// The common way out for the close button and closeEvent: the window is only hidden and keeps its
// rows, and bArticle is cleared.
void TFRM_ARTICLE::CBT_PEOPLE_POINT_CLOSEClick()
{
    bArticle = false;
    hide();
}

void TFRM_ARTICLE::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each show rebuilds the list and selects the first row. A notice chosen with proc_View_Notice
    // or proc_View_Notice2 before show() is therefore replaced, so choose it afterwards.
    proc_Load();
}

void TFRM_ARTICLE::closeEvent(QCloseEvent *event)
{
    // The ticker and the main window keep using this window.
    event->ignore();
    CBT_PEOPLE_POINT_CLOSEClick();
}
