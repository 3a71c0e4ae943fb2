#include "tempprogramfolder.h"

namespace kv::test {

TempProgramFolder::TempProgramFolder()
{
    m_hadPrevious = qEnvironmentVariableIsSet("KELVORA_HOME");
    m_previous = qgetenv("KELVORA_HOME");
    qputenv("KELVORA_HOME", m_dir.path().toLocal8Bit());
}

TempProgramFolder::~TempProgramFolder()
{
    if (m_hadPrevious)
        qputenv("KELVORA_HOME", m_previous);
    else
        qunsetenv("KELVORA_HOME");
}

} // namespace kv::test
