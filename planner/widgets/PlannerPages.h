#pragma once

namespace taldrin
{

class PageRegistry;

// Registers the planner's own project-area pages (the agenda, and so on as they come).
void RegisterPlannerPages(PageRegistry& registry);

} // namespace taldrin
