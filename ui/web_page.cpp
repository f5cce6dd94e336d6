#include "ui/web_page.h"

#include "files/data_folder.h"
#include "ui/settings_store.h"

#include <QDesktopServices>

namespace quorbel::ui {

QUrl webPageUrl()
{
    const QString configured = QStringLiteral(QUORBEL_WEB_PAGE);
    if (!configured.isEmpty()) {
        return QUrl(configured);
    }
    const std::filesystem::path web = files::shippedFolder(programFolder(), "web") / "index.html";
    if (qtNamesExactly(web)) {
        return QUrl::fromLocalFile(toQString(web));
    }
    // A folder name that is not valid UTF-8 keeps its bytes, percent-encoded.
    return QUrl::fromEncoded("file://" + QByteArray::fromStdString(web.string()).toPercentEncoding("/"));
}

QString webPageCaption(const QUrl& url)
{
    // Only the scheme is tested, so a file: address set at build time gets this caption too.
    return url.isLocalFile() ? QStringLiteral("страница программы") : url.toString();
}

void openWebPage()
{
    (void)QDesktopServices::openUrl(webPageUrl());
}

} // namespace quorbel::ui
