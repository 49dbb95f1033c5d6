#pragma once

#include "model/set_list.h"
#include "performance_view.h"

#include <memory>
#include <QList>
#include <QObject>
#include <QString>

class QWidget;

namespace plimsy {

class ChordEditorController;
class FileDialogs;
class LibraryWatch;
class SnackBar;

// The way from the desk to the stage, as the window's View menu reaches
// it: the library (kept in step with the song files while the app runs),
// the set list, and the performance view for the open song, a library
// song or a set.
class StageDesk : public QObject
{
    Q_OBJECT

public:
    StageDesk(QWidget &window, FileDialogs &dialogs, ChordEditorController &controller,
              SnackBar &snackBar);
    ~StageDesk() override;

    // Another index than the user's (tests); no dialog of the library may
    // be open.
    void setLibraryPath(const QString &path);
    LibraryWatch &library();
    // Brings an index that is there up to date behind the window's first
    // paint; a user without a library gets no index file.
    void updateLibraryInBackground();

    void showLibrary();
    void showSetList();
    void perform();
    void performSet();
    void performSetList(const SetList &set, const QString &base);

signals:
    // The stage closed: the window takes the keyboard back.
    void stageClosed();

private:
    void openStage(const QList<StageSong> &songs);
    QString libraryPath() const;

    QWidget &m_window;
    FileDialogs &m_dialogs;
    ChordEditorController &m_controller;
    SnackBar &m_snackBar;
    QString m_libraryPath;
    std::unique_ptr<LibraryWatch> m_library;
    StageLayout m_stageLayout = StageLayout::OneColumn;
    bool m_holdAtRepeats = false;
};

} // namespace plimsy
