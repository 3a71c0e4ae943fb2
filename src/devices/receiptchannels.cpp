/*
 * Brings receipts to printers in two ways: as ready bytes over a serial port or a TCP connection,
 * or as copies drawn with fonts on a platform printer. sendSerial opens and closes the port around
 * each print, while sendNetwork keeps its socket connected and watches it for a close that hints
 * at a lost print. For drawing, drawnCopies builds each copy as a title and sized lines, and
 * drawCopies paints them on the QPrinter that platformPrinter provides. Ports, sockets and
 * printers are created on first use and kept in the TPRINT_SET, so later prints find them again.
 * Failures go to the caller's log function.
 */
#include "devices/receiptchannels.h"

#include "devices/channels.h"
#include "devices/devicerules.h"
#include "devices/receiptdata.h"
#include "foundation/records/records_devices.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/text/phone.h"
#include "foundation/text/strutil.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace kv::receipt {

namespace {

QString tail(const SendTag &tag, const QString &kind, const QString &name)
{
    return QStringLiteral(" [") + QString::number(tag.iPrt) + QStringLiteral("]:") + tag.order +
           QStringLiteral(",PRT_NUM:") + QString::number(tag.p) + kind + name;
}

// Differs from tail by the missing leading space: here the bracket follows the log word directly,
// as in "PRT_SUCC[1]:", while tail comes after an error text.
QString successTail(const SendTag &tag, const QString &kind, const QString &name)
{
    return QStringLiteral("[") + QString::number(tag.iPrt) + QStringLiteral("]:") + tag.order +
           QStringLiteral(",PRT_NUM:") + QString::number(tag.p) + kind + name;
}

const QString kCom = QStringLiteral(",COM:");
const QString kTcp = QStringLiteral(",TCP:");

QSerialPort *serialOf(TPRINT_SET &printer)
{
    auto *port = qobject_cast<QSerialPort *>(printer.PRT_COM);
    if (!port) {
        // The slot is empty or holds an object of another class. Deleting a null pointer does
        // nothing, so both cases end with a new port in the slot.
        delete printer.PRT_COM;
        port = new QSerialPort;
        port->setProperty("Tag", 1);
        printer.PRT_COM = port;
    }
    return port;
}

// Tries to open the port up to five times, without a pause of its own, and logs each failure with
// its count from 0 to 4. With pumpEvents, waiting events are handled before each try, so other
// handlers may run in the middle of the send.
bool openSeries(TPRINT_SET &printer, QSerialPort &port, const SendTag &tag, const LogFn &log, bool pumpEvents)
{
    for (int n = 0; n < 5; ++n) {
        if (pumpEvents)
            QCoreApplication::processEvents();
        QString error;
        if (devices::openSerialPort(port, printer.PRTNAME, printer.Rate.str(), &error))
            return true;
        log(QStringLiteral("PRT_ERR[CNT:") + QString::number(n) + QStringLiteral("]:") + error +
            tail(tag, kCom, printer.PRTNAME));
    }
    return false;
}

bool writeAll(QIODevice &dev, const QByteArray &bytes)
{
    if (dev.write(bytes) != bytes.size())
        return false;
    // The 3 seconds apply to each wait, not to the whole write, so a slow device may take longer
    // as long as bytes keep moving. True means that the bytes have left Qt's buffer, not that
    // anything was printed.
    while (dev.bytesToWrite() > 0)
        if (!dev.waitForBytesWritten(3000))
            return false;
    return true;
}

// A network printer takes the bytes into its buffer and answers nothing, so a print that the printer drops
// shows only as the printer closing the connection: in the middle of the write, or within kPrintSettleMs
// after it. The user is told which order may not have printed (nothing is sent again by itself); a close
// long after the last print is the printer's own idle close and tells nothing.
constexpr qint64 kPrintSettleMs = 1000;

void tellPrintMayBeLost(int p, const QString &order)
{
    // The order number is taken out now and captured by value, because the box appears after the
    // caller and its tag are gone.
    const QString ordNo = OrderText::split(order).ordNo;
    // Told from a timer of its own: never inside the socket's handler, nor inside a wait for the server.
    QTimer::singleShot(1, [p, ordNo] { func_ShowMsg(printMayBeLostText(p, ordNo), QStringLiteral("E")); });
}

void watchPrintEnd(QTcpSocket &client, const SendTag &tag)
{
    // Refreshed at each print, before the check below: the handler is connected once per socket
    // and reads these values when the close comes, so it names the latest print.
    client.setProperty("kvPrintEndedMs", QDateTime::currentMSecsSinceEpoch());
    client.setProperty("kvPrintOrder", tag.order);
    client.setProperty("kvPrintNum", tag.p);
    if (client.property("kvPrintWatched").toBool())
        return;
    client.setProperty("kvPrintWatched", true);
    QTcpSocket *socket = &client;
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket] {
        // Only the printer's own close counts: closing the socket here (a settings change, the end) does not.
        if (socket->error() != QAbstractSocket::RemoteHostClosedError)
            return;
        // A close 400 ms after the print is reported, one 5 seconds after it is not. The stamp is
        // then set to 0 so that the same print is not reported a second time.
        const qint64 ended = socket->property("kvPrintEndedMs").toLongLong();
        if (ended <= 0 || QDateTime::currentMSecsSinceEpoch() - ended > kPrintSettleMs)
            return;
        socket->setProperty("kvPrintEndedMs", 0);
        const QString order = socket->property("kvPrintOrder").toString();
        const int p = socket->property("kvPrintNum").toInt();
        proc_WriteLog(QStringLiteral("PRT_ERR:the printer closed the connection right after the print [") + order +
                      QStringLiteral("],PRT_NUM:") + QString::number(p));
        tellPrintMayBeLost(p, order);
    });
}

} // namespace

QString printMayBeLostText(int p, const QString &ordNo)
{
    // p counts from 0 and the user's printers from 1, so p = 0 is shown as printer 1.
    return QStringLiteral("프린터 %1: 주문 %2의 영수증을 보내는 중 프린터가 연결을 끊었습니다.\r\n"
                          "인쇄되지 않았을 수 있으니 확인하고 필요하면 \"인쇄\"로 다시 인쇄하세요.")
        .arg(p + 1)
        .arg(ordNo);
}

// Sends the bytes with one repeat: if the write fails, the port is closed, reopened after 100 ms,
// and the whole block is sent again from its start. The port is closed at the end so that the next
// print opens it afresh. When the first series of opens fails nothing is sent, and its tries are
// already in the log.
void sendSerial(TPRINT_SET &printer, const QByteArray &bytes, const SendTag &tag, const LogFn &log)
{
    QSerialPort &port = *serialOf(printer);
    if (!openSeries(printer, port, tag, log, false))
        return;
    if (writeAll(port, bytes)) {
        log(QStringLiteral("PRT_SUCC") + successTail(tag, kCom, printer.PRTNAME));
        port.close();
        return;
    }
    log(QStringLiteral("PRT_ERR:") + port.errorString() + tail(tag, kCom, printer.PRTNAME));
    port.close();
    QThread::msleep(100);
    // PRT_ERR2 marks a second failed write; if the port cannot be reopened, openSeries has logged
    // that itself.
    if (openSeries(printer, port, tag, log, true) && !writeAll(port, bytes))
        log(QStringLiteral("PRT_ERR2:") + port.errorString() + tail(tag, kCom, printer.PRTNAME));
    port.close();
}

void sendNetwork(TPRINT_SET &printer, const QByteArray &bytes, const SendTag &tag, const LogFn &log)
{
    if (!printer.PRT_CLT)
        printer.PRT_CLT = devices::newNetworkPrinterSocket();
    QTcpSocket &client = *printer.PRT_CLT;
    // A connection the printer closed shows once its events are read; what the printer sent is dropped.
    if (client.state() == QAbstractSocket::ConnectedState) {
        client.waitForReadyRead(0);
        client.readAll();
    }
    // A port stored on the socket wins over the one worked out from the printer's Rate.
    const QVariant kept = client.property("kvPort");
    const quint16 port =
        kept.isValid() ? static_cast<quint16>(kept.toUInt())
                       : devices::networkPrinterPort(printer.Rate.str(), printer.Rate.str() != QLatin1String("9600"));
    // Skipped while the kept connection is still up. Otherwise each of the five tries waits up to
    // a second, so an unreachable printer can hold the caller for about five seconds. The abort
    // clears a half-open attempt before the next one.
    for (int n = 0; n < 5 && client.state() != QAbstractSocket::ConnectedState; ++n) {
        client.abort();
        client.connectToHost(printer.PRTNAME, port);
        if (client.waitForConnected(1000))
            break;
        log(QStringLiteral("PRT_ERR[CNT:") + QString::number(n) + QStringLiteral("]:") + client.errorString() +
            tail(tag, kTcp, printer.PRTNAME));
        client.abort();
    }
    // Nothing was sent, so there is no print that may be lost; the log already holds the five
    // tries.
    if (client.state() != QAbstractSocket::ConnectedState)
        return;
    if (!writeAll(client, bytes)) {
        log(QStringLiteral("PRT_ERR:") + client.errorString() + tail(tag, kTcp, printer.PRTNAME));
        // Unlike the serial path there is no second write: the printer may already have taken part
        // of the bytes, and a repeat could print the order twice.
        tellPrintMayBeLost(tag.p, tag.order);
        return;
    }
    log(QStringLiteral("PRT") + successTail(tag, kTcp, printer.PRTNAME));
    // Comes after the write because it stamps the moment the print ended, from which the settle
    // time is counted.
    watchPrintEnd(client, tag);
}

namespace {

QString eq(int n)
{
    return QString(n, QLatin1Char('='));
}

QString dash(int n)
{
    return QString(n, QLatin1Char('-'));
}

// Adds body lines from the second on: a line that is exactly BIG or NORMAL changes the size.
void addBody(QVector<DrawnLine> &out, const QStringList &body, int from, int points, bool bold, int bigPoints,
             int normalPoints)
{
    // A marker sets the size until the next marker and leaves the weight alone. With sizes 10, 16
    // and 9, the lines A, BIG, B, NORMAL, C come out as A in 10, B in 16 and C in 9, not back in
    // 10.
    for (qsizetype i = from; i < body.size(); ++i) {
        const QString &line = body.at(i);
        if (line == cmd::BIG) {
            points = bigPoints;
            continue;
        }
        if (line == cmd::NORMAL) {
            points = normalPoints;
            continue;
        }
        out.append({line, points, bold});
    }
}

// The current font of a copy being built; addMemo may change it for the lines that follow.
struct Pen
{
    int points = 10;
    bool bold = false;
};

// The memo line of a drawn copy: plain in the current font, or with MEMO_BIG in 14 bold and the font
// then switched to 10 regular.
void addMemo(QVector<DrawnLine> &out, Pen &pen, const ReceiptHeader &h, const TPRINT_SET &p)
{
    const QString line = QStringLiteral("주문메모: ") + h.memo.trimmed();
    if (p.MEMO_BIG.str() == QLatin1String("1")) {
        out.append({line, 14, true});
        // Reaches beyond the memo: on the delivery copy the address after a big memo is set in 10
        // regular instead of 13 bold.
        pen = {10, false};
    } else {
        out.append({line, pen.points, pen.bold});
    }
}

// The opening lines of the customer's and the delivery copy: a blank line, a rule, the order's time and type.
void addOrderOpening(QVector<DrawnLine> &out, const Pen &pen, const ReceiptHeader &h)
{
    // In a fixed-pitch face 38 signs at 10 points are about as wide as the 48 signs at 8 points
    // used for the other rules (380 against 384).
    for (const QString &t : {QString(), eq(38), QString(QStringLiteral("주문시간: ") + h.acpTime),
                             QString(QStringLiteral("주문유형: ") + h.orderType)})
        out.append({t, pen.points, pen.bold});
}

// A delivery order gets its address line even when the address is empty. Other orders get a
// pick-up time only if there is one, and otherwise no line at all.
void addAddressOrPickup(QVector<DrawnLine> &out, const Pen &pen, const ReceiptHeader &h)
{
    if (h.orderType.contains(QStringLiteral("배달")))
        out.append({QStringLiteral("배달주소: ") + h.address, pen.points, pen.bold});
    else if (!h.pickupTime.trimmed().isEmpty())
        out.append({QStringLiteral("픽업시간: ") + h.pickupTime, pen.points, pen.bold});
}

} // namespace

// Builds the copies the printer is set to give, in the order customer, delivery, kitchen, then one
// per item. in.data and in.printer must be set, as both are read at once. The customer and
// delivery copies take their goods from bodies[4], the kitchen copy from bodies[5], and the item
// copies straight from the order's goods.
QVector<DrawnCopy> drawnCopies(const ComposeInput &in, const std::array<QStringList, 7> &bodies)
{
    const ReceiptHeader &h = in.data->header;
    const TPRINT_SET &p = *in.printer;
    const QString n = copyNumber(h);
    const QString out = p.PRT_OUT.str();
    // Each position of PRT_OUT switches one copy: "1010" gives the customer and the kitchen copy.
    // Positions beyond the end of a shorter text count as off.
    auto wants = [&](int i) { return out.size() > i && out.at(i) == QLatin1Char('1'); };
    const bool memo = !h.memo.trimmed().isEmpty();
    QVector<DrawnCopy> copies;
    if (wants(0)) {
        DrawnCopy c{QStringLiteral("Velto 고객용 (") + n + QLatin1Char(')'), 18, {}};
        Pen pen{10, true};
        addOrderOpening(c.lines, pen, h);
        if (memo)
            addMemo(c.lines, pen, h, p);
        addAddressOrPickup(c.lines, pen, h);
        c.lines.append({eq(48), 8, false});
        // Starts at 1, leaving out the body's first line.
        addBody(c.lines, bodies[4], 1, 10, true, 16, 9);
        copies.append(c);
    }
    if (wants(1)) {
        DrawnCopy c{QStringLiteral("Velto 배달용 (") + n + QLatin1Char(')'), 16, {}};
        Pen pen{10, true};
        // Captures pen by reference, so each line takes the font that is current when it is added,
        // including one changed by addMemo.
        auto add = [&](const QString &t) { c.lines.append({t, pen.points, pen.bold}); };
        addOrderOpening(c.lines, pen, h);
        if (!h.endCount.isEmpty())
            add(QStringLiteral("완료횟수: ") + h.endCount + QStringLiteral(" 회"));
        c.lines.append({QStringLiteral("고객번호: ") + func_FormatTelNo(h.cuTel, 0), 14, true});
        c.lines.append({dash(38), 9, true});
        pen = {13, true};
        if (memo) {
            addMemo(c.lines, pen, h, p);
            add(dash(38));
        }
        addAddressOrPickup(c.lines, pen, h);
        c.lines.append({eq(48), 8, false});
        addBody(c.lines, bodies[4], 1, 9, true, 16, 9);
        copies.append(c);
    }
    if (wants(2)) {
        DrawnCopy c{QStringLiteral("Velto 주방용 (") + n + QLatin1Char(')'), 16, {}};
        Pen pen{8, false};
        auto add = [&](const QString &t) { c.lines.append({t, pen.points, pen.bold}); };
        add(QString());
        add(eq(48));
        if (in.multiStore)
            add(QStringLiteral("가맹점명: ") + h.storeName);
        if (!h.endCount.isEmpty())
            add(QStringLiteral("완료횟수: ") + h.endCount + QStringLiteral(" 회"));
        // addNo 1 is marked as a new order, 2 and above as a changed one.
        add(wholeOr(h.addNo, 0) < 2 ? QStringLiteral("주문내용: 신규") : QStringLiteral("주문내용: 수정"));
        add(eq(48));
        add(QStringLiteral("주문시간: ") + h.acpTime);
        add(eq(48));
        add(QStringLiteral("주문주소: ") + h.address);
        add(eq(48));
        pen = {16, true};
        if (memo)
            addMemo(c.lines, pen, h, p);
        c.lines.append({eq(48), 8, false});
        c.lines.append({func_PadRight(QStringLiteral("상품명"), 20, QLatin1Char(' ')) +
                            func_PadLeft(QStringLiteral("수량"), QStringLiteral(" "), 4),
                        16, false});
        c.lines.append({eq(48), 8, false});
        for (const QString &line : bodies[5])
            c.lines.append({line, 16, false});
        c.lines.append({eq(48), 8, false});
        copies.append(c);
    }
    if (wants(3)) {
        // One copy for each item the filter keeps, so three goods with one filtered out give two
        // copies. The options follow their item without a filter check of their own.
        for (const GoodsNode &g : in.data->goods) {
            if (!in.filter.keeps(g.code))
                continue;
            DrawnCopy c{QStringLiteral("Velto 주방용 (") + n + QLatin1Char(')'), 16, {}};
            c.lines.append({QString(), 16, true});
            c.lines.append({eq(48), 8, false});
            c.lines.append({goodsLine(g, 5), 16, false});
            for (const GoodsNode &o : g.options)
                c.lines.append({goodsLine(o, 5), 16, false});
            c.lines.append({dash(48), 8, false});
            copies.append(c);
        }
    }
    return copies;
}

// The command patterns stand before the single control byte: taken the other way round, only the
// leading byte would go, and the "!" or "a" after it would be printed as text.
QStringList drawnTexts(const QString &line)
{
    // GS ! n (size), ESC a n (alignment), ESC d n (feed), ESC @ and ESC i (initialise, cut), then any
    // control byte left.
    static const QRegularExpression commands(
        QStringLiteral("\\x1d![\\x00-\\xff]|\\x1b[ad][\\x00-\\xff]|\\x1b[@i]|[\\x00-\\x1f]"));
    // An empty line still yields one empty part, so it keeps its height on the paper.
    QStringList parts = line.split(QStringLiteral("\r\n"));
    for (QString &part : parts)
        part.remove(commands);
    return parts;
}

bool drawCopies(QPrinter &printer, const QVector<DrawnCopy> &copies, const QString &errorPrefix, const LogFn &log)
{
    // Each copy is a print job of its own, ended by painter.end(). A failure stops the rest, but
    // the copies before it have already been handed over.
    for (const DrawnCopy &copy : copies) {
        QPainter painter;
        if (!painter.begin(&printer)) {
            log(errorPrefix + QStringLiteral("the print job could not start"));
            return false;
        }
        auto fontOf = [&](int points, bool bold) {
            QFont f(QStringLiteral("굴림체"));
            f.setPointSize(points);
            f.setBold(bold);
            return f;
        };
        const QFont titleFont = fontOf(copy.titlePoints, true);
        painter.setFont(titleFont);
        // Measured against the printer, so that widths and heights are in its dots and not the
        // screen's.
        const QFontMetrics tm(titleFont, &printer);
        const int width = painter.viewport().width();
        // Centred on the page: a title 200 dots wide on 576 starts at 288 - 100 = 188.
        painter.drawText(qRound(width / 2.0 - tm.horizontalAdvance(copy.title) / 2.0), tm.ascent(), copy.title);
        const int height = painter.viewport().height();
        // The lines start at the same top edge as the title. The copies from drawnCopies open with
        // an empty line there; a copy with text in its first line would write over the title.
        int y = 0;
        for (const DrawnLine &line : copy.lines) {
            const QFont f = fontOf(line.points, line.bold);
            painter.setFont(f);
            const QFontMetrics fm(f, &printer);
            for (const QString &part : drawnTexts(line.text)) {
                // A copy longer than the printer's page goes on in a page of its own: written on below the page
                // end, its last goods and amounts would never reach the paper.
                if (y > 0 && y + fm.lineSpacing() > height) {
                    if (!printer.newPage()) {
                        log(errorPrefix + QStringLiteral("the printer refused a new page"));
                        painter.end();
                        return false;
                    }
                    y = 0;
                }
                painter.drawText(0, y + fm.ascent(), part);
                y += fm.lineSpacing();
            }
        }
        painter.end();
    }
    return true;
}

QPrinter *platformPrinter(TPRINT_SET &printer, const QStringList &installed)
{
    // A reference to the slot itself, so the assignment below stores the new printer in the
    // TPRINT_SET. Type 3 uses the LPT slot, any other type the USB one.
    QObject *&slot = printer.iType == 3 ? printer.PRT_LPT : printer.PRT_USB;
    auto *pp = qobject_cast<devices::PlatformPrinter *>(slot);
    if (!pp) {
        delete slot;
        // The name and the list of installed printers are read only here; once the object exists,
        // later calls return it whatever they pass.
        pp = new devices::PlatformPrinter(printer.PRTNAME, installed);
        slot = pp;
    }
    // Still belongs to the object in the slot, so the caller must not delete it.
    return &pp->printer();
}

} // namespace kv::receipt
