#pragma once

#include "file_dialogs.h"
#include "file_watcher.h"
#include "instance_launcher.h"
#include "one_shot_timer.h"
#include "preferences_store.h"
#include "sheet_builder.h"
#include "sheet_printer.h"
#include "user_prompts.h"

namespace plimsy {

// Everything the editor needs from the platform, so that it runs headless
// in tests with fakes and in the app with Qt's dialogs, QSettings and QTimer.
struct EditorPlatform
{
    FileDialogs &fileDialogs;
    PreferencesStore &preferences;
    UserPrompts &prompts;
    TimerFactory &timers;
    SheetBuilder &sheetBuilder;
    SheetPrinter &printer;
    InstanceLauncher &instances;
    // Tells when the open song's file may have changed on disk.
    FileWatcher &fileWatcher;
    // Tells when another window asks this one to come to the front.
    FileWatcher &showRequests;
    // Where every instance keeps its unsaved work.
    QString recoveryFolder;
};

} // namespace plimsy
