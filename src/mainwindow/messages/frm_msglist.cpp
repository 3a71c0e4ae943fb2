// The message inbox window.
#include "mainwindow/messages/frm_msglist.h"

#include "mainwindow/messages/messageparts.h"

#include "foundation/system/msgbox.h"
#include "foundation/system/services.h"
#include "foundation/text/phone.h"
#include "session/messages/messages_poll.h"
#include "session/messages/messages_send.h"
#include "session/messages/msglinks.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Keeps a list of messages in m_records with one grid row for each, and shows a single message in
// the detail area below. A message enters through proc_Add_Msg, proc_Select_Msg fills the detail
// from it, and cxButton1Click carries out the action of the button pressed, after which the
// message usually leaves through removeMessage and removeRecord. The index of a record is also its
// grid row, so both are changed together, and m_shown names the one on display. What a button does
// is not stored in the class: it travels in the tool tip written by proc_Select_Msg and read back
// on the click.
TFRM_MSGLIST *FRM_MSGLIST = nullptr;

namespace {

// Kind "3" gets no button because proc_Select_Msg writes its phone number into the body instead.
bool buttonShown(const QString &kind)
{
    return !kind.isEmpty() && kind != QLatin1String("3");
}

// cxButton1Click splits this text at the commas and reads the parts by position, so the order here
// must match it: "1,1,77,4001" is kind 1, CON_TYPE 1, CON_SEQ_NO 77 and ADD_VALUE_1 4001.
// ADD_VALUE_1 stands last, so a comma inside it cannot shift the other three.
QString hintOf(const QString &kind, const TMSG_LIST &m)
{
    return QStringList{kind, m.CON_TYPE, m.CON_SEQ_NO, m.ADD_VALUE_1}.join(QLatin1Char(','));
}

} // namespace

TFRM_MSGLIST::TFRM_MSGLIST(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FRM_MSGLIST"));
    setWindowTitle(QStringLiteral("메세지"));
    resize(915, 576);
    auto *top = new QVBoxLayout(this);
    const kv::messages::TitleStrip strip = kv::messages::addTitleStrip(this, top, QStringLiteral("메세지"));
    connect(strip.close, &QPushButton::clicked, this, &QWidget::hide);

    // Column 0 holds the running number, so field c of messageColumns stands in column c + 1. The
    // three columns left visible, 2, 6 and 7, are therefore fields 1, 5 and 6.
    CTV_MESSAGE = new QTableWidget(0, 1 + kv::kMsgFieldCount, this);
    CTV_MESSAGE->setObjectName(QStringLiteral("CTV_MESSAGE"));
    CTV_MESSAGE->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CTV_MESSAGE->setSelectionBehavior(QAbstractItemView::SelectRows);
    CTV_MESSAGE->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int c = 0; c < CTV_MESSAGE->columnCount(); ++c)
        CTV_MESSAGE->setColumnHidden(c, c != 2 && c != 6 && c != 7);
    CTV_MESSAGE->setHorizontalHeaderItem(2, new QTableWidgetItem(QStringLiteral("입력일시")));
    CTV_MESSAGE->setHorizontalHeaderItem(6, new QTableWidgetItem(QStringLiteral("제목")));
    CTV_MESSAGE->setHorizontalHeaderItem(7, new QTableWidgetItem(QStringLiteral("내용")));
    connect(CTV_MESSAGE, &QTableWidget::cellClicked, this, [this](int row, int) { CTV_MESSAGECellClick(row); });
    top->addWidget(CTV_MESSAGE, 1);

    const kv::messages::RowDetail detail = kv::messages::addRowDetail(this, top);
    CTE_TITLE = detail.CTE_TITLE;
    CTE_GROUP = detail.CTE_GROUP;
    CMM_BODY = detail.CMM_BODY;
    CTE_TITLE->setMaxLength(50);

    cgbMessageReplyBox = new QGroupBox(QStringLiteral("메세지입력"), this);
    auto *replyRow = new QHBoxLayout(cgbMessageReplyBox);
    CTE_SEND_MSG = new QLineEdit(cgbMessageReplyBox);
    CTE_SEND_MSG->setObjectName(QStringLiteral("CTE_SEND_MSG"));
    CTE_SEND_MSG->setMaxLength(300);
    replyRow->addWidget(CTE_SEND_MSG);
    top->addWidget(cgbMessageReplyBox);

    cxGroupBox4 = new QWidget(this);
    auto *bar = new QHBoxLayout(cxGroupBox4);
    bar->addStretch();
    // The loop runs over the addresses of the members so that it can fill them. The lambda
    // captures the finished button by value, since b itself is gone when the click comes.
    for (QPushButton **b : {&cxButton1, &cxButton2, &cxButton3}) {
        *b = new QPushButton(cxGroupBox4);
        bar->addWidget(*b);
        QPushButton *btn = *b;
        connect(btn, &QPushButton::clicked, this, [this, btn]() { cxButton1Click(btn); });
    }
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    cxButton3->setObjectName(QStringLiteral("cxButton3"));
    top->addWidget(cxGroupBox4);
    // Runs last because it touches the detail fields, the buttons and the reply box, which must
    // all exist by now.
    clearDetail();
}

void TFRM_MSGLIST::closeEvent(QCloseEvent *event)
{
    // The poll keeps adding to this window: closing only hides it.
    event->ignore();
    hide();
}

// A new number with CONF_YN "N" is appended and shown. The same number again with "N" adds no row
// and shows the stored copy again. If it then comes with "Y", its row is removed. A confirmed
// message that is not listed is dropped unless bViewFlag asks for it.
void TFRM_MSGLIST::proc_Add_Msg(const TMSG_LIST &Msg, bool bViewFlag)
{
    int found = -1;
    for (int i = 0; i < m_records.size(); ++i)
        if (m_records.at(i).MSG_NO == Msg.MSG_NO)
            found = i;
    if (found < 0 && !(Msg.CONF_YN == "N" || bViewFlag))
        return;
    if (found >= 0 && Msg.CONF_YN == "Y" && m_records.at(found).CONF_YN == "N") {
        removeRecord(found); // confirmed elsewhere
        return;
    }
    if (found < 0) {
        // The size before the append is the index of the new record and also the row to insert,
        // which keeps list and grid parallel.
        found = int(m_records.size());
        m_records.append(Msg);
        CTV_MESSAGE->insertRow(found);
        const QStringList cols = kv::messageColumns(Msg);
        CTV_MESSAGE->setItem(found, 0, new QTableWidgetItem(QString::number(found + 1)));
        for (int c = 0; c < cols.size(); ++c) {
            QString text = cols.at(c);
            if (c == 1 || c == 24)
                text = kv::messageGridTime(text);
            else if (c == 6)
                text.replace(QLatin1Char('\n'), QLatin1Char('|'));
            CTV_MESSAGE->setItem(found, c + 1, new QTableWidgetItem(text));
        }
    }
    // Must be set before proc_Select_Msg: for a notice link that call presses cxButton1 at once,
    // and the click acts on the record m_shown points to.
    m_shown = found;
    proc_Select_Msg(m_records.at(found));
}

void TFRM_MSGLIST::proc_Select_Msg(const TMSG_LIST &Msg)
{
    CTE_TITLE->setText(Msg.MSG_TITLE);
    CTE_GROUP->setText(kv::senderKindName(Msg.SND_GRP_TYPE) + QLatin1Char('[') + Msg.SND_GRP_CODE.str() +
                       QLatin1Char(']'));
    QString body = Msg.MSG_CONTENT;
    if (Msg.BTN_1_TYPE == "3" || Msg.BTN_2_TYPE == "3" || Msg.BTN_3_TYPE == "3")
        body += QStringLiteral("\r\r전화번호:") + func_FormatTelNo(Msg.ADD_VALUE_1, 0);
    CMM_BODY->setPlainText(body);
    // Selecting a message empties the reply line, so text typed for one message is not carried
    // over to the next.
    CTE_SEND_MSG->clear();
    const QList<QPair<QPushButton *, QPair<QString, QString>>> buttons{{cxButton1, {Msg.BTN_1_TYPE, Msg.BTN_1_TEXT}},
                                                                       {cxButton2, {Msg.BTN_2_TYPE, Msg.BTN_2_TEXT}},
                                                                       {cxButton3, {Msg.BTN_3_TYPE, Msg.BTN_3_TEXT}}};
    for (const auto &b : buttons) {
        b.first->setText(b.second.second);
        b.first->setToolTip(hintOf(b.second.first, Msg));
        b.first->setVisible(buttonShown(b.second.first));
        // Buttons stay visible but dead for a confirmed message and for one whose answer may
        // already have arrived. The second test is repeated on every selection, because the
        // buttons are shared by all messages.
        b.first->setEnabled(Msg.CONF_YN != "Y" && !m_answerUnknown.contains(Msg.MSG_NO.str()));
    }
    cxGroupBox4->show();
    cgbMessageReplyBox->setVisible(Msg.VIEW_TYPE == "3");
    if (Msg.VIEW_TYPE == "3" && isVisible())
        CTE_SEND_MSG->setFocus();
    // A notice link opens its notice by itself.
    if (Msg.MSG_TYPE_CD.str().startsWith(QLatin1Char('3')))
        cxButton1Click(cxButton1);
}

void TFRM_MSGLIST::CTV_MESSAGECellClick(int row)
{
    if (row < 0 || row >= m_records.size())
        return;
    clearDetail();
    m_shown = row;
    proc_Select_Msg(m_records.at(row));
}

void TFRM_MSGLIST::clearDetail()
{
    CTE_TITLE->clear();
    CTE_GROUP->clear();
    CMM_BODY->clear();
    CTE_SEND_MSG->clear();
    for (QPushButton *b : {cxButton1, cxButton2, cxButton3}) {
        b->setToolTip(QString());
        b->hide();
    }
    cgbMessageReplyBox->hide();
}

// Takes the record out of list and grid together, then shows the first message left, whichever was
// on display before. With none left, m_shown becomes -1 and the window hides. An index out of
// range removes nothing but still resets the display.
void TFRM_MSGLIST::removeRecord(int i)
{
    if (i >= 0 && i < m_records.size()) {
        m_records.removeAt(i);
        CTV_MESSAGE->removeRow(i);
    }
    clearDetail();
    if (m_records.isEmpty()) {
        m_shown = -1;
        hide();
    } else {
        m_shown = 0;
        proc_Select_Msg(m_records.at(0));
    }
}

// Kind "1" opens what the message links to, "5" copies ADD_VALUE_1, and an empty kind or "3" just
// removes the message. The remaining kinds send a reply, after the checks that can still stop it.
void TFRM_MSGLIST::cxButton1Click(QPushButton *button)
{
    if (m_records.isEmpty())
        return;
    const int idx = m_shown >= 0 && m_shown < m_records.size() ? m_shown : 0;
    // A copy, not a reference: m_records can change while a message box is open.
    const TMSG_LIST rec = m_records.at(idx);
    if (m_answerUnknown.contains(rec.MSG_NO.str()))
        return; // its answer may be on the server already
    // Blocks a second press while a box or the sending is under way. Each way out below has to
    // enable the bar again, or the buttons of every later message would stay dead.
    cxGroupBox4->setEnabled(false);
    const QStringList hint = button->toolTip().split(QLatin1Char(','));
    const QString kind = hint.value(0);
    // The message pressed goes by its number: while a box waits, the poll may add messages or take away
    // ones confirmed elsewhere, and its row may then hold another message.
    const QString msgNo = rec.MSG_NO.str();
    // Enables the bar before removing, since the removal may select a notice link whose own click
    // starts inside it.
    auto done = [this, msgNo]() {
        cxGroupBox4->setEnabled(true);
        removeMessage(msgNo);
    };
    if (kind == QLatin1String("1")) {
        const QString conType = hint.value(1);
        const QString conSeqNo = hint.value(2);
        const QString addValue1 = hint.value(3);
        if (conType == QLatin1String("1")) {
            // An order no longer on the board leaves the message where it is.
            const bool completed = addValue1 == QLatin1String("4001") || addValue1 == QLatin1String("4002");
            if (!kv::msglinks::openOrder)
                kv::reportMissingService(QStringLiteral("messages.openOrder"));
            if (!kv::msglinks::openOrder ||
                !kv::msglinks::openOrder(conSeqNo, addValue1, kv::receiptNumber(conSeqNo), completed)) {
                cxGroupBox4->setEnabled(true);
                return;
            }
        } else if (conType >= QLatin1String("2") && conType <= QLatin1String("5") && conType.size() == 1) {
            // The size test matters because strings compare letter by letter: "25" also sorts
            // between "2" and "5". Any other CON_TYPE opens nothing, and the message is still
            // removed below.
            kv::callService(kv::msglinks::openNotice, "messages.openNotice", rec.MSG_TYPE_CD, conSeqNo);
        }
        done();
        return;
    }
    if (kind.isEmpty() || kind == QLatin1String("3")) {
        done();
        return;
    }
    if (kind == QLatin1String("5")) {
        QApplication::clipboard()->setText(rec.ADD_VALUE_1);
        func_ShowMsg(QStringLiteral("복사되었습니다."), QStringLiteral("I"));
        done();
        return;
    }
    if (rec.MSG_TYPE_CD == "2003" && kind == QLatin1String("Y") &&
        func_ShowMsg(QStringLiteral("페이 송금에 동의하십니까?"), QStringLiteral("Q")) != 1) {
        cxGroupBox4->setEnabled(true);
        return;
    }
    // A reply says something: an empty reply line sends nothing.
    if (kind == QLatin1String("4") && CTE_SEND_MSG->text().trimmed().isEmpty()) {
        func_ShowMsg(QStringLiteral("답장메세지를 입력하세요."), QStringLiteral("I"));
        cxGroupBox4->setEnabled(true);
        CTE_SEND_MSG->setFocus();
        return;
    }
    const TMSG_LIST reply =
        kv::buildReplyMessage(rec, kind, hint.value(1), hint.value(2), CTE_TITLE->text(), CTE_SEND_MSG->text());
    // Counts UTF-8 bytes, not characters. A Hangul syllable takes 3, so 33 of them fit (99 bytes)
    // and 34 do not (102), although the title field accepts 50 characters.
    if (reply.MSG_TITLE.toUtf8().size() > 100) {
        func_ShowMsg(QStringLiteral("제목을 줄이세요"), QStringLiteral("I"));
        cxGroupBox4->setEnabled(true);
        return;
    }
    // The same byte count for the content: 166 Hangul syllables make 498 bytes and pass, 167 make
    // 501 and are refused.
    if (kind == QLatin1String("4") && reply.MSG_CONTENT.toUtf8().size() > 500) {
        func_ShowMsg(QStringLiteral("답장메세지 내용을 줄이세요"), QStringLiteral("I"));
        cxGroupBox4->setEnabled(true);
        CTE_SEND_MSG->setFocus();
        return;
    }
    // Asked after the length checks, so the user only confirms a reply that can go out.
    if (rec.MSG_TYPE_CD == "1008" &&
        func_ShowMsg(button->text() + QStringLiteral(" 하시겠습니까?"), QStringLiteral("Q")) != 1) {
        cxGroupBox4->setEnabled(true);
        return;
    }
    const kv::SendOutcome out = kv::proc_Reply_Msg(reply, button->text());
    func_ShowMsg(out.text, out.boxKind());
    cxGroupBox4->setEnabled(true);
    // With the outcome unknown the message is neither removed nor open to another try. Its number
    // is remembered so that proc_Select_Msg keeps the buttons off when the message is selected
    // again.
    if (out.unknown) {
        m_answerUnknown.insert(rec.MSG_NO.str());
        for (QPushButton *b : {cxButton1, cxButton2, cxButton3})
            b->setEnabled(false);
        return;
    }
    // Only a reply the server took removes the message; otherwise it stays with the typed text.
    if (out.ok)
        removeMessage(msgNo);
}

// proc_Add_Msg lists a number only once, so the first match is the only one. The loop ends there
// because the removal shifts the rows behind it.
void TFRM_MSGLIST::removeMessage(const QString &msgNo)
{
    for (int i = 0; i < m_records.size(); ++i)
        if (m_records.at(i).MSG_NO.str() == msgNo) {
            removeRecord(i);
            return;
        }
    // Gone already (confirmed elsewhere meanwhile): the rows left stay as they are.
}
