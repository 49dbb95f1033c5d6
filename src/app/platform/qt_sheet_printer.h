#pragma once

#include "platform/sheet_printer.h"

class QWidget;

namespace plimsy {

// The system's print dialog (QPrintDialog) and QPrinter, set up for A4 with
// no margins of its own: the sheet brings its margins.
class QtSheetPrinter : public SheetPrinter
{
public:
    explicit QtSheetPrinter(QWidget *parent) : m_parent(parent) {}

    Outcome print(const QString &jobName,
                  const std::function<void(QPagedPaintDevice &)> &paint) override;

private:
    QWidget *m_parent;
};

} // namespace plimsy
