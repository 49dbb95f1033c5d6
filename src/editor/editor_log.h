#pragma once

#include <QLoggingCategory>

// The editor's diagnostics ("plimsy.editor"; warnings on by default).
Q_DECLARE_LOGGING_CATEGORY(lcChordEditor)
