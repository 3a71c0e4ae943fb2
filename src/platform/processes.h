#pragma once
// Starting, finding and ending processes. The console ends itself only through endThisProcess(), so a
// second copy of the console run by another operator is never touched.

#include <QString>
#include <QStringList>

namespace kv::platform {

class Processes
{
public:
    virtual ~Processes() = default;
    // Starts the program detached (working folder = its own folder). Returns the process id, or -1.
    virtual qint64 start(const QString &program, const QStringList &arguments) = 0;
    // Runs a command line and waits for its end; returns its exit code, or -1 when it could not start.
    virtual int runAndWait(const QString &program, const QStringList &arguments) = 0;
    // True when a running process's executable name equals name, ignoring case (path left out).
    virtual bool isRunning(const QString &name) = 0;
    // Ends every process whose executable name (or full path) equals name ignoring case, except this
    // process. Returns false when nothing matched or the last attempt failed.
    virtual bool terminateByName(const QString &name) = 0;
    // Ends the processes of this user that run the program file at path (this process excepted): neither
    // another user's processes nor another program of the same name are touched. Returns how many were
    // asked to end.
    virtual int terminateProgram(const QString &path) = 0;
    // Ends this process at once with the exit code.
    virtual void endThisProcess(int exitCode) = 0;
};

Processes &processes();
void setProcesses(Processes *p);

// Does an executable path or name match the wanted name, ignoring case? "a/b/WK_VIEW.exe" matches
// "wk_view.exe" and so does the full text itself.
bool processNameMatches(const QString &executable, const QString &wanted);

} // namespace kv::platform
