#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace quorbel::ui {

bool installQtRussian(QCoreApplication& app)
{
    // The interface is Russian whatever the user's locale, so no locale
    // lookup: one file, memory-mapped by the translator.
    static bool installed = false;
    if (installed) {
        return true;
    }
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    installed = QCoreApplication::installTranslator(translator);
    return installed;
}

} // namespace quorbel::ui
