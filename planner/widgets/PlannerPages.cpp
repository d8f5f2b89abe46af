#include "planner/widgets/PlannerPages.h"

#include "planner/PageRegistry.h"
#include "planner/widgets/TAgendaPage.h"

namespace taldrin
{

void RegisterPlannerPages(PageRegistry& registry)
{
    TAgendaPage::Register(registry);
}

} // namespace taldrin
