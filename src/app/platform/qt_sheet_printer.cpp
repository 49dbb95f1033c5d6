/*
 * Lets the user pick a printer, then has the caller's function draw on it; on Cancel that function
 * is never called.
 */
#include "qt_sheet_printer.h"

#include "sheet/chord_sheet_pdf.h"

#include <QPrintDialog>
#include <QPrinter>

namespace plimsy {

SheetPrinter::Outcome QtSheetPrinter::print(const QString &jobName,
                                            const std::function<void(QPagedPaintDevice &)> &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    printer.setFullPage(true);
    // Done before the dialog opens, so the user's own changes there come later and are in force
    // when paint() runs.
    ChordSheetDocument::setupDevice(printer);
    QPrintDialog dialog(&printer, m_parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    if (dialog.exec() != QDialog::Accepted)
        return Outcome::Cancelled;
    paint(printer);
    return Outcome::Printed;
}

} // namespace plimsy
