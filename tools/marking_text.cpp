#include "tools/marking_text.h"

#include <QLocale>

namespace quorbel::ui {

std::string decimalSeparator()
{
    return QLocale::system().decimalPoint().toStdString();
}

} // namespace quorbel::ui
