/*
 * Hands the project-area page registry the agenda, notes, files and costs pages, each page class
 * adding its own factory through its static Register.
 */
#include "planner/widgets/PlannerPages.h"

#include "planner/PageRegistry.h"
#include "planner/ledger/widgets/TCostsPage.h"
#include "planner/notes/widgets/TFilesPage.h"
#include "planner/notes/widgets/TNotesPage.h"
#include "planner/widgets/TAgendaPage.h"

namespace taldrin
{

void RegisterPlannerPages(PageRegistry& registry)
{
    TAgendaPage::Register(registry);
    TNotesPage::Register(registry);
    TFilesPage::Register(registry);
    TCostsPage::Register(registry);
}

} // namespace taldrin
