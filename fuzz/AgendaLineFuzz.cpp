// The agenda's line parser: a click on a list line, against a project's page of 14 March 2024.
// The input's first line is the clicked list line; the rest is the page.

#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "fuzz/FuzzSupport.h"
#include "planner/Agenda.h"
#include "planner/DayPage.h"
#include "planner/ProjectFolders.h"

#include <QDir>

#include <memory>

using namespace taldrin;

namespace
{

const QDate kDay(2024, 3, 14);
const QString kProject = QStringLiteral("Work");

TDir& plannerDir()
{
    static std::unique_ptr<TDir> dir;
    if (!dir) {
        dir = std::make_unique<TDir>(fuzz::home() + QStringLiteral("/program/"));
        dir->DocumentsDir = fuzz::scratch() + QStringLiteral("docs/");
        QDir().mkpath(dir->DocumentsDir);
    }
    return *dir;
}

QStringList pageLines(const QString& path)
{
    return TextFile::splitLines(TextFile::decode(fuzz::readBytes(path)));
}

// After a click that reported a change: the same lines, at most one of them ticked or
// unticked.
void checkToggledOnce(const QStringList& before, const QStringList& after)
{
    FUZZ_CHECK_EQ(qint64(after.size()), qint64(before.size()));
    qsizetype changed = 0;
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (after.at(i) == before.at(i))
            continue;
        ++changed;
        FUZZ_CHECK_EQ(after.at(i), ToggleCompleted(before.at(i)));
    }
    FUZZ_CHECK(changed <= 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray lineBytes;
    QByteArray page;
    fuzz::splitFirstLine(fuzz::bytesOf(data, size), &lineBytes, &page);
    TDir& dir = plannerDir();
    const QString path = ProjectFolders(dir, kProject).EnsureCalendarDir() + DayFileName(kDay);
    fuzz::plant(path, page);
    const QStringList before = pageLines(path);

    // A click on any line: a page changes only by one line ticked or unticked.
    const QString line = QString::fromUtf8(lineBytes);
    QString error;
    if (ToggleAgendaLine(dir, kProject, line, &error)) {
        checkToggledOnce(before, pageLines(path));
    } else {
        FUZZ_CHECK_EQ(fuzz::readBytes(path), page);
        FUZZ_CHECK(error.isEmpty());
    }

    // Every line the agenda lists finds its item again (an empty item aside: it holds nothing
    // to find).
    fuzz::plant(path, page);
    const AgendaLists lists = BuildAgenda(dir, kProject, 0, QDateTime(kDay, QTime(9, 0)));
    const QString prefix = AgendaPrefix(kDay);
    for (const AgendaList* list : {&lists.upcoming, &lists.completed}) {
        const QStringList listed = list->lines();
        for (qsizetype i = 0; i < listed.size() && i < 4; ++i) {
            const QString& shown = listed.at(i);
            FUZZ_CHECK(shown.startsWith(prefix));
            if (IsBlankLine(shown.mid(prefix.size())))
                continue;
            fuzz::plant(path, page);
            if (!ToggleAgendaLine(dir, kProject, shown, &error))
                fuzz::fail("listed line found", __FILE__, __LINE__, fuzz::show(shown));
            checkToggledOnce(before, pageLines(path));
        }
    }
    return 0;
}
