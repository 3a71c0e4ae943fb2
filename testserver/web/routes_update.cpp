// The update host's manifest "ZEV_MAIN_INFO.xml". It lists nothing by default, so a console pointed at
// this server starts without handing over to its updater; a test or a demo sets the data value
// "UPDATE_MANIFEST" to serve a manifest of its own.

#include "procedureset.h"

KVTS_PROCEDURE_SET(update_manifest)
{
    server.addHttpRoute(QStringLiteral("/ZEV_MAIN_INFO.xml"), [](const kvts::HttpRequest &, kvts::Dataset &data) {
        const QString manifest =
            data.value(QStringLiteral("UPDATE_MANIFEST"),
                       QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ZEV_MAIN_INFO></ZEV_MAIN_INFO>\n"));
        kvts::HttpResponse r = kvts::HttpResponse::text(manifest.toUtf8());
        r.contentType = QByteArrayLiteral("text/xml; charset=utf-8");
        return r;
    });
}
