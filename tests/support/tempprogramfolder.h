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

// A temporary program folder with its "LOG" and "CID" folders created and named in gs_LogPath and
// gs_CidPath (with the trailing separator), as the main window sets them at start. Both paths are
// cleared again when it goes away, so no later test writes into a removed folder by accident.
class TempLogFolders : public TempProgramFolder
{
public:
    TempLogFolders();
    ~TempLogFolders();

    // True when both folders exist.
    bool isValid() const { return m_valid; }
    QString logPath() const;
    QString cidPath() const;

private:
    bool m_valid = false;
};

} // namespace kv::test
