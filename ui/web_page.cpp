#include "ui/web_page.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>

namespace quorbel::ui {

QUrl webPageUrl()
{
    const QString configured = QStringLiteral(QUORBEL_WEB_PAGE);
    if (!configured.isEmpty()) {
        return QUrl(configured);
    }
    return QUrl::fromLocalFile(QDir(QCoreApplication::applicationDirPath()).filePath("web/index.html"));
}

void openWebPage()
{
    (void)QDesktopServices::openUrl(webPageUrl());
}

} // namespace quorbel::ui
