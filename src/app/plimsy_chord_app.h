#pragma once

#include <memory>
#include <QObject>
#include <QString>

class QApplication;

namespace plimsy {

class ChordEditorWindow;
class PreferencesStore;

// The root of the app: holds the theme in force (light or dark, never the
// system's choice), writes "dark_mode" on every toggle and owns the window.
class PlimsyChordApp : public QObject
{
    Q_OBJECT

public:
    static inline const QString darkModeKey = QStringLiteral("dark_mode");

    PlimsyChordApp(QApplication &app, PreferencesStore &preferences, bool initialDarkMode,
                   const QString &recoveryFolder);
    ~PlimsyChordApp() override;

    ChordEditorWindow &window() { return *m_window; }
    bool isDark() const { return m_dark; }
    void toggleTheme();

private:
    void applyTheme();

    QApplication &m_app;
    PreferencesStore &m_preferences;
    bool m_dark;
    std::unique_ptr<ChordEditorWindow> m_window;
};

} // namespace plimsy
