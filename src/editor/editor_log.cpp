/*
 * Defines the editor's log category, quiet below warnings until logging rules say otherwise.
 */
#include "editor_log.h"

Q_LOGGING_CATEGORY(lcChordEditor, "plimsy.editor", QtWarningMsg)
