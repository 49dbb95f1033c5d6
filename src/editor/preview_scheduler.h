#pragma once

#include "model/song.h"
#include "platform/one_shot_timer.h"
#include "platform/sheet_builder.h"
#include "sheet/pdf_layout_settings.h"

#include <functional>
#include <memory>
#include <QObject>
#include <QString>

namespace plimsy {

struct ChordSheetDocument;

// When the live preview is built, and what it shows: the first preview a
// moment after start, the debounce that lets a burst of edits cost one
// build, the generation that drops results a newer build has overtaken, and
// the newest sheet, page count, busy flag and failure reason. The builds
// themselves run on the SheetBuilder (a worker thread in the app).
class PreviewScheduler : public QObject
{
    Q_OBJECT

public:
    static constexpr int debounceMs = 300;
    static constexpr int firstPreviewDelayMs = 800;

    // `song` gives what to build at the moment a build starts, and `settings`
    // how (without it: the song's own layout values).
    PreviewScheduler(TimerFactory &timers, SheetBuilder &builder, std::function<Song()> song,
                     std::function<PdfLayoutSettings()> settings = {}, QObject *parent = nullptr);
    ~PreviewScheduler() override;

    // Restarts the debounce: the build follows once edits pause.
    void schedule();
    // Builds now: the debounce or the first-preview delay ran out.
    void build();
    // The first preview is not wanted any more (a sheet is on its way).
    void cancelFirstPreview();

    // The newest sheet that was built, or null (none yet, or an empty song).
    const std::shared_ptr<const ChordSheetDocument> &sheet() const { return m_sheet; }
    int pageCount() const { return m_pageCount; }
    bool isBuilding() const { return m_building; }
    // Why the newest build failed (the sheet shown is then out of date);
    // empty once a build succeeds again.
    const QString &error() const { return m_error; }

signals:
    // The sheet, the busy flag or the reason changed.
    void changed();

private:
    SheetBuilder &m_builder;
    std::function<Song()> m_song;
    std::function<PdfLayoutSettings()> m_settings;
    std::unique_ptr<OneShotTimer> m_debounce;
    std::unique_ptr<OneShotTimer> m_firstPreview;
    std::shared_ptr<const ChordSheetDocument> m_sheet;
    int m_pageCount = 0;
    int m_generation = 0;
    bool m_building = false;
    QString m_error;
};

} // namespace plimsy
