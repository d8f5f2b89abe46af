#pragma once

#include "fitness/body/widgets/BodyPages.h"
#include "tests/fitness/widgets/FitnessFixture.h"

#include <QToolButton>

// The main window with the body pages registered, started on June 19, 2012 at 10:30.
struct BodyWindow : FitnessWindow {
    using FitnessWindow::FitnessWindow;

    fitness::TForm1& start()
    {
        form = std::make_unique<fitness::TForm1>(program.path());
        fitness::RegisterBodyPages(*form);
        form->Timer1Timer();
        return *form;
    }
    QString weightDir() const { return dataDir() + "Weight/"; }
    QString exerciseDir() const { return dataDir() + "Exercise/"; }
    QString heartDir() const { return dataDir() + "Heart/"; }

    template <typename T> T* child(const char* name) const
    {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    template <typename T> T* page() const
    {
        T* p = form->findChild<T*>();
        EXPECT_NE(p, nullptr);
        return p;
    }
    // A control of one page (the pages share some names).
    template <typename Page, typename T> T* in(const char* name) const
    {
        T* w = page<Page>()->template findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void select(const char* button) const { child<QToolButton>(button)->click(); }

    // A month of weights, workouts and readings up to June 19, 2012, written as the views
    // write them.
    void plantMonth() const;
};
