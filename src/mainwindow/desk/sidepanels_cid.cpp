// The caller-ID history panel of the side strip: the day's incoming calls.

#include "foundation/text/phone.h"
#include "mainwindow/desk/sidepanels.h"
#include "session/desk/cidhistory.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

QWidget *TSidePanels::buildCidPanel()
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    // The five columns must match both the header labels and the five texts loadCidHistory writes
    // for each row.
    CTV_CID_LOG = new QTableWidget(0, 5, w);
    CTV_CID_LOG->setObjectName(QStringLiteral("CTV_CID_LOG"));
    CTV_CID_LOG->setHorizontalHeaderLabels({QStringLiteral("수신시간"), QStringLiteral("발신자번호"),
                                            QStringLiteral("수신번호"), QStringLiteral("수신여부"),
                                            QStringLiteral("PRI_NUM")});
    CTV_CID_LOG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CTV_CID_LOG->setSelectionBehavior(QAbstractItemView::SelectRows);
    CTV_CID_LOG->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(CTV_CID_LOG);
    connect(CTV_CID_LOG, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { CTV_CID_LOGCellDblClick(row); });
    return w;
}

void TSidePanels::CTV_CID_LOGCellDblClick(int row)
{
    // The row indexes m_cidRows directly, so the table must keep the order it was loaded in;
    // sorting it in place would replay a different call.
    if (row < 0 || row >= m_cidRows.size() || !replayCidCall)
        return;
    // The call is built from the stored row, not from the cells, whose numbers were formatted for
    // display. Without cidExtension the station is empty.
    replayCidCall(kv::panels::replayedCall(m_cidRows[row], cidExtension ? cidExtension() : QString()));
}

void TSidePanels::loadCidHistory(const QString &fileName)
{
    const QVector<kv::panels::CidHistoryRow> rows = kv::panels::readCidHistory(fileName);
    m_cidRows = rows;
    // Going through zero rows drops the old cells before the new ones are set; a file that yields
    // no rows leaves the table empty.
    CTV_CID_LOG->setRowCount(0);
    CTV_CID_LOG->setRowCount(int(rows.size()));
    int r = 0;
    for (const kv::panels::CidHistoryRow &row : rows) {
        int c = 0;
        for (const QString &text : {row.sendTime, func_FormatTelNo(row.telNo, 0), func_FormatTelNo(row.mainLine, 0),
                                    QStringLiteral("수신"), row.line})
            CTV_CID_LOG->setItem(r, c++, new QTableWidgetItem(text));
        ++r;
    }
}
