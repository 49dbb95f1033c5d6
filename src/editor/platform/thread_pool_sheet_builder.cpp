#include "thread_pool_sheet_builder.h"

#include "pool_reply.h"
#include "sheet/chord_sheet_error.h"
#include "sheet/chord_sheet_pdf.h"

namespace plimsy {

ThreadPoolSheetBuilder::ThreadPoolSheetBuilder(QObject *parent) : QObject(parent)
{
    // One build at a time: only the newest sheet is ever shown, so builds
    // never need to run side by side.
    m_pool.setMaxThreadCount(1);
}

ThreadPoolSheetBuilder::~ThreadPoolSheetBuilder()
{
    m_pool.clear();
    m_pool.waitForDone();
}

void ThreadPoolSheetBuilder::build(Song song, PdfLayoutSettings settings,
                                   std::function<void(SheetBuildResult)> onFinished)
{
    // Builds still waiting are older than this one: they are dropped before
    // they start (one running goes on; its result is then stale).
    m_pool.clear();
    runOnPoolAndReply<SheetBuildResult>(
        m_pool, this,
        [song = std::move(song), settings] {
            SheetBuildResult result;
            try {
                auto sheet =
                    std::make_shared<ChordSheetDocument>(buildChordSheetPdf(song, settings));
                result.pageCount = sheet->pageCount();
                result.sheet = std::move(sheet);
            } catch (const ChordSheetError &error) {
                result.error = QString::fromUtf8(error.what());
            } catch (const std::exception &error) {
                result.error = QStringLiteral("The chord sheet could not be built: %1")
                                   .arg(QString::fromUtf8(error.what()));
            }
            return result;
        },
        std::move(onFinished));
}

} // namespace plimsy
