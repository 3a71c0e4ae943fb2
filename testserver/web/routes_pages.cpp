// Web pages that check what the console's embedded browser lets a page do. "/pages/links.html" holds one
// link of each kind a page may try to open: a scheme no browser knows (left to the desktop, it would start
// whatever program registered it), a local file, an inline page, an ordinary web page of this server, and
// an inline page aimed at the page's own frame.

#include "procedureset.h"

KVTS_PROCEDURE_SET(web_pages)
{
    server.addHttpRoute(QStringLiteral("/pages/links.html"), [](const kvts::HttpRequest &, kvts::Dataset &) {
        kvts::HttpResponse r = kvts::HttpResponse::text(
            "<html><head><meta charset=\"utf-8\"><title>links</title>"
            "<style>a{display:block;font-size:32px;padding:4px}</style></head><body>"
            "<p><a id=\"unknown\" href=\"kvtest-unknown://open?from=page\">program link</a></p>"
            "<p><a id=\"file\" href=\"file:///etc/hostname\">local file</a></p>"
            "<p><a id=\"inline\" href=\"data:text/html,%3Ctitle%3Einline%3C/title%3E\">inline page</a></p>"
            "<p><a id=\"web\" href=\"/pages/landed.html\">web page</a></p>"
            "<p><a id=\"framed\" href=\"data:text/html,%3Cp%3Einline%3C/p%3E\" target=\"inner\">into the frame</a></p>"
            "<iframe name=\"inner\" src=\"about:blank\" width=\"200\" height=\"40\"></iframe>"
            "</body></html>");
        r.contentType = QByteArrayLiteral("text/html; charset=utf-8");
        return r;
    });
    server.addHttpRoute(QStringLiteral("/pages/landed.html"), [](const kvts::HttpRequest &, kvts::Dataset &) {
        kvts::HttpResponse r = kvts::HttpResponse::text(
            "<html><head><meta charset=\"utf-8\"><title>landed</title></head><body>landed</body></html>");
        r.contentType = QByteArrayLiteral("text/html; charset=utf-8");
        return r;
    });
}
