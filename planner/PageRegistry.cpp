/*
 * Keeps one page factory per window slot, refusing the week slot and empty factories, and builds a
 * slot's widget when asked.
 */
#include "planner/PageRegistry.h"

namespace taldrin
{

void PageRegistry::Register(PlannerPageSlot slot, Factory factory)
{
    // Week is never stored, so Has(Week) stays false.
    if (slot != PlannerPageSlot::Week && factory)
        m_factories[slot] = std::move(factory);
}

bool PageRegistry::Has(PlannerPageSlot slot) const
{
    return m_factories.count(slot) > 0;
}

QWidget* PageRegistry::Create(PlannerPageSlot slot, PlannerSession& session, QWidget* parent) const
{
    const auto it = m_factories.find(slot);
    return it == m_factories.end() ? nullptr : it->second(session, parent);
}

} // namespace taldrin
