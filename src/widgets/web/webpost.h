#pragma once
// Request bodies for the embedded browser: pages that expect a POST get exactly the bytes given.

#include <QByteArray>
#include <QUrl>
#include <QWebEngineHttpRequest>

// Makes element a POST request whose body is exactly data (the target address stays as set).
void proc_MakePostData(const QByteArray &data, QWebEngineHttpRequest &element);

namespace kv {
// A POST request of a form body to url, ready for QWebEngineView::load.
QWebEngineHttpRequest postRequest(const QUrl &url, const QByteArray &formBody);
} // namespace kv
