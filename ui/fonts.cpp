#include "ui/fonts.h"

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

} // namespace

QFont layoutFont(const QString& family, double points, bool bold)
{
    QFont font;
    font.setFamilies(familiesFor(family));
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    return font;
}

} // namespace quorbel::ui
