/*
 * Shows and hides itself on the signals of the disk watch: changed fills in the message, settled
 * takes it away. Reload only calls the file commands and leaves the hiding to settled, while Keep
 * Mine hides the strip itself after updating the watch and the document.
 */
#include "disk_change_strip.h"

#include "disk_change_watch.h"
#include "file_commands.h"
#include "song_document.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace plimsy {

DiskChangeStrip::DiskChangeStrip(DiskChangeWatch &watch, FileCommands &files,
                                 SongDocument &document, QWidget *parent)
    : QWidget(parent), m_watch(watch), m_files(files), m_document(document)
{
    setObjectName(QStringLiteral("previewNote"));
    // A plain QWidget subclass paints a style sheet's background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 6, 0);
    row->setSpacing(8);
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    m_reload = new QPushButton(QStringLiteral("Reload"), this);
    auto *keep = new QPushButton(QStringLiteral("Keep Mine"), this);
    m_reload->setObjectName(QStringLiteral("textButton"));
    keep->setObjectName(QStringLiteral("textButton"));
    m_reload->setToolTip(QStringLiteral("Open the file as it is now (Undo brings back yours)"));
    keep->setToolTip(QStringLiteral("Keep your version; Save writes it over the file"));
    row->addWidget(m_text, 1);
    row->addWidget(m_reload);
    row->addWidget(keep);
    hide();

    connect(&m_watch, &DiskChangeWatch::changed, this, &DiskChangeStrip::showChange);
    connect(&m_watch, &DiskChangeWatch::settled, this, &QWidget::hide);
    connect(m_reload, &QPushButton::clicked, this, [this] { m_files.reloadFromDisk(); });
    connect(keep, &QPushButton::clicked, this, [this] {
        // Theirs is on disk, ours is not: ours is now the unsaved change.
        m_watch.acceptDisk();
        m_document.setUnsaved(true);
        hide();
    });
}

void DiskChangeStrip::showChange(bool gone)
{
    // Asked for at each change, so the message names the file open at that time.
    const QString name = m_files.currentFileName();
    m_text->setText(
        gone ? QStringLiteral("\u201c%1\u201d was moved or deleted by another program.").arg(name)
             : QStringLiteral("\u201c%1\u201d was changed by another program.").arg(name));
    // A file that is gone can't be reloaded, which leaves Keep Mine. Set both ways, so a later
    // change of an existing file brings Reload back.
    m_reload->setVisible(!gone);
    show();
}

} // namespace plimsy
