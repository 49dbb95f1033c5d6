#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace plimsy {

class DiskChangeWatch;
class FileCommands;
class SongDocument;

// The strip above the lines that says the open song's file was changed
// (or removed) by another program, with Reload and Keep Mine. It stays
// until one is chosen or the change is settled otherwise (saved over,
// another song opened).
class DiskChangeStrip : public QWidget
{
    Q_OBJECT

public:
    DiskChangeStrip(DiskChangeWatch &watch, FileCommands &files, SongDocument &document,
                    QWidget *parent = nullptr);

private:
    void showChange(bool gone);

    DiskChangeWatch &m_watch;
    FileCommands &m_files;
    SongDocument &m_document;
    QLabel *m_text;
    QPushButton *m_reload;
};

} // namespace plimsy
