// The message tab of the side panels.
#include "mainwindow/messages/messagepanel.h"

#include "foundation/records/globals.h"
#include "session/messages/messages_poll.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The grid's headings, in column order: "No" first, then one per message field in the order
// messageColumns returns them. The list must stay as long as the grid is wide, 1 + kMsgFieldCount,
// and a field added in the middle shifts the numbers in visibleColumns too.
const QStringList &captions()
{
    static const QStringList c{QStringLiteral("No"),
                               QStringLiteral("주문순번"),
                               QStringLiteral("입력일시"),
                               QStringLiteral("채널"),
                               QStringLiteral("표시구분"),
                               QStringLiteral("메세지구분"),
                               QStringLiteral("제목"),
                               QStringLiteral("내용"),
                               QStringLiteral("버튼1동작구분"),
                               QStringLiteral("버튼1"),
                               QStringLiteral("버튼2동작구분"),
                               QStringLiteral("버튼2"),
                               QStringLiteral("버튼3동작구분"),
                               QStringLiteral("버튼3"),
                               QStringLiteral("연결구분"),
                               QStringLiteral("연결일련번호"),
                               QStringLiteral("추가전송값1"),
                               QStringLiteral("추가전송값2"),
                               QStringLiteral("추가전송값3"),
                               QStringLiteral("입력자구분"),
                               QStringLiteral("작성자코드"),
                               QStringLiteral("입력자ID"),
                               QStringLiteral("작성자디바이스ID"),
                               QStringLiteral("입력자타입"),
                               QStringLiteral("메세지소리"),
                               QStringLiteral("수정일시"),
                               QStringLiteral("확인여부"),
                               QStringLiteral("수신자구분"),
                               QStringLiteral("수신자코드"),
                               QStringLiteral("수신자ID"),
                               QStringLiteral("수신자디바이스ID"),
                               QStringLiteral("수신자타입")};
    return c;
}

} // namespace

const QList<int> &TMessagePanel::visibleColumns()
{
    // These are grid columns, not field indexes: 7 is the content, field 6. Columns 0 and 1 are
    // not listed, yet they are filled, and messageNoAt reads column 1.
    static const QList<int> cols{2, 6, 7, 19, 23, 25, 26, 27, 29};
    return cols;
}

TMessagePanel::TMessagePanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MessagePanel"));
    auto *v = new QVBoxLayout(this);
    cbtnMessageTargetSearch = new QPushButton(QStringLiteral("검색"), this);
    cbtnMessageTargetSearch->setObjectName(QStringLiteral("cbtnMessageTargetSearch"));
    cbtnMessageTargetSearch->hide();
    v->addWidget(cbtnMessageTargetSearch);
    CTV_MESSAGE = new QTableWidget(0, 1 + kv::kMsgFieldCount, this);
    CTV_MESSAGE->setObjectName(QStringLiteral("CTV_MESSAGE"));
    CTV_MESSAGE->setHorizontalHeaderLabels(captions());
    CTV_MESSAGE->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CTV_MESSAGE->setSelectionBehavior(QAbstractItemView::SelectRows);
    CTV_MESSAGE->setSelectionMode(QAbstractItemView::SingleSelection);
    CTV_MESSAGE->setWordWrap(false);
    CTV_MESSAGE->setTextElideMode(Qt::ElideRight);
    CTV_MESSAGE->verticalHeader()->hide();
    CTV_MESSAGE->verticalHeader()->setDefaultSectionSize(30);
    // Every field gets a column and the unlisted ones are merely hidden, so their values can still
    // be read from the grid.
    for (int c = 0; c < CTV_MESSAGE->columnCount(); ++c)
        CTV_MESSAGE->setColumnHidden(c, !visibleColumns().contains(c));
    v->addWidget(CTV_MESSAGE, 1);
    connect(CTV_MESSAGE, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { CTV_MESSAGECellDblClick(row); });
    connect(cbtnMessageTargetSearch, &QPushButton::clicked, this, &TMessagePanel::targetSearchClicked);
}

void TMessagePanel::refresh()
{
    // Newest message number first; the "No" column keeps the row position in RCV_MSG_LIST.
    QList<int> order;
    // Positions are sorted instead of messages, so RCV_MSG_LIST keeps its order and its match with
    // gsl_MsgNo, on which the double click relies.
    for (int i = 0; i < RCV_MSG_LIST.size(); ++i)
        order.append(i);
    // The stable sort leaves messages with equal numbers in the order they have in the list.
    std::stable_sort(order.begin(), order.end(),
                     [](int a, int b) { return RCV_MSG_LIST.at(a).MSG_NO.str() > RCV_MSG_LIST.at(b).MSG_NO.str(); });
    CTV_MESSAGE->setUpdatesEnabled(false);
    // Emptying the grid first removes the old items, so nothing from an earlier refresh is left in
    // a reused row.
    CTV_MESSAGE->setRowCount(0);
    CTV_MESSAGE->setRowCount(int(order.size()));
    for (int r = 0; r < order.size(); ++r) {
        const int i = order.at(r);
        const QStringList cols = kv::messageColumns(RCV_MSG_LIST.at(i));
        // Counted from 1: if the third entry of the list sorts to the top, the first row shows 3.
        CTV_MESSAGE->setItem(r, 0, new QTableWidgetItem(QString::number(i + 1)));
        for (int c = 0; c < cols.size(); ++c) {
            const QString text = kv::messageGridText(c, cols.at(c));
            auto *item = new QTableWidgetItem(text);
            // Here c is the field index, so 6 is the content in grid column 7. Wrapping is off and
            // long text is elided, so the hint is where it can be read in full.
            if (c == 6)
                item->setToolTip(text); // the whole content as the cell's hint
            CTV_MESSAGE->setItem(r, c + 1, item);
        }
    }
    CTV_MESSAGE->setUpdatesEnabled(true);
}

// Reads hidden column 1, which holds field 0; a row without an item gives an empty string. The
// double click compares this text with MSG_NO, so messageGridText has to leave field 0 unchanged.
QString TMessagePanel::messageNoAt(int row) const
{
    const QTableWidgetItem *item = CTV_MESSAGE->item(row, 1);
    return item ? item->text() : QString();
}

// Finds the message by its number, not by the row, because the grid is sorted differently from the
// list and may be older than it.
bool TMessagePanel::CTV_MESSAGECellDblClick(int row)
{
    if (row < 0 || row >= CTV_MESSAGE->rowCount())
        return false;
    const QString no = messageNoAt(row);
    const qsizetype i = gsl_MsgNo.indexOf(no);
    // The position comes from gsl_MsgNo but is used in RCV_MSG_LIST. If the two do not agree on
    // the number, nothing is done, rather than acting on another message.
    if (i < 0 || i >= RCV_MSG_LIST.size() || RCV_MSG_LIST.at(i).MSG_NO.str() != no)
        return false;
    kv::proc_Process_Message(RCV_MSG_LIST.at(i), false, true, 0);
    // Emitted after the message was processed, so a listener that opens the inbox does so once
    // that work is done.
    emit inboxWanted();
    return true;
}
