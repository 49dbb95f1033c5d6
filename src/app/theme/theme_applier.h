#pragma once

#include "theme.h"

class QApplication;

namespace plimsy {

// Puts a theme in force for the whole application: the palette for Qt's own
// controls and one style sheet, built from the theme, for ours. Widgets name
// their roles with object names and properties; no colour is set per widget.
class ThemeApplier
{
public:
    static void apply(QApplication &app, const Theme &theme);
    static QString styleSheet(const Theme &theme);
};

} // namespace plimsy
