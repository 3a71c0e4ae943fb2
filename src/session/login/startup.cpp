/*
 * Derives start-up facts from the machine and the user record: an id from the program's drive, a
 * desktop link to the support client, and the menu flags. These functions do not call each other;
 * the hooks object is the one piece of state kept here, shared by its callers.
 */
#include "session/login/startup.h"

#include "foundation/records/globals.h"
#include "foundation/system/syshelpers.h"
#include "platform/folders.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kv::startup {

QString machineId()
{
    const QString path = QCoreApplication::applicationFilePath();
    // On Windows the first character of the path is the drive letter.
    return QString(QStringLiteral("[A]") + func_GetVolumeSerial(path.left(1))).left(40);
}

bool remoteSupportLink(const QString &clientPath)
{
    const QString desktop = kv::platform::specialFolders().path(kv::platform::DesktopFolder);
    if (desktop.isEmpty())
        return false;
    const QString base = desktop + QLatin1Char('/') + remoteSupportLinkName;
    if (QFileInfo::exists(base + QStringLiteral(".lnk")) || QFileInfo::exists(base + QStringLiteral(".desktop")))
        return false;
    if (clientPath.isEmpty() || !QFileInfo::exists(clientPath))
        return false;
    return func_Link_Make(clientPath, remoteSupportLinkName);
}

QString remoteSupportClient(bool is64Bit)
{
    return is64Bit ? QStringLiteral("C:\\Program Files (x86)\\ezhelp\\server\\ezHelpClientManager.exe")
                   : QStringLiteral("C:\\Program Files\\ezhelp\\server\\ezHelpClientManager.exe");
}

MenuRights menuRights(const TUSER_INFO &user, bool anyPrinterUsed)
{
    const int g = user.UserAuthGrade;
    // A lower grade number carries more rights: with g = 2, grade(1) is false while grade(2),
    // grade(3) and grade(4) are true.
    auto grade = [g](int wanted) { return wanted >= g; };
    // An empty type becomes a null QChar, which matches no kind, so at(0) is not read out of
    // range.
    const QChar kind = user.USER_TYPE_CD.str().isEmpty() ? QChar() : user.USER_TYPE_CD.str().at(0);
    const bool office = kind == QLatin1Char('7') || kind == QLatin1Char('5');
    const bool brDvry = user.BR_DVRY_YN.str() == QLatin1String("Y");

    MenuRights r;
    r.admin = grade(1);
    r.statistic = grade(2);
    r.calculate = grade(2);
    r.calculateVisible = office;
    r.intake = (user.SAMEDAY_NORMAL_TYPE == 1 || kind == QLatin1Char('7')) && grade(3);
    r.pastDelivery = grade(3);
    r.product = grade(3);
    r.worker = grade(3);
    r.workerVisible = office;
    r.myInfo = grade(3);
    r.myInfoVisible = office;
    r.settings = grade(3);
    r.sidePanels = grade(3);
    r.board = grade(4);
    r.groupSettings = grade(3);
    r.workControlVisible = brDvry || (kind == QLatin1Char('7') && user.DVRY_MNG_YN.str() == QLatin1String("Y"));
    r.connectViewMoved = !brDvry && !r.groupSettings;
    r.print = anyPrinterUsed;
    return r;
}

Hooks &hooks()
{
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static Hooks h;
    return h;
}

} // namespace kv::startup
