/*
 * Registers a factory for the Eat view. Each call builds a TfrmEat diary on the given panel,
 * passing the owner's food folder, or an empty path when the owner has no folder set, and returns
 * the diary as both parts of the page.
 */
#include "fitness/food/widgets/FoodPages.h"

#include "fitness/DayMarkers.h"
#include "fitness/FitnessDir.h"
#include "fitness/food/widgets/FrmEat.h"
#include "fitness/widgets/Form1.h"

namespace fitness
{

void RegisterFoodPages(TForm1& form)
{
    form.SetModulePageFactory(View::Eat, [](TForm1& owner, QWidget* panel) {
        auto* diary = new TfrmEat(owner.Dir() ? owner.Dir()->FoodDir : QString(), panel);
        return TForm1::ModulePage{diary, diary};
    });
}

} // namespace fitness
