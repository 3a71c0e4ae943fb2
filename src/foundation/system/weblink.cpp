#include "foundation/system/weblink.h"

#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"

namespace kv {

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool isWebAddress(const QString &address)
{
    return isWebAddress(QUrl(address.trimmed()));
}

QString addressForLog(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

bool allowWebLink(const QUrl &url, const QString &what)
{
    const bool emptyPage = url.scheme() == QLatin1String("about") && url.path() == QLatin1String("blank");
    if (isWebAddress(url) || emptyPage)
        return true;
    // No address at all is a page not configured, not a hostile one: nothing to tell the user.
    if (url.isEmpty()) {
        proc_WriteLog(what + QStringLiteral(" refused: no address"));
        return false;
    }
    // The address is the server's or a file's: only its scheme and path reach the log, cut short.
    proc_WriteLog(what + QStringLiteral(" refused: ") + addressForLog(url).left(200));
    func_ShowMsg(kLinkRefusedText, QStringLiteral("I"));
    return false;
}

} // namespace kv
