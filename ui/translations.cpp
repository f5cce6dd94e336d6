#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace quorbel::ui {

namespace {

// The few texts of Qt's own file dialog that its Russian file lacks: the
// kinds in the dialog's list («Folder» in its Type column).
class MissingQtRussian final : public QTranslator {
public:
    using QTranslator::QTranslator;

    [[nodiscard]] bool isEmpty() const override { return false; }
    [[nodiscard]] QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                                    int /*n*/) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) {
            return {};
        }
        static constexpr struct {
            const char* english;
            const char* russian;
        } kTexts[] = {{"Folder", "Папка"},
                      {"Drive", "Диск"},
                      {"File", "Файл"},
                      {"%1 File", "Файл %1"},
                      {"Unknown", "Неизвестно"}};
        for (const auto& text : kTexts) {
            if (qstrcmp(source, text.english) == 0) {
                return QString::fromUtf8(text.russian);
            }
        }
        return {};
    }
};

} // namespace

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
    QCoreApplication::installTranslator(new MissingQtRussian(&app));
    return installed;
}

} // namespace quorbel::ui
