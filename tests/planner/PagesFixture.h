#pragma once

// A documents tree of day pages for the tests of the views that gather items across days
// and projects.
#include "foundation/Clock.h"
#include "foundation/PlannerDir.h"
#include "planner/DayPage.h"
#include "planner/ProjectFolders.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The project's page of the day, its calendar folder made first as the week view makes it.
inline QString MadePagePath(const taldrin::TDir& dir, const QString& project, const QDate& day)
{
    const taldrin::ProjectFolders folders(dir, project);
    folders.EnsureCalendarDir();
    return folders.Pages().PagePath(day);
}

struct PagesFixture : ::testing::Test {
    taldrin::TDir dir{TestEnvironment::home() + QStringLiteral("/program/")};
    // Each test its own documents tree, also when the cases share one process.
    QTemporaryDir documents{TestEnvironment::home() + QStringLiteral("/docs-XXXXXX")};

    PagesFixture() { dir.DocumentsDir = documents.path() + u'/'; }

    // Tuesday 19 June 2012, mid-morning.
    const QDate today{2012, 6, 19};
    const QDateTime now{today, QTime(10, 30)};

    QString pagePath(const QString& project, const QDate& day) const
    {
        return dir.DocumentsDir + project + QStringLiteral("/calendar/") +
               taldrin::DayFileName(day);
    }
    // Writes a page, creating the project's folders.
    void write(const QString& project, const QDate& day, const QStringList& lines) const
    {
        ASSERT_TRUE(taldrin::SaveDayPage(MadePagePath(dir, project, day), lines));
    }
    void write(const QString& project, int daysFromToday, const QStringList& lines) const
    {
        write(project, today.addDays(daysFromToday), lines);
    }
    QStringList read(const QString& project, int daysFromToday) const
    {
        return taldrin::LoadDayPage(pagePath(project, today.addDays(daysFromToday)));
    }
    bool exists(const QString& project, int daysFromToday) const
    {
        return QFileInfo::exists(pagePath(project, today.addDays(daysFromToday)));
    }
    bool folderExists(const QString& project) const
    {
        return QFileInfo::exists(dir.DocumentsDir + project);
    }
};
