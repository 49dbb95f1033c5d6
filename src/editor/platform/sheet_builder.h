#pragma once

#include "model/song.h"
#include "sheet/chord_sheet_pdf.h"
#include "sheet/pdf_layout_settings.h"

#include <functional>
#include <memory>
#include <QByteArray>
#include <QString>

namespace plimsy {

// The outcome of one chord sheet build for the preview: the laid-out sheet,
// which the preview paints with the same painter that prints (no PDF is
// made for it).
struct SheetBuildResult
{
    std::shared_ptr<const ChordSheetDocument> sheet; // null when the build failed
    int pageCount = 0;
    QString error; // the reason, for the user, when it failed
};

// Runs chord sheet builds away from the GUI thread and reports each result
// back on it. The song and settings are copies: the editor goes on editing
// while a build runs.
class SheetBuilder
{
public:
    virtual ~SheetBuilder() = default;
    virtual void build(Song song, PdfLayoutSettings settings,
                       std::function<void(SheetBuildResult)> onFinished) = 0;
};

} // namespace plimsy
