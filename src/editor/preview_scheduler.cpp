#include "preview_scheduler.h"

#include "editor_log.h"
#include "sheet/chord_sheet_pdf.h"
#include "sheet/pdf_layout_settings.h"

#include <QPointer>

namespace plimsy {

PreviewScheduler::PreviewScheduler(TimerFactory &timers, SheetBuilder &builder,
                                   std::function<Song()> song,
                                   std::function<PdfLayoutSettings()> settings, QObject *parent)
    : QObject(parent), m_builder(builder), m_song(std::move(song)), m_settings(std::move(settings))
{
    m_debounce = timers.createTimer([this] { build(); });
    m_firstPreview = timers.createTimer([this] { build(); });
    m_firstPreview->start(firstPreviewDelayMs);
}

PreviewScheduler::~PreviewScheduler() = default;

void PreviewScheduler::schedule()
{
    qCDebug(lcChordEditor) << "[ChordEditor] schedulePreviewUpdate called";
    m_debounce->start(debounceMs);
}

void PreviewScheduler::cancelFirstPreview()
{
    m_firstPreview->cancel();
}

void PreviewScheduler::build()
{
    const Song song = m_song();
    qCDebug(lcChordEditor) << "[ChordEditor] generatePreview called, song empty=" << song.isEmpty();
    // A sheet built for any reason is the first preview too: a later
    // first-preview build would only repeat it.
    m_firstPreview->cancel();
    // Every path moves the generation on, the empty one too: a build still
    // running must never put an old sheet over an empty song.
    const int generation = ++m_generation;
    if (song.isEmpty()) {
        qCDebug(lcChordEditor) << "[ChordEditor] Skipping preview: song is empty";
        m_building = false;
        m_sheet.reset();
        m_pageCount = 0;
        m_error.clear();
        emit changed();
        return;
    }
    m_building = true;
    emit changed();
    // The result comes back through this object's own pointer: a builder
    // that outlives the scheduler finds it gone and drops the result.
    QPointer<PreviewScheduler> self(this);
    const PdfLayoutSettings settings =
        m_settings ? m_settings() : PdfLayoutSettings::fromSong(song);
    m_builder.build(song, settings, [self, generation](SheetBuildResult result) {
        if (!self || generation != self->m_generation)
            return; // gone, or overtaken by a newer build
        self->m_building = false;
        if (result.sheet) {
            self->m_sheet = std::move(result.sheet);
            self->m_pageCount = result.pageCount;
            self->m_error.clear();
        } else {
            // The last good sheet stays, and the reason says it is out of date.
            qCWarning(lcChordEditor).noquote()
                << "[ChordEditor] Preview generation error:" << result.error;
            self->m_error = result.error;
        }
        emit self->changed();
    });
}

} // namespace plimsy
