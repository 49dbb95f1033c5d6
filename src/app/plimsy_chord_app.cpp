/*
 * Applies the starting theme, builds the window and switches both when the window asks for it.
 * m_dark is the one record of the current theme; the colours are looked up from it each time.
 */
#include "plimsy_chord_app.h"

#include "chord_editor_controller.h"
#include "chord_editor_window.h"
#include "platform/preferences_store.h"
#include "theme/theme.h"
#include "theme/theme_applier.h"
#include "widgets/window/cross_fade.h"

#include <QApplication>

namespace plimsy {

PlimsyChordApp::PlimsyChordApp(QApplication &app, PreferencesStore &preferences,
                               bool initialDarkMode, const QString &recoveryFolder)
    : m_app(app), m_preferences(preferences), m_dark(initialDarkMode)
{
    // Before the window is built, so its widgets are created under the right style and palette.
    ThemeApplier::apply(m_app, Theme::forMode(m_dark));
    m_window =
        std::make_unique<ChordEditorWindow>(m_preferences, Theme::forMode(m_dark), recoveryFolder);
    connect(m_window.get(), &ChordEditorWindow::toggleThemeRequested, this,
            &PlimsyChordApp::toggleTheme);
}

// Defined here because the header only forward-declares ChordEditorWindow, and unique_ptr needs
// the full type to delete it.
PlimsyChordApp::~PlimsyChordApp() = default;

void PlimsyChordApp::toggleTheme()
{
    m_dark = !m_dark;
    // Must come before applyTheme(), while the central widget still has the old colours to fade
    // from.
    CrossFade::start(m_window->centralWidget());
    applyTheme();
    m_preferences.setBool(darkModeKey, m_dark);
}

void PlimsyChordApp::applyTheme()
{
    const Theme &theme = Theme::forMode(m_dark);
    ThemeApplier::apply(m_app, theme);
    m_window->applyTheme(theme);
}

} // namespace plimsy
