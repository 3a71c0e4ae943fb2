/*
 * Opens a pseudo-terminal and writes caller-ID frames into its master side. The constructor either
 * completes the whole setup or leaves an error text and a closed box; ring then builds a frame,
 * cuts it into pieces and writes them from timers, so it needs a running event loop.
 */
#include "cidbox.h"

#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kvts {

FakeCallerIdBox::FakeCallerIdBox(QObject *parent) : QObject(parent)
{
    const int fd = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (fd < 0 || ::grantpt(fd) != 0 || ::unlockpt(fd) != 0) {
        // Read before close(), which may change errno.
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        return;
    }
    const char *name = ::ptsname(fd);
    if (!name) {
        m_error = QStringLiteral("no slave name");
        ::close(fd);
        return;
    }
    m_slave = QString::fromLocal8Bit(name);
    // Set last, so isOpen() is true only when the slave's path is known too.
    m_master = fd;
}

FakeCallerIdBox::~FakeCallerIdBox()
{
    if (m_master >= 0)
        ::close(m_master);
}

QByteArray FakeCallerIdBox::frame(int kind, int line, const QString &number)
{
    QByteArray digits;
    for (QChar c : number)
        if (c.isDigit())
            digits.append(char(c.unicode()));
    QByteArray out;
    if (kind == 0) {
        static const unsigned char high[4] = {0x10, 0x50, 0x90, 0xD0};
        const unsigned char h = high[(line >= 1 && line <= 4 ? line : 1) - 1];
        out.append(char(h));
        for (char d : digits)
            out.append(char(h | (d - '0')));
        out.append(char(h | 0x0F));
        return out;
    }
    out.append('\x02');
    out.append(char('0' + (line >= 0 && line <= 9 ? line : 1)));
    out.append('I');
    out.append(digits);
    out.append('\x03');
    return out;
}

QList<QByteArray> FakeCallerIdBox::pieces(const QByteArray &frame, int pieces)
{
    QList<QByteArray> out;
    // At least one piece and, for a frame with bytes, none empty: 7 bytes in 3 pieces give 2, 2
    // and 3, the last taking the remainder.
    const int n = std::max(1, std::min(pieces, int(frame.size())));
    const int size = int(frame.size()) / n;
    for (int i = 0; i < n; ++i)
        out << frame.mid(i * size, i == n - 1 ? -1 : size);
    return out;
}

bool FakeCallerIdBox::write(const QByteArray &bytes)
{
    if (m_master < 0)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        // A write may accept only part of the bytes, so the loop goes on from done.
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

void FakeCallerIdBox::ring(int kind, int line, const QString &number, int count, int pauseMs)
{
    const QList<QByteArray> parts = pieces(frame(kind, line, number), count);
    for (int i = 0; i < parts.size(); ++i) {
        const QByteArray part = parts.at(i);
        const bool last = i == parts.size() - 1;
        // Three pieces with a pause of 50 leave at 0, 50 and 100 ms. Even the first waits for the
        // event loop, so ring returns before anything is written.
        QTimer::singleShot(i * pauseMs, this, [this, part, last] {
            write(part);
            if (last)
                emit rung();
        });
    }
}

} // namespace kvts
