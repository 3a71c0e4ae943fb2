#pragma once
// A temporary program folder for one test: sets KELVORA_HOME to a fresh folder and puts the previous
// value back when it goes away, so a test never writes beside the real executable.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace kv::test {

class TempProgramFolder
{
public:
    TempProgramFolder();
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder &) = delete;
    TempProgramFolder &operator=(const TempProgramFolder &) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

} // namespace kv::test
