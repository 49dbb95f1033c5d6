/*
 * Loads fonts from the program's Qt resources, so they need not be installed on the system.
 */
#include "app_fonts.h"

#include "theme/theme.h"

#include <QApplication>
#include <QFontDatabase>

namespace plimsy {

// Call only once the QApplication exists: the font database needs it.
void registerAppFonts()
{
    for (const char *face :
         {":/fonts/MPLUSRounded1c-Regular.ttf", ":/fonts/MPLUSRounded1c-Bold.ttf",
          ":/plimsy/fonts/MPLUS1Code-variable.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(face));
    QApplication::setFont(QFont(Theme::uiFontFamily));
}

} // namespace plimsy
