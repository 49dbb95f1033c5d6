/*
 * Stands in for what the editor asks of the system, so tests can drive it without real dialogs,
 * clocks, printers or other windows. Each fake records what it was asked or replies from queues
 * and switches that a test sets; an empty queue gives the reply of a user who backs out. Timers
 * and sheet builds do not run on their own: a test fires the timer, which may queue a build, then
 * finishes that build by its index. FakePlatform owns the fakes, and several editors made from it
 * share them all, the recovery folder included.
 */
#pragma once

#include "platform/editor_platform.h"
#include "sheet/chord_sheet_pdf.h"

#include <deque>
#include <QBuffer>
#include <QHash>
#include <QList>
#include <QPdfWriter>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

namespace plimsy::testing {

// Answers file dialogs from a queue (nullopt = cancelled) and records what
// was asked.
class FakeFileDialogs : public FileDialogs
{
public:
    std::deque<std::optional<QString>> answers;
    QList<FileTypeGroup> askedTypes; // the first group of each dialog
    // Save dialogs add to askedTypes but not here, so the two lists stop lining up after a
    // saveFile.
    QList<QList<FileTypeGroup>> askedGroups;
    QStringList suggestedNames;

    std::optional<QString> openFile(const QList<FileTypeGroup> &types) override
    {
        askedTypes.append(types.value(0));
        askedGroups.append(types);
        return next();
    }
    // An answer of several lines: the files chosen together.
    QStringList openFiles(const QList<FileTypeGroup> &types) override
    {
        // Goes through openFile, so the dialog is recorded once and takes one answer from the
        // queue. A cancelled dialog gives an empty list.
        const std::optional<QString> answer = openFile(types);
        return answer ? answer->split(u'\n') : QStringList();
    }
    int foldersAsked = 0;
    std::optional<QString> openFolder() override
    {
        ++foldersAsked;
        return next();
    }
    std::optional<QString> saveFile(const FileTypeGroup &types,
                                    const QString &suggestedName) override
    {
        askedTypes.append(types);
        suggestedNames.append(suggestedName);
        return next();
    }

private:
    std::optional<QString> next()
    {
        // An empty queue looks the same to the editor as a cancelled dialog, so an unexpected
        // question does not stop the test by itself.
        if (answers.empty())
            return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class FakePreferences : public PreferencesStore
{
public:
    QHash<QString, QVariant> values;
    QHash<QString, int> textWrites; // per key

    std::optional<bool> boolValue(const QString &key) const override
    {
        const QVariant value = values.value(key);
        // Only a value stored as a bool counts. The text "true" could be converted, but gives
        // nullopt here.
        if (value.typeId() != QMetaType::Bool)
            return std::nullopt;
        return value.toBool();
    }
    std::optional<QString> textValue(const QString &key) const override
    {
        if (!values.contains(key))
            return std::nullopt;
        return values.value(key).toString();
    }
    void setBool(const QString &key, bool value) override { values.insert(key, value); }
    void setText(const QString &key, const QString &value) override
    {
        values.insert(key, value);
        ++textWrites[key];
    }
};

class FakePrompts : public UserPrompts
{
public:
    QStringList errors;
    QStringList notes;
    QList<Confirmation> questions;
    // Shared by confirm and, when saveAnswers is empty, by askToSave, so the answers must be
    // queued in the order the questions come.
    std::deque<bool> answers;
    QStringList saveQuestions; // the song names asked about
    std::deque<UnsavedAnswer> saveAnswers;

    QList<QList<RecoverableSong>> recoveryQuestions;
    std::deque<RecoveryAnswer> recoveryAnswers; // none left: "later"

    RecoveryAnswer askRecovery(const QList<RecoverableSong> &songs) override
    {
        recoveryQuestions.append(songs);
        if (recoveryAnswers.empty())
            return {};
        const RecoveryAnswer answer = recoveryAnswers.front();
        recoveryAnswers.pop_front();
        return answer;
    }
    void showError(const QString &message) override { errors.append(message); }
    void showNote(const QString &message) override { notes.append(message); }
    // Save, Don't Save or Cancel: from saveAnswers; when none are given, a
    // yes from `answers` goes on without saving and a no cancels.
    UnsavedAnswer askToSave(const QString &songName) override
    {
        saveQuestions.append(songName);
        if (!saveAnswers.empty()) {
            const UnsavedAnswer answer = saveAnswers.front();
            saveAnswers.pop_front();
            return answer;
        }
        if (answers.empty())
            return UnsavedAnswer::Cancel;
        const bool answer = answers.front();
        answers.pop_front();
        // Neither a yes nor a no from this queue can mean Save; a test that wants saving fills
        // saveAnswers.
        return answer ? UnsavedAnswer::Discard : UnsavedAnswer::Cancel;
    }
    std::deque<ChoiceAnswer> choiceAnswers; // none left: Cancel
    ChoiceAnswer choose(const Confirmation &question) override
    {
        questions.append(question);
        if (choiceAnswers.empty())
            return ChoiceAnswer::Cancel;
        const ChoiceAnswer answer = choiceAnswers.front();
        choiceAnswers.pop_front();
        return answer;
    }
    bool confirm(const Confirmation &question) override
    {
        questions.append(question);
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Timers that only run when a test fires them.
class FakeTimer : public OneShotTimer
{
public:
    explicit FakeTimer(std::function<void()> onTimeout) : m_onTimeout(std::move(onTimeout)) {}

    void start(int milliseconds) override
    {
        // Starting a running timer replaces its interval and is counted again, as when a debounce
        // is pushed back.
        interval = milliseconds;
        active = true;
        ++starts;
    }
    void cancel() override { active = false; }
    bool isActive() const override { return active; }
    void fire()
    {
        // Cleared before the callback, so that a callback which starts the timer again leaves it
        // active. The flag is not looked at first: firing also runs a timer that was cancelled or
        // never started.
        active = false;
        m_onTimeout();
    }

    int interval = 0;
    int starts = 0;
    bool active = false;

private:
    std::function<void()> m_onTimeout;
};

class FakeTimers : public TimerFactory
{
public:
    // In order of creation, which tests use to pick a timer. The caller of createTimer owns the
    // timer, so a pointer here is good only while that owner lives.
    QList<FakeTimer *> created;

    std::unique_ptr<OneShotTimer> createTimer(std::function<void()> onTimeout) override
    {
        auto timer = std::make_unique<FakeTimer>(std::move(onTimeout));
        created.append(timer.get());
        return timer;
    }
    FakeTimer *withInterval(int milliseconds) const
    {
        // Finds the first timer whose latest start used this interval; one not yet started has 0.
        for (FakeTimer *timer : created) {
            if (timer->interval == milliseconds)
                return timer;
        }
        return nullptr;
    }
};

// Keeps every build until the test finishes it, in any order.
class FakeSheetBuilder : public SheetBuilder
{
public:
    struct Job
    {
        Song song;
        PdfLayoutSettings settings;
        std::function<void(SheetBuildResult)> onFinished;
    };
    // Jobs stay in the list after finishing, so indexes do not shift and an older build can be
    // finished after a newer one.
    QList<Job> jobs;

    void build(Song song, PdfLayoutSettings settings,
               std::function<void(SheetBuildResult)> onFinished) override
    {
        jobs.append(Job{std::move(song), settings, std::move(onFinished)});
    }
    QHash<qsizetype, std::shared_ptr<const ChordSheetDocument>> sheets; // by job
    // Finishes job `index` with a sheet of blank pages, or with an error.
    void finish(qsizetype index, int pageCount = 1, const QString &error = {})
    {
        SheetBuildResult result;
        if (error.isEmpty()) {
            auto sheet = std::make_shared<ChordSheetDocument>();
            sheet->layout.pages.resize(pageCount);
            // The sheet is also kept by job index, so a test can compare it with the one the
            // editor holds.
            result.sheet = sheets[index] = std::move(sheet);
            result.pageCount = pageCount;
        } else {
            result.error = error;
        }
        jobs[index].onFinished(result);
    }
};

class FakePrinter : public SheetPrinter
{
public:
    QStringList jobNames;
    bool confirm = true;
    int pagesPainted = 0;

    Outcome print(const QString &jobName,
                  const std::function<void(QPagedPaintDevice &)> &paint) override;
};

// Records the windows it was asked to open.
class FakeLauncher : public InstanceLauncher
{
public:
    QStringList opened;
    bool succeeds = true;
    bool openRecovered(const QString &id) override
    {
        opened.append(id);
        return succeeds;
    }
};

// The path watched, and a way to say it changed (as the system would).
class FakeFileWatcher : public FileWatcher
{
public:
    QString path;
    std::function<void()> onChange;
    void watch(const QString &watched, std::function<void()> changed) override
    {
        // A second watch replaces the first: there is one path and one callback at a time.
        path = watched;
        onChange = std::move(changed);
    }
    void unwatch() override
    {
        path.clear();
        onChange = nullptr;
    }
    void notify()
    {
        if (onChange)
            onChange();
    }
};

struct FakePlatform
{
    FakeFileDialogs fileDialogs;
    FakePreferences preferences;
    FakePrompts prompts;
    FakeTimers timers;
    FakeSheetBuilder sheetBuilder;
    FakePrinter printer;
    FakeLauncher launcher;
    FakeFileWatcher fileWatcher;
    FakeFileWatcher showRequests;
    QTemporaryDir recovery; // shared by every instance made from this platform

    EditorPlatform platform()
    {
        // The order must follow EditorPlatform's fields. The two file watchers have the same type,
        // so swapping them would still compile and send notices to the wrong place.
        return {fileDialogs, preferences, prompts,     timers,       sheetBuilder,
                printer,     launcher,    fileWatcher, showRequests, recovery.path()};
    }
};

// Paints onto a PDF writer in memory, as a printer would be painted.
inline SheetPrinter::Outcome
FakePrinter::print(const QString &jobName, const std::function<void(QPagedPaintDevice &)> &paint)
{
    jobNames.append(jobName);
    // A cancelled print still leaves its job name, but paint is not called and pagesPainted keeps
    // its old value.
    if (!confirm)
        return Outcome::Cancelled;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // 7200 dots per inch makes 100 device units to a point.
    writer.setResolution(7200);
    ChordSheetDocument::setupDevice(writer);
    paint(writer);
    // The line break in the pattern keeps the page tree's "/Type /Pages" out of the count. The
    // last page is written when the painter ends, so paint has to end its painter before it
    // returns.
    pagesPainted = int(bytes.count("/Type /Page\n"));
    return Outcome::Printed;
}

} // namespace plimsy::testing
