/*
 * Installs the factories the main window calls to build its weight, exercise and heart pages
 * inside the given panels. Each factory returns an empty ModulePage while the owner has no
 * directory set. Otherwise it creates the page as a child of the panel. The weight and exercise
 * pages are given a callback that repaints the calendar after they write data.
 */
#include "fitness/body/widgets/BodyPages.h"

#include "fitness/DayMarkers.h"
#include "fitness/body/widgets/FrmExercise.h"
#include "fitness/body/widgets/FrmHeart.h"
#include "fitness/body/widgets/FrmWeight.h"
#include "fitness/widgets/Form1.h"
#include "fitness/widgets/MyCalendar.h"

namespace fitness
{

namespace
{

// The grid's markers follow what the page has just saved.
std::function<void()> repaintGrid(TForm1& owner)
{
    // Owner is captured by reference, so the form must outlive the page holding this callback.
    // Calendar is checked on every call because it may be null.
    return [&owner] {
        if (owner.Calendar())
            owner.Calendar()->update();
    };
}

} // namespace

void RegisterBodyPages(TForm1& form)
{
    form.SetModulePageFactory(View::Weight, [](TForm1& owner, QWidget* panel) {
        if (!owner.Dir())
            return TForm1::ModulePage{};
        auto* page = new TfrmWeight(owner.Dir()->WeightDir, owner.Config(), panel);
        page->SetDataChanged(repaintGrid(owner));
        return TForm1::ModulePage{page, page};
    });
    form.SetModulePageFactory(View::Exercise, [](TForm1& owner, QWidget* panel) {
        if (!owner.Dir())
            return TForm1::ModulePage{};
        const TDir& dir = *owner.Dir();
        auto* page = new TfrmExercise(dir.ExerciseDir, dir.ConfigDir, dir.ProgramConfigDir, panel);
        page->SetDataChanged(repaintGrid(owner));
        return TForm1::ModulePage{page, page};
    });
    form.SetModulePageFactory(View::Heart, [](TForm1& owner, QWidget* panel) {
        if (!owner.Dir())
            return TForm1::ModulePage{};
        // The heart page gets no data-changed callback, so its writes do not repaint the calendar.
        auto* page = new TfrmHeart(owner.Dir()->HeartDir, panel);
        return TForm1::ModulePage{page, page};
    });
}

} // namespace fitness
