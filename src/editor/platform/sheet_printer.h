#pragma once

#include <functional>
#include <QString>

class QPagedPaintDevice;

namespace plimsy {

// The system's print dialog and printer.
class SheetPrinter
{
public:
    enum class Outcome { Printed, Cancelled };

    virtual ~SheetPrinter() = default;
    // Shows the print dialog for `jobName`; when the user confirms, calls
    // `paint` with the printer, set up for A4. `paint` may throw
    // ChordSheetError, which reaches the caller.
    virtual Outcome print(const QString &jobName,
                          const std::function<void(QPagedPaintDevice &)> &paint) = 0;
};

} // namespace plimsy
