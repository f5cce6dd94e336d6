#include "ui/web_page.h"

#include "series/data_folder.h"

#include <QCoreApplication>
#include <QDesktopServices>

namespace quorbel::ui {

QUrl webPageUrl()
{
    const QString configured = QStringLiteral(QUORBEL_WEB_PAGE);
    if (!configured.isEmpty()) {
        return QUrl(configured);
    }
    const std::filesystem::path web =
        shippedFolder(QCoreApplication::applicationDirPath().toStdU16String(), "web") / "index.html";
    return QUrl::fromLocalFile(QString::fromStdU16String(web.u16string()));
}

QString webPageCaption(const QUrl& url)
{
    return url.isLocalFile() ? QStringLiteral("страница программы") : url.toString();
}

void openWebPage()
{
    (void)QDesktopServices::openUrl(webPageUrl());
}

} // namespace quorbel::ui
