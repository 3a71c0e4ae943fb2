#include "linux_platform.h"

#include <QDir>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kv::platform {

QDateTime LinuxClock::now() const
{
    return QDateTime::currentDateTime();
}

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
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    // Someone else holds it. Keep the descriptor open so that this copy takes over once the first ends,
    // just as an opened named mutex stays opened.
    return false;
}

void LinuxInstanceMarker::release()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace kv::platform
