/*
 * Builds the request object from RequestFields. Members appear in the order of the add calls, so
 * moving one changes the text sent.
 */
#include "request.h"

#include "channel/jsonwriter.h"
#include "foundation/text/strutil.h"

namespace kv {

QByteArray buildRequestText(const RequestFields &f)
{
    JsonObjectWriter w;
    w.add(QLatin1StringView("LANGUAGE"), f.language);
    // Replaced before the writer does its own escaping: a quote in the parameters leaves as
    // &quot;, not as a backslash and a quote.
    w.add(QLatin1StringView("VAL"), func_EscapeJsonValue(f.params));
    w.add(QLatin1StringView("CALLTYPE"), f.callType);
    w.add(QLatin1StringView("REQNUM"), f.proc);
    w.add(QLatin1StringView("CALLSEQ"), f.proc);
    w.add(QLatin1StringView("DEVICE"), f.device);
    w.add(QLatin1StringView("PAGECOUNT"), f.pageCount);
    if (f.paged && f.callType == QLatin1String("SWK2"))
        w.add(QLatin1StringView("RETTYPE"), QStringLiteral("1"));
    w.add(QLatin1StringView("INFO"), f.info);
    if (!f.paged) {
        if (!f.itemCount.isEmpty())
            w.add(QLatin1StringView("ITEM_CNT"), f.itemCount);
        if (!f.colCount.isEmpty())
            w.add(QLatin1StringView("COL_CNT"), f.colCount);
    }
    return w.finish();
}

} // namespace kv
