#include "platform/linux/instancemarker.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kv::platform {

LinuxInstanceMarker::~LinuxInstanceMarker()
{
    release();
}

bool LinuxInstanceMarker::acquire(const QString &name)
{
    release();
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".lock");
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0)
        return true; // no marker possible: behave as the only copy rather than refuse to start
    // Every running copy holds a shared lock for its whole run, like an open handle on a named mutex: the
    // marker "exists" while any copy runs, so only a copy that finds no other one running is the first,
    // even when the copy that came first has ended in the meantime.
    const bool first = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    ::flock(m_fd, LOCK_SH | LOCK_NB);
    return first;
}

void LinuxInstanceMarker::release()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace kv::platform
