#pragma once

#include "sheet_builder.h"

#include <QObject>
#include <QThreadPool>

namespace plimsy {

// Builds on a worker thread; the callback runs on the thread that owns this
// object, and never after it is gone. A newer build drops the ones still
// waiting: their callbacks never come.
class ThreadPoolSheetBuilder : public QObject, public SheetBuilder
{
    Q_OBJECT

public:
    explicit ThreadPoolSheetBuilder(QObject *parent = nullptr);
    ~ThreadPoolSheetBuilder() override;

    void build(Song song, PdfLayoutSettings settings,
               std::function<void(SheetBuildResult)> onFinished) override;

private:
    QThreadPool m_pool;
};

} // namespace plimsy
