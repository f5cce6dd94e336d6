#include "ui/fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

#include <cmath>

namespace quorbel::ui {

namespace {

QStringList familiesFor(const QString& family)
{
    static const QHash<QString, QStringList> kFallbacks{
        {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
        {"System", {"Liberation Sans", "DejaVu Sans"}},
        {"Terminal", {"Liberation Mono", "DejaVu Sans Mono"}},
        {"Courier New", {"Liberation Mono", "DejaVu Sans Mono"}},
        {"Garamond", {"Liberation Serif", "DejaVu Serif"}},
        {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
    };
    QStringList families{family};
    families.append(kFallbacks.value(family, {"Liberation Sans", "DejaVu Sans"}));
    return families;
}

// The first of the candidates that the system has, looked up once per layout
// family. A font that names a missing family first sends Qt looking through
// the system's fallbacks at its first use, which costs several milliseconds
// at start-up. The candidates are looked for in the list of installed
// families, read once: QFontDatabase::hasFamily asks the font configuration
// to resolve an alias on every call, a tenth of a millisecond each.
QStringList resolvedFamilies(const QString& family)
{
    static QHash<QString, QStringList> resolved;
    const auto it = resolved.constFind(family);
    if (it != resolved.constEnd()) {
        return *it;
    }
    static const QStringList installed = QFontDatabase::families();
    QStringList families = familiesFor(family);
    for (const QString& candidate : families) {
        if (installed.contains(candidate, Qt::CaseInsensitive)) {
            families = QStringList{candidate};
            break;
        }
    }
    resolved.insert(family, families);
    return families;
}

} // namespace

QFont layoutFont(const QString& family, double points, bool bold)
{
    QFont font;
    font.setFamilies(resolvedFamilies(family));
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    return font;
}

} // namespace quorbel::ui
