/*
 * Builds POST requests for the browser engine, method and body first, then the form header.
 */
#include "widgets/web/webpost.h"

void proc_MakePostData(const QByteArray &data, QWebEngineHttpRequest &element)
{
    element.setMethod(QWebEngineHttpRequest::Post);
    element.setPostData(data);
}

namespace kv {

QWebEngineHttpRequest postRequest(const QUrl &url, const QByteArray &formBody)
{
    QWebEngineHttpRequest request(url);
    proc_MakePostData(formBody, request);
    // Only labels the body; formBody must arrive already form-encoded.
    request.setHeader(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded"));
    return request;
}

} // namespace kv
