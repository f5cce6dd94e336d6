#pragma once
// Stands in for the desktop's handler of an address scheme, to see which
// pages the program asks to open:
// QDesktopServices::setUrlHandler("file", &catcher, "open").

#include <QList>
#include <QObject>
#include <QUrl>

namespace quorbel::test {

class UrlCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS: // NOLINT(readability-redundant-access-specifiers): the section moc reads slots from
    void open(const QUrl& url) { urls.append(url); }
};

} // namespace quorbel::test
